// The player started from an application bundle (the executable beside "Data"): a bundle
// without "Data/mainData" ends with the start-up's reason and status 1, a good one runs
// its frames and ends with 0; a scripting runtime that cannot start stops the launch
// before the engine starts.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "Classes/ShellState.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/ScriptingRuntimeHooks.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "tests/TestSupport/XvfbServer.h"

namespace
{
// A bundle folder holding the test player (a hard link, else a copy; the builder's scenes run
// its scripts) and, when asked, its data.
std::string MakeBundle(const std::string& name)
{
    const std::string bundle = TestTempFolder("bundle_startup") + "/" + name;
    std::filesystem::remove_all(bundle);
    std::filesystem::create_directories(bundle + "/Data");
    std::error_code error;
    std::filesystem::create_hard_link(ORVEX_TEST_PLAYER_PATH, bundle + "/OrvexTestPlayer", error);
    if (error)
        std::filesystem::copy_file(ORVEX_TEST_PLAYER_PATH, bundle + "/OrvexTestPlayer");
    return bundle;
}

CommandRun RunBundle(const std::string& bundle, const std::string& arguments)
{
    return RunCommand("cd / && ORVEX_APP_ROOT='" + bundle + "/home' '" + bundle + "/OrvexTestPlayer' " +
                      arguments + " 2>&1");
}
} // namespace

TEST(BundleStartup, ABundleWithoutMainDataEndsWithTheReasonAndABundleWithDataRunsItsFrames)
{
    Object::InitializeAllClasses();
    const std::string empty = MakeBundle("without-main-data");
    CommandRun run = RunBundle(empty, "-batchmode -frames 5");
    EXPECT_EQ(1, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> applicationDidFinishLaunching()\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("No mainData file was found, quitting player!\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("   engine intialization failed\n")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("applicationDidBecomeActive")) << run.output;

    const std::string good = MakeBundle("with-data");
    std::string error;
    ASSERT_TRUE(BuildPlayerData(good + "/Data", PlayerDataOptions(), error)) << error;
    run = RunBundle(good, "-batchmode -frames 5");
    EXPECT_EQ(0, run.exitCode) << run.output;
    const size_t launched = run.output.find("-> applicationDidFinishLaunching()\n");
    const size_t active = run.output.find("-> applicationDidBecomeActive()\n");
    const size_t loaded = run.output.find("OrvexPlayer: level 0 (Main) loaded, 6 game objects\n");
    const size_t terminated = run.output.find("-> applicationWillTerminate()\n");
    const size_t frames = run.output.find("OrvexPlayer: 5 frames run\n");
    ASSERT_NE(std::string::npos, frames) << run.output;
    EXPECT_LT(launched, active);
    EXPECT_LT(active, loaded);
    EXPECT_LT(loaded, terminated);
    EXPECT_LT(terminated, frames);
    EXPECT_EQ(std::string::npos, run.output.find("rror")) << run.output;
}

namespace
{
bool StartsOnlyWithItsFolder(const char* managedFolder)
{
    return std::filesystem::is_directory(managedFolder);
}

int ToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

[[noreturn]] void LaunchWithRuntime(const std::string& bundle)
{
    SetConsoleOverride(&ToStandardError);
    ScriptingRuntimeHooks hooks;
    hooks.initializeRuntime = &StartsOnlyWithItsFolder;
    SetScriptingRuntimeHooks(hooks);
    InitApplicationNoGraphics(bundle.c_str());
    std::fprintf(stderr, "launched\n");
    std::exit(0);
}
} // namespace

TEST(BundleStartup, AScriptingRuntimeThatCannotStartStopsTheLaunchBeforeTheEngine)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string bundle = TestTempFolder("bundle_startup") + "/no-managed";
    std::filesystem::remove_all(bundle);
    std::filesystem::create_directories(bundle + "/Data");
    EXPECT_EXIT(LaunchWithRuntime(bundle), ::testing::ExitedWithCode(1), "^   PELVAN intialization failed\n$");
    GTEST_FLAG_SET(death_test_style, style);
}

// Windowed where a display can be opened, headless otherwise; -batchmode is headless
// without graphics either way. (No OpenGL ES device is built yet, so the graphics runs end
// at the device's creation; the host is chosen before.)
TEST(BundleStartup, ThePlayerRunsWindowedWhereADisplayOpensAndHeadlessElsewhere)
{
    if (!IsOnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
    Object::InitializeAllClasses();
    const std::string bundle = MakeBundle("hosts");
    std::string error;
    ASSERT_TRUE(BuildPlayerData(bundle + "/Data", PlayerDataOptions(), error)) << error;
    XvfbServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    struct Case
    {
        const char* environment;
        const char* arguments;
        const char* host;
    };
    const Case cases[] = {
        {"", "-frames 2", "OrvexPlayer: SDL2 host\n"},
        {"", "-batchmode -frames 2", "OrvexPlayer: headless host without graphics\n"},
        {"env -u DISPLAY", "-frames 2", "OrvexPlayer: headless host\n"},
        {"env DISPLAY=:999", "-frames 2", "OrvexPlayer: headless host\n"},
    };
    for (const Case& c : cases)
    {
        const CommandRun run =
            RunCommand(std::string("cd / && ORVEX_APP_ROOT='") + bundle + "/home' " + c.environment + " '" +
                       bundle + "/OrvexTestPlayer' " + c.arguments + " 2>&1");
        EXPECT_NE(std::string::npos, run.output.find(c.host)) << c.environment << " " << c.arguments << "\n"
                                                               << run.output;
    }
}
