#include <gtest/gtest.h>
#include <fstream>
#include <limits>
#include <string>
#include <vector>
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "ShellInputTestSupport.h"
#include "tests/TestSupport/TestTempFolder.h"

using shelltest::ShellInputTest;

namespace
{
class ScriptedInputPlayerTest : public ShellInputTest
{
protected:
    ScriptedInput Parse(const std::string& text)
    {
        ScriptedInput input;
        std::string error;
        EXPECT_TRUE(ParseScriptedInput(text, input, error)) << error;
        return input;
    }

    // The x, in pixels, of the frame's only touch, or -1 without one.
    float TouchX()
    {
        Touch touch;
        if (GetFrameTouchCount() != 1 || !GetFrameTouch(0, touch))
            return -1.0f;
        return touch.m_Position.x;
    }

    std::vector<ScriptedInputEvent> Load(const std::string& text)
    {
        const std::string path = TestTempFolder("scripted_input_player") + "/input.txt";
        {
            std::ofstream file(path);
            file << text;
        }
        std::vector<ScriptedInputEvent> events;
        std::string error;
        EXPECT_TRUE(LoadScriptedInputFile(path, events, error)) << error;
        return events;
    }

    // The frame step of a headless run: recorded events, then the input step.
    void PlayFrame(ScriptedInputPlayer& player, uint32_t frame)
    {
        player.ApplyFrame(frame, frame / 60.0);
        Frame();
    }
};
} // namespace

TEST_F(ScriptedInputPlayerTest, TapFromAFileBecomesMouseButtonAndGUIEvents)
{
    ScriptedInputPlayer player(Load("# tap at (100, 150), held for one frame\n"
                                    "1 down 7 100 150\n"
                                    "2 up 7 100 150\n"));
    PlayFrame(player, 0);
    EXPECT_EQ(0u, GetFrameTouchCount());
    EXPECT_TRUE(gui.events.empty());
    EndFrame();

    PlayFrame(player, 1);
    Touch touch;
    ASSERT_EQ(1u, GetFrameTouchCount());
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_EQ(0, touch.m_FingerId);
    EXPECT_EQ(kTouchPhaseBegan, touch.m_Phase);
    EXPECT_EQ(Vector2f(200.0f, 660.0f), touch.m_Position);
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    ASSERT_EQ(2u, gui.events.size());
    EXPECT_EQ(GUIEvent::MouseDown, gui.events[1].type);
    EXPECT_EQ(Vector2f(200.0f, 300.0f), gui.events[1].mousePosition);
    EndFrame();

    PlayFrame(player, 2);
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_EQ(kTouchPhaseEnded, touch.m_Phase);
    EXPECT_FLOAT_EQ(1.0f / 60.0f, touch.m_TimeDelta);
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    ASSERT_EQ(2u, gui.events.size());
    EXPECT_EQ(GUIEvent::MouseUp, gui.events[0].type);
    EXPECT_EQ(GUIEvent::MouseUp, gui.events[1].type);
    EXPECT_EQ(std::numeric_limits<float>::max(), gui.events[1].mousePosition.x);
    EXPECT_FALSE(player.HasPendingEvents());
}

TEST_F(ScriptedInputPlayerTest, FingersOfOneFrameAreSeparateEventsInFileOrder)
{
    ScriptedInputPlayer player(Load("0 down 1 10 10\n"
                                    "0 down 0 20 10\n"
                                    "1 move 1 15 10\n"
                                    "1 move 1 20 10\n"
                                    "2 cancel 0 20 10\n"
                                    "2 accel 0 -1 0\n"));
    PlayFrame(player, 0);
    ASSERT_EQ(2u, GetFrameTouchCount());
    Touch first;
    Touch second;
    ASSERT_TRUE(GetFrameTouch(0, first));
    ASSERT_TRUE(GetFrameTouch(1, second));
    // Slots follow the order the fingers went down, not their names in the file.
    EXPECT_FLOAT_EQ(20.0f, first.m_Position.x);
    EXPECT_FLOAT_EQ(40.0f, second.m_Position.x);
    EndFrame();

    PlayFrame(player, 1);
    ASSERT_TRUE(GetFrameTouch(0, first));
    EXPECT_EQ(kTouchPhaseMoved, first.m_Phase);
    EXPECT_EQ(Vector2f(20.0f, 0.0f), first.m_PositionDelta);
    ASSERT_TRUE(GetFrameTouch(1, second));
    EXPECT_EQ(kTouchPhaseStationary, second.m_Phase);
    EndFrame();

    player.ApplyFrame(2, 2 / 60.0);
    EXPECT_EQ(Vector3f(0.0f, -1.0f, 0.0f), GetAcceleration());
    Frame();
    ASSERT_EQ(2u, GetFrameTouchCount());
    ASSERT_TRUE(GetFrameTouch(1, second));
    EXPECT_EQ(kTouchPhaseCanceled, second.m_Phase);
    EXPECT_EQ(1u, GetActiveTouchCount());
}

TEST_F(ScriptedInputPlayerTest, SkippedFramesDropTheirEvents)
{
    ScriptedInputPlayer player(Load("1 down 0 10 10\n5 up 0 10 10\n6 down 1 30 30\n"));
    PlayFrame(player, 6);
    // Frames 1 to 5 never ran: only frame 6's finger is down.
    ASSERT_EQ(1u, GetFrameTouchCount());
    Touch touch;
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_FLOAT_EQ(60.0f, touch.m_Position.x);
}

TEST_F(ScriptedInputPlayerTest, ASectionCountsItsFramesFromTheFrameAfterItsScenesLoad)
{
    ScriptedInputPlayer player(Parse("0 down 0 10 10\n"
                                     "scene Menu\n"
                                     "2 up 0 20 10\n"
                                     "scene Level\n"
                                     "0 down 0 30 10\n"
                                     "1 up 0 30 10\n"));
    PlayFrame(player, 0);
    EXPECT_FLOAT_EQ(20.0f, TouchX());
    EndFrame();
    // Frames pass, and another scene loads: the section still waits for "Menu".
    player.SceneLoaded("Level");
    for (uint32_t frame = 1; frame < 6; ++frame)
    {
        PlayFrame(player, frame);
        EXPECT_EQ(0, player.GetSection());
        EndFrame();
    }
    player.SceneLoaded("Menu");
    PlayFrame(player, 6);
    EXPECT_EQ(1, player.GetSection());
    EXPECT_EQ(1u, GetActiveTouchCount());
    EndFrame();
    PlayFrame(player, 7);
    EndFrame();
    // Frame 2 of the section is run frame 8.
    PlayFrame(player, 8);
    Touch touch;
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_EQ(kTouchPhaseEnded, touch.m_Phase);
    EXPECT_FLOAT_EQ(40.0f, touch.m_Position.x);
    EndFrame();

    player.SceneLoaded("Level");
    PlayFrame(player, 9);
    EXPECT_EQ(2, player.GetSection());
    EXPECT_FLOAT_EQ(60.0f, TouchX());
    EndFrame();
    PlayFrame(player, 10);
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_EQ(kTouchPhaseEnded, touch.m_Phase);
    EXPECT_FALSE(player.HasPendingEvents());
}

TEST_F(ScriptedInputPlayerTest, WhatASectionLeftWhenTheNextSceneCameEarlyIsAppliedAtOnce)
{
    ScriptedInputPlayer player(Parse("0 down 0 10 10\n"
                                     "9 up 0 10 10\n"
                                     "scene Level\n"
                                     "0 down 0 30 10\n"));
    PlayFrame(player, 0);
    EndFrame();
    player.SceneLoaded("Level");
    PlayFrame(player, 1);
    // The first finger lifted before the new section's went down: one active, the new one.
    EXPECT_EQ(1, player.GetSection());
    EXPECT_EQ(1u, GetActiveTouchCount());
    int began = 0, ended = 0;
    for (unsigned i = 0; i < GetFrameTouchCount(); ++i)
    {
        Touch touch;
        ASSERT_TRUE(GetFrameTouch(i, touch));
        began += touch.m_Phase == kTouchPhaseBegan && touch.m_Position.x == 60.0f;
        ended += touch.m_Phase == kTouchPhaseEnded;
    }
    EXPECT_EQ(1, began);
    EXPECT_EQ(1, ended);
}

TEST_F(ScriptedInputPlayerTest, PointsOfAnotherViewSizeAreScaledToTheRenderingView)
{
    // The fixture's view is 320 x 480 points; the file's points were taken at 640 x 960.
    ScriptedInputPlayer player(Parse("view 640 960\n0 down 0 200 300\n"));
    PlayFrame(player, 0);
    Touch touch;
    ASSERT_TRUE(GetFrameTouch(0, touch));
    EXPECT_EQ(Vector2f(200.0f, 660.0f), touch.m_Position);
}

TEST_F(ScriptedInputPlayerTest, TheEndStopsTheRunAtItsFrameOfItsSection)
{
    ScriptedInputPlayer player(Parse("0 down 0 10 10\nscene Level\n1 up 0 10 10\n3 end\n"));
    EXPECT_TRUE(player.ApplyFrame(0, 0.0));
    // Before its scene has loaded, the end is nowhere near.
    for (uint32_t frame = 1; frame < 5; ++frame)
    {
        EXPECT_FALSE(player.EndsAfter(frame));
        EXPECT_TRUE(player.ApplyFrame(frame, frame / 60.0));
    }
    player.SceneLoaded("Level");
    // Asked after each frame step's input, as the shell asks: the section starts at frame 5,
    // so its frame 3 is run frame 8.
    EXPECT_TRUE(player.ApplyFrame(5, 5 / 60.0));
    EXPECT_FALSE(player.EndsAfter(5));
    EXPECT_TRUE(player.ApplyFrame(6, 6 / 60.0));
    EXPECT_FALSE(player.EndsAfter(6));
    EXPECT_TRUE(player.ApplyFrame(7, 7 / 60.0));
    EXPECT_TRUE(player.EndsAfter(7));
    EXPECT_FALSE(player.ApplyFrame(8, 8 / 60.0));
    EXPECT_FALSE(player.ApplyFrame(9, 9 / 60.0));
    EXPECT_FALSE(player.EndsAfter(9));
}
