#pragma once
// The player's random seed: the engine's generator starts from the calendar time unless the
// "-seed <n>" switch or the recorded input fixes the seed, so that a run repeats exactly.
// Main thread only.
#include <cstdint>
#include <string>

// Reads "-seed": a whole number from 0 to 4294967295. True and nothing done without it;
// false with the reason in error when its value is missing or bad.
bool ParsePlayerRandomSeedSwitch(int argc, char** argv, std::string& error);
// Fixes the seed for the run and restarts the generator from it. A seed fixed already (by
// the switch or an earlier caller) that differs is refused with error naming both sources;
// "by" names the caller.
bool FixPlayerRandomSeed(uint32_t seed, const char* by, std::string& error);
// The seed the run's generator started from.
uint32_t GetPlayerRandomSeed();
// Forgets a fixed seed (the next run of a test starts free).
void ResetPlayerRandomSeed();
