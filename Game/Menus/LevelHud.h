#pragma once
// The level's HUD as the actors, the level and the cameras reach it: the links bound to the
// scene's HUD score, shoot indicator and radial bars ("Radial Bar" and "Radial Bar Keeper" objects),
// the HUD panel, and the level camera's controller. A piece the scene lacks is skipped.
namespace Game
{
class HudPanelLink;
class LevelHudLink;

LevelHudLink& LevelHud();
HudPanelLink& HudPanelOfLevel();
} // namespace Game
