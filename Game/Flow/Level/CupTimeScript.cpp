#include "Game/Flow/Level/CupTimes.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Mathf.h"

namespace Game
{
namespace
{
// Playing time by chapter (rows) and level; chapter 1 has an eleventh level.
const int32_t kMaxPlayTimes[10][11] = {
    {35, 25, 25, 30, 20, 15, 25, 30, 45, 45, 4500},
    {20, 35, 25, 20, 20, 15, 20, 15, 45, 35, 0},
    {30, 35, 30, 10, 20, 30, 20, 35, 35, 40, 0},
    {40, 25, 20, 30, 20, 35, 30, 25, 50, 40, 0},
    {40, 50, 50, 50, 25, 55, 50, 65, 90, 80, 0},
    {45, 20, 30, 25, 45, 25, 30, 20, 45, 55, 0},
    {30, 20, 35, 30, 25, 35, 20, 30, 40, 35, 0},
    {25, 20, 30, 35, 15, 10, 15, 20, 20, 75, 0},
    {30, 25, 35, 50, 15, 30, 25, 50, 25, 60, 0},
    {10, 35, 35, 35, 50, 20, 25, 15, 35, 40, 0},
};

CupTimes Row(int32_t chapter, int32_t level)
{
    CupTimes row{chapter, level, 5, 10, 15, kMaxPlayTimes[chapter - 1][level - 1]};
    if (chapter == 1 && level == 1)
        row.cup1time = 10, row.cup2time = 20, row.cup3time = 30;
    else if (chapter == 1 || (chapter == 2 && level == 3))
        row.cup1time = 10, row.cup2time = 15, row.cup3time = 20;
    return row;
}
} // namespace

std::vector<CupTimes> CupTimeScript::LevelTimesList;

void CupTimeScript::Awake()
{
    for (int32_t chapter = 1; chapter <= 10; ++chapter)
        for (int32_t level = 1; level <= (chapter == 1 ? 11 : 10); ++level)
            LevelTimesList.push_back(Row(chapter, level));
}

CupTimes CupTimeScript::GetAllLevelTimes(int32_t chapter, int32_t level)
{
    for (const CupTimes& row : LevelTimesList)
        if (row.chapter == chapter && row.level == level)
            return row;
    return CupTimes();
}

int32_t CupTimeScript::GetMaxPlayTime(int32_t chapter, int32_t level) { return GetAllLevelTimes(chapter, level).maxPlayTime; }
int32_t CupTimeScript::GetCup1Time(int32_t chapter, int32_t level) { return GetAllLevelTimes(chapter, level).cup1time; }
int32_t CupTimeScript::GetCup2Time(int32_t chapter, int32_t level) { return GetAllLevelTimes(chapter, level).cup2time; }
int32_t CupTimeScript::GetCup3Time(int32_t chapter, int32_t level) { return GetAllLevelTimes(chapter, level).cup3time; }

int32_t CupTimeScript::GetHighestCHAPTER()
{
    int32_t highest = 0;
    for (const CupTimes& row : LevelTimesList)
        highest = std::max(highest, row.chapter);
    return highest;
}

int32_t CupTimeScript::GetHighestLEVEL()
{
    int32_t highest = 0;
    for (const CupTimes& row : LevelTimesList)
        highest = std::max(highest, row.level);
    return highest;
}

int32_t CupTimeScript::CupsFor(float remainingSeconds, int32_t cup1time, int32_t cup2time, int32_t cup3time)
{
    int32_t r = OrvexEngine::Mathf::RoundToInt(remainingSeconds);
    if (r >= cup3time)
        return 3;
    if (r >= cup2time)
        return 2;
    if (r >= cup1time)
        return 1;
    return 0;
}
} // namespace Game

using Game::CupTimeScript;
ORVEX_SCRIPT_CLASS(CupTimeScript, kGameImageName, "", "CupTimeScript", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(GetMaxPlayTime);
    ORVEX_METHOD(GetCup1Time);
    ORVEX_METHOD(GetCup2Time);
    ORVEX_METHOD(GetCup3Time);
    ORVEX_METHOD(GetHighestCHAPTER);
    ORVEX_METHOD(GetHighestLEVEL);
}
