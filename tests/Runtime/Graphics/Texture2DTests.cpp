#include <gtest/gtest.h>
#include <cstring>
#include <thread>
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class Texture2DTest : public TextureTest
{
protected:
    // Pixel (x, y) of a level as ARGB32 bytes of a recorded upload.
    static uint32_t PixelAt(const RecordedUpload& upload, int x, int y)
    {
        uint32_t value;
        std::memcpy(&value, upload.bytes.data() + (size_t(y) * upload.width + x) * 4, 4);
        return value;
    }
    // Every pixel gets a value of its own.
    static void FillDistinct(Texture2D& texture)
    {
        ImageReference view;
        ASSERT_TRUE(texture.GetWriteImageReference(view, 0, 0));
        for (int y = 0; y < view.GetHeight(); ++y)
            for (int x = 0; x < view.GetWidth(); ++x)
            {
                const uint32_t value = 0xFF000000u | uint32_t(y) << 8 | uint32_t(x);
                std::memcpy(view.GetRowPtr(y) + x * 4, &value, 4);
            }
    }
};

TEST_F(Texture2DTest, InitRefusesSidesBeyond16384AndUnknownFormats)
{
    Texture2D& texture = NewTexture<Texture2D>();
    {
        LogCapture log;
        EXPECT_FALSE(texture.InitTexture(16385, 1, kTexFormatAlpha8, 0));
        EXPECT_TRUE(log.Contains("Texture has out of range width / height"));
        EXPECT_FALSE(texture.HasPixelData());
    }
    {
        LogCapture log;
        EXPECT_FALSE(texture.InitTexture(4, 4, kTexFormatNone, 0));
        EXPECT_TRUE(log.Contains("TextureFormat is invalid!"));
    }
    LogCapture log;
    EXPECT_TRUE(texture.InitTexture(16384, 1, kTexFormatAlpha8, 0));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(texture.GetDataWidth(), 16384);
    ASSERT_TRUE(texture.HasPixelData());
    EXPECT_EQ(texture.GetPixelData()->GetImageSize(), 16384u);
    // New pixels are filled with 0xCD unless asked not to be.
    EXPECT_EQ(texture.GetPixelData()->GetData()[100], 0xCD);
}

TEST_F(Texture2DTest, RestrictedSupportWithMipsUploadsAPowerOfTwoCopyAndTheUnscaledPixels)
{
    SetCaps(1);
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(100, 60, kTexFormatARGB32, kTexInitMipMaps));
    EXPECT_EQ(texture.GetGLWidth(), 128);
    EXPECT_EQ(texture.GetGLHeight(), 64);
    FillDistinct(texture);
    texture.UploadTexture(false);

    ASSERT_EQ(device->uploads.size(), 2u);
    const RecordedUpload& main = device->uploads[0];
    const RecordedUpload& unscaled = device->uploads[1];
    EXPECT_EQ(main.texture, texture.GetTextureID());
    EXPECT_EQ(unscaled.texture, texture.GetUnscaledTextureID());
    EXPECT_NE(main.texture, unscaled.texture);
    for (const RecordedUpload* upload : {&main, &unscaled})
    {
        EXPECT_EQ(upload->width, 128);
        EXPECT_EQ(upload->height, 64);
        EXPECT_EQ(upload->mipCount, 8);
        EXPECT_EQ(upload->format, kTexFormatARGB32);
    }
    // The unscaled copy holds the pixels at the corner, its edges repeated.
    EXPECT_EQ(PixelAt(unscaled, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(unscaled, 99, 59), 0xFF000000u | 59u << 8 | 99u);
    EXPECT_EQ(PixelAt(unscaled, 127, 59), PixelAt(unscaled, 99, 59));
    EXPECT_EQ(PixelAt(unscaled, 10, 63), PixelAt(unscaled, 10, 59));
    // The main copy is the image scaled to the whole upload size: its far corner shows the
    // source's far corner.
    EXPECT_EQ(PixelAt(main, 0, 0) & 0xFFFFu, 0u);
    EXPECT_GE(PixelAt(main, 127, 63) & 0xFFu, 97u);
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_TRUE(texture.IsUnscaledUploaded());
    EXPECT_EQ(device->releasedData, 2);
    // Both IDs lead back to the texture, and the device knows the main one by its name.
    EXPECT_EQ(TextureObjectMapFind(texture.GetTextureID()), &texture);
    EXPECT_EQ(TextureObjectMapFind(texture.GetUnscaledTextureID()), &texture);
    ASSERT_EQ(device->names.size(), 1u);
    EXPECT_EQ(device->names[0], std::make_pair(texture.GetTextureID(), std::string(texture.GetName())));
}

TEST_F(Texture2DTest, RestrictedSupportWithoutMipsUploadsItsOwnPixelsClamped)
{
    SetCaps(1);
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(100, 60, kTexFormatARGB32, 0));
    EXPECT_EQ(texture.GetWrapMode(), kTexWrapClamp);
    texture.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 100);
    EXPECT_EQ(device->uploads[0].height, 60);
    EXPECT_EQ(device->uploads[0].bytes.size(), 100u * 60u * 4u);
    EXPECT_FALSE(texture.IsUnscaledUploaded());
}

TEST_F(Texture2DTest, ABlockCompressedTextureOfUnalignedSizeGetsAnRGBACopyAndItsBlocksPadded)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(30, 30, kTexFormatDXT1, 0));
    EXPECT_EQ(texture.GetGLWidth(), 32);
    ImageReference unused;
    ASSERT_FALSE(texture.GetWriteImageReference(unused, 0, 0));
    uint8_t* blocks = const_cast<uint8_t*>(texture.GetPixelData()->GetData());
    for (uint32_t i = 0; i < texture.GetPixelData()->GetImageSize(); ++i)
        blocks[i] = uint8_t(i * 7);
    texture.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].format, kTexFormatRGBA32);
    EXPECT_EQ(device->uploads[0].width, 30);
    EXPECT_EQ(device->uploads[0].height, 30);
    const RecordedUpload& unscaled = device->uploads[1];
    EXPECT_EQ(unscaled.format, kTexFormatDXT1);
    EXPECT_EQ(unscaled.width, 32);
    ASSERT_EQ(unscaled.bytes.size(), CalculateImageSize(32, 32, kTexFormatDXT1));
    EXPECT_EQ(0, std::memcmp(unscaled.bytes.data(), blocks, unscaled.bytes.size()));
}

TEST_F(Texture2DTest, UsageSixNeverResizesAndMakesNoUnscaledTexture)
{
    SetCaps(1);
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(100, 60, kTexFormatARGB32, kTexInitMipMaps));
    texture.SetUsageMode(kTexUsageNoResize);
    texture.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].texture, texture.GetTextureID());
    EXPECT_EQ(device->uploads[0].width, 128);
    EXPECT_EQ(texture.GetGLWidth(), 128);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128.0f);
    EXPECT_FALSE(texture.IsUnscaledUploaded());
}

TEST_F(Texture2DTest, UploadFlagsFollowTheUploadStateAndReadability)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatARGB32, kTexInitUploadFlag4));
    texture.UploadTexture(false);
    texture.UploadTexture(false);
    texture.UploadTexture(true);
    ASSERT_EQ(device->uploads.size(), 3u);
    EXPECT_EQ(device->uploads[0].flags, 3u | 4u | 16u);
    EXPECT_EQ(device->uploads[1].flags, 1u | 4u | 16u);
    EXPECT_EQ(device->uploads[2].flags, 3u | 4u | 16u);
}

TEST_F(Texture2DTest, ANonReadableTextureDropsItsPixelsAfterTheFirstUpload)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatARGB32, 0));
    texture.SetIsReadable(false);
    texture.UploadTexture(false);
    EXPECT_FALSE(texture.HasPixelData());
    EXPECT_TRUE(texture.IsUploaded());
    LogCapture log;
    texture.UploadTexture(false);
    EXPECT_TRUE(log.Contains("No texture data available to upload"));
    EXPECT_EQ(device->uploads.size(), 1u);
}

TEST_F(Texture2DTest, WritersCopyPixelsTheDeviceStillHolds)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32, 0));
    texture.SetPixel(0, 1, 1, ColorRGBAf(1, 0, 0, 1));
    SharedTextureData* held = const_cast<SharedTextureData*>(texture.GetPixelData());
    held->AddRef(); // as a pending upload would
    texture.SetPixel(0, 1, 1, ColorRGBAf(0, 0, 1, 1));
    EXPECT_NE(texture.GetPixelData(), held);
    EXPECT_EQ(held->GetRefCount(), 1);
    ImageReference old;
    ASSERT_TRUE(held->GetImageReference(old, 0, 0));
    EXPECT_EQ(old.GetRowPtr(1)[4 + 1], 255); // still red
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 1, 1).b, 1.0f);
    held->Release(kMemTexture);
}

TEST_F(Texture2DTest, QueuedTexturesAreUploadedInOrderAndDestroyedOnesSkipped)
{
    Texture2D& first = NewTexture<Texture2D>();
    Texture2D& second = NewTexture<Texture2D>();
    Texture2D& third = NewTexture<Texture2D>();
    for (Texture2D* texture : {&first, &second, &third})
        ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatARGB32, 0));
    first.AfterLoadOnLoadingThread();
    second.AfterLoadOnLoadingThread();
    third.AfterLoadOnLoadingThread();
    const TextureID thirdID = third.GetTextureID();
    DestroyTexture(second);
    UploadQueuedTextures();
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].texture, first.GetTextureID());
    EXPECT_EQ(device->uploads[1].texture, thirdID);
    UploadQueuedTextures();
    EXPECT_EQ(device->uploads.size(), 2u);
}

TEST_F(Texture2DTest, OnlyTexturesReadOffTheMainThreadAreQueuedByTheLoadHook)
{
    Texture2D& readOnMain = NewTexture<Texture2D>();
    Texture2D& readOnLoader = NewTexture<Texture2D>();
    for (Texture2D* texture : {&readOnMain, &readOnLoader})
        ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatARGB32, 0));
    readOnMain.LoadHook();
    std::thread loader([&readOnLoader] { static_cast<Object&>(readOnLoader).LoadHook(); });
    loader.join();
    UploadQueuedTextures();
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].texture, readOnLoader.GetTextureID());
}

TEST_F(Texture2DTest, ALoadOperationsFinishUploadsWhatBackgroundLoadingQueued)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32, 0));
    texture.AfterLoadOnLoadingThread();
    LoadOperation* operation = new LoadOperation(nullptr, 0);
    EXPECT_TRUE(device->uploads.empty());
    operation->Finish();
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].texture, texture.GetTextureID());
    operation->Release();
}

TEST_F(Texture2DTest, AfterLoadUploadsUnlessAlreadyUploadedFromFile)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32, 0));
    texture.AfterLoad(AfterLoadMode::LoadedFromFile);
    texture.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(device->uploads.size(), 1u);
    texture.AfterLoad(AfterLoadMode::CreatedFromCode);
    EXPECT_EQ(device->uploads.size(), 2u);
}
} // namespace
