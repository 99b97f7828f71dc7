#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <memory>
#include <string>
#include <vector>
#include "ShellInputTestSupport.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/OrvexADBanner.h"
#include "Classes/ShellState.h"
#include "Platform/Host/Application.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Core/Logging/LogAssert.h"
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

namespace touchreference
{
bool IsEnd(int32_t phase)
{
    return phase == kTouchPhaseEnded || phase == kTouchPhaseCanceled;
}

// The touch table's rules written plainly, every callback walking every slot and the whole
// tracked set: what the engine's table must match, touch for touch and message for message.
class ReferenceTouches
{
public:
    ReferenceTouches() { ResetInputState(); }

    void Process(const std::vector<HostTouchRef>& touches, const std::vector<HostTouchRef>& all,
                 const HostView* ignored)
    {
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
        {
            Slot& slot = m_Live[i];
            if (slot.frameStamp < m_InputFrame && (!slot.platformTouch || IsEnd(slot.touch.m_Phase)))
                slot.platformTouch.reset();
        }
        uint32_t used = 0;
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
            if (m_Live[i].platformTouch)
                used = i + 1;
        m_LiveUsed = used;

        for (const HostTouchRef& touch : touches)
        {
            if (!touch || touch->GetView().get() == ignored)
                continue;
            Slot* slot = Find(touch);
            if (slot == nullptr)
                log.push_back("Out of free touches!");
            else
                Update(*slot, *touch);
        }

        for (uint32_t i = 0; i < m_LiveUsed; ++i)
        {
            Slot& slot = m_Live[i];
            if (!slot.platformTouch || IsEnd(slot.touch.m_Phase) || IsEnd(slot.pendingPhase))
                continue;
            if (std::find(all.begin(), all.end(), slot.platformTouch) == all.end())
            {
                slot.touch.m_Phase = kTouchPhaseCanceled;
                log.push_back("Stale touch detected!");
            }
        }
    }

    void EndFrame()
    {
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
        {
            Slot& slot = m_Live[i];
            if (slot.frameStamp < m_InputFrame && slot.platformTouch && !IsEnd(slot.touch.m_Phase) &&
                IsEnd(slot.pendingPhase))
            {
                slot.touch.m_Phase = slot.pendingPhase;
                slot.pendingPhase = 0;
                slot.touch.m_PositionDelta = Vector2f();
                slot.frameStamp = m_InputFrame;
            }
        }
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
        {
            Slot& slot = m_Live[i];
            if (slot.frameStamp < m_InputFrame && slot.platformTouch && !IsEnd(slot.touch.m_Phase))
            {
                slot.touch.m_Phase = kTouchPhaseStationary;
                slot.touch.m_PositionDelta = Vector2f();
                slot.frameStamp = m_InputFrame;
            }
        }
        m_FrameUsed = m_LiveUsed;
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
            m_Frame[i] = m_Live[i];
        ++m_InputFrame;
    }

    std::vector<Touch> FrameTouches() const
    {
        std::vector<Touch> touches;
        for (uint32_t i = 0; i < m_FrameUsed; ++i)
            if (m_Frame[i].platformTouch && m_Frame[i].frameStamp + 1 == m_InputFrame)
                touches.push_back(m_Frame[i].touch);
        return touches;
    }
    unsigned ActiveCount() const
    {
        unsigned count = 0;
        for (uint32_t i = 0; i < m_FrameUsed; ++i)
            if (m_Frame[i].platformTouch && !IsEnd(m_Frame[i].touch.m_Phase))
                ++count;
        return count;
    }

    void ResetTouches()
    {
        m_LiveUsed = 0;
        m_FrameUsed = 0;
        for (int i = 0; i < kMaxTouchCount; ++i)
        {
            m_Live[i].touch.m_FingerId = i;
            m_Live[i].platformTouch.reset();
            m_Live[i].frameStamp = 0;
            m_Live[i].touch.m_Phase = kTouchPhaseCanceled;
            m_Live[i].pendingPhase = 0;
            m_Frame[i].platformTouch.reset();
        }
    }
    void ResetInputState()
    {
        m_InputFrame = 1;
        ResetTouches();
    }
    void ReleaseTouchInput()
    {
        ResetTouches();
        for (int i = 0; i < kMaxTouchCount; ++i)
            m_Frame[i] = m_Live[i];
        m_InputFrame = 1;
    }

    // Messages logged since the caller last cleared it.
    std::vector<std::string> log;

private:
    struct Slot
    {
        Touch touch = {};
        HostTouchRef platformTouch;
        uint32_t frameStamp = 0;
        float timestamp = 0.0f;
        int32_t pendingPhase = 0;
    };

    Slot* Find(const HostTouchRef& touch)
    {
        for (uint32_t i = 0; i < m_LiveUsed; ++i)
        {
            Slot& slot = m_Live[i];
            if (slot.platformTouch == touch && !IsEnd(slot.pendingPhase) &&
                !(slot.frameStamp >= m_InputFrame && IsEnd(slot.touch.m_Phase)))
                return &slot;
        }
        for (uint32_t i = 0; i < kMaxTouchCount; ++i)
        {
            if (!m_Live[i].platformTouch)
            {
                m_Live[i].platformTouch = touch;
                m_LiveUsed = std::max(m_LiveUsed, i + 1);
                return &m_Live[i];
            }
        }
        return nullptr;
    }

    void Update(Slot& slot, const HostTouch& touch)
    {
        const int32_t phase = touch.GetPhase();
        if (phase == kTouchPhaseBegan)
            slot.timestamp = float(touch.GetTimestamp());
        if (phase == kTouchPhaseBegan || slot.frameStamp < m_InputFrame)
        {
            slot.touch.m_PositionDelta = Vector2f();
            slot.touch.m_TimeDelta = 0.0f;
            slot.touch.m_TapCount = 0;
            slot.touch.m_Phase = phase;
            slot.pendingPhase = 0;
        }
        else if (phase == kTouchPhaseMoved && slot.touch.m_Phase == kTouchPhaseStationary)
            slot.touch.m_Phase = kTouchPhaseMoved;
        else if (IsEnd(phase) && slot.touch.m_Phase == kTouchPhaseBegan)
            slot.pendingPhase = phase;
        else if (IsEnd(phase))
            slot.touch.m_Phase = phase;

        const HostView* view = touch.GetView().get();
        const HostPoint current = touch.LocationInView(view);
        const HostPoint previous = touch.PreviousLocationInView(view);
        const Vector2f position = ViewPointToScreen(current.x, current.y, view);
        slot.touch.m_Position = position;
        slot.touch.m_RawPosition = Vector2f(current.x, current.y);
        slot.touch.m_PositionDelta += position - ViewPointToScreen(previous.x, previous.y, view);
        slot.touch.m_TapCount = touch.GetTapCount();
        const float gap = float(touch.GetTimestamp() - double(slot.timestamp));
        slot.touch.m_TimeDelta = std::max(0.0f, slot.touch.m_TimeDelta + std::max(0.0f, gap));
        slot.frameStamp = m_InputFrame;
        slot.timestamp = std::max(0.0f, float(touch.GetTimestamp()));
    }

    Slot m_Live[kMaxTouchCount];
    Slot m_Frame[kMaxTouchCount];
    uint32_t m_LiveUsed = 0;
    uint32_t m_FrameUsed = 0;
    uint32_t m_InputFrame = 1;
};

std::string Describe(const std::vector<Touch>& touches, unsigned active)
{
    std::string text = "active " + std::to_string(active) + "\n";
    char line[256];
    for (const Touch& t : touches)
    {
        std::snprintf(line, sizeof(line), "finger %d phase %d at %a,%a raw %a,%a", t.m_FingerId, t.m_Phase,
                      t.m_Position.x, t.m_Position.y, t.m_RawPosition.x, t.m_RawPosition.y);
        text += line;
        std::snprintf(line, sizeof(line), " delta %a,%a time %a taps %d\n", t.m_PositionDelta.x,
                      t.m_PositionDelta.y, t.m_TimeDelta, t.m_TapCount);
        text += line;
    }
    return text;
}

// The platform's side: touches it tracks in the order they went down, and ones it let go of,
// which may still turn up in a late event.
class RandomPlatform
{
public:
    RandomPlatform(uint32_t seed, const HostViewRef& view, const HostViewRef& ignored)
        : m_Random(seed), m_View(view), m_Ignored(ignored)
    {
    }

    // One callback: the touches it carries and the full set it reports, or false for a step
    // without a callback.
    bool Next(std::vector<HostTouchRef>& touches, std::vector<HostTouchRef>& all)
    {
        touches.clear();
        all.clear();
        if (m_Random() % 400 == 0)
            m_Target = std::array<size_t, 4>{0, 3, 12, 140}[m_Random() % 4];
        m_Time += Uniform(0.0, 0.02);
        if (m_Random() % 200 == 0)
            m_Time -= 0.5;
        const bool grow = m_Tracked.size() < m_Target;
        const unsigned pick = m_Random() % 100;
        if (m_Tracked.empty() || (grow && pick < 55) || pick < 8)
        {
            // Down, now and then on a view whose touches are dropped, now and then lifted again
            // in the same callback run.
            const HostViewRef& view = m_Random() % 10 == 0 ? m_Ignored : m_View;
            m_Tracked.push_back(std::make_shared<HostTouch>(view, Point(), m_Time));
            m_Tracked.back()->SetTapCount(int(m_Random() % 3));
            touches.push_back(m_Tracked.back());
            all = m_Tracked;
            if (m_Random() % 6 == 0)
                m_TapPending = m_Tracked.back();
            return true;
        }
        if (m_TapPending)
        {
            const HostTouchRef tap = m_TapPending;
            m_TapPending.reset();
            touches.push_back(tap);
            End(tap, m_Random() % 4 == 0 ? HostTouch::kCanceled : HostTouch::kEnded, all);
            return true;
        }
        if (pick < 65)
        {
            // A move or a standstill, the full set as it stands or (rarely) reordered.
            const HostTouchRef touch = AnyTracked();
            touch->Update(m_Random() % 4 == 0 ? HostTouch::kStationary : HostTouch::kMoved, Point(), m_Time);
            touches.push_back(touch);
            all = m_Tracked;
            if (m_Random() % 20 == 0)
                std::shuffle(all.begin(), all.end(), m_Random);
            return true;
        }
        if (pick < (grow ? 69u : 82u))
        {
            const HostTouchRef touch = AnyTracked();
            touches.push_back(touch);
            End(touch, m_Random() % 3 == 0 ? HostTouch::kCanceled : HostTouch::kEnded, all);
            return true;
        }
        if (pick < (grow ? 71u : 86u))
        {
            // Lost without an event: the next callback's set lacks it.
            const HostTouchRef touch = AnyTracked();
            Forget(touch);
            return false;
        }
        if (pick < 92 && !m_Gone.empty())
        {
            // A late event of a touch the platform let go of; a Began one is tracked again.
            const HostTouchRef touch = m_Gone[m_Random() % m_Gone.size()];
            const int phase = int(m_Random() % 5);
            touch->Update(phase, Point(), m_Time);
            if (phase == HostTouch::kBegan && m_Random() % 2 == 0)
            {
                m_Gone.erase(std::find(m_Gone.begin(), m_Gone.end(), touch));
                m_Tracked.push_back(touch);
            }
            touches.push_back(touch);
            all = m_Tracked;
            return true;
        }
        if (pick < 99 || m_Random() % 4 != 0)
        {
            // Several touches in one callback, a touch twice, an empty entry.
            for (size_t n = 1 + m_Random() % 6; n > 0; --n)
            {
                const HostTouchRef touch = AnyTracked();
                const int phase = m_Random() % 2 == 0 ? HostTouch::kMoved : HostTouch::kStationary;
                touch->Update(phase, Point(), m_Time);
                touches.push_back(touch);
            }
            if (m_Random() % 4 == 0)
                touches.push_back(nullptr);
            all = m_Tracked;
            if (m_Random() % 4 == 0)
                all.push_back(nullptr);
            return true;
        }
        // Every touch cancelled in one callback.
        touches = m_Tracked;
        for (const HostTouchRef& touch : touches)
            touch->Update(HostTouch::kCanceled, touch->GetWindowLocation(), m_Time);
        all = m_Tracked;
        while (!m_Tracked.empty())
            Forget(m_Tracked.back());
        return true;
    }

    // The platform forgets everything now and then when the engine resets.
    void MaybeForgetAll()
    {
        if (m_Random() % 2 == 0)
            return;
        while (!m_Tracked.empty())
            Forget(m_Tracked.back());
        m_TapPending.reset();
    }

    std::mt19937& Random() { return m_Random; }

private:
    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_Random);
    }
    HostPoint Point()
    {
        HostPoint point;
        point.x = float(Uniform(-20.0, 340.0));
        point.y = float(Uniform(-20.0, 500.0));
        return point;
    }
    HostTouchRef AnyTracked() { return m_Tracked[m_Random() % m_Tracked.size()]; }
    // Ends the touch; the callback's set holds it, or (now and then) no longer does.
    void End(const HostTouchRef& touch, int phase, std::vector<HostTouchRef>& all)
    {
        touch->Update(phase, Point(), m_Time);
        const bool before = m_Random() % 4 == 0;
        if (before)
            Forget(touch);
        all = m_Tracked;
        if (!before)
            Forget(touch);
    }
    void Forget(HostTouchRef touch)
    {
        m_Tracked.erase(std::find(m_Tracked.begin(), m_Tracked.end(), touch));
        if (touch == m_TapPending)
            m_TapPending.reset();
        m_Gone.push_back(touch);
        if (m_Gone.size() > 20)
            m_Gone.erase(m_Gone.begin());
    }

    std::mt19937 m_Random;
    HostViewRef m_View;
    HostViewRef m_Ignored;
    double m_Time = 1.0;
    size_t m_Target = 3;
    std::vector<HostTouchRef> m_Tracked;
    std::vector<HostTouchRef> m_Gone;
    HostTouchRef m_TapPending;
};
} // namespace touchreference

// Long random runs of callbacks, frames and resets give the engine's table and the plain
// rules the same touches and the same errors after every step.
TEST_F(TouchInputTest, RandomCallbacksMatchThePlainRules)
{
    HostViewRef ignored = std::make_shared<HostView>(renderingView->GetFrame());
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(seed);
        // A reset keeps each slot's latest event time, which a free slot's first event other
        // than a Began measures its gap from: every slot starts from the same one in both.
        touchreference::ReferenceTouches reference;
        std::vector<HostTouchRef> priming;
        for (int i = 0; i < kMaxTouchCount; ++i)
            priming.push_back(std::make_shared<HostTouch>(renderingView, HostPoint(), 1.0));
        ResetInputState();
        ProcessTouches(priming, priming);
        reference.Process(priming, priming, nullptr);
        ResetInputState();
        reference.ResetInputState();
        SetViewTouchMode(ignored, kViewTouchIgnore);
        touchreference::RandomPlatform platform(seed, renderingView, ignored);
        std::mt19937& random = platform.Random();
        LogCapture log;
        std::vector<HostTouchRef> touches;
        std::vector<HostTouchRef> all;
        for (int frame = 0; frame < 2500; ++frame)
        {
            SCOPED_TRACE(frame);
            // Frames without callbacks, with one, and with many.
            const unsigned callbacks = std::array<unsigned, 8>{0, 1, 1, 2, 3, 4, 8, 20}[random() % 8];
            for (unsigned step = 0; step < callbacks; ++step)
            {
                if (!platform.Next(touches, all))
                    continue;
                ProcessTouches(touches, all);
                reference.Process(touches, all, ignored.get());
                ASSERT_EQ(reference.log, log.messages) << "step " << step;
                for (const int mode : log.modes)
                    ASSERT_EQ(kLogModeError, mode);
                reference.log.clear();
                log.messages.clear();
                log.modes.clear();
            }
            // Now and then the player is paused and skips the input step.
            if (random() % 12 != 0)
            {
                Frame();
                reference.EndFrame();
                const std::vector<Touch> expected = reference.FrameTouches();
                ASSERT_EQ(touchreference::Describe(expected, reference.ActiveCount()),
                          touchreference::Describe(FrameTouches(), GetActiveTouchCount()));
                // The emulated mouse sits at the touches' average, to the bit.
                if (!expected.empty())
                {
                    Vector2f sum;
                    for (const Touch& touch : expected)
                        sum += touch.m_Position;
                    const Vector2f average = sum / float(expected.size());
                    ASSERT_EQ(0, std::memcmp(&average, &input->GetMousePosition(), sizeof(average)));
                }
                EndFrame();
            }
            if (random() % 300 == 0)
            {
                switch (random() % 4)
                {
                case 0:
                    ResetTouches();
                    reference.ResetTouches();
                    break;
                case 1:
                    ResetInputState();
                    reference.ResetInputState();
                    break;
                case 2:
                    ReleaseTouchInput();
                    reference.ReleaseTouchInput();
                    SetViewTouchMode(ignored, kViewTouchIgnore);
                    break;
                default:
                    ShutdownInputState();
                    reference.ResetTouches();
                    break;
                }
                platform.MaybeForgetAll();
                ASSERT_EQ(touchreference::Describe(reference.FrameTouches(), reference.ActiveCount()),
                          touchreference::Describe(FrameTouches(), GetActiveTouchCount()));
            }
        }
    }
}
