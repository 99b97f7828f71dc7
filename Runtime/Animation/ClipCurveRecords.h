#pragma once
// The records that pair a clip's legacy curves with what they animate, and their stored
// forms: rotation, position and scale curves of transforms, float curves of any property,
// object-reference curves, and compressed rotation curves.
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/SerializeTraits.h"

// The clip's records start with the clamped infinity modes.
template <class Curve> inline void SetClipCurveDefaults(Curve& curve)
{
    curve.SetPreInfinity(kWrapClamp);
    curve.SetPostInfinity(kWrapClamp);
}

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
    // The binding hash of the curve's identity (0: not computed yet); a read clears it.
    uint32_t hash = 0;

    Vector3Curve() { SetClipCurveDefaults(curve); }
    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
        if (transfer.IsReading())
            hash = 0;
    }
};

// What a float or object-reference curve animates: a property of a component found by path,
// class and (for scripts) script; stored after the curve itself.
struct AnimatedProperty
{
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    PPtr<MonoScript> script;

    template <class TransferFunction> void TransferTarget(TransferFunction& transfer)
    {
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

struct FloatCurve : AnimatedProperty
{
    AnimationCurve curve;
    // The binding hash of the curve's identity (0: not computed yet); a read clears it.
    uint32_t hash = 0;

    FloatCurve() { SetClipCurveDefaults(curve); }
    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferTarget(transfer);
        if (transfer.IsReading())
            hash = 0;
    }
};

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve : AnimatedProperty
{
    dynamic_array<PPtrKeyframe> curve;

    PPtrCurve() : curve(kMemDynamicArray) {}
    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferTarget(transfer);
    }
};

// The rotation record of the mesh library's compression, stored as curve then path.
template <>
struct SerializeTraits<QuaternionCurve>
{
    static const char* GetTypeString() { return "QuaternionCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 16;
    template <class TransferFunction>
    static void Transfer(QuaternionCurve& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.curve, "curve");
        transfer.Transfer(data.path, "path");
        if (transfer.IsReading())
            data.hash = 0;
    }
};

// Every quaternion takes 32 bits, so the quaternion shape stores no bit size.
class PackedQuatVector : public PackedBitVector
{
public:
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
    }
};

template <>
struct SerializeTraits<CompressedAnimationCurve>
{
    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4 * 7 + 4 + 2 * 4 + 4;
    template <class TransferFunction>
    static void Transfer(CompressedAnimationCurve& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Path, "m_Path");
        transfer.Transfer(static_cast<PackedIntVector&>(data.m_Times), "m_Times");
        transfer.Transfer(static_cast<PackedQuatVector&>(data.m_Values), "m_Values");
        transfer.Transfer(static_cast<PackedFloatVector&>(data.m_Slopes), "m_Slopes");
        transfer.Transfer(data.m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(data.m_PostInfinity, "m_PostInfinity");
    }
};
