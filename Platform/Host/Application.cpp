#include "Platform/Host/Application.h"
#include <cstdio>
#include <deque>
#include <string>
#include <vector>
#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostBackEnd.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/QuitSignals.h"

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
void (*gMainQueueSource)() = nullptr;

// The delegate hears of an event first, then the notification's observers.
void Notify(const char* name)
{
    GetNotificationCenter().Post(name, nullptr);
}

void OnLifecycleEvent(HostLifecycleEvent event, void* context)
{
    ApplicationDelegate& delegate = *static_cast<ApplicationDelegate*>(context);
    switch (event)
    {
    case kHostWillResignActive:
        delegate.WillResignActive();
        Notify("UIApplicationWillResignActiveNotification");
        break;
    case kHostDidBecomeActive:
        delegate.DidBecomeActive();
        Notify("UIApplicationDidBecomeActiveNotification");
        break;
    case kHostDidEnterBackground:
        delegate.DidEnterBackground();
        Notify("UIApplicationDidEnterBackgroundNotification");
        break;
    case kHostWillEnterForeground:
        delegate.WillEnterForeground();
        Notify("UIApplicationWillEnterForegroundNotification");
        break;
    case kHostDidReceiveMemoryWarning:
        delegate.DidReceiveMemoryWarning();
        Notify("UIApplicationDidReceiveMemoryWarningNotification");
        break;
    case kHostWillTerminate: gTerminate = true; break;
    }
}

// A quit signal ends the loop as the host's own termination does.
void TakeQuitSignalAsTermination()
{
    if (const int signal = TakeQuitSignal())
    {
        std::fprintf(stderr, "[Host]%s: the application terminates\n", QuitSignalName(signal));
        gTerminate = true;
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
    if (gMainQueueSource != nullptr)
        gMainQueueSource();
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
    HostScreen mainScreen(backEnd.GetScreenWidth(), backEnd.GetScreenHeight(), backEnd.GetScreenScale());
    SetMainHostScreen(&mainScreen);
    const LaunchOptions options;
    delegate.WillFinishLaunching(options);
    delegate.DidFinishLaunching(options);
    Notify("UIApplicationDidFinishLaunchingNotification");
    OnLifecycleEvent(kHostDidBecomeActive, &delegate);
    uint64_t refresh = 0;
    while (!gTerminate)
    {
        RunDueDelayedCalls();
        if (gTerminate)
            break;
        gTime = backEnd.WaitForRefresh();
        backEnd.PumpEvents(&OnLifecycleEvent, &delegate);
        TakeQuitSignalAsTermination();
        if (gTerminate)
            break;
        DrainHostMainQueue();
        DisplayLink::OnRefresh(refresh++);
        RunMainQueue();
    }
    delegate.WillTerminate();
    Notify("UIApplicationWillTerminateNotification");
    gMainQueue.clear();
    gDelayedCalls.clear();
    SetMainHostScreen(nullptr);
    backEnd.Close();
    gBackEnd = nullptr;
    // Outside the loop its clock stands at 0, so calls queued before the next run are due
    // at its first turn.
    gTime = 0.0;
    return 0;
}

HostBackEnd* GetApplicationBackEnd()
{
    return gBackEnd;
}

void SetApplicationBackEnd(HostBackEnd* backEnd)
{
    gBackEnd = backEnd;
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

void SetMainQueueSource(void (*drain)())
{
    gMainQueueSource = drain;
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
