#pragma once
// A counting semaphore that stays in user space while uncontended: a positive count is a number
// of pending wake-ups, a negative count the number of threads blocked on the platform semaphore.
#include <atomic>
#include <cstdint>
#include "Platform/Posix/DispatchSemaphore.h"

class LightSemaphore
{
public:
    // limit: the most wake-ups that may be pending at once.
    explicit LightSemaphore(int32_t limit);
    ~LightSemaphore();
    LightSemaphore(const LightSemaphore&) = delete;
    LightSemaphore& operator=(const LightSemaphore&) = delete;

    void Signal();
    void Wait();

    int32_t GetCount() const { return m_Count.load(std::memory_order_relaxed); }
    int32_t GetLimit() const { return m_Limit; }

private:
    std::atomic<int32_t> m_Count;
    int32_t m_Limit;
    DispatchSemaphore m_Semaphore;
};
