// Process entry of the player: OrvexPlayer [-batchmode] [-frames N] [data folder].
// Starts the engine over the player data ("Data" beside the executable unless a folder is
// given), loads the first level, runs frames until the game quits or N frames have run,
// and shuts down.
#include <cstdlib>
#include <filesystem>
#include <string>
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

namespace
{
struct PlayerArguments
{
    std::string dataFolder;
    // -1: until the game quits.
    long frames = -1;
};

bool ParseArguments(int argc, char** argv, PlayerArguments& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "-frames")
        {
            char* end = nullptr;
            arguments.frames = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            if (end == nullptr || *end != '\0' || arguments.frames < 0)
            {
                LogPrintf("OrvexPlayer: -frames needs a frame count of 0 or more\n");
                return false;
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
            return false;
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
    return true;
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
    if (!ParseArguments(argc, argv, arguments))
        return 2;

    InitializeEngineStatics();
    // Every library's classes, transfer functions and slots, bottom up.
    RegisterShellLibrary();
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
    LogPrintf("OrvexPlayer: level %d (%s) loaded, %d game objects\n", GetLoadedLevelIndex(),
              GetLoadedLevelName().c_str(), Object::FindInstanceIDsOfType(ClassID(GameObject), nullptr, false));

    long frame = 0;
    while (arguments.frames < 0 || frame < arguments.frames)
    {
        GetHttpMainQueue().RunPending();
        PlayerLoop(true, false, nullptr);
        ++frame;
        InputManager* input = GetInputManagerPtr();
        if (input != nullptr && input->ShouldQuit())
            break;
    }
    LogPrintf("OrvexPlayer: %ld frames run\n", frame);

    PlayerCleanup(true);
    CleanupEngineStatics();
    return 0;
}
