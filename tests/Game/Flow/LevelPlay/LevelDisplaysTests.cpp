// The level controller and the scene's tutorials as the level's displays and the ball
// choice reach them.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelDisplays.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "LevelTestSupport.h"
#include "TutorialTestSupport.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using tutorialtest::PopupDouble;

class LevelDisplaysTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousPopup = Game::TutorialPopupLink::current;
        Game::TutorialPopupLink::current = &popup;
        BuildLevel();
        AddFootballer(2.0f, 0.5f);
        Ref<Game::TutorialController> controller = New("Tutorials")->AddComponent<Game::TutorialController>();
        tutorialtest::GiveEntries(*controller, {"T_TUTORIAL_EXTRA_TIME_BALL", "T_TUTORIAL_HEAVY", "T_TUTORIAL_MASCOT"});
        StartLevel(Game::LevelState::IDLE);
        menus.calls.clear();
    }
    void TearDown() override
    {
        Game::TutorialPopupLink::current = previousPopup;
        Game::TutorialController::instance = nullptr;
        LevelTest::TearDown();
    }

    Game::LevelDisplays& displays = Game::LevelDisplays::Shared();
    PopupDouble popup;
    Game::TutorialPopupLink* previousPopup = nullptr;
};

TEST_F(LevelDisplaysTest, TheTeamsTheBorderAndThePauseAreTheLevelControllers)
{
    EXPECT_EQ(Game::LevelDisplaysLink::current, &displays);
    level->currentPlayerTeam = 5;
    level->currentEnemyTeam = 17;
    EXPECT_EQ(displays.get_currentPlayerTeam(), 5);
    EXPECT_EQ(displays.get_currentEnemyTeam(), 17);
    Ref<OrvexEngine::GameObject> border = displays.get_TopLevelBorder();
    ASSERT_TRUE(border);
    EXPECT_EQ(std::string(border->get_name().View()), "TopLevelBorder");
    displays.PauseGame();
    EXPECT_EQ(menus.calls, std::vector<std::string>({"SetMenuState 2"}));

    // Outside a level: no team, no border.
    Ref<Game::LevelController> kept = Game::LevelController::instance;
    Game::LevelController::instance = nullptr;
    EXPECT_EQ(displays.get_currentPlayerTeam(), 0);
    EXPECT_EQ(displays.get_currentEnemyTeam(), 0);
    EXPECT_FALSE(displays.get_TopLevelBorder());
    Game::LevelController::instance = kept;
}

TEST_F(LevelDisplaysTest, ABallTutorialShowsOncePerSaveAndTheSceneTutorialsWhereTheSceneHasThem)
{
    displays.ShowTutorialOncePerSave("T_TUTORIAL_EXTRA_TIME_BALL");
    displays.ShowTutorialOncePerSave("T_TUTORIAL_EXTRA_TIME_BALL");
    EXPECT_EQ(popup.shown, std::vector<std::string>({"T_TUTORIAL_EXTRA_TIME_BALL"}));
    int32_t counted = -1;
    for (const Game::TutorialSaveData& entry : game->get_GetTutorialSaveData())
        if (entry.id && *entry.id == "T_TUTORIAL_EXTRA_TIME_BALL")
            counted = entry.timesShowed;
    EXPECT_EQ(counted, 2);

    popup.shown.clear();
    EXPECT_FALSE(displays.ShowLevelStartTutorial(Game::LevelStartTutorial::HEAVY));
    EXPECT_FALSE(displays.ShowLevelStartTutorial(Game::LevelStartTutorial::SEVENTH));
    New("HeavyTutorial")->AddComponent<Game::Tutorial_Heavy>();
    New("MascotTutorial")->AddComponent<Game::Tutorial_Mascot>();
    EXPECT_TRUE(displays.ShowLevelStartTutorial(Game::LevelStartTutorial::HEAVY));
    EXPECT_TRUE(displays.ShowLevelStartTutorial(Game::LevelStartTutorial::MASCOT));
    EXPECT_EQ(popup.shown, std::vector<std::string>({"T_TUTORIAL_HEAVY", "T_TUTORIAL_MASCOT"}));
}
} // namespace
