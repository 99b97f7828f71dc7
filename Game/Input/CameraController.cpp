#include "Game/Input/CameraController.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Input/InputController.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
Ref<CameraController> CameraController::instance;

void CameraController::Awake()
{
    if (instance)
    {
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
        return;
    }
    instance = this;
}

void CameraController::OnDestroy()
{
    if (instance.Get() != this)
        return;
    instance = nullptr;
}

void CameraController::Start()
{
    cameraBehaviours = get_gameObject()->GetComponents<ICameraBehaviour>();
    // The intro is index 4; a camera without it is malformed.
    cameraBehaviours.Get(int32_t(CameraType::INTRO))->set_enabled(true);
    GetCameraBehaviour<IntroCamera>()->StartGoalCamera();
}

void CameraController::Update()
{
    if (MenusLink::current == nullptr || !InputController::get_GamepadZoomButton())
        return;
    const IngameMenuState state = MenusLink::current->get_currentIngameMenuState();
    if (state != IngameMenuState::INTRO && state != IngameMenuState::PAUSE)
        RequestZoom();
}

void CameraController::SwitchCameraType(CameraType type)
{
    const int32_t index = int32_t(type);
    // A type without a behaviour is refused before anything is switched off, so the camera
    // keeps the behaviour it runs.
    if (cameraBehaviours.IsNull() || index < 0 || index >= cameraBehaviours.Length())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    for (int32_t i = 0; i < cameraBehaviours.Length(); ++i)
        cameraBehaviours.Get(i)->set_enabled(false);
    cameraBehaviours.Get(index)->set_enabled(true);
}

void CameraController::RequestZoom()
{
    Ref<NormalCamera> normal = GetCameraBehaviour<NormalCamera>();
    if (normal && normal->get_enabled())
        normal->ToggleZoomStep();
    else
        DebugQRT::Log(ScriptValue(ScriptString("Normal cam is not enabled, no controller zoming allowed")));
}

void CameraController::LogBehaviourNotFound(ScriptingClass* type)
{
    DebugQRT::LogWarning(ScriptValue(ScriptString(std::string("CameraBehaviour '") + type->GetName() +
                                                  "' was not found. Please check if the desired behaviour is "
                                                  "attached to the camera.")));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::CameraController;
ORVEX_SCRIPT_ENUM(Game::CameraType, kGameImageName, "", "CameraType")
ORVEX_SCRIPT_CLASS(CameraController, kGameImageName, "", "CameraController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(SwitchCameraType);
    ORVEX_METHOD(RequestZoom);
}
