#include "Game/Menus/MenuWidgetSettings.h"

namespace Game
{
namespace
{
const char* const kSocialPageAddress = "https://www.orvex-games.example/soccer";

std::vector<std::pair<std::string, std::string>> DefaultSocialLinks()
{
    return {{"community", "https://community.orvex-games.example/soccer"},
            {"videos", "https://videos.orvex-games.example/soccer"},
            {"news", "https://www.orvex-games.example/soccer/news"}};
}
} // namespace

std::string MenuWidgetSettings::socialPageAddress = kSocialPageAddress;
std::vector<std::pair<std::string, std::string>> MenuWidgetSettings::socialLinkAddresses = DefaultSocialLinks();

const std::string* MenuWidgetSettings::SocialLinkAddress(const std::string& id)
{
    for (const auto& [key, address] : socialLinkAddresses)
        if (key == id)
            return &address;
    return nullptr;
}

void MenuWidgetSettings::Reset()
{
    socialPageAddress = kSocialPageAddress;
    socialLinkAddresses = DefaultSocialLinks();
}
} // namespace Game
