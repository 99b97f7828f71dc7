#include "ScriptAPI/ScriptAPIRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/UnusedEngineClasses.h"

void RegisterScriptAPIClasses()
{
    RegisterScriptingRuntimeClasses();
    OrvexEngine::DefineEngineObjectClasses();
    OrvexEngine::DefineUnusedEngineClasses();
    OrvexEngine::StackTraceUtility::StaticClass();
    OrvexEngine::OrvexException::StaticClass();
}
