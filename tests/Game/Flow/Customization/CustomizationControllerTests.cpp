// The kit maker over team files in the resources and sprites from a loader double: loading and
// refusing team files, dressing the scene's people by kind, and the animated parts' swaps.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "Game/Flow/GameController.h"
#include "GameFlowTestSupport.h"
#include "KitTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ResourceTestFiles.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "tests/TestSupport/LogCapture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace
{
using Game::CustomizableType;
using Game::CustomizationController;
using Game::Outfit;
using Game::PlayerType;
using Game::TeamID;

using kittest::SpriteDouble;

// A script warning's first line, its call stack left out.
bool Warned(const LogCapture& log, const std::string& text)
{
    for (const std::string& message : log.messages)
        if (message.substr(0, message.find('\n')) == text)
            return true;
    return false;
}

const char* const kPerson = "skincolor='%d' hair='%d' eyebrows='2' beard='%d' nose='1'";

std::string Person(int id, int skin, int hair, int beard, const char* extra = "")
{
    char text[160];
    std::snprintf(text, sizeof(text), kPerson, skin, hair, beard);
    return "<p id='" + std::to_string(id) + "' " + text + " " + extra + "/>";
}

class CustomizationTest : public flowtest::GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        previousLoader = Game::SpriteLoaderLink::current;
        Game::SpriteLoaderLink::current = &loader;
        previousOutfits = {Game::GameController::myTeamOutfit, Game::GameController::enemyTeamOutfit};
        files = std::make_unique<resourceapitest::InstalledResources>();
        // BRA: one field player, skin 3; GER: field player, heavy and keeper; ENG lacks a nose.
        const std::vector<resourceapitest::TextAssetSource> sources = {
            {"BRA", "<team>" + Person(4, 3, 2, 0) + "</team>"},
            {"GER", "<team>" + Person(1, 1, 0, 0) + Person(2, 2, 5, 3, "heavy='1'") +
                        Person(3, 4, 1, 1, "keeper='1'") + "</team>"},
            {"ENG", "<team><p id='1' skincolor='1' hair='1' eyebrows='1' beard='1'/></team>"},
        };
        kittest::InstallTeamFiles(*files, sources);
    }

    void TearDown() override
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object);
        made.clear();
        files.reset();
        Game::GameController::myTeamOutfit = previousOutfits.first;
        Game::GameController::enemyTeamOutfit = previousOutfits.second;
        Game::SpriteLoaderLink::current = previousLoader;
        GameFlowTest::TearDown();
    }

    Ref<OrvexEngine::GameObject> New(const char* name)
    {
        Ref<OrvexEngine::GameObject> object = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
        made.push_back(object->GetInstanceID());
        return object;
    }

    // A person with a shirt, hair and an animated left arm below him.
    Ref<Game::PlayerAppearance> AddPerson(PlayerType type)
    {
        Ref<OrvexEngine::GameObject> body = New("Person");
        Ref<Game::PlayerAppearance> person = body->AddComponent<Game::PlayerAppearance>();
        person->playerType = type;
        const std::pair<CustomizableType, bool> parts[] = {
            {CustomizableType::SHIRT, false}, {CustomizableType::HAIR, false}, {CustomizableType::ANIMATED_ARM_LEFT, true}};
        for (const auto& [type, animated] : parts)
        {
            Ref<OrvexEngine::GameObject> child = New(Game::CustomizableTypeName(type));
            child->get_transform()->set_parent(body->get_transform());
            child->AddComponent<OrvexEngine::SpriteRenderer>();
            Ref<Game::CustomizablePart> part = animated ? Ref<Game::CustomizablePart>(child->AddComponent<Game::AnimatedCustomizablePart>())
                                                        : child->AddComponent<Game::CustomizablePart>();
            part->type = type;
        }
        return person;
    }

    static Ref<OrvexEngine::SpriteRenderer> PartRenderer(const Ref<Game::PlayerAppearance>& person, CustomizableType type)
    {
        ScriptArray<Ref<Game::CustomizablePart>> parts = person->GetComponentsInChildren<Game::CustomizablePart>(true);
        for (int32_t i = 0; i < parts.Length(); ++i)
            if (parts.Get(i)->type == type)
                return parts.Get(i)->GetComponent<OrvexEngine::SpriteRenderer>();
        return nullptr;
    }

    CustomizationController& Controller()
    {
        return AddFlowScript<CustomizationController>("Customization");
    }

    SpriteDouble loader;
    Game::SpriteLoaderLink* previousLoader = nullptr;
    std::pair<Outfit, Outfit> previousOutfits;
    std::unique_ptr<resourceapitest::InstalledResources> files;
    std::vector<InstanceID> made;
};


TEST_F(CustomizationTest, TeamsLoadOnAwakeAndABadFileIsWarnedAndLeftWithoutData)
{
    LogCapture log;
    AddFlowScript<CustomizationController>("Customization");
    EXPECT_TRUE(Warned(log, "[CC / LoadTeamFromXML] Team ENG could not be loaded. Please check the id and the path."));
    EXPECT_TRUE(Warned(log, "[CC / LoadTeamFromXML] Team ITA could not be loaded. Please check the id and the path."))
        << "a team without a file";
    EXPECT_FALSE(Warned(log, "[CC / LoadTeamFromXML] Team BRA could not be loaded. Please check the id and the path."));
    CustomizationController& controller = *CustomizationController::get_Instance();
    EXPECT_TRUE(controller.isInitialized);
    EXPECT_EQ(32u, controller.teams.size());
    EXPECT_EQ(nullptr, controller.GetTeamById(TeamID::ENG));
    const Game::TeamInfo* germany = controller.GetTeamById(TeamID::GER);
    ASSERT_NE(nullptr, germany);
    EXPECT_EQ(2, CustomizationController::GetPlayerById(germany, 2)->skincolor) << "a heavy";
    EXPECT_EQ(4, CustomizationController::GetPlayerById(germany, 3)->skincolor) << "a keeper";
    EXPECT_EQ(nullptr, CustomizationController::GetPlayerById(germany, 9));
    EXPECT_TRUE(controller.GetTrikot(13, 1));
    EXPECT_FALSE(controller.GetTrikot(1, 13));
}

TEST_F(CustomizationTest, BeforeInitLookupsWarnAndGiveNone)
{
    LogCapture log;
    CustomizationController controller;
    EXPECT_EQ(nullptr, controller.GetTeamById(TeamID::BRA));
    EXPECT_TRUE(Warned(log, "Used CustomizationController before it was initialized."));
}

TEST_F(CustomizationTest, PeopleAreDressedByKindFromTheirTeam)
{
    CustomizationController& controller = Controller();
    Game::GameController::myTeamOutfit = Outfit::SECOND;
    Game::GameController::enemyTeamOutfit = Outfit::BUNNY;
    Ref<Game::PlayerAppearance> own = AddPerson(PlayerType::NORMAL);
    Ref<Game::PlayerAppearance> heavy = AddPerson(PlayerType::NPC_HEAVY);
    Ref<Game::PlayerAppearance> keeper = AddPerson(PlayerType::NPC_KEEPER);
    keeper->useHDSprites = true;
    controller.ApplyAppeareanceToAllPlayers(TeamID::BRA, TeamID::GER, false);

    EXPECT_EQ("player_test/player_shirt_1_2", SpriteDouble::NameOf(PartRenderer(own, CustomizableType::SHIRT)->get_sprite()));
    EXPECT_EQ("player_test/player_hair_2", SpriteDouble::NameOf(PartRenderer(own, CustomizableType::HAIR)->get_sprite()));
    EXPECT_TRUE(PartRenderer(own, CustomizableType::HAIR)->get_enabled());
    ASSERT_NE(nullptr, own->customizationData);
    EXPECT_EQ(3, own->customizationData->skinColor);

    EXPECT_EQ("player_test/player_shirt_bunny_01", SpriteDouble::NameOf(PartRenderer(heavy, CustomizableType::SHIRT)->get_sprite()));
    EXPECT_EQ("player_test/player_hair_5", SpriteDouble::NameOf(PartRenderer(heavy, CustomizableType::HAIR)->get_sprite()));
    EXPECT_FALSE(PartRenderer(heavy, CustomizableType::HAIR)->get_enabled()) << "under the bunny hat";
    EXPECT_EQ(2, heavy->customizationData->skinColor);

    EXPECT_EQ("player_test_hd/player_shirt_bunny_01", SpriteDouble::NameOf(PartRenderer(keeper, CustomizableType::SHIRT)->get_sprite()));
    const auto& arm = keeper->customizationData->content.at(CustomizableType::ANIMATED_ARM_LEFT)->sprites;
    ASSERT_EQ(2u, arm.size()) << "the keeper wears gloves";
    EXPECT_EQ("player_test/player_arm_l_glove", SpriteDouble::NameOf(arm[0].first));
    EXPECT_EQ("player_test_hd/player_arm_l_glove_4", SpriteDouble::NameOf(arm[0].second));

    // The animated arm shows its mapped sprite after the animation set the base one.
    Ref<OrvexEngine::SpriteRenderer> armRenderer = PartRenderer(keeper, CustomizableType::ANIMATED_ARM_LEFT);
    EXPECT_EQ(nullptr, armRenderer->get_sprite()) << "dressing leaves an animated part to its animation";
    armRenderer->set_sprite(loader.GetSprite("player_test", "player_arm_l_glove_block"));
    RunFrame();
    EXPECT_EQ("player_test_hd/player_arm_l_glove_block_4", SpriteDouble::NameOf(armRenderer->get_sprite()));
}

TEST_F(CustomizationTest, JerseysOnlyKeepsTheBodyAndAFailedTeamLeavesItsPeopleAsTheyLook)
{
    CustomizationController& controller = Controller();
    Game::GameController::myTeamOutfit = Outfit::DEFAULT;
    Ref<Game::PlayerAppearance> own = AddPerson(PlayerType::NORMAL);
    controller.ApplyAppeareanceToAllPlayers(TeamID::BRA, TeamID::GER, false);
    const std::shared_ptr<Game::CustomizationInfo> hair = own->customizationData->content.at(CustomizableType::HAIR);

    Game::GameController::myTeamOutfit = Outfit::HELLOWEEN_MUMMY;
    controller.ApplyAppeareanceToAllPlayers(TeamID::BRA, TeamID::GER, true);
    EXPECT_EQ(hair, own->customizationData->content.at(CustomizableType::HAIR)) << "the same info object";
    EXPECT_FALSE(PartRenderer(own, CustomizableType::HAIR)->get_enabled());
    EXPECT_EQ("player_test/player_shirt_mummy_01", SpriteDouble::NameOf(PartRenderer(own, CustomizableType::SHIRT)->get_sprite()));

    // ENG failed to load: its people keep their look and nothing breaks.
    const std::shared_ptr<Game::CustomizationData> before = own->customizationData;
    controller.ApplyAppeareanceToAllPlayers(TeamID::ENG, TeamID::ENG, false);
    EXPECT_EQ(before, own->customizationData);
    EXPECT_EQ("player_test/player_shirt_mummy_01", SpriteDouble::NameOf(PartRenderer(own, CustomizableType::SHIRT)->get_sprite()));
}

TEST_F(CustomizationTest, APartWithoutDataIsWarnedAndKeepsItsSprite)
{
    Ref<Game::PlayerAppearance> own = AddPerson(PlayerType::NORMAL);
    own->customizationData = std::make_shared<Game::CustomizationData>();
    auto shirt = std::make_shared<Game::CustomizationInfo>();
    shirt->replacementSprite = loader.GetSprite("player_test", "player_shirt_9");
    own->customizationData->content[CustomizableType::SHIRT] = shirt;
    Ref<OrvexEngine::SpriteRenderer> hair = PartRenderer(own, CustomizableType::HAIR);
    hair->set_sprite(loader.GetSprite("player_test", "player_hair_7"));
    LogCapture log;
    own->ApplyCostumization();
    EXPECT_TRUE(Warned(log, "[Player Appeareance] No Data found for part HAIR."));
    EXPECT_TRUE(Warned(log, "[Player Appeareance] No Data found for part ANIMATED_ARM_LEFT."));
    EXPECT_EQ("player_test/player_hair_7", SpriteDouble::NameOf(hair->get_sprite()));
    EXPECT_EQ("player_test/player_shirt_9", SpriteDouble::NameOf(PartRenderer(own, CustomizableType::SHIRT)->get_sprite()));
}
} // namespace
