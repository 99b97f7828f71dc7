// The vertex-lit loop's light lists, the replacement subshader choice and the additional lights' scissor.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/FindReplacementSubShader.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"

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

TEST(ForwardLightSet, VertexLightListsKeepAtMostEightKnownLights)
{
    CulledLightList lights(kMemTempAlloc);
    lights.lights.resize(10);
    const int32_t indices[] = {0, 1, 2, 12, 3, 4, 5, 6, 7, 8, 9};
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    GetVertexLitLights(bytes, indices, 11, lights);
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

namespace
{
// A device whose window origin is at the top, drawing to a 64-pixel-high back buffer.
class TopLeftOriginDevice : public GfxDeviceNull
{
public:
    TopLeftOriginDevice()
    {
        SetRenderer(kGfxRendererMetal);
        m_Back.backBuffer = true;
        m_Back.width = 64;
        m_Back.height = 64;
    }
    RenderSurfaceBase* GetBackBufferColorSurface() override { return &m_Back; }

private:
    RenderSurfaceBase m_Back;
};
} // namespace

// An additional light's scissor: its fraction rectangle placed in the camera's pixel rectangle,
// its edges rounded to whole pixels, mirrored for a top-origin device; the saved state comes back.
TEST(ForwardLightSetup, LightScissorCoversTheLightsRectangleInTheViewport)
{
    GfxDeviceNull bottomOrigin;
    TopLeftOriginDevice topOrigin;
    struct Case
    {
        GfxDevice* device;
        float rect[4];
        RectInt viewport;
        RectInt expected;
    };
    const Case cases[] = {
        {&bottomOrigin, {0.25f, 0.5f, 0.5f, 0.25f}, {0, 0, 64, 64}, {16, 32, 32, 16}},
        {&bottomOrigin, {0.1f, 0.1f, 0.3f, 0.3f}, {10, 20, 100, 50}, {20, 25, 30, 15}},
        {&bottomOrigin, {0.0f, 0.0f, 1.0f, 1.0f}, {4, 8, 33, 17}, {4, 8, 33, 17}},
        {&bottomOrigin, {0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 64, 64}, {0, 0, 0, 0}},
        {&topOrigin, {0.25f, 0.5f, 0.5f, 0.25f}, {0, 0, 64, 64}, {16, 16, 32, 16}},
        {&topOrigin, {0.0f, 0.0f, 1.0f, 0.5f}, {0, 8, 64, 32}, {0, 40, 64, 16}},
    };
    for (const Case& c : cases)
    {
        GfxDevice& device = *c.device;
        SetLightScissorRect(device, c.rect, c.viewport);
        const RectInt got = device.GetScissorRect();
        EXPECT_TRUE(device.IsScissorEnabled());
        EXPECT_EQ(c.expected.x, got.x);
        EXPECT_EQ(c.expected.y, got.y);
        EXPECT_EQ(c.expected.width, got.width);
        EXPECT_EQ(c.expected.height, got.height);
    }
    RestoreScissorState(bottomOrigin, false, RectInt());
    EXPECT_FALSE(bottomOrigin.IsScissorEnabled());
}
