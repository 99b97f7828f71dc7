// The opponents' animation events: the listener handing steps back to the figure and its
// body, the landing's stun time, the referee's card animations and his swaying view field.
#include <gtest/gtest.h>
#include <cmath>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/AnimationListenerEnemy.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/Referee.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using Game::Enemy;
using Game::LevelState;
using OrvexEngine::Vector3;

class EnemyAnimationEventsTest : public leveltest::OpponentTest
{
protected:
    static Ref<Game::AnimationListenerEnemy> ListenerOn(Enemy& enemy)
    {
        Ref<OrvexEngine::GameObject> holder = enemy.get_transform()->Find("PlayerHolder")->get_gameObject();
        return holder->AddComponent<Game::AnimationListenerEnemy>();
    }
};

TEST_F(EnemyAnimationEventsTest, TheLandingEndsAfterTheKindsStunTime)
{
    struct Row
    {
        ScriptingClass* kind;
        float stun;
    };
    for (const Row& row : {Row{Enemy::StaticClass(), 1.0f}, Row{Game::EnemyHeavy::StaticClass(), 1.1f}})
    {
        Enemy& enemy = AddOpponentOf(row.kind, 4.0f, 2, Game::MoveState::NONE);
        Ref<Game::AnimationListenerEnemy> listener = ListenerOn(enemy);
        StartLevel(LevelState::BALLMOVING);
        EXPECT_FLOAT_EQ(row.stun, enemy.get_stunnedTimeAfterLanding());
        BodyOf(enemy).currentlyFalling = true;
        BodyOf(enemy).landingTriggerSet = true;
        enemy.alreadyFalling = true;
        listener->ForwardFallingAnimationFinished();
        EXPECT_FALSE(enemy.IsFalling());
        RunFor(row.stun - 0.1f);
        EXPECT_TRUE(BodyOf(enemy).currentlyFalling);
        RunFor(0.2);
        EXPECT_FALSE(BodyOf(enemy).currentlyFalling);
        EXPECT_FALSE(BodyOf(enemy).landingTriggerSet);
        NewLevel();
    }
}

TEST_F(EnemyAnimationEventsTest, TheListenerStartsTheJump)
{
    Enemy& jumper = AddOpponent<Enemy>(4.0f, 1, Game::MoveState::JUMP);
    Ref<Game::AnimationListenerEnemy> listener = ListenerOn(jumper);
    StartLevel(LevelState::BALLMOVING);
    RunFor(0.1);
    ASSERT_TRUE(MovementOf(jumper).waitForJumpStarted);
    listener->StartJump();
    EXPECT_TRUE(MovementOf(jumper).get_currentlyJumping());
    EXPECT_FALSE(MovementOf(jumper).waitForJumpStarted);
    // A plain opponent's listener has no attack to end.
    listener->ForwardAttackAnimationFinished();
}

TEST_F(EnemyAnimationEventsTest, TheListenerEndsAHeavysAttack)
{
    Game::EnemyHeavy& heavy = AddOpponent<Game::EnemyHeavy>(6.0f, 2);
    Ref<Game::AnimationListenerEnemy> listener = ListenerOn(heavy);
    Game::PlayerController& footballer = AddFootballer(3.5f, 0.5f);
    StartLevel(LevelState::IDLE);
    GiveBall(footballer);
    Game::EnemyAttack& attack = *BodyOf(heavy).myAttackScript;
    RunFor(1.2);
    ASSERT_EQ(Game::AttackState::ATTACK, attack.get_currentAttackState());
    listener->ForwardAttackAnimationFinished();
    EXPECT_EQ(Game::AttackState::WALKBACK, attack.get_currentAttackState());
}

TEST_F(EnemyAnimationEventsTest, TheRefereesCardAnimationsEndTheCardAndTheStand)
{
    Game::Referee& referee = AddOpponent<Game::Referee>(4.0f, 1);
    Ref<OrvexEngine::GameObject> holder = referee.get_transform()->Find("PlayerHolder")->get_gameObject();
    Ref<Game::RefereeAnimation> cards = holder->AddComponent<Game::RefereeAnimation>();
    StartLevel(LevelState::BALLMOVING);
    HitWithBall(referee, 5.0f);
    ASSERT_TRUE(referee.refereeAnimator->GetBool("yellowCard"));
    cards->YellowCardAnimationFinished();
    EXPECT_FALSE(referee.refereeAnimator->GetBool("yellowCard"));
    referee.refereeAnimator->SetBool("redCard", true);
    referee.SetHitAnimationRunning();
    cards->RedCardAnimationFinished();
    EXPECT_FALSE(referee.refereeAnimator->GetBool("redCard"));
    EXPECT_FALSE(referee.hitAnimationRunning);
}

TEST_F(EnemyAnimationEventsTest, TheViewFieldSwaysFiveDegreesAndTheRedCardTintsIt)
{
    Ref<OrvexEngine::GameObject> object = New("ViewField");
    Ref<OrvexEngine::SpriteRenderer> sprite = object->AddComponent<OrvexEngine::SpriteRenderer>();
    sprite->set_color(OrvexEngine::Color(0.2f, 0.4f, 0.8f, 0.5f));
    Ref<Game::RefereeViewField> field = object->AddComponent<Game::RefereeViewField>();
    StartLevel(LevelState::BALLMOVING);
    float widest = 0.0f;
    probe = [&] {
        float z = object->get_transform()->get_localEulerAngles().z;
        if (z > 180.0f)
            z -= 360.0f;
        widest = std::max(widest, std::fabs(z));
    };
    RunFor(3.2);
    EXPECT_NEAR(5.0f, widest, 0.05f);
    EXPECT_EQ(-1, sprite->get_sortingOrder());
    field->RedCardOverlay();
    const OrvexEngine::Color tinted = sprite->get_color();
    EXPECT_FLOAT_EQ(0.2f, tinted.r);
    EXPECT_FLOAT_EQ(0.4f, tinted.g) << "half the old blue";
    EXPECT_FLOAT_EQ(0.2f, tinted.b) << "half the old green";
    EXPECT_FLOAT_EQ(1.0f, tinted.a);
}
} // namespace
