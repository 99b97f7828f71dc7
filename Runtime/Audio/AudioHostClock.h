#pragma once
// The process-wide mix clock shared with every effect unit: advanced on the kit's mixing
// thread by the master unit, read elsewhere without a lock.
#include <atomic>
#include <cstdint>

struct AudioHostClock
{
    enum : uint32_t
    {
        kRunning = 1,
        kPlayerPaused = 2,
    };
    std::atomic<uint64_t> clock{0};
    std::atomic<uint32_t> status{0};
    std::atomic<int32_t> sampleRate{0};
};

AudioHostClock& GetAudioHostClock();
