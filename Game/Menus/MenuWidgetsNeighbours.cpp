#include "Game/Menus/MenuWidgetsNeighbours.h"

namespace Game
{
SocialGamingLink* SocialGamingLink::current = nullptr;
LanguageSwitchLink* LanguageSwitchLink::current = nullptr;
} // namespace Game
