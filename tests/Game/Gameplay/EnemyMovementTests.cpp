// An opponent's body: the patrol with its turns at walls, jumping in place, falling onto a
// platform, and the charge at a footballer holding the ball.
#include <gtest/gtest.h>
#include <cmath>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/PlayerController.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace
{
using Game::AttackState;
using Game::Enemy;
using Game::EnemyHeavy;
using Game::LevelState;
using Game::MoveState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class EnemyMovementTest : public leveltest::OpponentTest
{
protected:
    float BodyX(const Enemy& enemy) const { return BodyOf(enemy).get_transform()->get_position().x; }
    // The body's x at each turn while the time runs.
    std::vector<float> TurnsDuring(const Enemy& enemy, double seconds)
    {
        std::vector<float> turns;
        int8_t facing = enemy.get_lookDirection();
        probe = [&] {
            if (enemy.get_lookDirection() != facing)
            {
                facing = enemy.get_lookDirection();
                turns.push_back(BodyX(enemy));
            }
        };
        RunFor(seconds);
        probe = nullptr;
        return turns;
    }
};

TEST_F(EnemyMovementTest, APatrolStartsInItsMiddleAndWalksTwiceItsLengthBetweenTurns)
{
    Enemy& walker = AddOpponent<Enemy>(5.0f, 1, MoveState::PATROL);
    StartLevel(LevelState::BALLMOVING);
    EXPECT_EQ(-1, int(walker.get_lookDirection())) << "it sets off turned about";
    const std::vector<float> turns = TurnsDuring(walker, 7.5);
    ASSERT_EQ(2u, turns.size());
    EXPECT_NEAR(3.0f, turns[0], 0.05f);
    EXPECT_NEAR(7.0f, turns[1], 0.05f);
}

TEST_F(EnemyMovementTest, AWallCutsTheWalkShortTheBodyWalksBackWhatItCoveredThenTheFullWalk)
{
    Enemy& walker = AddOpponent<Enemy>(5.0f, 1, MoveState::PATROL);
    StartLevel(LevelState::BALLMOVING);
    ASSERT_EQ(1u, TurnsDuring(walker, 2.1).size());
    // 0.8 after the turn at 3 the wall probe ahead of the body touches the wall.
    const float probeReach = 0.3f + 0.075f + 1.0f / 60.0f;
    AddWall(3.8f + probeReach + 0.1f);
    Ref<OrvexEngine::GameObject> wall = OrvexEngine::GameObject::Find("Wall");
    std::vector<float> turns = TurnsDuring(walker, 1.7);
    ASSERT_EQ(2u, turns.size());
    EXPECT_NEAR(3.8f, turns[0], 0.05f);
    EXPECT_NEAR(3.0f, turns[1], 0.05f);
    EXPECT_NEAR(0.0f, MovementOf(walker).moveDistanceSinceLastTargetPoint, 0.1f);
    OrvexEngine::Object::DestroyImmediate(wall);
    turns = TurnsDuring(walker, 4.2);
    ASSERT_EQ(1u, turns.size());
    EXPECT_NEAR(7.0f, turns[0], 0.05f);
}

TEST_F(EnemyMovementTest, AJumperWaitsForItsTakeOffAndLandsWithTheLandingTrigger)
{
    Enemy& jumper = AddOpponent<Enemy>(5.0f, 1, MoveState::JUMP);
    StartLevel(LevelState::BALLMOVING);
    Game::EnemyMovement& movement = MovementOf(jumper);
    RunFor(0.1);
    EXPECT_TRUE(AnimatorOf(jumper)->GetBool("jump"));
    EXPECT_TRUE(movement.waitForJumpStarted);
    RunFor(2.0);
    EXPECT_TRUE(movement.waitForJumpStarted) << "no take-off event, no jump";
    EXPECT_FALSE(movement.get_currentlyJumping());
    movement.StartJump();
    EXPECT_FLOAT_EQ(5.5f, BodyOf(jumper).myRigidbody->get_velocity().y);
    const float ground = BodyOf(jumper).get_transform()->get_position().y;
    RunFor(0.3);
    EXPECT_GT(BodyOf(jumper).get_transform()->get_position().y, ground + 0.5f);
    EXPECT_FALSE(BodyOf(jumper).currentlyFalling) << "a jump is no fall";
    RunFor(1.5);
    EXPECT_TRUE(AnimatorOf(jumper)->GetBool("jumpLanding"));
    EXPECT_FALSE(movement.get_currentlyJumping());
}

TEST_F(EnemyMovementTest, ABodyFallingOntoAMovingPlatformRidesItAndRegisters)
{
    Ref<OrvexEngine::GameObject> platform = New("Lift");
    platform->set_tag("MovingPlatform");
    platform->get_transform()->set_position(Vector3(9.0f, 1.0f, 0.0f));
    platform->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(2.0f, 0.4f));
    Enemy& rider = AddOpponent<Enemy>(9.0f, 1);
    BodyOf(rider).get_transform()->set_position(Vector3(9.0f, 4.0f, 0.0f));
    StartLevel(LevelState::BALLMOVING);
    RunFor(0.5);
    EXPECT_TRUE(BodyOf(rider).currentlyFalling || rider.get_isOnPlatform());
    EXPECT_TRUE(AnimatorOf(rider)->GetBool("falling"));
    RunFor(1.0);
    EXPECT_TRUE(rider.get_isOnPlatform());
    EXPECT_EQ(std::vector<std::string>{"Moving"}, platforms.calls);
    EXPECT_EQ(platform->get_transform().Get(), BodyOf(rider).get_transform()->get_parent().Get());
    EXPECT_NEAR(1.2f, BodyOf(rider).get_transform()->get_position().y, 0.02f) << "on top of the platform";
    EXPECT_TRUE(AnimatorOf(rider)->GetBool("landing"));
    rider.FallingAnimationFinished();
    RunFor(1.1);
    EXPECT_FALSE(BodyOf(rider).currentlyFalling) << "the landing ends after the stun time";
}

class EnemyAttackTest : public EnemyMovementTest
{
protected:
    // A heavy at x 6 and a footballer holding the ball at x 3.5, in its sight.
    void Arrange(bool withBall = true)
    {
        heavy = &AddOpponent<EnemyHeavy>(6.0f, 2);
        footballer = &AddFootballer(3.5f, 0.5f);
        StartLevel(LevelState::IDLE);
        if (withBall)
            GiveBall(*footballer);
        attack = BodyOf(*heavy).myAttackScript.Get();
        Game::PlayerController::add_OnDeath(
            Game::PlayerAction::OfCallable([this](Ref<OrvexEngine::GameObject>) { ++footballerDeaths; }));
    }
    int footballerDeaths = 0;
    EnemyHeavy* heavy = nullptr;
    Game::PlayerController* footballer = nullptr;
    Game::EnemyAttack* attack = nullptr;
};

TEST_F(EnemyAttackTest, OnlyAFootballerHoldingTheBallOnTheGroundIsCharged)
{
    struct Row
    {
        const char* name;
        bool onPlatform;
        Game::BallType ballType;
        bool keeping;
        bool charged;
    };
    const Row rows[] = {{"holding the ball", false, Game::BallType::NORMAL, true, true},
                        {"on a platform", true, Game::BallType::NORMAL, true, false},
                        {"deception ball", false, Game::BallType::DECEPTION, true, false},
                        {"without the ball", false, Game::BallType::NORMAL, false, false}};
    for (const Row& row : rows)
    {
        Arrange(row.keeping);
        footballer->isOnPlatform = row.onPlatform;
        ball->set_ballType(row.ballType);
        RunFor(0.1);
        EXPECT_EQ(row.charged, attack->get_currentlyAttacking()) << row.name;
        EXPECT_EQ(footballer, attack->player.Get()) << row.name << ": he is seen all the same";
        NewLevel();
    }
}

TEST_F(EnemyAttackTest, TheSightRaySeesOnlyTheFirstObjectOnIt)
{
    Arrange();
    Game::PlayerController& nearer = AddFootballer(5.0f, 0.5f);
    RunFor(0.1);
    EXPECT_EQ(&nearer, attack->player.Get());
    EXPECT_FALSE(attack->get_currentlyAttacking()) << "the one with the ball stands behind";
}

TEST_F(EnemyAttackTest, TheChargeWalksUpKillsTheFootballerAndWalksBackToItsStart)
{
    Arrange();
    std::vector<AttackState> states = {attack->get_currentAttackState()};
    probe = [&] {
        if (states.empty() || states.back() != attack->get_currentAttackState())
            states.push_back(attack->get_currentAttackState());
    };
    RunFor(6.5);
    const std::vector<AttackState> expected = {AttackState::NONE, AttackState::WALKTOWARDS, AttackState::ATTACK,
                                               AttackState::WALKBACK, AttackState::NONE};
    EXPECT_EQ(expected, states);
    EXPECT_EQ(1, footballerDeaths) << "killed once";
    EXPECT_EQ(std::vector<std::string>{"Heavy"}, cameras.calls);
    EXPECT_EQ("SwitchCameraType 3", hud.calls.front());
    EXPECT_NEAR(6.0f, BodyX(*heavy), 1e-3f);
    EXPECT_FALSE(attack->get_currentlyAttacking());
}

TEST_F(EnemyAttackTest, AFootballerWhoPassesTheBallSendsTheHeavyBackWithoutAKill)
{
    Arrange();
    RunFor(0.1);
    ASSERT_EQ(AttackState::WALKTOWARDS, attack->get_currentAttackState());
    footballer->keepingBall = false;
    RunFor(1.0);
    EXPECT_EQ(AttackState::WALKBACK, attack->get_currentAttackState());
    EXPECT_EQ(0, footballerDeaths);
    RunFor(3.0);
    EXPECT_EQ(AttackState::NONE, attack->get_currentAttackState());
    EXPECT_EQ(0, footballerDeaths);
}
} // namespace
