#include "Runtime/iOS/TouchInput.h"
#include <algorithm>
#include <set>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/ScreenManager.h"
#include "Classes/Orvex/GameControllers.h"
#include "Runtime/iOS/AccelerationInput.h"
#include "Runtime/iOS/MouseFromTouches.h"
#include "Runtime/iOS/PlatformServices.h"
#include "Runtime/iOS/ShellRenderingView.h"

namespace
{
struct TouchSlot
{
    Touch touch;
    HostTouchRef platformTouch;
    // The input frame in which the slot was last updated.
    uint32_t frameStamp;
    // Of the touch's latest event, never below 0.
    float timestamp;
    // An end that came in the frame of the Began, held back for one frame; 0 when none.
    int32_t pendingPhase;
};

struct TouchTable
{
    TouchSlot slots[kMaxTouchCount];
    // The highest occupied slot plus one.
    uint32_t used;
};

struct TouchState
{
    TouchState()
    {
        for (int i = 0; i < kMaxTouchCount; ++i)
        {
            live.slots[i] = TouchSlot();
            live.slots[i].touch.m_FingerId = i;
            frame.slots[i] = live.slots[i];
        }
    }

    TouchTable live = {};
    TouchTable frame = {};
    uint32_t inputFrame = 1;
    std::set<HostViewRef> ignoredViews;
    std::set<HostViewRef> redirectedViews;
};

TouchState& State()
{
    static TouchState state;
    return state;
}

bool IsEndPhase(int32_t phase)
{
    return phase == kTouchPhaseEnded || phase == kTouchPhaseCanceled;
}

bool InViewSet(const std::set<HostViewRef>& views, const HostView* view)
{
    if (view == nullptr)
        return false;
    for (const HostViewRef& member : views)
        if (member.get() == view)
            return true;
    return false;
}

void EraseFromViewSet(std::set<HostViewRef>& views, const HostView* view)
{
    for (auto it = views.begin(); it != views.end(); ++it)
    {
        if (it->get() == view)
        {
            views.erase(it);
            return;
        }
    }
}

void RecomputeUsed(TouchTable& table)
{
    uint32_t used = 0;
    for (uint32_t i = 0; i < table.used; ++i)
        if (table.slots[i].platformTouch)
            used = i + 1;
    table.used = used;
}

// The slot already tracking this touch, unless it has recorded its end; else a free slot.
TouchSlot* FindSlot(TouchTable& table, const HostTouchRef& touch, uint32_t now)
{
    for (uint32_t i = 0; i < table.used; ++i)
    {
        TouchSlot& slot = table.slots[i];
        if (slot.platformTouch != touch || IsEndPhase(slot.pendingPhase))
            continue;
        if (slot.frameStamp >= now && IsEndPhase(slot.touch.m_Phase))
            continue;
        return &slot;
    }
    for (uint32_t i = 0; i < kMaxTouchCount; ++i)
    {
        TouchSlot& slot = table.slots[i];
        if (slot.platformTouch)
            continue;
        slot.platformTouch = touch;
        table.used = std::max(table.used, i + 1);
        return &slot;
    }
    return nullptr;
}

void UpdatePhase(TouchSlot& slot, const HostTouch& touch, uint32_t now)
{
    const int32_t phase = touch.GetPhase();
    if (phase == kTouchPhaseBegan)
        slot.timestamp = float(touch.GetTimestamp());
    if (phase == kTouchPhaseBegan || slot.frameStamp < now)
    {
        slot.touch.m_PositionDelta = Vector2f();
        slot.touch.m_TimeDelta = 0.0f;
        slot.touch.m_TapCount = 0;
        slot.touch.m_Phase = phase;
        slot.pendingPhase = 0;
        return;
    }
    if (phase == kTouchPhaseMoved)
    {
        if (slot.touch.m_Phase == kTouchPhaseStationary)
            slot.touch.m_Phase = kTouchPhaseMoved;
    }
    else if (IsEndPhase(phase))
    {
        if (slot.touch.m_Phase == kTouchPhaseBegan)
            slot.pendingPhase = phase;
        else
            slot.touch.m_Phase = phase;
    }
}

Vector2f ToVector(const HostPoint& point)
{
    return Vector2f(point.x, point.y);
}

void UpdatePositionAndTime(TouchSlot& slot, const HostTouch& touch, uint32_t now)
{
    TouchState& state = State();
    const HostView* measuring = touch.GetView().get();
    if (InViewSet(state.redirectedViews, measuring))
        measuring = GetShellRenderingView();
    const HostPoint current = touch.LocationInView(measuring);
    const HostPoint previous = touch.PreviousLocationInView(measuring);
    const Vector2f position = ViewPointToScreen(current.x, current.y, measuring);
    slot.touch.m_Position = position;
    slot.touch.m_RawPosition = ToVector(current);
    slot.touch.m_PositionDelta += position - ViewPointToScreen(previous.x, previous.y, measuring);
    slot.touch.m_TapCount = touch.GetTapCount();

    const float gap = float(touch.GetTimestamp() - double(slot.timestamp));
    slot.touch.m_TimeDelta += std::max(0.0f, gap);
    slot.frameStamp = now;
    slot.touch.m_TimeDelta = std::max(0.0f, slot.touch.m_TimeDelta);
    slot.timestamp = std::max(0.0f, float(touch.GetTimestamp()));
}

// The platform's tracked touches in a small open-addressed set on the stack, filled once per
// event, so each slot's look-up costs one probe rather than a walk over every touch. A few
// touches are walked: filling the set would cost more than the walks.
class TrackedTouches
{
public:
    explicit TrackedTouches(const std::vector<HostTouchRef>& touches) : m_All(touches)
    {
        m_Hashed = touches.size() > kWalkedCount && touches.size() <= kMaxTouchCount;
        if (!m_Hashed)
            return;
        std::fill(m_Table, m_Table + kCapacity, nullptr);
        for (const HostTouchRef& touch : touches)
            if (touch)
                m_Table[Probe(touch.get())] = touch.get();
    }
    bool Contains(const HostTouchRef& touch) const
    {
        if (!m_Hashed)
            return std::find(m_All.begin(), m_All.end(), touch) != m_All.end();
        return touch && m_Table[Probe(touch.get())] == touch.get();
    }

private:
    enum : size_t
    {
        kCapacity = 2 * kMaxTouchCount, // at most half full: probes stay short
        kWalkedCount = 16
    };
    // The entry holding the touch, or the empty one where it would go.
    size_t Probe(const HostTouch* touch) const
    {
        size_t i = (reinterpret_cast<uintptr_t>(touch) >> 4) * 0x9E3779B97F4A7C15ull >> 56;
        while (m_Table[i % kCapacity] != nullptr && m_Table[i % kCapacity] != touch)
            ++i;
        return i % kCapacity;
    }

    const std::vector<HostTouchRef>& m_All;
    const HostTouch* m_Table[kCapacity];
    bool m_Hashed;
};

bool IsVisible(const TouchSlot& slot, uint32_t now)
{
    return slot.platformTouch && slot.frameStamp + 1 == now;
}
} // namespace

void ProcessTouches(const std::vector<HostTouchRef>& touches, const std::vector<HostTouchRef>& allTouches)
{
    TouchState& state = State();
    TouchTable& live = state.live;
    const uint32_t now = state.inputFrame;

    // Slots whose touch ended in an earlier frame are free again.
    for (uint32_t i = 0; i < live.used; ++i)
    {
        TouchSlot& slot = live.slots[i];
        if (slot.frameStamp < now && (!slot.platformTouch || IsEndPhase(slot.touch.m_Phase)))
            slot.platformTouch.reset();
    }
    RecomputeUsed(live);

    for (const HostTouchRef& touch : touches)
    {
        if (!touch || InViewSet(state.ignoredViews, touch->GetView().get()))
            continue;
        TouchSlot* slot = FindSlot(live, touch, now);
        if (slot == nullptr)
        {
            DebugLogMessage("Out of free touches!", 0, __FILE__, __LINE__, kLogModeError);
            continue;
        }
        UpdatePhase(*slot, *touch, now);
        UpdatePositionAndTime(*slot, *touch, now);
    }

    // A touch the platform no longer tracks ended without telling us.
    const TrackedTouches tracked(allTouches);
    for (uint32_t i = 0; i < live.used; ++i)
    {
        TouchSlot& slot = live.slots[i];
        if (!slot.platformTouch || IsEndPhase(slot.touch.m_Phase) || IsEndPhase(slot.pendingPhase))
            continue;
        if (!tracked.Contains(slot.platformTouch))
        {
            slot.touch.m_Phase = kTouchPhaseCanceled;
            DebugLogMessage("Stale touch detected!", 0, __FILE__, __LINE__, kLogModeError);
        }
    }
}

void UpdateInputForFrame()
{
    TouchState& state = State();
    TouchTable& live = state.live;
    const uint32_t now = state.inputFrame;

    for (uint32_t i = 0; i < live.used; ++i)
    {
        TouchSlot& slot = live.slots[i];
        if (slot.frameStamp >= now || !slot.platformTouch || IsEndPhase(slot.touch.m_Phase))
            continue;
        if (IsEndPhase(slot.pendingPhase))
        {
            slot.touch.m_Phase = slot.pendingPhase;
            slot.pendingPhase = 0;
            slot.touch.m_PositionDelta = Vector2f();
            slot.frameStamp = now;
        }
    }
    for (uint32_t i = 0; i < live.used; ++i)
    {
        TouchSlot& slot = live.slots[i];
        if (slot.frameStamp >= now || !slot.platformTouch || IsEndPhase(slot.touch.m_Phase))
            continue;
        slot.touch.m_Phase = kTouchPhaseStationary;
        slot.touch.m_PositionDelta = Vector2f();
        slot.frameStamp = now;
    }

    state.frame.used = live.used;
    for (uint32_t i = 0; i < live.used; ++i)
        state.frame.slots[i] = live.slots[i];

    ++state.inputFrame;
    UpdateMouseFromTouches();
    UpdateGameControllers();
}

unsigned GetFrameTouchCount()
{
    const TouchState& state = State();
    unsigned count = 0;
    for (uint32_t i = 0; i < state.frame.used; ++i)
        if (IsVisible(state.frame.slots[i], state.inputFrame))
            ++count;
    return count;
}

bool GetFrameTouch(unsigned index, Touch& touch)
{
    const TouchState& state = State();
    unsigned seen = 0;
    for (uint32_t i = 0; i < state.frame.used; ++i)
    {
        const TouchSlot& slot = state.frame.slots[i];
        if (!IsVisible(slot, state.inputFrame))
            continue;
        if (seen == index)
        {
            touch = slot.touch;
            return true;
        }
        ++seen;
    }
    return false;
}

unsigned GetActiveTouchCount()
{
    const TouchState& state = State();
    unsigned count = 0;
    for (uint32_t i = 0; i < state.frame.used; ++i)
    {
        const TouchSlot& slot = state.frame.slots[i];
        if (slot.platformTouch && !IsEndPhase(slot.touch.m_Phase))
            ++count;
    }
    return count;
}

void ResetTouches()
{
    TouchState& state = State();
    state.live.used = 0;
    state.frame.used = 0;
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        TouchSlot& slot = state.live.slots[i];
        slot.touch.m_FingerId = i;
        slot.platformTouch.reset();
        slot.frameStamp = 0;
        slot.touch.m_Phase = kTouchPhaseCanceled;
        slot.pendingPhase = 0;
        // The frame's copy holds the platform touch too, and with it the view it went down on.
        state.frame.slots[i].platformTouch.reset();
    }
}

void ResetInputState()
{
    State().inputFrame = 1;
    ResetTouches();
    ResetAccelerationEvents();
}

void ShutdownInputState()
{
    ResetTouches();
    ResetAccelerationEvents();
    StopOrientationNotifications();
}

uint32_t GetInputFrameCount()
{
    return State().inputFrame;
}

void SetViewTouchMode(const HostViewRef& view, int mode)
{
    if (!view)
        return;
    TouchState& state = State();
    ForgetViewTouchMode(view.get());
    if (mode == kViewTouchRedirect)
        state.redirectedViews.insert(view);
    else if (mode == kViewTouchIgnore)
        state.ignoredViews.insert(view);
}

void ForgetViewTouchMode(const HostView* view)
{
    TouchState& state = State();
    EraseFromViewSet(state.ignoredViews, view);
    EraseFromViewSet(state.redirectedViews, view);
}

Vector2f ViewPointToScreen(float x, float y, const HostView* view)
{
    float w = 0.0f;
    float h = 0.0f;
    if (view != nullptr)
    {
        const HostRect bounds = view->GetBounds();
        w = bounds.width;
        h = bounds.height;
    }
    const ScreenManager* screen = GetScreenManagerPtr();
    const float screenWidth = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
    const float screenHeight = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
    // A view without area (or none) would divide by zero: its points land on the origin's column and row.
    const float sx = w != 0.0f ? x / w : 0.0f;
    const float sy = h != 0.0f ? y / h : 0.0f;
    return Vector2f(sx * screenWidth, screenHeight * (1.0f - sy));
}

void ReleaseTouchInput()
{
    TouchState& state = State();
    ResetTouches();
    for (int i = 0; i < kMaxTouchCount; ++i)
        state.frame.slots[i] = state.live.slots[i];
    state.inputFrame = 1;
    state.ignoredViews.clear();
    state.redirectedViews.clear();
    ResetMouseFromTouches();
}
