#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"

namespace
{
class MetalTextures : public MetalDeviceTest
{
protected:
    ~MetalTextures() override
    {
        for (TextureID id : ids)
            device->DeleteTexture(id);
    }

    TextureID NewID()
    {
        ids.push_back(device->CreateTextureID());
        return ids.back();
    }

    // Every level of a mip chain of the format, each byte its level number.
    static std::vector<uint8_t> Chain(int format, int width, int height, int levels)
    {
        std::vector<uint8_t> data;
        for (int level = 0; level < levels; ++level)
            data.insert(data.end(), TextureImageBytes(format, std::max(1, width >> level), std::max(1, height >> level)),
                        uint8_t(level));
        return data;
    }

    std::vector<TextureID> ids;
};

TEST_F(MetalTextures, LevelsBelowTheFormatsSmallestSizeAreLeftOut)
{
    const struct
    {
        const char* name;
        int format;
        bool cube;
        int size;
        int mips;
        size_t levels;
        MTLPixelFormat pixelFormat;
    } cases[] = {
        {"PVRTC 4-bit 2D stops at 8", MetalTexFormat::kPVRTC_RGBA4, false, 512, 10, 7, MTLPixelFormatPVRTC_RGBA_4BPP},
        {"PVRTC 4-bit cube stops at 16", MetalTexFormat::kPVRTC_RGBA4, true, 512, 10, 6, MTLPixelFormatPVRTC_RGBA_4BPP},
        {"ETC2 stops at 4", MetalTexFormat::kETC2_RGBA8, false, 64, 7, 5, MTLPixelFormatEAC_RGBA8},
        {"RGBA32 keeps every level", MetalTexFormat::kRGBA32, false, 16, 5, 5, MTLPixelFormatRGBA8Unorm},
        {"no more levels than the size has", MetalTexFormat::kRGBA32, false, 4, 6, 3, MTLPixelFormatRGBA8Unorm},
    };
    for (const auto& c : cases)
    {
        const TextureID id = NewID();
        std::vector<uint8_t> data = Chain(c.format, c.size, c.size, c.mips);
        if (c.cube)
        {
            const size_t face = data.size();
            std::vector<uint8_t> faces;
            for (int f = 0; f < 6; ++f)
                faces.insert(faces.end(), data.begin(), data.end());
            device->UploadTextureCube(id, faces.data(), int(faces.size()), int(face), c.size, TextureFormat(c.format),
                                      c.mips, 0, 0);
        }
        else
            device->UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), c.size, c.size,
                                    TextureFormat(c.format), c.mips, 0, 0);
        const std::shared_ptr<MTLTexture> texture = device->GetTexture(id);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->mipmapLevelCount(), c.levels) << c.name;
        EXPECT_EQ(texture->pixelFormat(), c.pixelFormat) << c.name;
        EXPECT_EQ(texture->textureType(), c.cube ? MTLTextureTypeCube : MTLTextureType2D) << c.name;
        // The last level kept holds that level's bytes.
        EXPECT_EQ(texture->imageBytes(c.levels - 1, c.cube ? 5 : 0).front(), uint8_t(c.levels - 1)) << c.name;
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalTextures, TheDevicesImageSizesAreTheOnesMetalCopies)
{
    // An upload hands Metal exactly this many bytes per image; Metal reads its own layout's size.
    const int formats[] = {MetalTexFormat::kAlpha8,     MetalTexFormat::kRGBA32,     MetalTexFormat::kRGB565,
                           MetalTexFormat::kRGBAHalf,   MetalTexFormat::kPVRTC_RGB2, MetalTexFormat::kPVRTC_RGBA4,
                           MetalTexFormat::kETC2_RGB,   MetalTexFormat::kETC2_RGBA8, MetalTexFormat::kEAC_RG};
    const int sizes[][2] = {{1, 1}, {3, 5}, {16, 62}, {64, 8}, {13, 13}};
    for (int format : formats)
        for (const auto& size : sizes)
        {
            const MetalTextureFormatInfo info = TranslateTextureFormatMetal(format, false);
            ASSERT_NE(info.pixelFormat, MTLPixelFormatInvalid) << format;
            MTLTextureDescriptor d;
            d.pixelFormat = info.pixelFormat;
            d.width = size_t(size[0]);
            d.height = size_t(size[1]);
            const std::shared_ptr<MTLTexture> texture = device->GetMTLDevice().newTextureWithDescriptor(d);
            ASSERT_TRUE(texture) << format;
            EXPECT_EQ(TextureImageBytes(info.uploadFormat, size[0], size[1]), texture->imageBytes(0, 0).size())
                << "format " << format << " at " << size[0] << "x" << size[1];
        }
}

TEST_F(MetalTextures, FormatsMetalCannotTakeAreConvertedOrRefused)
{
    // RGB24 becomes RGBA32 with opaque alpha.
    const TextureID rgb = NewID();
    const uint8_t pixels[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    device->UploadTexture2D(rgb, kTexDim2D, pixels, sizeof(pixels), 2, 2, TextureFormat(MetalTexFormat::kRGB24), 1, 0,
                            0);
    std::shared_ptr<MTLTexture> texture = device->GetTexture(rgb);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelFormat(), MTLPixelFormatRGBA8Unorm);
    uint8_t back[16];
    texture->getBytes(back, 8, MTLRegionMake2D(0, 0, 2, 2), 0);
    const uint8_t expected[16] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    EXPECT_EQ(std::memcmp(back, expected, 16), 0);

    // Metal on this family holds no DXT: no texture, an error, and the ID names nothing.
    const TextureID dxt = NewID();
    const std::vector<uint8_t> blocks(16, 0);
    device->UploadTexture2D(dxt, kTexDim2D, blocks.data(), int(blocks.size()), 4, 4,
                            TextureFormat(MetalTexFormat::kDXT5), 1, 0, 0);
    EXPECT_FALSE(device->GetTexture(dxt));
    EXPECT_TRUE(log.Contains("Metal: cannot create a texture of format 12, 4x4"));
}

TEST_F(MetalTextures, TooLittleDataUploadsOnlyTheLevelsItHolds)
{
    const TextureID id = NewID();
    std::vector<uint8_t> data = Chain(MetalTexFormat::kRGBA32, 8, 8, 4);
    data.resize(data.size() - 1); // the 1x1 level is a byte short
    device->UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 8, 8,
                            TextureFormat(MetalTexFormat::kRGBA32), 4, 0, 0);
    ASSERT_TRUE(device->GetTexture(id));
    EXPECT_EQ(device->GetTexture(id)->mipmapLevelCount(), 3u);
    EXPECT_TRUE(log.Contains("Metal: texture data of 339 bytes holds 3 of the 4 levels of a 8x8 texture of format 4"));

    // Not even the first level: nothing is made.
    const TextureID none = NewID();
    device->UploadTexture2D(none, kTexDim2D, data.data(), 10, 8, 8, TextureFormat(MetalTexFormat::kRGBA32), 1, 0, 0);
    EXPECT_FALSE(device->GetTexture(none));
    // A sub-image larger than its data is refused.
    const uint8_t small[8] = {};
    device->UploadTextureSubData2D(id, small, sizeof(small), 0, 0, 0, 2, 2, TextureFormat(MetalTexFormat::kRGBA32), 0);
    EXPECT_TRUE(log.Contains("Metal: sub-image data of 8 bytes is smaller than its 2x2 region"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalTextures, ASubImageReplacesItsRegionOfOneLevel)
{
    const TextureID id = NewID();
    const std::vector<uint8_t> chain = Chain(MetalTexFormat::kRGBA32, 16, 16, 5);
    device->UploadTexture2D(id, kTexDim2D, chain.data(), int(chain.size()), 16, 16,
                            TextureFormat(MetalTexFormat::kRGBA32), 5, 0, 0);
    const std::vector<uint8_t> patch(2 * 2 * 4, 0x77);
    device->UploadTextureSubData2D(id, patch.data(), int(patch.size()), 2, 1, 1, 2, 2,
                                   TextureFormat(MetalTexFormat::kRGBA32), 0);
    const std::shared_ptr<MTLTexture> texture = device->GetTexture(id);
    uint8_t level2[4 * 4 * 4];
    texture->getBytes(level2, 16, MTLRegionMake2D(0, 0, 4, 4), 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(level2[(y * 4 + x) * 4], inside ? 0x77 : 2) << x << "," << y;
        }
    uint8_t level1[4];
    texture->getBytes(level1, 4, MTLRegionMake2D(1, 1, 1, 1), 1);
    EXPECT_EQ(level1[0], 1);
    // Deleting the texture frees its ID.
    device->DeleteTexture(id);
    EXPECT_FALSE(device->GetTexture(id));
    EXPECT_EQ(TextureIdMap::Find(id), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalTextures, ASubImageThatDoesNotFitItsLevelOrLayoutIsRefused)
{
    const TextureID rgba = NewID();
    const std::vector<uint8_t> chain = Chain(MetalTexFormat::kRGBA32, 8, 8, 2);
    device->UploadTexture2D(rgba, kTexDim2D, chain.data(), int(chain.size()), 8, 8,
                            TextureFormat(MetalTexFormat::kRGBA32), 2, 0, 0);
    const TextureID etc = NewID();
    const std::vector<uint8_t> blocks = Chain(MetalTexFormat::kETC2_RGBA8, 8, 8, 1);
    device->UploadTexture2D(etc, kTexDim2D, blocks.data(), int(blocks.size()), 8, 8,
                            TextureFormat(MetalTexFormat::kETC2_RGBA8), 1, 0, 0);
    const std::vector<uint8_t> data(8 * 8 * 4, 0x42);
    const struct
    {
        const char* name;
        TextureID id;
        int format, level, x, y, width, height;
        const char* error;
    } cases[] = {
        {"past the right edge", rgba, MetalTexFormat::kRGBA32, 0, 6, 0, 4, 2,
         "Metal: sub-image region 6,0 4x2 does not fit level 0 of its texture"},
        {"a level the texture lacks", rgba, MetalTexFormat::kRGBA32, 2, 0, 0, 1, 1,
         "Metal: sub-image region 0,0 1x1 does not fit level 2 of its texture"},
        {"one byte a pixel into four", rgba, MetalTexFormat::kAlpha8, 0, 0, 0, 2, 2,
         "Metal: sub-image of format 1 does not match its texture"},
        {"part of a compressed level", etc, MetalTexFormat::kETC2_RGBA8, 0, 4, 4, 4, 4,
         "Metal: sub-image region 4,4 4x4 does not fit level 0 of its texture"},
    };
    for (const auto& c : cases)
    {
        device->UploadTextureSubData2D(c.id, data.data(), int(data.size()), c.level, c.x, c.y, c.width, c.height,
                                       TextureFormat(c.format), 0);
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
    }
    // The converted format of the texture and a whole compressed level are taken.
    const uint8_t rgb[3] = {1, 2, 3};
    device->UploadTextureSubData2D(rgba, rgb, 3, 1, 3, 3, 1, 1, TextureFormat(MetalTexFormat::kRGB24), 0);
    uint8_t back[4];
    device->GetTexture(rgba)->getBytes(back, 4, MTLRegionMake2D(3, 3, 1, 1), 1);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(back[3], 255);
    device->UploadTextureSubData2D(etc, blocks.data(), int(blocks.size()), 0, 0, 0, 8, 8,
                                   TextureFormat(MetalTexFormat::kETC2_RGBA8), 0);
    EXPECT_EQ(log.messages.size(), 4u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalTextures, ABoundTextureTakesItsNewSamplerAtTheNextDraw)
{
    MakePrograms();
    MakeQuad();
    const TextureID id = NewID();
    const std::vector<uint8_t> pixels(4 * 4 * 4, 0x10);
    device->UploadTexture2D(id, kTexDim2D, pixels.data(), int(pixels.size()), 4, 4,
                            TextureFormat(MetalTexFormat::kRGBA32), 1, 0, 0);
    device->SetTextureParams(id, kTexDim2D, 0, 0, 0, false, 0);
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 1, 1, 1);
    device->SetTexture(kShaderFragment, 0, 0, id, kTexDim2D, 0.0f);
    DrawQuad();
    device->SetTextureParams(id, kTexDim2D, 2, 1, 4, true, 0);
    device->SetTexture(kShaderFragment, 0, 0, id, kTexDim2D, 0.0f);
    DrawQuad();
    const std::vector<MTLRecordEntry> samplers = Calls({"setFragmentSamplerState:atIndex:"});
    ASSERT_GE(samplers.size(), 2u);
    EXPECT_NE(DetailValue(samplers.front(), "sampler"), DetailValue(samplers.back(), "sampler"));
    const std::vector<MTLRecordEntry> made = Calls({"newSamplerStateWithDescriptor:"});
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(DetailText(made[1], "label"), "Sampler_flt2_wrap1");
    EXPECT_EQ(DetailValue(made[1], "sampler"), DetailValue(samplers.back(), "sampler"));
    device->PresentFrame();
    EndShellFrameAndCommit();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalTextures, ADepthSurfaceWithoutAnIdIsDestroyedCleanly)
{
    RenderSurfaceDesc desc;
    desc.width = desc.height = 32;
    const size_t before = TextureIdMap::Size();
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_NE(depth, nullptr);
    device->DestroyRenderSurface(depth);
    EXPECT_EQ(TextureIdMap::Size(), before);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
} // namespace
