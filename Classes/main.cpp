// Process entry of the player: brings the engine runtime up, reports it, and shuts down.
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

static void ReportStartedRuntime()
{
    MemoryManager& memory = GetMemoryManager();
    std::string allocators;
    for (int i = 0; i < memory.GetAllocatorCount(); ++i)
    {
        if (!allocators.empty())
            allocators += ", ";
        allocators += memory.GetAllocator(i)->GetName();
    }
    LogPrintf("OrvexPlayer: engine runtime started\n");
    LogPrintf("  memory manager: %s, allocators %s\n", memory.IsInitialized() ? "initialised" : "not initialised",
              allocators.c_str());
    LogPrintf("  static initialisers registered: %d\n", GetStaticInitCleanupCount());
    LogPrintf("  batch mode: %s\n", IsBatchmode() ? "yes" : "no");
}

int main(int argc, char** argv)
{
    SetupArgv(argc, const_cast<const char**>(argv));
    StartEngineRuntime();
    ReportStartedRuntime();

    // The preferences store lives in the application's library folder.
    std::string error;
    if (const char* library = GetLibraryPath())
    {
        if (!SetStandardUserDefaultsFolder(library, &error))
            ErrorString(error.c_str());
        else
            LogPrintf("  preferences: %s\n", library);
    }
    else
        ErrorString("No home folder: preferences are kept in memory only");

    StopEngineRuntime();
    LogPrintf("OrvexPlayer: engine runtime stopped\n");
    return 0;
}
