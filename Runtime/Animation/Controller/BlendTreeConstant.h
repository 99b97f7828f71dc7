#pragma once
// The compiled blend trees of a state: nodes (node 0 the root), their 1D, 2D and direct
// blending data, and the leaves' clip IDs.
#include <cstdint>
#include "Runtime/Animation/Controller/BlobArrayTransfer.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace strovan
{
namespace animation
{
enum BlendType : uint32_t
{
    kBlend1D = 0,
    kBlend2DSimpleDirectional = 1,
    kBlend2DFreeformDirectional = 2,
    kBlend2DFreeformCartesian = 3,
    kBlendDirect = 4,
};

struct Vector2f
{
    float x = 0.0f, y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct Blend1dDataConstant
{
    BlobArray<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend1dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_ChildThresholdArray, "m_ChildThresholdArray", transfer);
    }
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_NeighborArray, "m_NeighborArray", transfer);
    }
};

struct Blend2dDataConstant
{
    BlobArray<Vector2f> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    BlobArray<Vector2f> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_ChildPositionArray, "m_ChildPositionArray", transfer);
        TransferBlob(m_ChildMagnitudeArray, "m_ChildMagnitudeArray", transfer);
        TransferBlob(m_ChildPairVectorArray, "m_ChildPairVectorArray", transfer);
        TransferBlob(m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray", transfer);
        TransferBlob(m_ChildNeighborListArray, "m_ChildNeighborListArray", transfer);
    }
};

struct BlendDirectDataConstant
{
    BlobArray<uint32_t> m_ChildBlendEventIDArray;
    bool m_NormalizedBlendValues = false;

    static const char* GetTypeString() { return "BlendDirectDataConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_ChildBlendEventIDArray, "m_ChildBlendEventIDArray", transfer);
        transfer.Transfer(m_NormalizedBlendValues, "m_NormalizedBlendValues");
        transfer.Align();
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    OffsetPtr<BlendDirectDataConstant> m_BlendDirectData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlob(m_ChildIndices, "m_ChildIndices", transfer);
        TransferInline(m_Blend1dData, "m_Blend1dData", transfer);
        TransferOffsetPtr(m_Blend2dData, "m_Blend2dData", transfer);
        TransferInline(m_BlendDirectData, "m_BlendDirectData", transfer);
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
        // Version 1 kept the 1D thresholds on the node itself.
        if (transfer.IsReading() && transfer.IsOldVersion(1))
        {
            Blend1dDataConstant* blend1d = m_Blend1dData.Get();
            if (blend1d == nullptr)
                m_Blend1dData = blend1d = AllocateFromPass<Blend1dDataConstant>(transfer);
            if (blend1d != nullptr)
                TransferBlob(blend1d->m_ChildThresholdArray, "m_ChildThresholdArray", transfer);
        }
    }
};

struct BlendTreeConstant
{
    BlobArray<PointerSlot<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_NodeArray, "m_NodeArray", transfer);
    }
};

struct LeafInfoConstant
{
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_IDArray, "m_IDArray", transfer);
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};
} // namespace animation
} // namespace strovan
