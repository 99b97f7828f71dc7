#pragma once
// Functions run on behalf of objects later: once after a delay, repeatedly at a rate, or
// not before the next frame. The frame loop runs the due calls with a mask per point of
// the frame.
#include <cstddef>
#include <cstdint>
#include <set>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"

typedef void (*DelayedCallback)(Object* object, void* userData);
typedef void (*DelayedCallCleanup)(void* userData);
// 1 keeps the call for cancellation.
typedef int (*DelayedCallPredicate)(void* userData, void* predicateData);

struct DelayedCall
{
    double time;
    int32_t frame;
    float repeatRate;
    uint8_t repeat;
    void* userData;
    DelayedCallback callback;
    DelayedCallCleanup cleanup;
    InstanceID object;
    uint32_t mode;
    int32_t timeStamp;

    bool operator<(const DelayedCall& other) const { return time < other.time; }
};

// The queue's nodes come from one pool of node-sized blocks ("mempoolalloc").
void* AllocateDelayedCallNode(size_t size);
void FreeDelayedCallNode(void* node, size_t size);

template <class T> struct DelayedCallNodeAllocator
{
    typedef T value_type;
    DelayedCallNodeAllocator() = default;
    template <class U> DelayedCallNodeAllocator(const DelayedCallNodeAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateDelayedCallNode(count * sizeof(T))); }
    void deallocate(T* pointer, size_t count) { FreeDelayedCallNode(pointer, count * sizeof(T)); }
    template <class U> bool operator==(const DelayedCallNodeAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const DelayedCallNodeAllocator<U>&) const { return false; }
};

class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager)
public:
    enum : uint32_t
    {
        kRunWithFrameTime = 1 << 0,
        kRunWithFixedTime = 1 << 1,
        kWaitForNextFrame = 1 << 3,
        kRunOnManagerDestruction = 1 << 6,
        kDestroyObjectMode = kRunWithFrameTime | kRunWithFixedTime | kRunOnManagerDestruction,
    };

    explicit DelayedCallManager(MemoryLabel label);
    ~DelayedCallManager() override;

    void ScheduleCall(DelayedCallback callback, InstanceID object, float delay, void* userData, float repeatRate,
                      DelayedCallCleanup cleanup, uint32_t mode);
    void CancelCalls(InstanceID object, DelayedCallback callback, DelayedCallPredicate predicate,
                     void* predicateData);
    void CancelCallsOfEither(InstanceID object, DelayedCallback callbackA, DelayedCallback callbackB);
    void Update(uint32_t mask);
    void CleanupBeforeDelete() override;

    size_t GetQueuedCallCount() const { return m_Queue.size(); }

private:
    typedef std::multiset<DelayedCall, std::less<DelayedCall>, DelayedCallNodeAllocator<DelayedCall>> Queue;
    void Remove(Queue::iterator it);

    Queue m_Queue;
    Queue::iterator m_NextIterator;
    int32_t m_TimeStamp;
};

DelayedCallManager& GetDelayedCallManager();
