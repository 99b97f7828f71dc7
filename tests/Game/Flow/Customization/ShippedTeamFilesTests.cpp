// The team files the game ships: one per team, each read whole with field players, keepers
// and heavies, so every level can dress both sides.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include "Game/Flow/Customization/TeamFile.h"
#include "Game/Flow/Customization/TeamKits.h"

TEST(ShippedTeamFiles, EveryTeamHasAFileWithPlayersKeepersAndHeavies)
{
    for (int32_t id = 1; id <= Game::kTeamCount; ++id)
    {
        const std::string name = Game::TeamIDName(Game::TeamID(id));
        std::ifstream file(std::string(ORVEX_CONTENT_FOLDER) + "/Resources/Data/Teams/" + name + ".xml",
                           std::ios::binary);
        ASSERT_TRUE(file.good()) << name;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Game::TeamInfo team;
        std::string error;
        ASSERT_TRUE(Game::ReadTeamXml(text.data(), text.size(), &team, &error)) << name << ": " << error;
        EXPECT_FALSE(team.players.empty()) << name;
        EXPECT_FALSE(team.keepers.empty()) << name;
        EXPECT_FALSE(team.heavies.empty()) << name;
        for (const Game::PlayerInfoList* people : {&team.players, &team.keepers, &team.heavies})
            for (const Game::PlayerInfo& person : *people)
            {
                EXPECT_GE(person.skincolor, 1) << name << " " << person.id;
                EXPECT_LE(person.skincolor, 4) << name << " " << person.id;
            }
    }
}
