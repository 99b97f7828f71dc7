#pragma once
// ScriptArray<T>: a typed, nullable reference to a runtime array (T[] of the scripting API),
// with the known layout of one pointer in serialized fields. Value elements are reached in
// place; reference elements (Ref<U>, ScriptString) through Get and Set.
#include <cstdint>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"

template <class T> struct IsScriptReferenceType : std::false_type
{
};
template <class U> struct IsScriptReferenceType<Ref<U>> : std::true_type
{
};
template <> struct IsScriptReferenceType<ScriptString> : std::true_type
{
};

template <class T> class ScriptArray
{
public:
    ScriptArray() = default;
    ScriptArray(std::nullptr_t) {}
    explicit ScriptArray(ScriptingArray* array) : m_Array(array) {}

    // Elements zero, or null for references.
    static ScriptArray New(int32_t length) { return ScriptArray(ScriptingArray::Create(ScriptClassOf<T>(), length)); }

    bool IsNull() const { return m_Array.Get() == nullptr; }
    // Raises NullReferenceException for a null array, as every member below does.
    int32_t Length() const { return m_Array->GetLength(); }
    ScriptingArray* GetObject() const { return m_Array.Get(); }

    T Get(int32_t index) const
    {
        m_Array->CheckIndex(index);
        if constexpr (std::is_same_v<T, ScriptString>)
            return ScriptString(static_cast<ScriptingStringObject*>(m_Array->GetReference(index)));
        else if constexpr (IsScriptReferenceType<T>::value)
            return T(static_cast<typename std::remove_pointer_t<decltype(T().Get())>*>(m_Array->GetReference(index)));
        else
            return *static_cast<const T*>(m_Array->ElementAddress(index));
    }
    void Set(int32_t index, const T& value)
    {
        m_Array->CheckIndex(index);
        if constexpr (std::is_same_v<T, ScriptString>)
            m_Array->SetReference(index, value.GetObject());
        else if constexpr (IsScriptReferenceType<T>::value)
            m_Array->SetReference(index, value.Get());
        else
            *static_cast<T*>(m_Array->ElementAddress(index)) = value;
    }
    // Value elements in place; raises IndexOutOfRangeException outside the array.
    T& operator[](int32_t index) const
    {
        static_assert(!IsScriptReferenceType<T>::value, "reference elements go through Get and Set");
        m_Array->CheckIndex(index);
        return *static_cast<T*>(m_Array->ElementAddress(index));
    }

private:
    Ref<ScriptingArray> m_Array;
};

template <class T> struct ScriptTypeTraits<ScriptArray<T>>
{
    static ScriptingClass* Class() { return ScriptClassOf<T>()->GetArrayClass(1); }
    static const ScriptingType* Type() { return GetClassType(Class()); }
    static ScriptValue ToValue(const ScriptArray<T>& value) { return ScriptValue(value.GetObject()); }
    static ScriptArray<T> FromValue(const ScriptValue& value)
    {
        return ScriptArray<T>(static_cast<ScriptingArray*>(ScriptValueToObject(value, Class())));
    }
};
