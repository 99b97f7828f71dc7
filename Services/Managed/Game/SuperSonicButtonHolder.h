#pragma once
// The on-screen offer to watch a video for more playing time: invisible until the
// interstitial controller has a rewarded video ready, then it grows in with a time bar that
// empties in `buttonShowTime` seconds of capped unscaled frame time, and shrinks away and
// destroys its object after a tap or when the time is up.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

class TweenScale;

namespace Game
{
class SuperSonicButtonHolder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SuperSonicButtonHolder)
public:
    // The longest frame the countdown takes, so a slow device keeps the offer for as many frames.
    static constexpr float kMaxFrameTime = 0.02f;
    static constexpr float kTimeLeftTolerance = 1e-4f;

    void Start();
    void Update();
    void OnDestroy();
    void OnSupersonicButtonPressed();
    void OnVideoInterstitialIsReady(int32_t reward);
    void StartTimer();
    // The time bar's x scale: percent clamped to 0..1.
    void UpdateTimebar(float percent);
    void PlayButtonAnimationAndDestroy();
    void DestroyButtonOnAnimationFinished();

    Ref<OrvexEngine::GameObject> superSonicBox;
    Ref<TweenScale> tweenButtonAnimationScale;
    bool debugTestEditor = false;
    bool isRegisteredForInterstitialDelegate = false;
    bool timerRunning = false;
    float timeLeft = 0.0f;
    float buttonShowTime = 5.0f;
    Ref<OrvexEngine::Transform> timeBarForeground;
    Ref<OrvexEngine::Transform> timeBarBackground;
    float fullWidth = 3.0f;

private:
    void RegisterInterstitialDelegate();
    void UnregisterInterstitialDelegate();
};
} // namespace Game
