#include "Classes/Orvex/ScriptedInputSwitch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"

bool ScriptedInputFileFromCommandLine(const char* name, const char* what, std::string& path)
{
    path.clear();
    if (!HasCommandLineArgument(name))
        return true;
    path = GetFirstValueForArgument(name);
    if (!path.empty())
        return true;
    ErrorString((std::string("-") + name + " needs " + what).c_str());
    return false;
}
