#pragma once
// A lock for critical sections of a few instructions (allocator records): one atomic
// exchange when free, spinning with a pause and then yielding when held. Not recursive.
#include <atomic>
#include <sched.h>

class SpinLock
{
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void Lock()
    {
        for (int spins = 0; m_Locked.exchange(true, std::memory_order_acquire); ++spins)
        {
            while (m_Locked.load(std::memory_order_relaxed))
            {
                if (++spins < 64)
                    CpuRelax();
                else
                    sched_yield();
            }
        }
    }
    void Unlock() { m_Locked.store(false, std::memory_order_release); }

    class AutoLock
    {
    public:
        explicit AutoLock(SpinLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        SpinLock& m_Lock;
    };

private:
    static void CpuRelax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        __asm__ __volatile__("yield");
#endif
    }

    std::atomic<bool> m_Locked{false};
};
