// A GI system's albedo and emission on the real OpenGL ES device (llvmpipe): its renderers drawn
// with their meta pass at their place in the system, read back into the loaded data, handed to
// the kit and lit; a renderer's emissive colour written through the kit's material lookup.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Platform/GIKit/MaterialGuidsLookup.h"
#include "Platform/GIKit/RGBM.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Modules/IEnlighten.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIAlbedoUpdate.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "tests/Runtime/GI/Enlighten/GIMetaPictureTest.h"
#include "tests/Runtime/GI/Enlighten/GITestScene.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// The meta pass puts a mesh at its lightmap UVs placed by the object's real-time scale and
// offset, in the material's colour.
const char kMetaShader[] = "Shader \"T/GIMetaUV\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                           "SubShader { Pass { Tags { \"LightMode\"=\"Meta\" } Cull Off ZTest Always ZWrite Off "
                           "Program \"vp\" { SubProgram \"gles3\" { \"!!GLES3#version 300 es\n"
                           "#ifdef VERTEX\n"
                           "in vec4 _glesMultiTexCoord1;\n"
                           "uniform mat4 glstate_matrix_mvp;\n"
                           "uniform vec4 orvex_DynamicLightmapST;\n"
                           "void main() { gl_Position = glstate_matrix_mvp * vec4(_glesMultiTexCoord1.xy * "
                           "orvex_DynamicLightmapST.xy + orvex_DynamicLightmapST.zw, 0.0, 1.0); }\n"
                           "#endif\n"
                           "#ifdef FRAGMENT\n"
                           "precision mediump float;\n"
                           "uniform vec4 _Color;\n"
                           "out vec4 color;\n"
                           "void main() { color = _Color; }\n"
                           "#endif\n"
                           "\" Vector 0 [_Color] } } } } }";

const Geo::GeoGuid kSystem = {0x0A, 0x1111};
const Geo::GeoGuid kData = {0x0B, 0x2222};
const Hash128 kGlowInstance = ToHash128({0x61, 1});
const Hash128 kPlainInstance = ToHash128({0x62, 2});
enum
{
    kRealtimeEmissive = 1,
    kBakedEmissive = 2,
    kEmissiveIsBlack = 4,
};
// 8 / 255 of the 97 range: the glow's RGBM multiplier keeps the lit output below the output range.
const ColorRGBAf kGlowColor(1.0f, 128 / 255.0f, 0.0f, 8 / 255.0f);
const ColorRGBAf kPlainColor(0.0f, 1.0f, 0.0f, 1.0f);

class GIAlbedoEmissionPicture : public GIMetaPictureTest
{
protected:
    void SetUp() override
    {
        GIMetaPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Scene.Begin("gi_emission");
        m_Shader = AddShader(kMetaShader);
        m_Mesh = AddQuadMesh();
        ASSERT_TRUE(m_Shader && m_Mesh);
        // The glow covers the system's lower left quarter, the plain surface its upper right one.
        m_Glow = AddRenderer("Glow", kGlowColor, kRealtimeEmissive);
        m_Plain = AddRenderer("Plain", kPlainColor, 0);
    }
    void TearDown() override
    {
        m_Scene.End();
        GIMetaPictureTest::TearDown();
    }

    MeshRenderer* AddRenderer(const char* name, const ColorRGBAf& color, uint32_t lightmapFlags)
    {
        Material* material = AddMaterial(*m_Shader);
        material->SetColor(PropertyNameToIndex("_Color"), color);
        material->SetLightmapFlags(lightmapFlags);
        m_Materials.push_back(material);
        return AddMeshRenderer(name, *m_Mesh, *material);
    }

    // The system with both renderers in the scene mapping; its material data maps each
    // renderer's quarter of the 8 × 8 albedo to its instance.
    void AddSystem()
    {
        const Geo::GeoGuid any = {~0ull, ~0ull};
        std::vector<uint16_t> texels(64, Enlighten::kNoMaterial);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                texels[size_t(y * 8 + x)] = 0;
                texels[size_t((y + 4) * 8 + x + 4)] = 1;
            }
        GISystemFixture system;
        system.kit = kSystem;
        system.data = kData;
        system.materialData = MakeMaterialLookupFile(
            8, 8, {{ToGeoGuid(kGlowInstance), any, any}, {ToGeoGuid(kPlainInstance), any, any}}, texels);
        ASSERT_TRUE(m_Scene.AddSystem(system));
        EnlightenSceneMapping& mapping = m_Scene.Settings().GetEnlightenSceneMapping();
        mapping.m_Systems.back().rendererIndex = 0;
        mapping.m_Systems.back().rendererSize = 2;
        const struct
        {
            MeshRenderer* renderer;
            Vector4f st;
            Hash128 instance;
        } entries[] = {{m_Glow, Vector4f(0.5f, 0.5f, 0.0f, 0.0f), kGlowInstance},
                       {m_Plain, Vector4f(0.5f, 0.5f, 0.5f, 0.5f), kPlainInstance}};
        for (const auto& entry : entries)
        {
            EnlightenRendererInformation info;
            info.renderer = entry.renderer->GetInstanceID();
            info.dynamicLightmapSTInSystem = entry.st;
            info.systemId = 0;
            info.instanceHash = entry.instance;
            mapping.m_Renderers.push_back(info);
        }
        // As after a read of the mapping.
        mapping.BuildRendererIndex();
    }

    std::string ScenePath() const { return m_Scene.ScenePath(); }
    EnlightenRuntimeManager& Manager() { return *GetEnlightenRuntimeManager(); }
    SystemRadiosityData* Record() { return Manager().GetRadiosityData().FindSystem(kData); }

    // The system's first output texel in atlas texture 0, decoded (RGBM over 5).
    bool OutputColor(float color[3])
    {
        GIAtlasTextures* atlas = Manager().FindAtlas(ToHash128(kGITestAtlas));
        Texture2D* texture = atlas ? ResolveGITexture(atlas->textures[0]) : nullptr;
        std::vector<ColorRGBA32> pixels(64 * 64);
        if (texture == nullptr || !texture->GetPixels32(0, pixels.data(), int(pixels.size())))
            return false;
        const uint8_t texel[4] = {pixels[0].r, pixels[0].g, pixels[0].b, pixels[0].a};
        Enlighten::DecodeRGBM(texel, 5.0f, color);
        return true;
    }

    static void ExpectTexel(const uint8_t* image, int x, int y, int r, int g, int b, int a, const char* what)
    {
        const uint8_t* t = image + (y * 8 + x) * 4;
        const int expected[4] = {r, g, b, a};
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(int(t[c]) - expected[c]), 1)
                << what << " texel (" << x << ", " << y << ") channel " << c << " is " << int(t[c]);
    }

    MeshRenderer* m_Glow = nullptr;
    MeshRenderer* m_Plain = nullptr;
    std::vector<Material*> m_Materials;

private:
    GITestScene m_Scene;
    Shader* m_Shader = nullptr;
    Mesh* m_Mesh = nullptr;
};
} // namespace

TEST_F(GIAlbedoEmissionPicture, EmissionDrawsOnlyTheMaterialsOfTheAskedEmissiveKind)
{
    struct Case
    {
        uint32_t materialFlags;
        int metaFlags;
        bool drawn;
    };
    const Case cases[] = {
        {kRealtimeEmissive, 2, true},
        {kRealtimeEmissive, 4, false},
        {kBakedEmissive, 2, false},
        {kBakedEmissive, 4, true},
        {kBakedEmissive, 6, true},
        {kRealtimeEmissive | kEmissiveIsBlack, 6, false},
        {0, 6, false},
    };
    GIMetaObject object = {};
    object.object = m_Glow->GetInstanceID();
    object.uvScaleOffset[0] = object.uvScaleOffset[1] = 0.5f;
    for (const Case& c : cases)
    {
        m_Materials[0]->SetLightmapFlags(c.materialFlags);
        std::vector<uint8_t> emission(16 * 16 * 4, 7);
        ASSERT_TRUE(RenderEmission(16, 16, &object, 1, emission.data(), 0, 0, c.metaFlags, false, nullptr));
        const uint8_t* inside = &emission[(2 * 16 + 2) * 4];
        EXPECT_EQ(inside[3] != 0, c.drawn) << "material flags " << c.materialFlags << ", meta flags " << c.metaFlags;
        if (c.drawn)
        {
            EXPECT_EQ(inside[0], 255) << "the material's colour";
        }
        EXPECT_EQ(emission[(12 * 16 + 12) * 4 + 3], 0) << "outside the quarter nothing is drawn";
    }
}

TEST_F(GIAlbedoEmissionPicture, TheSystemsAlbedoAndEmissionAreRenderedAtTwiceItsSizeAndLightTheKit)
{
    AddSystem();
    LogCapture log;
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    ASSERT_EQ(Manager().GetKitSystemCount(), 1u) << log.console;
    EXPECT_FALSE(log.Contains("requires a graphics device"));
    SystemRadiosityData* record = Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(m_Glow->GetMaterialReference(0).Get(), m_Materials[0]) << "drawing gave the renderer no material copy";
    const uint8_t* albedo = record->albedoData;
    const uint8_t* emission = record->emissionData;
    ASSERT_TRUE(albedo && emission);

    // Inside each quarter (clear of the dilated and averaged edges) the materials' colours.
    ExpectTexel(albedo, 1, 1, 255, 128, 0, 8, "albedo");
    ExpectTexel(albedo, 6, 6, 0, 255, 0, 255, "albedo");
    ExpectTexel(albedo, 1, 6, 0, 0, 0, 0, "albedo");
    ExpectTexel(emission, 1, 1, 255, 128, 0, 8, "emission");
    ExpectTexel(emission, 6, 6, 0, 0, 0, 0, "emission of a surface that is not emissive");
    ExpectTexel(emission, 1, 6, 0, 0, 0, 0, "emission");

    // The kit was handed both images this frame: its output is the emission's mean (no
    // environment, no lights).
    float mean[3] = {};
    for (int texel = 0; texel < 64; ++texel)
    {
        float color[3];
        Enlighten::DecodeRGBM(emission + texel * 4, kGIEmissionScale, color);
        for (int c = 0; c < 3; ++c)
            mean[c] += color[c] / 64;
    }
    ASSERT_GT(mean[0], 0.5f);
    ASSERT_LT(mean[0], 5.0f);
    float output[3];
    ASSERT_TRUE(OutputColor(output));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(output[c], mean[c], 0.02f + mean[c] * 0.01f) << c;

    // The atlas texture is applied once and bound for a renderer of real-time lightmap index 0.
    EXPECT_EQ(Manager().GetOutputTextureVersion(), 1u);
    GIAtlasTextures* atlas = Manager().FindAtlas(ToHash128(kGITestAtlas));
    ASSERT_NE(atlas, nullptr);
    Texture2D* texture = ResolveGITexture(atlas->textures[0]);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Orvex GI SystemTex RGBM");
    EXPECT_EQ(texture->GetDataWidth(), 64);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGBA32);
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    int slot = -1;
    ASSERT_TRUE(IsBuiltinTexEnvParam("orvex_DynamicLightmap", &slot));
    const GfxTextureBinding previous = builtins.GetTexEnvParam(slot);
    SetObjectLightmaps(GetGlobalShaderState(), (0u << 16) | 0xFFFFu);
    EXPECT_EQ(builtins.GetTexEnvParam(slot).textureID, texture->GetTextureID());
    builtins.GetWritableTexEnvParam(slot) = previous;

    // Without the emission flag the emission image is cleared, whatever it held.
    ASSERT_TRUE(RenderSystemAlbedo(kSystem, false, false));
    for (int i = 0; i < 64 * 4; ++i)
        ASSERT_EQ(emission[i], 0) << i;
    ExpectTexel(albedo, 6, 6, 0, 255, 0, 255, "albedo");
}

TEST_F(GIAlbedoEmissionPicture, ARenderersEmissiveColourReachesItsTexelsAndTheKitNextFrame)
{
    AddSystem();
    Manager().LoadSceneData(ScenePath().c_str());
    Manager().UpdateClient();
    SystemRadiosityData* record = Record();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->albedoData && record->emissionData);
    const std::vector<uint8_t> albedoBefore(record->albedoData, record->albedoData + 256);
    const std::vector<uint8_t> emissionBefore(record->emissionData, record->emissionData + 256);
    float before[3];
    ASSERT_TRUE(OutputColor(before));
    const uint32_t version = Manager().GetAlbedoVersion();

    // The animated emission of the plain surface, given in gamma space.
    IEnlighten* gi = GetEnlightenInterface();
    ASSERT_NE(gi, nullptr);
    gi->UpdateRendererEmission(*m_Plain, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f));

    const float linear[3] = {GammaToLinearSpace(0.5f), GammaToLinearSpace(0.5f), 1.0f};
    uint8_t expected[4];
    Enlighten::EncodeRGBM(linear, kGIEmissionScale, expected);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const size_t at = size_t(y * 8 + x) * 4;
            if (x >= 4 && y >= 4)
                ExpectTexel(record->emissionData, x, y, expected[0], expected[1], expected[2], expected[3], "recoloured");
            else
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(record->emissionData[at + size_t(c)], emissionBefore[at + size_t(c)]) << x << "," << y;
        }
    EXPECT_EQ(std::vector<uint8_t>(record->albedoData, record->albedoData + 256), albedoBefore)
        << "the albedo is never changed";

    // The next frame hands the images to the kit: the plain quarter's glow adds its share.
    Manager().UpdateClient();
    EXPECT_EQ(Manager().GetAlbedoVersion(), version + 1);
    float after[3];
    ASSERT_TRUE(OutputColor(after));
    EXPECT_NEAR(after[2] - before[2], 16.0f / 64.0f, 0.03f) << "blue of 1 over a quarter of the texels";
    EXPECT_NEAR(after[1] - before[1], linear[1] / 4, 0.03f);

    // A renderer outside the scene mapping changes nothing and queues nothing.
    MeshRenderer* other = AddRenderer("Other", kPlainColor, 0);
    EXPECT_FALSE(Manager().RendererColorChanged(*other, ColorRGBAf(1, 1, 1, 1)));
    Manager().UpdateClient();
    EXPECT_EQ(Manager().GetAlbedoVersion(), version + 1);
}
