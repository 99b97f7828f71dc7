#include "ScriptAPI/Debug.h"
#include <charconv>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Math/FloatText.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_DEBUG_CALL(name) "OrvexEngine.Debug::" name

InternalCallBinding<void(int32_t, const ScriptString&, const ScriptingObject*)> gInternalLog(
    ORVEX_DEBUG_CALL("Internal_Log(System.Int32,System.String,OrvexEngine.Object)"));
InternalCallBinding<void(const ScriptingObject*, const ScriptingObject*)> gInternalLogException(
    ORVEX_DEBUG_CALL("Internal_LogException(System.Exception,OrvexEngine.Object)"));
InternalCallBinding<void(Vector3*, Vector3*, Color*, float, bool)> gDrawLine(ORVEX_DEBUG_CALL(
    "INTERNAL_CALL_DrawLine(OrvexEngine.Vector3&,OrvexEngine.Vector3&,OrvexEngine.Color&,System.Single,System.Boolean)"));
InternalCallBinding<bool()> gIsDebugBuild(ORVEX_DEBUG_CALL("get_isDebugBuild()"));

enum
{
    kLevelLog = 0,
    kLevelWarning = 1,
    kLevelError = 2,
};

std::string ClassFullName(const ScriptingClass* klass)
{
    if (klass == nullptr)
        return std::string();
    const std::string ns = klass->GetNamespace() != nullptr ? klass->GetNamespace() : "";
    return ns.empty() ? std::string(klass->GetName()) : ns + "." + klass->GetName();
}

template <class N> std::string Decimal(N value)
{
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// The message's ToString(); the value must not be null.
ScriptString TextOf(const ScriptValue& message)
{
    switch (message.GetKind())
    {
    case ScriptValue::kBool:
        return ScriptString(message.AsBool() ? "True" : "False");
    case ScriptValue::kInt32:
        return ScriptString(std::string_view(Decimal(message.AsInt32())));
    case ScriptValue::kInt64:
        return ScriptString(std::string_view(Decimal(message.AsInt64())));
    case ScriptValue::kFloat:
        return ScriptString(std::string_view(FormatFloat(message.AsFloat(), "")));
    case ScriptValue::kDouble:
    {
        char buffer[64];
        const std::to_chars_result result =
            std::to_chars(buffer, buffer + sizeof(buffer), message.AsDouble(), std::chars_format::general, 15);
        return ScriptString(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    }
    case ScriptValue::kChar:
    {
        const char16_t unit = message.AsChar();
        return ScriptString::FromUtf16(&unit, 1);
    }
    case ScriptValue::kString:
        return message.AsString();
    case ScriptValue::kObject:
        if (const Object* object = dynamic_cast<const Object*>(message.AsObject()))
            return object->ToString();
        return ScriptString(std::string_view(ClassFullName(message.GetValueClass())));
    default:
        return ScriptString(std::string_view(ClassFullName(message.GetValueClass())));
    }
}

ScriptString TextOrNull(const ScriptValue& message)
{
    return message.GetKind() == ScriptValue::kNull ? ScriptString("Null") : TextOf(message);
}

ScriptString TextOrThrow(const ScriptValue& message)
{
    if (message.GetKind() == ScriptValue::kNull)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return TextOf(message);
}
} // namespace

void Debug::Internal_Log(int32_t level, const ScriptString& msg, const Ref<Object>& obj)
{
    gInternalLog(level, msg, obj.Get());
}

void Debug::Internal_LogException(const Ref<Exception>& exception, const Ref<Object>& obj)
{
    gInternalLogException(exception.Get(), obj.Get());
}

void Debug::INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration, bool depthTest)
{
    gDrawLine(&start, &end, &color, duration, depthTest);
}

void Debug::Log(const ScriptValue& message)
{
    Internal_Log(kLevelLog, TextOrNull(message), nullptr);
}

void Debug::LogError(const ScriptValue& message)
{
    Internal_Log(kLevelError, TextOrNull(message), nullptr);
}

void Debug::LogError(const ScriptValue& message, const Ref<Object>& context)
{
    Internal_Log(kLevelError, TextOrThrow(message), context);
}

void Debug::LogWarning(const ScriptValue& message)
{
    Internal_Log(kLevelWarning, TextOrThrow(message), nullptr);
}

void Debug::LogWarning(const ScriptValue& message, const Ref<Object>& context)
{
    Internal_Log(kLevelWarning, TextOrThrow(message), context);
}

void Debug::LogException(const Ref<Exception>& exception)
{
    Internal_LogException(exception, nullptr);
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color)
{
    Vector3 from = start;
    Vector3 to = end;
    Color lineColor = color;
    INTERNAL_CALL_DrawLine(from, to, lineColor, 0.0f, true);
}

void Debug::DrawLine(const Vector3& start, const Vector3& end)
{
    DrawLine(start, end, Color::get_white());
}

bool Debug::get_isDebugBuild()
{
    return gIsDebugBuild();
}

void DefineApplicationClasses()
{
    Application::StaticClass();
    Debug::StaticClass();
    ScriptEnumClassOf<LogType>();
    ScriptEnumClassOf<RuntimePlatform>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Debug, "OrvexEngine.dll", "OrvexEngine", "Debug", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
