#include "Classes/Orvex/SystemVersion.h"

namespace
{
const int kHostMajor = 9;
const int kHostMinor = 0;
int gMajor = kHostMajor;
int gMinor = kHostMinor;
} // namespace

void SetShellSystemVersion(int major, int minor)
{
    gMajor = major;
    gMinor = minor;
}

int GetShellSystemVersionMajor()
{
    return gMajor;
}

int GetShellSystemVersionMinor()
{
    return gMinor;
}

bool IsShellSystemVersionAtLeast(int major, int minor)
{
    return gMajor > major || (gMajor == major && gMinor >= minor);
}

void ResetShellSystemVersion()
{
    gMajor = kHostMajor;
    gMinor = kHostMinor;
}
