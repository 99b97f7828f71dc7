#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

void RegisterScriptingRuntimeClasses()
{
    GetScriptingCoreClasses();
    RegisterScriptExceptionClasses();
    ScriptEnumerator::StaticClass();
    ScriptStructClassOf<YieldInstruction>();
}
