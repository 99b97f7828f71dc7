#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/PlayerController.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using Game::LevelController;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class GoalTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        goal = &AddGoal(14.0f, 3.0f);
        StartLevel(LevelState::BALLMOVING);
    }
    // The ball flies into the net at that speed.
    void Shoot(float speed)
    {
        ballObject->get_transform()->set_position(Vector3(12.5f, 3.0f, 0.0f));
        BallBody()->set_velocity(Vector2(speed, 0.0f));
        RunFor(0.3);
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const Ref<OrvexEngine::GameObject>& object : celebration)
            shown.push_back(object->get_activeSelf());
        return shown;
    }
    Game::Goal* goal = nullptr;
};

TEST_F(GoalTest, TheBallEnteringScoresOnceAndAFastBallShowsEveryCelebration)
{
    Shoot(9.0f);
    EXPECT_TRUE(goal->triggered);
    EXPECT_EQ(LevelState::GOAL, LevelController::get_CurrentState());
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Shown());
    ASSERT_TRUE(goal->animator);
    EXPECT_TRUE(goal->animator->get_enabled()) << "the net wobbles";
    // The wobble clip's last event switches it off again.
    goal->DisableAnimatorOnWobbleFinished();
    EXPECT_FALSE(goal->animator->get_enabled());
    EXPECT_EQ(1, effects.letterBoxes);
    EXPECT_EQ((std::vector<std::string>{"SwitchCameraType 1", "StartGoalCamera"}), hud.calls);
    EXPECT_EQ("SetMenuState 6", menus.calls.back());
    // The ball is taken away a second later; a second entry does nothing more.
    RunFor(1.0);
    EXPECT_FALSE(ballObject->get_activeSelf());
    ballObject->SetActive(true);
    Shoot(9.0f);
    EXPECT_EQ(1, effects.letterBoxes);
    EXPECT_EQ(2u, hud.calls.size());
}

TEST_F(GoalTest, ABallAtSevenOrLessShowsOnlyTheFirstTwoAndLeavesTheNetStill)
{
    Shoot(6.5f);
    EXPECT_TRUE(goal->triggered);
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), Shown());
    ASSERT_TRUE(goal->animator);
    EXPECT_FALSE(goal->animator->get_enabled());
}

TEST_F(GoalTest, NothingScoresAfterTheClockWentNegativeOrInGameOver)
{
    clock->gameTime = -0.5f;
    clock->stopedGameTime = true;
    Shoot(9.0f);
    EXPECT_FALSE(goal->triggered);
    clock->gameTime = 10.0f;
    LevelController::SetState(LevelState::GAMEOVER);
    Shoot(9.0f);
    EXPECT_FALSE(goal->triggered);
    EXPECT_EQ(LevelState::GAMEOVER, LevelController::get_CurrentState());
}

// A footballer sliding or running with the ball pinned at his foot carries it in: no goal.
// Let go, the same ball entering again scores.
TEST_F(GoalTest, ABallHeldAtAFootballersFootScoresNothing)
{
    Ref<Game::BallBase> held = ballObject->GetComponent<Game::BallBase>();
    ASSERT_TRUE(held);
    held->KeepBallInPosition(true, Vector3(12.5f, 3.0f, 0.0f));
    for (int step = 1; step <= 10; ++step)
    {
        held->KeepBallInPosition(true, Vector3(12.5f + 0.3f * float(step), 3.0f, 0.0f));
        RunFor(0.05);
    }
    EXPECT_FALSE(goal->triggered);
    EXPECT_EQ(LevelState::BALLMOVING, LevelController::get_CurrentState());
    held->KeepBallInPosition(false, Vector3());
    Shoot(9.0f);
    EXPECT_TRUE(goal->triggered);
}
} // namespace
