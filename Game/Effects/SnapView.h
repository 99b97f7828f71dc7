#pragma once
// The reduced window states of a tile-based desktop platform: a full-screen overlay with a
// logo and a small player while the window is snapped or filled, with the level paused and
// the banner hidden. Nothing on this host delivers such states, so the overlay deactivates
// itself at start and stays so; a second overlay in a later scene removes itself.
#include "Game/Menus/ScreenData.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class Wobble;

class SnapView : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SnapView)
public:
    static constexpr float LOGOSCALE_SNAPPED = 0.35f;
    static constexpr float LOGOSCALE_FILLED = 0.45f;

    void Awake();
    void OnEnable();
    void OnDisable();
    void Update();
    static void SetLogoScale(float logoScale);
    static void Destroy();
    // The overlay's object is active in the hierarchy; it blocks every button.
    static bool Showing();

    Ref<OrvexEngine::GameObject> SnapPlayerPrefab;
    Ref<OrvexEngine::GameObject> snapViewLogo;
    Ref<Wobble> snapViewWobbleComp;
    Ref<OrvexEngine::GameObject> snapPlayerInstance;
    static Ref<SnapView> instance;
    static bool currentlySnapped;
};

class W8SnapView : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(W8SnapView)
public:
    static Ref<W8SnapView> get_instance() { return s_Instance; }
    static void set_instance(const Ref<W8SnapView>& value) { s_Instance = value; }
    static void SetSnapState(WindowsViewStates currentSnapState);
    // Pauses a running level; needs the instance set.
    static void SetGameToPause();
    void HandleExtraTimeOnPauseEvent(bool pausedState);
    void Start() {}
    void OnLevelWasLoaded() {}
    void OnSnapView(bool) {}

    bool buttonsAllowedBefore = false;
    Ref<OrvexEngine::GameObject> SnapViewPrefab;

private:
    static Ref<W8SnapView> s_Instance;
};

// Empty on this platform.
class WP8RestartFix : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(WP8RestartFix)
public:
    void OnApplicationFocus(bool) {}
    void OnApplicationPause(bool) {}
    void SheduleLevelReload() {}
    void LateUpdate() {}
};
} // namespace Game
