#pragma once
// What the virtual-currency manager sends to a back end, on the main queue.
#include "Services/iOS/Core/NativeBackend.h"

class VirtualCurrencyBackend : public NativeBackend
{
public:
    virtual void RequestOffers() = 0;
    virtual void RequestCurrencyUpdate() = 0;
};
