#pragma once
// The screen fade and the follow script as the main menu's flow reaches them.
namespace Game
{
class MainMenuEffectsLink;

MainMenuEffectsLink& MainMenuEffects();
} // namespace Game
