#include "Classes/ShellState.h"
#include "Platform/Host/SystemVersion.h"

namespace
{
ShellState gState;
}

ShellState& GetShellState()
{
    return gState;
}

void ResetShellState()
{
    gState = ShellState();
}

void CheckSystemVersion()
{
    const std::string version = GetHostSystemVersion();
    gState.osAtLeast70 = IsSystemVersionAtLeast(version, "7.0");
    gState.osAtLeast80 = IsSystemVersionAtLeast(version, "8.0");
    gState.osAtLeast81 = IsSystemVersionAtLeast(version, "8.1");
}
