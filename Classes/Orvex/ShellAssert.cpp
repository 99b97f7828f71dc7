#include "Classes/Orvex/ShellAssert.h"
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"

bool ShellAssert(bool condition, const char* text)
{
    if (condition)
        return true;
    const std::string message = std::string("Assertion failed: ") + text;
    DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeAssert);
    return false;
}
