// Brings the engine runtime up and registers the libraries once for every fuzz target.
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetupArgv(*argc, const_cast<const char**>(*argv));
    StartEngineRuntime();
    RegisterSerializeLibrary();
    return 0;
}
