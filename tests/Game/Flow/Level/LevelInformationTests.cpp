#include <gtest/gtest.h>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "ScriptAPI/Time.h"
#include "../GameFlowTestSupport.h"

using Game::LevelInformation;
using Game::LevelState;

namespace flowtest
{
namespace
{
class LevelInformationTest : public GameFlowTest
{
protected:
    LevelInformation& StartClock(int32_t seconds)
    {
        Game::LevelControllerLink::current = &level;
        level.maxPlayTime = seconds;
        LevelInformation& clock = AddFlowScript<LevelInformation>("Clock");
        RunFrame(0.02);
        return clock;
    }
};
} // namespace

TEST_F(LevelInformationTest, TheClockStartsAtThePlayingTimeAndRunsOnlyInPlay)
{
    level.state = LevelState::INTRO;
    LevelInformation& clock = StartClock(30);
    EXPECT_EQ(&clock, LevelInformation::instance.Get());
    EXPECT_EQ(30, clock.maxTime);
    EXPECT_EQ(15, clock.cup3Time);
    const float started = clock.gameTime;
    EXPECT_LT(started, 30.0f);
    RunFrame(0.1);
    EXPECT_EQ(started, clock.gameTime) << "in INTRO the clock stands, after a shot too";
    level.state = LevelState::PAUSE;
    RunFrame(0.1);
    EXPECT_EQ(started, clock.gameTime);
    level.state = LevelState::BALLMOVING;
    level.gameStarted = false;
    RunFrame(0.1);
    EXPECT_EQ(started, clock.gameTime) << "no time passes before the first shot";
    level.gameStarted = true;
    RunFrame(0.1);
    EXPECT_NEAR(started - 0.1f, clock.gameTime, 1e-4f);
}

TEST_F(LevelInformationTest, ScoreFormsAndCups)
{
    LevelInformation& clock = StartClock(30);
    clock.gameTime = 12.34f;
    EXPECT_EQ(1234, clock.GetLeftTimeMilliseconds());
    EXPECT_EQ(3000 - 1234, clock.GetPastGameTimeMilliseconds());
    EXPECT_EQ(18, clock.GetPastTime());
    clock.gameTime = 14.5f;
    EXPECT_EQ(3, clock.GetCurrentCups());
    clock.gameTime = 14.4f;
    EXPECT_EQ(2, clock.GetCurrentCups());
    EXPECT_EQ(1, LevelInformation::CalcMinutes(89.5f));
    EXPECT_EQ(30, LevelInformation::CalcSeconds(89.5f));

    Game::GameController& controller = StartController();
    controller.set_currentChapter(3);
    controller.set_currentLevel(7);
    EXPECT_EQ("qrt_lvl_3_7", LevelInformation::GetLeaderBoardID().View());
}

TEST_F(LevelInformationTest, BonusesRoundUpFirstAndARunOutOpensTheExtraTimeOffer)
{
    LevelInformation& clock = StartClock(30);
    const float step = OrvexEngine::Time::get_deltaTime();
    ASSERT_GT(step, 0.0f);
    clock.gameTime = 3.2f;
    clock.AddToGameTime(5);
    EXPECT_NEAR(9.0f - step, clock.gameTime, 1e-5f);
    EXPECT_EQ("TimeWobble gain", menus.calls.back());
    EXPECT_FALSE(clock.extraTimeCreated);

    clock.AddToGameTime(-10);
    EXPECT_EQ(0.0f, clock.gameTime);
    EXPECT_TRUE(clock.extraTimeCreated);
    EXPECT_EQ(Game::IngameMenuState::EXTRATIME, menus.menuState);

    clock.gameTime = 10.0f;
    level.state = LevelState::GOAL;
    clock.AddToGameTime(5);
    EXPECT_EQ(10.0f, clock.gameTime) << "a bonus after the goal is ignored";
}

TEST_F(LevelInformationTest, ARefusedOfferLosesTheLevelAndRemovesTheBallOnce)
{
    LevelInformation& clock = StartClock(30);
    clock.SetGameTime(0.0f);
    ASSERT_TRUE(clock.extraTimeCreated);
    RunFrame(0.02);
    EXPECT_EQ(0, scene.ballsKilled) << "the offer is still showing";
    menus.menuState = Game::IngameMenuState::NONE;
    Game::LevelSceneLink::userHasNotBoughtExtratime = true;
    RunFrame(0.02);
    RunFrame(0.02);
    EXPECT_TRUE(clock.gameOverCreated);
    EXPECT_EQ(1, scene.ballsKilled);
}
} // namespace flowtest
