#include "Runtime/Scripting/ScriptingLibraryRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"

void RegisterScriptingBridgeLibrary()
{
    RegisterPlayerModuleLibrary();
    RegisterScriptingRuntimeClasses();
}
