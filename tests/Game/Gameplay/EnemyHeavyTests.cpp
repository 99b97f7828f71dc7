// The heavy opponent's injury and recovery and its laugh, and the mascot's celebration.
#include <gtest/gtest.h>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/Mascot.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace
{
using Game::EnemyHeavy;
using Game::LevelState;
using Game::MoveState;

class EnemyHeavyTest : public leveltest::OpponentTest
{
};

TEST_F(EnemyHeavyTest, AHeavyHitOnceIsInjuredAndRecoversBothPointsAfterFiveSeconds)
{
    EnemyHeavy& heavy = AddOpponent<EnemyHeavy>(4.0f, 2);
    Ref<OrvexEngine::GameObject> stars = New("Stars");
    stars->SetActive(false);
    heavy.starFX = stars;
    StartLevel(LevelState::BALLMOVING);
    HitWithBall(heavy, 5.0f);
    EXPECT_EQ(1, heavy.hitPoints);
    EXPECT_TRUE(heavy.isInjured);
    EXPECT_TRUE(heavy.get_isStunned());
    EXPECT_TRUE(heavy.myCollider->get_isTrigger());
    EXPECT_TRUE(AnimatorOf(heavy)->GetBool("injured"));
    RunFor(4.9);
    EXPECT_TRUE(heavy.isInjured);
    EXPECT_TRUE(stars->get_activeSelf());
    RunFor(0.15);
    EXPECT_FALSE(heavy.isInjured);
    EXPECT_EQ(2, heavy.hitPoints);
    EXPECT_FALSE(heavy.myCollider->get_isTrigger());
    EXPECT_FALSE(stars->get_activeSelf());
    EXPECT_FALSE(AnimatorOf(heavy)->GetBool("injured"));
    EXPECT_EQ(std::vector<std::string>{"Tutorial"}, platforms.calls);
}

TEST_F(EnemyHeavyTest, ASecondHitWhileInjuredKnocksItOut)
{
    EnemyHeavy& heavy = AddOpponent<EnemyHeavy>(4.0f, 2);
    StartLevel(LevelState::BALLMOVING);
    HitWithBall(heavy, 5.0f);
    RunFor(1.0);
    HitWithBall(heavy, 5.0f);
    EXPECT_TRUE(heavy.dead);
}

TEST_F(EnemyHeavyTest, OnlyAStandingHeavyLaughs)
{
    struct Row
    {
        MoveState move;
        bool laughs;
    };
    const Row rows[] = {{MoveState::NONE, true}, {MoveState::PATROL, false}, {MoveState::JUMP, false}};
    for (const Row& row : rows)
    {
        EnemyHeavy& heavy = AddOpponent<EnemyHeavy>(4.0f, 2, row.move);
        StartLevel(LevelState::BALLMOVING);
        // Short of the 15 seconds whatever the level's first frame took.
        RunFor(14.5);
        EXPECT_FALSE(AnimatorOf(heavy)->GetBool("laugh"));
        RunFor(0.6);
        EXPECT_EQ(row.laughs, AnimatorOf(heavy)->GetBool("laugh")) << int(row.move);
        if (row.laughs)
        {
            // Restarted at a whole 0 to 4, counted on since: the next laugh 11 to 15 s away.
            EXPECT_LT(heavy.laughTimer, 4.0f + 0.7f);
        }
        NewLevel();
    }
}

TEST_F(EnemyHeavyTest, TenHeavyKillsCompleteFightBullies)
{
    std::vector<EnemyHeavy*> heavies;
    for (int i = 0; i < 10; ++i)
        heavies.push_back(&AddOpponent<EnemyHeavy>(2.0f + float(i), 1));
    StartLevel(LevelState::BALLMOVING);
    for (size_t i = 0; i < heavies.size(); ++i)
    {
        HitWithBall(*heavies[i], 5.0f);
        EXPECT_FLOAT_EQ(float(i + 1), Progress("fightbullies"));
    }
}

TEST_F(EnemyHeavyTest, TheMascotCelebratesOnceAndStopsWalking)
{
    Game::Mascot& mascot = AddOpponent<Game::Mascot>(4.0f, 1, MoveState::PATROL);
    Ref<OrvexEngine::GameObject> holder = mascot.get_transform()->Find("PlayerHolder")->get_gameObject();
    Ref<Game::MascotAnimationController> waves = holder->AddComponent<Game::MascotAnimationController>();
    waves->attachedMascot = &mascot;
    StartLevel(LevelState::BALLMOVING);
    // Drawn from 6 to 10 at the start, then counted down by the frame it started in.
    const float drawn = waves->mascotRandomAnimationTimer + OrvexEngine::Time::get_deltaTime();
    EXPECT_GE(drawn, 6.0f);
    EXPECT_LE(drawn, 10.0f);
    RunFor(10.1);
    EXPECT_TRUE(AnimatorOf(mascot)->GetBool("idleWave"));
    waves->Celebrate();
    EXPECT_TRUE(AnimatorOf(mascot)->GetBool("celebrate"));
    AnimatorOf(mascot)->ResetTrigger("celebrate");
    waves->Celebrate();
    EXPECT_FALSE(AnimatorOf(mascot)->GetBool("celebrate")) << "once only";
    EXPECT_TRUE(mascot.celebrating);
    EXPECT_TRUE(mascot.get_isStunned());
    const float x = BodyOf(mascot).get_transform()->get_position().x;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(x, BodyOf(mascot).get_transform()->get_position().x) << "a celebrating mascot stands";
}

TEST_F(EnemyHeavyTest, TheLevelsGoalMakesEveryMascotCelebrate)
{
    Game::Mascot& mascot = AddOpponent<Game::Mascot>(4.0f, 1);
    mascot.requiredForGoal = false;
    Ref<OrvexEngine::GameObject> holder = mascot.get_transform()->Find("PlayerHolder")->get_gameObject();
    Ref<Game::MascotAnimationController> waves = holder->AddComponent<Game::MascotAnimationController>();
    waves->attachedMascot = &mascot;
    StartLevel(LevelState::BALLMOVING);
    Game::LevelController::SetState(LevelState::GOAL);
    EXPECT_TRUE(mascot.celebrating);
}
} // namespace
