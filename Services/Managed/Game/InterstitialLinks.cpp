#include "Services/Managed/Game/InterstitialLinks.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace Game
{
namespace
{
// The loading screen may have stopped listening by the time an answer comes.
void Raise(const LevelEvent& event)
{
    if (!event.IsEmpty())
        event.Invoke();
}
void ForwardArrived() { Raise(InterstitialLink::OnInterstitialArrived); }
void ForwardFailedToLoad() { Raise(InterstitialLink::OnInterstitialFailedToLoad); }
void ForwardOver() { Raise(InterstitialLink::OnInterstitialsOver); }

// The controller's events are reset with its statics, so each forwarder is put back, once,
// right before the call whose answer it carries.
void Forward(InterstitialEvent& from, const InterstitialEvent::Handler& forwarder)
{
    from.Remove(forwarder);
    from.Add(forwarder);
}

class Level final : public InterstitialLink
{
public:
    bool get_useInterstitialsOnThisPlatform() const override { return InterstitialController::useInterstitialsOnThisPlatform; }
    bool get_timeToShowInterstitial() const override { return InterstitialController::get_timeToShowInterstitial(); }
    void AllowInterstitialInNextLoadingScreen() override { InterstitialController::interstitialCanBeShownInNextLoadingScreen = true; }
    void RequestInterstitial() override
    {
        Forward(InterstitialController::OnInterstitialArrived, InterstitialEvent::Of<&ForwardArrived>());
        Forward(InterstitialController::OnInterstitialFailedToLoad, InterstitialEvent::Of<&ForwardFailedToLoad>());
        InterstitialController::RequestInterstitial();
    }
    void ShowInterstitial() override
    {
        Forward(InterstitialController::OnInterstitialsOver, InterstitialEvent::Of<&ForwardOver>());
        InterstitialController::ShowInterstitial();
    }
    bool get_isInterstitialPresent() const override { return InterstitialController::get_isInterstitialPresent(); }
};
} // namespace

InterstitialLink& LevelInterstitials()
{
    static Level level;
    return level;
}
} // namespace Game
