#pragma once
// A counter of the changes that may change the active colour space (GetActiveColorSpace): the
// answering function installed, the player-settings slot set, the settings' stored colour space
// read. Code that keeps a converted value compares the counter instead of asking again; whoever
// changes what the installed function answers calls NotifyColorSpaceChanged.
#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> gColorSpaceGeneration;

inline uint32_t GetColorSpaceGeneration()
{
    return gColorSpaceGeneration.load(std::memory_order_relaxed);
}

inline void NotifyColorSpaceChanged()
{
    gColorSpaceGeneration.fetch_add(1, std::memory_order_relaxed);
}
