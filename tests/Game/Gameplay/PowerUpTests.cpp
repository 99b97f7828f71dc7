// Power-up balloons and coins: the power's run and blink, a second pick-up, respawn or removal,
// and a coin counted once.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Collectable.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PowerUp.h"
#include "LevelTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace
{
using Game::LevelState;
using Game::PowerUp;
using Game::PowerUpType;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class HudDouble : public Game::PowerUpHudLink, public Game::PowerUpTutorialLink
{
public:
    void ShowPowerUp(PowerUpType type) override { banners.push_back(type); }
    void ShowPowerUpTutorial(PowerUpType type) override { tutorials.push_back(type); }
    std::vector<PowerUpType> banners;
    std::vector<PowerUpType> tutorials;
};

std::vector<PowerUpType> gUsed;
void RecordUse(PowerUpType type) { gUsed.push_back(type); }
Game::PowerupAction::Handler PowerupActionOf() { return Game::PowerupAction::Of<&RecordUse>(); }

class PowerUpTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousHud = Game::PowerUpHudLink::current;
        previousTutorials = Game::PowerUpTutorialLink::current;
        Game::PowerUpHudLink::current = &powerHud;
        Game::PowerUpTutorialLink::current = &powerHud;
        gUsed.clear();
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
        GiveBallSprites();
    }
    void TearDown() override
    {
        PowerUp::OnPowerupUsed.Clear();
        Game::PowerUpHudLink::current = previousHud;
        Game::PowerUpTutorialLink::current = previousTutorials;
        LevelTest::TearDown();
    }

    Ref<PowerUp> Balloon(PowerUpType type, float respawn)
    {
        Ref<OrvexEngine::GameObject> object = New("PowerUp");
        object->AddComponent<OrvexEngine::CircleCollider2D>()->set_isTrigger(true);
        Ref<OrvexEngine::GameObject> skin = New("Balloon");
        leveltest::Parent(skin, object);
        skin->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<PowerUp> powerUp = object->AddComponent<PowerUp>();
        powerUp->powerUpType = type;
        powerUp->powerUpRespawnTime = respawn;
        Frame(1.0 / 60.0);
        return powerUp;
    }
    void Collect(const Ref<PowerUp>& powerUp) { powerUp->OnTriggerEnter2D(ballObject->GetComponent<OrvexEngine::Collider2D>()); }
    HudDouble powerHud;
    Game::PowerUpHudLink* previousHud = nullptr;
    Game::PowerUpTutorialLink* previousTutorials = nullptr;
};

TEST_F(PowerUpTest, ThePowerRunsTenSecondsBlinkingInItsLastFiveThenTheBalloonReturns)
{
    Ref<PowerUp> powerUp = Balloon(PowerUpType::T_POWERUP_DESTRUCTION, 3.0f);
    PowerUp::add_OnPowerupUsed(PowerupActionOf());
    Collect(powerUp);
    EXPECT_EQ((std::vector<PowerUpType>{PowerUpType::T_POWERUP_DESTRUCTION}), gUsed);
    EXPECT_EQ((std::vector<PowerUpType>{PowerUpType::T_POWERUP_DESTRUCTION}), powerHud.banners);
    EXPECT_EQ((std::vector<PowerUpType>{PowerUpType::T_POWERUP_DESTRUCTION}), powerHud.tutorials);
    EXPECT_EQ(PowerUpType::T_POWERUP_DESTRUCTION, ball->powerupType);
    EXPECT_TRUE(ball->powerupActive);
    EXPECT_FALSE(ball->secondPowerupCollected);
    EXPECT_FALSE(powerUp->GetComponent<OrvexEngine::Collider2D>()->get_enabled());
    EXPECT_FALSE(powerUp->childrenRenderer.Get(0)->get_enabled());
    EXPECT_EQ(OrvexEngine::Vector3(2.0f, 2.0f, 2.0f), ball->ballSprite->get_localScale());

    // No blinking in the first five seconds.
    ball->ShowSprite(2);
    bool blinked = false;
    while (powerUp->powerUpActiveTime < 4.9f)
    {
        Frame(1.0 / 60.0);
        blinked |= ShownBallSprite() != 2;
    }
    EXPECT_FALSE(blinked);
    // Then it alternates between the power's sprite and the normal one.
    std::vector<int32_t> seen;
    while (powerUp->activated)
    {
        Frame(1.0 / 60.0);
        if (seen.empty() || seen.back() != ShownBallSprite())
            seen.push_back(ShownBallSprite());
    }
    EXPECT_GE(seen.size(), 6u);
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 0) != seen.end());
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 2) != seen.end());
    EXPECT_EQ(PowerUpType::T_POWERUP_NONE, ball->powerupType);
    EXPECT_FALSE(ball->powerupActive);
    EXPECT_TRUE(powerUp->deactivated);

    RunFor(3.1);
    EXPECT_FALSE(powerUp->deactivated);
    EXPECT_TRUE(powerUp->GetComponent<OrvexEngine::Collider2D>()->get_enabled());
    EXPECT_TRUE(powerUp->childrenRenderer.Get(0)->get_enabled());
}

TEST_F(PowerUpTest, NoRespawnTimeRemovesThePickUpAtTheEndOfItsPower)
{
    Ref<PowerUp> powerUp = Balloon(PowerUpType::T_POWERUP_INVINCIBILITY, 0.0f);
    const int32_t id = powerUp->get_gameObject()->GetInstanceID();
    Collect(powerUp);
    RunFor(10.2);
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
}

TEST_F(PowerUpTest, TheSamePowerTwiceMarksTheSecondAndTheOtherPowerEndsOne)
{
    Ref<PowerUp> first = Balloon(PowerUpType::T_POWERUP_INVINCIBILITY, 5.0f);
    Ref<PowerUp> second = Balloon(PowerUpType::T_POWERUP_INVINCIBILITY, 5.0f);
    Collect(first);
    Collect(second);
    RunFor(1.0);
    EXPECT_TRUE(ball->secondPowerupCollected) << "it stays while every pick-up has that power";
    EXPECT_TRUE(first->activated);

    Ref<PowerUp> other = Balloon(PowerUpType::T_POWERUP_DESTRUCTION, 5.0f);
    Collect(other);
    Frame(1.0 / 60.0);
    EXPECT_FALSE(ball->secondPowerupCollected);
    // The first invincibility to see it ends at once and clears the mark; the other runs on.
    EXPECT_NE(first->activated, second->activated);
    EXPECT_EQ(PowerUpType::T_POWERUP_DESTRUCTION, ball->powerupType);
    EXPECT_TRUE(other->activated);
    EXPECT_TRUE(ball->powerupActive);
}

TEST_F(PowerUpTest, EachPickUpsAwakeDropsEarlierListeners)
{
    PowerUp::add_OnPowerupUsed(PowerupActionOf());
    Ref<PowerUp> powerUp = Balloon(PowerUpType::T_POWERUP_INVINCIBILITY, 5.0f);
    Collect(powerUp);
    EXPECT_TRUE(gUsed.empty());
}

TEST_F(PowerUpTest, ACoinCountsOnceAndDisappears)
{
    Ref<OrvexEngine::GameObject> object = New("Coin");
    object->AddComponent<OrvexEngine::CircleCollider2D>()->set_isTrigger(true);
    Ref<Game::Collectable> coin = object->AddComponent<Game::Collectable>();
    Frame(1.0 / 60.0);
    const int32_t before = level->GetCoinsCurrentLevel();
    const int32_t id = object->GetInstanceID();
    coin->OnTriggerEnter2D(New("Stone")->AddComponent<OrvexEngine::CircleCollider2D>());
    EXPECT_EQ(before, level->GetCoinsCurrentLevel()) << "only the ball collects";
    coin->OnTriggerEnter2D(ballObject->GetComponent<OrvexEngine::Collider2D>());
    Frame(1.0 / 60.0);
    EXPECT_EQ(before + 1, level->GetCoinsCurrentLevel());
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
}
} // namespace
