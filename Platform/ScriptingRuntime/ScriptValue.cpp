#include "Platform/ScriptingRuntime/ScriptValue.h"
#include <vector>
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

namespace
{
ScriptingObject* Retained(ScriptingObject* object)
{
    if (object != nullptr)
        AddScriptObjectReference(object);
    return object;
}
} // namespace

ScriptValue::ScriptValue(bool value) : m_Kind(kBool), m_Integer(0), m_Object(nullptr)
{
    m_Bool = value;
}
ScriptValue::ScriptValue(int32_t value) : m_Kind(kInt32), m_Integer(value), m_Object(nullptr) {}
ScriptValue::ScriptValue(int64_t value) : m_Kind(kInt64), m_Integer(value), m_Object(nullptr) {}
ScriptValue::ScriptValue(float value) : m_Kind(kFloat), m_Integer(0), m_Object(nullptr)
{
    m_Float = value;
}
ScriptValue::ScriptValue(double value) : m_Kind(kDouble), m_Integer(0), m_Object(nullptr)
{
    m_Double = value;
}
ScriptValue::ScriptValue(char16_t value) : m_Kind(kChar), m_Integer(0), m_Object(nullptr)
{
    m_Char = value;
}
ScriptValue::ScriptValue(const ScriptString& value)
    : m_Kind(value.IsNull() ? kNull : kString), m_Integer(0), m_Object(Retained(value.GetObject()))
{
}
ScriptValue::ScriptValue(const char* utf8) : ScriptValue(ScriptString(utf8)) {}
ScriptValue::ScriptValue(ScriptingObject* object)
    : m_Kind(object == nullptr ? kNull : kObject), m_Integer(0), m_Object(Retained(object))
{
}

ScriptValue ScriptValue::Struct(ScriptingClass* klass, const void* value)
{
    ScriptValue result;
    result.m_Kind = kStruct;
    result.m_Object = Retained(ScriptingBox::Create(klass, value));
    return result;
}

ScriptValue ScriptValue::List(const ScriptValue* values, size_t count)
{
    ScriptingArray* array = ScriptingArray::Create(GetScriptingCoreClasses().object, static_cast<int32_t>(count));
    ScriptValue result;
    result.m_Kind = kList;
    result.m_Object = Retained(array);
    for (size_t i = 0; i < count; ++i)
        array->SetReference(static_cast<int32_t>(i), BoxScriptValue(values[i]).Get());
    return result;
}

ScriptValue::ScriptValue(const ScriptValue& other) : ScriptValue()
{
    CopyFrom(other);
}

ScriptValue::ScriptValue(ScriptValue&& other) noexcept : m_Kind(other.m_Kind), m_Integer(other.m_Integer), m_Object(other.m_Object)
{
    other.m_Kind = kNull;
    other.m_Object = nullptr;
}

ScriptValue& ScriptValue::operator=(const ScriptValue& other)
{
    if (this != &other)
    {
        ScriptingObject* previous = m_Object;
        m_Object = nullptr;
        CopyFrom(other);
        if (previous != nullptr)
            ReleaseScriptObjectReference(previous);
    }
    return *this;
}

ScriptValue& ScriptValue::operator=(ScriptValue&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        m_Kind = other.m_Kind;
        m_Integer = other.m_Integer;
        m_Object = other.m_Object;
        other.m_Kind = kNull;
        other.m_Object = nullptr;
    }
    return *this;
}

ScriptValue::~ScriptValue()
{
    Clear();
}

void ScriptValue::Clear()
{
    if (m_Object != nullptr)
    {
        ScriptingObject* object = m_Object;
        m_Object = nullptr;
        ReleaseScriptObjectReference(object);
    }
    m_Kind = kNull;
}

void ScriptValue::CopyFrom(const ScriptValue& other)
{
    m_Kind = other.m_Kind;
    m_Integer = other.m_Integer;
    m_Object = Retained(other.m_Object);
}

bool ScriptValue::IsNull() const
{
    if (m_Kind == kNull)
        return true;
    return m_Kind == kObject && !ScriptObjectIsAlive(m_Object);
}

ScriptString ScriptValue::AsString() const
{
    return m_Kind == kString ? ScriptString(static_cast<ScriptingStringObject*>(m_Object)) : ScriptString();
}

ScriptingClass* ScriptValue::GetStructClass() const
{
    return m_Kind == kStruct ? m_Object->GetScriptingClass() : nullptr;
}

const void* ScriptValue::GetStructData() const
{
    return m_Kind == kStruct ? static_cast<ScriptingBox*>(m_Object)->GetData() : nullptr;
}

size_t ScriptValue::GetListCount() const
{
    return m_Kind == kList ? static_cast<size_t>(static_cast<ScriptingArray*>(m_Object)->GetLength()) : 0;
}

ScriptValue ScriptValue::GetListElement(size_t index) const
{
    if (index >= GetListCount())
        return ScriptValue();
    return UnboxScriptValue(static_cast<ScriptingArray*>(m_Object)->GetReference(static_cast<int32_t>(index)));
}

ScriptingClass* ScriptValue::GetValueClass() const
{
    const ScriptingCoreClasses& core = GetScriptingCoreClasses();
    switch (m_Kind)
    {
    case kNull: return nullptr;
    case kBool: return core.boolean;
    case kInt32: return core.int32;
    case kInt64: return core.int64;
    case kFloat: return core.single;
    case kDouble: return core.doubleClass;
    case kChar: return core.charClass;
    default: return m_Object->GetScriptingClass();
    }
}

namespace
{
template <class T> Ref<ScriptingObject> Box(ScriptingClass* klass, T value)
{
    return ScriptingBox::Create(klass, &value);
}
} // namespace

Ref<ScriptingObject> BoxScriptValue(const ScriptValue& value)
{
    const ScriptingCoreClasses& core = GetScriptingCoreClasses();
    switch (value.GetKind())
    {
    case ScriptValue::kNull: return nullptr;
    case ScriptValue::kBool: return Box(core.boolean, value.AsBool());
    case ScriptValue::kInt32: return Box(core.int32, value.AsInt32());
    case ScriptValue::kInt64: return Box(core.int64, value.AsInt64());
    case ScriptValue::kFloat: return Box(core.single, value.AsFloat());
    case ScriptValue::kDouble: return Box(core.doubleClass, value.AsDouble());
    case ScriptValue::kChar: return Box(core.charClass, value.AsChar());
    case ScriptValue::kStruct:
        // A box of its own: whoever receives the box may change the value in place.
        return ScriptingBox::Create(value.GetStructClass(), value.GetStructData());
    default: return value.AsObject();
    }
}

ScriptValue ReadScriptValue(ScriptingClass* valueClass, const void* data)
{
    ScriptingClass* stored = valueClass->IsEnum() ? valueClass->GetElementClass() : valueClass;
    switch (stored->GetType()->typeCode)
    {
    case kScriptTypeBoolean: return ScriptValue(*static_cast<const bool*>(data));
    case kScriptTypeChar: return ScriptValue(*static_cast<const char16_t*>(data));
    case kScriptTypeI1: return ScriptValue(int32_t(*static_cast<const int8_t*>(data)));
    case kScriptTypeU1: return ScriptValue(int32_t(*static_cast<const uint8_t*>(data)));
    case kScriptTypeI2: return ScriptValue(int32_t(*static_cast<const int16_t*>(data)));
    case kScriptTypeU2: return ScriptValue(int32_t(*static_cast<const uint16_t*>(data)));
    case kScriptTypeI4: return ScriptValue(*static_cast<const int32_t*>(data));
    case kScriptTypeU4: return ScriptValue(int64_t(*static_cast<const uint32_t*>(data)));
    case kScriptTypeI8: return ScriptValue(*static_cast<const int64_t*>(data));
    case kScriptTypeU8: return ScriptValue(int64_t(*static_cast<const uint64_t*>(data)));
    case kScriptTypeR4: return ScriptValue(*static_cast<const float*>(data));
    case kScriptTypeR8: return ScriptValue(*static_cast<const double*>(data));
    default: return ScriptValue::Struct(valueClass, data);
    }
}

ScriptValue UnboxScriptValue(ScriptingObject* object)
{
    if (object == nullptr)
        return ScriptValue();
    ScriptingClass* klass = object->GetScriptingClass();
    const ScriptingCoreClasses& core = GetScriptingCoreClasses();
    if (klass == core.string)
        return ScriptValue(ScriptString(static_cast<ScriptingStringObject*>(object)));
    if (klass->IsArray() && klass->GetElementClass() == core.object)
    {
        ScriptingArray* array = static_cast<ScriptingArray*>(object);
        const int32_t length = array->GetLength();
        std::vector<ScriptValue> values;
        values.reserve(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i)
            values.push_back(UnboxScriptValue(array->GetReference(i)));
        return ScriptValue::List(values.data(), values.size());
    }
    if (!klass->IsValueType())
        return ScriptValue(object);
    return ReadScriptValue(klass, static_cast<ScriptingBox*>(object)->GetData());
}
