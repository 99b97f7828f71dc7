#include "Runtime/Scripting/ScriptingLibraryRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Scripting/OrvexException.h"

void RegisterScriptingLibrary()
{
    RegisterPlayerModuleLibrary();
    RegisterScriptingRuntimeClasses();
    OrvexException::StaticClass();
}
