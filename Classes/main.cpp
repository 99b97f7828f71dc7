// Process entry of the player: OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file]
// [-audiowav file] [data folder].
// Prepares the platform and the engine's statics and hands control to the application
// loop with the application delegate, on a window when a display is there and headless
// otherwise (-batchmode: headless without graphics). The delegate starts the engine over
// the player data ("Data" beside the executable unless a folder is given) and runs frames
// until the game quits, the host ends the application or N frames have run.
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "Classes/GameLibraries/GameLibrariesRegistration.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Classes/Orvex/GameControllers.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Classes/Orvex/UncaughtExceptionLogger.h"
#include "Classes/ShellState.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/SdlBackEnd.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/ScriptingRuntimeHooks.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Tools/PlayerDataScripts/PlayerDataScripts.h"

namespace
{
struct PlayerArguments
{
    // Empty: "Data" in the bundle.
    std::string dataFolder;
    // -1: until the game quits.
    long frames = -1;
    // Empty: no picture of the last frame.
    std::string screenshot;
    // Empty: the sound goes to the device (or nowhere).
    std::string audioWav;
};

enum ParseResult
{
    kParsedRun,
    kParsedHelp,
    kParseFailed,
};

const char kUsage[] =
    "Usage: OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-audiowav file] [data folder]\n"
    "  -batchmode     run without graphics\n"
    "  -frames N      stop after N frames (0 or more); without it the run lasts until the game quits\n"
    "  -screenshot file  write the last frame of a -frames run to the file as PNG\n"
    "  -input file    play the recorded input of the file (one event a line: frame, kind, touch, x, y)\n"
    "  -audiowav file write the mixed sound to the file as WAV instead of playing it\n"
    "  data folder    the player data to run (default: Data beside the executable)\n"
    "  -help, --help  print this text and exit\n"
    "Other switches are left to the engine and the game's scripts.\n";

// A whole decimal count of 0 or more that fits the frame counter.
bool ParseFrameCount(const char* text, long& frames)
{
    // strtol alone would take "", " 5" and "+5".
    const bool digits = text != nullptr && *text >= '0' && *text <= '9';
    char* end = nullptr;
    errno = 0;
    const long value = digits ? std::strtol(text, &end, 10) : 0;
    if (!digits || *end != '\0')
    {
        LogPrintf("OrvexPlayer: -frames needs a frame count of 0 or more\n");
        return false;
    }
    if (errno == ERANGE)
    {
        LogPrintf("OrvexPlayer: the frame count %s does not fit; the largest is %ld\n", text, LONG_MAX);
        return false;
    }
    frames = value;
    return true;
}

// The picture is taken at the present of the last frame, so there must be a last frame and
// a present.
bool CheckScreenshotArguments(int argc, char** argv, const PlayerArguments& arguments)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "-batchmode")
        {
            LogPrintf("OrvexPlayer: -screenshot needs graphics; -batchmode runs without\n");
            return false;
        }
    if (arguments.frames < 1)
    {
        LogPrintf("OrvexPlayer: -screenshot needs -frames N with N of 1 or more\n");
        return false;
    }
    return true;
}

ParseResult ParseArguments(int argc, char** argv, PlayerArguments& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "-help" || argument == "--help")
            return kParsedHelp;
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "-frames")
        {
            if (!ParseFrameCount(i + 1 < argc ? argv[i + 1] : nullptr, arguments.frames))
                return kParseFailed;
            ++i;
        }
        else if (argument == "-screenshot")
        {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                LogPrintf("OrvexPlayer: -screenshot needs the file to write\n");
                return kParseFailed;
            }
            arguments.screenshot = argv[++i];
        }
        else if (argument == "-audiowav")
        {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                LogPrintf("OrvexPlayer: -audiowav needs the file to write\n");
                return kParseFailed;
            }
            arguments.audioWav = argv[++i];
        }
        else if (argument == "-input")
        {
            // Read by the shell's recorded-input player; the file is not a data folder.
            if (i + 1 >= argc)
            {
                LogPrintf("OrvexPlayer: -input needs the file of recorded input\n");
                return kParseFailed;
            }
            ++i;
        }
        else if (!argument.empty() && argument[0] == '-')
        {
            // The engine's own switches are read by the engine.
            continue;
        }
        else if (arguments.dataFolder.empty())
            arguments.dataFolder = argument;
        else
        {
            LogPrintf("OrvexPlayer: more than one data folder given (%s, %s)\n", arguments.dataFolder.c_str(),
                      argument.c_str());
            return kParseFailed;
        }
    }
    if (!arguments.screenshot.empty() && !CheckScreenshotArguments(argc, argv, arguments))
        return kParseFailed;
    if (!arguments.dataFolder.empty())
    {
        arguments.dataFolder = std::filesystem::absolute(arguments.dataFolder).lexically_normal().string();
        if (arguments.dataFolder.size() > 1 && arguments.dataFolder.back() == '/')
            arguments.dataFolder.pop_back();
    }
    return kParsedRun;
}

void SetUpPreferences()
{
    std::string error;
    if (const char* library = GetLibraryPath())
    {
        if (!SetStandardUserDefaultsFolder(library, &error))
            ErrorString(error.c_str());
    }
    else
        ErrorString("No home folder: preferences are kept in memory only");
}

// The folder of the executable: the application's bundle.
std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : executable.parent_path().string();
}

// The system log of this host is standard error.
int LogToSystemConsole(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    std::fflush(stderr);
    return 0;
}

void CheckSystemAtStartup()
{
    InstallUncaughtExceptionLogger();
    CheckSystemVersion();
    std::fputs("\n", stdout);
    std::fflush(stdout);
    if (std::ftell(stdout) < 0)
        SetConsoleOverride(&LogToSystemConsole);
    LoadGameControllerFramework();
}

// The modules the scripting runtime was given at start-up.
const void* const kRegisteredScriptingModules[] = {nullptr};

OrvexAppController* gPlayerController = nullptr;

void RunHttpCallbacks()
{
    GetHttpMainQueue().RunPending();
}

void ReportFramesRun()
{
    if (gPlayerController != nullptr)
        LogPrintf("OrvexPlayer: %ld frames run\n", gPlayerController->GetFramesRun());
}

std::unique_ptr<HostBackEnd> ChooseBackEnd()
{
    if (IsBatchmode())
    {
        HeadlessBackEnd::Options options;
        options.graphics = false;
        return std::make_unique<HeadlessBackEnd>(options);
    }
    if (SdlBackEnd::IsDisplayAvailable())
        return std::make_unique<SdlBackEnd>();
    return std::make_unique<HeadlessBackEnd>();
}
} // namespace

int main(int argc, char** argv)
{
    SetupArgv(argc, const_cast<const char**>(argv));
    PlayerArguments arguments;
    switch (ParseArguments(argc, argv, arguments))
    {
    case kParsedHelp:
        std::fputs(kUsage, stdout);
        return 0;
    case kParseFailed:
        return 2;
    case kParsedRun:
        break;
    }

    CheckSystemAtStartup();
    // Chosen before the engine opens its audio output; headless runs mix a frame's share of
    // samples each frame, so the file repeats exactly.
    if (!arguments.audioWav.empty())
        AudioKit::SetOutputOverride(AudioKit::kOutputWavWriter, arguments.audioWav.c_str());
    InitializeEngineStatics();
    // Every library's classes, transfer functions and slots, bottom up.
    RegisterShellLibrary();
    // The game's scripts join the game's assembly before the script manager loads it.
    RegisterPlayerDataScripts();
    RegisterGameLibraries();
    // A wrapper whose native nobody registered would fail at its first call; the start-up
    // has named each one, so the player stops here instead.
    if (ScriptingRuntimeStartup(argc, argv) != 0)
    {
        std::fputs("OrvexPlayer: the scripting API binds internal calls that are not registered\n", stderr);
        return 1;
    }
    SetUpPreferences();
    if (ScriptingRuntimeOperation rootDomain = GetScriptingRuntimeHooks().initializeRootDomain)
        rootDomain();
    std::fprintf(stderr, "-> registered mono modules %p\n", static_cast<const void*>(kRegisteredScriptingModules));
    EnableGyroscope();
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<HostBackEnd> backEnd = ChooseBackEnd();
    LogPrintf("OrvexPlayer: %s host%s\n", backEnd->GetName(), backEnd->HasGraphics() ? "" : " without graphics");
    // Headless frames keep the refresh clock's time, so runs repeat exactly.
    if (dynamic_cast<HeadlessBackEnd*>(backEnd.get()) != nullptr)
        SetTimeManagerRealtimeClock(&GetRunLoopTime);
    if (!arguments.dataFolder.empty())
        SetApplicationDataFolder(arguments.dataFolder);

    SetMainQueueSource(&RunHttpCallbacks);
    OrvexAppController controller;
    gPlayerController = &controller;
    controller.SetBundlePath(ExecutableFolder());
    controller.SetFrameLimit(arguments.frames);
    controller.SetLastFrameScreenshot(arguments.screenshot);
    SetScriptQuitObserver(&ReportFramesRun);
    int result = ApplicationMain(*backEnd, controller);
    if (result == 0)
        ReportFramesRun();
    // The file is written on a thread of its own; it is complete before the process ends.
    WaitForScreenshotThread();
    // A run ended early by the game, or a frame that never reached a present, took no picture.
    if (!arguments.screenshot.empty() && (IsScreenshotRequested() || controller.GetFramesRun() < arguments.frames))
    {
        LogPrintf("OrvexPlayer: the last frame was not presented, so %s was not written\n",
                  arguments.screenshot.c_str());
        result = result != 0 ? result : 1;
    }
    SetTimeManagerRealtimeClock(nullptr);
    ReleaseShellRecords();
    gPlayerController = nullptr;
    ShutdownScriptingRuntime();
    return result;
}
