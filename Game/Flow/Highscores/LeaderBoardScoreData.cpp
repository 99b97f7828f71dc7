#include "Game/Flow/Highscores/LeaderBoardScoreData.h"
#include <charconv>

namespace Game
{
LeaderBoardScoreData::LeaderBoardScoreData(std::string id, int64_t score, std::string playerID)
    : leaderBoardId(std::move(id)), leaderBoardScore(std::to_string(score)), leaderBoardPlayerID(std::move(playerID))
{
}

float LeaderBoardScoreData::GetFloatScore() const
{
    float value = 0.0f;
    std::from_chars(leaderBoardScore.data(), leaderBoardScore.data() + leaderBoardScore.size(), value);
    return value;
}

std::optional<int32_t> LeaderBoardScoreData::GetIntScore() const
{
    int32_t value = 0;
    const char* end = leaderBoardScore.data() + leaderBoardScore.size();
    auto [stop, error] = std::from_chars(leaderBoardScore.data(), end, value);
    if (leaderBoardScore.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace Game
