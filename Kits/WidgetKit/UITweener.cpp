#include "Kits/WidgetKit/UITweener.h"
#include <cmath>
#include "Runtime/Core/Math/AnimationCurve.h"
#include "ScriptAPI/Time.h"

namespace
{
constexpr float kEndTolerance = 1e-5f;

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The curve every tween starts with, from (0, 0) to (1, 1) with slopes of 1: on [0, 1] it is
// the factor itself, so most tweens need no curve evaluation per frame.
bool IsLinear(const AnimationCurveTpl<float>& curve)
{
    if (curve.GetKeyCount() != 2)
        return false;
    const Keyframe& a = curve.GetKey(0);
    const Keyframe& b = curve.GetKey(1);
    return a.time == 0.0f && a.value == 0.0f && a.outSlope == 1.0f && b.time == 1.0f && b.value == 1.0f &&
           b.inSlope == 1.0f;
}

std::unique_ptr<AnimationCurveTpl<float>> LinearCurve()
{
    auto curve = std::make_unique<AnimationCurveTpl<float>>();
    curve->AddKey(Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
    curve->AddKey(Keyframe(1.0f, 1.0f, 1.0f, 1.0f));
    return curve;
}
} // namespace

UITweener::UITweener() = default;

UITweener::~UITweener() = default;

AnimationCurveTpl<float>& UITweener::GetAnimationCurve()
{
    if (mCurve == nullptr)
        mCurve = LinearCurve();
    return *mCurve;
}

float UITweener::get_amountPerDelta() const
{
    if (duration == 0.0f)
        return mAmountPerDelta < 0.0f ? -1000.0f : 1000.0f;
    // Asked every frame, and the duration rarely changes: the division is kept with the
    // duration it was made for.
    if (!(duration == mRateDuration))
    {
        mRate = 1.0f / std::fabs(duration);
        mRateDuration = duration;
    }
    return mAmountPerDelta < 0.0f ? -mRate : mRate;
}

void UITweener::set_tweenFactor(float value)
{
    mFactor = Clamp01(value);
}

UITweener::Direction UITweener::get_direction() const
{
    return get_amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward;
}

void UITweener::Start()
{
    Update();
}

void UITweener::Update()
{
    const float time = OrvexEngine::Time::get_unscaledTime();
    const float delta = OrvexEngine::Time::get_unscaledDeltaTime();
    if (!mStarted)
    {
        mStarted = true;
        mTime = time + delay;
    }
    if (time < mTime)
        return;
    // This frame's time since the play's start or the last advance: a second call in one
    // frame adds nothing, and time spent switched off does not count.
    const float step = time - mTime < delta ? time - mTime : delta;
    mTime = time;
    const float rate = get_amountPerDelta();
    mFactor += rate * step;

    if (style == Style::Loop)
    {
        if (mFactor > 1.0f)
            mFactor -= std::floor(mFactor);
        else if (mFactor < 0.0f)
            mFactor -= std::floor(mFactor);
    }
    else if (style == Style::PingPong)
    {
        if (mFactor > 1.0f)
        {
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -rate;
        }
        else if (mFactor < 0.0f)
        {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -rate;
        }
    }

    // Frame times are floats: a play whose length is a whole number of frames may fall a
    // rounding step short of its end, and still ends in that frame.
    const bool finished = style == Style::Once && (duration == 0.0f || (rate > 0.0f ? mFactor >= 1.0f - kEndTolerance
                                                                                    : mFactor <= kEndTolerance));
    if (!finished)
    {
        Sample(mFactor, false);
        return;
    }
    mFactor = rate > 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, true);
    Finish();
}

void UITweener::Finish()
{
    // Off before the handlers run, so one of them may play the tween again.
    set_enabled(false);
    EventDelegate::Execute(onFinished);
}

void UITweener::StartPlay()
{
    mStarted = true;
    mTime = OrvexEngine::Time::get_unscaledTime() + delay;
}

void UITweener::Play(bool forward)
{
    const float rate = std::fabs(get_amountPerDelta());
    mAmountPerDelta = forward ? rate : -rate;
    StartPlay();
    set_enabled(true);
}

void UITweener::ResetToBeginning()
{
    StartPlay();
    mFactor = get_amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Toggle()
{
    const float rate = std::fabs(get_amountPerDelta());
    mAmountPerDelta = mFactor > 0.0f ? -get_amountPerDelta() : rate;
    StartPlay();
    set_enabled(true);
}

void UITweener::Sample(float factor, bool isFinished)
{
    const float clamped = Clamp01(factor);
    // A curve nobody asked for is the default one: the factor itself.
    const float shaped =
        mCurve != nullptr && mCurve->GetKeyCount() > 0 && !IsLinear(*mCurve) ? mCurve->Evaluate(clamped) : clamped;
    OnUpdate(shaped, isFinished);
}

void UITweener::SetOnFinished(const Ref<EventDelegate>& del)
{
    EventDelegate::Set(onFinished, del);
}

void UITweener::AddOnFinished(const Ref<EventDelegate>& del)
{
    EventDelegate::Add(onFinished, del);
}

void UITweener::RemoveOnFinished(const Ref<EventDelegate>& del)
{
    EventDelegate::Remove(onFinished, del);
}

void UITweener::BeginOn(UITweener& tween, float duration)
{
    tween.duration = duration;
    tween.mFactor = 0.0f;
    tween.mAmountPerDelta = std::fabs(tween.get_amountPerDelta());
    tween.style = Style::Once;
    tween.StartPlay();
    tween.set_enabled(true);
}

void UITweener::EndBeginIfInstant(UITweener& tween)
{
    if (tween.duration > 0.0f)
        return;
    tween.Sample(1.0f, true);
    tween.set_enabled(false);
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_ENUM(UITweener::Style, kGameImageName, "", "UITweener/Style")
ORVEX_SCRIPT_ENUM(UITweener::Direction, kGameImageName, "AnimationOrTween", "Direction")
ORVEX_SCRIPT_CLASS(UITweener, kGameImageName, "", "UITweener", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(get_amountPerDelta);
    ORVEX_METHOD(get_tweenFactor);
    ORVEX_METHOD(set_tweenFactor);
    ORVEX_METHOD(get_direction);
    ORVEX_METHOD(PlayForward);
    ORVEX_METHOD(PlayReverse);
    ORVEX_METHOD(Play);
    ORVEX_METHOD(ResetToBeginning);
    ORVEX_METHOD(Toggle);
    ORVEX_METHOD(Sample);
    ORVEX_METHOD(SetOnFinished);
    ORVEX_METHOD(AddOnFinished);
    ORVEX_METHOD(RemoveOnFinished);
    ORVEX_METHOD(SetInitValues);
    ORVEX_METHOD(OnUpdate);
    ORVEX_METHOD(SetStartToCurrentValue);
    ORVEX_METHOD(SetEndToCurrentValue);
    ORVEX_FIELD(style);
    ORVEX_FIELD(delay);
    ORVEX_FIELD(duration);
    ORVEX_FIELD(onFinished);
}
