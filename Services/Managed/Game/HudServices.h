#pragma once
// The localization and the game-service login as the HUD and the menus' displays reach them.
namespace Game
{
class HudServicesLink;

HudServicesLink& HudServices();
} // namespace Game
