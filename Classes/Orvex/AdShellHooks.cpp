#include "Classes/Orvex/AdShellHooks.h"

namespace
{
AdShellHooks gHooks;
} // namespace

void SetAdShellHooks(const AdShellHooks& hooks)
{
    gHooks = hooks;
}

const AdShellHooks& GetAdShellHooks()
{
    return gHooks;
}
