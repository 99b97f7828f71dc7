#include "Classes/PlayerEntry.h"
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include "Classes/EngineSwitches.h"
#include "Classes/OrvexAppController.h"
#include "Classes/PlayerOutputs.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Classes/Orvex/GameControllers.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Classes/Orvex/PlayerRandomSeed.h"
#include "Classes/Orvex/UncaughtExceptionLogger.h"
#include "Classes/ShellState.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/QuitSignals.h"
#include "Platform/Host/SdlBackEnd.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Posix/TextFields.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/PlatformServices.h"
#include "Runtime/iOS/ScriptingRuntimeHooks.h"
#include "Runtime/iOS/ShellPreferences.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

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
    // Empty: no pictures of the run.
    std::string pictures;
    // Zero: the host's own size.
    int width = 0;
    int height = 0;
    // Empty: no recording.
    std::string record;
    // Empty: the sound goes to the device (or nowhere).
    std::string audioWav;
};

enum ParseResult
{
    kParsedRun,
    kParsedHelp,
    kParseFailed,
};

const char kUsageLine[] =
    "Usage: OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-record file] [-seed N]"
    " [-size WxH] [-pictures folder] [-audiowav file] [data folder]\n";
const char kUsage[] =
    "  -frames N      stop after N frames (0 or more); without it the run lasts until the game quits\n"
    "  -screenshot file  write the last frame of a -frames run to the file as PNG\n"
    "  -input file    play the recorded input of the file (one event a line: frame, kind, touch, x, y)\n"
    "  -record file   record the window's touches and mouse into the file, as recorded input\n"
    "  -seed N        start the random numbers from N (0 to 4294967295) instead of the time\n"
    "  -size WxH      the screen (or window) size in points, for example 320x240\n"
    "  -pictures folder  write every 30th frame and the last one there as PNG\n"
    "  -audiowav file write the mixed sound to the file as WAV instead of playing it\n"
    "  data folder    the player data to run (default: Data beside the executable)\n"
    "  -help, --help  print this text and exit\n"
    "The engine's own switches:\n";

void PrintHelp()
{
    std::fputs(kUsageLine, stdout);
    std::fputs(kUsage, stdout);
    for (size_t i = 0; i < kEngineSwitchCount; ++i)
    {
        const EngineSwitch& engineSwitch = kEngineSwitches[i];
        const std::string name = std::string("-") + engineSwitch.name +
                                 (engineSwitch.value != nullptr ? std::string(" ") + engineSwitch.value : "");
        std::printf("  %-18s %s\n", name.c_str(), engineSwitch.help);
    }
    std::fputs("Any other switch ends the run with exit code 2.\n", stdout);
}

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

bool IsBatchmodeArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "-batchmode")
            return true;
    return false;
}

// The picture is taken at the present of the last frame, so there must be a last frame and
// a present.
bool CheckScreenshotArguments(int argc, char** argv, const PlayerArguments& arguments)
{
    if (IsBatchmodeArgument(argc, argv))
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

// "<width>x<height>", both whole numbers from 1 to 16384.
bool ParseSize(const char* text, PlayerArguments& arguments)
{
    const char* x = text != nullptr ? std::strchr(text, 'x') : nullptr;
    uint32_t width = 0, height = 0;
    if (x == nullptr || !ParseWholeField(std::string_view(text, size_t(x - text)), &width) ||
        !ParseWholeField(std::string_view(x + 1), &height) || width < 1 || height < 1 || width > 16384 ||
        height > 16384)
    {
        LogPrintf("OrvexPlayer: -size needs <width>x<height>, each from 1 to 16384\n");
        return false;
    }
    arguments.width = int(width);
    arguments.height = int(height);
    return true;
}

// A switch whose value is a file or folder: the value must be there and not empty.
bool TakePathValue(int argc, char** argv, int& i, const char* what, std::string& value)
{
    if (i + 1 >= argc || argv[i + 1][0] == '\0')
    {
        LogPrintf("OrvexPlayer: %s needs %s\n", argv[i], what);
        return false;
    }
    value = argv[++i];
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
            if (!TakePathValue(argc, argv, i, "the file to write", arguments.screenshot))
                return kParseFailed;
        }
        else if (argument == "-pictures")
        {
            if (!TakePathValue(argc, argv, i, "the folder to write the pictures to", arguments.pictures))
                return kParseFailed;
        }
        else if (argument == "-record")
        {
            // Read by the shell's recorder.
            if (!TakePathValue(argc, argv, i, "the file to record the input to", arguments.record))
                return kParseFailed;
        }
        else if (argument == "-size")
        {
            if (!ParseSize(i + 1 < argc ? argv[i + 1] : nullptr, arguments))
                return kParseFailed;
            ++i;
        }
        else if (argument == "-seed")
        {
            // Checked and applied by the seed setting; its value is no data folder.
            ++i;
        }
        else if (argument == "-audiowav")
        {
            if (!TakePathValue(argc, argv, i, "the file to write", arguments.audioWav))
                return kParseFailed;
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
            // The engine reads its own switches; their value is no data folder.
            const EngineSwitch* engineSwitch = FindEngineSwitch(argv[i]);
            if (engineSwitch == nullptr)
            {
                LogPrintf("OrvexPlayer: unknown switch %s\n%s", argv[i], kUsageLine);
                return kParseFailed;
            }
            if (engineSwitch->value != nullptr && i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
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
    if (!arguments.pictures.empty() && IsBatchmodeArgument(argc, argv))
    {
        LogPrintf("OrvexPlayer: -pictures needs graphics; -batchmode runs without\n");
        return kParseFailed;
    }
    std::string seedError;
    if (!ParsePlayerRandomSeedSwitch(argc, argv, seedError))
    {
        LogPrintf("OrvexPlayer: %s\n", seedError.c_str());
        return kParseFailed;
    }
    if (!arguments.dataFolder.empty())
    {
        arguments.dataFolder = std::filesystem::absolute(arguments.dataFolder).lexically_normal().string();
        if (arguments.dataFolder.size() > 1 && arguments.dataFolder.back() == '/')
            arguments.dataFolder.pop_back();
    }
    return kParsedRun;
}

// The engine's preferences are in the standard user-defaults store from the start-up until
// the entry returns.
class ShellPreferencesScope
{
public:
    explicit ShellPreferencesScope(const char* libraryFolder) { StartShellPreferences(libraryFolder); }
    ~ShellPreferencesScope() { StopShellPreferences(); }
    ShellPreferencesScope(const ShellPreferencesScope&) = delete;
    ShellPreferencesScope& operator=(const ShellPreferencesScope&) = delete;
};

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
const PlayerArguments* gPlayerArguments = nullptr;
PlayerOutputs* gPlayerOutputs = nullptr;

void RunHttpCallbacks()
{
    GetHttpMainQueue().RunPending();
}

void ReportFramesRun()
{
    if (gPlayerController != nullptr)
        LogPrintf("OrvexPlayer: %ld frames run\n", gPlayerController->GetFramesRun());
}

// Whichever way the run ends (the host's quit, a signal, the frame limit or a script's quit):
// the last picture is complete on disk, and an output the run was asked for that is not
// there ends it with status 1.
void FinishRunOutputs()
{
    // The file is written on a thread of its own; a capture or store that failed there fails
    // the run.
    bool written = WaitForScreenshotThread();
    if (gPlayerController == nullptr || gPlayerArguments == nullptr || gPlayerOutputs == nullptr)
    {
        if (!written)
            EndPlayerWithError(1, "OrvexPlayer: a screen shot could not be stored");
        return;
    }
    // A run ended early by the game, or a frame that never reached a present, took no picture.
    const std::string& screenshot = gPlayerArguments->screenshot;
    if (!screenshot.empty() &&
        (IsScreenshotRequested() || gPlayerController->GetFramesRun() < gPlayerArguments->frames))
    {
        LogPrintf("OrvexPlayer: the last frame was not presented, so %s was not written\n", screenshot.c_str());
        written = false;
    }
    written = gPlayerOutputs->CheckWritten(gPlayerController->GetRequestedPictures()) && written;
    if (!written)
        EndPlayerWithError(1, "OrvexPlayer: the run did not write every file it was asked for");
}

// A script's quit ends the process from inside the frame step.
void OnScriptQuit()
{
    FinishRunOutputs();
    if (GetPlayerExitCode() == 0)
        ReportFramesRun();
}

// The player's quit signals are handled from the start until the entry returns.
class QuitSignalScope
{
public:
    QuitSignalScope() { InstallQuitSignalHandlers(); }
    ~QuitSignalScope() { RemoveQuitSignalHandlers(); }
    QuitSignalScope(const QuitSignalScope&) = delete;
    QuitSignalScope& operator=(const QuitSignalScope&) = delete;
};

std::unique_ptr<HostBackEnd> ChooseBackEnd(const PlayerArguments& arguments)
{
    HeadlessBackEnd::Options headless;
    if (arguments.width > 0)
    {
        headless.screenWidth = float(arguments.width);
        headless.screenHeight = float(arguments.height);
    }
    if (IsBatchmode())
    {
        headless.graphics = false;
        return std::make_unique<HeadlessBackEnd>(headless);
    }
    if (SdlBackEnd::IsDisplayAvailable())
    {
        SdlBackEnd::Options window;
        if (arguments.width > 0)
        {
            window.windowWidth = arguments.width;
            window.windowHeight = arguments.height;
        }
        return std::make_unique<SdlBackEnd>(window);
    }
    return std::make_unique<HeadlessBackEnd>(headless);
}
} // namespace

int RunPlayer(int argc, char** argv, PlayerLibraryRegistration registerLibraries)
{
    PlayerArguments arguments;
    switch (ParseArguments(argc, argv, arguments))
    {
    case kParsedHelp:
        PrintHelp();
        return 0;
    case kParseFailed:
        return 2;
    case kParsedRun:
        break;
    }
    // Before any library (SDL's event loop) puts a handler of its own in.
    const QuitSignalScope quitSignals;
    // Found before the run, not after playing it for nothing.
    PlayerOutputs outputs;
    if (!arguments.screenshot.empty())
        outputs.AddFile("the screenshot", arguments.screenshot);
    if (!arguments.pictures.empty())
        outputs.AddFolder("the pictures into", arguments.pictures);
    if (!arguments.record.empty())
        outputs.AddFile("the recorded input", arguments.record);
    if (!arguments.audioWav.empty())
        outputs.AddFile("the sound", arguments.audioWav);
    if (!outputs.CheckWritable())
        return 1;

    CheckSystemAtStartup();
    // Chosen before the engine opens its audio output; headless runs mix a frame's share of
    // samples each frame, so the file repeats exactly.
    if (!arguments.audioWav.empty())
        AudioKit::SetOutputOverride(AudioKit::kOutputWavWriter, arguments.audioWav.c_str());
    // The engine's one-time set-up, then its command line.
    InitPlatformCommandLine(argc, const_cast<const char**>(argv));
    // Every library's classes, transfer functions and slots, bottom up.
    RegisterShellLibrary();
    // The executable's own script classes join the game's assembly before the script
    // manager loads it.
    if (registerLibraries != nullptr)
        registerLibraries();
    // A wrapper whose native nobody registered would fail at its first call; the start-up
    // has named each one, so the player stops here instead.
    if (ScriptingRuntimeStartup(argc, argv) != 0)
    {
        std::fputs("OrvexPlayer: the scripting API binds internal calls that are not registered\n", stderr);
        return 1;
    }
    const ShellPreferencesScope preferences(GetLibraryPath());
    if (ScriptingRuntimeOperation rootDomain = GetScriptingRuntimeHooks().initializeRootDomain)
        rootDomain();
    std::fprintf(stderr, "-> registered mono modules %p\n", static_cast<const void*>(kRegisteredScriptingModules));
    EnableGyroscope();
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<HostBackEnd> backEnd = ChooseBackEnd(arguments);
    LogPrintf("OrvexPlayer: %s host%s\n", backEnd->GetName(), backEnd->HasGraphics() ? "" : " without graphics");
    // Only a window has touches and a mouse to record.
    if (!arguments.record.empty() && dynamic_cast<SdlBackEnd*>(backEnd.get()) == nullptr)
    {
        LogPrintf("OrvexPlayer: -record needs a window; the %s host has no touches to record\n", backEnd->GetName());
        return 2;
    }
    // Headless frames keep the refresh clock's time and loads end in frames, not by the
    // worker's speed, so runs repeat exactly.
    const bool headless = dynamic_cast<HeadlessBackEnd*>(backEnd.get()) != nullptr;
    if (headless)
    {
        SetTimeManagerRealtimeClock(&GetRunLoopTime);
        SetPreloadingLockedToFrames(true);
    }
    if (!arguments.dataFolder.empty())
        SetApplicationDataFolder(arguments.dataFolder);

    SetMainQueueSource(&RunHttpCallbacks);
    OrvexAppController controller;
    gPlayerController = &controller;
    controller.SetBundlePath(ExecutableFolder());
    controller.SetFrameLimit(arguments.frames);
    controller.SetLastFrameScreenshot(arguments.screenshot);
    controller.SetFramePictures(arguments.pictures);
    gPlayerArguments = &arguments;
    gPlayerOutputs = &outputs;
    SetScriptQuitObserver(&OnScriptQuit);
    ResetPlayerExitStatus();
    int result = ApplicationMain(*backEnd, controller);
    FinishRunOutputs();
    // A data file that could not load or an output that could not be written ends the run
    // with its own code, even where the quit itself went cleanly.
    if (const int failure = GetPlayerExitCode(); failure != 0 && result == 0)
        result = failure;
    if (result == 0)
        ReportFramesRun();
    SetScriptQuitObserver(nullptr);
    SetTimeManagerRealtimeClock(nullptr);
    SetPreloadingLockedToFrames(false);
    ReleaseShellRecords();
    gPlayerController = nullptr;
    gPlayerArguments = nullptr;
    gPlayerOutputs = nullptr;
    ShutdownScriptingRuntime();
    return result;
}
