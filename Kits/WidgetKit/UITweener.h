#pragma once
// The base of the kit's tweens: a factor from 0 to 1 over `duration` seconds, after `delay`,
// played once, looped or ping-ponged and shaped by a curve; each sample goes to the
// subclass's OnUpdate. The contract the game is written against:
// - tweens run on unscaled time (they move while the game's time scale is 0);
// - the delay counts from every play start: PlayForward, PlayReverse, Toggle,
//   ResetToBeginning and Begin start a play at once; a tween enabled by its scene starts at
//   its first update;
// - when a play reaches the end of its direction, the tween samples that end, switches
//   itself off and raises `onFinished` once, in its own update, over a snapshot (a handler
//   added meanwhile runs at the next finish, one removed before its turn is skipped); a
//   handler may play the tween again;
// - Begin with a duration of 0 or less samples the end at once and leaves the tween off.
#include <cstdint>
#include <limits>
#include <memory>
#include "Kits/WidgetKit/EventDelegate.h"

template <class T> class AnimationCurveTpl;

namespace OrvexEngine
{
class GameObject;
}

class UITweener : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UITweener)
public:
    enum class Style : int32_t
    {
        Once,
        Loop,
        PingPong,
    };
    enum class Direction : int32_t
    {
        Reverse = -1,
        Toggle = 0,
        Forward = 1,
    };

    UITweener();
    ~UITweener() override;

    // The curve the factor is shaped by; linear from (0, 0) to (1, 1) until a scene or
    // code sets keys. A curve may overshoot [0, 1]: subclasses extrapolate.
    AnimationCurveTpl<float>& GetAnimationCurve();

    // Time per play, at least a thousandth of a second for the rate.
    float get_amountPerDelta() const;
    float get_tweenFactor() const { return mFactor; }
    // Clamped to [0, 1]; the tween samples there at its next update.
    void set_tweenFactor(float value);
    Direction get_direction() const;

    void Start();
    void Update();

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction, sampled there; the delay counts again.
    void ResetToBeginning();
    void Toggle();
    // The factor through the curve to OnUpdate.
    void Sample(float factor, bool isFinished);

    void SetOnFinished(const Ref<EventDelegate>& del);
    void AddOnFinished(const Ref<EventDelegate>& del);
    void RemoveOnFinished(const Ref<EventDelegate>& del);

    // The tween of type T on the object (added when missing), set up for one forward play of
    // `duration` from its current factor's start and switched on; a duration of 0 or less
    // samples the end at once and switches it off.
    template <class T> static Ref<T> Begin(const Ref<OrvexEngine::GameObject>& go, float duration);

    // The hooks, in slot order.
    virtual void SetInitValues() {}
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    Style style = Style::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    EventDelegate::List onFinished;

protected:
    // Begin's two halves, for subclasses that set their end values in between.
    static void BeginOn(UITweener& tween, float duration);
    static void EndBeginIfInstant(UITweener& tween);

private:
    // A play starts now: its delay counts from this frame's unscaled time.
    void StartPlay();
    void Finish();

    // Made when first asked for; until then every sample is linear without reading a curve.
    std::unique_ptr<AnimationCurveTpl<float>> mCurve;
    bool mStarted = false;
    // Unscaled time the factor has been advanced to; ahead of the clock during a delay.
    float mTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    // 1 / |duration| for the duration in mRateDuration (NaN until the first: equal to none).
    mutable float mRateDuration = std::numeric_limits<float>::quiet_NaN();
    mutable float mRate = 1.0f;
};

ORVEX_DECLARE_SCRIPT_ENUM(UITweener::Style)
ORVEX_DECLARE_SCRIPT_ENUM(UITweener::Direction)

template <class T> Ref<T> UITweener::Begin(const Ref<OrvexEngine::GameObject>& go, float duration)
{
    Ref<T> tween = go->GetComponent<T>();
    if (!tween)
        tween = go->AddComponent<T>();
    BeginOn(*tween, duration);
    EndBeginIfInstant(*tween);
    return tween;
}
