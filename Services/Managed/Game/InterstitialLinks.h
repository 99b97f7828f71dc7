#pragma once
// The interstitial controller as the level's loading screen reaches it: whether one is due
// and shown.
namespace Game
{
class InterstitialLink;

InterstitialLink& LevelInterstitials();
} // namespace Game
