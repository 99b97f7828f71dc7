#pragma once
// The game's 28 achievements: key and goal, in the order they are registered at start.
#include <cstddef>

namespace Game
{
struct AchievementGoal
{
    const char* key;
    float goal;
};

extern const AchievementGoal kAchievementTable[];
extern const size_t kAchievementCount;
} // namespace Game
