// Mesh particles without a device: which mesh a particle takes, where batches end, and what one
// particle's copy of a mesh holds.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshDrawing.h"

namespace
{
TEST(ParticleMeshChoice, TwoMeshesAreChosenAboutEvenly)
{
    int counts[2] = {0, 0};
    for (uint32_t seed = 0; seed < 4000; ++seed)
    {
        const int k = ChooseParticleMesh(seed * 2654435761u, 2);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 2);
        ++counts[k];
    }
    EXPECT_NEAR(counts[0], 2000, 150);
    EXPECT_EQ(ChooseParticleMesh(12345u, 1), 0);
}

struct BatchCase
{
    const char* name;
    std::vector<uint8_t> choice;
    std::vector<size_t> batchSizes;
};

TEST(ParticleMeshBatches, BatchesStayAddressableAndEndAfterTheIndexLimit)
{
    // Mesh 0: 3000 vertices, 3000 indices; mesh 1: 100 vertices, 20000 indices; mesh 2: 30000
    // vertices, 3 indices.
    ParticleMeshRecord records[3];
    records[0].vertexCount = 3000;
    records[0].indexCount = 3000;
    records[1].vertexCount = 100;
    records[1].indexCount = 20000;
    records[2].vertexCount = 30000;
    records[2].indexCount = 3;
    const std::vector<BatchCase> cases = {
        // Two copies make 60000 vertices; a third would pass 65536.
        {"vertex limit", {2, 2, 2, 2, 2}, {2, 2, 1}},
        {"a small mesh still fits", {2, 2, 1, 2}, {3, 1}},
        // 20000 + 20000 indices: the batch is at 40000 >= 32000 and takes nothing more.
        {"index limit", {1, 1, 1, 1, 1}, {2, 2, 1}},
        // 31000 indices before the last one is still below the limit: it joins (34000).
        {"index limit is checked before adding", std::vector<uint8_t>(12, 0), {11, 1}},
        {"one particle", {1}, {1}},
    };
    for (const BatchCase& c : cases)
    {
        std::vector<size_t> sizes;
        for (size_t first = 0; first < c.choice.size();)
        {
            uint32_t vertices = 0, indices = 0;
            const size_t n = CountParticleMeshBatch(records, c.choice.data(), first, c.choice.size(), vertices, indices);
            ASSERT_GT(n, 0u) << c.name;
            EXPECT_LE(vertices, 65536u) << c.name;
            sizes.push_back(n);
            first += n;
        }
        EXPECT_EQ(sizes, c.batchSizes) << c.name;
    }
}

TEST(ParticleMeshVertices, ACopyIsMovedTurnedScaledAndTinted)
{
    const Vector3f positions[2] = {Vector3f(1, 0, 0), Vector3f(0, 0, 1)};
    const Vector3f normals[2] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const ColorRGBA32 colors[2] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(127, 0, 63, 255)};
    const float uvs[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    ParticleMeshRecord record;
    record.vertexCount = 2;
    record.position = StrideIterator<Vector3f>{(uint8_t*)positions, sizeof(Vector3f)};
    record.normal = StrideIterator<Vector3f>{(uint8_t*)normals, sizeof(Vector3f)};
    static float zero[4] = {0, 0, 0, 0};
    record.tangent = StrideIterator<Vector4f>{(uint8_t*)zero, 0};
    record.color = StrideIterator<ColorRGBA32>{(uint8_t*)colors, sizeof(ColorRGBA32)};
    record.texCoords[0] = StrideIterator<float>{(uint8_t*)uvs, 2 * sizeof(float)};
    record.texCoordWidth[0] = 2;
    for (int set = 1; set < kMaxParticleMeshTexCoordSets; ++set)
        record.texCoords[set] = StrideIterator<float>{(uint8_t*)zero, 0};

    const uint32_t shaderChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                    (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    const ParticleMeshLayout layout = ComputeParticleMeshLayout(&record, 1, shaderChannels);
    // Position, normal, colour, one set of two floats.
    ASSERT_EQ(layout.stride, 12u + 12u + 4u + 8u);
    ASSERT_TRUE(layout.normals);
    ASSERT_FALSE(layout.tangents);
    ASSERT_EQ(layout.texCoordSets, 1);

    // A quarter turn about y at (5, 0, 0), size 2: x goes to -z, z to x.
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(5, 0, 0), Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    Matrix4x4f scaled = rotation;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            scaled.Get(row, column) *= 2.0f;
    struct Vertex
    {
        Vector3f position, normal;
        ColorRGBA32 color;
        float u, v;
    } out[2];
    static_assert(sizeof(Vertex) == 36, "the test's vertex matches the layout");
    EXPECT_EQ(WriteMeshParticleVertices(record, ColorRGBA32(255, 128, 255, 0), layout, scaled, rotation,
                                        reinterpret_cast<uint8_t*>(out)),
              72u);
    const float eps = 1e-5f;
    EXPECT_NEAR(out[0].position.x, 5.0f, eps);
    EXPECT_NEAR(out[0].position.z, -2.0f, eps);
    EXPECT_NEAR(out[1].position.x, 7.0f, eps);
    EXPECT_NEAR(out[1].position.z, 0.0f, eps);
    // Normals are turned, not scaled or moved.
    EXPECT_NEAR(out[0].normal.x, 0.0f, eps);
    EXPECT_NEAR(out[0].normal.z, -1.0f, eps);
    EXPECT_NEAR(out[1].normal.y, 1.0f, eps);
    // ((mesh + 1) * particle) >> 8 per channel.
    EXPECT_EQ(out[0].color, ColorRGBA32(255, 128, 255, 0));
    EXPECT_EQ(out[1].color, ColorRGBA32(127, 0, 63, 0));
    EXPECT_EQ(out[1].u, 0.75f);
    EXPECT_EQ(out[1].v, 1.0f);
}
} // namespace
