#pragma once
// The online services as the main menu's flow reaches them: the analytics view and the
// interstitial flag of the next loading screen.
namespace Game
{
class MainMenuServicesLink;

MainMenuServicesLink& MainMenuServices();
} // namespace Game
