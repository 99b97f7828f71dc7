// Process entry of the player: brings the engine runtime up, reports it, and shuts down.
#include <string>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"

int main(int argc, char** argv)
{
    SetupArgv(argc, const_cast<const char**>(argv));
    StartEngineRuntime();
    LogPrintf("OrvexPlayer: engine runtime started\n");

    // The preferences store lives in the application's library folder.
    std::string error;
    if (const char* library = GetLibraryPath())
    {
        if (!SetStandardUserDefaultsFolder(library, &error))
            ErrorString(error.c_str());
        else
            LogPrintf("OrvexPlayer: preferences in %s\n", library);
    }
    else
        ErrorString("No home folder: preferences are kept in memory only");

    StopEngineRuntime();
    LogPrintf("OrvexPlayer: engine runtime stopped\n");
    return 0;
}
