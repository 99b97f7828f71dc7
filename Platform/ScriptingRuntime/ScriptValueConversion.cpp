#include <cstdio>
#include <limits>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

void ThrowScriptConversionError(const ScriptValue& value, const ScriptingClass* target)
{
    char from[256];
    char to[256];
    if (value.GetValueClass() != nullptr)
        FormatScriptClassFullName(value.GetValueClass(), from, sizeof(from));
    else
        std::snprintf(from, sizeof(from), "null");
    FormatScriptClassFullName(target, to, sizeof(to));
    ThrowScriptException(ArgumentException::StaticClass(), "Object of type '%s' cannot be converted to type '%s'.", from, to);
}

bool ScriptValueToBool(const ScriptValue& value)
{
    if (value.GetKind() != ScriptValue::kBool)
        ThrowScriptConversionError(value, GetCoreClassForTypeCode(kScriptTypeBoolean));
    return value.AsBool();
}

char16_t ScriptValueToChar(const ScriptValue& value)
{
    if (value.GetKind() != ScriptValue::kChar)
        ThrowScriptConversionError(value, GetCoreClassForTypeCode(kScriptTypeChar));
    return value.AsChar();
}

namespace
{
bool IntegerOf(const ScriptValue& value, int64_t* out)
{
    switch (value.GetKind())
    {
    case ScriptValue::kInt32:
    case ScriptValue::kInt64: *out = value.AsInt64(); return true;
    case ScriptValue::kChar: *out = value.AsChar(); return true;
    default: return false;
    }
}

struct IntegerRange
{
    int64_t minimum;
    uint64_t maximum;
};

IntegerRange RangeOf(int32_t typeCode)
{
    switch (typeCode)
    {
    case kScriptTypeI1: return {-128, 127};
    case kScriptTypeU1: return {0, 255};
    case kScriptTypeI2: return {-32768, 32767};
    case kScriptTypeU2: return {0, 65535};
    case kScriptTypeI4: return {std::numeric_limits<int32_t>::min(), uint64_t(std::numeric_limits<int32_t>::max())};
    case kScriptTypeU4: return {0, std::numeric_limits<uint32_t>::max()};
    case kScriptTypeI8: return {std::numeric_limits<int64_t>::min(), uint64_t(std::numeric_limits<int64_t>::max())};
    default: return {0, std::numeric_limits<uint64_t>::max()};
    }
}

int64_t CheckedInteger(const ScriptValue& value, int32_t typeCode)
{
    int64_t integer;
    if (!IntegerOf(value, &integer))
        ThrowScriptConversionError(value, GetCoreClassForTypeCode(typeCode));
    const IntegerRange range = RangeOf(typeCode);
    if (integer < range.minimum || (integer > 0 && uint64_t(integer) > range.maximum))
    {
        char to[64];
        FormatScriptClassFullName(GetCoreClassForTypeCode(typeCode), to, sizeof(to));
        ThrowScriptException(OverflowException::StaticClass(), "Value was either too large or too small for %s.", to);
    }
    return integer;
}
} // namespace

int64_t ScriptValueToInteger(const ScriptValue& value, int32_t typeCode)
{
    return CheckedInteger(value, typeCode);
}

uint64_t ScriptValueToUnsigned(const ScriptValue& value, int32_t typeCode)
{
    return static_cast<uint64_t>(CheckedInteger(value, typeCode));
}

double ScriptValueToFloating(const ScriptValue& value, int32_t typeCode)
{
    switch (value.GetKind())
    {
    case ScriptValue::kFloat: return value.AsFloat();
    case ScriptValue::kDouble:
        if (typeCode == kScriptTypeR8)
            return value.AsDouble();
        break;
    case ScriptValue::kInt32:
    case ScriptValue::kInt64: return static_cast<double>(value.AsInt64());
    case ScriptValue::kChar: return value.AsChar();
    default: break;
    }
    ThrowScriptConversionError(value, GetCoreClassForTypeCode(typeCode));
}

ScriptString ScriptValueToString(const ScriptValue& value)
{
    if (value.GetKind() == ScriptValue::kNull)
        return ScriptString();
    if (value.GetKind() != ScriptValue::kString)
        ThrowScriptConversionError(value, GetCoreClassForTypeCode(kScriptTypeString));
    return value.AsString();
}

ScriptingObject* ScriptValueToObject(const ScriptValue& value, ScriptingClass* klass)
{
    if (value.GetKind() == ScriptValue::kNull)
        return nullptr;
    ScriptingObject* object = value.AsObject();
    if (object == nullptr || !object->GetScriptingClass()->IsSubclassOf(klass))
        ThrowScriptConversionError(value, klass);
    return object;
}

const void* ScriptValueToStruct(const ScriptValue& value, ScriptingClass* klass)
{
    if (value.GetKind() != ScriptValue::kStruct || value.GetStructClass() != klass)
        ThrowScriptConversionError(value, klass);
    return value.GetStructData();
}
