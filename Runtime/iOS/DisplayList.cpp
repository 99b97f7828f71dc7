#include "Runtime/iOS/DisplayList.h"
#include <vector>
#include "Classes/Orvex/DisplayManager.h"
#include "Platform/Host/HostScreen.h"
#include "Runtime/Player/DeferredPlatformEvents.h"

namespace
{
DisplayListReceiver gReceiver = nullptr;
}

void SetDisplayListReceiver(DisplayListReceiver receiver)
{
    gReceiver = receiver;
}

void UpdateDisplayListInEngine()
{
    RaiseDisplaysChangedEvent();
    std::vector<HostScreen*> screens;
    for (HostScreen* screen : GetHostScreens())
        if (ShellDisplayAvailable(screen))
            screens.push_back(screen);
    if (gReceiver != nullptr)
        gReceiver(screens.data(), screens.size());
}
