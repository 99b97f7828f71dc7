// Process entry of the player: brings the engine runtime up, reports it, and shuts down.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"

int main(int argc, char** argv)
{
    SetupArgv(argc, const_cast<const char**>(argv));
    StartEngineRuntime();
    LogPrintf("OrvexPlayer: engine runtime started\n");
    StopEngineRuntime();
    LogPrintf("OrvexPlayer: engine runtime stopped\n");
    return 0;
}
