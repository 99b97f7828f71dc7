// The built-in textures: their computed content, their creation parameters and the built-in
// properties they are bound to, on a device that records uploads.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/BuiltinTextureContent.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/TexEnvTexture.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class BuiltinTextureTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        m_Values = GetBuiltinShaderValues();
        for (int d = 0; d < 6; ++d)
            m_Defaults[d] = GetDefaultTextureIDForDimension(d);
        GetGraphicsCaps().supportsTextureFormat[kTexFormatR16] = 1;
    }
    void TearDown() override
    {
        CleanupBuiltinTextures();
        GetBuiltinShaderValues() = m_Values;
        for (int d = 0; d < 6; ++d)
            SetDefaultTextureIDForDimension(d, m_Defaults[d]);
        TextureTest::TearDown();
    }

    static Vector4f Vector(const char* name)
    {
        for (size_t i = 0; i < builtinshadernames::kVectorCount; ++i)
            if (std::strcmp(builtinshadernames::kVectorNames[i], name) == 0)
                return GetBuiltinShaderValues().GetVectorParam(int(i));
        ADD_FAILURE() << "no built-in vector " << name;
        return Vector4f();
    }

    static const uint8_t* Pixels(const Texture2D& texture) { return texture.GetPixelData()->GetData(); }

private:
    BuiltinShaderParamValues m_Values;
    TextureID m_Defaults[6] = {};
};

void ExpectVector(const Vector4f& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}
} // namespace

TEST(BuiltinTextureContent, AttenuationStartsAtOneAndFadesOutFromPointSixFour)
{
    EXPECT_EQ(BuiltinAttenuationValue16(0), 65535);
    EXPECT_EQ(BuiltinAttenuationValue8(0), 255);
    EXPECT_EQ(BuiltinAttenuationValue16(1), 63973);
    EXPECT_EQ(BuiltinAttenuationValue8(1), 249);
    EXPECT_EQ(BuiltinAttenuationValue16(1023), 7);
    EXPECT_EQ(BuiltinAttenuationValue8(1023), 0);
    // Just below the fade the plain curve, past it the faded one.
    EXPECT_FLOAT_EQ(LightAttenuateNormalized(0.5f), 1.0f / 13.5f);
    EXPECT_FLOAT_EQ(LightAttenuateNormalized(0.82f), 1.0f / 21.5f * 0.5f);
    EXPECT_EQ(LightAttenuateNormalized(1.5f), 0.0f);
}

TEST(BuiltinTextureContent, TheHaloFallsOffFromItsCentre)
{
    EXPECT_EQ(BuiltinHaloValue(32, 32), 255);
    EXPECT_EQ(BuiltinHaloValue(0, 0), 0);
    EXPECT_EQ(BuiltinHaloValue(0, 32), 0);
    // d = 0.25: 0.75 * 255 + 0.5.
    EXPECT_EQ(BuiltinHaloValue(48, 32), 191);
}

TEST(BuiltinTextureContent, DitherLevelsFillOneMorePixelOfACellEachLevel)
{
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(BuiltinDitherMaskValue(x, 0), 0);
        EXPECT_EQ(BuiltinDitherMaskValue(x, 63), 255);
    }
    const int thresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int level = 0; level < 16; ++level)
    {
        int set = 0, expected = 0;
        const int i = level < 8 ? level : 15 - level;
        for (int j = 0; j < 16; ++j)
        {
            set += BuiltinDitherMaskValue(j % 4, level * 4 + j / 4) == 255;
            expected += level < 8 ? thresholds[j] < i : !(thresholds[j] < i);
        }
        EXPECT_EQ(set, expected) << "level " << level;
    }
    // Levels rise: level 1 sets the one pixel of threshold 0.
    EXPECT_EQ(BuiltinDitherMaskValue(0, 4), 255);
    EXPECT_EQ(BuiltinDitherMaskValue(1, 4), 0);
}

TEST(BuiltinTextureContent, TheRotationGeneratorStartsFromSeedZeroAndGivesUnitRotations)
{
    BuiltinTextureRandom random = BuiltinTextureRandom::FromSeed(0);
    EXPECT_EQ(random.x, 0u);
    EXPECT_EQ(random.y, 1u);
    EXPECT_EQ(random.z, 0x6C078966u);
    EXPECT_EQ(random.w, 0x714ACB3Fu);
    BuiltinTextureRandom copy = random;
    const uint32_t t = copy.x ^ (copy.x << 11);
    const uint32_t expectedW = copy.w ^ (copy.w >> 19) ^ t ^ (t >> 8);
    for (int i = 0; i < 64; ++i)
    {
        uint8_t pixel[4];
        BuiltinRandomRotationPixel(random, pixel);
        if (i == 0)
        {
            EXPECT_EQ(random.w, expectedW);
        }
        const float c = pixel[0] / 127.5f - 1.0f, s = pixel[2] / 127.5f - 1.0f;
        EXPECT_NEAR(c * c + s * s, 1.0f, 0.02f);
        EXPECT_EQ(pixel[3], pixel[0]);
        EXPECT_NEAR(int(pixel[1]) + int(pixel[2]), 255, 1);
    }
}

TEST(BuiltinTextureContent, TheSpecularLookupIsZeroAtNoHighlightAndFadesInItsLastColumn)
{
    for (int y = 0; y < 64; ++y)
    {
        EXPECT_EQ(BuiltinNHxRoughnessValue(0, y, 256, 64), 0.0f);
        for (int x = 0; x < 256; x += 51)
        {
            const float value = BuiltinNHxRoughnessValue(x, y, 256, 64);
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
    // Smooth surfaces saturate at N.H = 1, and the last column fades to 0 towards roughness 0.
    EXPECT_FLOAT_EQ(BuiltinNHxRoughnessValue(255, 0, 256, 64), 0.0f);
    const float r = 1.0f / 63.5f;
    EXPECT_NEAR(BuiltinNHxRoughnessValue(255, 1, 256, 64), r / 0.05f, 1e-5f);
}

TEST_F(BuiltinTextureTest, EachTextureHasTheSizeFormatColourSpaceAndPixelsOfItsRow)
{
    InitializeBuiltinTextures();
    struct Row
    {
        const char* name;
        int width, height;
        TextureFormat format;
        int colorSpace;
        bool mipMap;
        int wrap;
        uint8_t first[4];
    };
    const Row rows[] = {
        {"OrvexNormalMap", 4, 4, kTexFormatRGBA32, 0, false, kTexWrapRepeat, {127, 127, 255, 127}},
        {"OrvexWhite", 4, 4, kTexFormatRGBA32, 1, false, kTexWrapRepeat, {255, 255, 255, 255}},
        {"OrvexBlack", 4, 4, kTexFormatRGBA32, 1, false, kTexWrapRepeat, {0, 0, 0, 0}},
        {"OrvexRed", 4, 4, kTexFormatRGBA32, 1, true, kTexWrapRepeat, {255, 0, 0, 0}},
        {"OrvexGrey", 4, 4, kTexFormatRGBA32, 1, false, kTexWrapRepeat, {127, 127, 127, 127}},
        {"OrvexGrayscaleRamp", 256, 2, kTexFormatRGBA32, 0, false, kTexWrapClamp, {0, 0, 0, 0}},
        {"OrvexHalo", 64, 64, kTexFormatAlpha8, 0, false, kTexWrapClamp, {0}},
        {"OrvexAttenuation", 1024, 1, kTexFormatR16, 0, false, kTexWrapClamp, {0xFF, 0xFF}},
        {"OrvexDefault2D", 16, 16, kTexFormatRGBA32, 1, false, kTexWrapRepeat, {128, 128, 128, 128}},
        {"OrvexDitherMask2D", 4, 64, kTexFormatAlpha8, 0, false, kTexWrapRepeat, {0}},
        {"OrvexNHxRoughness", 256, 64, kTexFormatR16, 0, false, kTexWrapClamp, {0, 0}},
        {"OrvexRandomRotation", 16, 16, kTexFormatRGBA32, 0, false, kTexWrapRepeat, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Texture2D* texture = dynamic_cast<Texture2D*>(FindBuiltinTexture(row.name));
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->GetName(), row.name);
        EXPECT_EQ(texture->GetHideFlags(), 61);
        EXPECT_EQ(texture->GetDataWidth(), row.width);
        EXPECT_EQ(texture->GetDataHeight(), row.height);
        EXPECT_EQ(texture->GetTextureFormat(), row.format);
        EXPECT_EQ(texture->GetStoredColorSpace(), row.colorSpace);
        EXPECT_EQ(texture->HasMipMap(), row.mipMap);
        EXPECT_EQ(texture->GetWrapMode(), row.wrap);
        EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
        EXPECT_TRUE(texture->IsUploaded());
        if (std::strcmp(row.name, "OrvexRandomRotation") != 0)
        {
            EXPECT_EQ(std::memcmp(Pixels(*texture), row.first, size_t(GetBytesFromTextureFormat(row.format))), 0);
        }
    }
    // The ramp's column x holds x; the dither mask is point-sampled.
    const uint8_t* ramp = Pixels(*static_cast<Texture2D*>(FindBuiltinTexture("OrvexGrayscaleRamp")));
    EXPECT_EQ(ramp[4 * 200 + 1], 200);
    EXPECT_EQ(FindBuiltinTexture("OrvexDitherMask2D")->GetFilterMode(), kTexFilterPoint);
    const uint8_t* halo = Pixels(*GetHaloTexture());
    EXPECT_EQ(halo[32 * 64 + 32], 255);
    uint16_t attenuation1 = 0;
    std::memcpy(&attenuation1, Pixels(*GetBuiltinAttenuationTexture()) + 2, 2);
    EXPECT_EQ(attenuation1, 63973);
}

TEST_F(BuiltinTextureTest, CubesAndVolumesHoldTheirConstantColour)
{
    InitializeBuiltinTextures();
    Cubemap* black = GetBlackCubeTexture();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetDataWidth(), 1);
    EXPECT_EQ(black->GetImageCount(), 6);
    EXPECT_EQ(black->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(black->GetStoredColorSpace(), 1);
    EXPECT_EQ(GetBlackCubeTextureID(), black->GetTextureID());
    Cubemap* grey = dynamic_cast<Cubemap*>(FindBuiltinTexture("OrvexDefaultCube"));
    ASSERT_NE(grey, nullptr);
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(Pixels(*grey)[face * 4], 128) << "face " << face;
    Texture3D* volume = dynamic_cast<Texture3D*>(FindBuiltinTexture("OrvexDefault3D"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetDepth(), 1);
    EXPECT_EQ(volume->GetImageData()[0], 128);
    Texture3D* dither = dynamic_cast<Texture3D*>(FindBuiltinTexture("OrvexDitherMask3D"));
    ASSERT_NE(dither, nullptr);
    EXPECT_EQ(dither->GetDepth(), 16);
    EXPECT_EQ(dither->GetFilterMode(), kTexFilterPoint);
    // The same 256 bytes as the 2D mask.
    EXPECT_EQ(std::memcmp(dither->GetImageData(), Pixels(*static_cast<Texture2D*>(FindBuiltinTexture("OrvexDitherMask2D"))),
                          256),
              0);
}

TEST_F(BuiltinTextureTest, TheBuiltinPropertiesGetTheTexturesTexelSizesAndDefaults)
{
    InitializeBuiltinTextures();
    const BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    EXPECT_EQ(values.GetTexEnvParam(0).textureID, GetWhiteTexture()->GetTextureID());
    EXPECT_EQ(values.GetTexEnvParam(1).textureID, GetBlackTextureID());
    EXPECT_EQ(values.GetTexEnvParam(9).textureID, GetBlackTextureID());
    EXPECT_EQ(values.GetTexEnvParam(3).textureID, values.GetTexEnvParam(4).textureID);
    EXPECT_EQ(values.GetTexEnvParam(8).textureID, GetBlackCubeTextureID());
    EXPECT_EQ(values.GetTexEnvParam(8).dimension, 4);
    EXPECT_EQ(values.GetTexEnvParam(19).textureID, GetBlackCubeTextureID());
    EXPECT_EQ(values.GetTexEnvParam(15).dimension, 3);
    // Left to their owners.
    EXPECT_EQ(values.GetTexEnvParam(20).textureID, 0);
    ExpectVector(Vector("white_TexelSize"), 0.25f, 0.25f, 4, 4);
    ExpectVector(Vector("grayscaleRamp_TexelSize"), 1.0f / 256.0f, 0.5f, 256, 2);
    ExpectVector(Vector("orvex_NHxRoughness_TexelSize"), 1.0f / 256.0f, 1.0f / 64.0f, 256, 64);
    ExpectVector(Vector("_DitherMaskLOD2D_TexelSize"), 0.25f, 1.0f / 64.0f, 4, 64);
    ExpectVector(Vector("orvex_SpecCube_TexelSize"), 1, 1, 1, 1);
    // Gamma space: plain decoding.
    const Vector4f plain = GetTextureDecodeValues(0, false, 1.0f);
    ExpectVector(Vector("white_HDR"), plain.x, plain.y, plain.z, plain.w);
    EXPECT_EQ(GetDefaultTextureID(2), FindBuiltinTexture("OrvexDefault2D")->GetTextureID());
    EXPECT_EQ(GetDefaultTextureID(5), GetDefaultTextureID(2));
    EXPECT_EQ(GetDefaultTextureIDForDimension(4), FindBuiltinTexture("OrvexDefaultCube")->GetTextureID());
    EXPECT_EQ(GetDefaultTextureIDForDimension(3), FindBuiltinTexture("OrvexDefault3D")->GetTextureID());
}

TEST_F(BuiltinTextureTest, ASecondInitializationDoesNothing)
{
    InitializeBuiltinTextures();
    Texture2D* white = GetWhiteTexture();
    const size_t uploads = device->uploads.size();
    InitializeBuiltinTextures();
    EXPECT_EQ(GetWhiteTexture(), white);
    EXPECT_EQ(device->uploads.size(), uploads);
}

TEST_F(BuiltinTextureTest, WithoutSixteenBitRedTheLookupsAreAlpha8)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatR16] = 0;
    InitializeBuiltinTextures();
    EXPECT_EQ(GetBuiltinAttenuationTexture()->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(Pixels(*GetBuiltinAttenuationTexture())[1], 249);
    EXPECT_EQ(Pixels(*GetBuiltinAttenuationTexture())[1023], 0);
    EXPECT_EQ(static_cast<Texture2D*>(FindBuiltinTexture("OrvexNHxRoughness"))->GetTextureFormat(), kTexFormatAlpha8);
}

TEST_F(BuiltinTextureTest, WithoutVolumeTexturesThereIsNoDefaultVolumeAndTheLODMaskIsUnbound)
{
    SetCaps(2, 16384, false);
    InitializeBuiltinTextures();
    EXPECT_EQ(FindBuiltinTexture("OrvexDefault3D"), nullptr);
    EXPECT_EQ(FindBuiltinTexture("OrvexDitherMask3D"), nullptr);
    EXPECT_EQ(GetDefaultTextureID(3), 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(3), 0);
    EXPECT_EQ(GetBuiltinShaderValues().GetTexEnvParam(15).textureID, 0);
    EXPECT_NE(GetBuiltinShaderValues().GetTexEnvParam(16).textureID, 0);
}

TEST_F(BuiltinTextureTest, CleanupDestroysTheTexturesAndUnbindsThem)
{
    InitializeBuiltinTextures();
    const InstanceID white = GetWhiteTexture()->GetInstanceID();
    CleanupBuiltinTextures();
    EXPECT_EQ(Object::IDToPointer(white), nullptr);
    EXPECT_EQ(GetWhiteTexture(), nullptr);
    EXPECT_EQ(GetBuiltinShaderValues().GetTexEnvParam(0).textureID, 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(2), 0);
    // And can be made again.
    InitializeBuiltinTextures();
    EXPECT_NE(GetWhiteTexture(), nullptr);
}

TEST_F(BuiltinTextureTest, TexturesDestroyedWithTheOtherObjectsAreMadeAgainByTheNextStart)
{
    InitializeBuiltinTextures();
    for (const char* name : {"OrvexWhite", "OrvexBlack", "OrvexGrey"})
        DestroySingleObject(FindBuiltinTexture(name));
    InitializeBuiltinTextures();
    ASSERT_NE(GetWhiteTexture(), nullptr);
    EXPECT_EQ(GetBuiltinShaderValues().GetTexEnvParam(0).textureID, GetWhiteTexture()->GetTextureID());
}
