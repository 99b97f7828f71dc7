#include "Runtime/iOS/ScriptBindings/ShellScriptBindings.h"
#include "Runtime/iOS/ScriptBindings/InputNatives.h"

void RegisterShellScriptBindings()
{
    RegisterInputNatives();
}
