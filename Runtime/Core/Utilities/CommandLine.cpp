#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/AsciiCase.h"

namespace
{
int gArgc = 0;
const char** gArgv = nullptr;
bool gBatchmode = false;
bool gAutomated = false;
bool gRunUnitTests = false;

// argument == "-" + name, ignoring ASCII letter case (never the locale's).
bool MatchesOption(const char* argument, const char* name)
{
    if (argument == nullptr || name == nullptr || argument[0] != '-')
        return false;
    const char* a = argument + 1;
    const char* n = name;
    for (; *a != '\0' && *n != '\0'; ++a, ++n)
    {
        if (ToLowerASCII(*a) != ToLowerASCII(*n))
            return false;
    }
    return *a == '\0' && *n == '\0';
}

int FindOption(const char* name)
{
    for (int i = 0; i < gArgc; ++i)
    {
        if (MatchesOption(gArgv[i], name))
            return i;
    }
    return -1;
}
} // namespace

void SetupArgv(int argc, const char** argv)
{
    gArgc = argv != nullptr && argc > 0 ? argc : 0;
    gArgv = argv;
    gBatchmode = HasCommandLineArgument("batchmode");
    gAutomated = HasCommandLineArgument("automated");
    gRunUnitTests = HasCommandLineArgument("runUnitTests");
}

int GetArgc()
{
    return gArgc;
}
const char** GetArgv()
{
    return gArgv;
}

bool HasCommandLineArgument(const char* name)
{
    return FindOption(name) >= 0;
}

bool IsInteractiveSession()
{
    return !gBatchmode && !gAutomated;
}
bool IsBatchmode()
{
    return gBatchmode;
}
bool IsAutomated()
{
    return gAutomated;
}
bool IsRunUnitTests()
{
    return gRunUnitTests;
}

std::vector<std::string> GetValuesForArgument(const char* name)
{
    std::vector<std::string> values;
    int option = FindOption(name);
    if (option < 0)
        return values;
    for (int i = option + 1; i < gArgc; ++i)
    {
        const char* argument = gArgv[i];
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetFirstValueForArgument(const char* name)
{
    std::vector<std::string> values = GetValuesForArgument(name);
    return values.empty() ? std::string() : values[0];
}
