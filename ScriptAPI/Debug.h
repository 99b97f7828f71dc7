#pragma once
// Logging for game code: messages, warnings, errors and exceptions, tied to an engine
// object when given one; debug lines; the debug-build flag.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Object;

class Debug final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Debug)
public:
    // A null message logs "Null".
    static void Log(const ScriptValue& message);
    static void LogError(const ScriptValue& message);
    // A null message raises NullReferenceException.
    static void LogError(const ScriptValue& message, const Ref<Object>& context);
    static void LogWarning(const ScriptValue& message);
    static void LogWarning(const ScriptValue& message, const Ref<Object>& context);
    static void LogException(const Ref<Exception>& exception);
    // Nothing is drawn in the player.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color);
    static void DrawLine(const Vector3& start, const Vector3& end);
    static bool get_isDebugBuild();

private:
    static void Internal_Log(int32_t level, const ScriptString& msg, const Ref<Object>& obj);
    static void Internal_LogException(const Ref<Exception>& exception, const Ref<Object>& obj);
    static void INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration, bool depthTest);
};

void DefineApplicationClasses();
} // namespace OrvexEngine
