#include "Runtime/Core/Threads/LightSemaphore.h"
#include "Platform/Posix/Atomic.h"
#include "Runtime/Core/Logging/LogAssert.h"

// The count cannot go lower without wrapping.
static const int32_t kLowestCount = -2147483647;

LightSemaphore::LightSemaphore(int32_t limit) : m_Count(0), m_Limit(limit), m_Semaphore(nullptr)
{
    if (!DispatchSemaphoreCreate(&m_Semaphore))
        ErrorString("Failed to create the platform semaphore of a light semaphore");
}

LightSemaphore::~LightSemaphore()
{
    DispatchSemaphoreRelease(&m_Semaphore);
}

void LightSemaphore::Signal()
{
    MemoryBarrier();
    for (;;)
    {
        int32_t count = m_Count.load(std::memory_order_relaxed);
        if (count == m_Limit)
            return;
        if (AtomicCompareAndSwap32Barrier(count, count + 1, &m_Count))
        {
            if (count < 0)
                DispatchSemaphoreSignal(&m_Semaphore);
            return;
        }
    }
}

void LightSemaphore::Wait()
{
    for (;;)
    {
        int32_t count = m_Count.load(std::memory_order_relaxed);
        if (count == kLowestCount)
            return;
        if (AtomicCompareAndSwap32Barrier(count, count - 1, &m_Count))
        {
            if (count < 1)
                DispatchSemaphoreWait(&m_Semaphore);
            MemoryBarrier();
            return;
        }
    }
}
