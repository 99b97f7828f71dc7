// The application's two ends (the system's termination and a script's quit), each run in a
// child process over the headless host without graphics, with a game service answer waiting
// in the main queue when the end comes: the sign-in's answer runs on the main thread while
// the engine still runs, and the photo request it makes is never answered, so nothing of the
// service runs into the engine while it is torn down.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
std::thread::id gMainThread;
std::string gServicePath;
std::string gSignInSeen = "not answered";
std::atomic<bool> gPhotoAnswered{false};
long gSignInAndQuitInFrame = -1;

// A sign-in whose answer waits in the main queue; that answer asks for the player's photo.
void SignInWithThePhotoToFollow()
{
    GetLocalGameService().Authenticate([](const std::string& error) {
        gSignInSeen = std::string(error.empty() ? "signed in" : error.c_str()) +
                      (GetPlayerPause() == kPlayerRunning ? " while running" : " after the clean-up") +
                      (std::this_thread::get_id() == gMainThread ? " on the main thread" : " on another thread");
        LocalGameService& service = GetLocalGameService();
        service.LoadPlayerPhoto(service.GetPlayerID(),
                                [](const GameServiceImage*, const std::string&) { gPhotoAnswered = true; });
    });
    GetLocalGameService().WaitUntilIdle();
}

class SigningInAppController : public OrvexAppController
{
public:
    bool DidFinishLaunching(const LaunchOptions& options) override
    {
        const bool launched = OrvexAppController::DidFinishLaunching(options);
        // A file of the test's own; the launch's dispatcher stays.
        std::string error;
        if (!GetLocalGameService().Open(gServicePath, &error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(4);
        }
        return launched;
    }
    void WillTerminate() override
    {
        if (gSignInAndQuitInFrame < 0)
            SignInWithThePhotoToFollow();
        OrvexAppController::WillTerminate();
    }
};

void AtFrameBegin()
{
    if (GetAppController()->GetFramesRun() + 1 != gSignInAndQuitInFrame)
        return;
    SignInWithThePhotoToFollow();
    GetInputManager().RequestQuit();
}

void ReportAnswers()
{
    // Whatever the service still does is done before the report.
    GetLocalGameService().WaitUntilIdle();
    std::fprintf(stderr, "sign-in: %s; photo answered: %s\n", gSignInSeen.c_str(), gPhotoAnswered ? "yes" : "no");
    std::fflush(stderr);
}

[[noreturn]] void RunApplication(const std::string& dataFolder, uint64_t terminateAtRefresh)
{
    gMainThread = std::this_thread::get_id();
    const char* arguments[] = {"OrvexShellTests", "-batchmode"};
    SetupArgv(2, arguments);
    RegisterShellLibrary();
    HeadlessBackEnd::Options options;
    options.graphics = false;
    HeadlessBackEnd backEnd(options);
    if (terminateAtRefresh > 0)
        backEnd.ScheduleEvent(terminateAtRefresh, kHostWillTerminate);
    SetTimeManagerRealtimeClock(&GetRunLoopTime);
    SetApplicationDataFolder(dataFolder);
    GetPlayerLoopCallbacks().FrameBegin = &AtFrameBegin;
    SetScriptQuitObserver(&ReportAnswers);
    SigningInAppController controller;
    controller.SetBundlePath(std::filesystem::path(dataFolder).parent_path().string());
    const int result = ApplicationMain(backEnd, controller);
    ReportAnswers();
    ReleaseShellRecords();
    std::exit(result == 0 ? 0 : 3);
}

class AppEndServiceAnswersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        GTEST_FLAG_SET(death_test_style, m_Style);
        gSignInAndQuitInFrame = -1;
    }

    std::string BuildData(const std::string& name)
    {
        const std::string folder = TestTempFolder("app_end_service_answers") + "/" + name;
        std::filesystem::remove_all(folder);
        gServicePath = folder + "/GameService/LocalGameService.txt";
        std::string error;
        EXPECT_TRUE(BuildPlayerData(folder + "/Data", PlayerDataOptions(), error)) << error;
        return folder + "/Data";
    }

    std::string m_Style;
};
} // namespace

TEST_F(AppEndServiceAnswersTest, AtTerminationTheAnswerRunsFirstAndTheRequestItMakesIsNeverAnswered)
{
    const std::string folder = BuildData("terminate");
    EXPECT_EXIT(RunApplication(folder, 8), ::testing::ExitedWithCode(0),
                "sign-in: signed in while running on the main thread; photo answered: no\n");
}

TEST_F(AppEndServiceAnswersTest, AtAScriptsQuitTheAnswerRunsFirstAndTheRequestItMakesIsNeverAnswered)
{
    const std::string folder = BuildData("quit");
    gSignInAndQuitInFrame = 4;
    EXPECT_EXIT(RunApplication(folder, 0), ::testing::ExitedWithCode(0),
                "sign-in: signed in while running on the main thread; photo answered: no\n");
}
