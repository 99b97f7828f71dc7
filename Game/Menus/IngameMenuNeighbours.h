#pragma once
// What the in-level menu uses of the interstitial controller that comes with later work: its
// count of levels played since the last interstitial. None set means there is no such
// controller and nothing is counted.
namespace Game
{
class IngameInterstitialLink
{
public:
    virtual ~IngameInterstitialLink() = default;
    // `levelsPlayedSinceLastInterstitial` grows by one.
    virtual void CountLevelPlayed() = 0;
    static IngameInterstitialLink* current;
};
} // namespace Game
