#include "Runtime/iOS/TouchInput.h"
#include <algorithm>
#include <bit>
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

// One bit per slot.
class SlotMask
{
public:
    void Set(uint32_t slot) { m_Words[slot / 64] |= Bit(slot); }
    void Clear(uint32_t slot) { m_Words[slot / 64] &= ~Bit(slot); }
    bool Empty() const { return (m_Words[0] | m_Words[1]) == 0; }
    // kMaxTouchCount when every bit is set.
    uint32_t LowestClear() const
    {
        if (~m_Words[0] != 0)
            return uint32_t(std::countr_one(m_Words[0]));
        return 64 + uint32_t(std::countr_one(m_Words[1]));
    }
    // 0 when no bit is set.
    uint32_t HighestSetPlusOne() const
    {
        if (m_Words[1] != 0)
            return 128 - uint32_t(std::countl_zero(m_Words[1]));
        return 64 - uint32_t(std::countl_zero(m_Words[0]));
    }
    // The lowest set bit for which found(slot) holds; kMaxTouchCount when none does.
    template <class Found> uint32_t FindFirst(Found found) const
    {
        for (uint32_t word = 0; word < 2; ++word)
        {
            for (uint64_t bits = m_Words[word]; bits != 0; bits &= bits - 1)
            {
                const uint32_t slot = word * 64 + uint32_t(std::countr_zero(bits));
                if (found(slot))
                    return slot;
            }
        }
        return kMaxTouchCount;
    }
    // Set bits, lowest first.
    template <class Visit> void ForEach(Visit visit) const
    {
        FindFirst([&](uint32_t slot) {
            visit(slot);
            return false;
        });
    }

private:
    static uint64_t Bit(uint32_t slot) { return uint64_t(1) << (slot % 64); }
    uint64_t m_Words[2] = {0, 0};
};
static_assert(kMaxTouchCount == 128, "a slot mask has 128 bits");

uintptr_t TouchKey(const HostTouch* touch)
{
    return reinterpret_cast<uintptr_t>(touch);
}

// Platform touches are heap objects: the bits above the allocator's alignment spread well.
size_t HashTouch(uintptr_t touch, unsigned bits)
{
    return size_t((touch >> 4) * 0x9E3779B97F4A7C15ull >> (64 - bits));
}

// The slots holding each platform touch: one, or a few when a touch came back after its end
// within the frame. Open addressing with linear probing; at most one key per slot keeps it at
// most half full.
class SlotsByTouch
{
public:
    // Null when no slot holds the touch.
    const SlotMask* Find(const HostTouch* touch) const
    {
        const Entry& entry = m_Entries[Probe(TouchKey(touch))];
        return entry.touch != 0 ? &entry.slots : nullptr;
    }
    void Add(const HostTouch* touch, uint32_t slot)
    {
        Entry& entry = m_Entries[Probe(TouchKey(touch))];
        entry.touch = TouchKey(touch);
        entry.slots.Set(slot);
    }
    // The touch must hold the slot.
    void Remove(const HostTouch* touch, uint32_t slot)
    {
        size_t hole = Probe(TouchKey(touch));
        m_Entries[hole].slots.Clear(slot);
        if (!m_Entries[hole].slots.Empty())
            return;
        // Later entries of the run move back into the hole unless that would put them before
        // their home, so no probe stops early at it.
        for (size_t next = (hole + 1) % kCapacity; m_Entries[next].touch != 0; next = (next + 1) % kCapacity)
        {
            const size_t home = HashTouch(m_Entries[next].touch, kBits);
            if ((next - home) % kCapacity >= (next - hole) % kCapacity)
            {
                m_Entries[hole] = m_Entries[next];
                hole = next;
            }
        }
        m_Entries[hole] = Entry();
    }

private:
    enum : size_t
    {
        kBits = 8,
        kCapacity = size_t(1) << kBits,
    };
    static_assert(kCapacity >= 2 * kMaxTouchCount, "at most half full");
    struct Entry
    {
        uintptr_t touch = 0;
        SlotMask slots;
    };
    // The entry holding the touch, or the empty one where it would go.
    size_t Probe(uintptr_t touch) const
    {
        size_t i = HashTouch(touch, kBits);
        while (m_Entries[i].touch != 0 && m_Entries[i].touch != touch)
            i = (i + 1) % kCapacity;
        return i;
    }

    Entry m_Entries[kCapacity];
};

// The touches the platform tracked at the latest callback, by address, with a hashed copy for
// look-ups when there are more than a few. Kept from call to call: a callback that brings the
// same set again costs one walk over it.
class TrackedTouches
{
public:
    // False when the set is the one kept, element for element.
    bool Take(const std::vector<HostTouchRef>& touches)
    {
        const size_t count = touches.size();
        if (count == m_All.size())
        {
            // No early exit: the usual set is the same, and a walk without branches is faster.
            const auto differs = [&](size_t i) { return TouchKey(touches[i].get()) ^ m_All[i]; };
            uintptr_t differ = 0;
            size_t i = 0;
            for (; i + 4 <= count; i += 4)
                differ |= differs(i) | differs(i + 1) | differs(i + 2) | differs(i + 3);
            for (; i < count; ++i)
                differ |= differs(i);
            if (differ == 0)
                return false;
        }
        m_All.resize(count);
        for (size_t i = 0; i < count; ++i)
            m_All[i] = TouchKey(touches[i].get());
        m_Table.clear();
        if (count > kWalkedCount)
        {
            m_Bits = unsigned(std::bit_width(2 * count - 1));
            m_Table.assign(size_t(1) << m_Bits, 0);
            for (const uintptr_t touch : m_All)
                if (touch != 0)
                    m_Table[Probe(touch)] = touch;
        }
        return true;
    }
    // The touch is not null.
    bool Contains(const HostTouch* touch) const
    {
        const uintptr_t key = TouchKey(touch);
        if (m_Table.empty())
            return std::find(m_All.begin(), m_All.end(), key) != m_All.end();
        return m_Table[Probe(key)] == key;
    }

private:
    // A few touches are walked: hashing them would cost more than the walks.
    enum : size_t
    {
        kWalkedCount = 16
    };
    // The entry holding the touch, or the empty one where it would go.
    size_t Probe(uintptr_t touch) const
    {
        const size_t mask = m_Table.size() - 1;
        size_t i = HashTouch(touch, m_Bits);
        while (m_Table[i] != 0 && m_Table[i] != touch)
            i = (i + 1) & mask;
        return i;
    }

    std::vector<uintptr_t> m_All;
    // At most half full.
    std::vector<uintptr_t> m_Table;
    unsigned m_Bits = 0;
};

// What lets a callback cost the touches it carries rather than every slot.
struct LiveIndex
{
    // The slots with a platform touch.
    SlotMask occupied;
    SlotsByTouch slotsByTouch;
    // The frame's first callback frees every slot that ended in an earlier frame; after it only
    // slots the stale check cancelled can have become free.
    bool freedThisFrame = false;
    SlotMask cancelled;
    // Holds every live slot's touch: each callback cancels the slots whose touch its set lacks.
    TrackedTouches tracked;
};

// The frame table's slots that GetFrameTouch reports, in order, and how many of its touches
// are active; set whenever the frame table or the input frame counter changes.
struct FrameIndex
{
    uint8_t visible[kMaxTouchCount];
    uint32_t visibleCount = 0;
    uint32_t activeCount = 0;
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
    LiveIndex index;
    FrameIndex frameIndex;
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

void Occupy(TouchState& state, uint32_t slot, const HostTouchRef& touch)
{
    state.live.slots[slot].platformTouch = touch;
    state.index.occupied.Set(slot);
    state.index.slotsByTouch.Add(touch.get(), slot);
    state.live.used = state.index.occupied.HighestSetPlusOne();
}

void Release(TouchState& state, uint32_t slot)
{
    TouchSlot& released = state.live.slots[slot];
    state.index.slotsByTouch.Remove(released.platformTouch.get(), slot);
    state.index.occupied.Clear(slot);
    released.platformTouch.reset();
    state.live.used = state.index.occupied.HighestSetPlusOne();
}

// Slots whose touch ended in an earlier frame are free again.
void FreeEndedSlots(TouchState& state, uint32_t now)
{
    LiveIndex& index = state.index;
    SlotMask candidates = index.cancelled;
    if (!index.freedThisFrame)
        candidates = index.occupied;
    index.freedThisFrame = true;
    index.cancelled = SlotMask();
    candidates.ForEach([&](uint32_t i) {
        const TouchSlot& slot = state.live.slots[i];
        if (slot.frameStamp < now && IsEndPhase(slot.touch.m_Phase))
            Release(state, i);
    });
}

// The slot already tracking this touch, unless it has recorded its end; else the lowest free
// slot; kMaxTouchCount when every slot is taken.
uint32_t FindSlot(TouchState& state, const HostTouchRef& touch, uint32_t now)
{
    if (const SlotMask* holding = state.index.slotsByTouch.Find(touch.get()))
    {
        const uint32_t held = holding->FindFirst([&](uint32_t i) {
            const TouchSlot& slot = state.live.slots[i];
            if (IsEndPhase(slot.pendingPhase))
                return false;
            return !(slot.frameStamp >= now && IsEndPhase(slot.touch.m_Phase));
        });
        if (held != kMaxTouchCount)
            return held;
    }
    const uint32_t free = state.index.occupied.LowestClear();
    if (free != kMaxTouchCount)
        Occupy(state, free, touch);
    return free;
}

// A touch the platform no longer tracks ended without telling us. Each callback leaves every
// live slot's touch in the kept set, so while the set stays the same only the slots this
// callback updated can fail the check.
void CancelStaleTouches(TouchState& state, const SlotMask& updated,
                        const std::vector<HostTouchRef>& allTouches)
{
    LiveIndex& index = state.index;
    const SlotMask checked = index.tracked.Take(allTouches) ? index.occupied : updated;
    checked.ForEach([&](uint32_t i) {
        TouchSlot& slot = state.live.slots[i];
        if (IsEndPhase(slot.touch.m_Phase) || IsEndPhase(slot.pendingPhase))
            return;
        if (index.tracked.Contains(slot.platformTouch.get()))
            return;
        slot.touch.m_Phase = kTouchPhaseCanceled;
        index.cancelled.Set(i);
        DebugLogMessage("Stale touch detected!", 0, __FILE__, __LINE__, kLogModeError);
    });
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

bool IsVisible(const TouchSlot& slot, uint32_t now)
{
    return slot.platformTouch && slot.frameStamp + 1 == now;
}

void IndexFrameTable(TouchState& state)
{
    FrameIndex& index = state.frameIndex;
    index.visibleCount = 0;
    index.activeCount = 0;
    for (uint32_t i = 0; i < state.frame.used; ++i)
    {
        const TouchSlot& slot = state.frame.slots[i];
        if (IsVisible(slot, state.inputFrame))
            index.visible[index.visibleCount++] = uint8_t(i);
        if (slot.platformTouch && !IsEndPhase(slot.touch.m_Phase))
            ++index.activeCount;
    }
}
} // namespace

void ProcessTouches(const std::vector<HostTouchRef>& touches, const std::vector<HostTouchRef>& allTouches)
{
    TouchState& state = State();
    const uint32_t now = state.inputFrame;
    FreeEndedSlots(state, now);

    SlotMask updated;
    for (const HostTouchRef& touch : touches)
    {
        if (!touch || InViewSet(state.ignoredViews, touch->GetView().get()))
            continue;
        const uint32_t i = FindSlot(state, touch, now);
        if (i == kMaxTouchCount)
        {
            DebugLogMessage("Out of free touches!", 0, __FILE__, __LINE__, kLogModeError);
            continue;
        }
        updated.Set(i);
        UpdatePhase(state.live.slots[i], *touch, now);
        UpdatePositionAndTime(state.live.slots[i], *touch, now);
    }
    CancelStaleTouches(state, updated, allTouches);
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
        // An end held back behind its Began shows now; any other touch without events stood still.
        if (IsEndPhase(slot.pendingPhase))
        {
            slot.touch.m_Phase = slot.pendingPhase;
            slot.pendingPhase = 0;
        }
        else
        {
            slot.touch.m_Phase = kTouchPhaseStationary;
        }
        slot.touch.m_PositionDelta = Vector2f();
        slot.frameStamp = now;
    }

    state.frame.used = live.used;
    for (uint32_t i = 0; i < live.used; ++i)
        state.frame.slots[i] = live.slots[i];

    ++state.inputFrame;
    state.index.freedThisFrame = false;
    IndexFrameTable(state);
    UpdateMouseFromTouches();
    UpdateGameControllers();
}

unsigned GetFrameTouchCount()
{
    return State().frameIndex.visibleCount;
}

bool GetFrameTouch(unsigned index, Touch& touch)
{
    const TouchState& state = State();
    if (index >= state.frameIndex.visibleCount)
        return false;
    touch = state.frame.slots[state.frameIndex.visible[index]].touch;
    return true;
}

unsigned GetActiveTouchCount()
{
    return State().frameIndex.activeCount;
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
    state.index = LiveIndex();
    // An empty frame table reports nothing, whatever the input frame counter.
    IndexFrameTable(state);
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
