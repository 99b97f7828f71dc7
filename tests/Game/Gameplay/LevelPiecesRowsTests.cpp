// What the level pieces show an outsider beyond their own suites: the static platform laid out
// by its size, an opponent's burst on the spikes as the effects receive it, and the aiming
// pad following a power's blink.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/Platform.h"
#include "Game/Gameplay/PowerUp.h"
#include "Game/Gameplay/SpikeCollision.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "OpponentTestSupport.h"
#include "PlatformTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace
{
using Game::PowerUp;
using Game::PowerUpType;
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// ---- the static platform's pieces by size ----

class StaticPlatformSizeTest : public leveltest::PlatformTest
{
protected:
    Game::QRT::Platform& AddPlatform(int32_t size)
    {
        Ref<GameObject> object = New("Platform");
        object->get_transform()->set_position(Vector3(0.0f, 2.0f, 0.0f));
        object->SetActive(false);
        Piece("Left", object, 0.5f);
        Piece("Middle", object, 1.0f);
        Piece("Right", object, 0.5f);
        Ref<Game::QRT::Platform> platform = object->AddComponent<Game::QRT::Platform>();
        platform->myPlatformType = Game::PlatformType::ENEMY;
        platform->size = size;
        object->SetActive(true);
        return *platform;
    }
};

TEST_F(StaticPlatformSizeTest, SizeTwoShowsNoMiddleThreeOneAndFiveTwoCopies)
{
    const struct
    {
        int32_t size;
        bool middleShown;
        int32_t copies;
    } rows[] = {{2, false, 0}, {3, true, 0}, {5, true, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.size);
        Game::QRT::Platform& platform = AddPlatform(row.size);
        Ref<OrvexEngine::Transform> transform = platform.get_transform();
        EXPECT_EQ(row.middleShown, platform.middlePart->get_activeSelf());
        EXPECT_EQ(3 + row.copies, transform->get_childCount());
        // The middle span is (size − 2) wide, the ends beside it, the middles side by side.
        const float c = float(row.size - 2) * 0.5f;
        EXPECT_NEAR(-c - 0.25f, platform.leftEnd->get_transform()->get_position().x, 1e-4f);
        EXPECT_NEAR(c + 0.25f, platform.rightEnd->get_transform()->get_position().x, 1e-4f);
        std::vector<float> middles;
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
        {
            Ref<GameObject> child = transform->GetChild(i)->get_gameObject();
            if (child != platform.leftEnd && child != platform.rightEnd && child->get_activeSelf())
                middles.push_back(child->get_transform()->get_position().x);
        }
        std::sort(middles.begin(), middles.end());
        ASSERT_EQ(size_t(std::max(row.size - 2, 0)), middles.size());
        for (size_t i = 0; i < middles.size(); ++i)
            EXPECT_NEAR(-c + 0.5f + float(i), middles[i], 1e-4f);
        OrvexEngine::Object::DestroyImmediate(platform.get_gameObject());
    }
}

// ---- an opponent's burst on the spikes ----

// The effects as the opponents reach them: each opponent has one limb, and the limbs it
// throws off are recorded with their burst.
class LimbsDouble : public leveltest::EffectsDouble
{
public:
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<GameObject>& owner) const override
    {
        return {owner->GetComponent<Game::Enemy>()};
    }
    void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>&, Vector2 burstVelocity, Vector2 burstPosition) override
    {
        bursts.push_back({burstVelocity, burstPosition});
    }
    std::vector<std::pair<Vector2, Vector2>> bursts;
};

class SpikeBurstTest : public leveltest::OpponentTest
{
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        Game::EffectsLink::current = &limbs;
    }
    void TearDown() override
    {
        Game::EffectsLink::current = &effects;
        OpponentTest::TearDown();
    }
    LimbsDouble limbs;
};

TEST_F(SpikeBurstTest, AnOpponentBurstsStraightUpAtEightFromAboveTheSpikes)
{
    StartLevel();
    Game::Enemy& enemy = AddOpponent<Game::Enemy>(3.0f);
    Ref<GameObject> spikes = New("Spikes");
    made.push_back(spikes);
    spikes->get_transform()->set_position(Vector3(2.5f, 0.5f, 0.0f));
    Ref<Game::SpikeCollision> spike = spikes->AddComponent<Game::SpikeCollision>();
    Frame(1.0 / 60.0);
    spike->HandleHit(enemy.get_gameObject());
    EXPECT_TRUE(enemy.dead);
    ASSERT_EQ(1u, limbs.bursts.size());
    EXPECT_EQ(Vector2(0.0f, 8.0f), limbs.bursts[0].first);
    EXPECT_EQ(Vector2(2.5f, 1.25f), limbs.bursts[0].second) << "the spike's x, 0.75 above it";
    EXPECT_FLOAT_EQ(1.0f, Progress("mindthegap"));
}

// ---- the aiming pad during a power's blink ----

class PowerUpPadTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousHud = Game::PowerUpHudLink::current;
        previousTutorials = Game::PowerUpTutorialLink::current;
        Game::PowerUpHudLink::current = nullptr;
        Game::PowerUpTutorialLink::current = nullptr;
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        StartLevel(Game::LevelState::BALLMOVING);
        GiveBallSprites();
        // The pad's knob shows the ball's table, its own frames switched off.
        Ref<GameObject> holder = New("AimPad");
        Ref<GameObject> knob = New("Knob");
        knobRenderer = knob->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Game::HudAnalogPadRelative> pad = holder->AddComponent<Game::HudAnalogPadRelative>();
        pad->set_enabled(false);
        pad->rendererBallKnob = knobRenderer;
        pad->spritesHudBall = ball->ballSprites;
        Game::HudAnalogPadRelative::instance = pad;
    }
    void TearDown() override
    {
        Game::HudAnalogPadRelative::instance = nullptr;
        PowerUp::OnPowerupUsed.Clear();
        Game::PowerUpHudLink::current = previousHud;
        Game::PowerUpTutorialLink::current = previousTutorials;
        LevelTest::TearDown();
    }
    int32_t ShownPadSprite() const
    {
        for (int32_t i = 0; i < ball->ballSprites.Length(); ++i)
            if (ball->ballSprites.Get(i) == knobRenderer->get_sprite())
                return i;
        return -1;
    }

    Ref<OrvexEngine::SpriteRenderer> knobRenderer;
    Game::PowerUpHudLink* previousHud = nullptr;
    Game::PowerUpTutorialLink* previousTutorials = nullptr;
};

TEST_F(PowerUpPadTest, ThePadShowsThePowersBlinkInItsLastFiveSeconds)
{
    const struct
    {
        PowerUpType type;
        int32_t powerSprite;
    } rows[] = {{PowerUpType::T_POWERUP_DESTRUCTION, 2}, {PowerUpType::T_POWERUP_INVINCIBILITY, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.type));
        Ref<GameObject> object = New("PowerUp");
        object->AddComponent<OrvexEngine::CircleCollider2D>()->set_isTrigger(true);
        Ref<PowerUp> powerUp = object->AddComponent<PowerUp>();
        powerUp->powerUpType = row.type;
        powerUp->powerUpRespawnTime = 1.0f;
        Frame(1.0 / 60.0);
        powerUp->OnTriggerEnter2D(ballObject->GetComponent<OrvexEngine::Collider2D>());
        ASSERT_EQ(row.powerSprite, ShownPadSprite()) << "the pad takes the power's look";

        // Nothing changes on the pad for the first five seconds.
        bool changed = false;
        while (powerUp->powerUpActiveTime < 4.95f)
        {
            Frame(1.0 / 60.0);
            changed |= ShownPadSprite() != row.powerSprite;
        }
        EXPECT_FALSE(changed);
        // Then it blinks with the ball, frame by frame, between the power and the normal ball.
        std::vector<int32_t> seen;
        int32_t apart = 0;
        while (powerUp->activated)
        {
            Frame(1.0 / 60.0);
            if (!powerUp->activated)
                break;
            apart += ShownPadSprite() != ShownBallSprite();
            if (seen.empty() || seen.back() != ShownPadSprite())
                seen.push_back(ShownPadSprite());
        }
        EXPECT_EQ(0, apart) << "the pad follows the ball's blink";
        EXPECT_GE(seen.size(), 6u);
        EXPECT_EQ((std::set<int32_t>{0, row.powerSprite}), std::set<int32_t>(seen.begin(), seen.end()));
        EXPECT_EQ(PowerUpType::T_POWERUP_NONE, ball->powerupType);
        EXPECT_EQ(0, ShownPadSprite()) << "the normal ball once the power is over";
        OrvexEngine::Object::DestroyImmediate(object);
    }
}
} // namespace
