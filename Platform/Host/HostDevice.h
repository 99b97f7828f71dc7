#pragma once
// The device as a whole: its family (phone or tablet), the main screen's size in points
// and scale, whether it is generating device-orientation notifications, and the route of
// its network connection (a setting on this host). Main thread only, except the network
// route, which any thread may read.
#include <cstdint>

enum HostDeviceIdiom
{
    kHostIdiomPhone = 0,
    kHostIdiomTablet = 1,
};

enum HostNetworkRoute
{
    // The route cannot be read.
    kHostNetworkUnknown = -1,
    kHostNetworkNone = 0,
    kHostNetworkWiFi = 1,
    kHostNetworkCellular = 2,
};

struct HostDevice
{
    int idiom = kHostIdiomPhone;
    // False for a device that does not answer the idiom question.
    bool answersIdiom = true;
    float screenWidth = 320.0f;
    float screenHeight = 480.0f;
    float screenScale = 1.0f;
    // Zero when the screen has none; its scale stands in.
    float screenNativeScale = 0.0f;
    bool generatingOrientationNotifications = false;
};

HostDevice& GetHostDevice();
// Back to the device of process start.
void ResetHostDevice();

void SetHostNetworkRoute(int route);
int GetHostNetworkRoute();
// The platform's reachability flags for the route: reachable bit 1, connection required
// bit 2, cellular bit 18. False when they cannot be read.
bool ReadHostReachabilityFlags(uint32_t& flags);
