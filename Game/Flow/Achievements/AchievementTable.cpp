#include "Game/Flow/Achievements/AchievementTable.h"

namespace Game
{
const AchievementGoal kAchievementTable[] = {
    {"ownrules", 5},        {"fightbullies", 10},  {"mindthegap", 1},     {"newcomer", 1},
    {"hobbykicker", 1},     {"amateurfootballer", 1}, {"prosoccerplayer", 1}, {"soccermaster", 1},
    {"soccerchampion", 1},  {"soccercelebrity", 1}, {"socceridol", 1},     {"soccerking", 1},
    {"soccergod", 1},       {"luckystrike", 1},    {"99problems", 99},    {"topscorer", 100},
    {"neat", 30},           {"nice", 30},          {"great", 30},         {"awesome", 30},
    {"super", 30},          {"wow", 30},           {"impressive", 30},    {"sensational", 30},
    {"heroic", 30},         {"epic", 30},          {"worldchampion", 210}, {"universechampion", 300},
};
const size_t kAchievementCount = sizeof(kAchievementTable) / sizeof(kAchievementTable[0]);
} // namespace Game
