#pragma once
// A boxed value: null, bool, integers, floats, char16, string, object reference, struct blob
// or list. It carries arguments of calls by name (SendMessage, Invoke, animation events)
// and results of invocations.
#include <cstddef>
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptString.h"

class ScriptingArray;

class ScriptValue
{
public:
    enum Kind : uint8_t
    {
        kNull,
        kBool,
        kInt32,
        kInt64,
        kFloat,
        kDouble,
        kChar,
        kString,
        kObject,
        kStruct,
        kList,
    };

    ScriptValue() : m_Kind(kNull), m_Integer(0), m_Object(nullptr) {}
    ScriptValue(std::nullptr_t) : ScriptValue() {}
    ScriptValue(bool value);
    ScriptValue(int32_t value);
    ScriptValue(int64_t value);
    ScriptValue(uint32_t value) : ScriptValue(static_cast<int64_t>(value)) {}
    ScriptValue(float value);
    ScriptValue(double value);
    ScriptValue(char16_t value);
    ScriptValue(const ScriptString& value);
    ScriptValue(const char* utf8);
    // Any script object; a null pointer is null.
    ScriptValue(ScriptingObject* object);
    template <class T> ScriptValue(const Ref<T>& object) : ScriptValue(static_cast<ScriptingObject*>(object.Get())) {}

    // A copy of a value of a value-type class.
    static ScriptValue Struct(ScriptingClass* klass, const void* value);
    static ScriptValue List(const ScriptValue* values, size_t count);

    ScriptValue(const ScriptValue& other);
    ScriptValue(ScriptValue&& other) noexcept;
    ScriptValue& operator=(const ScriptValue& other);
    ScriptValue& operator=(ScriptValue&& other) noexcept;
    ~ScriptValue();

    Kind GetKind() const { return m_Kind; }
    // Null, or a reference to nothing or to a destroyed engine object.
    bool IsNull() const;

    bool AsBool() const { return m_Bool; }
    int32_t AsInt32() const { return static_cast<int32_t>(m_Integer); }
    int64_t AsInt64() const { return m_Integer; }
    float AsFloat() const { return m_Float; }
    double AsDouble() const { return m_Double; }
    char16_t AsChar() const { return m_Char; }
    // Null unless a string.
    ScriptString AsString() const;
    // The string, struct box, list array or object; null for the other kinds.
    ScriptingObject* AsObject() const { return m_Object; }
    ScriptingClass* GetStructClass() const;
    // The struct's bytes, null for the other kinds.
    const void* GetStructData() const;
    size_t GetListCount() const;
    ScriptValue GetListElement(size_t index) const;

    // The class of the value as a boxed object would have it; null for null.
    ScriptingClass* GetValueClass() const;

private:
    void Clear();
    void CopyFrom(const ScriptValue& other);
    Kind m_Kind;
    union
    {
        bool m_Bool;
        int64_t m_Integer;
        float m_Float;
        double m_Double;
        char16_t m_Char;
    };
    // Holds one reference for the string, object, struct and list kinds.
    ScriptingObject* m_Object;
};

// The object a value stands for: boxes for value kinds, the string object, the object
// itself, an object[] of boxed elements for a list; null for null.
Ref<ScriptingObject> BoxScriptValue(const ScriptValue& value);
// The value stored at data as a value of the value-type class (primitives by their code,
// enums as their underlying integer, other structs as a copy).
ScriptValue ReadScriptValue(ScriptingClass* valueClass, const void* data);
// The value of a boxed object: primitives by their class, strings, structs, object[] as a
// list; any other object as an object.
ScriptValue UnboxScriptValue(ScriptingObject* object);
