#include "Platform/Host/HostDevice.h"
#include <atomic>

namespace
{
std::atomic<int> gNetworkRoute(kHostNetworkWiFi);

enum : uint32_t
{
    kReachable = 1u << 1,
    kCellular = 1u << 18,
};
} // namespace

HostDevice& GetHostDevice()
{
    static HostDevice device;
    return device;
}

void ResetHostDevice()
{
    GetHostDevice() = HostDevice();
    gNetworkRoute = kHostNetworkWiFi;
}

void SetHostNetworkRoute(int route)
{
    gNetworkRoute = route;
}

int GetHostNetworkRoute()
{
    return gNetworkRoute;
}

bool ReadHostReachabilityFlags(uint32_t& flags)
{
    switch (gNetworkRoute.load())
    {
    case kHostNetworkNone:
        flags = 0;
        return true;
    case kHostNetworkWiFi:
        flags = kReachable;
        return true;
    case kHostNetworkCellular:
        flags = kReachable | kCellular;
        return true;
    default:
        return false;
    }
}
