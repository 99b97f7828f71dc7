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

namespace
{
// The level-design table as designed: playing time by chapter (rows) and level; 0 where a
// chapter has no such level.
const int kPlayTime[10][11] = {
    {35, 25, 25, 30, 20, 15, 25, 30, 45, 45, 4500}, {20, 35, 25, 20, 20, 15, 20, 15, 45, 35, 0},
    {30, 35, 30, 10, 20, 30, 20, 35, 35, 40, 0},    {40, 25, 20, 30, 20, 35, 30, 25, 50, 40, 0},
    {40, 50, 50, 50, 25, 55, 50, 65, 90, 80, 0},    {45, 20, 30, 25, 45, 25, 30, 20, 45, 55, 0},
    {30, 20, 35, 30, 25, 35, 20, 30, 40, 35, 0},    {25, 20, 30, 35, 15, 10, 15, 20, 20, 75, 0},
    {30, 25, 35, 50, 15, 30, 25, 50, 25, 60, 0},    {10, 35, 35, 35, 50, 20, 25, 15, 35, 40, 0},
};

struct Thresholds
{
    int cup1, cup2, cup3;
};

Thresholds DesignedThresholds(int chapter, int level)
{
    const struct
    {
        int chapter, firstLevel, lastLevel;
        Thresholds cups;
    } rows[] = {{1, 1, 1, {10, 20, 30}}, {1, 2, 11, {10, 15, 20}}, {2, 3, 3, {10, 15, 20}}};
    for (const auto& row : rows)
        if (row.chapter == chapter && level >= row.firstLevel && level <= row.lastLevel)
            return row.cups;
    return {5, 10, 15};
}
} // namespace

TEST_F(CupTimeScriptTest, EveryCellOfTheTableAnswersAsDesignedInTableOrder)
{
    AddFlowScript<CupTimeScript>("CupTimes");
    size_t index = 0;
    for (int chapter = 1; chapter <= 10; ++chapter)
        for (int level = 1; level <= 12; ++level)
        {
            const int playTime = level <= 11 ? kPlayTime[chapter - 1][level - 1] : 0;
            const bool exists = playTime != 0;
            const Thresholds cups = exists ? DesignedThresholds(chapter, level) : Thresholds{0, 0, 0};
            SCOPED_TRACE(testing::Message() << "chapter " << chapter << " level " << level);
            EXPECT_EQ(playTime, CupTimeScript::GetMaxPlayTime(chapter, level));
            EXPECT_EQ(cups.cup1, CupTimeScript::GetCup1Time(chapter, level));
            EXPECT_EQ(cups.cup2, CupTimeScript::GetCup2Time(chapter, level));
            EXPECT_EQ(cups.cup3, CupTimeScript::GetCup3Time(chapter, level));
            const Game::CupTimes row = CupTimeScript::GetAllLevelTimes(chapter, level);
            EXPECT_EQ(exists ? chapter : 0, row.chapter);
            EXPECT_EQ(exists ? level : 0, row.level);
            EXPECT_EQ(playTime, row.maxPlayTime);
            EXPECT_EQ(cups.cup3, row.cup3time);
            if (!exists)
                continue;
            EXPECT_LT(cups.cup1, cups.cup2);
            EXPECT_LT(cups.cup2, cups.cup3);
            // Rows are kept in chapter, then level order.
            ASSERT_LT(index, CupTimeScript::LevelTimesList.size());
            const Game::CupTimes& stored = CupTimeScript::LevelTimesList[index++];
            EXPECT_EQ(chapter, stored.chapter);
            EXPECT_EQ(level, stored.level);
        }
    EXPECT_EQ(101u, index);
    EXPECT_EQ(index, CupTimeScript::LevelTimesList.size());
}

TEST(CupRule, RemainingTimeIsRoundedHalfAwayFromZero)
{
    EXPECT_EQ(3, CupTimeScript::CupsFor(14.5f, 5, 10, 15));
    EXPECT_EQ(2, CupTimeScript::CupsFor(14.4f, 5, 10, 15));
    EXPECT_EQ(1, CupTimeScript::CupsFor(5.0f, 5, 10, 15));
    EXPECT_EQ(0, CupTimeScript::CupsFor(4.49f, 5, 10, 15));
}
} // namespace flowtest
