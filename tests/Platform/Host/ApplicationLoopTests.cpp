// The application loop over the headless back end: launch and activation first, the
// run loop's delayed calls, scheduled life-cycle events with their notifications after
// the delegate, frame timers firing on every Nth refresh and work dispatched to the main
// queue, the input sink told of every refresh, and termination.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Host/Application.h"
#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/HostInputSink.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/NotificationCenter.h"

namespace
{
class LoggingDelegate : public ApplicationDelegate
{
public:
    explicit LoggingDelegate(std::vector<std::string>& log) : m_Log(log) {}
    bool WillFinishLaunching(const LaunchOptions&) override
    {
        m_Log.push_back("willFinishLaunching");
        return true;
    }
    bool DidFinishLaunching(const LaunchOptions&) override
    {
        m_Log.push_back("didFinishLaunching");
        const HostScreen* screen = GetMainHostScreen();
        m_Log.push_back("screen " + std::to_string(int(screen->GetWidth())) + "x" +
                        std::to_string(int(screen->GetHeight())));
        return true;
    }
    void DidBecomeActive() override { m_Log.push_back("didBecomeActive"); }
    void WillResignActive() override { m_Log.push_back("willResignActive"); }
    void DidEnterBackground() override { m_Log.push_back("didEnterBackground"); }
    void WillEnterForeground() override { m_Log.push_back("willEnterForeground"); }
    void DidReceiveMemoryWarning() override { m_Log.push_back("memoryWarning"); }
    void WillTerminate() override { m_Log.push_back("willTerminate"); }

private:
    std::vector<std::string>& m_Log;
};

class CountingSink : public HostInputSink
{
public:
    void OnSDLEvent(const SDL_Event&) override { ++sdlEvents; }
    void OnRefresh(uint64_t index) override { refreshes.push_back(index); }
    int sdlEvents = 0;
    std::vector<uint64_t> refreshes;
};
} // namespace

TEST(ApplicationLoop, RunsLaunchEventsTimersAndTheMainQueueInOrder)
{
    std::vector<std::string> log;
    HeadlessBackEnd::Options options;
    options.graphics = false;
    options.screenWidth = 320;
    options.screenHeight = 200;
    HeadlessBackEnd backEnd(options);
    backEnd.ScheduleEvent(3, kHostWillResignActive);
    backEnd.ScheduleEvent(3, kHostDidBecomeActive);
    backEnd.ScheduleEvent(5, kHostDidReceiveMemoryWarning);
    backEnd.ScheduleEvent(7, kHostWillTerminate);
    const int observer = GetNotificationCenter().AddObserver(
        "UIApplicationDidBecomeActiveNotification", [&](const Notification&) { log.push_back("notified active"); });
    CountingSink sink;
    SetHostInputSink(&sink);

    std::unique_ptr<DisplayLink> link;
    LoggingDelegate delegate(log);
    PerformOnRunLoop(
        [&] {
            log.push_back("delayed at " + std::to_string(GetRunLoopTime()));
            link = std::make_unique<DisplayLink>([&] {
                log.push_back("tick");
                DispatchToMainQueue([&] { log.push_back("queued"); });
            });
            link->SetFrameInterval(2);
            link->AddToRunLoop();
        },
        0.0);
    EXPECT_EQ(0, ApplicationMain(backEnd, delegate));
    SetHostInputSink(nullptr);
    GetNotificationCenter().RemoveObserver(observer);
    EXPECT_EQ(nullptr, GetMainHostScreen());
    EXPECT_EQ(nullptr, GetApplicationBackEnd());

    // Refreshes 0..6 ran; the link fired on 0, 2, 4 and 6.
    const std::vector<std::string> expected = {
        "willFinishLaunching", "didFinishLaunching", "screen 320x200", "didBecomeActive", "notified active",
        "delayed at 0.000000", "tick", "queued", "tick", "queued",
        "willResignActive", "didBecomeActive", "notified active", "tick", "queued", "memoryWarning",
        "tick", "queued", "willTerminate",
    };
    EXPECT_EQ(expected, log);
    // The sink hears of the terminating refresh too: its events came with it.
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 3, 4, 5, 6, 7}), sink.refreshes);
    EXPECT_EQ(0, sink.sdlEvents);
}

TEST(DisplayLink, APausedLinkSkipsRefreshesAndIntervalsBelowOneAreOne)
{
    int fired = 0;
    DisplayLink link([&] { ++fired; });
    link.SetFrameInterval(0);
    EXPECT_EQ(1, link.GetFrameInterval());
    DisplayLink::OnRefresh(0);
    EXPECT_EQ(0, fired) << "not added to the loop";
    link.AddToRunLoop();
    for (uint64_t refresh = 0; refresh < 4; ++refresh)
        DisplayLink::OnRefresh(refresh);
    EXPECT_EQ(4, fired);
    link.SetPaused(true);
    DisplayLink::OnRefresh(4);
    EXPECT_EQ(4, fired);
    link.SetPaused(false);
    link.SetFrameInterval(3);
    for (uint64_t refresh = 5; refresh < 12; ++refresh)
        DisplayLink::OnRefresh(refresh);
    // Three refreshes after the last fire at 3: 6 and 9.
    EXPECT_EQ(6, fired);
    link.RemoveFromRunLoop();
    DisplayLink::OnRefresh(20);
    EXPECT_EQ(6, fired);
}

TEST(ApplicationLoop, ABackEndThatCannotOpenEndsTheApplicationWithStatusOne)
{
    class FailingBackEnd : public HeadlessBackEnd
    {
    public:
        bool Open(std::string* error) override
        {
            *error = "no display";
            return false;
        }
    };
    FailingBackEnd backEnd;
    std::vector<std::string> log;
    LoggingDelegate delegate(log);
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, ApplicationMain(backEnd, delegate));
    EXPECT_EQ("[Host]Error: the headless host cannot start: no display\n", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(log.empty());
}
