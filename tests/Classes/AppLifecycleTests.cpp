// The whole application over the headless host without graphics, each run in a child
// process (the run ends the process as the player does): the engine starts at the first
// activation, resigning active renders one more frame that tells the scripts of the pause,
// becoming active resumes, and termination or a script's quit sends "OnApplicationQuit".
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Classes/ShellState.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/TouchInput.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/PlayerMessageRecorder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
struct ScheduledEvent
{
    uint64_t refresh;
    HostLifecycleEvent event;
};

// The delegate of the player with a message recorder in the scene once the engine is up.
class RecordingAppController : public OrvexAppController
{
public:
    void DidBecomeActive() override
    {
        const bool first = !GetShellState().startScheduled;
        OrvexAppController::DidBecomeActive();
        // Runs right after the engine start that the first activation scheduled.
        if (first)
            PerformOnRunLoop([] { CreateGameObjectWithComponents("Listener", "Transform", "MessageRecorder", nullptr); },
                             0.0);
    }
};

std::string FramesRunStamp()
{
    return std::to_string(GetAppController()->GetFramesRun());
}

long gQuitInFrame = -1;
// 0: the script asks to quit; otherwise a failure with this exit code ends the run.
int gQuitFailureCode = 0;

// What each frame's scripts see of the first touch and the emulated mouse: "frame:phase"
// and "M" while the left button is down.
std::string gInputSeen;

// Frames begun and frames that reached their end-of-frame step (where WaitForEndOfFrame resumes).
long gFramesBegun = 0;
long gFramesEnded = 0;

void AtEndOfFrame()
{
    ++gFramesEnded;
}

// A script asking to quit in the given frame; and what the frame's input holds.
void AtFrameBegin()
{
    ++gFramesBegun;
    const long frame = GetAppController()->GetFramesRun();
    if (frame + 1 == gQuitInFrame && gQuitFailureCode == 0)
        GetInputManager().RequestQuit();
    else if (frame + 1 == gQuitInFrame)
        EndPlayerWithError(gQuitFailureCode, "the test's failure");
    Touch touch;
    if (GetFrameTouch(0, touch))
        gInputSeen += " " + std::to_string(frame) + ":" + std::to_string(touch.m_Phase);
    if (GetInputManager().GetMouseButton(0))
        gInputSeen += "M";
}

// Also lets go of what the process-wide records hold, as the player does before it ends.
void PrintMessagesAndFramesRun()
{
    std::string line = "frames " + std::to_string(GetAppController()->GetFramesRun()) + ":";
    for (const std::string& message : PlayerMessageRecorder::Messages())
        line += " [" + message + "]";
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::vector<std::string>().swap(PlayerMessageRecorder::Messages());
}

// In the child: the application with the events, until it ends the process.
[[noreturn]] void RunApplication(const std::string& dataFolder, const std::vector<ScheduledEvent>& events, long frames,
                                 const std::string& inputFile = std::string())
{
    const char* arguments[] = {"OrvexShellTests", "-batchmode", "-input", inputFile.c_str()};
    SetupArgv(inputFile.empty() ? 2 : 4, arguments);
    RegisterShellLibrary();
    RegisterClassCallbacks(PlayerMessageRecorder::kClassID, &PlayerMessageRecorder::RegisterClass,
                           &PlayerMessageRecorder::RegisterHandlers, nullptr, nullptr);
    PlayerMessageRecorder::Stamp() = &FramesRunStamp;
    HeadlessBackEnd::Options options;
    options.graphics = false;
    HeadlessBackEnd backEnd(options);
    for (const ScheduledEvent& e : events)
        backEnd.ScheduleEvent(e.refresh, e.event);
    SetTimeManagerRealtimeClock(&GetRunLoopTime);
    SetApplicationDataFolder(dataFolder);
    GetPlayerLoopCallbacks().FrameBegin = &AtFrameBegin;
    GetPlayerLoopCallbacks().EndOfFrame = &AtEndOfFrame;
    SetScriptQuitObserver(&PrintMessagesAndFramesRun);
    RecordingAppController controller;
    controller.SetBundlePath(std::filesystem::path(dataFolder).parent_path().string());
    controller.SetFrameLimit(frames);
    const int result = ApplicationMain(backEnd, controller);
    PrintMessagesAndFramesRun();
    ReleaseShellRecords();
    std::fprintf(stderr, "input:%s\n", gInputSeen.c_str());
    std::fprintf(stderr, "frames without their end: %ld\n", gFramesBegun - gFramesEnded);
    std::exit(result == 0 ? 0 : 3);
}

class AppLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Object::InitializeAllClasses();
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, m_Style); }

    std::string BuildData(const std::string& name, const PlayerDataOptions& options = PlayerDataOptions())
    {
        const std::string folder = TestTempFolder("app_lifecycle") + "/" + name + "/Data";
        std::filesystem::remove_all(folder);
        std::string error;
        EXPECT_TRUE(BuildPlayerData(folder, options, error)) << error;
        return folder;
    }

    std::string m_Style;
};
} // namespace

// showGameUI runs two frames (one without presenting, one repaint) before the frame timer
// starts; then frames come every second refresh (target frame rate -1: 30 per second on a
// 60 Hz display): frame n at refresh 2(n - 3). Stamps count the frames finished before.
TEST_F(AppLifecycleTest, ResigningRendersOneMoreFrameWithThePauseAndBecomingActiveResumes)
{
    const std::string folder = BuildData("pause");
    const std::vector<ScheduledEvent> events = {{9, kHostWillResignActive}, {20, kHostDidBecomeActive}};
    EXPECT_EXIT(RunApplication(folder, events, 9), ::testing::ExitedWithCode(0),
                "frames 9: \\[7 OnApplicationFocus false\\] \\[7 OnApplicationPause true\\] "
                "\\[8 OnApplicationFocus true\\] \\[8 OnApplicationPause false\\] \\[9 OnApplicationQuit\\]\n");
}

// Recorded frames are frame steps: the ones of the pause (none run) are the ones after it.
// A touch reads as began, stationary while held, moved and ended in the frames the file
// gives, and the emulated mouse's button is down from the frame it began to the one before
// it ended.
TEST_F(AppLifecycleTest, RecordedTouchesReachTheTouchTableAndTheMouseInTheirFramesAcrossAPause)
{
    const std::string folder = BuildData("recorded-tap");
    const std::string input = std::filesystem::path(folder).parent_path().string() + "/tap.txt";
    std::ofstream(input) << "2 down 0 100 150\n5 move 0 110 150\n8 up 0 110 150\n";
    const std::vector<ScheduledEvent> events = {{9, kHostWillResignActive}, {20, kHostDidBecomeActive}};
    EXPECT_EXIT(RunApplication(folder, events, 9, input), ::testing::ExitedWithCode(0),
                "\\[7 OnApplicationPause true\\] .*\\[8 OnApplicationPause false\\].*\n"
                "input: 2:0M 3:2M 4:2M 5:1M 6:2M 7:2M 8:3\n");
}

TEST_F(AppLifecycleTest, ABackgroundBehaviourOfTwoNeitherPausesNorTellsThePause)
{
    PlayerDataOptions options;
    options.playerSettingsFields["iosAppInBackgroundBehavior"] = "2";
    const std::string folder = BuildData("keep-running", options);
    const std::vector<ScheduledEvent> events = {{9, kHostWillResignActive}, {20, kHostDidBecomeActive}};
    EXPECT_EXIT(RunApplication(folder, events, 9), ::testing::ExitedWithCode(0),
                "frames 9: \\[7 OnApplicationFocus false\\] \\[7 OnApplicationFocus true\\] "
                "\\[9 OnApplicationQuit\\]\n");
}

// Nothing is drawn in a batch run, yet every frame has its end-of-frame step.
TEST_F(AppLifecycleTest, EveryBatchFrameReachesItsEndOfFrameStep)
{
    const std::string folder = BuildData("end-of-frame");
    EXPECT_EXIT(RunApplication(folder, {}, 5), ::testing::ExitedWithCode(0),
                "frames without their end: 0\n");
}

// A failure that ends the run takes the same way out, with its own exit code.
TEST_F(AppLifecycleTest, AScriptsQuitEndsTheProcessAtTheEndOfThatFrameAfterTheCleanUp)
{
    const std::string folder = BuildData("script-quit");
    gQuitInFrame = 4;
    for (const int failure : {0, 5})
    {
        gQuitFailureCode = failure;
        EXPECT_EXIT(RunApplication(folder, {}, -1), ::testing::ExitedWithCode(failure),
                    "frames 3: \\[3 OnApplicationQuit\\]\n")
            << failure;
    }
    gQuitFailureCode = 0;
    gQuitInFrame = -1;
}

TEST_F(AppLifecycleTest, AMemoryWarningAndTheBackgroundOnlyPrintTheirLines)
{
    const std::string folder = BuildData("lines");
    const std::vector<ScheduledEvent> events = {{3, kHostDidReceiveMemoryWarning},
                                                {4, kHostDidEnterBackground},
                                                {5, kHostWillEnterForeground},
                                                {8, kHostWillTerminate}};
    EXPECT_EXIT(RunApplication(folder, events, -1), ::testing::ExitedWithCode(0),
                "frames 6: \\[6 OnApplicationQuit\\]\n");
}

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Pausing writes the preferences; what a script sets while paused is written on resuming.
[[noreturn]] void RunWithPreferences(const std::string& dataFolder, const std::string& preferencesFolder)
{
    std::string error;
    if (!SetStandardUserDefaultsFolder(preferencesFolder.c_str(), &error))
        std::exit(4);
    const std::string file = GetUserDefaultsFilePath(preferencesFolder.c_str());
    GetStandardUserDefaults().SetString("before", "pause");
    GetNotificationCenter().AddObserver("UIApplicationWillResignActiveNotification", [file](const Notification&) {
        std::fprintf(stderr, "paused: %s\n", ReadFile(file).find("before") != std::string::npos ? "written" : "none");
        std::filesystem::remove(file);
        GetStandardUserDefaults().SetString("while", "paused");
    });
    GetNotificationCenter().AddObserver("UIApplicationDidBecomeActiveNotification", [file](const Notification&) {
        std::fprintf(stderr, "resumed: %s\n", ReadFile(file).find("while") != std::string::npos ? "written" : "none");
    });
    RunApplication(dataFolder, {{9, kHostWillResignActive}, {20, kHostDidBecomeActive}}, 9);
}
} // namespace

TEST_F(AppLifecycleTest, PausingAndResumingWriteThePreferences)
{
    const std::string folder = BuildData("preferences");
    const std::string preferences = TestTempFolder("app_lifecycle") + "/preferences/home";
    std::filesystem::remove_all(preferences);
    EXPECT_EXIT(RunWithPreferences(folder, preferences), ::testing::ExitedWithCode(0),
                "paused: written\nresumed: written\n");
}

namespace
{
// A value set during the run and never saved by a pause or a script; the run ends at quit.
[[noreturn]] void RunSettingAPreference(const std::string& dataFolder, const std::string& preferencesFolder,
                                        const std::vector<ScheduledEvent>& events)
{
    std::string error;
    if (!SetStandardUserDefaultsFolder(preferencesFolder.c_str(), &error))
        std::exit(4);
    GetStandardUserDefaults().SetString("set", "before quitting");
    RunApplication(dataFolder, events, -1);
}
} // namespace

// Quitting writes the preferences, whether a script quits or the system ends the application.
TEST_F(AppLifecycleTest, QuittingWritesThePreferences)
{
    const std::string folder = BuildData("preferences-at-quit");
    const std::string preferences = TestTempFolder("app_lifecycle") + "/preferences-at-quit/home";
    struct Row
    {
        long quitInFrame;
        std::vector<ScheduledEvent> events;
    };
    const Row rows[] = {{4, {}}, {-1, {{8, kHostWillTerminate}}}};
    for (const Row& row : rows)
    {
        std::filesystem::remove_all(preferences);
        gQuitInFrame = row.quitInFrame;
        EXPECT_EXIT(RunSettingAPreference(folder, preferences, row.events), ::testing::ExitedWithCode(0),
                    "OnApplicationQuit")
            << row.quitInFrame;
        EXPECT_NE(std::string::npos,
                  ReadFile(GetUserDefaultsFilePath(preferences.c_str())).find("before quitting"))
            << row.quitInFrame;
    }
    gQuitInFrame = -1;
}
