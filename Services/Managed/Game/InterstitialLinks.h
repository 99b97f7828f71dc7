#pragma once
// The interstitial controller as the level's loading screen and the in-level menu reach it:
// whether one is due and shown, and the count of levels played since the last one.
namespace Game
{
class InterstitialLink;
class IngameInterstitialLink;

InterstitialLink& LevelInterstitials();
IngameInterstitialLink& IngameInterstitials();
} // namespace Game
