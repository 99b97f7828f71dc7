// A batch run (no graphics, the null device) plays the game as a headless rendered run does:
// the game sees the same time steps, the same screen, the same renderers seen by the cameras
// and the same ends of frame, frame by frame; and two batch runs see the same.
#include <gtest/gtest.h>
#include <filesystem>
#include <sstream>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Classes/PlayerTestScripts/FrameReportScript.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
// The "FrameReport" lines of the output, in order.
std::string FrameReportLines(const std::string& output)
{
    std::istringstream lines(output);
    std::string line, report;
    while (std::getline(lines, line))
        if (line.rfind("FrameReport ", 0) == 0)
            report += line + "\n";
    return report;
}

class BatchRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        RegisterPlayerTestScripts();
        m_Folder = TestTempFolder("batch_run");
        std::filesystem::remove_all(m_Folder);
        PlayerDataOptions options;
        options.scriptedObjects.resize(1);
        options.scriptedObjects[0].name = "Reporter";
        options.scriptedObjects[0].scriptClass = kFrameReportScriptClass;
        options.scriptedObjects[0].fields = {{"watched", ScriptValue("CentreSprite")}};
        std::string error;
        ASSERT_TRUE(BuildPlayerData(m_Folder + "/data", options, error)) << error;
    }

    // The test player over the data on a fresh persistent folder, without a display.
    CommandRun Run(const std::string& name, const std::string& switches)
    {
        const std::string home = m_Folder + "/" + name;
        std::filesystem::remove_all(home);
        return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + home +
                          "' '" ORVEX_TEST_PLAYER_PATH "' " + switches + " '" + m_Folder + "/data' 2>&1");
    }

    std::string m_Folder;
};
} // namespace

TEST_F(BatchRunTest, TheGameSeesEachFrameAsInARenderedRun)
{
    const CommandRun batch = Run("batch", "-batchmode -size 64x48 -frames 6");
    ASSERT_EQ(0, batch.exitCode) << batch.output;
    ASSERT_NE(std::string::npos, batch.output.find("headless host without graphics")) << batch.output;
    const CommandRun rendered = Run("rendered", "-size 64x48 -frames 6");
    ASSERT_EQ(0, rendered.exitCode) << rendered.output;
    ASSERT_EQ(std::string::npos, rendered.output.find("without graphics")) << rendered.output;

    const std::string lines = FrameReportLines(batch.output);
    EXPECT_EQ(FrameReportLines(rendered.output), lines);
    // The fixed-rate frame timer, not the wall clock: the first frames at start-up (the load,
    // then the interface's two frames at one refresh), then two refreshes a frame (a target
    // rate of 30). The screen is the size asked for, the centre sprite is in the camera's view
    // once a camera has culled, and a coroutine waiting for the end of the frame has reached
    // every end before this frame's.
    EXPECT_EQ(std::string("FrameReport 1: time 0.000000 delta 0.020000 screen 64x48 sprite unseen ends 0\n"
                          "FrameReport 2: time 0.020000 delta 0.020000 screen 64x48 sprite seen ends 1\n"
                          "FrameReport 3: time 0.020010 delta 0.000010 screen 64x48 sprite seen ends 2\n"
                          "FrameReport 4: time 0.053343 delta 0.033333 screen 64x48 sprite seen ends 3\n"
                          "FrameReport 5: time 0.086677 delta 0.033333 screen 64x48 sprite seen ends 4\n"
                          "FrameReport 6: time 0.120010 delta 0.033333 screen 64x48 sprite seen ends 5\n"),
              lines);
}

// Without a size the screen is the host's own, as a rendered run's would be.
TEST_F(BatchRunTest, TwoBatchRunsSeeTheSameAndTheScreenIsTheHostsWithoutASize)
{
    const CommandRun first = Run("first", "-batchmode -frames 4");
    ASSERT_EQ(0, first.exitCode) << first.output;
    const CommandRun second = Run("second", "-batchmode -frames 4");
    ASSERT_EQ(0, second.exitCode) << second.output;
    const std::string lines = FrameReportLines(first.output);
    EXPECT_EQ(lines, FrameReportLines(second.output));
    EXPECT_NE(std::string::npos,
              lines.find("FrameReport 4: time 0.053343 delta 0.033333 screen 1024x768 sprite seen ends 3\n"))
        << lines;
}
