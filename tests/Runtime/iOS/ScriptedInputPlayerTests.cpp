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
