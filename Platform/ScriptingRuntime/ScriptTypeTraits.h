#pragma once
// How a C++ type of script code maps to a runtime type, and how its values go to and come
// from ScriptValue. Conversions follow the managed invocation rules: the same type or a
// widening one (int to long or float, char to int...); anything else raises
// ArgumentException naming both types.
#include <cstdint>
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

// The core library's classes of the primitive type codes, String (14) and Object (28).
ScriptingClass* GetCoreClassForTypeCode(int32_t typeCode);
const ScriptingType* GetCoreTypeForTypeCode(int32_t typeCode);

bool ScriptValueToBool(const ScriptValue& value);
// Integral targets by type code; a value out of the target's range raises OverflowException.
int64_t ScriptValueToInteger(const ScriptValue& value, int32_t typeCode);
uint64_t ScriptValueToUnsigned(const ScriptValue& value, int32_t typeCode);
double ScriptValueToFloating(const ScriptValue& value, int32_t typeCode);
char16_t ScriptValueToChar(const ScriptValue& value);
ScriptString ScriptValueToString(const ScriptValue& value);
// The object when it is null or of the class; ArgumentException otherwise.
ScriptingObject* ScriptValueToObject(const ScriptValue& value, ScriptingClass* klass);
// The struct's bytes when the value is a struct of the class; ArgumentException otherwise.
const void* ScriptValueToStruct(const ScriptValue& value, ScriptingClass* klass);
[[noreturn]] void ThrowScriptConversionError(const ScriptValue& value, const ScriptingClass* target);

template <class T, class Enable = void> struct ScriptTypeTraits
{
    // Registered structs (ORVEX_SCRIPT_STRUCT) and enums (ORVEX_SCRIPT_ENUM).
    static ScriptingClass* Class()
    {
        if constexpr (std::is_enum_v<T>)
            return ScriptEnumClassOf<T>();
        else
            return ScriptStructClassOf<T>();
    }
    static const ScriptingType* Type();
    static ScriptValue ToValue(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            return ScriptValue(static_cast<int64_t>(value));
        else
            return ScriptValue::Struct(Class(), &value);
    }
    static T FromValue(const ScriptValue& value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            if (value.GetKind() != ScriptValue::kInt32 && value.GetKind() != ScriptValue::kInt64)
                ThrowScriptConversionError(value, Class());
            return static_cast<T>(value.AsInt64());
        }
        else
            return *static_cast<const T*>(ScriptValueToStruct(value, Class()));
    }
};

const ScriptingType* GetClassType(ScriptingClass* klass);
template <class T, class E> const ScriptingType* ScriptTypeTraits<T, E>::Type()
{
    return GetClassType(Class());
}

template <> struct ScriptTypeTraits<bool>
{
    static constexpr int32_t kTypeCode = kScriptTypeBoolean;
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(bool value) { return ScriptValue(value); }
    static bool FromValue(const ScriptValue& value) { return ScriptValueToBool(value); }
};

template <> struct ScriptTypeTraits<char16_t>
{
    static constexpr int32_t kTypeCode = kScriptTypeChar;
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(char16_t value) { return ScriptValue(value); }
    static char16_t FromValue(const ScriptValue& value) { return ScriptValueToChar(value); }
};

template <class T> constexpr int32_t IntegralTypeCode()
{
    if constexpr (sizeof(T) == 1)
        return std::is_signed_v<T> ? kScriptTypeI1 : kScriptTypeU1;
    else if constexpr (sizeof(T) == 2)
        return std::is_signed_v<T> ? kScriptTypeI2 : kScriptTypeU2;
    else if constexpr (sizeof(T) == 4)
        return std::is_signed_v<T> ? kScriptTypeI4 : kScriptTypeU4;
    else
        return std::is_signed_v<T> ? kScriptTypeI8 : kScriptTypeU8;
}

template <class T>
struct ScriptTypeTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char16_t> && !std::is_same_v<T, char>>>
{
    static constexpr int32_t kTypeCode = IntegralTypeCode<T>();
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(T value)
    {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
            return ScriptValue(static_cast<int32_t>(value));
        else
            return ScriptValue(static_cast<int64_t>(value));
    }
    static T FromValue(const ScriptValue& value)
    {
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(ScriptValueToInteger(value, kTypeCode));
        else
            return static_cast<T>(ScriptValueToUnsigned(value, kTypeCode));
    }
};

template <class T> struct ScriptTypeTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static constexpr int32_t kTypeCode = sizeof(T) == 4 ? kScriptTypeR4 : kScriptTypeR8;
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(T value) { return ScriptValue(value); }
    static T FromValue(const ScriptValue& value) { return static_cast<T>(ScriptValueToFloating(value, kTypeCode)); }
};

template <> struct ScriptTypeTraits<ScriptString>
{
    static constexpr int32_t kTypeCode = kScriptTypeString;
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(const ScriptString& value) { return ScriptValue(value); }
    static ScriptString FromValue(const ScriptValue& value) { return ScriptValueToString(value); }
};

// System.Object parameters take any value as it is.
template <> struct ScriptTypeTraits<ScriptValue>
{
    static constexpr int32_t kTypeCode = kScriptTypeObject;
    static const ScriptingType* Type() { return GetCoreTypeForTypeCode(kTypeCode); }
    static ScriptingClass* Class() { return GetCoreClassForTypeCode(kTypeCode); }
    static ScriptValue ToValue(const ScriptValue& value) { return value; }
    static ScriptValue FromValue(const ScriptValue& value) { return value; }
};

template <class U> struct ScriptTypeTraits<Ref<U>>
{
    static ScriptingClass* Class() { return U::StaticClass(); }
    static const ScriptingType* Type() { return GetClassType(Class()); }
    static ScriptValue ToValue(const Ref<U>& value) { return ScriptValue(value); }
    static Ref<U> FromValue(const ScriptValue& value)
    {
        return Ref<U>(static_cast<U*>(ScriptValueToObject(value, Class())));
    }
};

// The runtime type of a C++ type of script code.
template <class T> const ScriptingType* ScriptTypeOf()
{
    return ScriptTypeTraits<std::remove_cv_t<std::remove_reference_t<T>>>::Type();
}
template <class T> ScriptingClass* ScriptClassOf()
{
    return ScriptTypeTraits<std::remove_cv_t<std::remove_reference_t<T>>>::Class();
}
