#pragma once
// Values of the main menu's widgets that come from configuration, not code.
#include <string>
#include <utility>
#include <vector>

namespace Game
{
struct MenuWidgetSettings
{
    // The game's page on the social network, opened by the main menu's social button.
    static std::string socialPageAddress;
    // The addresses of the social cube's links by their ids; the menu scene stores only the
    // ids and icons.
    static std::vector<std::pair<std::string, std::string>> socialLinkAddresses;
    // The address set for a link id; none (null) when the settings do not know the id.
    static const std::string* SocialLinkAddress(const std::string& id);
    static void Reset();
};
} // namespace Game
