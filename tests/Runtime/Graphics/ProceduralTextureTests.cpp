#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"

namespace
{
class ProceduralTextureTest : public ProceduralTest
{
protected:
    GeneratedOutput Output(int width, int height, int mipCount, TextureFormat format)
    {
        const int levels = mipCount ? mipCount : CalculateMipMapCount(width, height, 1);
        m_Pixels.emplace_back(CalculateImageMipMapSize(width, height, format, levels));
        for (size_t i = 0; i < m_Pixels.back().size(); ++i)
            m_Pixels.back()[i] = uint8_t(i * 7);
        GeneratedOutput output{};
        output.pixels = m_Pixels.back().data();
        output.width = uint16_t(width);
        output.height = uint16_t(height);
        output.mipCount = uint8_t(mipCount);
        return output;
    }
    std::vector<std::vector<uint8_t>> m_Pixels;
};
} // namespace

TEST_F(ProceduralTextureTest, StartsWithThePlaceholder)
{
    ProceduralTexture* texture = NewOutput();
    EXPECT_EQ(texture->GetUploadState(), kProceduralPlaceholderUploaded);
    ASSERT_FALSE(device->uploads.empty());
    const RecordedUpload& upload = device->uploads.back();
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_FALSE(texture->TypeFlag());
}

TEST_F(ProceduralTextureTest, FormatsFollowTheStoredFormatAndUsage)
{
    const TextureFormat expected[] = {kTexFormatPVRTC_RGBA4, kTexFormatRGBA32, kTexFormatPVRTC_RGB4, kTexFormatRGBA32};
    for (int format = 0; format < 4; ++format)
        EXPECT_EQ(GetProceduralTextureFormat(format), expected[format]);
    ProceduralTexture* texture = NewOutput();
    texture->SetUsageMode(3);
    texture->ComputeTextureFormat();
    EXPECT_EQ(texture->GetUsageMode(), 4);
}

TEST_F(ProceduralTextureTest, GeneratedOutputWithoutMipCountUploadsTheFullChain)
{
    ProceduralTexture* texture = NewOutput();
    GeneratedOutput output = Output(256, 128, 0, kTexFormatRGBA32);
    const size_t deletedBefore = device->deleted.size();
    texture->UploadGeneratedOutput(output);
    EXPECT_EQ(output.mipCount, 9);
    const RecordedUpload& upload = device->uploads.back();
    EXPECT_EQ(upload.mipCount, 9);
    EXPECT_EQ(upload.width, 256);
    EXPECT_EQ(upload.height, 128);
    EXPECT_EQ(upload.format, kTexFormatRGBA32);
    EXPECT_EQ(upload.bytes.size(), CalculateImageSizeWithMipMaps(256, 128, kTexFormatRGBA32));
    EXPECT_EQ(device->deleted.size(), deletedBefore + 1); // the placeholder went first
    EXPECT_EQ(texture->GetUploadState(), kProceduralGeneratedUploaded);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(texture->GetMipMapCount(), 9);
    EXPECT_TRUE(texture->HasMipMap());

    // The same shape again is updated in place.
    GeneratedOutput again = Output(256, 128, 9, kTexFormatRGBA32);
    texture->UploadGeneratedOutput(again);
    EXPECT_EQ(device->deleted.size(), deletedBefore + 1);
    EXPECT_EQ(device->uploads.back().flags, 0u);
}

TEST_F(ProceduralTextureTest, ReadableMaterialsKeepAReadableCopy)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralReadable, kProceduralDoNothing);
    ProceduralTexture* texture = material->GetTextureObjects()[0];
    GeneratedOutput output = Output(2, 2, 1, kTexFormatRGBA32);
    texture->UploadGeneratedOutput(output);
    ASSERT_EQ(texture->GetBakedData().size(), 16u);
    std::vector<ColorRGBA32> pixels(4);
    ASSERT_TRUE(texture->ReadPixels32(pixels.data()));
    EXPECT_EQ(pixels[1].r, 28);
    EXPECT_EQ(pixels[1].a, 49);

    // Not readable: false with one warning, baked pixels or not.
    material->ClearFlag(kProceduralReadable);
    LogCapture log;
    EXPECT_FALSE(texture->ReadPixels32(pixels.data()));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "The isReadable property of Substance Tiles should be set to true in order to use "
                               "GetPixels32 on its texture outputs.");
    texture->SetFormat(0);
    EXPECT_FALSE(texture->ReadPixels32(pixels.data()));
    EXPECT_TRUE(log.Contains("Substance Tiles should be set to RAW in order to use GetPixels32 on its texture outputs."));
    Image image(2, 2, kTexFormatRGBA32);
    EXPECT_FALSE(texture->ExtractImage(image));
    EXPECT_TRUE(log.Contains("Texture data not accessible."));
}

TEST_F(ProceduralTextureTest, BakedPixelsGoToTheDeviceAndLeaveMemory)
{
    ProceduralTexture* texture = NewOutput();
    std::vector<uint8_t> baked(4 * 4 * 4, 0x80);
    TextureParameters parameters;
    parameters.width = 4;
    parameters.height = 4;
    parameters.mipLevels = 1;
    parameters.textureFormat = kTexFormatRGBA32;
    texture->SetBakedData(baked.data(), baked.size(), parameters);
    texture->UploadBakedData();
    EXPECT_EQ(texture->GetUploadState(), kProceduralBakedUploaded);
    EXPECT_TRUE(texture->GetBakedData().empty());
    EXPECT_EQ(device->uploads.back().bytes, baked);
    EXPECT_EQ(texture->GetUploadParameters(), parameters);
    texture->UnloadFromGfxDevice();
    EXPECT_EQ(texture->GetUploadState(), kProceduralNothingUploaded);
    // Without baked bytes the object would be read again from its file; it has none here.
    texture->UploadToGfxDevice();
    EXPECT_EQ(texture->GetUploadState(), kProceduralNothingUploaded);
}

TEST_F(ProceduralTextureTest, AClonePointsItsMaterialsPropertiesAtItselfOnItsFirstOutput)
{
    ProceduralMaterial* source = NewTilesMaterial(NewPackage(), 0, kProceduralDoNothing);
    ProceduralMaterial* instance = source->CreateInstance();
    EXPECT_EQ(instance->GetTextureObjects(), source->GetTextureObjects());
    instance->CloneTextures();
    ASSERT_EQ(instance->GetTextureObjects().size(), 2u);
    ProceduralTexture* clone = instance->GetTextureObjects()[0];
    EXPECT_NE(clone, source->GetTextureObjects()[0]);
    EXPECT_EQ(clone->GetOwnerMaterial(), instance);
    EXPECT_EQ(clone->GetSourceTextureID(), source->GetTextureObjects()[0]->GetTextureID());
    EXPECT_TRUE(clone->GetUploadFlags() & kProceduralTextureRebind);
    EXPECT_EQ(clone->GetPackageUID(), 10u);
    EXPECT_TRUE(instance->GetInputs()[0].flags & kSubstanceInputMustSend);
    GeneratedOutput output = Output(2, 2, 1, kTexFormatRGBA32);
    clone->UploadGeneratedOutput(output);
    EXPECT_FALSE(clone->GetUploadFlags() & kProceduralTextureRebind);
    for (ProceduralTexture* t : instance->GetTextureObjects())
        Destroy(t);
    Destroy(instance);
}

TEST_F(ProceduralTextureTest, DestroyingAnOutputTakesItsMaterialOutOfTheSystem)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage());
    ASSERT_EQ(system->GetInitializationQueueSize(), 1u);
    ProceduralTexture* output = material->GetTextureObjects()[0];
    const TextureID id = output->GetTextureID();
    Destroy(output);
    EXPECT_TRUE(material->HasFlag(kProceduralRemoved));
    EXPECT_EQ(system->GetInitializationQueueSize(), 0u);
    // Its device texture went with it.
    EXPECT_NE(std::find(device->deleted.begin(), device->deleted.end(), id), device->deleted.end());
}
