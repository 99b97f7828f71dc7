#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "ShellInputTestSupport.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/OrvexADBanner.h"
#include "Classes/ShellState.h"
#include "Platform/Host/Application.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "tests/TestSupport/LogCapture.h"

using shelltest::ShellInputTest;

namespace
{
const float kFar = std::numeric_limits<float>::max();

struct ExpectedEvent
{
    int type;
    int button;
    float x;
    float y;
};

void ExpectNear(const Vector2f& expected, const Vector2f& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
}

void ExpectEvents(const std::vector<GUIEvent>& events, const std::vector<ExpectedEvent>& expected)
{
    ASSERT_EQ(expected.size(), events.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].type, events[i].type);
        EXPECT_EQ(expected[i].button, events[i].button);
        EXPECT_FLOAT_EQ(expected[i].x, events[i].mousePosition.x);
        EXPECT_FLOAT_EQ(expected[i].y, events[i].mousePosition.y);
    }
}

class TouchInputTest : public ShellInputTest
{
};
} // namespace

TEST_F(TouchInputTest, TapBetweenFramesIsBeganThenEndedThenGone)
{
    HostTouchRef tap = Down(100.0f, 150.0f, 10.0);
    Up(tap, 10.05);

    // Frame N: Began, no movement, no time; the mouse goes down where the finger is.
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(kTouchPhaseBegan, touches[0].m_Phase);
    EXPECT_EQ(0, touches[0].m_FingerId);
    EXPECT_EQ(Vector2f(200.0f, 660.0f), touches[0].m_Position);
    EXPECT_EQ(Vector2f(100.0f, 150.0f), touches[0].m_RawPosition);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), touches[0].m_PositionDelta);
    // The end's gap is counted in the frame of the Began it is held behind.
    EXPECT_FLOAT_EQ(0.05f, touches[0].m_TimeDelta);
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_EQ(Vector2f(200.0f, 660.0f), input->GetMousePosition());
    // GUI positions have their origin at the top left.
    ExpectEvents(gui.events, {{GUIEvent::MouseMove, 0, 200.0f, 300.0f}, {GUIEvent::MouseDown, 0, 200.0f, 300.0f}});
    EXPECT_FLOAT_EQ(1.0f, gui.events[1].pressure);
    EXPECT_EQ(1, gui.events[1].clickCount);
    EndFrame();

    // Frame N+1: the held-back end, with zero delta; mouse up, then up again far away.
    Frame();
    touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(kTouchPhaseEnded, touches[0].m_Phase);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), touches[0].m_PositionDelta);
    EXPECT_EQ(0u, GetActiveTouchCount());
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    ExpectEvents(gui.events, {{GUIEvent::MouseUp, 0, 200.0f, 300.0f}, {GUIEvent::MouseUp, 0, kFar, kFar}});
    EndFrame();

    // Frame N+2: no longer reported.
    Frame();
    EXPECT_EQ(0u, GetFrameTouchCount());
    EXPECT_TRUE(gui.events.empty());
    EXPECT_FALSE(input->GetMouseButton(0));
}

TEST_F(TouchInputTest, PhasesOfLaterEventsInOneFrame)
{
    struct Case
    {
        const char* name;
        // Phases of the first frame's events after the Began frame, in order.
        std::vector<int> events;
        int expected;
    };
    const Case cases[] = {
        {"moved after stationary", {HostTouch::kStationary, HostTouch::kMoved}, kTouchPhaseMoved},
        {"stationary after moved", {HostTouch::kMoved, HostTouch::kStationary}, kTouchPhaseMoved},
        {"stationary only", {HostTouch::kStationary}, kTouchPhaseStationary},
        {"ended after moved", {HostTouch::kMoved, HostTouch::kEnded}, kTouchPhaseEnded},
        {"cancelled after stationary", {HostTouch::kStationary, HostTouch::kCanceled}, kTouchPhaseCanceled},
        {"no event", {}, kTouchPhaseStationary},
    };
    double time = 1.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostTouchRef touch = Down(10.0f, 10.0f, time);
        Frame();
        EndFrame();
        for (int phase : c.events)
        {
            time += 0.01;
            touch->Update(phase, touch->GetWindowLocation(), time);
            ProcessTouches({touch}, tracked);
        }
        Frame();
        std::vector<Touch> touches = FrameTouches();
        ASSERT_EQ(1u, touches.size());
        EXPECT_EQ(c.expected, touches[0].m_Phase);
        EndFrame();
        // Out of the way of the next case.
        if (touches[0].m_Phase != kTouchPhaseEnded && touches[0].m_Phase != kTouchPhaseCanceled)
            Up(touch, time);
        else
            tracked.clear();
        Frame();
        EndFrame();
        Frame();
        EndFrame();
        EXPECT_EQ(0u, GetFrameTouchCount());
    }
}

TEST_F(TouchInputTest, BeganThenMovedInOneFrameStaysBegan)
{
    HostTouchRef touch = Down(10.0f, 10.0f, 1.0);
    Move(touch, 20.0f, 10.0f, 1.01);
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(kTouchPhaseBegan, touches[0].m_Phase);
    // The movement after the Began counts.
    EXPECT_EQ(Vector2f(20.0f, 0.0f), touches[0].m_PositionDelta);
}

TEST_F(TouchInputTest, MovementsAndTimeGapsOfOneFrameAddUp)
{
    HostTouchRef touch = Down(10.0f, 10.0f, 1.0);
    Frame();
    EndFrame();
    Move(touch, 15.0f, 10.0f, 1.25);
    Move(touch, 15.0f, 30.0f, 1.75);
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(kTouchPhaseMoved, touches[0].m_Phase);
    // 5 points right, 20 points down: 10 pixels right, 40 pixels down (y up on screen).
    EXPECT_EQ(Vector2f(10.0f, -40.0f), touches[0].m_PositionDelta);
    EXPECT_FLOAT_EQ(0.75f, touches[0].m_TimeDelta);
    // The emulated mouse drags with the finger.
    ASSERT_EQ(1u, gui.events.size());
    EXPECT_EQ(GUIEvent::MouseDrag, gui.events[0].type);
    EXPECT_EQ(Vector2f(10.0f, -40.0f), gui.events[0].delta);
}

TEST_F(TouchInputTest, TouchWithoutEventsIsStationaryAndKeepsItsTimeAndTaps)
{
    HostTouchRef touch = Down(10.0f, 10.0f, 1.0);
    Frame();
    EndFrame();
    touch->SetTapCount(2);
    Move(touch, 12.0f, 10.0f, 1.5);
    Frame();
    EndFrame();
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(kTouchPhaseStationary, touches[0].m_Phase);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), touches[0].m_PositionDelta);
    EXPECT_FLOAT_EQ(0.5f, touches[0].m_TimeDelta);
    EXPECT_EQ(2, touches[0].m_TapCount);
    EXPECT_EQ(1u, GetActiveTouchCount());
}

TEST_F(TouchInputTest, LiftedFingersSlotIsFreedOnlyAfterTheNextFrame)
{
    HostTouchRef first = Down(10.0f, 10.0f, 1.0);
    HostTouchRef second = Down(20.0f, 10.0f, 1.0);
    Frame();
    EndFrame();
    Up(first, 1.1);
    HostTouchRef third = Down(30.0f, 10.0f, 1.1);
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(3u, touches.size());
    EXPECT_EQ(0, touches[0].m_FingerId);
    EXPECT_EQ(kTouchPhaseEnded, touches[0].m_Phase);
    EXPECT_EQ(1, touches[1].m_FingerId);
    EXPECT_EQ(2, touches[2].m_FingerId);
    EXPECT_EQ(kTouchPhaseBegan, touches[2].m_Phase);
    EndFrame();

    HostTouchRef fourth = Down(40.0f, 10.0f, 1.2);
    Frame();
    touches = FrameTouches();
    ASSERT_EQ(3u, touches.size());
    EXPECT_EQ(0, touches[0].m_FingerId);
    EXPECT_EQ(kTouchPhaseBegan, touches[0].m_Phase);
    EXPECT_EQ(Vector2f(80.0f, 940.0f), touches[0].m_Position);
}

TEST_F(TouchInputTest, TouchPastTheHundredAndTwentyEighthIsDropped)
{
    for (int i = 0; i < kMaxTouchCount; ++i)
        Down(float(i), 1.0f, 1.0);
    LogCapture log;
    HostTouchRef extra = Down(300.0f, 300.0f, 1.0);
    EXPECT_TRUE(log.Contains("Out of free touches!"));
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(size_t(kMaxTouchCount), touches.size());
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        EXPECT_EQ(i, touches[i].m_FingerId);
        EXPECT_FLOAT_EQ(float(i) * 2.0f, touches[i].m_Position.x);
    }
}

// Whether the platform tracks one touch or many, the one it lost is cancelled and no other.
TEST_F(TouchInputTest, TouchThePlatformStopsTrackingIsCancelled)
{
    for (const int held : {1, 40})
    {
        SCOPED_TRACE(held);
        std::vector<HostTouchRef> down;
        for (int i = 0; i < held; ++i)
            down.push_back(Down(float(i), 10.0f, 1.0));
        Frame();
        EndFrame();
        const HostTouchRef lost = down[size_t(held / 2)];
        tracked.erase(std::find(tracked.begin(), tracked.end(), lost));
        LogCapture log;
        HostTouchRef other = Down(50.0f, 50.0f, 1.1);
        EXPECT_EQ(1, int(std::count(log.messages.begin(), log.messages.end(), "Stale touch detected!")));
        Frame();
        // The cancelled touch is settled; the others and the new one are down.
        EXPECT_EQ(size_t(held), GetActiveTouchCount());
        for (const Touch& touch : FrameTouches())
        {
            EXPECT_EQ(touch.m_FingerId == held / 2 ? kTouchPhaseCanceled : touch.m_FingerId == held ? kTouchPhaseBegan
                                                                                                     : kTouchPhaseStationary,
                      touch.m_Phase)
                << touch.m_FingerId;
        }
        EndFrame();
        // Out of the way of the next case.
        for (const HostTouchRef& touch : std::vector<HostTouchRef>(tracked))
            Up(touch, 1.2);
        Frame();
        EndFrame();
        Frame();
        EndFrame();
        EXPECT_EQ(0u, GetFrameTouchCount());
    }
}

TEST_F(TouchInputTest, IgnoredViewsDropTouchesAndRedirectedViewsMeasureInTheRenderingView)
{
    HostRect toolbarFrame;
    toolbarFrame.y = 400.0f;
    toolbarFrame.width = 320.0f;
    toolbarFrame.height = 48.0f;
    HostViewRef toolbar = std::make_shared<HostView>(toolbarFrame);
    HostRect bannerFrame;
    bannerFrame.y = 430.0f;
    bannerFrame.width = 320.0f;
    bannerFrame.height = 50.0f;
    HostViewRef banner = std::make_shared<HostView>(bannerFrame);
    SetViewTouchMode(toolbar, kViewTouchIgnore);
    SetViewTouchMode(banner, kViewTouchRedirect);

    Down(10.0f, 410.0f, 1.0, toolbar);
    Down(160.0f, 440.0f, 1.0, banner);
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    // In the rendering view, not at (160, 10) of the banner.
    EXPECT_EQ(Vector2f(160.0f, 440.0f), touches[0].m_RawPosition);
    ExpectNear(Vector2f(320.0f, 80.0f), touches[0].m_Position);
    EndFrame();

    // A forgotten view's touches count again, measured in their own view.
    ForgetViewTouchMode(toolbar.get());
    ForgetViewTouchMode(banner.get());
    Down(10.0f, 410.0f, 1.2, toolbar);
    Frame();
    touches = FrameTouches();
    ASSERT_EQ(2u, touches.size());
    EXPECT_EQ(Vector2f(10.0f, 10.0f), touches[1].m_RawPosition);
}

TEST_F(TouchInputTest, WithoutTouchAsMouseButtonsStayUpButGUIEventsFollow)
{
    input->SetSimulateMouseWithTouches(false);
    HostTouchRef tap = Down(100.0f, 150.0f, 1.0);
    Frame();
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_EQ(Vector2f(200.0f, 660.0f), input->GetMousePosition());
    ExpectEvents(gui.events, {{GUIEvent::MouseMove, 0, 200.0f, 300.0f}, {GUIEvent::MouseDown, 0, 200.0f, 300.0f}});
    EndFrame();
    Up(tap, 1.1);
    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    ExpectEvents(gui.events, {{GUIEvent::MouseUp, 0, 200.0f, 300.0f}, {GUIEvent::MouseUp, 0, kFar, kFar}});
}

TEST_F(TouchInputTest, ThreeFingersPressButtonTwoWithoutAGUIEvent)
{
    Down(10.0f, 10.0f, 1.0)->SetTapCount(1);
    HostTouchRef second = Down(20.0f, 10.0f, 1.0);
    second->SetTapCount(3);
    ProcessTouches({second}, tracked);
    Down(30.0f, 10.0f, 1.0);
    Frame();
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetMouseButton(2));
    // The mouse sits at the fingers' average.
    EXPECT_EQ(Vector2f(40.0f, 940.0f), input->GetMousePosition());
    ExpectEvents(gui.events, {{GUIEvent::MouseMove, 0, 40.0f, 20.0f},
                              {GUIEvent::MouseDown, 0, 40.0f, 20.0f},
                              {GUIEvent::MouseDown, 1, 40.0f, 20.0f}});
    // The click count is the highest tap count of the fingers down.
    EXPECT_EQ(3, gui.events[1].clickCount);
}

TEST_F(TouchInputTest, WhilePausedTheFrameTableKeepsItsLastCopy)
{
    HostTouchRef touch = Down(10.0f, 10.0f, 1.0);
    Frame();
    EndFrame();
    const uint32_t counter = GetInputFrameCount();
    // Paused: the shell skips the input step, while events keep arriving.
    Down(20.0f, 10.0f, 1.1);
    Up(touch, 1.2);
    EXPECT_EQ(1u, GetFrameTouchCount());
    EXPECT_EQ(counter, GetInputFrameCount());
    Frame();
    EXPECT_EQ(2u, GetFrameTouchCount());
}

TEST_F(TouchInputTest, ResetFreesEverySlotAndRestartsTheCounter)
{
    Down(10.0f, 10.0f, 1.0);
    Frame();
    Frame();
    ResetInputState();
    EXPECT_EQ(1u, GetInputFrameCount());
    EXPECT_EQ(0u, GetFrameTouchCount());
    EXPECT_EQ(0u, GetActiveTouchCount());
    tracked.clear();
    Down(10.0f, 10.0f, 2.0);
    Frame();
    std::vector<Touch> touches = FrameTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(0, touches[0].m_FingerId);
}

// The frame's copy of the table held its platform touches, and through them their view, past
// the shell's shutdown: the view then went down with the process's static objects.
TEST_F(TouchInputTest, ShutdownLetsGoOfThePlatformTouchesOfBothTables)
{
    std::weak_ptr<HostTouch> touch = Down(10.0f, 10.0f, 1.0);
    Frame();
    EndFrame();
    tracked.clear();
    ASSERT_FALSE(touch.expired());
    ShutdownInputState();
    EXPECT_TRUE(touch.expired());
}

TEST(ViewPointToScreenTest, ScalesByTheViewAndFlipsY)
{
    GetIPhoneScreenState() = IPhoneScreenState();
    GetIPhoneScreenState().renderingWidth = 1000;
    GetIPhoneScreenState().renderingHeight = 500;
    CreateScreenManager();
    HostRect frame;
    frame.width = 200.0f;
    frame.height = 100.0f;
    HostView view(frame);
    EXPECT_EQ(Vector2f(0.0f, 500.0f), ViewPointToScreen(0.0f, 0.0f, &view));
    EXPECT_EQ(Vector2f(1000.0f, 0.0f), ViewPointToScreen(200.0f, 100.0f, &view));
    EXPECT_EQ(Vector2f(250.0f, 375.0f), ViewPointToScreen(50.0f, 25.0f, &view));
    // No view, or one without area, gives finite positions.
    EXPECT_EQ(Vector2f(0.0f, 500.0f), ViewPointToScreen(50.0f, 25.0f, nullptr));
    DestroyScreenManager();
    GetIPhoneScreenState() = IPhoneScreenState();
}

// The shell's registration gives the emulated mouse the immediate-mode GUI's event queue.
TEST_F(TouchInputTest, TheShellSendsTouchGUIEventsToTheGUIEventQueue)
{
    ASSERT_NE(m_PreviousGUIQueue, nullptr);
    SetTouchGUIEventQueue(m_PreviousGUIQueue);
    GetGUIEventManager().Clear();
    Down(100.0f, 150.0f, 10.0);
    Frame();
    ASSERT_EQ(GetGUIEventManager().GetCount(), 2u);
    EXPECT_EQ(GetGUIEventManager().GetEvent(1).type, GUIEvent::MouseDown);
    EXPECT_FLOAT_EQ(GetGUIEventManager().GetEvent(1).mousePosition.x, 200.0f);
    EXPECT_TRUE(gui.events.empty());
    EndFrame();
    GetGUIEventManager().Clear();
}

// Through the running delegate's hooks a system banner's touches are measured in the
// rendering view while the banner lives; once it is gone its view's touches are its own.
TEST_F(TouchInputTest, ABannersTouchesAreMeasuredInTheRenderingViewWhileItLives)
{
    HostViewRef bannerView;
    {
        OrvexAppController delegate;
        HostRect parentFrame;
        parentFrame.y = 100.0f;
        parentFrame.width = 320.0f;
        parentFrame.height = 380.0f;
        HostView parent(parentFrame);
        {
            OrvexADBanner banner(&parent, 0);
            bannerView = banner.GetView()->shared_from_this();
            Down(160.0f, 120.0f, 1.0, bannerView);
            Frame();
            std::vector<Touch> touches = FrameTouches();
            ASSERT_EQ(1u, touches.size());
            EXPECT_EQ(Vector2f(160.0f, 120.0f), touches[0].m_RawPosition);
            EndFrame();
            Up(tracked.back(), 1.1);
            Frame();
            EndFrame();
        }
        // The same view in the same place, no longer the banner's.
        parent.AddSubview(bannerView);
        Down(160.0f, 120.0f, 1.2, bannerView);
        Frame();
        std::vector<Touch> touches = FrameTouches();
        ASSERT_FALSE(touches.empty());
        EXPECT_EQ(Vector2f(160.0f, 20.0f), touches.back().m_RawPosition);
        EndFrame();
        Up(tracked.back(), 1.3);
        Frame();
        EndFrame();
    }
    // The banner's ad load answers from the main queue; its event is not left for others.
    DrainMainQueue();
    DeliverPlatformEvents();
    ResetShellState();
}
