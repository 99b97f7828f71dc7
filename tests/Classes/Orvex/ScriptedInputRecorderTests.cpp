#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Classes/Orvex/ScriptedInputRecorder.h"
#include "Platform/Host/ScriptedInput.h"
#include "tests/Runtime/iOS/ShellInputTestSupport.h"

using shelltest::ShellInputTest;

namespace
{
class ScriptedInputRecorderTest : public ShellInputTest
{
protected:
    // A touch callback as the window's input hands it over: the touch, in its new phase.
    void Report(ScriptedInputRecorder& recorder, const HostTouchRef& touch)
    {
        recorder.Touches({touch}, renderingView.get());
    }
    HostTouchRef Finger(float x, float y)
    {
        HostPoint point;
        point.x = x;
        point.y = y;
        return std::make_shared<HostTouch>(renderingView, renderingView->ConvertToWindow(point), 0.0);
    }
    void Step(const HostTouchRef& touch, int phase, float x, float y)
    {
        HostPoint point;
        point.x = x;
        point.y = y;
        touch->Update(phase, renderingView->ConvertToWindow(point), 0.0);
    }
};
} // namespace

TEST_F(ScriptedInputRecorderTest, TouchesAreStampedWithTheFrameStepThatTakesThemInPerScene)
{
    ScriptedInputRecorder recorder(1234, 320.0f, 480.0f);
    // Before any frame step: the first one takes it in.
    HostTouchRef first = Finger(10.0f, 20.0f);
    Report(recorder, first);
    recorder.FrameStep(0);
    recorder.FrameStep(1);
    // A second finger takes the lowest free name; the mouse comes as a touch the same way.
    HostTouchRef second = Finger(30.5f, 40.0f);
    Report(recorder, second);
    Step(first, HostTouch::kStationary, 10.0f, 20.0f);
    Report(recorder, first);
    Step(first, HostTouch::kEnded, 11.0f, 21.0f);
    Report(recorder, first);
    recorder.FrameStep(2);
    recorder.SceneLoaded("Chapter_1_Level_1");
    recorder.FrameStep(3);
    Step(second, HostTouch::kMoved, 50.0f, 60.0f);
    Report(recorder, second);
    HostTouchRef third = Finger(1.0f, 2.0f);
    Report(recorder, third);
    recorder.FrameStep(4);
    Step(third, HostTouch::kCanceled, 1.0f, 2.0f);
    Report(recorder, third);
    recorder.FrameStep(5);
    EXPECT_EQ("# recorded input: frame kind touch x y\n"
              "seed 1234\n"
              "view 320 480\n"
              "0 down 0 10 20\n"
              "2 down 1 30.5 40\n"
              "2 up 0 11 21\n"
              "scene Chapter_1_Level_1\n"
              "1 move 1 50 60\n"
              "1 down 0 1 2\n"
              "2 cancel 0 1 2\n"
              "3 cancel 1 50 60\n"
              "3 end\n",
              recorder.Finish(renderingView.get()));
}

TEST_F(ScriptedInputRecorderTest, ARecordingPlaysBackTheSameTouchesFrameForFrame)
{
    ScriptedInputRecorder recorder(7, 320.0f, 480.0f);
    // What the live run saw at each frame's input step: the touches' phases and pixels.
    std::vector<std::vector<std::pair<int, Vector2f>>> live;
    auto look = [&] {
        std::vector<std::pair<int, Vector2f>> seen;
        for (unsigned i = 0; i < GetFrameTouchCount(); ++i)
        {
            Touch touch;
            EXPECT_TRUE(GetFrameTouch(i, touch));
            seen.emplace_back(touch.m_Phase, touch.m_Position);
        }
        return seen;
    };
    std::vector<HostTouchRef> liveTracked;
    auto deliver = [&](const HostTouchRef& touch) {
        Report(recorder, touch);
        ProcessTouches({touch}, liveTracked);
    };
    const int kFrames = 8;
    HostTouchRef finger;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        recorder.FrameStep(uint32_t(frame));
        Frame();
        live.push_back(look());
        EndFrame();
        if (frame == 3)
            recorder.SceneLoaded("Level");
        // Between frame steps, as a window's events come.
        if (frame == 1 || frame == 4)
        {
            finger = Finger(100.0f + frame, 200.0f);
            liveTracked.push_back(finger);
            deliver(finger);
        }
        else if (frame == 2 || frame == 5)
        {
            Step(finger, HostTouch::kMoved, 120.0f, 210.0f + frame);
            deliver(finger);
            Step(finger, HostTouch::kEnded, 120.0f, 210.0f + frame);
            deliver(finger);
            liveTracked.clear();
        }
    }
    const std::string text = recorder.Finish(renderingView.get());
    ReleaseTouchInput();
    ResetInputState();

    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text, input, error)) << error << "\n" << text;
    ScriptedInputPlayer player(input);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(player.ApplyFrame(uint32_t(frame), frame / 60.0));
        Frame();
        EXPECT_EQ(live[size_t(frame)], look());
        EndFrame();
        if (frame == 3)
            player.SceneLoaded("Level");
    }
    EXPECT_FALSE(player.ApplyFrame(kFrames, kFrames / 60.0));
}
