// The keeper in front of the goal: the block it picks for the predicted crossing, the
// prediction itself, the goal opening after the required kills or with a burning ball, and
// the shot event every ball hit raises.
#include <gtest/gtest.h>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/Keeper.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace
{
using Game::Enemy;
using Game::Keeper;
using Game::LevelController;
using Game::LevelState;
using Game::PowerUpType;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

const char* const kBlocks[] = {"kickBlock", "punchBlock", "jumpBlock"};

class KeeperTest : public leveltest::OpponentTest
{
protected:
    // The keeper at (10, 1), the level running.
    void Arrange()
    {
        keeper = &AddKeeper(10.0f);
        StartLevel(LevelState::BALLMOVING);
        BallBody()->set_isKinematic(true);
    }
    // The ball at (x, y) moving by `step` along x in one frame.
    void BallAt(float x, float y, float step, float vy = 0.0f)
    {
        const float dt = OrvexEngine::Time::get_deltaTime();
        ballObject->get_transform()->set_position(Vector3(x, y, 0.0f));
        BallBody()->set_velocity(Vector2(step / dt, vy));
    }
    std::string Block() const
    {
        std::string shown;
        for (const char* block : kBlocks)
        {
            if (keeper->animator->GetBool(block))
                shown += block;
        }
        return shown;
    }
    void ClearBlocks()
    {
        for (const char* block : kBlocks)
            keeper->animator->ResetTrigger(block);
        keeper->ballTargetPosition = Vector2::get_zero();
    }
    Ref<OrvexEngine::Collider2D> BallCollider() const { return ballObject->GetComponent<OrvexEngine::Collider2D>(); }
    Keeper* keeper = nullptr;
};

TEST_F(KeeperTest, TheBlockFollowsThePredictedCrossingAndAFasterBallStartsItEarlier)
{
    Arrange();
    struct Row
    {
        float above;  // crossing height over the keeper
        float ballX;  // where the ball is now; the next frame takes it 0.1 further
        const char* block;
    };
    // With 0.1 a frame the thresholds are 10 - 1 - factor × 0.01: kick 8.85, punch 8.95,
    // jump 8.65 above the keeper's reach and 8.75 below it.
    const Row rows[] = {{0.0f, 8.8f, "kickBlock"},  {0.0f, 8.7f, ""},        {1.0f, 8.9f, "punchBlock"},
                        {1.0f, 8.8f, ""},           {3.0f, 8.6f, "jumpBlock"}, {3.0f, 8.5f, ""},
                        {-2.5f, 8.7f, "jumpBlock"}, {-2.5f, 8.6f, ""},      {4.0f, 9.8f, ""}};
    for (const Row& row : rows)
    {
        ClearBlocks();
        BallAt(row.ballX, 1.0f + row.above, 0.1f);
        keeper->OnTriggerStay2D(BallCollider());
        EXPECT_NEAR(1.0f + row.above, keeper->ballTargetPosition.y, 1e-4f) << row.above << " at " << row.ballX;
        EXPECT_EQ(row.block, Block()) << row.above << " at " << row.ballX;
    }
}

TEST_F(KeeperTest, ABallFlyingLeftClearsThePredictionAndAShortBallUsesTheSixtiethFrame)
{
    Arrange();
    keeper->ballTargetPosition = Vector2(10.0f, 2.0f);
    BallAt(9.5f, 1.0f, -0.2f);
    keeper->OnTriggerStay2D(BallCollider());
    EXPECT_FLOAT_EQ(0.0f, keeper->ballTargetPosition.x);
    EXPECT_FLOAT_EQ(0.0f, keeper->ballTargetPosition.y);
    EXPECT_EQ("", Block());

    // 0.1 a frame from x 2 with a climb: 60 frames reach x 8 only.
    const float dt = OrvexEngine::Time::get_deltaTime();
    BallAt(2.0f, 1.0f, 0.1f, 1.0f);
    keeper->OnTriggerStay2D(BallCollider());
    EXPECT_NEAR(8.0f, keeper->ballTargetPosition.x, 1e-3f);
    EXPECT_NEAR(1.0f + 60.0f * dt, keeper->ballTargetPosition.y, 1e-3f);
    // The prediction is kept for the next contact, and forgotten on a bounce back low.
    BallAt(3.0f, 1.0f, 0.1f);
    keeper->OnTriggerStay2D(BallCollider());
    EXPECT_NEAR(8.0f, keeper->ballTargetPosition.x, 1e-3f);
    keeper->BounceBackBall();
    EXPECT_FLOAT_EQ(0.0f, keeper->ballTargetPosition.x);
}

TEST_F(KeeperTest, TheLastRequiredKillOpensTheGoalAndTheBallThenScoresPastTheKeeper)
{
    Enemy& opponent = AddOpponent<Enemy>(4.0f, 1);
    keeper = &AddKeeper(12.0f);
    Game::Goal& goal = AddGoal(13.5f, 1.0f);
    StartLevel(LevelState::BALLMOVING);
    ASSERT_EQ(1, level->GetRequiredKills());
    ASSERT_TRUE(keeper->stabilisationCol);
    ASSERT_TRUE(keeper->detectionObject->get_isTrigger());
    EXPECT_FALSE(keeper->stabilisationCol->get_isTrigger());

    HitWithBall(opponent, 5.0f);
    EXPECT_EQ(1, level->GetKillCounter());
    EXPECT_TRUE(level->GetGoalUnlocked());
    EXPECT_TRUE(ball->GetBallBurning());
    EXPECT_TRUE(keeper->GetGoalUnlocked());
    EXPECT_TRUE(keeper->stabilisationCol->get_isTrigger());
    EXPECT_FLOAT_EQ(1.5f, keeper->stabilisationCol->get_size().y);
    EXPECT_FLOAT_EQ(0.8f, keeper->stabilisationCol->get_offset().y);
    EXPECT_FALSE(keeper->detectionObject->get_enabled());
    EXPECT_TRUE(keeper->animator->GetBool("noBlock"));
    EXPECT_FALSE(hud.barShown[int(Game::RadialBarKind::KEEPER)]);

    // A shot at the goal: no block, through the keeper's low box into the net.
    BallBody()->set_isKinematic(false);
    ballObject->get_transform()->set_position(Vector3(10.0f, 2.0f, 0.0f));
    BallBody()->set_velocity(Vector2(9.0f, 0.0f));
    std::string blocks;
    probe = [&] {
        if (!keeper->dead)
            blocks += Block();
    };
    RunFor(0.5);
    EXPECT_EQ("", blocks);
    EXPECT_TRUE(goal.triggered);
    EXPECT_TRUE(keeper->dead) << "the goal knocks the keeper out";
    EXPECT_EQ(LevelState::GOAL, LevelController::get_CurrentState());
}

TEST_F(KeeperTest, ABurningBallOpensTheGoalTheNextFrameWithKillsMissing)
{
    AddOpponent<Enemy>(4.0f, 1);
    AddOpponent<Enemy>(6.0f, 1);
    Arrange();
    ball->SetBallBurning();
    EXPECT_FALSE(keeper->GetGoalUnlocked());
    Frame(1.0 / 60.0);
    EXPECT_TRUE(keeper->GetGoalUnlocked());
    EXPECT_EQ(0, level->GetKillCounter());
    ClearBlocks();
    BallAt(8.8f, 1.0f, 0.1f);
    keeper->OnTriggerStay2D(BallCollider());
    EXPECT_EQ("", Block()) << "an open goal is not defended";
}

TEST_F(KeeperTest, EveryBallHitIsAnnouncedAndHurtsOnlyOnceTheGoalIsOpen)
{
    AddOpponent<Enemy>(4.0f, 1);
    Arrange();
    keeper->hitPoints = 2;
    std::vector<bool> shots;
    Keeper::add_OnKeeperGotShot(Game::KeeperAction::OfCallable([&](bool unlocked) { shots.push_back(unlocked); }));
    HitWithBall(*keeper, 6.0f, PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(2, keeper->hitPoints) << "locked: no damage";
    EXPECT_FLOAT_EQ(6.0f, BallBody()->get_velocity().x);
    RunFor(0.1);
    // Opened by the controller with the kill missing: a destruction ball takes one point.
    level->unlockedGoal = true;
    HitWithBall(*keeper, 6.0f, PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(1, keeper->hitPoints);
    EXPECT_FLOAT_EQ(6.0f, BallBody()->get_velocity().x) << "the keeper leaves the ball's speed";
    EXPECT_EQ(0, level->GetKillCounter());
    EXPECT_EQ((std::vector<bool>{false, true}), shots);
}

TEST_F(KeeperTest, AKeeperKillLeavesTheKillCounter)
{
    Enemy& opponent = AddOpponent<Enemy>(4.0f, 1);
    Arrange();
    HitWithBall(opponent, 5.0f);
    ASSERT_TRUE(level->GetGoalUnlocked());
    RunFor(0.1);
    HitWithBall(*keeper, 6.0f);
    EXPECT_TRUE(keeper->dead);
    EXPECT_EQ(1, level->GetKillCounter());
}
} // namespace
