#pragma once
// The records a mesh holds and their stored forms: submeshes, blend shapes, bone influences,
// and the stored forms of boxes and 4x4 matrices.
#include <cstdint>
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/SerializeTraits.h"

enum
{
    // Marks the vectors of boxes and blend-shape vertices in type trees.
    kVector3fNodeMetaFlag = 0x200000,
};

template <>
struct SerializeTraits<AABB>
{
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 24;
    template <class TransferFunction>
    static void Transfer(AABB& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Center, "m_Center", kVector3fNodeMetaFlag);
        transfer.Transfer(data.m_Extent, "m_Extent", kVector3fNodeMetaFlag);
    }
};

// Rows in the stream, columns in memory.
template <>
struct SerializeTraits<Matrix4x4f>
{
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 64;
    template <class TransferFunction>
    static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(data.Get(row, column), kNames[row * 4 + column]);
    }
};

// One draw range of a mesh.
struct SubMesh
{
    int32_t topology = -1;
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t baseVertex = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t instanceCount = 0;
    uint32_t triangulatedFirstByte = 0;
    uint32_t triangulatedIndexCount = 0;
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct BoneInfluence
{
    float weight[4] = {0, 0, 0, 0};
    int32_t boneIndex[4] = {0, 0, 0, 0};

    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(weight[0], "weight[0]");
        transfer.Transfer(weight[1], "weight[1]");
        transfer.Transfer(weight[2], "weight[2]");
        transfer.Transfer(weight[3], "weight[3]");
        transfer.Transfer(boneIndex[0], "boneIndex[0]");
        transfer.Transfer(boneIndex[1], "boneIndex[1]");
        transfer.Transfer(boneIndex[2], "boneIndex[2]");
        transfer.Transfer(boneIndex[3], "boneIndex[3]");
    }
};
static_assert(sizeof(BoneInfluence) == 32, "a bone influence is 32 bytes");

struct BlendShapeVertex
{
    Vector3f vertex = Vector3f(0, 0, 0);
    Vector3f normal = Vector3f(0, 0, 0);
    Vector3f tangent = Vector3f(0, 0, 0);
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex", kVector3fNodeMetaFlag);
        transfer.Transfer(normal, "normal", kVector3fNodeMetaFlag);
        transfer.Transfer(tangent, "tangent", kVector3fNodeMetaFlag);
        transfer.Transfer(index, "index");
    }
};

struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

struct MeshBlendShapeChannel
{
    ConstantString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct BlendShapeData
{
    explicit BlendShapeData(MemoryLabel label = kMemGeometry)
        : vertices(label), shapes(label), channels(label), fullWeights(label)
    {
    }
    dynamic_array<BlendShapeVertex> vertices;
    dynamic_array<MeshBlendShape> shapes;
    dynamic_array<MeshBlendShapeChannel> channels;
    dynamic_array<float> fullWeights;

    void Clear()
    {
        vertices.clear();
        shapes.clear();
        channels.clear();
        fullWeights.clear();
    }

    // The first channel named name, -1 when none.
    int FindChannel(const char* name) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};

template <class TransferFunction> void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(localAABB, "localAABB");
    if (transfer.IsOldVersion(1))
    {
        uint32_t isTriStrip = 0;
        transfer.Transfer(isTriStrip, "isTriStrip");
        topology = isTriStrip != 0 ? 1 : 0;
    }
}

template <class TransferFunction> void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    std::string text(name.c_str() != nullptr ? name.c_str() : "");
    transfer.Transfer(text, "name");
    if (transfer.IsReading())
        name.assignText(text.c_str(), kMemString);
    transfer.Transfer(nameHash, "nameHash");
    transfer.Transfer(frameIndex, "frameIndex");
    transfer.Transfer(frameCount, "frameCount");
}
