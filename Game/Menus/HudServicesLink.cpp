#include "Game/Menus/HudServicesLink.h"

namespace Game
{
HudServicesLink* HudServicesLink::current = nullptr;
} // namespace Game
