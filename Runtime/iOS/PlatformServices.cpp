#include "Runtime/iOS/PlatformServices.h"
#include "Platform/Host/FontLookup.h"
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ScreenHost.h"

namespace
{
enum : uint32_t
{
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityCellular = 1u << 18,
};

struct LaunchStoryboard
{
    bool looked = false;
    bool present = false;
    std::string name;
};

LaunchStoryboard gLaunchStoryboard;
} // namespace

const char* GetLaunchStoryboardName()
{
    if (!gLaunchStoryboard.looked)
    {
        gLaunchStoryboard.present = GetMainBundleInfo().GetString("UILaunchStoryboardName", gLaunchStoryboard.name);
        gLaunchStoryboard.looked = true;
    }
    return gLaunchStoryboard.present ? gLaunchStoryboard.name.c_str() : nullptr;
}

void ResetLaunchStoryboardName()
{
    gLaunchStoryboard = LaunchStoryboard();
}

bool IsScreenSleepAllowed()
{
    return GetScreenHost().IsScreenSleepAllowed();
}

void SetScreenSleepAllowed(bool allowed)
{
    GetScreenHost().SetScreenSleepAllowed(allowed);
}

int GetInternetReachability()
{
    uint32_t flags = 0;
    if (!ReadHostReachabilityFlags(flags) || (flags & kReachabilityReachable) == 0)
        return 0;
    const bool cellular = (flags & kReachabilityCellular) != 0;
    if ((flags & kReachabilityConnectionRequired) != 0 && !cellular)
        return 0;
    return cellular ? 1 : 2;
}

bool SetFileNoBackupFlag(const char* path, uint32_t mask, uint32_t flags)
{
    return PlatformSetFileFlags(path, mask, flags);
}

void StopOrientationNotifications()
{
    HostDevice& device = GetHostDevice();
    if (device.generatingOrientationNotifications)
        device.generatingOrientationNotifications = false;
}

int NoOpPlatformHook(int value)
{
    return value;
}

int NoOpPauseHook(int value)
{
    return value;
}

void InitPlatformCommandLine(int argc, const char** argv)
{
    InitializeEngineStatics();
    SetupArgv(argc, argv);
}
