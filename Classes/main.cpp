// Process entry of the player: OrvexPlayer [-batchmode] [-frames N] [-input file] [data folder].
// Starts the engine over the player data ("Data" beside the executable unless a folder is
// given), loads the first level, runs frames until the game quits or N frames have run,
// and shuts down.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"
#include "Tools/PlayerDataScripts/PlayerDataScripts.h"

namespace
{
// Recorded input counts time in frames of this rate.
const double kScriptedInputFrameRate = 60.0;

struct PlayerArguments
{
    std::string dataFolder;
    // -1: until the game quits.
    long frames = -1;
};

enum ParseResult
{
    kParsedRun,
    kParsedHelp,
    kParseFailed,
};

const char kUsage[] =
    "Usage: OrvexPlayer [-batchmode] [-frames N] [-input file] [data folder]\n"
    "  -batchmode     run without graphics\n"
    "  -frames N      stop after N frames (0 or more); without it the run lasts until the game quits\n"
    "  -input file    play the recorded input of the file (one event a line: frame, kind, touch, x, y)\n"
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
    if (arguments.dataFolder.empty())
    {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        arguments.dataFolder = PathAppendComponent(error ? "." : executable.parent_path().string(), "Data");
    }
    arguments.dataFolder = std::filesystem::absolute(arguments.dataFolder).lexically_normal().string();
    if (arguments.dataFolder.size() > 1 && arguments.dataFolder.back() == '/')
        arguments.dataFolder.pop_back();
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

[[noreturn]] void ExitWithReason(const char* reason)
{
    LogPrintf("   %s\n", reason);
    std::exit(1);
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

    InitializeEngineStatics();
    // Every library's classes, transfer functions and slots, bottom up.
    RegisterShellLibrary();
    // The game's scripts join the game's assembly before the script manager loads it.
    RegisterPlayerDataScripts();
    ScriptingRuntimeStartup(argc, argv);
    SetUpPreferences();
    if (!IsBatchmode())
        LogPrintf("OrvexPlayer: this build has no graphics device; running without graphics\n");

    // The resources folder is the one that holds the data folder.
    const std::string resourcesFolder = PathParentDirectory(arguments.dataFolder);
    if (!PlayerInitEngineNoGraphics(arguments.dataFolder, resourcesFolder))
        ExitWithReason("engine intialization failed");
    if (!PlayerInitEngineGraphics())
        ExitWithReason("gfx intialization failed");
    PlayerLoadFirstLevel();
    if (!StartScriptedInputFromCommandLine())
        ExitWithReason("recorded input refused");
    // Without a window, touches are measured in a view of the surface's size, a point a pixel.
    UpdateSurfaceFromScreenHost();
    if (GetShellRenderingView() == nullptr)
    {
        HostRect surface;
        surface.width = float(GetScreenHost().GetSurfaceWidth());
        surface.height = float(GetScreenHost().GetSurfaceHeight());
        SetShellRenderingView(std::make_shared<HostView>(surface));
    }
    ResetInputState();
    LogPrintf("OrvexPlayer: level %d (%s) loaded, %d game objects\n", GetLoadedLevelIndex(),
              GetLoadedLevelName().c_str(), Object::FindInstanceIDsOfType(ClassID(GameObject), nullptr, false));

    long frame = 0;
    while (arguments.frames < 0 || frame < arguments.frames)
    {
        GetHttpMainQueue().RunPending();
        ApplyScriptedInputFrame(uint32_t(frame), double(frame) / kScriptedInputFrameRate);
        if (GetPlayerPause() == kPlayerRunning)
            UpdateInputForFrame();
        PlayerLoop(true, false, nullptr);
        ++frame;
        InputManager* input = GetInputManagerPtr();
        if (input != nullptr && input->ShouldQuit())
            break;
    }
    LogPrintf("OrvexPlayer: %ld frames run\n", frame);
    StopScriptedInput();
    ShutdownInputState();
    SetShellRenderingView(nullptr);

    PlayerCleanup(true);
    ShutdownScriptingRuntime();
    CleanupEngineStatics();
    return 0;
}
