// Textures uploaded through the OpenGL ES device on Mesa and sampled back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSize = 256;

class TextureOnGLES : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpTextureClasses(); }
    int BackBufferSize() const override { return kSize; }
    void TearDown() override
    {
        if (texture != nullptr)
            DestroySingleObject(texture);
        texture = nullptr;
        GLESDeviceTest::TearDown();
    }

    // A point-sampled 256 x 256 texture of the format, its blocks from a fixed pseudo-random run.
    void MakeTexture(TextureFormat format)
    {
        texture = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_TRUE(texture->InitTexture(kSize, kSize, format, 0));
        uint8_t* bytes = const_cast<uint8_t*>(texture->GetPixelData()->GetData());
        uint32_t state = 12345;
        for (uint32_t i = 0; i < texture->GetPixelData()->GetImageSize(); ++i)
        {
            state = state * 1103515245u + 12345u;
            bytes[i] = uint8_t(state >> 16);
        }
        texture->GetSettings().m_FilterMode = kTexFilterPoint;
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
    }

    std::vector<uint8_t> DecodeOnCPU(TextureFormat format) const
    {
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        EXPECT_TRUE(DecompressPVRTCOrETC2(format, kSize, kSize, texture->GetPixelData()->GetData(),
                                          texture->GetPixelData()->GetImageSize(), kSize, kSize, pixels.data(),
                                          pixels.size()));
        return pixels;
    }

    // The texture drawn over the whole target, one texel a pixel.
    std::vector<uint8_t> DrawAndRead()
    {
        CreateGpuProgramOutput output;
        GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
        if (program == nullptr)
            return {};
        UseProgram(program, output.GetParams());
        device->SetTexture(kShaderFragment, 0, 0, texture->GetTextureID(), kTexDim2D, 0.0f);
        DrawQuad(*output.GetChannelAssigns());
        std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
        delete program;
        return pixels;
    }

    static int CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int differing = int(a.size() != b.size());
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            differing += a[i] != b[i];
        return differing;
    }

    Texture2D* texture = nullptr;
};

TEST_F(TextureOnGLES, APVRTCTextureIsDecodedOnTheProcessorAndSamplesAsTheDecoderSays)
{
    ASSERT_FALSE(GetGraphicsCapsGLES().formatSupported[kTexFormatPVRTC_RGB4]);
    MakeTexture(kTexFormatPVRTC_RGB4);
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_NE(log.console.find("WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              std::string::npos);
    EXPECT_EQ(CountDifferences(DrawAndRead(), DecodeOnCPU(kTexFormatPVRTC_RGB4)), 0);
}

TEST_F(TextureOnGLES, AnETC2TextureUploadsNativelyAndSamplesAsTheDecoderSays)
{
    ASSERT_TRUE(GetGraphicsCapsGLES().formatSupported[kTexFormatETC2_RGBA8]);
    MakeTexture(kTexFormatETC2_RGBA8);
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_EQ(log.console.find("not supported"), std::string::npos);
    EXPECT_EQ(CountDifferences(DrawAndRead(), DecodeOnCPU(kTexFormatETC2_RGBA8)), 0);
}
} // namespace
