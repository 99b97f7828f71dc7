#include "Runtime/Scripting/Bindings/PlatformServiceNatives.h"
#include "Runtime/Scripting/Bindings/ApplicationNatives.h"
#include "Runtime/Scripting/Bindings/DebugNatives.h"
#include "Runtime/Scripting/Bindings/TimeNatives.h"

void RegisterPlatformServiceNatives()
{
    RegisterTimeNatives();
    RegisterApplicationNatives();
    RegisterDebugNatives();
}
