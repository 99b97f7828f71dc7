// Arbitrary bytes as a team file. Invariants: reading never crashes; a refused file says why and
// leaves the team as it was; an accepted one holds each id at most once per kind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Game/Flow/Customization/TeamFile.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckUnique(const Game::PlayerInfoList& people)
{
    for (size_t i = 0; i < people.size(); ++i)
        Check(Game::FindPlayerInfo(people, people[i].id) == &people[i], "an id once per kind");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game::TeamInfo team;
    team.players.push_back(Game::PlayerInfo{99, 1, 1, 1, 1, 1});
    std::string error;
    if (!Game::ReadTeamXml(reinterpret_cast<const char*>(data), size, &team, &error))
    {
        Check(!error.empty(), "a refused file says why");
        Check(team.players.size() == 1 && team.players[0].id == 99 && team.keepers.empty() && team.heavies.empty(),
              "a refused file leaves the team as it was");
        return 0;
    }
    CheckUnique(team.players);
    CheckUnique(team.keepers);
    CheckUnique(team.heavies);
    return 0;
}
