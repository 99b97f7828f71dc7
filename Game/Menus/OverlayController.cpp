#include "Game/Menus/OverlayController.h"
#include "Game/Flow/GameController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
Ref<OverlayController> OverlayController::instance;

void OverlayController::Awake()
{
    instance = this;
}

void OverlayController::SetOverlayEnabled(bool enabled)
{
    if (!instance)
    {
        if (!GameController::instance)
            throw NullReferenceException("There is no game controller to find the overlay on.");
        instance = GameController::instance->GetComponent<OverlayController>();
    }
    if (!instance)
        throw NullReferenceException("The game controller's object has no overlay controller.");
    Ref<OrvexEngine::Renderer> overlay = instance->GetComponent<OrvexEngine::Renderer>();
    if (!overlay)
        throw NullReferenceException("The overlay controller's object has no renderer.");
    overlay->set_enabled(enabled);
}

void OverlayController::Destroy()
{
    instance = nullptr;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::OverlayController;
ORVEX_SCRIPT_CLASS(OverlayController, kGameImageName, "", "OverlayController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(SetOverlayEnabled);
    ORVEX_METHOD(Destroy);
    ORVEX_STATIC_FIELD(instance);
}
