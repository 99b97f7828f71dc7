#pragma once
// Values of the main menu's widgets that come from configuration, not code.
#include <string>

namespace Game
{
struct MenuWidgetSettings
{
    // The game's page on the social network, opened by the main menu's social button.
    static std::string socialPageAddress;
    static void Reset();
};
} // namespace Game
