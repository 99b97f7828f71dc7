// The footballer's animation driver over a real animator whose controller holds a looping
// run state: when he stands, when he runs, the catch-up to a far ball at different frame
// rates, fall detection from his body, and the parameters his calls set.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/Keeper.h"
#include "OpponentTestSupport.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace PlayerAnimationTestsFile
{
namespace
{
using namespace controllertest;
using Game::LevelState;
using Game::PlayerAnimation;
using Game::PlayerController;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Every parameter the driver sets, and one looping state it moves him in.
ControllerRows FootballerRows(const char* state)
{
    ControllerRows rows;
    rows.parameters = {{"landing", kBoolType},          {"falling", kBoolType},
                       {"yDistanceToBall", kFloatType}, {"randomIdle", kIntType},
                       {"xDistanceToBall", kFloatType}, {"xDistanceToBallAbs", kFloatType},
                       {"yDistanceToFloor", kFloatType}, {"isFacingTheBall", kBoolType},
                       {"startMoving", kBoolType},      {"startShooting", kTriggerType},
                       {"shootDirection", kIntType},    {"random", kFloatType},
                       {"startCelebrating", kBoolType}, {"slideReset", kBoolType},
                       {"startDepression", kTriggerType}, {"pickupFoot", kBoolType},
                       {"ban", kTriggerType},           {"gettingBanned", kBoolType},
                       {"cancelBan", kTriggerType},     {"randomStrike", kIntType},
                       {"startStrike", kTriggerType}};
    StateMachineRow machine;
    StateRow only(state);
    only.loop = true;
    machine.states = {only};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

class PlayerAnimationTest : public leveltest::OpponentTest
{
protected:

    // A footballer at x whose animation child plays the state; the ball held still at
    // (ballX, 3), out of his reach.
    void Arrange(float x, float ballX, const char* state = "Foreground.Run")
    {
        Arrange(x, ballX, FootballerRows(state));
    }
    void Arrange(float x, float ballX, const ControllerRows& rows)
    {
        footballer = &AddFootballer(x, 0.0f);
        Ref<OrvexEngine::GameObject> child = footballer->get_transform()->Find("Animation")->get_gameObject();
        animator = animators.Attach(child, rows);
        animation = child->GetComponent<PlayerAnimation>();
        BallBody()->set_isKinematic(true);
        BallBody()->set_velocity(Vector2(0.0f, 0.0f));
        ballObject->get_transform()->set_position(Vector3(ballX, 3.0f, 0.0f));
        StartLevel(LevelState::IDLE);
    }
    // Moving, up at the height above his body, with the ball taken there.
    void HoldTheBallUpAt(float height)
    {
        footballer->get_transform()->set_localPosition(Vector3(0.0f, height, 0.0f));
        animation->StartMoving();
        GiveBall(*footballer);
    }
    void TearDown() override
    {
        OpponentTest::TearDown();
        for (int32_t id : clips)
            if (Object* made = Object::IDToPointer(id))
                DestroySingleObject(made);
    }
    Ref<OrvexEngine::AudioClip> NewClip()
    {
        Object* made = Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default);
        clips.push_back(made->GetInstanceID());
        return Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(made)));
    }
    float Float(const char* name) const { return leveltest::TestAnimators::Float(animator, name); }
    float X() const { return footballer->get_transform()->get_position().x; }
    float Gap() const { return std::fabs(X() - ballObject->get_transform()->get_position().x); }

    std::vector<int32_t> clips;
    PlayerController* footballer = nullptr;
    Ref<PlayerAnimation> animation;
    Ref<OrvexEngine::Animator> animator;
};

TEST_F(PlayerAnimationTest, TheControllerPlaysTheRunStateTheDriverLooksFor)
{
    Arrange(2.0f, 6.0f);
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator, animation->get_animator());
    EXPECT_EQ(PlayerAnimation::runState(), animator->GetCurrentAnimatorStateInfo(0).get_nameHash());
}

TEST_F(PlayerAnimationTest, UntilStartMovingHeStandsWhereverTheBallIs)
{
    Arrange(2.0f, 5.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(2.0f, X());
    EXPECT_FALSE(animator->GetBool("startMoving"));
    animation->StartMoving();
    EXPECT_TRUE(animator->GetBool("startMoving"));
    RunFor(0.1);
    EXPECT_GT(X(), 2.0f);
}

TEST_F(PlayerAnimationTest, CloserThanSevenTenthsHeStands)
{
    Arrange(2.0f, 2.69f);
    animation->StartMoving();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(2.0f, X());
    EXPECT_NEAR(0.69f, animation->xDistanceToBallAbs, 1e-5f);
}

class RunSideTest : public PlayerAnimationTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(RunSideTest, HeRunsToTheBallAtSevenAUnitASecondFacingIt)
{
    const float side = GetParam();
    Arrange(5.0f, 5.0f + 3.0f * side);
    animation->StartMoving();
    RunFor(0.2, 1.0 / 50.0);
    EXPECT_NEAR(5.0f + 1.4f * side, X(), 1e-3f);
    EXPECT_FLOAT_EQ(side, footballer->get_transform()->get_localScale().x);
    EXPECT_EQ(side, float(animation->direction));
    // He stops once inside seven tenths.
    RunFor(1.0, 1.0 / 50.0);
    EXPECT_LT(Gap(), 0.7f);
    EXPECT_GE(Gap(), 0.7f - 7.0f / 50.0f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, RunSideTest, ::testing::Values(1.0f, -1.0f));

class CatchUpTest : public PlayerAnimationTest, public ::testing::WithParamInterface<double>
{
};

// Far from the ball he runs for a fifth of a second and is then put at 1.4 from it, the
// same gap at any frame rate; the run step of that frame then closes in.
TEST_P(CatchUpTest, TheCatchUpLeavesTheSameGapAtAnyFrameRate)
{
    const double frame = GetParam();
    Arrange(2.0f, 14.0f);
    animation->StartMoving();
    const float run = 7.0f * float(frame);
    double elapsed = 0.0;
    bool caughtUp = false;
    for (int i = 0; i < 40 && !caughtUp; ++i)
    {
        const float before = Gap();
        Frame(frame);
        elapsed += frame;
        if (before - Gap() > run + 1e-3f)
        {
            caughtUp = true;
            EXPECT_NEAR(1.4f - run, Gap(), 1e-3f);
            EXPECT_GE(elapsed, 0.2 - 1e-6);
            EXPECT_LE(elapsed, 0.2 + 2.0 * frame + 1e-6);
        }
        else
        {
            EXPECT_NEAR(before - run, Gap(), 1e-3f) << "frame " << i;
        }
    }
    EXPECT_TRUE(caughtUp);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CatchUpTest, ::testing::Values(1.0 / 20.0, 1.0 / 30.0, 1.0 / 60.0));

// His run, catch-up and slide move his transform through bodies. While the keeper guards
// the goal they end where the ball at his foot stays in front of the keeper's solid box: he
// never carries it past the keeper to shoot into the locked goal from behind him.
struct KeeperRow
{
    const char* what;
    const char* state;
    float from;
    bool goalOpen;
};

void PrintTo(const KeeperRow& row, std::ostream* out) { *out << row.what; }

class KeeperInTheWayTest : public PlayerAnimationTest, public ::testing::WithParamInterface<KeeperRow>
{
};

TEST_P(KeeperInTheWayTest, HeStaysInFrontOfALockedKeeperAndPassesAnOpenOne)
{
    const KeeperRow& row = GetParam();
    Game::Keeper& keeper = AddKeeper(12.0f);
    Arrange(row.from, 15.0f, row.state);
    if (row.goalOpen)
        keeper.UnlockGoal();
    animation->StartMoving();
    Frame(1.0 / 50.0);
    animation->xMoveSpeed = 7.0f;
    animation->direction = 1;
    RunFor(1.0, 1.0 / 50.0);
    const float front = keeper.stabilisationCol->get_bounds().get_min().x;
    const float ballRadius = ballObject->GetComponent<OrvexEngine::Collider2D>()->get_bounds().get_extents().x;
    const float heldBallFront = X() + std::fabs(footballer->ballKeepPositionOffset.x) + ballRadius;
    if (row.goalOpen)
    {
        EXPECT_GT(X(), front) << row.what << ": past the open goal's keeper";
    }
    else
    {
        EXPECT_LE(heldBallFront, front + 1e-4f) << row.what;
        EXPECT_GT(heldBallFront, front - 0.2f) << row.what << ": he comes up to the keeper";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KeeperInTheWayTest,
    ::testing::Values(KeeperRow{"a run", "Foreground.Run", 9.0f, false},
                      KeeperRow{"a catch-up from afar", "Foreground.Run", 2.0f, false},
                      KeeperRow{"a slide", "Foreground.Ground Slide Kick", 9.5f, false},
                      KeeperRow{"a run, the goal open", "Foreground.Run", 9.0f, true},
                      KeeperRow{"a slide, the goal open", "Foreground.Ground Slide Kick", 9.5f, true}),
    [](const ::testing::TestParamInfo<KeeperRow>& info) { return "Row" + std::to_string(info.index); });

TEST_F(PlayerAnimationTest, AHeldTouchKeepsHimRunning)
{
    Arrange(2.0f, 14.0f);
    animation->StartMoving();
    HostTouchRef touch = Down(10.0f, 10.0f);
    RunFor(0.5, 1.0 / 50.0);
    EXPECT_NEAR(2.0f + 3.5f, X(), 1e-3f);
    Up(touch);
}

TEST_F(PlayerAnimationTest, AWalkIsThreeUnitsASecond)
{
    Arrange(2.0f, 6.0f, "Foreground.Walk");
    animation->StartMoving();
    RunFor(1.0, 1.0 / 50.0);
    EXPECT_NEAR(5.0f, X(), 1e-3f);
}

TEST_F(PlayerAnimationTest, AHighBallLiftsHimOnceAfterATenthOfASecond)
{
    Arrange(2.0f, 6.0f, "Foreground.Jump");
    ballObject->get_transform()->set_position(Vector3(6.0f, 6.0f, 0.0f));
    animation->StartMoving();
    // He rises a fifth of a unit a frame until the delay is spent.
    RunFor(0.08, 1.0 / 50.0);
    EXPECT_NEAR(0.8f, footballer->get_transform()->get_position().y, 1e-3f);
    // The fifth frame spends the delay and lifts him at once.
    const int shootDirection = animator->GetInteger("shootDirection");
    Frame(1.0 / 50.0);
    EXPECT_EQ(-1.0f, animation->jumpTeleportTimer);
    // To the ball's height, a unit short when he aims to the ball's side.
    const float lifted = 6.0f - (shootDirection == -1 ? 1.0f : 0.0f);
    EXPECT_NEAR(lifted, footballer->get_transform()->get_position().y, 1e-3f);
    // Spent until the next run-up: no more rising either; the jump lets him down again.
    float previous = lifted;
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame(1.0 / 50.0);
        const float y = footballer->get_transform()->get_position().y;
        EXPECT_LE(y, previous + 1e-4f) << "frame " << frame;
        previous = y;
    }
    EXPECT_FLOAT_EQ(0.0f, footballer->get_transform()->get_localPosition().y);
    animation->startShoot();
    EXPECT_FLOAT_EQ(PlayerAnimation::kJumpTeleportDelay, animation->jumpTeleportTimer);
}

// A ball resting high and a unit out of his reach: the level's controller takes him from
// standing into the jump while the ball is high above and near, and back once it is not.
// He is lifted once, misses, comes down, and stays down however often the jump replays.
TEST_F(PlayerAnimationTest, ABallOutOfReachLiftsHimOnceHoweverOftenHeJumps)
{
    ControllerRows rows = FootballerRows("Foreground.Idle");
    StateRow idle("Foreground.Idle");
    idle.loop = true;
    TransitionRow toJump;
    toJump.destination = 1;
    toJump.conditions = {{kConditionIfNot, "startMoving"},
                         {kConditionGreater, "yDistanceToBall", 2.5f},
                         {kConditionLess, "xDistanceToBallAbs", 1.0f}};
    idle.transitions = {toJump};
    StateRow jump("Foreground.Jump");
    jump.loop = true;
    TransitionRow toIdle;
    toIdle.destination = 0;
    toIdle.conditions = {{kConditionLess, "yDistanceToBall", 2.5f}};
    jump.transitions = {toIdle};
    rows.machines[0].states = {idle, jump};
    Arrange(2.0f, 2.3f, rows);
    ballObject->get_transform()->set_position(Vector3(2.3f, 6.0f, 0.0f));
    // After a shot he goes after the ball.
    animation->StartMoving();
    animation->startShoot();
    int lifts = 0;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame)
    {
        const float before = footballer->get_transform()->get_position().y;
        Frame(1.0 / 50.0);
        const float after = footballer->get_transform()->get_position().y;
        highest = std::max(highest, after);
        if (after - before > 0.5f)
            ++lifts;
    }
    EXPECT_EQ(1, lifts);
    EXPECT_GT(highest, 4.0f) << "he went up for it";
    EXPECT_LT(highest, 6.0f - 0.5f) << "and missed";
    EXPECT_FALSE(footballer->getKeepingBall());
    EXPECT_FLOAT_EQ(0.0f, footballer->get_transform()->get_localPosition().y) << "back down where his body stands";
    // The next run-up gives him another try.
    animation->startShoot();
    EXPECT_FLOAT_EQ(PlayerAnimation::kJumpTeleportDelay, animation->jumpTeleportTimer);
}

// Once he holds the ball it is pinned below his foot: the jump's reach for the ball must not
// chase it down a foot a frame through the ground.
TEST_F(PlayerAnimationTest, HoldingTheBallInTheJumpStateHeStaysWhereHeIs)
{
    Arrange(2.0f, 2.0f, "Foreground.Jump");
    HoldTheBallUpAt(1.5f);
    RunFor(0.5, 1.0 / 50.0);
    EXPECT_NEAR(1.5f, footballer->get_transform()->get_position().y, 1e-3f);
    EXPECT_NEAR(1.3f, ballObject->get_transform()->get_position().y, 1e-3f) << "the ball at his foot";
}

// After a jump, in a state that does not move him, he comes back down to where his body
// stands, as fast as in the fall, and no lower; standing there he stays.
TEST_F(PlayerAnimationTest, AfterAJumpHeSinksBackToHisBodyAndNoLower)
{
    Arrange(2.0f, 2.0f, "Foreground.Idle");
    HoldTheBallUpAt(3.0f);
    RunFor(0.1, 1.0 / 50.0);
    EXPECT_NEAR(2.0f, footballer->get_transform()->get_position().y, 1e-3f);
    RunFor(1.0, 1.0 / 50.0);
    EXPECT_FLOAT_EQ(0.0f, footballer->get_transform()->get_position().y);
    EXPECT_NEAR(-0.2f, ballObject->get_transform()->get_position().y, 1e-3f) << "the ball came down with him";
}

TEST_F(PlayerAnimationTest, InTheFallingStateHeSinksToTheFloor)
{
    Arrange(2.0f, 6.0f, "Foreground.Falling");
    footballer->get_transform()->set_localPosition(Vector3(0.0f, 1.0f, 0.0f));
    animation->StartMoving();
    RunFor(0.1, 1.0 / 50.0);
    EXPECT_NEAR(0.0f, footballer->get_transform()->get_position().y, 1e-3f);
    RunFor(0.5, 1.0 / 50.0);
    EXPECT_NEAR(-0.5f, footballer->get_transform()->get_position().y, 1e-3f) << "the bottom border's height";
}

TEST_F(PlayerAnimationTest, TheDistancesReachTheAnimator)
{
    Arrange(2.0f, 5.0f, "Foreground.Idle");
    animation->StartMoving();
    Frame(1.0 / 60.0);
    EXPECT_NEAR(-3.0f, Float("xDistanceToBall"), 1e-4f);
    EXPECT_NEAR(3.0f, Float("xDistanceToBallAbs"), 1e-4f);
    EXPECT_TRUE(animator->GetBool("isFacingTheBall"));
    // Held ball height: his foot offset (-0.2) below his root, three units under the ball.
    EXPECT_NEAR(3.2f, Float("yDistanceToBall"), 1e-4f);
    EXPECT_FLOAT_EQ(2.0f, X()) << "no state he moves in";
}

TEST_F(PlayerAnimationTest, AFallIsSeenFromHisBodyAndEndsWhenHeStops)
{
    Arrange(2.0f, 6.0f, "Foreground.Idle");
    Ref<OrvexEngine::Rigidbody2D> body = footballer->myRigidbody;
    ASSERT_TRUE(body);
    body->set_velocity(Vector2(0.0f, -3.0f));
    Frame(1.0 / 60.0);
    EXPECT_TRUE(animation->CheckFalling());
    EXPECT_TRUE(animator->GetBool("falling"));
    EXPECT_FALSE(animator->GetBool("landing"));
    body->set_velocity(Vector2(0.0f, 0.0f));
    Frame(1.0 / 60.0);
    EXPECT_TRUE(animator->GetBool("landing")) << "landing is set as soon as he stops";
    EXPECT_TRUE(animation->CheckFalling()) << "the fall lasts a second at least";
    RunFor(1.1);
    EXPECT_FALSE(animation->CheckFalling());
}

TEST_F(PlayerAnimationTest, CallsSetTheirParameters)
{
    Arrange(2.0f, 6.0f, "Foreground.Idle");
    animation->StartShooting();
    EXPECT_TRUE(animator->GetBool("startShooting"));
    animation->AbortAnimation();
    EXPECT_FALSE(animator->GetBool("startShooting"));
    EXPECT_TRUE(animation->disabled);
    animation->PickupFoot();
    EXPECT_TRUE(animator->GetBool("pickupFoot"));
    animation->ResetPickupFoot();
    EXPECT_FALSE(animator->GetBool("pickupFoot"));
    animation->Ban();
    EXPECT_TRUE(animator->GetBool("ban"));
    EXPECT_TRUE(animator->GetBool("gettingBanned"));
    animation->CancelBan();
    EXPECT_FALSE(animator->GetBool("ban"));
    EXPECT_TRUE(animator->GetBool("cancelBan"));
    animation->Strike();
    EXPECT_GE(animator->GetInteger("randomStrike"), 1);
    EXPECT_LE(animator->GetInteger("randomStrike"), 4);
    EXPECT_TRUE(animator->GetBool("startStrike"));
    animation->startShoot();
    EXPECT_TRUE(animation->animationDone);
    EXPECT_FALSE(animator->GetBool("startMoving"));
}

// The run-up to the shot plays one of the footballer's kick sounds as an effect, several at
// once allowed; without kick sounds it plays nothing.
TEST_F(PlayerAnimationTest, TheRunUpPlaysOneOfHisKickSounds)
{
    Arrange(2.0f, 6.0f, "Foreground.Idle");
    animation->startShoot();
    EXPECT_TRUE(effects.played.empty());
    footballer->kickSounds = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(2);
    footballer->kickSounds.Set(0, NewClip());
    footballer->kickSounds.Set(1, NewClip());
    std::vector<bool> heard(2, false);
    for (int shot = 0; shot < 40; ++shot)
    {
        effects.played.clear();
        animation->startShoot();
        ASSERT_EQ(1u, effects.played.size());
        const auto& sound = effects.played[0];
        EXPECT_FLOAT_EQ(1.0f, sound.volume);
        EXPECT_TRUE(sound.allowMultiple);
        EXPECT_EQ(0, sound.category);
        EXPECT_FALSE(sound.loop);
        for (int i = 0; i < 2; ++i)
            if (sound.clip == footballer->kickSounds.Get(i))
                heard[i] = true;
    }
    EXPECT_TRUE(heard[0] && heard[1]) << "either of them";
}

TEST_F(PlayerAnimationTest, ACelebrationOnTheGroundPicksAMoveAndStaysInsideTheLevel)
{
    Arrange(2.0f, 6.0f, "Base.Celebrate Run");
    animation->Celebrate();
    EXPECT_TRUE(animator->GetBool("startCelebrating"));
    const float rnd = Float("random");
    EXPECT_GE(rnd, 0.0f);
    EXPECT_LT(rnd, 5.99f);
    EXPECT_EQ(rnd > 1.0f && rnd < 2.0f ? 7.0f : 5.0f, animation->xMoveSpeed);
    const float width = level->get_LevelWidth();
    ASSERT_GT(width, 0.0f);
    RunFor(0.5);
    EXPECT_GT(X(), 2.0f) << "he runs the way he faces";
    EXPECT_TRUE(animation->disabled);
    RunFor(20.0);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), width);
}
} // namespace
} // namespace PlayerAnimationTestsFile
