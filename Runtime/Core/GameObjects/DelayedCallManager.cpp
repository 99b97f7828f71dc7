#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include <cfloat>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"

IMPLEMENT_CLASS(DelayedCallManager)

namespace
{
MemoryPool* gDelayedCallPool = nullptr;
size_t gDelayedCallPoolBlockSize = 0;

// The queue allocates only its node type, so the first request fixes the block size.
MemoryPool& GetDelayedCallPool(size_t blockSize)
{
    if (gDelayedCallPool == nullptr)
    {
        gDelayedCallPool =
            ORVEX_NEW(MemoryPool, kMemPoolAlloc)(false, "mempoolalloc", int(blockSize), 32768, kMemPoolAlloc, 16);
        gDelayedCallPoolBlockSize = blockSize;
        RegisterMemoryPool(gDelayedCallPool);
    }
    return *gDelayedCallPool;
}

struct Clock
{
    double frameTime = 0.0;
    double fixedTime = 0.0;
    double curTime = 0.0;
    int frameCount = 0;
};

// Without a time manager the clock stands at zero.
Clock ReadClock()
{
    Clock clock;
    if (const TimeSourceInterface* source = GetTimeSource())
    {
        clock.frameTime = source->GetFrameTime();
        clock.fixedTime = source->GetFixedTime();
        clock.curTime = source->GetCurTime();
        clock.frameCount = source->GetFrameCount();
    }
    return clock;
}
} // namespace

void* AllocateDelayedCallNode(size_t size)
{
    if (gDelayedCallPool == nullptr || size == gDelayedCallPoolBlockSize)
        return GetDelayedCallPool(size).Allocate();
    return ORVEX_MALLOC(kMemPoolAlloc, size);
}

void FreeDelayedCallNode(void* node, size_t size)
{
    if (gDelayedCallPool != nullptr && size == gDelayedCallPoolBlockSize)
        gDelayedCallPool->Deallocate(node);
    else
        ORVEX_FREE(kMemPoolAlloc, node);
}

DelayedCallManager::DelayedCallManager(MemoryLabel label)
    : GlobalGameManager(label), m_NextIterator(m_Queue.end()), m_TimeStamp(0)
{
}

DelayedCallManager::~DelayedCallManager() = default;

void DelayedCallManager::ScheduleCall(DelayedCallback callback, InstanceID object, float delay, void* userData,
                                      float repeatRate, DelayedCallCleanup cleanup, uint32_t mode)
{
    const Clock clock = ReadClock();
    double base = DBL_MAX;
    if (mode & kRunWithFrameTime)
        base = clock.frameTime;
    if ((mode & kRunWithFixedTime) && clock.fixedTime < base)
        base = clock.fixedTime;
    if ((mode & (kRunWithFrameTime | kRunWithFixedTime)) == 0)
        base = clock.curTime;

    DelayedCall call;
    call.time = double(delay) + base;
    call.frame = (mode & kWaitForNextFrame) ? clock.frameCount + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f ? 1 : 0;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.object = object;
    call.mode = mode;
    call.timeStamp = m_TimeStamp;
    // A multiset inserts after the equal keys, so equal due times keep their order.
    m_Queue.insert(call);
}

void DelayedCallManager::Remove(Queue::iterator it)
{
    if (m_NextIterator == it)
        ++m_NextIterator;
    m_Queue.erase(it);
}

void DelayedCallManager::CancelCalls(InstanceID object, DelayedCallback callback, DelayedCallPredicate predicate,
                                     void* predicateData)
{
    for (Queue::iterator it = m_Queue.begin(); it != m_Queue.end();)
    {
        Queue::iterator current = it++;
        if (current->object != object || current->callback != callback)
            continue;
        if (predicate != nullptr && predicate(current->userData, predicateData) != 1)
            continue;
        const DelayedCall call = *current;
        Remove(current);
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallManager::CancelCallsOfEither(InstanceID object, DelayedCallback callbackA,
                                             DelayedCallback callbackB)
{
    for (Queue::iterator it = m_Queue.begin(); it != m_Queue.end();)
    {
        Queue::iterator current = it++;
        if (current->object != object || (current->callback != callbackA && current->callback != callbackB))
            continue;
        const DelayedCall call = *current;
        Remove(current);
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallManager::Update(uint32_t mask)
{
    const Clock clock = ReadClock();
    const double now = clock.curTime;
    ++m_TimeStamp;

    Queue::iterator it = m_Queue.begin();
    while (it != m_Queue.end() && !(it->time > now))
    {
        m_NextIterator = std::next(it);
        // Calls scheduled during this update wait for the next one.
        if ((it->mode & mask) == 0 || it->timeStamp == m_TimeStamp || it->frame > clock.frameCount)
        {
            it = m_NextIterator;
            continue;
        }

        const DelayedCall call = *it;
        Object* object = Object::IDToPointer(call.object);
        if (object != nullptr && call.repeat != 0)
        {
            // The next due time advances from the previous one, so after a pause the call
            // catches up one run per update.
            DelayedCall next = call;
            next.time += double(call.repeatRate);
            if (call.mode & kWaitForNextFrame)
                next.frame = clock.frameCount + 1;
            m_Queue.insert(next);
            Remove(it);
            call.callback(object, call.userData);
        }
        else if (object != nullptr)
        {
            Remove(it);
            call.callback(object, call.userData);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
        else
        {
            Remove(it);
            if (call.cleanup != nullptr)
                call.cleanup(call.userData);
        }
        it = m_NextIterator;
    }
    m_NextIterator = m_Queue.end();
}

void DelayedCallManager::CleanupBeforeDelete()
{
    // Callbacks run here may schedule or cancel calls, so work on a copy of the queue and
    // release whatever they leave behind.
    std::vector<DelayedCall> calls(m_Queue.begin(), m_Queue.end());
    m_Queue.clear();
    m_NextIterator = m_Queue.end();
    for (const DelayedCall& call : calls)
    {
        if ((call.mode & kRunOnManagerDestruction) == 0)
            continue;
        if (Object* object = Object::IDToPointer(call.object))
            call.callback(object, call.userData);
    }
    for (const DelayedCall& call : calls)
    {
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
    while (!m_Queue.empty())
    {
        const DelayedCall call = *m_Queue.begin();
        m_Queue.erase(m_Queue.begin());
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
    Super::CleanupBeforeDelete();
}

DelayedCallManager& GetDelayedCallManager()
{
    return *static_cast<DelayedCallManager*>(ManagerByIndex(kDelayedCallManager));
}
