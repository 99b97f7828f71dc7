// Bootstrap: stored arguments only, until the core utilities land.
#include "Runtime/Core/Utilities/CommandLine.h"

static int gArgc = 0;
static const char** gArgv = nullptr;

void SetupArgv(int argc, const char** argv)
{
    gArgc = argc;
    gArgv = argv;
}
int GetArgc() { return gArgc; }
const char** GetArgv() { return gArgv; }
