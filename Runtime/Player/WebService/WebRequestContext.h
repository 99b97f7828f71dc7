#pragma once
// What the jobs of one web-service handler share.
#include <atomic>
#include <cstdint>

class WebRequestClient;
namespace OrvexEngine
{
namespace CloudWebService
{
class ICloudJobScheduler;
}
} // namespace OrvexEngine

// 0 not reachable, otherwise the kind of network.
typedef int (*InternetReachabilityFunction)();
typedef void (*WebRequestSleepFunction)(double seconds);

// The host has no reachability service: the network is taken as reachable.
int AssumeInternetReachable();
// The host's reachability query, copied into each handler's context when it starts;
// AssumeInternetReachable until the host sets one. Null restores that default.
void SetPlatformInternetReachability(InternetReachabilityFunction function);
InternetReachabilityFunction GetPlatformInternetReachability();

struct WebRequestContext
{
    enum
    {
        kRunning = 1,
    };

    // kRunning; any other value makes the jobs give up at their next check.
    std::atomic<int32_t> runState{0};
    OrvexEngine::CloudWebService::ICloudJobScheduler* scheduler = nullptr;
    int32_t lastReachability = 0;
    WebRequestClient* client = nullptr;
    // Every wait of the jobs goes through these; tests drive time through them.
    InternetReachabilityFunction reachability = &AssumeInternetReachable;
    WebRequestSleepFunction sleep = nullptr;
};
