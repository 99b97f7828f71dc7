#pragma once
// The loading scene every scene change goes through: frees memory, may show an
// interstitial while it waits (at most 5 s for one to arrive, 3 s for an announced one to
// appear), then loads the game controller's next scene once.
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class LoadingScreen : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LoadingScreen)
public:
    static constexpr float INTERSTITIAL_TIMEOUT = 5.0f;
    static constexpr float INTERSTITIAL_FAILSAFE_TIMEOUT = 3.0f;

    void Awake();
    void Start();
    void OnDestroy();
    void StartLoadingLevel();
    void OnInterstitialArrived();
    void OnInterstitialFailedToLoad();
    void LoadLevelAfterInterstitial();
    void UnregisterInterstitialEvents();
    void InterstitialTimeoutCheck();
    void InterstitialFailsafe();
    void CleanupAllMeshs();
    ScriptCoroutine LoadLevel(ScriptString level);

    // The engine's unload of unused assets and its asynchronous scene load, each handing out
    // the operation to wait for (null: nothing to wait for). A test player without scenes
    // puts its own.
    struct EngineLoads
    {
        Ref<ScriptingObject> (*unloadUnusedAssets)();
        Ref<ScriptingObject> (*loadLevelAsync)(const ScriptString& level);
    };
    static EngineLoads engineLoads;
    static const EngineLoads kEngineLoads;

    Ref<ScriptingObject> Async;
    Ref<ScriptingObject> AsyncUnload;
    bool applicationHasFocus = true;
    bool interstitialCallbackFired = false;

private:
    // The target is loaded once, however many of the interstitial's answers ask for it.
    bool m_LoadingStarted = false;
};
} // namespace Game
