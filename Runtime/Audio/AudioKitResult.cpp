#include "Runtime/Audio/AudioKitResult.h"
#include <cstdio>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"

AudioKit::Result ReportKitResult(AudioKit::Result result, const char* sourcePath, int line, const char* callText)
{
    if (result != AudioKit::kOk)
    {
        char text[1024];
        std::snprintf(text, sizeof(text), "%s(%d) : Error executing %s (%s)", sourcePath, line, callText,
                      AudioKit::ResultString(result));
        ErrorString(text);
    }
    return result;
}
