#include "Platform/Host/Application.h"
#include <cstdio>
#include <deque>
#include <string>
#include <vector>
#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostBackEnd.h"

namespace
{
struct DelayedCall
{
    double due;
    std::function<void()> function;
};

HostBackEnd* gBackEnd = nullptr;
bool gTerminate = false;
double gTime = 0.0;
std::deque<std::function<void()>> gMainQueue;
std::vector<DelayedCall> gDelayedCalls;

void OnLifecycleEvent(HostLifecycleEvent event, void* context)
{
    ApplicationDelegate& delegate = *static_cast<ApplicationDelegate*>(context);
    switch (event)
    {
    case kHostWillResignActive: delegate.WillResignActive(); break;
    case kHostDidBecomeActive: delegate.DidBecomeActive(); break;
    case kHostDidEnterBackground: delegate.DidEnterBackground(); break;
    case kHostWillEnterForeground: delegate.WillEnterForeground(); break;
    case kHostDidReceiveMemoryWarning: delegate.DidReceiveMemoryWarning(); break;
    case kHostWillTerminate: gTerminate = true; break;
    }
}

void RunDueDelayedCalls()
{
    std::vector<std::function<void()>> due;
    for (auto it = gDelayedCalls.begin(); it != gDelayedCalls.end();)
    {
        if (it->due <= gTime)
        {
            due.push_back(std::move(it->function));
            it = gDelayedCalls.erase(it);
        }
        else
            ++it;
    }
    for (auto& function : due)
        function();
}

void RunMainQueue()
{
    // What is posted while draining waits for the next drain.
    std::deque<std::function<void()>> pending;
    pending.swap(gMainQueue);
    for (auto& function : pending)
        function();
}
} // namespace

int ApplicationMain(HostBackEnd& backEnd, ApplicationDelegate& delegate)
{
    std::string error;
    if (!backEnd.Open(&error))
    {
        std::fprintf(stderr, "[Host]Error: the %s host cannot start: %s\n", backEnd.GetName(), error.c_str());
        return 1;
    }
    gBackEnd = &backEnd;
    gTerminate = false;
    gTime = 0.0;
    const LaunchOptions options;
    delegate.WillFinishLaunching(options);
    delegate.DidFinishLaunching(options);
    delegate.DidBecomeActive();
    uint64_t refresh = 0;
    while (!gTerminate)
    {
        RunDueDelayedCalls();
        if (gTerminate)
            break;
        gTime = backEnd.WaitForRefresh();
        backEnd.PumpEvents(&OnLifecycleEvent, &delegate);
        if (gTerminate)
            break;
        DisplayLink::OnRefresh(refresh++);
        RunMainQueue();
    }
    delegate.WillTerminate();
    gMainQueue.clear();
    gDelayedCalls.clear();
    backEnd.Close();
    gBackEnd = nullptr;
    return 0;
}

HostBackEnd* GetApplicationBackEnd()
{
    return gBackEnd;
}

void RequestApplicationTermination()
{
    gTerminate = true;
}

void DispatchToMainQueue(std::function<void()> function)
{
    gMainQueue.push_back(std::move(function));
}

void PerformOnRunLoop(std::function<void()> function, double delay)
{
    gDelayedCalls.push_back(DelayedCall{gTime + (delay > 0.0 ? delay : 0.0), std::move(function)});
}

double GetRunLoopTime()
{
    return gTime;
}

void DrainMainQueue()
{
    RunDueDelayedCalls();
    RunMainQueue();
}
