#include "Runtime/Scripting/Bindings/DebugNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
// The logger turns these into Log, Warning, Error and Assert.
int LogModeOfLevel(int32_t level)
{
    switch (static_cast<uint32_t>(level))
    {
    case 0:
        return kLogModeScriptingLog | kLogModeMayIgnoreLineNumber;
    case 1:
        return kLogModeScriptingWarning | kLogModeMayIgnoreLineNumber;
    case 2:
        return kLogModeScriptingError | kLogModeMayIgnoreLineNumber;
    default:
        return kLogModeScriptingAssertion | kLogModeMayIgnoreLineNumber;
    }
}

void InternalLog(int32_t level, const ScriptString& msg, const ScriptingObject* obj)
{
    const std::string text(msg.View());
    DebugLogMessage(text.c_str(), 0, "", 0, LogModeOfLevel(level), OptionalNativeOf(obj));
}

void InternalLogException(const ScriptingObject* exception, const ScriptingObject* obj)
{
    const Object* context = OptionalNativeOf(obj);
    LogManagedException(const_cast<ScriptingObject*>(exception), context != nullptr ? context->GetInstanceID() : 0, "");
}

// Debug lines are drawn only in the editor.
void DrawLine(OrvexEngine::Vector3*, OrvexEngine::Vector3*, OrvexEngine::Color*, float, bool) {}

bool GetIsDebugBuild()
{
    // Only the player is sure to hold build settings; without them this is no debug build.
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr && settings->IsDebugBuild();
}
} // namespace

void RegisterDebugNatives()
{
    RegisterInternalCall("OrvexEngine.Debug::Internal_Log", &InternalLog);
    RegisterInternalCall("OrvexEngine.Debug::Internal_LogException", &InternalLogException);
    RegisterInternalCall("OrvexEngine.Debug::INTERNAL_CALL_DrawLine", &DrawLine);
    RegisterInternalCall("OrvexEngine.Debug::get_isDebugBuild", &GetIsDebugBuild);
}
