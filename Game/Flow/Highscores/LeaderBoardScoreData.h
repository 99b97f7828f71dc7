#pragma once
// One leaderboard entry as the sync takes it over: board, score text and player.
#include <cstdint>
#include <optional>
#include <string>

namespace Game
{
struct LeaderBoardScoreData
{
    LeaderBoardScoreData() = default;
    LeaderBoardScoreData(std::string id, int64_t score, std::string playerID);

    std::string leaderBoardId;
    std::string leaderBoardScore;
    std::string leaderBoardPlayerID;

    float GetFloatScore() const;
    // None for a text that is no 32-bit integer.
    std::optional<int32_t> GetIntScore() const;
};
} // namespace Game
