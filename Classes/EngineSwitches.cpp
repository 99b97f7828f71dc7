#include "Classes/EngineSwitches.h"
#include "Runtime/Core/Utilities/AsciiCase.h"

const EngineSwitch kEngineSwitches[] = {
    {"batchmode", nullptr, "run without graphics (the null graphics device)"},
    {"automated", nullptr, "a run nobody watches: the session counts as not interactive"},
    {"threaded-graphics", nullptr, "draw through the threaded graphics device, on a render thread"},
    {"no-extensions", nullptr, "the OpenGL ES device uses none of the driver's extensions"},
    {"-no-extensions", nullptr, "the same as -no-extensions"},
    {"fmodprofiler", nullptr, "start the sound system with its profiler flag"},
    {"fmoddebuglevel", "N", "the sound system's debug level (this mixer writes no debug output)"},
};
const size_t kEngineSwitchCount = sizeof(kEngineSwitches) / sizeof(kEngineSwitches[0]);

const EngineSwitch* FindEngineSwitch(const char* argument)
{
    if (argument == nullptr || argument[0] != '-')
        return nullptr;
    for (const EngineSwitch& engineSwitch : kEngineSwitches)
        if (EqualsIgnoringCaseASCII(argument + 1, engineSwitch.name))
            return &engineSwitch;
    return nullptr;
}
