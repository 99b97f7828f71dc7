#pragma once
// The API's maths value types and the engine's have one layout, field for field (Vector3 and
// Vector3f, Quaternion and Quaternionf, Matrix4x4 and Matrix4x4f, Bounds and AABB, Ray and
// Ray): natives convert between them by copying the bytes.
#include <cstring>
#include <type_traits>

template <class To, class From> To Convert(const From& value)
{
    static_assert(sizeof(To) == sizeof(From), "only types of one layout convert");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "plain data only");
    To result;
    std::memcpy(static_cast<void*>(&result), &value, sizeof(To));
    return result;
}
