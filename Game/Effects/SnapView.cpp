#include "Game/Effects/SnapView.h"
#include "Game/Effects/Wobbles.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Gameplay/LevelDisplaysLink.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<SnapView> SnapView::instance;

bool SnapView::Showing()
{
    if (!instance)
        return false;
    Ref<OrvexEngine::GameObject> holder = instance->get_gameObject();
    return holder && holder->get_activeInHierarchy();
}
bool SnapView::currentlySnapped = false;
Ref<W8SnapView> W8SnapView::s_Instance;

namespace
{
bool InLevel()
{
    return GameController::get_currentGameState() == GameState::INGAME;
}

void PauseLevel()
{
    if (LevelDisplaysLink::current != nullptr)
        LevelDisplaysLink::current->PauseGame();
}

void DeactivateAds(bool deactivate)
{
    if (GameController::instance)
        GameController::instance->SetDeactivateAdsOnSnapView(deactivate);
}
} // namespace

void SnapView::Awake()
{
    if (instance)
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    get_gameObject()->SetActive(false);
    if (snapViewLogo)
        snapViewWobbleComp = snapViewLogo->GetComponent<Wobble>();
}

void SnapView::OnEnable()
{
    if (!instance)
        return;
    if (SnapPlayerPrefab)
    {
        snapPlayerInstance = OrvexEngine::Object::Instantiate(SnapPlayerPrefab);
        snapPlayerInstance->get_transform()->set_parent(get_transform());
    }
    currentlySnapped = true;
    DeactivateAds(true);
}

void SnapView::OnDisable()
{
    if (snapPlayerInstance)
        OrvexEngine::Object::Destroy(snapPlayerInstance);
    currentlySnapped = false;
    DeactivateAds(false);
}

void SnapView::Update()
{
    if (InLevel())
        PauseLevel();
}

void SnapView::SetLogoScale(float logoScale)
{
    if (instance && instance->snapViewWobbleComp)
        instance->snapViewWobbleComp->SetBasicScale(OrvexEngine::Vector3(logoScale, logoScale, 1.0f));
}

void SnapView::Destroy()
{
    instance = nullptr;
}

void W8SnapView::SetSnapState(WindowsViewStates currentSnapState)
{
    switch (currentSnapState)
    {
    case WindowsViewStates::Snapped:
        SnapView::SetLogoScale(SnapView::LOGOSCALE_SNAPPED);
        SetGameToPause();
        break;
    case WindowsViewStates::Filled:
        SnapView::SetLogoScale(SnapView::LOGOSCALE_FILLED);
        SetGameToPause();
        break;
    default:
        if (InLevel())
            NormalCamera::ApplyNewScreenBorders();
        break;
    }
}

void W8SnapView::SetGameToPause()
{
    if (s_Instance && InLevel())
        PauseLevel();
}

void W8SnapView::HandleExtraTimeOnPauseEvent(bool)
{
    DebugQRT::LogError(ScriptValue(ScriptString("RE-IMPl-element")));
}
} // namespace Game

using Game::SnapView;
using Game::W8SnapView;
using Game::WP8RestartFix;
ORVEX_SCRIPT_CLASS(SnapView, kGameImageName, "", "SnapView", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetLogoScale);
    ORVEX_FIELD(SnapPlayerPrefab);
    ORVEX_FIELD(snapViewLogo);
}
ORVEX_SCRIPT_CLASS(W8SnapView, kGameImageName, "", "W8SnapView", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnLevelWasLoaded);
    ORVEX_METHOD(OnSnapView);
    ORVEX_METHOD(SetSnapState);
    ORVEX_METHOD(SetGameToPause);
    ORVEX_METHOD(HandleExtraTimeOnPauseEvent);
    ORVEX_METHOD(get_instance);
    ORVEX_METHOD(set_instance);
    ORVEX_FIELD(buttonsAllowedBefore);
    ORVEX_FIELD(SnapViewPrefab);
}
ORVEX_SCRIPT_CLASS(WP8RestartFix, kGameImageName, "", "WP8RestartFix", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnApplicationFocus);
    ORVEX_METHOD(OnApplicationPause);
    ORVEX_METHOD(SheduleLevelReload);
    ORVEX_METHOD(LateUpdate);
}
