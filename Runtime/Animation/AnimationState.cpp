#include "Runtime/Animation/AnimationState.h"
#include <cmath>
#include <cstring>
#include <limits>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();

int Sign(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

bool IsKnownWrapMode(int mode)
{
    return mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 8;
}
} // namespace

float WrapAnimationTime(double t, float start, float stop, int mode)
{
    if (t >= stop)
    {
        if (mode == 1 || mode == 8)
            return stop;
    }
    else if (t >= start)
        return float(t);
    else if (mode == 1 || mode == 8)
        return start;
    const double length = double(stop) - double(start);
    // An empty range (a clip of one event) keeps the time at its start.
    if (mode == 2)
    {
        if (!(length > 0.0))
            return start;
        const double offset = t - start;
        return float(start + offset - length * std::floor(offset / length));
    }
    if (mode == 4)
    {
        if (!(length > 0.0))
            return start;
        const double offset = t - start;
        const double r = offset - 2.0 * length * std::floor(offset / (2.0 * length));
        return float(start + length - std::fabs(r - length));
    }
    return float(t);
}

AnimationState::AnimationState()
{
    m_Link.state = this;
}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    CleanupCurves();
    m_Link.Unlink();
}

float AnimationState::WrapTime(double t) const
{
    return WrapAnimationTime(t, m_ClipStart, m_ClipStop, m_WrapMode);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool clone)
{
    SetFlag(kClone, clone);
    SetFlag(kHasEvents, false);
    m_Clip = clip;
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetTimeRange();
        m_ClipStart = range.first;
        m_ClipStop = range.second;
        ClipStateLink& head = clip->GetStateLinks();
        m_Link.Unlink();
        m_Link.next = head.next;
        m_Link.previous = &head;
        head.next->previous = &m_Link;
        head.next = &m_Link;
        m_Name = name;
        SetFlag(kHasEvents, clip->HasEvents());
    }
    m_BlendMode = 0;
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_FadeLength = 0.0f;
    m_EventCursor = -1;
    m_Time = 0.0;
    m_LastUpdateTime = now;
    m_Layer = 0;
    m_Speed = m_SyncedSpeed = 1.0f;
    m_Flags &= ~uint32_t(kFading | kEnabled | kStopWhenFaded | kAutoDestroy | kEndFade | kDestroy | kNoEventAhead);
    m_Flags |= kSeekCursor;
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0);
    m_Flags = (m_Flags & ~uint32_t(kCursorBits)) | kSeekCursor;
    m_RebindMask = 3;
}

void AnimationState::AllocateCurves(size_t count)
{
    CleanupCurves();
    SetFlag(kOwnsCurves, true);
    if (count == 0)
        return;
    m_Curves = static_cast<void**>(ORVEX_MALLOC(kMemAnimation, count * sizeof(void*)));
    std::memset(m_Curves, 0, count * sizeof(void*));
}

void AnimationState::CleanupCurves()
{
    if (HasFlag(kOwnsCurves) && m_Curves != nullptr)
        ORVEX_FREE(kMemAnimation, m_Curves);
    m_Curves = nullptr;
    SetFlag(kOwnsCurves, false);
}

void AnimationState::ShareCurves(const AnimationState& other)
{
    CleanupCurves();
    m_Curves = other.m_Curves;
}

void AnimationState::SetTime(float time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time);
    m_Flags = (m_Flags & ~uint32_t(kCursorBits)) | kSeekCursor;
}

void AnimationState::RecomputeStopTime()
{
    if (m_WrapMode == 0 || m_WrapMode == 1)
        m_StopTime = m_Speed >= 0.0f ? m_ClipStop : m_ClipStart;
    else
        m_StopTime = m_Speed >= 0.0f ? kInf : -kInf;
}

void AnimationState::SetSpeed(float speed)
{
    if ((m_Flags & kCursorBits) == kCursorBits && speed != 0.0f)
    {
        int direction = speed > 0.0f ? 1 : -1;
        const double length = double(m_ClipStop) - double(m_ClipStart);
        if (m_WrapMode == 4 && length > 0.0 && (int64_t(std::floor((m_Time - m_ClipStart) / length)) & 1) != 0)
            direction = -direction;
        m_Flags &= ~uint32_t(kCursorBits);
        m_EventCursor += direction > 0 ? 1 : -1;
    }
    else if (Sign(speed) != Sign(m_Speed))
        m_Flags = (m_Flags & ~uint32_t(kCursorBits)) | kSeekCursor;
    m_Speed = m_SyncedSpeed = speed;
    RecomputeStopTime();
}

void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(m_Time);
    RecomputeStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    if (enabled && !IsEnabled())
        m_LastUpdateTime = GetTimeManager().GetCurTime();
    SetFlag(kEnabled, enabled);
}

void AnimationState::SetWeight(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Flags &= ~uint32_t(kFading | kEndFade);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

void AnimationState::FadeTo(float target, float length, bool stopWhenFaded)
{
    float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    if (IsFading() && std::fabs(m_FadeTarget - target) <= 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(speed))
        speed = m_FadeSpeed;
    if (std::fabs(speed) <= 0.0001f)
        speed = 100000.0f;
    m_FadeSpeed = speed;
    m_FadeTarget = target;
    m_Flags |= kFading;
    m_Flags &= ~uint32_t(kEndFade);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

void AnimationState::Stop()
{
    if (IsEnabled() && HasFlag(kAutoDestroy))
        m_Flags |= kDestroy;
    m_Flags &= ~uint32_t(kEnabled | kFading | kStopWhenFaded | kCursorBits);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0);
    m_Flags |= kSeekCursor;
}

bool AnimationState::FadeStep(float dt, bool finishNow)
{
    m_Weight += m_FadeSpeed * dt;
    const bool ended =
        finishNow || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) || (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!ended)
        return false;
    m_Weight = m_FadeTarget;
    m_Flags &= ~uint32_t(kFading | kEndFade);
    if (HasFlag(kStopWhenFaded))
    {
        m_SavedStopTime = m_WrappedTime;
        Stop();
        return true;
    }
    return false;
}

double AnimationState::UnwrappedTimeForWrapped(float wrapped) const
{
    // The same segment of the current unwrapped time, at the wrapped position.
    const double length = double(m_ClipStop) - double(m_ClipStart);
    if (!(length > 0.0) || (m_WrapMode != 2 && m_WrapMode != 4))
        return wrapped;
    if (m_WrapMode == 2)
    {
        const double base = std::floor((m_Time - m_ClipStart) / length) * length;
        return base + wrapped;
    }
    const double cycle = std::floor((m_Time - m_ClipStart) / length);
    const double base = cycle * length;
    return (int64_t(cycle) & 1) != 0 ? base + (m_ClipStop - wrapped) : base + (wrapped - m_ClipStart);
}

bool AnimationState::FireEventsTo(float x, bool forward, Animation& component)
{
    if (m_Clip == nullptr)
        return true;
    AnimationClip::Events* events = &m_Clip->GetEvents();
    if ((m_Flags & kCursorBits) == kSeekCursor)
    {
        m_EventCursor = -1;
        if (forward)
        {
            for (size_t i = 0; i < events->size(); ++i)
                if ((*events)[i].time >= m_WrappedTime)
                {
                    m_EventCursor = int32_t(i);
                    break;
                }
        }
        else
        {
            for (size_t i = events->size(); i-- > 0;)
                if ((*events)[i].time <= m_WrappedTime)
                {
                    m_EventCursor = int32_t(i);
                    break;
                }
        }
        if (m_EventCursor >= 0)
            m_Flags &= ~uint32_t(kCursorBits);
        else
            m_Flags = (m_Flags & ~uint32_t(kCursorBits)) | kNoEventAhead;
    }
    if ((m_Flags & kCursorBits) != 0)
        return true;
    while (m_Clip != nullptr && m_EventCursor >= 0 && size_t(m_EventCursor) < m_Clip->GetEvents().size())
    {
        events = &m_Clip->GetEvents();
        AnimationEvent& event = (*events)[size_t(m_EventCursor)];
        const float t = event.time;
        if (forward ? t > x : t < x)
            break;
        const float speedBefore = m_SyncedSpeed;
        const float wrappedBefore = m_WrappedTime;
        m_Flags &= ~uint32_t(kCursorBits);
        FireAnimationEvent(event, component, this, nullptr, nullptr);
        if ((m_Flags & kCursorBits) == kSeekCursor)
        {
            // The handler set the time or turned the speed round.
            if (Sign(m_SyncedSpeed) == Sign(speedBefore) || m_WrappedTime != wrappedBefore)
                return false;
            m_WrappedTime = t;
            m_Time = UnwrappedTimeForWrapped(t);
            if (m_SyncedSpeed != 0.0f)
            {
                m_EventCursor += m_SyncedSpeed > 0.0f ? 1 : -1;
                m_Flags &= ~uint32_t(kCursorBits);
            }
            else
                m_Flags |= kCursorBits;
            return false;
        }
        m_EventCursor += forward ? 1 : -1;
    }
    return true;
}

bool AnimationState::UpdateAnimationState(double now, Animation& component)
{
    const float dt = float(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float delta = m_SyncedSpeed * dt;
    bool stopped = false;
    if (delta != 0.0f)
    {
        m_Time += delta;
        const float candidate = m_WrappedTime + delta;
        const float wrappedBefore = m_WrappedTime;
        const bool forward = m_SyncedSpeed >= 0.0f;
        const bool events = HasFlag(kHasEvents) && m_Clip != nullptr;
        float next = candidate;
        bool changedByEvent = false;
        auto fire = [&](float x, bool direction) {
            const bool done = FireEventsTo(x, direction, component);
            if (m_WrappedTime != wrappedBefore)
                changedByEvent = true;
            return done;
        };
        if (!IsKnownWrapMode(m_WrapMode))
        {
            ErrorString("Unknown wrapMode");
        }
        else if (m_WrapMode == 0)
        {
            if (events)
                fire(candidate, forward);
        }
        else if (m_WrapMode == 1 || m_WrapMode == 8)
        {
            next = float(std::fmin(std::fmax(m_Time, double(m_ClipStart)), double(m_ClipStop)));
            if (events)
                fire(float(m_Time), forward);
        }
        else if (m_WrapMode == 2)
        {
            if (candidate >= m_ClipStop || candidate < m_ClipStart)
            {
                next = WrapTime(m_Time);
                if (events && fire(forward ? m_ClipStop : m_ClipStart, forward) && !changedByEvent)
                {
                    const size_t count = m_Clip != nullptr ? m_Clip->GetEvents().size() : 0;
                    m_EventCursor = forward ? 0 : int32_t(count) - 1;
                    m_Flags &= ~uint32_t(kCursorBits);
                    if (count == 0)
                        m_Flags |= kNoEventAhead;
                    // The next window starts past the wrap: events from the far end on.
                    const float saved = m_WrappedTime;
                    m_WrappedTime = forward ? m_ClipStart : m_ClipStop;
                    const bool done = FireEventsTo(next, forward, component);
                    if (m_WrappedTime == (forward ? m_ClipStart : m_ClipStop))
                        m_WrappedTime = saved;
                    else
                        changedByEvent = true;
                    (void)done;
                }
            }
            else if (events)
                fire(candidate, forward);
        }
        else
        {
            // Ping-pong: the direction of each half-cycle.
            next = WrapTime(m_Time);
            const double length = double(m_ClipStop) - double(m_ClipStart);
            if (events && length > 0.0)
            {
                const double before = m_Time - delta;
                const int64_t cycleBefore = int64_t(std::floor((before - m_ClipStart) / length));
                const int64_t cycleAfter = int64_t(std::floor((m_Time - m_ClipStart) / length));
                const bool upBefore = ((cycleBefore & 1) == 0) == forward;
                if (cycleBefore == cycleAfter)
                    fire(next, upBefore);
                else
                {
                    const float turn = upBefore ? m_ClipStop : m_ClipStart;
                    if (fire(turn, upBefore) && !changedByEvent)
                    {
                        const size_t count = m_Clip != nullptr ? m_Clip->GetEvents().size() : 0;
                        // Start after an event on the turning point: it fired already.
                        if (m_EventCursor >= 0 && size_t(m_EventCursor) <= count)
                            m_EventCursor += upBefore ? -2 : 2;
                        if (m_EventCursor < 0 || size_t(m_EventCursor) >= count)
                        {
                            m_EventCursor = upBefore ? int32_t(count) - 1 : 0;
                            if (count > 0 && m_Clip->GetEvents()[size_t(m_EventCursor)].time == turn)
                                m_EventCursor += upBefore ? -1 : 1;
                        }
                        m_Flags &= ~uint32_t(kCursorBits);
                        fire(next, !upBefore);
                    }
                }
            }
        }
        if (!changedByEvent)
            m_WrappedTime = next;
    }

    if (!HasFlag(kEndFade) && (m_WrapMode == 0 || m_WrapMode == 1))
    {
        const double overshoot =
            m_Speed >= 0.0f ? m_Time - (m_StopTime - m_FadeLength) : (m_StopTime + m_FadeLength) - m_Time;
        if (overshoot > 0.0)
        {
            FadeTo(0.0f, m_FadeLength, true);
            m_Flags |= kEndFade;
            return FadeStep(float(overshoot), m_FadeLength == 0.0f);
        }
    }
    if (IsFading())
        stopped = FadeStep(dt, false);
    return stopped;
}

bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    if (m_MixingTransforms.count(transform.GetInstanceID()) != 0)
        return true;
    for (Transform* t = &transform; t != nullptr; t = t->GetParent())
    {
        auto found = m_MixingTransforms.find(t->GetInstanceID());
        if (found != m_MixingTransforms.end() && found->second)
            return true;
    }
    return false;
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    m_MixingTransforms[transform.GetInstanceID()] = recursive;
    m_RebindMask |= 1;
}

void AnimationState::BeginFinalSample()
{
    std::swap(m_WrappedTime, m_SavedStopTime);
    m_SavedWeight = m_Weight;
    m_Weight = 1.0010000551e-4f;
    m_Flags |= kEnabled;
}

void AnimationState::EndFinalSample()
{
    std::swap(m_WrappedTime, m_SavedStopTime);
    m_Weight = m_SavedWeight;
    m_Flags &= ~uint32_t(kEnabled);
}

void AnimationState::OnClipChanged(AnimationClip* clip)
{
    if (clip == nullptr)
    {
        m_Clip = nullptr;
        SetFlag(kHasEvents, false);
    }
    else
    {
        const std::pair<float, float> range = clip->GetTimeRange();
        m_ClipStart = range.first;
        m_ClipStop = range.second;
        SetFlag(kHasEvents, clip->HasEvents());
        RecomputeStopTime();
    }
    m_RebindMask |= 1;
}

void AnimationState::OnClipChangedHook(AnimationClip* clip, ClipStateLink& states)
{
    for (ClipStateLink* link = states.next; link != nullptr && link != &states;)
    {
        ClipStateLink* next = link->next;
        if (link->state != nullptr)
            link->state->OnClipChanged(clip);
        if (clip == nullptr)
            link->previous = link->next = nullptr;
        link = next;
    }
    if (clip == nullptr)
        states.previous = states.next = &states;
}
