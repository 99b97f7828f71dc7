#include <cmath>
#include <vector>
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/PlayerController.h"
#include "LevelTestSupport.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace
{
using Game::LevelController;
using Game::LevelState;
using Game::PowerUpType;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class BallTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        player = &AddFootballer(2.0f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
    }
    int32_t LookParameter() const { return ball->ballAnimator->GetInteger("ballType"); }

    Game::PlayerController* player = nullptr;
};

TEST_F(BallTest, GroundedBallLosesTwoPercentAStepAndAFlyingOneKeepsItsSpeed)
{
    // Resting on the ground (its top at y 0), rolling along it.
    ballObject->get_transform()->set_position(Vector3(3.0f, 0.3f, 0.0f));
    BallBody()->set_velocity(Vector2(5.0f, 0.0f));
    ball->FixedUpdate();
    EXPECT_TRUE(ball->isGrounded);
    EXPECT_NEAR(4.9f, BallBody()->get_velocity().x, 1e-4f);
    // Higher up the probe 0.301 below the centre finds nothing.
    ballObject->get_transform()->set_position(Vector3(3.0f, 0.31f + 0.301f, 0.0f));
    BallBody()->set_velocity(Vector2(5.0f, 0.0f));
    ball->FixedUpdate();
    EXPECT_FALSE(ball->isGrounded);
    EXPECT_FLOAT_EQ(5.0f, BallBody()->get_velocity().x);
}

TEST_F(BallTest, ShotSpeedIsTheCurveTimesFifteenAndAHalfAndTheLimitHoldsAfterTheNextStep)
{
    ballObject->get_transform()->set_position(Vector3(3.0f, 3.0f, 0.0f));
    hud.arrows = 6;
    ball->Shoot(Vector3(6.0f, 7.0f, 0.0f));
    const Vector2 v = BallBody()->get_velocity();
    EXPECT_NEAR(0.6f * 15.5f, v.get_magnitude(), 1e-3f);
    EXPECT_NEAR(0.6f, v.x / v.get_magnitude(), 1e-4f);
    EXPECT_EQ(1, ball->yDirectionBallMeth());
    // Ten arrows: the full curve value, 15.5, is cut to 11.2375 by the next step.
    hud.arrows = 10;
    ball->Shoot(Vector3(3.0f, -7.0f, 0.0f));
    EXPECT_NEAR(15.5f, BallBody()->get_velocity().get_magnitude(), 1e-3f);
    EXPECT_EQ(-1, ball->yDirectionBallMeth());
    ball->FixedUpdate();
    EXPECT_NEAR(11.2375f, BallBody()->get_velocity().get_magnitude(), 1e-3f);
    EXPECT_NEAR(11.2375f, ball->GetVelocityMagnitude(), 1e-3f);
}

// The fire (only for a burning ball) and the trail are switched at a shot's release and a
// ball reset; a system switched starts empty, one left alone keeps its particles.
TEST_F(BallTest, SwitchedParticleSystemsStartEmpty)
{
    using OrvexEngine::GameObject;
    auto child = [](const Ref<GameObject>& parent, const char* name) {
        return parent->get_transform()->FindChild(name)->get_gameObject();
    };
    // The level's ball has the children; they get their systems.
    Ref<GameObject> fire = child(ballObject, "BallFire");
    Ref<GameObject> trail = child(ballObject, "Trail");
    std::vector<Ref<OrvexEngine::ParticleSystem>> fireSystems, trailSystems;
    for (const char* name : {"BallFire1", "BallFire2"})
        fireSystems.push_back(child(fire, name)->AddComponent<OrvexEngine::ParticleSystem>());
    trailSystems.push_back(child(trail, "Particle System")->AddComponent<OrvexEngine::ParticleSystem>());
    ball->Start();
    auto count = [](const std::vector<Ref<OrvexEngine::ParticleSystem>>& systems) {
        size_t particles = 0;
        for (const Ref<OrvexEngine::ParticleSystem>& system : systems)
            particles += static_cast<::ParticleSystem*>(system->GetCachedPtr())->GetParticleCount();
        return particles;
    };
    const struct
    {
        bool burning, value, fireWasActive;
        bool fireActive, fireCleared;
    } rows[] = {{false, false, true, false, true}, {true, false, true, false, true}, {true, true, false, true, true},
                {false, true, true, true, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "burning " << row.burning << ", on " << row.value);
        fire->SetActive(true);
        trail->SetActive(true);
        for (const auto* systems : {&fireSystems, &trailSystems})
            for (const Ref<OrvexEngine::ParticleSystem>& system : *systems)
            {
                system->Stop();
                system->Clear();
                system->Emit(5);
            }
        ASSERT_EQ(10u, count(fireSystems));
        ASSERT_EQ(5u, count(trailSystems));
        fire->SetActive(row.fireWasActive);
        ball->ballBurning = row.burning;
        ball->SetParticleSystems(row.value);
        EXPECT_EQ(row.fireActive, fire->get_activeSelf());
        EXPECT_EQ(row.value, trail->get_activeSelf());
        EXPECT_EQ(row.fireCleared ? 0u : 10u, count(fireSystems));
        EXPECT_EQ(0u, count(trailSystems));
    }
}

// A class-wide reference left behind would outlive its scene and the scripting runtime.
TEST_F(BallTest, ADestroyedBallIsNoLongerTheBallInstance)
{
    EXPECT_EQ(ball.Get(), Game::BallBase::ballInstance.Get());
    OrvexEngine::Object::DestroyImmediate(ballObject);
    EXPECT_FALSE(Game::BallBase::ballInstance);
}

TEST_F(BallTest, ShotAtItsOwnCentreGivesZeroVelocity)
{
    ballObject->get_transform()->set_position(Vector3(3.0f, 3.0f, 0.0f));
    BallBody()->set_velocity(Vector2(2.0f, 2.0f));
    ball->Shoot(Vector3(3.0f, 3.0f, 0.0f));
    EXPECT_EQ(Vector2(0.0f, 0.0f), BallBody()->get_velocity());
}

TEST_F(BallTest, SpikedTwiceSpikesOnceAndResetsAfterTwoRealSecondsWithTheClockStopped)
{
    GiveBall(*player);
    player->ResetAfterShot();
    LevelController::SetState(LevelState::BALLMOVING);
    ballObject->get_transform()->set_position(Vector3(6.0f, 4.0f, 0.0f));
    ball->SpikedBall();
    ball->spikedBallTimer = 2.0f;
    ball->SpikedBall();
    EXPECT_TRUE(ball->ballIsSpiked);
    EXPECT_EQ(1u, effects.volumes.size()) << "one pop";
    // Slow motion does not stretch the two seconds: they run in real time.
    OrvexEngine::Time::set_timeScale(0.5f);
    RunFor(1.9);
    EXPECT_TRUE(ball->ballIsSpiked);
    EXPECT_TRUE(clock->stopedGameTime);
    RunFor(0.2);
    EXPECT_FALSE(ball->ballIsSpiked);
    EXPECT_FALSE(clock->stopedGameTime);
    // The level gave it back to the footballer.
    EXPECT_TRUE(player->getKeepingBall());
    EXPECT_EQ(LevelState::IDLE, LevelController::get_CurrentState());
}

TEST_F(BallTest, AnInvincibleBallIsNotSpikedUntilReset)
{
    GiveBallSprites();
    ball->ChangePowerupType(PowerUpType::T_POWERUP_INVINCIBILITY);
    ball->SpikedBall();
    EXPECT_FALSE(ball->ballIsSpiked);
    ball->ChangePowerupType(PowerUpType::T_POWERUP_NONE);
    ball->SpikedBall();
    EXPECT_FALSE(ball->ballIsSpiked) << "the refused spiking still blocks until a reset";
    ball->ResetSpikedBall();
    ball->SpikedBall();
    EXPECT_TRUE(ball->ballIsSpiked);
}

TEST_F(BallTest, LeavingDestructionRaisesCollidersOffFalseOnce)
{
    GiveBallSprites();
    std::vector<bool> raised;
    ball->add_OnEnemyCollidersOff(Game::NotifyCollidersDelegate::OfCallable([&](bool state) { raised.push_back(state); }));
    ball->ChangePowerupType(PowerUpType::T_POWERUP_DESTRUCTION);
    ball->ChangePowerupType(PowerUpType::T_POWERUP_DESTRUCTION);
    ball->ChangePowerupType(PowerUpType::T_POWERUP_INVINCIBILITY);
    ball->ChangePowerupType(PowerUpType::T_POWERUP_NONE);
    EXPECT_EQ((std::vector<bool>{true, true, false}), raised);
    EXPECT_EQ(0, ShownBallSprite());
}

TEST_F(BallTest, SpritesFollowPowerUpAndTypeAndNormalKeepsTheTimeSprite)
{
    GiveBallSprites();
    ball->SetBallType(Game::BallType::TIME);
    EXPECT_EQ(3, ShownBallSprite());
    EXPECT_EQ(3, LookParameter());
    ball->SetBallType(Game::BallType::NORMAL);
    EXPECT_EQ(3, ShownBallSprite()) << "the look follows at the next power-up change";
    EXPECT_EQ(3, LookParameter());
    ball->ChangePowerupType(PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(2, ShownBallSprite());
    EXPECT_EQ(1, LookParameter()) << "the animator numbers destruction and invincibility the other way";
    ball->ChangePowerupType(PowerUpType::T_POWERUP_INVINCIBILITY);
    EXPECT_EQ(1, ShownBallSprite());
    EXPECT_EQ(2, LookParameter());
    ball->ChangePowerupType(PowerUpType::T_POWERUP_NONE);
    EXPECT_EQ(0, ShownBallSprite());
    EXPECT_EQ(0, LookParameter());
    ball->SetBallType(Game::BallType::DECEPTION);
    EXPECT_EQ(4, ShownBallSprite());
    EXPECT_EQ(4, LookParameter());
}

TEST_F(BallTest, ASpikeTurnsTheLookAnimatorOnAndTheResetPutsItBackToDefault)
{
    GiveBallSprites();
    ASSERT_TRUE(ball->ballAnimator);
    EXPECT_FALSE(ball->ballAnimator->get_enabled());
    ballObject->get_transform()->set_position(Vector3(6.0f, 4.0f, 0.0f));
    ball->SpikedBall();
    EXPECT_TRUE(ball->ballAnimator->get_enabled());
    EXPECT_TRUE(ball->ballAnimator->GetBool("isSpiked"));
    Frame(1.0 / 60.0);
    EXPECT_TRUE(ball->ballAnimator->GetCurrentAnimatorStateInfo(0).IsName("Ball@Spiked"));
    ball->ResetSpikedBall();
    EXPECT_FALSE(ball->ballAnimator->get_enabled());
    ball->ballAnimator->set_enabled(true);
    Frame(1.0 / 60.0);
    EXPECT_TRUE(ball->ballAnimator->GetCurrentAnimatorStateInfo(0).IsName("Ball@Default"));
}

TEST_F(BallTest, WhilePausedNeitherPinNorSpikeTimerNorPulseAdvance)
{
    ball->KeepBallInPosition(true, Vector3(4.0f, 2.0f, 0.0f));
    ball->SpikedBall();
    ball->SetBallBurning();
    ball->SpikedBall();
    ball->EnableBallPulsing();
    LevelController::SetState(LevelState::PAUSE);
    ballObject->get_transform()->set_position(Vector3(7.0f, 7.0f, 0.0f));
    const float spikeLeft = ball->spikedBallTimer;
    const float pulse = ball->pulseTimer;
    RunFor(0.5);
    EXPECT_EQ(Vector3(7.0f, 7.0f, 0.0f), ballObject->get_transform()->get_position());
    EXPECT_FLOAT_EQ(spikeLeft, ball->spikedBallTimer);
    EXPECT_FLOAT_EQ(pulse, ball->pulseTimer);
    LevelController::SetLastState();
    Frame(1.0 / 60.0);
    EXPECT_EQ(Vector3(4.0f, 2.0f, 0.0f), ballObject->get_transform()->get_position());
    EXPECT_LT(ball->spikedBallTimer, spikeLeft);
    EXPECT_GT(ball->pulseTimer, pulse);
}
} // namespace
