#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
void CheckKind(const ScriptValue& value, ScriptValue::Kind kind)
{
    if (value.GetKind() == ScriptValue::kNull)
        throw NullReferenceException("Object reference not set to an instance of an object");
    if (value.GetKind() != kind)
        throw InvalidCastException("Specified cast is not valid.");
}
} // namespace

float GUILayoutOption::FloatValue() const
{
    CheckKind(value, ScriptValue::kFloat);
    return value.AsFloat();
}

int32_t GUILayoutOption::IntValue() const
{
    CheckKind(value, ScriptValue::kInt32);
    return value.AsInt32();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayoutOption, "OrvexEngine.dll", "OrvexEngine", "GUILayoutOption", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
