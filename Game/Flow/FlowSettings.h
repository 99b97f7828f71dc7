#pragma once
// Values of the game's flow that come from configuration, not code.
#include <string>

namespace Game
{
struct FlowSettings
{
    // The maker's social page that the like-us reward opens; empty opens nothing.
    static std::string likeUsAddress;
    // Put before an achievement's key to make its identifier on the phone's game service.
    static std::string achievementPrefix;
    static void Reset();
};
} // namespace Game
