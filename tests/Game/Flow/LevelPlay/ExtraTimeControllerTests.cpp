#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Time.h"

namespace
{
using Game::ExtraTimeController;
using Game::IngameMenuState;
using Game::LevelController;
using Game::LevelState;

class ExtraTimeTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel(60);
        AddFootballer(2.0f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
        level->gameStarted = true;
    }
    // The clock ran out while the ball was moving: the menu shows the panel.
    ExtraTimeController& Offer(int32_t levelCoins, int32_t savedCoins)
    {
        level->coinsInCurrentLevel = levelCoins;
        game->set_PlayerCoins(savedCoins);
        clock->gameTime = 0.0f;
        clock->extraTimeCreated = true;
        Ref<ExtraTimeController> offer = New("ExtraTimePanel")->AddComponent<ExtraTimeController>();
        return *offer;
    }
};

TEST_F(ExtraTimeTest, ABuyPaysLevelCoinsFirstAndReturnsToTheStateBeforeWithTwentySeconds)
{
    const struct
    {
        int32_t levelCoins, saved, levelAfter, savedAfter;
    } cases[] = {{30, 500, 0, 430}, {150, 500, 50, 500}, {40, 60, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.levelCoins);
        LevelController::SetState(LevelState::BALLMOVING);
        ExtraTimeController& offer = Offer(c.levelCoins, c.saved);
        EXPECT_EQ(LevelState::PAUSE, LevelController::get_CurrentState());
        EXPECT_FLOAT_EQ(0.000001f, OrvexEngine::Time::get_timeScale());
        offer.BuyButtonPressed();
        EXPECT_EQ(c.levelAfter, level->coinsInCurrentLevel);
        EXPECT_EQ(c.savedAfter, game->get_PlayerCoins());
        EXPECT_EQ(LevelState::BALLMOVING, LevelController::get_CurrentState());
        EXPECT_FLOAT_EQ(1.0f, OrvexEngine::Time::get_timeScale());
        EXPECT_NEAR(20.0f, clock->GetCurrentGametimeAsFloat(), 0.05f);
        EXPECT_FALSE(clock->extraTimeCreated);
        OrvexEngine::Object::Destroy(offer.get_gameObject());
        Frame(1.0 / 60.0);
        ExtraTimeController::instance = nullptr;
    }
}

TEST_F(ExtraTimeTest, TooFewCoinsOpenTheNotEnoughMoneyPopupAndTheTimerStands)
{
    ExtraTimeController& offer = Offer(39, 60);
    offer.BuyButtonPressed();
    EXPECT_EQ("ShowPopup 7", menus.calls.back());
    EXPECT_EQ(LevelState::PAUSE, LevelController::get_CurrentState());
    EXPECT_EQ(60, game->get_PlayerCoins());
    // The popup is open: the offer's five seconds wait.
    ingameMenu.popup = 7;
    const float left = offer.timeToBuyLeftTimer;
    RunFor(2.0);
    EXPECT_FLOAT_EQ(left, offer.timeToBuyLeftTimer);
    ingameMenu.popup = 13;
    RunFor(1.0);
    EXPECT_LT(offer.timeToBuyLeftTimer, left);
}

TEST_F(ExtraTimeTest, LettingItRunLosesTheLevelAfterAboutFourRealSeconds)
{
    Offer(0, 0);
    RunFor(3.9);
    EXPECT_EQ(LevelState::PAUSE, LevelController::get_CurrentState());
    RunFor(0.2);
    EXPECT_EQ(LevelState::GAMEOVER, LevelController::get_CurrentState());
    EXPECT_EQ(IngameMenuState::LOST, menus.menuState);
    EXPECT_TRUE(Game::LevelSceneLink::userHasNotBoughtExtratime);
    EXPECT_FLOAT_EQ(1.0f, OrvexEngine::Time::get_timeScale());
    // The clock takes the ball away once the menu left the offer.
    menus.menuState = IngameMenuState::LOST;
    RunFor(0.1);
    EXPECT_EQ(1, scene.ballsKilled);
}

TEST_F(ExtraTimeTest, ASecondPanelDoesNotReplaceTheFirst)
{
    ExtraTimeController& first = Offer(0, 0);
    New("Second")->AddComponent<ExtraTimeController>();
    EXPECT_EQ(&first, ExtraTimeController::instance.Get());
}
} // namespace
