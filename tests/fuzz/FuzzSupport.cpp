// Brings the engine runtime up and registers the libraries once for every fuzz target, with
// engine logging silenced: malformed input is logged on nearly every run, and printing it
// would slow the fuzzer down many times over.
#include <cstdarg>
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"

namespace
{
int DiscardConsoleText(int, const char*, va_list)
{
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetupArgv(*argc, const_cast<const char**>(*argv));
    SetConsoleOverride(&DiscardConsoleText);
    StartEngineRuntime();
    RegisterSerializeLibrary();
    return 0;
}
