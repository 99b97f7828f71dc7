#include "Runtime/iOS/ScriptBindings/ShellScriptBindings.h"
#include "Runtime/iOS/ScriptBindings/InputNatives.h"
#include "Runtime/iOS/ScriptBindings/PlayerPrefsNatives.h"

void RegisterShellScriptBindings()
{
    RegisterInputNatives();
    RegisterPlayerPrefsNatives();
}
