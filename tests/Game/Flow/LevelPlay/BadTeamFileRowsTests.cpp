// A level whose player team ships a team file with a person lacking "nose": the file is
// refused whole with its warning, that team's people keep their look, the opponents are
// dressed from their own file and the level starts.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "tests/Game/Flow/Customization/KitTestSupport.h"
#include "LevelTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::CustomizableType;
using Game::GameController;
using Game::Outfit;
using Game::PlayerType;

const char* const kWarning =
    "[CC / LoadTeamFromXML] Team BRA could not be loaded. Please check the id and the path.";

class BadTeamFileTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        previousLoader = Game::SpriteLoaderLink::current;
        Game::SpriteLoaderLink::current = &loader;
        outfits = {GameController::myTeamOutfit, GameController::enemyTeamOutfit};
        shuffle = Game::LevelControllerLink::shuffleOpponentTeam;
        // BRA's second person lacks "nose"; COL is sound.
        const char* const person = "skincolor='2' hair='3' eyebrows='1' beard='0' nose='1'";
        const std::vector<resourceapitest::TextAssetSource> sources = {
            {"BRA", std::string("<team><p id='1' ") + person +
                        "/><p id='2' skincolor='1' hair='1' eyebrows='1' beard='1'/></team>"},
            {"COL", std::string("<team><p id='5' ") + person + "/></team>"},
        };
        files = std::make_unique<resourceapitest::InstalledResources>();
        kittest::InstallTeamFiles(*files, sources);
        BuildLevel(60);
        // The opponent the game controller holds, not a drawn one.
        Game::LevelControllerLink::shuffleOpponentTeam = false;
    }
    void TearDown() override
    {
        LevelTest::TearDown();
        files.reset();
        GameController::myTeamOutfit = outfits.first;
        GameController::enemyTeamOutfit = outfits.second;
        Game::LevelControllerLink::shuffleOpponentTeam = shuffle;
        Game::SpriteLoaderLink::current = previousLoader;
    }

    // A person with a shirt that shows the sprite given.
    Ref<OrvexEngine::SpriteRenderer> Person(PlayerType type, const char* shirt)
    {
        Ref<OrvexEngine::GameObject> body = New("Person");
        body->AddComponent<Game::PlayerAppearance>()->playerType = type;
        Ref<OrvexEngine::GameObject> part = New("Shirt");
        part->get_transform()->set_parent(body->get_transform());
        Ref<OrvexEngine::SpriteRenderer> renderer = part->AddComponent<OrvexEngine::SpriteRenderer>();
        part->AddComponent<Game::CustomizablePart>()->type = CustomizableType::SHIRT;
        renderer->set_sprite(loader.GetSprite("scene", shirt));
        return renderer;
    }

    kittest::SpriteDouble loader;
    Game::SpriteLoaderLink* previousLoader = nullptr;
    std::pair<Outfit, Outfit> outfits;
    bool shuffle = false;
    std::unique_ptr<resourceapitest::InstalledResources> files;
};

TEST_F(BadTeamFileTest, APersonWithoutANoseRefusesTheFileAndTheLevelStillStarts)
{
    game->set_currentTeam(1);
    game->set_EnemyTeamID(14);
    GameController::myTeamOutfit = Outfit::DEFAULT;
    GameController::enemyTeamOutfit = Outfit::DEFAULT;
    // The files are read as the kit maker wakes.
    LogCapture log;
    New("Kits")->AddComponent<Game::CustomizationController>();
    Ref<OrvexEngine::SpriteRenderer> mine = Person(PlayerType::NORMAL, "as_placed");
    Ref<OrvexEngine::SpriteRenderer> theirs = Person(PlayerType::NPC_NORMAL, "as_placed");
    AddFootballer(4.0f, 0.5f);
    StartLevel(Game::LevelState::INTRO);

    int warnings = 0;
    bool otherTeamWarned = false;
    for (const std::string& message : log.messages)
    {
        warnings += message.substr(0, message.find('\n')) == kWarning;
        otherTeamWarned |= message.rfind("[CC / LoadTeamFromXML] Team COL ", 0) == 0;
    }
    EXPECT_EQ(1, warnings);
    EXPECT_FALSE(otherTeamWarned);
    Ref<Game::CustomizationController> kits = Game::CustomizationController::get_Instance();
    ASSERT_TRUE(kits);
    EXPECT_EQ(nullptr, kits->GetTeamById(Game::TeamID::BRA)) << "refused as a whole, its sound person too";
    EXPECT_EQ("scene/as_placed", kittest::SpriteDouble::NameOf(mine->get_sprite())) << "the player's people keep their look";
    // BRA against COL clashes: the opponents wear their second kit.
    EXPECT_EQ("player_test/player_shirt_14_2", kittest::SpriteDouble::NameOf(theirs->get_sprite()));
    EXPECT_EQ(Game::LevelState::INTRO, level->get_CurrentState());
}
} // namespace
