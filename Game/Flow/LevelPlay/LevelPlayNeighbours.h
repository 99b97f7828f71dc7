#pragma once
// What the level's flow uses of the interstitial controller, as the level tests give it:
// its platform flag and pacing, the request and show, whether one is on screen, and its
// three class-wide events. None set means there is no interstitial controller, and the
// loading screen loads at once.
#include "Game/Flow/Utilities/LevelEvent.h"

namespace Game
{
class InterstitialLink
{
public:
    virtual ~InterstitialLink() = default;
    virtual bool get_useInterstitialsOnThisPlatform() const = 0;
    virtual bool get_timeToShowInterstitial() const = 0;
    // The next loading screen may show one (the controller's class-wide flag).
    virtual void AllowInterstitialInNextLoadingScreen() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool get_isInterstitialPresent() const = 0;

    static LevelEvent OnInterstitialArrived;
    static LevelEvent OnInterstitialFailedToLoad;
    static LevelEvent OnInterstitialsOver;
    static InterstitialLink* current;
};
} // namespace Game
