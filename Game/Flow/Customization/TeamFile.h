#pragma once
// The people of one team as its team file lists them: field players, keepers and heavies by id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
struct PlayerInfo
{
    int32_t id = 0;
    int32_t skincolor = 0;
    int32_t hair = 0;
    int32_t eyebrows = 0;
    int32_t beard = 0;
    int32_t nose = 0;
};

// People in the order the file lists them: a random pick goes by that order.
using PlayerInfoList = std::vector<PlayerInfo>;

struct TeamInfo
{
    PlayerInfoList players;
    PlayerInfoList keepers;
    PlayerInfoList heavies;
};

const PlayerInfo* FindPlayerInfo(const PlayerInfoList& people, int32_t id);

// An XML document whose root holds one element per person with the decimal attributes "id",
// "skincolor", "hair", "eyebrows", "beard" and "nose"; "keeper" or "heavy" present sorts the
// person. The whole file is refused (false, the reason in error, out untouched) on bad XML, a
// missing or bad number, or an id given twice within one kind.
bool ReadTeamXml(const char* text, size_t size, TeamInfo* out, std::string* error);
} // namespace Game
