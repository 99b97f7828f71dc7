#pragma once
// What the interstitial manager sends to a back end. Requests and shows run on the main
// queue; readiness is asked on the caller's thread and answers at once.
#include "Services/iOS/Core/NativeBackend.h"

class InterstitialBackend : public NativeBackend
{
public:
    virtual void RequestInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
};
