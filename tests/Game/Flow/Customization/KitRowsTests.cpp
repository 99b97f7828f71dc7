// A person's look as the kit maker generates it from a team file: the outfit's sprites by
// team, the hat and hair switch, no beard or hair for 0, and the neck tinted by the skin.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/Customization/TeamKits.h"
#include "Game/Flow/Outfit.h"
#include "GameFlowTestSupport.h"
#include "KitTestSupport.h"
#include "ScriptAPI/Math/Color.h"

namespace
{
using Game::CustomizableType;
using Game::CustomizationController;
using Game::Outfit;
using Game::TeamID;

class KitRowsTest : public flowtest::GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        previousLoader = Game::SpriteLoaderLink::current;
        Game::SpriteLoaderLink::current = &loader;
        files = std::make_unique<resourceapitest::InstalledResources>();
        // ENG is team 5: person 1 has skin 3 and neither hair nor beard; 2 … 6 differ by skin.
        std::string eng = "<team><p id='1' skincolor='3' hair='0' eyebrows='1' beard='0' nose='1'/>";
        const int skins[] = {1, 2, 3, 4, 7};
        for (int i = 0; i < 5; ++i)
            eng += "<p id='" + std::to_string(i + 2) + "' skincolor='" + std::to_string(skins[i]) +
                   "' hair='2' eyebrows='1' beard='1' nose='1'/>";
        kittest::InstallTeamFiles(*files, {{"ENG", eng + "</team>"}});
        kits = &AddFlowScript<CustomizationController>("Customization");
    }
    void TearDown() override
    {
        files.reset();
        Game::SpriteLoaderLink::current = previousLoader;
        GameFlowTest::TearDown();
    }
    // The sprite a part of person id shows in that outfit, "" for none.
    std::string Shown(int32_t id, Outfit outfit, CustomizableType part)
    {
        const std::shared_ptr<Game::CustomizationData> look = Look(id, outfit);
        if (!look || look->content.count(part) == 0)
            return "(no entry)";
        return kittest::SpriteDouble::NameOf(look->content.at(part)->replacementSprite);
    }
    std::shared_ptr<Game::CustomizationData> Look(int32_t id, Outfit outfit)
    {
        return kits->GenerateNewAppeareance(TeamID::ENG, id, outfit, false, false, nullptr);
    }

    kittest::SpriteDouble loader;
    Game::SpriteLoaderLink* previousLoader = nullptr;
    std::unique_ptr<resourceapitest::InstalledResources> files;
    CustomizationController* kits = nullptr;
};

TEST_F(KitRowsTest, OutfitSpritesByTeamAndOutfit)
{
    const struct
    {
        Outfit outfit;
        CustomizableType part;
        const char* sprite;
    } rows[] = {
        {Outfit::SECOND, CustomizableType::SHIRT, "player_test/player_shirt_5_2"},
        {Outfit::SECOND, CustomizableType::HIP, "player_test/player_hip_5_2"},
        {Outfit::SECOND, CustomizableType::SHOES, "player_test/player_shoe_5_2"},
        {Outfit::BUNNY, CustomizableType::SHIRT, "player_test/player_shirt_bunny_01"},
        {Outfit::BUNNY, CustomizableType::HAT, "player_test/player_hair_bunny"},
        {Outfit::HAWAII, CustomizableType::SHOES, "player_test/player_shoe_hawaii_skin_03"},
        {Outfit::HAWAII, CustomizableType::SOCKS, ""},
        {Outfit::DEFAULT, CustomizableType::BEARD, ""},
        {Outfit::DEFAULT, CustomizableType::HAIR, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(Game::OutfitName(row.outfit)) + " " + Game::CustomizableTypeName(row.part));
        EXPECT_EQ(row.sprite, Shown(1, row.outfit, row.part));
    }
    EXPECT_FALSE(Look(1, Outfit::BUNNY)->content.at(CustomizableType::HAIR)->hairRendererEnabled);
    EXPECT_TRUE(Look(1, Outfit::HAWAII)->content.at(CustomizableType::HAIR)->hairRendererEnabled);
    EXPECT_EQ("player_test/player_hair_2", Shown(2, Outfit::DEFAULT, CustomizableType::HAIR));
    EXPECT_EQ("player_test/player_face_beard_1", Shown(2, Outfit::DEFAULT, CustomizableType::BEARD));
}

TEST_F(KitRowsTest, TheNeckIsTintedByTheSkinAndMagentaForAnyOther)
{
    const struct
    {
        int32_t person;
        int r, g, b;
    } rows[] = {{2, 250, 186, 91}, {3, 203, 102, 34}, {4, 169, 57, 17}, {5, 53, 0, 0}, {6, 255, 0, 255}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.person);
        const std::shared_ptr<Game::CustomizationData> look = Look(row.person, Outfit::DEFAULT);
        ASSERT_TRUE(look);
        const Game::CustomizationInfo& neck = *look->content.at(CustomizableType::NECK);
        EXPECT_EQ("player_test/player_shirt_neck", kittest::SpriteDouble::NameOf(neck.replacementSprite));
        EXPECT_NEAR(row.r / 255.0f, neck.spriteColor.r, 1e-6f);
        EXPECT_NEAR(row.g / 255.0f, neck.spriteColor.g, 1e-6f);
        EXPECT_NEAR(row.b / 255.0f, neck.spriteColor.b, 1e-6f);
        EXPECT_EQ(1.0f, neck.spriteColor.a);
    }
}
} // namespace
