#include "Game/Input/CameraAdCheck.h"
#include <cmath>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Rect;

namespace
{
OnAdsDisableEvent::Handler DisableHandler(CameraAdCheck* check)
{
    return OnAdsDisableEvent::Of<&CameraAdCheck::OnAdsDisable>(check);
}
} // namespace

Ref<OrvexEngine::Camera> CameraAdCheck::OwnCamera() const
{
    return GetComponent<OrvexEngine::Camera>();
}

void CameraAdCheck::Start()
{
    GameController::OnAdsDisable += DisableHandler(this);
    if (GameController::instance)
        adHeight = GameController::instance->GetAdHeight();
    CheckForAdAndResize();
}

void CameraAdCheck::OnDestroy()
{
    GameController::OnAdsDisable -= DisableHandler(this);
}

void CameraAdCheck::OnAdsDisable()
{
    DebugQRT::Log(ScriptValue(ScriptString("Ads disabled: camera viewport back to the full screen")));
    OwnCamera()->set_rect(Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

void CameraAdCheck::SetDeactivateAdsOnSnapView(bool snapped)
{
    if (snapped)
        OwnCamera()->set_rect(Rect(0.0f, 0.0f, 1.0f, 1.0f));
    else
        CheckForAdAndResize();
}

bool CameraAdCheck::ShouldFit()
{
    if (GameServicesLink::current == nullptr || !GameServicesLink::current->GetAdVisibility())
        return false;
    adHeight = GameController::instance ? GameController::instance->GetAdHeight() : 0.0f;
    return OwnCamera()->get_rect().m_Height == 1.0f;
}

float CameraAdCheck::FittedHeight() const
{
    const float screen = float(OrvexEngine::Screen::get_height());
    return screen > 0.0f ? (screen - adHeight) / screen : 1.0f;
}

void CameraAdCheck::CheckAllCamsForAds(bool deactivate)
{
    const ScriptArray<Ref<CameraAdCheck>> checks = OrvexEngine::Object::FindObjectsOfType<CameraAdCheck>();
    for (int32_t i = 0; !checks.IsNull() && i < checks.Length(); ++i)
    {
        Ref<CameraAdCheck> check = checks.Get(i);
        if (!check)
            continue;
        if (deactivate)
            check->SetDeactivateAdsOnSnapView(true);
        else
            check->CheckForAdAndResize();
    }
}

void CameraAdCheckGeneric::CheckForAdAndResize()
{
    if (ShouldFit())
        OwnCamera()->set_rect(Rect(0.0f, 0.0f, 1.0f, FittedHeight()));
}

void CameraAdCheckNormalCam::CheckForAdAndResize()
{
    if (!ShouldFit())
        return;
    OwnCamera()->set_rect(Rect(0.0f, 0.0f, 1.0f, FittedHeight()));
    // The in-level camera's view changed shape: its borders and zoom limit follow.
    NormalCamera::ApplyNewScreenBorders();
    if (NormalCamera::instance)
        NormalCamera::instance->SetMaxZoomThisLevel();
}

void CameraAdCheckClippingCamera::Awake()
{
    Ref<OrvexEngine::GameObject> gui;
    if (GameController::get_currentGameState() == GameState::INGAME)
        gui = OrvexEngine::GameObject::Find(ScriptString("GUI Camera"));
    panelCamera = gui ? gui->GetComponent<OrvexEngine::Camera>() : OrvexEngine::Camera::get_main();
}

void CameraAdCheckClippingCamera::RecalcViewport()
{
    const float scale = get_transform()->get_parent()->get_localScale().x;
    const float left = -(panelSize * scale - BORDER_OFFSET_LEFT);
    const float right = panelSize * scale - BORDER_OFFSET_RIGHT;
    boundsLeftXViewport = SoccerUtilities::WorldToViewPortPoint2D(panelCamera, OrvexEngine::Vector3(left, 0.0f, 0.0f)).x;
    boundsRightXViewport =
        SoccerUtilities::WorldToViewPortPoint2D(panelCamera, OrvexEngine::Vector3(right, 0.0f, 0.0f)).x;
    viewportWidth = std::fabs(boundsRightXViewport - boundsLeftXViewport);
}

void CameraAdCheckClippingCamera::CheckForAdAndResize()
{
    if (!ShouldFit())
        return;
    RecalcViewport();
    OwnCamera()->set_rect(Rect(boundsLeftXViewport, 0.0f, viewportWidth, FittedHeight()));
}

void CameraAdCheckClippingCamera::SetDeactivateAdsOnSnapView(bool snapped)
{
    if (!snapped)
    {
        CheckForAdAndResize();
        return;
    }
    RecalcViewport();
    OwnCamera()->set_rect(Rect(boundsLeftXViewport, 0.0f, viewportWidth, 1.0f));
}

OrvexEngine::Bounds CameraAdCheckClippingCamera::EncapsulateRendererBounds(
    const ScriptArray<Ref<OrvexEngine::Renderer>>& renderers)
{
    OrvexEngine::Bounds total{OrvexEngine::Vector3(), OrvexEngine::Vector3()};
    for (int32_t i = 0; !renderers.IsNull() && i < renderers.Length(); ++i)
        if (Ref<OrvexEngine::Renderer> renderer = renderers.Get(i))
            total.Encapsulate(renderer->get_bounds());
    return total;
}

void CameraAdCheckClippingCamera::LateUpdate()
{
    RecalcViewport();
    Ref<OrvexEngine::Camera> camera = OwnCamera();
    camera->set_rect(Rect(boundsLeftXViewport, 0.0f, viewportWidth, camera->get_rect().m_Height));
}

} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::CameraAdCheck;
using Game::CameraAdCheckClippingCamera;
using Game::CameraAdCheckGeneric;
using Game::CameraAdCheckNormalCam;
ORVEX_SCRIPT_CLASS(CameraAdCheck, kGameImageName, "", "CameraAdCheck", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(CheckForAdAndResize);
    ORVEX_METHOD(SetDeactivateAdsOnSnapView);
    ORVEX_METHOD(OnAdsDisable);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(adHeight);
}
ORVEX_SCRIPT_CLASS(CameraAdCheckGeneric, kGameImageName, "", "CameraAdCheckGeneric", CameraAdCheck, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(CameraAdCheckNormalCam, kGameImageName, "", "CameraAdCheckNormalCam", CameraAdCheck,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(CameraAdCheckClippingCamera, kGameImageName, "", "CameraAdCheckClippingCamera", CameraAdCheck,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(RecalcViewport);
    ORVEX_FIELD(rendererForBounds);
    ORVEX_FIELD(panelCamera);
    ORVEX_FIELD(BORDER_OFFSET_LEFT);
    ORVEX_FIELD(BORDER_OFFSET_RIGHT);
    ORVEX_FIELD(panelSize);
}
