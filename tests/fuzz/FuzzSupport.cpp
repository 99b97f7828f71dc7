// Brings the engine runtime up once for every fuzz target.
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetupArgv(*argc, const_cast<const char**>(*argv));
    StartEngineRuntime();
    return 0;
}
