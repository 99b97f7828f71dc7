#include "Runtime/Player/PlayerExitStatus.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/InputManager.h"

#include <atomic>

namespace
{
std::atomic<int> gExitCode{0};
}

void EndPlayerWithError(int exitCode, const char* message)
{
    ErrorString(message);
    int expected = 0;
    gExitCode.compare_exchange_strong(expected, exitCode == 0 ? 1 : exitCode);
    if (InputManager* input = GetInputManagerPtr())
        input->RequestQuit();
}

int GetPlayerExitCode()
{
    return gExitCode.load();
}

void ResetPlayerExitStatus()
{
    gExitCode.store(0);
}
