#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class CompressedMeshTest : public MeshTest
{
protected:
    Mesh& RoundTrip(Mesh& source, int level = 1)
    {
        CompressedMesh compressed;
        CompressedMesh::Compress(compressed, source, GetMeshCompressionSettings(level));
        Mesh& out = NewMesh();
        EXPECT_TRUE(CompressedMesh::Decompress(compressed, out));
        return out;
    }
};

TEST_F(CompressedMeshTest, WeightsKeepTheirSumInThirtyFirsts)
{
    Mesh& mesh = MeshWithVertices(2);
    BoneInfluence influences[2];
    influences[0].weight[0] = 0.5f;
    influences[0].weight[1] = 0.5f;
    influences[0].boneIndex[0] = 3;
    influences[0].boneIndex[1] = 7;
    const float four[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (int k = 0; k < 4; ++k)
    {
        influences[1].weight[k] = four[k];
        influences[1].boneIndex[k] = k + 1;
    }
    ASSERT_TRUE(mesh.SetBoneWeights(influences, 2));
    Mesh& out = RoundTrip(mesh);
    ASSERT_EQ(out.GetSkin().size(), 2u);
    const BoneInfluence& a = out.GetSkin()[0];
    EXPECT_FLOAT_EQ(a.weight[0], 15.0f / 31.0f);
    EXPECT_FLOAT_EQ(a.weight[1], 16.0f / 31.0f);
    EXPECT_EQ(a.weight[2], 0.0f);
    EXPECT_EQ(a.boneIndex[1], 7);
    const BoneInfluence& b = out.GetSkin()[1];
    EXPECT_FLOAT_EQ(b.weight[0], 12.0f / 31.0f);
    EXPECT_FLOAT_EQ(b.weight[2], 6.0f / 31.0f);
    EXPECT_FLOAT_EQ(b.weight[3], 4.0f / 31.0f);
    EXPECT_EQ(b.boneIndex[3], 4);
}

TEST_F(CompressedMeshTest, ANaNWeightCountsAsZero)
{
    Mesh& mesh = MeshWithVertices(1);
    BoneInfluence influence;
    influence.weight[0] = std::numeric_limits<float>::quiet_NaN();
    influence.weight[1] = 0.5f;
    influence.boneIndex[1] = 2;
    ASSERT_TRUE(mesh.SetBoneWeights(&influence, 1));
    Mesh& out = RoundTrip(mesh);
    ASSERT_EQ(out.GetSkin().size(), 1u);
    EXPECT_EQ(out.GetSkin()[0].weight[0], 0.0f);
    EXPECT_FLOAT_EQ(out.GetSkin()[0].weight[1], 1.0f);
    EXPECT_EQ(out.GetSkin()[0].boneIndex[1], 2);
}

TEST_F(CompressedMeshTest, NormalsKeepTheirSideAndColoursTheirFormat)
{
    Mesh& mesh = MeshWithVertices(2);
    const Vector3f normals[2] = {{0.6f, 0, -0.8f}, {0, 0, 1}};
    mesh.SetNormals(normals, 2);
    const ColorRGBA32 colors[2] = {{255, 0, 128, 255}, {0, 64, 0, 255}};
    mesh.SetColors32(colors, 2);
    const int32_t triangle[3] = {0, 1, 1};
    ASSERT_TRUE(mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles));
    Mesh& out = RoundTrip(mesh);
    StrideIterator<Vector3f> n = out.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_FALSE(n.IsNull());
    EXPECT_NEAR(n[0].x, 0.6f, 0.01f);
    EXPECT_NEAR(n[0].z, -0.8f, 0.01f);
    EXPECT_NEAR(n[1].z, 1.0f, 0.01f);
    EXPECT_EQ(out.GetVertexData().GetChannel(kShaderChannelColor).format, kChannelFormatUNorm8);
    EXPECT_EQ(out.GetIndexBuffer().size(), 6u);
    std::vector<Vector3f> positions(2);
    out.GetVertices(positions.data());
    EXPECT_NEAR(positions[1].y, 2.0f, 1e-4);

    const ColorRGBAf bright[2] = {{1.5f, 0, 0, 1}, {0, 0, 0, 1}};
    mesh.SetColors(bright, 2);
    Mesh& floats = RoundTrip(mesh);
    EXPECT_EQ(floats.GetVertexData().GetChannel(kShaderChannelColor).format, kChannelFormatFloat);
    ColorRGBAf read[2];
    floats.GetColors(read);
    EXPECT_NEAR(read[0].r, 1.5f, 0.02f);
}

TEST_F(CompressedMeshTest, DataWithoutUVInfoTakesFourValuesAVertexAsTwoSets)
{
    CompressedMesh compressed;
    const float positions[6] = {0, 0, 0, 1, 1, 1};
    PackedBitVector::PackFloats(compressed.m_Vertices, positions, 3, 12, 2, 16, false);
    const float uv[8] = {0, 0.25f, 0.5f, 0.75f, 1, 0, 0, 1};
    PackedBitVector::PackFloats(compressed.m_UV, uv, 1, 4, 8, 16, false);
    Mesh& mesh = NewMesh();
    ASSERT_TRUE(CompressedMesh::Decompress(compressed, mesh));
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelTexCoord0));
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelTexCoord1));
    float second[4] = {};
    mesh.GetUv(1, second, 2);
    EXPECT_NEAR(second[0], 1.0f, 1e-4);
    EXPECT_NEAR(second[3], 1.0f, 1e-4);
}

struct CorruptCase
{
    const char* what;
    void (*damage)(CompressedMesh&);
};

class CompressedMeshCorrupt : public CompressedMeshTest, public ::testing::WithParamInterface<CorruptCase>
{
};

TEST_P(CompressedMeshCorrupt, IsReportedAndChangesNothing)
{
    Mesh& source = MeshWithVertices(3);
    std::vector<Vector2f> uv(3, Vector2f(0.1f, 0.9f));
    source.SetUv2D(0, uv.data(), 3);
    BoneInfluence skin[3];
    for (BoneInfluence& influence : skin)
        influence.weight[0] = 1.0f;
    source.SetBoneWeights(skin, 3);
    const int32_t triangle[3] = {0, 1, 2};
    source.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    CompressedMesh compressed;
    CompressedMesh::Compress(compressed, source, GetMeshCompressionSettings(2));
    ASSERT_TRUE(CompressedMesh::IsConsistent(compressed));
    GetParam().damage(compressed);
    Mesh& target = MeshWithVertices(5);
    LogCapture log;
    EXPECT_FALSE(CompressedMesh::Decompress(compressed, target)) << GetParam().what;
    EXPECT_TRUE(log.Contains("Corrupt compressed mesh"));
    EXPECT_EQ(target.GetVertexCount(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompressedMeshCorrupt,
    ::testing::Values(CorruptCase{"positions not a multiple of 3", [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 10; }},
                      CorruptCase{"uv count", [](CompressedMesh& c) { c.m_UV.m_NumItems = 5; }},
                      CorruptCase{"uv data missing", [](CompressedMesh& c) { c.m_UV.m_Data.clear(); }},
                      CorruptCase{"triangle bits", [](CompressedMesh& c) { c.m_Triangles.m_BitSize = 33; }},
                      CorruptCase{"triangle data", [](CompressedMesh& c) { c.m_Triangles.m_NumItems = 1000; }},
                      CorruptCase{"weights for too few vertices", [](CompressedMesh& c) { c.m_Weights.m_NumItems = 2; }},
                      CorruptCase{"bone indices missing", [](CompressedMesh& c) { c.m_BoneIndices.m_NumItems = 1; }},
                      CorruptCase{"bone indices beyond four a vertex",
                                  [](CompressedMesh& c) {
                                      c.m_BoneIndices.m_NumItems = 1000000;
                                      c.m_BoneIndices.m_BitSize = 0;
                                  }},
                      CorruptCase{"normal signs", [](CompressedMesh& c) {
                          const float normals[6] = {0, 0, 0, 1, 1, 0};
                          PackedBitVector::PackFloats(c.m_Normals, normals, 2, 8, 3, 8, false);
                      }}));
} // namespace
