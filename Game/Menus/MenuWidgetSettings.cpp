#include "Game/Menus/MenuWidgetSettings.h"

namespace Game
{
namespace
{
const char* const kSocialPageAddress = "https://www.orvex-games.example/soccer";
} // namespace

std::string MenuWidgetSettings::socialPageAddress = kSocialPageAddress;

void MenuWidgetSettings::Reset()
{
    socialPageAddress = kSocialPageAddress;
}
} // namespace Game
