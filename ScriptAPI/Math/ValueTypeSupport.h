#pragma once
// What the value types' Equals, GetHashCode and ToString share: exact component equality,
// the bit hash of a float, unboxing an object argument, and the "(a, b, c)" text form.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
// Equal, or both NaN; +0 equals -0.
inline bool ComponentEquals(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The float's bits read as a signed integer.
inline int32_t FloatBitsHash(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The value's data when it is a boxed T, else null.
template <class T> const T* UnboxValueType(const ScriptValue& value)
{
    if (value.GetKind() != ScriptValue::kStruct || value.GetStructClass() != ScriptStructClassOf<T>())
        return nullptr;
    return static_cast<const T*>(value.GetStructData());
}

// Calls an internal call that writes its value-type answer into the storage passed last.
template <class Result, class Binding, class... Arguments> Result CallForValue(Binding& binding, const Arguments&... arguments)
{
    Result result;
    binding(arguments..., result);
    return result;
}

// open + each value in the float format, separated by ", " + close.
ScriptString FormatComponents(const char* open, const float* values, int count, std::string_view format, const char* close);
// Squared distance under which two float vectors count as equal (one step below 1e-10).
inline constexpr float kSqrEqualityTolerance = 9.99999944e-11f;
} // namespace OrvexEngine
