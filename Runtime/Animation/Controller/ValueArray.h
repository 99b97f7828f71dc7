#pragma once
// A set of values laid out by a ValueArrayConstant: one array per value type. Bools and
// triggers share the bool array. Parameters' defaults and every evaluation's values use it.
#include <cstdint>
#include "Runtime/Animation/Controller/BlobArrayTransfer.h"
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace animation
{
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,
};

struct ValueArray
{
    BlobArray<bool> m_BoolValues;
    BlobArray<int32_t> m_IntValues;
    BlobArray<float> m_FloatValues;
    BlobArray<float4> m_PositionValues;
    BlobArray<float4> m_QuaternionValues;
    BlobArray<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_BoolValues, "m_BoolValues", transfer);
        transfer.Align();
        TransferBlob(m_IntValues, "m_IntValues", transfer);
        TransferBlob(m_FloatValues, "m_FloatValues", transfer);
        TransferBlob(m_PositionValues, "m_PositionValues", transfer);
        TransferBlob(m_QuaternionValues, "m_QuaternionValues", transfer);
        TransferBlob(m_ScaleValues, "m_ScaleValues", transfer);
    }
};

// One written flag per value of a ValueArray laid out by the same set. Bools and triggers
// are never masked: the bool part stays empty.
struct ValueArrayMask
{
    BlobArray<bool> m_BoolValues;
    BlobArray<bool> m_IntValues;
    BlobArray<bool> m_FloatValues;
    BlobArray<bool> m_PositionValues;
    BlobArray<bool> m_QuaternionValues;
    BlobArray<bool> m_ScaleValues;
};
} // namespace animation
} // namespace strovan
