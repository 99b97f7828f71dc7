#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<SpinnerDisplayLoading> SpinnerDisplayLoading::instance;
bool SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = false;

void SpinnerDisplayLoading::Init()
{
    if (!instance)
    {
        instance = this;
        return;
    }
    if (instance.Get() != this)
        DebugQRT::LogError(ScriptString("Two Spinner display loading? WTF?"));
}

void SpinnerDisplayLoading::SetSpinnerEnabled(bool enabled)
{
    if (instance)
        instance->get_gameObject()->SetActive(enabled);
    spinnerDisplayCurrentlyActive = enabled;
}

void SpinnerDisplayLoading::LateUpdate()
{
    InitTargetCam();
    if (!targetCam)
        return;
    const OrvexEngine::Vector3 at = targetCam->get_transform()->get_position();
    get_transform()->set_position(OrvexEngine::Vector3(at.x, at.y, 0.0f));
}

void SpinnerDisplayLoading::InitTargetCam()
{
    if (targetCam)
        return;
    if (Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::FindWithTag(ScriptString("SpinnerCam")))
        targetCam = holder->GetComponent<OrvexEngine::Camera>();
}

void SpinnerDisplayLoading::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}
} // namespace Game

using Game::SpinnerDisplayLoading;
ORVEX_SCRIPT_CLASS(SpinnerDisplayLoading, kGameImageName, "", "SpinnerDisplayLoading", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Init);
    ORVEX_METHOD(SetSpinnerEnabled);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(InitTargetCam);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(targetCam);
}
