// Reading a team file: people sorted into field players, keepers and heavies, and whole files
// refused for bad XML, a bad or missing number, or an id given twice.
#include <gtest/gtest.h>
#include <string>
#include "Game/Flow/Customization/TeamFile.h"

namespace
{
bool Read(const std::string& text, Game::TeamInfo* team)
{
    std::string error;
    const bool read = Game::ReadTeamXml(text.data(), text.size(), team, &error);
    EXPECT_EQ(read, error.empty()) << error;
    return read;
}

TEST(TeamFile, PeopleAreSortedByKindInFileOrder)
{
    Game::TeamInfo team;
    ASSERT_TRUE(Read("<team><a id='4' skincolor='2' hair='3' eyebrows='1' beard='0' nose='5'/>"
                     "<!-- a comment --><b id='2' skincolor=' 1 ' hair='0' eyebrows='2' beard='1' nose='1'/>"
                     "<c id='1' skincolor='3' hair='1' eyebrows='1' beard='1' nose='1' keeper='yes'/>"
                     "<d id='9' skincolor='4' hair='2' eyebrows='1' beard='2' nose='1' heavy=''/>"
                     "<e id='1' skincolor='1' hair='1' eyebrows='1' beard='1' nose='1'/></team>",
                     &team));
    ASSERT_EQ(3u, team.players.size());
    EXPECT_EQ(4, team.players[0].id);
    EXPECT_EQ(5, team.players[0].nose);
    EXPECT_EQ(2, team.players[1].id);
    EXPECT_EQ(1, team.players[1].skincolor);
    EXPECT_EQ(1, team.players[2].id) << "a field player may share his id with the keeper";
    ASSERT_EQ(1u, team.keepers.size());
    EXPECT_EQ(3, team.keepers[0].skincolor);
    ASSERT_EQ(1u, team.heavies.size());
    EXPECT_EQ(2, team.heavies[0].beard);
    EXPECT_EQ(&team.heavies[0], Game::FindPlayerInfo(team.heavies, 9));
    EXPECT_EQ(nullptr, Game::FindPlayerInfo(team.players, 9));
}

TEST(TeamFile, RefusedFilesLeaveTheTeamAsItWas)
{
    const char* const files[] = {
        "",
        "<team><a id='1' skincolor='1' hair='1' eyebrows='1' beard='1'/></team>",          // no nose
        "<team><a id='1' skincolor='1' hair='1' eyebrows='1' beard='1' nose=''/></team>",  // empty
        "<team><a id='1' skincolor='x' hair='1' eyebrows='1' beard='1' nose='1'/></team>",
        "<team><a id='1' skincolor='1.5' hair='1' eyebrows='1' beard='1' nose='1'/></team>",
        "<team><a id='99999999999' skincolor='1' hair='1' eyebrows='1' beard='1' nose='1'/></team>",
        "<team><a id='1' skincolor='1' hair='1' eyebrows='1' beard='1' nose='1'/>"
        "<b id='1' skincolor='2' hair='1' eyebrows='1' beard='1' nose='1'/></team>",  // id twice
        "<team><a id='1' skincolor='1' hair='1' eyebrows='1' beard='1' nose='1'/>",   // not closed
    };
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        Game::TeamInfo team;
        team.players.push_back(Game::PlayerInfo{7, 1, 1, 1, 1, 1});
        EXPECT_FALSE(Read(file, &team));
        ASSERT_EQ(1u, team.players.size());
        EXPECT_EQ(7, team.players[0].id);
    }
}
} // namespace
