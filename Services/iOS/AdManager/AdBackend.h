#pragma once
// What the banner manager sends to a back end: requests and visibility on the main queue,
// the size at once on the caller's thread.
#include <cstdint>
#include "Services/iOS/Core/NativeBackend.h"

class AdBackend : public NativeBackend
{
public:
    virtual void RequestAd() = 0;
    virtual void SetAdVisibility(bool visible) = 0;
    virtual int32_t GetAdWidth() = 0;
    virtual int32_t GetAdHeight() = 0;
};
