#include <gtest/gtest.h>
#include "Game/Flow/Level/CupTimes.h"
#include "../GameFlowTestSupport.h"

using Game::CupTimeScript;

namespace flowtest
{
namespace
{
class CupTimeScriptTest : public GameFlowTest
{
};

void ExpectLookups()
{
    const struct
    {
        int chapter, level;
        int (*lookup)(int32_t, int32_t);
        int expected;
    } cases[] = {
        {1, 11, &CupTimeScript::GetMaxPlayTime, 4500}, {1, 1, &CupTimeScript::GetCup3Time, 30},
        {1, 1, &CupTimeScript::GetMaxPlayTime, 35},    {2, 3, &CupTimeScript::GetCup1Time, 10},
        {2, 4, &CupTimeScript::GetCup1Time, 5},        {2, 3, &CupTimeScript::GetCup3Time, 20},
        {1, 7, &CupTimeScript::GetCup2Time, 15},       {10, 10, &CupTimeScript::GetMaxPlayTime, 40},
        {5, 9, &CupTimeScript::GetMaxPlayTime, 90},    {2, 11, &CupTimeScript::GetMaxPlayTime, 0},
        {0, 1, &CupTimeScript::GetMaxPlayTime, 0},     {11, 1, &CupTimeScript::GetCup1Time, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.lookup(c.chapter, c.level)) << c.chapter << "/" << c.level;
    Game::CupTimes none = CupTimeScript::GetAllLevelTimes(11, 1);
    EXPECT_EQ(0, none.chapter + none.level + none.cup1time + none.cup2time + none.cup3time + none.maxPlayTime);
    EXPECT_EQ(10, CupTimeScript::GetHighestCHAPTER());
    EXPECT_EQ(11, CupTimeScript::GetHighestLEVEL());
}
} // namespace

TEST_F(CupTimeScriptTest, LookupsFindTheFirstMatchingRowAndASecondAwakeChangesNoAnswer)
{
    EXPECT_EQ(0, CupTimeScript::GetMaxPlayTime(1, 1)) << "nothing before the table is filled";
    EXPECT_EQ(0, CupTimeScript::GetHighestLEVEL());
    AddFlowScript<CupTimeScript>("CupTimes");
    EXPECT_EQ(101u, CupTimeScript::LevelTimesList.size());
    ExpectLookups();
    AddFlowScript<CupTimeScript>("CupTimes again");
    EXPECT_EQ(202u, CupTimeScript::LevelTimesList.size());
    ExpectLookups();
}

TEST(CupRule, RemainingTimeIsRoundedHalfAwayFromZero)
{
    EXPECT_EQ(3, CupTimeScript::CupsFor(14.5f, 5, 10, 15));
    EXPECT_EQ(2, CupTimeScript::CupsFor(14.4f, 5, 10, 15));
    EXPECT_EQ(1, CupTimeScript::CupsFor(5.0f, 5, 10, 15));
    EXPECT_EQ(0, CupTimeScript::CupsFor(4.49f, 5, 10, 15));
}
} // namespace flowtest
