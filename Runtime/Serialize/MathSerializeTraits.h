#pragma once
// Stored forms of the math value types: vectors, quaternions and float colours ("ColorRGBA"
// r, g, b, a) as their float members, a 32-bit colour as one "unsigned int" "rgba" (version 2),
// a gradient as its keys.
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"

template <>
struct SerializeTraits<Vector2f>
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 8;
    template <class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};

template <>
struct SerializeTraits<Vector3f>
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 12;
    template <class TransferFunction>
    static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <>
struct SerializeTraits<Vector4f>
{
    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(Vector4f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template <>
struct SerializeTraits<Quaternionf>
{
    static const char* GetTypeString() { return "Quaternionf"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template <>
struct SerializeTraits<ColorRGBAf>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.r, "r");
        transfer.Transfer(data.g, "g");
        transfer.Transfer(data.b, "b");
        transfer.Transfer(data.a, "a");
    }
};

// The packed word (r in the lowest byte) is one 32-bit value, reversed as a whole in the
// other byte order.
template <>
struct SerializeTraits<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = data.GetUInt32();
        transfer.Transfer(rgba, "rgba");
        if (transfer.IsReading())
            data = ColorRGBA32(rgba);
    }
};

template <>
struct SerializeTraits<Gradient>
{
    static const char* GetTypeString() { return "GradientNEW"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = sizeof(Gradient);
    template <class TransferFunction>
    static void Transfer(Gradient& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};
