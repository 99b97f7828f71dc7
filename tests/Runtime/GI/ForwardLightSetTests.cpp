// The forward loop's light blocks and the vertex-lit loop's light lists, with the lights the
// culling finds (none yet) and the ambient probe.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/FindReplacementSubShader.h"

namespace
{
class TestRenderer : public BaseRenderer
{
public:
    TestRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterialReference(int) const override { return PPtr<Material>(); }
    int GetSubsetIndex(int index) const override { return index; }
    void UpdateTransformInfo() override {}
};

TEST(ForwardLightSet, BlocksFollowEachOtherWithTheAmbientProbe)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    CulledLightList lights(kMemTempAlloc);
    TestRenderer renderer;
    float ambient[27];
    for (int i = 0; i < 27; ++i)
        ambient[i] = float(i) * 0.5f;
    ForwardLightSetRequest request;
    request.ambientSH = ambient;
    request.pixelLightCount = 4;
    BuildForwardLightSet(bytes, nullptr, 0, lights, renderer, request);
    const int32_t second = int32_t(bytes.size());
    request.ambientSH = nullptr;
    BuildForwardLightSet(bytes, nullptr, 0, lights, renderer, request);
    const ForwardLightBlock& first = GetForwardLightBlock(bytes, 0);
    EXPECT_EQ(std::memcmp(first.sh, ambient, sizeof(ambient)), 0);
    EXPECT_EQ(first.mainLight, nullptr);
    EXPECT_EQ(first.GetLightCount(), 0);
    const ForwardLightBlock& next = GetForwardLightBlock(bytes, second);
    EXPECT_EQ(next.sh[26], 0.0f) << "no ambient probe: zero";
    EXPECT_EQ(second % int32_t(alignof(ForwardLightBlock)), 0);
}

TEST(ForwardLightSet, VertexLightListsKeepAtMostEightKnownLights)
{
    CulledLightList lights(kMemTempAlloc);
    lights.lights.resize(10);
    const int32_t indices[] = {0, 1, 2, 12, 3, 4, 5, 6, 7, 8, 9};
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    BuildVertexLightSet(bytes, indices, 11, lights);
    uint64_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof(count));
    EXPECT_EQ(count, 8u);
    ASSERT_EQ(bytes.size(), sizeof(uint64_t) + 8 * sizeof(const CulledLight*));
    const CulledLight* stored[8];
    std::memcpy(stored, bytes.data() + sizeof(uint64_t), sizeof(stored));
    EXPECT_EQ(stored[2], &lights.lights[2]);
    EXPECT_EQ(stored[3], &lights.lights[3]) << "index 12 names no active light";
    EXPECT_EQ(stored[7], &lights.lights[7]);
}

TEST(FindReplacementSubShader, WithoutShadersOrTags)
{
    EXPECT_EQ(FindReplacementSubShader(nullptr, nullptr, 3, 4), -1);
    Shader* anything = reinterpret_cast<Shader*>(0x10);
    EXPECT_EQ(FindReplacementSubShader(nullptr, anything, -1, 4), 0) << "a negative tag takes the first subshader";
}
} // namespace
