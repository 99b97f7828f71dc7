#include "Game/Input/ScreenFitting.h"
#include <cmath>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr float kDegToRad = 0.01745329252f;
const Vector3 kUnitScale(1.0f, 1.0f, 1.0f);

Vector3 RendererSize(const OrvexEngine::Component& owner)
{
    return owner.GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size();
}

Ref<OrvexEngine::Camera> CameraOf(const char* name)
{
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString(name));
    return holder ? holder->GetComponent<OrvexEngine::Camera>() : Ref<OrvexEngine::Camera>();
}

bool IsUnit(const Vector3& scale)
{
    const Vector3 d(scale.x - 1.0f, scale.y - 1.0f, scale.z - 1.0f);
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
} // namespace

// ---- backdrop over the view ----

void ScaleToScreenAspect::Start()
{
    const float w = ScreenInfo::GetScreenWidth();
    const float h = ScreenInfo::GetScreenHeight();
    const Vector3 bounds = RendererSize(*this);
    const Vector3 scale = get_transform()->get_localScale();
    get_transform()->set_localScale(Vector3(size * scale.x * w / bounds.x, h / bounds.y * scale.y * size, 1.0f));
}

// ---- bar to the view's width ----

float ScaleToScreenWidth::StretchedScale() const
{
    const float w = ScreenInfo::GetScreenWidth();
    return additionalStrechFactor * (w / RendererSize(*this).x * get_transform()->get_localScale().x);
}

void ScaleToScreenWidth::ApplyXScale()
{
    const Vector3 scale = get_transform()->get_localScale();
    get_transform()->set_localScale(Vector3(xScale, scale.y, scale.z));
}

void ScaleToScreenWidth::Start()
{
    // The first value leaves the object's own x scale out.
    xScale = ScreenInfo::GetScreenWidth() / RendererSize(*this).x * additionalStrechFactor;
    if (!m_ResizeSubscribed)
    {
        GameController::OnResize += OnResizeEvent::Of<&ScaleToScreenWidth::RescaleOnResChange>(this);
        m_ResizeSubscribed = true;
    }
}

void ScaleToScreenWidth::Update()
{
    if (scaleInUpdate)
        xScale = StretchedScale();
    ApplyXScale();
}

void ScaleToScreenWidth::RescaleOnResChange()
{
    if (scaleInUpdate)
        return;
    xScale = StretchedScale();
    ApplyXScale();
}

void ScaleToScreenWidth::OnDestroy()
{
    if (m_ResizeSubscribed)
        GameController::OnResize -= OnResizeEvent::Of<&ScaleToScreenWidth::RescaleOnResChange>(this);
    m_ResizeSubscribed = false;
}

// ---- scale towards a target ----

void ScaleToTargetScale::Start()
{
    currentScale = get_transform()->get_localScale();
    startScale = currentScale;
}

void ScaleToTargetScale::Update()
{
    currentScale = get_transform()->get_localScale();
    const Vector3 d(currentScale.x - targetScale.x, currentScale.y - targetScale.y, currentScale.z - targetScale.z);
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f)
        return;
    // No stop at the target: past it the scale steps back and forth around it.
    const float step = SoccerUtilities::DT() * speed;
    const float signedStep = currentScale.x < targetScale.x ? step : -step;
    currentScale = Vector3(currentScale.x + signedStep, currentScale.y + signedStep, currentScale.z);
    get_transform()->set_localScale(currentScale);
}

void ScaleToTargetScale::OnDisable() { get_transform()->set_localScale(startScale); }

// ---- quad over a camera's view ----

void FillScreen::Start()
{
    if (useNormalGUICam)
        cam = CameraOf("GUI Camera");
    if (useNormalCam)
        cam = CameraOf("Camera");
    if (!cam)
        cam = OrvexEngine::Camera::get_main();
}

void FillScreen::LateUpdate()
{
    if (!cam)
        Start();
    const float d = cam->get_farClipPlane() - 1.0f;
    const float t = std::tan(cam->get_fieldOfView() / 2.0f * kDegToRad);
    if (useNormalCam)
    {
        const Ref<OrvexEngine::Transform> view = cam->get_transform();
        const Vector3 at = view->get_position();
        const Vector3 forward = view->get_forward();
        get_transform()->set_position(
            Vector3(at.x + forward.x * d / 2.0f, at.y + forward.y * d / 2.0f, at.z + forward.z * d / 2.0f));
    }
    get_transform()->set_localScale(Vector3(d * t * cam->get_aspect(), d * t, 1.0f));
}

// ---- scales held at one ----

void KeepScale::LateUpdate() { get_transform()->set_localScale(kUnitScale); }

void ChangeScale::Update()
{
    if (!IsUnit(get_transform()->get_localScale()))
        get_transform()->set_localScale(kUnitScale);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ChangeScale;
using Game::FillScreen;
using Game::KeepScale;
using Game::ScaleToScreenAspect;
using Game::ScaleToScreenWidth;
using Game::ScaleToTargetScale;
ORVEX_SCRIPT_CLASS(ScaleToScreenAspect, kGameImageName, "", "ScaleToScreenAspect", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(size);
}
ORVEX_SCRIPT_CLASS(ScaleToScreenWidth, kGameImageName, "", "ScaleToScreenWidth", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(RescaleOnResChange);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(scaleInUpdate);
    ORVEX_FIELD(additionalStrechFactor);
}
ORVEX_SCRIPT_CLASS(ScaleToTargetScale, kGameImageName, "", "ScaleToTargetScale", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDisable);
    ORVEX_FIELD(targetScale);
    ORVEX_FIELD(speed);
}
ORVEX_SCRIPT_CLASS(FillScreen, kGameImageName, "", "FillScreen", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_FIELD(useNormalGUICam);
    ORVEX_FIELD(useNormalCam);
}
ORVEX_SCRIPT_CLASS(KeepScale, kGameImageName, "", "KeepScale", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(LateUpdate);
}
ORVEX_SCRIPT_CLASS(ChangeScale, kGameImageName, "", "ChangeScale", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
