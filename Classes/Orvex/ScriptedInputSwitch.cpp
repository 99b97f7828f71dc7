#include "Classes/Orvex/ScriptedInputSwitch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"

bool StartWithScriptedInputSwitch(const char* name, const char* what,
                                  const std::function<bool(const std::string& path)>& start)
{
    if (!HasCommandLineArgument(name))
        return true;
    const std::string path = GetFirstValueForArgument(name);
    if (!path.empty())
        return start(path);
    ErrorString((std::string("-") + name + " needs " + what).c_str());
    return false;
}
