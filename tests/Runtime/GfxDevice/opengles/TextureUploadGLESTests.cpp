// Texture data into GL textures: the format they go up in, the mips that get storage, and the
// texels that arrive.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// RGBA8 texels of mip 0 of a 2D texture, read through a framebuffer of its own.
std::vector<uint8_t> ReadTexture(ApiLayerGLES& api, GLuint texture, int width, int height)
{
    GLuint framebuffer = 0;
    api.gl.GenFramebuffers(1, &framebuffer);
    const GLuint previous = api.GetFramebufferBinding(true);
    api.BindFramebuffer(true, framebuffer);
    api.gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 7);
    api.gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    api.BindFramebuffer(true, previous);
    api.DeleteFramebuffer(framebuffer);
    return rgba;
}

struct ConversionCase
{
    TextureFormat format;
    TextureFormat upload;
    std::vector<uint8_t> texels; // two texels in the format
};

class TextureConversionTest : public GLESDeviceTest, public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(TextureConversionTest, ArrivesAsRedThenGreen)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(GetUploadFormatGLES(c.format), c.upload);
    device->UploadTexture2D(TestTextureID(30), kTexDim2D, c.texels.data(), int(c.texels.size()), 2, 1, c.format, 1, 0,
                            0);
    const TextureRecordGLES* record = FindTextureRecordGLES(TestTextureID(30));
    ASSERT_NE(record, nullptr);
    const std::vector<uint8_t> rgba = ReadTexture(*GetCurrentApiLayerGLES(), record->texture, 2, 1);
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255};
    EXPECT_EQ(rgba, expected);
    device->DeleteTexture(TestTextureID(30));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextureConversionTest,
    ::testing::Values(ConversionCase{kTexFormatRGBA32, kTexFormatRGBA32, {255, 0, 0, 255, 0, 255, 0, 255}},
                      ConversionCase{kTexFormatARGB32, kTexFormatRGBA32, {255, 255, 0, 0, 255, 0, 255, 0}},
                      ConversionCase{kTexFormatBGR24, kTexFormatRGB24, {0, 0, 255, 0, 255, 0}},
                      ConversionCase{kTexFormatRGB24, kTexFormatRGB24, {255, 0, 0, 0, 255, 0}}));

struct StorageCase
{
    TextureFormat format;
    int size;
    int mips;
    int uploaded;
};

class TextureStorageTest : public GLESDeviceTest, public ::testing::WithParamInterface<StorageCase>
{
};

TEST_P(TextureStorageTest, LeavesOutTheMipsBelowTheFormatsSmallestEdge)
{
    if (!GetGraphicsCapsGLES().hasTextureStorage)
        GTEST_SKIP() << "no texture storage on this context";
    const StorageCase& c = GetParam();
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GLuint texture = api.CreateTexture();
    api.BindTexture(0, texture, 2);
    const uint32_t internal = GetTextureInternalFormatGLES(c.format, false);
    EXPECT_EQ(AllocateTextureStorageGLES(2, c.format, internal, c.size, c.size, 1, c.mips), c.uploaded);
    GLint maxLevel = -1;
    api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, c.uploaded - 1);
    // Storage the texture already has is kept, and every mip is written.
    if (c.format == kTexFormatRGBA32)
    {
        EXPECT_EQ(AllocateTextureStorageGLES(2, c.format, internal, c.size, c.size, 1, c.mips), c.mips);
    }
    api.BindTexture(0, 0, 2);
    api.DeleteTexture(texture);
    while (api.gl.GetError() != GL_NO_ERROR)
    {
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureStorageTest,
                         ::testing::Values(StorageCase{kTexFormatRGBA32, 64, 7, 6},
                                           StorageCase{kTexFormatPVRTC_RGB2, 64, 7, 3},
                                           StorageCase{kTexFormatETC2_RGB, 64, 7, 5},
                                           StorageCase{kTexFormatRGBA32, 64, 1, 1}));

TEST_F(GLESDeviceTest, ACubeTextureConsumesSixFaces)
{
    const uint32_t face = 2 * 2 * 4;
    std::vector<uint8_t> data(face * 6 + 64, 200);
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GLuint texture = api.CreateTexture();
    EXPECT_EQ(UploadTextureGLES(4, texture, kTexFormatRGBA32, data.data(), uint32_t(data.size()), face, 2, 2, 1, 1, 0),
              face * 6);
    api.BindTexture(0, 0, 4);
    api.DeleteTexture(texture);
}

TEST_F(GLESDeviceTest, AnUnsupportedCompressedFormatIsDecodedWithItsWarning)
{
    GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const bool saved = caps.formatSupported[kTexFormatPVRTC_RGB4];
    caps.formatSupported[kTexFormatPVRTC_RGB4] = false;
    LogCapture log;
    EXPECT_EQ(GetUploadFormatGLES(kTexFormatPVRTC_RGB4), kTexFormatRGBA32);
    EXPECT_NE(log.console.find("WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              std::string::npos)
        << log.console;
    caps.formatSupported[kTexFormatPVRTC_RGB4] = saved;
}
} // namespace
