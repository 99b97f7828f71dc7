#pragma once
// Platform events that must reach script code: the shell raises a flag from its own
// callbacks and the frame loop delivers each raised event once, in a fixed order, at its
// pending-notification step. Main thread only.

void RaiseDisplaysChangedEvent();
void RaiseBannerClickedEvent();
void RaiseBannerLoadedEvent();
void RaiseInterstitialLoadedEvent();
void RaiseApplicationPauseEvent();
void RaiseApplicationResumeEvent();

// Called once per frame by the frame loop.
void DeliverPlatformEvents();

// The scripting layer's static methods behind the first four events ("FireDisplaysUpdated"
// of "Display" and the ad classes' methods). An empty slot drops its event.
typedef void (*PlatformEventMethod)();
struct PlatformEventMethods
{
    PlatformEventMethod displaysUpdated = nullptr;
    PlatformEventMethod bannerWasClicked = nullptr;
    PlatformEventMethod bannerWasLoaded = nullptr;
    PlatformEventMethod interstitialWasLoaded = nullptr;
};
void SetPlatformEventMethods(const PlatformEventMethods& methods);
const PlatformEventMethods& GetPlatformEventMethods();
