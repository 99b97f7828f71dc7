// The GI meta pass on the real OpenGL ES device (llvmpipe): a renderer's material drawn with its
// meta pass into the system's layout, read back as RGBA, dilated and downsampled.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/GI/Enlighten/GIMetaPictureTest.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kMetaShader[] = "Shader \"T/GIMeta\" { SubShader { "
                           "Pass { Cull Off Color (0,0,1,1) } "
                           "Pass { Tags { \"LightMode\"=\"Meta\" } Cull Off ZTest Always Color (1,0,0,1) } } }";

class GIMetaPassPicture : public GIMetaPictureTest
{
protected:
    void SetUp() override
    {
        GIMetaPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        Shader* shader = AddShader(kMetaShader);
        Mesh* mesh = AddQuadMesh();
        ASSERT_TRUE(shader && mesh);
        m_Renderer = AddMeshRenderer("Meta", *mesh, *AddMaterial(*shader));
    }
    GIMetaObject Record() const
    {
        GIMetaObject object = {};
        object.object = m_Renderer->GetInstanceID();
        object.uvScaleOffset[0] = object.uvScaleOffset[1] = 1.0f;
        return object;
    }

    MeshRenderer* m_Renderer = nullptr;
};

int CountRed(const uint8_t* rgba, int texels)
{
    int red = 0;
    for (int i = 0; i < texels; ++i)
        red += rgba[i * 4] == 255 && rgba[i * 4 + 1] == 0 && rgba[i * 4 + 2] == 0 && rgba[i * 4 + 3] == 255;
    return red;
}
} // namespace

TEST_F(GIMetaPassPicture, TheMetaPassIsDrawnIntoTheLayoutAndReadBackAsRGBA)
{
    const GIMetaObject object = Record();
    GIMetaImage image;
    LogCapture log;
    ASSERT_TRUE(RenderMetaPass(0, 16, 16, &object, 1, 0, image)) << log.console;
    ASSERT_EQ(image.texels.size(), 16u * 16u * 4u);
    // The quad spans -0.5 to 0.5: over the unit square it covers the lower left quarter.
    EXPECT_EQ(CountRed(image.texels.data(), 16 * 16), 8 * 8);
    EXPECT_EQ(image.texels[(2 * 16 + 2) * 4], 255);
    EXPECT_EQ(image.texels[(12 * 16 + 12) * 4 + 3], 0) << "outside the quad nothing is drawn";
}

TEST_F(GIMetaPassPicture, AlbedoOfTwiceTheSizeIsStoredAtTheSystemsSize)
{
    const GIMetaObject object = Record();
    std::vector<uint8_t> albedo(8 * 8 * 4, 7);
    ASSERT_TRUE(RenderAlbedo(16, 16, &object, 1, albedo.data(), 1, 0, 1, true, nullptr));
    EXPECT_EQ(CountRed(albedo.data(), 8 * 8), 4 * 4);
    EXPECT_EQ(albedo[(6 * 8 + 6) * 4 + 3], 0);
}

TEST_F(GIMetaPassPicture, EmissionWithNeitherEmissiveFlagDrawsNothing)
{
    const GIMetaObject object = Record();
    std::vector<uint8_t> emission(16 * 16 * 4, 7);
    ASSERT_TRUE(RenderEmission(16, 16, &object, 1, emission.data(), 0, 0, 0, false, nullptr));
    for (uint8_t value : emission)
        ASSERT_EQ(value, 0);
}

TEST(GIMetaPassDilation, EmptyTexelsTakeTheirChartNeighboursAndIsolatedOnesStayEmpty)
{
    GIMetaImage image;
    image.width = 4;
    image.height = 1;
    image.texels.resize_uninitialized(16);
    const uint8_t texels[16] = {200, 100, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(image.texels.data(), texels, 16);
    uint8_t out[16];
    DilateAndDownsample(image, 0, 0, out, nullptr);
    EXPECT_EQ(std::memcmp(out, texels, 16), 0) << "no steps: a copy";
    DilateAndDownsample(image, 0, 1, out, nullptr);
    EXPECT_EQ(out[4], 200);
    EXPECT_EQ(out[5], 100);
    EXPECT_EQ(out[7], 255);
    EXPECT_EQ(out[11], 0) << "two texels away stays empty after one step";
    // With a chart map that puts texel 1 in another chart, it is not filled.
    uint32_t charts[4] = {1, 2, 2, 2};
    GIChartMap map = {charts, 4, 1};
    DilateAndDownsample(image, 0, 1, out, &map);
    EXPECT_EQ(out[7], 0);
}
