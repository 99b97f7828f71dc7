// The sprite names, tints and hair switch a person's parts get for a team and an outfit, and
// the built-in jersey-clash table.
#include <gtest/gtest.h>
#include <set>
#include "Game/Flow/Customization/TeamFile.h"
#include "Game/Flow/Customization/TeamKits.h"

namespace
{
using Game::AppearanceLook;
using Game::CustomizableType;
using Game::Outfit;

AppearanceLook Look(int32_t team, Outfit outfit, const Game::PlayerInfo& person, bool gloves = false)
{
    AppearanceLook look;
    Game::AddBodyLook(look, person, person.skincolor, gloves, outfit);
    Game::AddOutfitLook(look, team, outfit, person.skincolor);
    return look;
}

TEST(TeamKits, OutfitPartsByTeamAndOutfit)
{
    const Game::PlayerInfo person{1, 3, 2, 1, 1, 1};
    const struct
    {
        int32_t team;
        Outfit outfit;
        CustomizableType part;
        const char* sprite;
    } cases[] = {
        {5, Outfit::SECOND, CustomizableType::SHIRT, "player_shirt_5_2"},
        {5, Outfit::SECOND, CustomizableType::HIP, "player_hip_5_2"},
        {5, Outfit::SECOND, CustomizableType::SHOES, "player_shoe_5_2"},
        {5, Outfit::SECOND, CustomizableType::SOCKS, "player_sock_5_2"},
        {5, Outfit::DEFAULT, CustomizableType::SHORTS_LEFT, "player_shorts_l_5"},
        {5, Outfit::DEFAULT, CustomizableType::HAT, ""},
        {7, Outfit::BUNNY, CustomizableType::SHIRT, "player_shirt_bunny_01"},
        {7, Outfit::BUNNY, CustomizableType::HAT, "player_hair_bunny"},
        {7, Outfit::BUNNY, CustomizableType::SHOULDER_RIGHT, "player_shoulder_r_bunny"},
        {7, Outfit::HAWAII, CustomizableType::SHOES, "player_shoe_hawaii_skin_03"},
        {7, Outfit::HAWAII, CustomizableType::SOCKS, ""},
        {7, Outfit::SUIT, CustomizableType::SOCKS, ""},
        {7, Outfit::HELLOWEEN_MUMMY, CustomizableType::MOUTH_COVER, "player_hat_mummy_bottom"},
        {7, Outfit::HELLOWEEN_MUMMY, CustomizableType::ADDITIONAL_ONE, "player_hat_mummy_top"},
        {7, Outfit::HELLOWEEN_SKELETON, CustomizableType::MOUTH_COVER, ""},
        {7, Outfit::OKTOBERFEST, CustomizableType::HAT, "player_hat_oktoberfest"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(Game::OutfitName(row.outfit)) + " " + Game::CustomizableTypeName(row.part));
        const AppearanceLook look = Look(row.team, row.outfit, person);
        ASSERT_EQ(1u, look.count(row.part));
        EXPECT_EQ(row.sprite, look.at(row.part).sprite);
    }
}

TEST(TeamKits, HairRendererIsOffUnderBunnyAndMummyOnly)
{
    const Game::PlayerInfo person{1, 1, 4, 1, 0, 1};
    for (int32_t outfit = 0; outfit <= 8; ++outfit)
    {
        const AppearanceLook look = Look(1, Outfit(outfit), person);
        const bool off = Outfit(outfit) == Outfit::BUNNY || Outfit(outfit) == Outfit::HELLOWEEN_MUMMY;
        EXPECT_EQ(!off, look.at(CustomizableType::HAIR).hairRendererEnabled) << outfit;
        EXPECT_EQ("player_hair_4", look.at(CustomizableType::HAIR).sprite);
    }
}

TEST(TeamKits, NoBeardAndNoHairShowNeitherAndTheNoseFollowsTheSkin)
{
    const Game::PlayerInfo person{1, 2, 0, 3, 0, 4};
    const AppearanceLook look = Look(1, Outfit::DEFAULT, person);
    EXPECT_EQ("", look.at(CustomizableType::BEARD).sprite);
    EXPECT_EQ("", look.at(CustomizableType::HAIR).sprite);
    EXPECT_EQ("player_face_nose_2", look.at(CustomizableType::SKIN_NOSE).sprite);
    EXPECT_EQ("player_face_eyebrow_r_3", look.at(CustomizableType::BROWS_RIGHT).sprite);
    EXPECT_EQ("heavy_head_bottom_2", look.at(CustomizableType::SKIN_HEAVY_HEAD_BOTTOM).sprite);
    // Every part a person has gets an entry.
    EXPECT_EQ(30u, look.size());
}

TEST(TeamKits, NeckTintBySkinAndMagentaOtherwise)
{
    const struct
    {
        int32_t skin;
        int r, g, b;
    } cases[] = {{1, 250, 186, 91}, {2, 203, 102, 34}, {3, 169, 57, 17}, {4, 53, 0, 0}, {0, 255, 0, 255}, {5, 255, 0, 255}};
    for (const auto& row : cases)
    {
        const OrvexEngine::Color tint = Game::GetNeckColor(row.skin);
        EXPECT_NEAR(row.r / 255.0f, tint.r, 1e-6f) << row.skin;
        EXPECT_NEAR(row.g / 255.0f, tint.g, 1e-6f) << row.skin;
        EXPECT_NEAR(row.b / 255.0f, tint.b, 1e-6f) << row.skin;
        EXPECT_EQ(1.0f, tint.a);
    }
    const AppearanceLook look = Look(1, Outfit::DEFAULT, Game::PlayerInfo{1, 3, 0, 1, 0, 1});
    EXPECT_EQ("player_shirt_neck", look.at(CustomizableType::NECK).sprite);
    EXPECT_NEAR(169.0f / 255.0f, look.at(CustomizableType::NECK).tint.r, 1e-6f);
}

TEST(TeamKits, AnimatedPartsMapTheirBaseSprites)
{
    const Game::PlayerInfo person{1, 3, 0, 1, 0, 1};
    const AppearanceLook bare = Look(1, Outfit::DEFAULT, person);
    const auto& right = bare.at(CustomizableType::ANIMATED_ARM_RIGHT).spriteMap;
    ASSERT_EQ(6u, right.size());
    EXPECT_EQ("player_arm_l", right[0].first) << "the right arm maps the left arm's sprite too";
    EXPECT_EQ("player_arm_l_3", right[0].second);
    EXPECT_EQ("player_arm_l_finger_3", right[5].second);
    const auto& mouth = bare.at(CustomizableType::ANIMATED_MOUTH).spriteMap;
    ASSERT_EQ(5u, mouth.size());
    EXPECT_EQ("player_face_mouth_breath_3", mouth[0].second);
    EXPECT_EQ("player_face_mouth_smile", mouth[2].second);
    const AppearanceLook keeper = Look(1, Outfit::DEFAULT, person, true);
    const auto& glove = keeper.at(CustomizableType::ANIMATED_ARM_LEFT).spriteMap;
    ASSERT_EQ(2u, glove.size());
    EXPECT_EQ("player_arm_l_glove_block_3", glove[1].second);
}

TEST(TeamKits, TheClashTableIsAsShippedAndNotSymmetric)
{
    for (int32_t team = 0; team < Game::kTeamCount; ++team)
        EXPECT_TRUE(Game::TrikotTableEntry(team, team)) << "the diagonal, team " << team + 1;
    // BRA row: 1, 14, 16, 17, 24, 30.
    EXPECT_TRUE(Game::TrikotTableEntry(0, 13));
    EXPECT_FALSE(Game::TrikotTableEntry(0, 1));
    // COL against GER is true, GER against COL is not.
    EXPECT_TRUE(Game::TrikotTableEntry(13, 1));
    EXPECT_FALSE(Game::TrikotTableEntry(1, 13));
    EXPECT_FALSE(Game::TrikotTableEntry(-1, 0));
    EXPECT_FALSE(Game::TrikotTableEntry(0, 32));
    int trues = 0;
    for (int32_t r = 0; r < Game::kTeamCount; ++r)
        for (int32_t c = 0; c < Game::kTeamCount; ++c)
            trues += Game::TrikotTableEntry(r, c);
    EXPECT_EQ(297, trues);
}

TEST(TeamKits, EveryCellOfTheClashTableIsAsDesigned)
{
    // Per row team, the column teams whose entry is true.
    const struct
    {
        const char* team;
        std::set<int32_t> clashes;
    } rows[Game::kTeamCount] = {
        {"BRA", {1, 14, 16, 17, 24, 30}},
        {"GER", {2, 5, 10, 11, 18, 19, 23, 26, 27, 31}},
        {"ARG", {2, 3, 4, 5, 6, 10, 12, 15, 18, 23, 26, 27, 31}},
        {"ITA", {3, 4, 5, 6, 10, 12, 15, 32}},
        {"ENG", {2, 3, 5, 10, 18, 19, 23, 26, 27, 31}},
        {"FRA", {4, 5, 6, 12, 15, 21, 28, 29}},
        {"NED", {2, 7, 8, 9, 10, 11, 13, 19, 20, 22, 23, 24, 25, 28, 30}},
        {"ESP", {7, 8, 9, 11, 13, 19, 20, 22, 25, 28}},
        {"POR", {7, 8, 9, 11, 13, 19, 20, 22, 25, 28, 30}},
        {"USA", {2, 3, 5, 7, 10, 18, 19, 23, 26, 27, 31}},
        {"RUS", {7, 8, 9, 11, 19, 20, 22, 25, 28}},
        {"JPN", {4, 6, 12, 15, 32}},
        {"CHI", {7, 8, 9, 11, 12, 13, 19, 20, 22, 25, 28}},
        {"COL", {1, 2, 4, 6, 10, 14, 16, 17, 24, 30}},
        {"URU", {3, 4, 5, 6, 10, 12, 15, 32}},
        {"ECU", {1, 14, 16, 17, 24, 30}},
        {"BEL", {1, 7, 14, 16, 17, 24, 30}},
        {"GRE", {2, 3, 5, 10, 11, 18, 19, 23, 26, 27, 31}},
        {"CRO", {2, 3, 7, 10, 11, 18, 19, 20, 23, 26, 27, 31}},
        {"SUI", {7, 8, 9, 11, 13, 19, 20, 22, 25, 28}},
        {"MEX", {2, 4, 5, 10, 21, 28, 29}},
        {"CRC", {7, 8, 9, 12, 13, 19, 20, 22, 25, 28}},
        {"HON", {2, 3, 5, 10, 18, 19, 23, 26, 27, 31}},
        {"AUS", {1, 14, 16, 17, 24, 30}},
        {"KOR", {7, 8, 9, 11, 12, 13, 19, 20, 22, 25}},
        {"ALG", {2, 3, 5, 10, 14, 18, 19, 21, 23, 26, 27, 31}},
        {"GHA", {2, 3, 5, 10, 18, 19, 23, 26, 27, 31}},
        {"CMR", {1, 17, 21, 24, 28, 29}},
        {"NGA", {1, 21, 24, 28, 29}},
        {"CIV", {1, 4, 7, 8, 9, 11, 14, 16, 17, 20, 24, 30}},
        {"IRN", {2, 3, 5, 10, 14, 18, 19, 23, 26, 27, 31}},
        {"BHI", {4, 5, 6, 12, 13, 15, 32}},
    };
    for (int32_t r = 0; r < Game::kTeamCount; ++r)
    {
        EXPECT_EQ(rows[r].team, Game::TeamIDName(Game::TeamID(r + 1)));
        for (int32_t c = 0; c < Game::kTeamCount; ++c)
            EXPECT_EQ(rows[r].clashes.count(c + 1) == 1, Game::TrikotTableEntry(r, c))
                << rows[r].team << " against team " << c + 1;
    }
}

TEST(TeamKits, TeamNames)
{
    EXPECT_EQ("BRA", Game::TeamIDName(Game::TeamID::BRA));
    EXPECT_EQ("BHI", Game::TeamIDName(Game::TeamID::BHI));
    EXPECT_EQ("33", Game::TeamIDName(Game::TeamID(33)));
}
} // namespace
