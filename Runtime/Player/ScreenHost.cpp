#include "Runtime/Player/ScreenHost.h"
#include "Runtime/Player/HeadlessScreenHost.h"

namespace
{
HeadlessScreenHost gHeadlessHost;
ScreenHost* gInstalledHost = nullptr;
} // namespace

ScreenHost& GetScreenHost()
{
    return gInstalledHost != nullptr ? *gInstalledHost : gHeadlessHost;
}

void SetScreenHost(ScreenHost* host)
{
    gInstalledHost = host;
}
