#pragma once
// A mesh's geometry quantised into packed bit vectors, with bit sizes chosen by the mesh's
// compression level; the stored form of compressed meshes.
#include <cstdint>
#include "Runtime/Filters/Mesh/PackedBitVector.h"

class Mesh;

// Bits per value; -1 in level 0 (no compression).
struct MeshCompressionSettings
{
    int positionBits;
    int normalBits;
    int uvBits;
    int colorBits;
};

// Levels above 3 answer the row of level 0.
MeshCompressionSettings GetMeshCompressionSettings(int level);

class CompressedMesh
{
public:
    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedFloatVector m_FloatColors;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    uint32_t m_UVInfo = 0;

    static void Compress(CompressedMesh& compressed, Mesh& mesh, const MeshCompressionSettings& settings);
    // Logs "Corrupt compressed mesh" and leaves the mesh unchanged when the vectors do not fit.
    static bool Decompress(const CompressedMesh& compressed, Mesh& mesh);
    static bool IsConsistent(const CompressedMesh& compressed);

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_FloatColors, "m_FloatColors");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_UVInfo, "m_UVInfo");
    }
};
