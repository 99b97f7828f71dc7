#include "Game/Flow/FlowSettings.h"

namespace Game
{
namespace
{
const char* const kLikeUsAddress = "https://www.orvex-games.example/soccer";
const char* const kAchievementPrefix = "com.orvexgames.soccer.";
} // namespace

std::string FlowSettings::likeUsAddress = kLikeUsAddress;
std::string FlowSettings::achievementPrefix = kAchievementPrefix;

void FlowSettings::Reset()
{
    likeUsAddress = kLikeUsAddress;
    achievementPrefix = kAchievementPrefix;
}
} // namespace Game
