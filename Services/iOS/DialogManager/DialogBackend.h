#pragma once
// What the dialog manager sends to a back end, after set-up and before disposal.
#include <cstdint>
#include "Services/iOS/Core/NativeBackend.h"

class DialogBackend : public NativeBackend
{
public:
    virtual bool RequestDialog(int32_t requestType) = 0;
    virtual bool CheckShowDialog(int32_t requestType) = 0;
    virtual void SendDialogButtonPressed(int32_t buttonNumber) = 0;
};
