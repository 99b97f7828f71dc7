// The stored form of a mesh in each transfer pass.
#include <algorithm>
#include <type_traits>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexDataTransfer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
constexpr int kMeshVersion = 8;
constexpr uint32_t kTopLevelMetaFlags = kHideInEditorMask;

template <class TransferFunction> constexpr bool IsTolerant()
{
    return std::is_same_v<TransferFunction, TolerantReadTransfer>;
}

template <class TransferFunction> bool SwapsBytes(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, SwappedStreamReadTransfer>)
        return true;
    else if constexpr (IsTolerant<TransferFunction>())
        return transfer.ConvertEndianess();
    else
        return false;
}

template <class T> void CopyLegacy(const dynamic_array<T>& values, StrideIterator<T> out, uint32_t count)
{
    if (out.IsNull())
        return;
    const uint32_t n = std::min<uint32_t>(count, uint32_t(values.size()));
    for (uint32_t i = 0; i < n; ++i, ++out)
        *out = values[i];
}
} // namespace

// Meshes written with vertex arrays of their own, before vertex data existed.
template <class TransferFunction> static void ReadLegacyVertexArrays(Mesh& mesh, TransferFunction& transfer)
{
    dynamic_array<Vector3f> vertices(kMemTempAlloc), normals(kMemTempAlloc);
    dynamic_array<Vector2f> uv(kMemTempAlloc), uv1(kMemTempAlloc);
    dynamic_array<Vector4f> tangents(kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    transfer.Transfer(vertices, "m_Vertices", kTopLevelMetaFlags);
    transfer.Transfer(uv, "m_UV", kTopLevelMetaFlags);
    transfer.Transfer(uv1, "m_UV1", kTopLevelMetaFlags);
    transfer.Transfer(tangents, "m_Tangents", kTopLevelMetaFlags);
    transfer.Transfer(normals, "m_Normals", kTopLevelMetaFlags);
    transfer.Transfer(colors, "m_Colors", kTopLevelMetaFlags);
    const uint32_t count = uint32_t(std::min<size_t>(vertices.size(), kMeshMaxVertexCount));
    uint32_t channels = 0;
    channels |= vertices.empty() ? 0 : 1u << kShaderChannelVertex;
    channels |= normals.empty() ? 0 : 1u << kShaderChannelNormal;
    channels |= colors.empty() ? 0 : 1u << kShaderChannelColor;
    channels |= uv.empty() ? 0 : 1u << kShaderChannelTexCoord0;
    channels |= uv1.empty() ? 0 : 1u << kShaderChannelTexCoord1;
    channels |= tangents.empty() ? 0 : 1u << kShaderChannelTangent;
    if (count != mesh.GetVertexCount() || channels != mesh.GetAvailableChannels())
        mesh.ResizeVerticesDefault(count, channels, 0);
    CopyLegacy<Vector3f>(vertices, mesh.GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3),
                               count);
    CopyLegacy<Vector3f>(normals, mesh.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3),
                               count);
    CopyLegacy<Vector2f>(uv, mesh.GetChannelIterator<Vector2f>(kShaderChannelTexCoord0, kChannelFormatFloat, 2),
                               count);
    CopyLegacy<Vector2f>(uv1, mesh.GetChannelIterator<Vector2f>(kShaderChannelTexCoord1, kChannelFormatFloat, 2),
                               count);
    CopyLegacy<Vector4f>(tangents,
                               mesh.GetChannelIterator<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4), count);
    CopyLegacy<ColorRGBA32>(colors,
                                  mesh.GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4),
                                  count);
}

template <class TransferFunction> void Mesh::TransferGeometry(TransferFunction& transfer)
{
    const bool raw = m_MeshCompression == 0 || (transfer.GetFlags() & kIsCloningObject) != 0;
    if (raw)
    {
        transfer.Transfer(m_SharedData->m_IndexBuffer, "m_IndexBuffer", kTopLevelMetaFlags);
        if (transfer.IsReading() && SwapsBytes(transfer))
            ByteSwapIndices();
        transfer.Transfer(m_SharedData->m_Skin, "m_Skin", kTopLevelMetaFlags);
        if constexpr (IsTolerant<TransferFunction>())
        {
            if (transfer.IsOldVersionAtMost(5))
                ReadLegacyVertexArrays(*this, transfer);
            else
                transfer.Transfer(m_SharedData->m_VertexData, "m_VertexData", kTopLevelMetaFlags);
        }
        else
            transfer.Transfer(m_SharedData->m_VertexData, "m_VertexData", kTopLevelMetaFlags);
        if (transfer.IsReading() && SwapsBytes(transfer))
            m_SharedData->m_VertexData.ByteSwap();
    }
    else
    {
        StoredByteArray indices(kMemTempAlloc);
        dynamic_array<BoneInfluence> skin(kMemTempAlloc);
        VertexData vertices;
        transfer.Transfer(indices, "m_IndexBuffer", kTopLevelMetaFlags);
        transfer.Transfer(skin, "m_Skin", kTopLevelMetaFlags);
        transfer.Transfer(vertices, "m_VertexData", kTopLevelMetaFlags);
    }
    transfer.Align();

    CompressedMesh compressed;
    if (!raw && transfer.IsWriting())
        CompressedMesh::Compress(compressed, *this, GetMeshCompressionSettings(m_MeshCompression));
    transfer.Transfer(compressed, "m_CompressedMesh", kTopLevelMetaFlags);
    if (!raw && transfer.IsReading() && transfer.DidReadLastField())
        CompressedMesh::Decompress(compressed, *this);
}

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kMeshVersion);
    DetachSharedData();
    const bool colorsInDeviceOrder = m_ColorInDeviceOrder;
    RestoreStoredColorOrder();

    transfer.Transfer(m_SubMeshes, "m_SubMeshes", kTopLevelMetaFlags);
    transfer.Transfer(m_Shapes, "m_Shapes", kTopLevelMetaFlags);
    transfer.Transfer(m_SharedData->m_BindPose, "m_BindPose", kTopLevelMetaFlags);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kTopLevelMetaFlags);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kTopLevelMetaFlags);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kTopLevelMetaFlags);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kTopLevelMetaFlags);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kTopLevelMetaFlags);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kTopLevelMetaFlags);
    transfer.Align();

    TransferGeometry(transfer);

    if (colorsInDeviceOrder)
        ApplyDeviceColorOrder();
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kTopLevelMetaFlags);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kTopLevelMetaFlags);

    // The physics kit's cooked bytes: written empty (the kit holds the meshes, not the mesh), read
    // only to hand to the kit, which keeps its own copy.
    StoredByteArray bakedConvex(kMemTempAlloc);
    StoredByteArray bakedTriangle(kMemTempAlloc);
    transfer.Transfer(bakedConvex, "m_BakedConvexCollisionMesh", kTopLevelMetaFlags);
    transfer.Transfer(bakedTriangle, "m_BakedTriangleCollisionMesh", kTopLevelMetaFlags);

    if (transfer.IsReading())
    {
        m_VertexDataDirty = true;
        m_IndexDataDirty = true;
        ValidateLoadedGeometry();
        CreateBakedCollisionMeshes(bakedConvex, bakedTriangle);
    }
}

IMPLEMENT_SERIALIZED_CLASS(Mesh)
