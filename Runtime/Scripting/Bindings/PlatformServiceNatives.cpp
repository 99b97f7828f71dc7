#include "Runtime/Scripting/Bindings/PlatformServiceNatives.h"
#include "Runtime/Scripting/Bindings/TimeNatives.h"

void RegisterPlatformServiceNatives()
{
    RegisterTimeNatives();
}
