// Whether a goal is a win: the probe keeps, from the bot's asking each frame, whether the keeper
// still guarded the goal; the goal knocks the keeper out at once, so a goal that came
// past a guarding keeper stays a loss however the keeper stands afterwards.
#include <gtest/gtest.h>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/Keeper.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"
#include "Tools/LevelBot/GameProbe.h"
#include "tests/Game/Gameplay/LevelTestSupport.h"

namespace GameProbeTestsFile
{
namespace
{
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class GameProbeGoal : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        AddGoal(14.0f, 3.0f);
        // Left inactive: only its guard is read, and the goal's knock-out is played by hand.
        keeperObject = New("Keeper");
        keeperObject->SetActive(false);
        keeper = keeperObject->AddComponent<Game::Keeper>();
        StartLevel(LevelState::BALLMOVING);
        level->keeper = keeper;
    }
    void TearDown() override
    {
        keeper = nullptr;
        LevelTest::TearDown();
    }
    // Frames as the driver plays them: it asks whether the level is won after each.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(1.0 / 60.0);
            GameProbe::LevelWon();
        }
    }
    // The ball flies into the net; the goal knocks the keeper out.
    void Score()
    {
        ballObject->get_transform()->set_position(Vector3(12.5f, 3.0f, 0.0f));
        BallBody()->set_velocity(Vector2(9.0f, 0.0f));
        Play(18);
        ASSERT_EQ(LevelState::GOAL, Game::LevelController::get_CurrentState());
        keeper->UnlockGoal();
        Play(2);
    }

    Ref<OrvexEngine::GameObject> keeperObject;
    Ref<Game::Keeper> keeper;
};

TEST_F(GameProbeGoal, AGoalIsAWinOnlyWhereTheKeeperLetItThrough)
{
    enum class Opened
    {
        kNot,
        kByTheLastKill,
        kByTheBurningBall,
        kNoKeeper,
    };
    const struct
    {
        const char* name;
        Opened opened;
        bool won;
    } rows[] = {
        {"the keeper still guards", Opened::kNot, false},
        {"the last kill opened the goal", Opened::kByTheLastKill, true},
        {"the burning ball opened the goal", Opened::kByTheBurningBall, true},
        {"the level has no keeper", Opened::kNoKeeper, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Play(5);
        EXPECT_FALSE(GameProbe::LevelWon());
        EXPECT_FALSE(GameProbe::LevelLost());
        if (row.opened == Opened::kByTheLastKill)
            level->unlockedGoal = true;
        else if (row.opened == Opened::kByTheBurningBall)
            keeper->UnlockGoal();
        else if (row.opened == Opened::kNoKeeper)
            level->keeper = nullptr;
        Play(3);
        Score();
        EXPECT_EQ(row.won, GameProbe::LevelWon());
        EXPECT_EQ(!row.won, GameProbe::LevelLost());
        EXPECT_EQ(!row.won, GameProbe::ScoredPastTheKeeper());
    }
}

TEST_F(GameProbeGoal, TheGuardOfOneLevelIsNotTakenIntoTheNext)
{
    Play(5);
    Score();
    ASSERT_TRUE(GameProbe::LevelLost());
    // The next level opens its goal before the goal: its win is its own.
    TearDown();
    SetUp();
    level->unlockedGoal = true;
    Play(3);
    Score();
    EXPECT_TRUE(GameProbe::LevelWon());
    EXPECT_FALSE(GameProbe::LevelLost());
}
} // namespace
} // namespace GameProbeTestsFile
