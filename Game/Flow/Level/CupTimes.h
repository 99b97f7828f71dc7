#pragma once
// The level-design table: each level's playing time and the remaining seconds that earn one,
// two or three cups.
#include <cstdint>
#include <vector>
#include "ScriptAPI/Behaviour.h"

namespace Game
{
struct CupTimes
{
    int32_t chapter = 0;
    int32_t level = 0;
    int32_t cup1time = 0;
    int32_t cup2time = 0;
    int32_t cup3time = 0;
    int32_t maxPlayTime = 0;
};

// Its Awake fills the static table (appending: lookups take the first match).
class CupTimeScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CupTimeScript)
public:
    void Awake();

    static int32_t GetMaxPlayTime(int32_t chapter, int32_t level);
    static int32_t GetCup1Time(int32_t chapter, int32_t level);
    static int32_t GetCup2Time(int32_t chapter, int32_t level);
    static int32_t GetCup3Time(int32_t chapter, int32_t level);
    // Six zeros when no row matches.
    static CupTimes GetAllLevelTimes(int32_t chapter, int32_t level);
    static int32_t GetHighestCHAPTER();
    static int32_t GetHighestLEVEL();

    // The cups a remaining time earns against a row, in whole seconds rounded half away from zero.
    static int32_t CupsFor(float remainingSeconds, int32_t cup1time, int32_t cup2time, int32_t cup3time);

    static std::vector<CupTimes> LevelTimesList;
};
} // namespace Game
