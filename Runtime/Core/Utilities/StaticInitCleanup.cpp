// Bootstrap: no registry yet, until the core utilities land.
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

int RegisterStaticInitCleanup(StaticInitFunction, StaticCleanupFunction, int, void*) { return 0; }
void ExecuteStaticInitializations() {}
void ExecuteStaticCleanups() {}
