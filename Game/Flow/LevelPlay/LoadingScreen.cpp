#include "Game/Flow/LevelPlay/LoadingScreen.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/YieldInstructions.h"

namespace Game
{
namespace
{
Ref<ScriptingObject> EngineUnloadUnusedAssets() { return OrvexEngine::Resources::UnloadUnusedAssets(); }
Ref<ScriptingObject> EngineLoadLevelAsync(const ScriptString& level)
{
    return OrvexEngine::Application::LoadLevelAsync(level);
}
} // namespace

const LoadingScreen::EngineLoads LoadingScreen::kEngineLoads = {&EngineUnloadUnusedAssets, &EngineLoadLevelAsync};
LoadingScreen::EngineLoads LoadingScreen::engineLoads = LoadingScreen::kEngineLoads;

void LoadingScreen::Awake() { CleanupAllMeshs(); }

void LoadingScreen::CleanupAllMeshs()
{
    try
    {
        const ScriptArray<Ref<OrvexEngine::Mesh>> meshes = OrvexEngine::Resources::FindObjectsOfTypeAll<OrvexEngine::Mesh>();
        for (int32_t i = 0; i < meshes.Length(); ++i)
        {
            Ref<OrvexEngine::Mesh> mesh = meshes.Get(i);
            if (mesh && mesh->GetInstanceID() < 0)
                OrvexEngine::Object::Destroy(mesh);
        }
    }
    catch (...)
    {
        DebugQRT::LogError(ScriptString("[LS] Cleaning meshs failed."));
    }
}

void LoadingScreen::Start()
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->FadeIn(0.2f);
    engineLoads.unloadUnusedAssets();
    InterstitialLink* interstitials = InterstitialLink::current;
    if (!GameController::adsAway && interstitials != nullptr && interstitials->get_useInterstitialsOnThisPlatform() &&
        interstitials->get_timeToShowInterstitial())
    {
        InterstitialLink::OnInterstitialArrived.Add(LevelEvent::Of<&LoadingScreen::OnInterstitialArrived>(this));
        InterstitialLink::OnInterstitialFailedToLoad.Add(LevelEvent::Of<&LoadingScreen::OnInterstitialFailedToLoad>(this));
        interstitials->RequestInterstitial();
        Invoke("InterstitialTimeoutCheck", INTERSTITIAL_TIMEOUT);
        return;
    }
    StartLoadingLevel();
}

void LoadingScreen::OnDestroy()
{
    UnregisterInterstitialEvents();
    InterstitialLink::OnInterstitialsOver.Remove(LevelEvent::Of<&LoadingScreen::LoadLevelAfterInterstitial>(this));
}

void LoadingScreen::UnregisterInterstitialEvents()
{
    InterstitialLink::OnInterstitialArrived.Remove(LevelEvent::Of<&LoadingScreen::OnInterstitialArrived>(this));
    InterstitialLink::OnInterstitialFailedToLoad.Remove(LevelEvent::Of<&LoadingScreen::OnInterstitialFailedToLoad>(this));
}

void LoadingScreen::OnInterstitialArrived()
{
    interstitialCallbackFired = true;
    UnregisterInterstitialEvents();
    GameController::SetAdsVisible(false, true);
    InterstitialLink::OnInterstitialsOver.Add(LevelEvent::Of<&LoadingScreen::LoadLevelAfterInterstitial>(this));
    if (InterstitialLink::current != nullptr)
        InterstitialLink::current->ShowInterstitial();
    Invoke("InterstitialFailsafe", INTERSTITIAL_FAILSAFE_TIMEOUT);
}

void LoadingScreen::InterstitialFailsafe()
{
    if (InterstitialLink::current == nullptr || !InterstitialLink::current->get_isInterstitialPresent())
        LoadLevelAfterInterstitial();
}

void LoadingScreen::LoadLevelAfterInterstitial()
{
    interstitialCallbackFired = true;
    InterstitialLink::OnInterstitialsOver.Remove(LevelEvent::Of<&LoadingScreen::LoadLevelAfterInterstitial>(this));
    GameServicesLink* services = GameServicesLink::current;
    if (!GameController::adsAway && services != nullptr && !services->GetAdVisibility())
    {
        services->RequestAd();
        GameController::SetAdsVisible(true, true);
    }
    StartLoadingLevel();
}

void LoadingScreen::OnInterstitialFailedToLoad()
{
    interstitialCallbackFired = true;
    UnregisterInterstitialEvents();
    StartLoadingLevel();
}

void LoadingScreen::InterstitialTimeoutCheck()
{
    if (interstitialCallbackFired)
        return;
    UnregisterInterstitialEvents();
    StartLoadingLevel();
}

void LoadingScreen::StartLoadingLevel()
{
    if (m_LoadingStarted)
        return;
    m_LoadingStarted = true;
    Ref<GameController> game = GameController::instance;
    StartCoroutine(LoadLevel(game ? game->get_GetNextScene() : ScriptString()));
    if (EffectsLink::current != nullptr)
        EffectsLink::current->FlushSpriteLoader();
}

ScriptCoroutine LoadingScreen::LoadLevel(ScriptString level)
{
    while (!applicationHasFocus)
        co_yield nullptr;
    AsyncUnload = engineLoads.unloadUnusedAssets();
    if (AsyncUnload)
        co_yield YieldInstruction::AsyncOperation(AsyncUnload);
    Async = engineLoads.loadLevelAsync(level);
    if (Async)
        co_yield YieldInstruction::AsyncOperation(Async);
}
} // namespace Game

using Game::LoadingScreen;
ORVEX_SCRIPT_CLASS(LoadingScreen, kGameImageName, "", "LoadingScreen", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(StartLoadingLevel);
    ORVEX_METHOD(OnInterstitialArrived);
    ORVEX_METHOD(OnInterstitialFailedToLoad);
    ORVEX_METHOD(LoadLevelAfterInterstitial);
    ORVEX_METHOD(UnregisterInterstitialEvents);
    ORVEX_METHOD(InterstitialTimeoutCheck);
    ORVEX_METHOD(InterstitialFailsafe);
    ORVEX_METHOD(CleanupAllMeshs);
    ORVEX_METHOD(LoadLevel);
    ORVEX_FIELD(applicationHasFocus);
    ORVEX_FIELD(interstitialCallbackFired);
}
