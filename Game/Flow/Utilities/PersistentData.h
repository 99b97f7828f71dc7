#pragma once
// Session values that outlive scene loads.
#include <cstdint>

namespace Game
{
struct PersistentData
{
    static bool soundAllowed;
    static bool vibrationEnabled;
    static int32_t lastLoadedLevel;
    static int32_t loadLevelAfterSlotMachine;
    // -1: not set.
    static float levelTransitionBackgroundAlpha;
    static bool useSerializedLevels;
    static int32_t loadedLevel;
    // Back to the values of a fresh run.
    static void Reset();
};
} // namespace Game
