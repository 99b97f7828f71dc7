// The jerseys a level starts with: the opponents' outfit against mine from the clash table, and
// a level whose team files failed to load still starting.
#include <gtest/gtest.h>
#include <string>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "LevelTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::GameController;
using Game::Outfit;

class LevelJerseysTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        outfits = {GameController::myTeamOutfit, GameController::enemyTeamOutfit};
        shuffle = Game::LevelControllerLink::shuffleOpponentTeam;
        BuildLevel(60);
        // The opponent the game controller holds, not a drawn one.
        Game::LevelControllerLink::shuffleOpponentTeam = false;
    }
    void TearDown() override
    {
        GameController::myTeamOutfit = outfits.first;
        GameController::enemyTeamOutfit = outfits.second;
        Game::LevelControllerLink::shuffleOpponentTeam = shuffle;
        LevelTest::TearDown();
    }
    // A level with the kit maker, player team against enemy team, me in my outfit.
    void Start(int32_t player, int32_t enemy, Outfit mine)
    {
        game->set_currentTeam(player);
        game->set_EnemyTeamID(enemy);
        GameController::myTeamOutfit = mine;
        GameController::enemyTeamOutfit = Outfit::HAWAII;
        New("Kits")->AddComponent<Game::CustomizationController>();
        AddFootballer(4.0f, 0.5f);
        StartLevel(Game::LevelState::INTRO);
    }
    std::pair<Outfit, Outfit> outfits;
    bool shuffle = false;
};

TEST_F(LevelJerseysTest, TheClashTableChoosesTheOpponentsOutfit)
{
    const struct
    {
        int32_t player, enemy;
        Outfit mine;
        bool second;
        Outfit theirs;
    } cases[] = {
        {1, 14, Outfit::DEFAULT, true, Outfit::SECOND},   // row BRA, column COL
        {1, 2, Outfit::DEFAULT, false, Outfit::DEFAULT},
        {2, 14, Outfit::SECOND, true, Outfit::DEFAULT},   // row COL, column GER
        {14, 2, Outfit::SECOND, false, Outfit::SECOND},   // row GER, column COL: not symmetric
        {1, 14, Outfit::BUNNY, false, Outfit::HAWAII},    // other outfits leave theirs
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.player) + " v " + std::to_string(row.enemy) + " " + Game::OutfitName(row.mine));
        TearDown();
        SetUp();
        Start(row.player, row.enemy, row.mine);
        EXPECT_EQ(row.second, level->useSecondJersey);
        EXPECT_EQ(row.theirs, GameController::enemyTeamOutfit);
    }
}

TEST_F(LevelJerseysTest, ALevelWhoseTeamFilesFailedStillStarts)
{
    LogCapture log;
    Start(1, 14, Outfit::DEFAULT);
    bool warned = false;
    for (const std::string& message : log.messages)
        warned |= message.rfind("[CC / LoadTeamFromXML] Team BRA could not be loaded. Please check the id and the path.", 0) == 0;
    EXPECT_TRUE(warned);
    EXPECT_EQ(Game::LevelState::INTRO, level->get_CurrentState());
}
} // namespace
