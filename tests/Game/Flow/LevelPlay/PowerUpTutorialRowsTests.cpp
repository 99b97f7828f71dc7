// The power-up tutorials as a player meets them: a pick-up collected by the ball reaches the
// scene's tutorial of its power, which shows its key once per save and writes the count.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Game/Flow/LevelPlay/SceneTutorials.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PowerUp.h"
#include "LevelTestSupport.h"
#include "TutorialTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using Game::PowerUp;
using Game::PowerUpType;

const char* const kDestruction = "T_TUTORIAL_KNOCKOUT_BALL";
const char* const kInvincibility = "T_TUTORIAL_HEAVY_METALL_BALL";

class PowerUpTutorialTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousPopup = Game::TutorialPopupLink::current;
        Game::TutorialPopupLink::current = &popup;
        previousTutorials = Game::PowerUpTutorialLink::current;
        Game::PowerUpTutorialLink::current = &Game::SceneTutorials::Shared();
        previousHud = Game::PowerUpHudLink::current;
        Game::PowerUpHudLink::current = nullptr;
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        Ref<Game::TutorialController> controller = New("Tutorials")->AddComponent<Game::TutorialController>();
        tutorialtest::GiveEntries(*controller, {kDestruction, kInvincibility});
        New("Tutorial4")->AddComponent<Game::Tutorial_4>();
        New("Tutorial5")->AddComponent<Game::Tutorial_5>();
        StartLevel(Game::LevelState::BALLMOVING);
        menus.calls.clear();
    }
    void TearDown() override
    {
        PowerUp::OnPowerupUsed.Clear();
        Game::PowerUpHudLink::current = previousHud;
        Game::PowerUpTutorialLink::current = previousTutorials;
        Game::TutorialPopupLink::current = previousPopup;
        Game::TutorialController::instance = nullptr;
        LevelTest::TearDown();
    }

    // A balloon of that power taken by the ball, then the tutorial's delay and a little more.
    void Collect(PowerUpType type)
    {
        Ref<OrvexEngine::GameObject> object = New("PowerUp");
        object->AddComponent<OrvexEngine::CircleCollider2D>()->set_isTrigger(true);
        Ref<PowerUp> powerUp = object->AddComponent<PowerUp>();
        powerUp->powerUpType = type;
        powerUp->powerUpRespawnTime = 1.0f;
        Frame(1.0 / 60.0);
        powerUp->OnTriggerEnter2D(ballObject->GetComponent<OrvexEngine::Collider2D>());
        RunFor(0.4);
    }
    tutorialtest::PopupDouble popup;
    Game::TutorialPopupLink* previousPopup = nullptr;
    Game::PowerUpTutorialLink* previousTutorials = nullptr;
    Game::PowerUpHudLink* previousHud = nullptr;
};

TEST_F(PowerUpTutorialTest, EachPowersTutorialShowsOncePerSaveAndIsCountedInTheSaveFile)
{
    Collect(PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ((std::vector<std::string>{kDestruction}), popup.shown);
    EXPECT_EQ(1, tutorialtest::TutorialPopupsOpened(menus));
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find(kDestruction)) << "written when first shown";
    Collect(PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(1u, popup.shown.size());

    Collect(PowerUpType::T_POWERUP_INVINCIBILITY);
    EXPECT_EQ((std::vector<std::string>{kDestruction, kInvincibility}), popup.shown);
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find(kInvincibility));
    Collect(PowerUpType::T_POWERUP_INVINCIBILITY);
    Collect(PowerUpType::T_POWERUP_DESTRUCTION);
    EXPECT_EQ(2u, popup.shown.size()) << "nothing more this save";
    EXPECT_EQ(2, tutorialtest::TutorialPopupsOpened(menus));
    EXPECT_EQ(3, tutorialtest::TimesShown(*game, kDestruction));
    EXPECT_EQ(2, tutorialtest::TimesShown(*game, kInvincibility));
}
} // namespace
