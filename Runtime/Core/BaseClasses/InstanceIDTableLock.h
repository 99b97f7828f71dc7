#pragma once
// Guards the instance-ID table against a rehash under a reader. Lookups run on the main
// thread without the object lock while a loading thread may insert, so every access takes
// this lock: shared for finds and walks, exclusive for changes. Holders only touch the
// table, never block and never take it twice, so it spins instead of sleeping: a reader
// costs two atomic operations, and a writer waits for the few readers inside, not for a
// kernel wake-up. A waiting writer keeps new readers out, so a main thread that looks
// objects up without pause cannot hold a loading thread off.
#include <atomic>
#include <cstdint>
#include <thread>

class InstanceIDTableLock
{
public:
    constexpr InstanceIDTableLock() : m_State(0) {}
    InstanceIDTableLock(const InstanceIDTableLock&) = delete;
    InstanceIDTableLock& operator=(const InstanceIDTableLock&) = delete;

    void LockShared()
    {
        for (int spins = 0;; ++spins)
        {
            uint32_t state = m_State.load(std::memory_order_relaxed);
            if ((state & (kWriter | kWriterWaiting)) == 0 &&
                m_State.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                              std::memory_order_relaxed))
                return;
            Pause(spins);
        }
    }

    void UnlockShared() { m_State.fetch_sub(1, std::memory_order_release); }

    void Lock()
    {
        for (int spins = 0;; ++spins)
        {
            uint32_t state = m_State.load(std::memory_order_relaxed);
            // No reader inside and no other writer: take it (clearing the waiting mark;
            // a writer still waiting sets it again).
            if ((state & ~kWriterWaiting) == 0)
            {
                if (m_State.compare_exchange_weak(state, kWriter, std::memory_order_acquire,
                                                  std::memory_order_relaxed))
                    return;
                continue;
            }
            if ((state & kWriterWaiting) == 0)
                m_State.fetch_or(kWriterWaiting, std::memory_order_relaxed);
            Pause(spins);
        }
    }

    void Unlock() { m_State.fetch_and(~kWriter, std::memory_order_release); }

private:
    static constexpr uint32_t kWriter = 1u << 31;
    static constexpr uint32_t kWriterWaiting = 1u << 30;

    static void Pause(int spins)
    {
        if (spins < 64)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
            return;
        }
        std::this_thread::yield();
    }

    std::atomic<uint32_t> m_State;
};
