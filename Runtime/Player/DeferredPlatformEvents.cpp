#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

namespace
{
enum PlatformEvent
{
    kDisplaysChanged,
    kBannerClicked,
    kBannerLoaded,
    kInterstitialLoaded,
    kApplicationPausing,
    kApplicationResuming,
    kPlatformEventCount,
};

unsigned char gRaised[kPlatformEventCount] = {};
PlatformEventMethods gMethods;

void DeliverMethodEvent(PlatformEvent event, PlatformEventMethod method)
{
    if (!gRaised[event])
        return;
    gRaised[event] = 0;
    if (method != nullptr)
        method();
}

void DeliverPauseEvent(PlatformEvent event, bool paused)
{
    if (!gRaised[event])
        return;
    gRaised[event] = 0;
    MessageData data;
    data.SetBool(paused);
    SendMessageToAllActiveGameObjects(kApplicationPause, data);
}
} // namespace

void RaiseDisplaysChangedEvent()
{
    gRaised[kDisplaysChanged] = 1;
}

void RaiseBannerClickedEvent()
{
    gRaised[kBannerClicked] = 1;
}

void RaiseBannerLoadedEvent()
{
    gRaised[kBannerLoaded] = 1;
}

void RaiseInterstitialLoadedEvent()
{
    gRaised[kInterstitialLoaded] = 1;
}

void RaiseApplicationPauseEvent()
{
    gRaised[kApplicationPausing] = 1;
}

void RaiseApplicationResumeEvent()
{
    gRaised[kApplicationResuming] = 1;
}

void DeliverPlatformEvents()
{
    DeliverMethodEvent(kDisplaysChanged, gMethods.displaysUpdated);
    DeliverMethodEvent(kBannerClicked, gMethods.bannerWasClicked);
    DeliverMethodEvent(kBannerLoaded, gMethods.bannerWasLoaded);
    DeliverMethodEvent(kInterstitialLoaded, gMethods.interstitialWasLoaded);
    DeliverPauseEvent(kApplicationPausing, true);
    DeliverPauseEvent(kApplicationResuming, false);
}

void SetPlatformEventMethods(const PlatformEventMethods& methods)
{
    gMethods = methods;
}

const PlatformEventMethods& GetPlatformEventMethods()
{
    return gMethods;
}
