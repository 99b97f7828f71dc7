// A scene's render settings: the fog and ambient values they push into the device's
// built-ins and the global keywords, the ambient probe, the clamps after a read, and the
// stored form with its older versions.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Runtime/GI/SettingsStoredLayouts.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

namespace
{
const char* const kFogVectors[] = {"orvex_FogStart", "orvex_FogEnd", "orvex_FogDensity", "orvex_FogColor",
                                   "orvex_FogParams", "orvex_AmbientSky", "orvex_AmbientEquator",
                                   "orvex_AmbientGround"};

Vector4f Builtin(const char* name)
{
    int index = -1;
    EXPECT_TRUE(IsBuiltinVectorParam(name, &index)) << name;
    return index >= 0 ? GetBuiltinShaderValues().GetVectorParam(index) : Vector4f();
}

bool KeywordOn(const char* name)
{
    return GetGlobalShaderState().keywords.IsEnabled(GetShaderKeywordIndex(name));
}

void ExpectVector(const Vector4f& expected, const Vector4f& actual, float tolerance = 1e-6f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

// Restores the fog mode, the keywords and the built-ins these settings write.
class RenderSettingsTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        m_FogMode = Veltrace::GetSceneFogMode();
        m_Keywords = GetGlobalShaderState().keywords;
        for (size_t i = 0; i < std::size(kFogVectors); ++i)
            m_Vectors[i] = Builtin(kFogVectors[i]);
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            DestroySingleObject(object);
        Veltrace::SetSceneFogMode(m_FogMode);
        GetGlobalShaderState().keywords = m_Keywords;
        for (size_t i = 0; i < std::size(kFogVectors); ++i)
        {
            int index = -1;
            if (IsBuiltinVectorParam(kFogVectors[i], &index))
                GetBuiltinShaderValues().SetVectorParam(index, m_Vectors[i]);
        }
        MaterialTest::TearDown();
    }

    RenderSettings& Make()
    {
        Object* object = Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Made.push_back(object);
        RenderSettings& settings = *static_cast<RenderSettings*>(object);
        settings.Reset();
        return settings;
    }

    std::vector<Object*> m_Made;

private:
    int m_FogMode = 0;
    ShaderKeywordSet m_Keywords;
    Vector4f m_Vectors[std::size(kFogVectors)];
};
} // namespace

TEST_F(RenderSettingsTest, FogOffPushesTheFogOutWhateverIsStored)
{
    RenderSettings& settings = Make();
    settings.SetUseFog(false);
    settings.SetFogMode(kFogLinear);
    settings.SetLinearFogStart(5.0f);
    settings.SetLinearFogEnd(6.0f);
    GetGlobalShaderState().keywords.Enable(GetShaderKeywordIndex("FOG_EXP2"));
    settings.ApplyFog();
    ExpectVector(Vector4f(10000, 10000, 10000, 10000), Builtin("orvex_FogStart"));
    ExpectVector(Vector4f(20000, 20000, 20000, 20000), Builtin("orvex_FogEnd"));
    ExpectVector(Vector4f(0, 0, 0, 0), Builtin("orvex_FogDensity"));
    ExpectVector(Vector4f(0, 0, 0, 0), Builtin("orvex_FogParams"));
    EXPECT_EQ(0, Veltrace::GetSceneFogMode());
    for (const char* keyword : {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"})
        EXPECT_FALSE(KeywordOn(keyword)) << keyword;
}

TEST_F(RenderSettingsTest, FogModesSetTheirParametersAndOneKeyword)
{
    struct Case
    {
        int mode;
        float start, end;
        Vector4f parameters;
        const char* keyword;
    };
    const float d = 0.25f;
    const Case cases[] = {
        // Start = end has no slope: no division by zero.
        {kFogLinear, 50.0f, 50.0f, Vector4f(d * 1.2011224f, d * 1.442695f, 0.0f, 0.0f), "FOG_LINEAR"},
        {kFogLinear, 10.0f, 30.0f, Vector4f(d * 1.2011224f, d * 1.442695f, -0.05f, 1.5f), "FOG_LINEAR"},
        {kFogExp, 10.0f, 30.0f, Vector4f(d * 1.2011224f, d * 1.442695f, 0.0f, 0.0f), "FOG_EXP"},
        {kFogExp2, 10.0f, 30.0f, Vector4f(d * 1.2011224f, d * 1.442695f, 0.0f, 0.0f), "FOG_EXP2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keyword);
        RenderSettings& settings = Make();
        settings.SetUseFog(true);
        settings.SetFogMode(c.mode);
        settings.SetFogDensity(d);
        settings.SetLinearFogStart(c.start);
        settings.SetLinearFogEnd(c.end);
        settings.SetFogColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
        settings.ApplyFog();
        ExpectVector(c.parameters, Builtin("orvex_FogParams"));
        ExpectVector(Vector4f(c.start, c.start, c.start, c.start), Builtin("orvex_FogStart"));
        ExpectVector(Vector4f(c.end, c.end, c.end, c.end), Builtin("orvex_FogEnd"));
        ExpectVector(Vector4f(d, d, d, d), Builtin("orvex_FogDensity"));
        ExpectVector(Vector4f(0.5f, 0.25f, 1.0f, 0.5f), Builtin("orvex_FogColor"));
        EXPECT_EQ(c.mode, Veltrace::GetSceneFogMode());
        for (const char* keyword : {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"})
            EXPECT_EQ(std::string(keyword) == c.keyword, KeywordOn(keyword)) << keyword;
    }
}

TEST_F(RenderSettingsTest, InLinearSpaceTheFogColourIsConvertedButNotItsAlpha)
{
    ScopedColorSpace linear(1);
    RenderSettings& settings = Make();
    settings.SetUseFog(true);
    settings.SetFogColor(ColorRGBAf(0.5f, 0.02f, 1.0f, 0.5f));
    settings.ApplyFog();
    ExpectVector(Vector4f(std::pow((0.5f + 0.055f) / 1.055f, 2.4f), 0.02f / 12.92f, 1.0f, 0.5f),
                 Builtin("orvex_FogColor"), 1e-5f);
}

TEST_F(RenderSettingsTest, FogAmountFollowsTheSquaredExponentInEveryMode)
{
    RenderSettings& settings = Make();
    settings.SetFogDensity(0.1f);
    settings.SetFogMode(kFogLinear);
    EXPECT_EQ(0.0f, settings.GetFogAmount(10.0f));
    settings.SetUseFog(true);
    EXPECT_NEAR(1.0f - std::exp(-1.0f), settings.GetFogAmount(10.0f), 1e-6f);
    settings.SetFogMode(kFogExp);
    EXPECT_NEAR(1.0f - std::exp(-4.0f), settings.GetFogAmount(20.0f), 1e-6f);
}

TEST_F(RenderSettingsTest, ConsistencyClampsTheStoredRanges)
{
    struct Case
    {
        int bounces, expectedBounces;
        int resolution, expectedResolution;
        float density, expectedDensity;
        float halo, expectedHalo;
        float start, end, expectedEnd;
    };
    const Case cases[] = {
        {0, 1, 1, 2, -1.0f, 0.0f, 1.5f, 1.0f, 10.0f, 5.0f, 10.01f},
        {9, 5, 128, 128, 2.0f, 1.0f, -0.5f, 0.0f, 0.0f, 300.0f, 300.0f},
        {3, 3, -4, 2, 0.5f, 0.5f, 0.25f, 0.25f, 7.0f, 7.005f, 7.01f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bounces);
        OlderRenderSettings fields;
        fields.version = 6;
        fields.reflectionBounces = c.bounces;
        fields.defaultReflectionResolution = c.resolution;
        fields.fogDensity = c.density;
        fields.haloStrength = c.halo;
        fields.linearFogStart = c.start;
        fields.linearFogEnd = c.end;
        RenderSettings& read = Make();
        ASSERT_TRUE(ReadTolerant(read, WriteOlderRenderSettings(fields)));
        read.CheckConsistency();
        EXPECT_EQ(c.expectedBounces, read.GetReflectionBounces());
        EXPECT_EQ(c.expectedResolution, read.GetDefaultReflectionResolution());
        EXPECT_FLOAT_EQ(c.expectedDensity, read.GetFogDensity());
        EXPECT_FLOAT_EQ(c.expectedHalo, read.GetHaloStrength());
        EXPECT_FLOAT_EQ(c.expectedEnd, read.GetLinearFogEnd());
    }
}

TEST_F(RenderSettingsTest, WithoutASkyboxTheSkyModeIsAFlatSkyColour)
{
    RenderSettings& settings = Make();
    settings.SetAmbientMode(kAmbientModeSkybox);
    settings.SetAmbientSkyColor(ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f));
    settings.SetAmbientIntensity(0.5f);
    settings.UpdateAmbientProbe();
    const SphericalHarmonicsL2& probe = settings.GetFinalAmbientProbe();
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_FLOAT_EQ(0.5f * (0.2f + 0.2f * float(channel)), probe.GetCoefficient(channel, 0)) << channel;
        for (int k = 1; k < kSHCoefficientsPerChannel; ++k)
            EXPECT_FLOAT_EQ(0.0f, probe.GetCoefficient(channel, k)) << channel << " " << k;
    }
}

TEST_F(RenderSettingsTest, ASkyboxOrTheCustomModeTakesTheStoredProbe)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* skybox = Keep(Material::CreateMaterial(*shader, 0));
    SphericalHarmonicsL2 linearProbe, gammaProbe;
    for (int i = 0; i < kSHCoefficientCount; ++i)
    {
        linearProbe.sh[i] = 0.01f * float(i + 1);
        gammaProbe.sh[i] = -0.02f * float(i + 1);
    }
    struct Case
    {
        int mode;
        bool withSkybox;
        int colorSpace;
    };
    for (const Case& c : {Case{kAmbientModeSkybox, true, 0}, Case{kAmbientModeCustom, false, 0},
                          Case{kAmbientModeCustom, false, 1}})
    {
        SCOPED_TRACE(c.mode * 10 + c.colorSpace);
        ScopedColorSpace space(c.colorSpace);
        RenderSettings& settings = Make();
        settings.SetAmbientMode(c.mode);
        settings.SetSkyboxMaterial(c.withSkybox ? skybox : nullptr);
        settings.SetAmbientProbe(linearProbe);
        settings.SetAmbientProbeInGamma(gammaProbe);
        settings.SetAmbientIntensity(0.5f);
        settings.UpdateAmbientProbe();
        const SphericalHarmonicsL2& source = c.colorSpace == 1 ? linearProbe : gammaProbe;
        const float intensity = c.colorSpace == 1 ? GammaToLinearSpace(0.5f) : 0.5f;
        for (int i = 0; i < kSHCoefficientCount; ++i)
            EXPECT_FLOAT_EQ(intensity * source.sh[i], settings.GetFinalAmbientProbe().sh[i]) << i;
    }
}

TEST_F(RenderSettingsTest, TrilightLightsFromAboveAndBelow)
{
    RenderSettings& settings = Make();
    settings.SetAmbientMode(kAmbientModeTrilight);
    settings.SetAmbientSkyColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    settings.SetAmbientEquatorColor(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    settings.SetAmbientGroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    settings.SetAmbientIntensity(1.0f);
    settings.UpdateAmbientProbe();
    const SphericalHarmonicsL2& probe = settings.GetFinalAmbientProbe();
    // The y band of a light from above, whatever sign the basis gives it.
    SphericalHarmonicsL2 fromAbove;
    fromAbove.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    const float up = fromAbove.GetCoefficient(0, 1);
    ASSERT_NE(0.0f, up);
    // Red comes from above only, blue from below only; green is taken away evenly above and below.
    EXPECT_GT(probe.GetCoefficient(0, 1) * up, 0.0f);
    EXPECT_LT(probe.GetCoefficient(2, 1) * up, 0.0f);
    EXPECT_FLOAT_EQ(probe.GetCoefficient(0, 1), -probe.GetCoefficient(2, 1));
    EXPECT_NEAR(0.0f, probe.GetCoefficient(1, 1), 1e-6f);
    // Nothing comes from the sides, and the equator's green is the brightest constant term.
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_FLOAT_EQ(0.0f, probe.GetCoefficient(channel, 2));
        EXPECT_FLOAT_EQ(0.0f, probe.GetCoefficient(channel, 3));
    }
    EXPECT_GT(probe.GetCoefficient(1, 0), probe.GetCoefficient(0, 0));
}

TEST_F(RenderSettingsTest, InLinearSpaceTheIntensityIsAppliedBeforeTheConversion)
{
    ScopedColorSpace linear(1);
    RenderSettings& settings = Make();
    settings.SetAmbientSkyColor(ColorRGBAf(0.6f, 0.3f, 0.0f, 0.5f));
    settings.SetAmbientEquatorColor(ColorRGBAf(0.1f, 0.1f, 0.1f, 1.0f));
    settings.SetAmbientGroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    settings.SetAmbientIntensity(2.0f);
    settings.SetupAmbient();
    ExpectVector(Vector4f(std::pow(1.2f, 2.2f), GammaToLinearSpace(0.6f), 0.0f, 1.0f), Builtin("orvex_AmbientSky"),
                 1e-5f);
    ExpectVector(Vector4f(GammaToLinearSpace(0.2f), GammaToLinearSpace(0.2f), GammaToLinearSpace(0.2f), 2.0f),
                 Builtin("orvex_AmbientEquator"), 1e-5f);
    const ColorRGBAf device = settings.GetAmbientLightColor();
    EXPECT_NEAR(0.5f * std::pow(1.2f, 2.2f), device.r, 1e-5f);
    EXPECT_NEAR(0.5f, device.a, 1e-6f);
    // Scaled but never converted.
    EXPECT_FLOAT_EQ(1.2f, settings.GetAmbientSkyColorScaled().r);
    // The fixed-function ambient the device keeps is the same colour.
    const Vector4f fixed = GetBuiltinShaderValues().GetVectorParam(kShaderVecLightModelAmbient);
    ExpectVector(Vector4f(device.r, device.g, device.b, device.a), fixed, 1e-6f);
}

TEST_F(RenderSettingsTest, TheStoredFormKeepsEveryFieldInItsOrder)
{
    RenderSettings& written = Make();
    written.SetUseFog(true);
    written.SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    written.SetFogMode(kFogLinear);
    written.SetLinearFogEnd(42.0f);
    written.SetAmbientMode(kAmbientModeFlat);
    SphericalHarmonicsL2 probe;
    probe.sh[26] = 3.5f;
    written.SetAmbientProbe(probe);
    StoredSettings stored = WriteCurrentLayout(written);

    TypeTreeIterator root = stored.tree.Root();
    EXPECT_STREQ("RenderSettings", root.GetType());
    EXPECT_EQ(6, root.GetNode().m_Version);
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        names.push_back(child.GetName());
        types.push_back(child.GetType());
        const bool hidden = names.back() == "m_Fog" || names.back().rfind("m_Fog", 0) == 0 ||
                            names.back().rfind("m_LinearFog", 0) == 0 || names.back() == "m_SkyboxMaterial" ||
                            names.back() == "m_CustomReflection" || names.back() == "m_GeneratedSkyboxReflection";
        EXPECT_EQ(hidden ? 2048u : 0u, child.GetNode().m_MetaFlag & 0xFFFu) << names.back();
    }
    const std::vector<std::string> expectedNames = {
        "m_Fog", "m_FogColor", "m_FogMode", "m_FogDensity", "m_LinearFogStart", "m_LinearFogEnd",
        "m_AmbientSkyColor", "m_AmbientEquatorColor", "m_AmbientGroundColor", "m_AmbientIntensity", "m_AmbientMode",
        "m_SkyboxMaterial", "m_HaloStrength", "m_FlareStrength", "m_FlareFadeSpeed", "m_HaloTexture", "m_SpotCookie",
        "m_DefaultReflectionMode", "m_DefaultReflectionResolution", "m_ReflectionBounces", "m_ReflectionIntensity",
        "m_CustomReflection", "m_AmbientProbe", "m_AmbientProbeInGamma", "m_GeneratedSkyboxReflection", "m_Sun"};
    EXPECT_EQ(expectedNames, names);
    EXPECT_EQ("ColorRGBA", types[1]);
    EXPECT_EQ("SphericalHarmonicsL2", types[22]);
    EXPECT_EQ("PPtr<Light>", types[25]);
    TypeTreeIterator coefficient = root.FirstChild();
    for (int i = 0; i < 22; ++i)
        coefficient = coefficient.NextSibling();
    EXPECT_STREQ("sh[ 0]", coefficient.FirstChild().GetName());

    RenderSettings& read = Make();
    ASSERT_TRUE(ReadTolerant(read, stored));
    EXPECT_TRUE(read.GetUseFog());
    EXPECT_EQ(kFogLinear, read.GetFogMode());
    EXPECT_FLOAT_EQ(42.0f, read.GetLinearFogEnd());
    EXPECT_FLOAT_EQ(0.4f, read.GetFogColor().a);
    EXPECT_EQ(kAmbientModeFlat, read.GetAmbientMode());
    EXPECT_FLOAT_EQ(3.5f, read.GetAmbientProbe().sh[26]);
}

TEST_F(RenderSettingsTest, OlderVersionsConvertTheirAmbientAndReflectionValues)
{
    struct Case
    {
        int version;
        int mode;
        int colorSpace;
        float expectedIntensity;
        float expectedReflection;
    };
    const float converted = LinearToGammaSpace(0.5f);
    const Case cases[] = {
        // Trilight keeps its intensity; the reflection intensity is always converted.
        {5, kAmbientModeTrilight, 1, 0.5f, converted},
        {5, kAmbientModeFlat, 1, converted, converted},
        {5, kAmbientModeFlat, 0, 0.5f, converted},
        {6, kAmbientModeFlat, 1, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version * 100 + c.mode * 10 + c.colorSpace);
        ScopedColorSpace space(c.colorSpace);
        OlderRenderSettings older;
        older.version = c.version;
        older.ambientMode = c.mode;
        RenderSettings& read = Make();
        ASSERT_TRUE(ReadTolerant(read, WriteOlderRenderSettings(older)));
        EXPECT_FLOAT_EQ(c.expectedIntensity, read.GetAmbientIntensity());
        EXPECT_FLOAT_EQ(c.expectedReflection, read.GetReflectionIntensity());
        // The flat colour of versions up to 4 is the equator's; 5 and 6 keep the sky.
        EXPECT_FLOAT_EQ(0.5f, read.GetAmbientSkyColor().r);
    }

    OlderRenderSettings flat;
    flat.version = 4;
    flat.ambientMode = kAmbientModeFlat;
    RenderSettings& read = Make();
    ASSERT_TRUE(ReadTolerant(read, WriteOlderRenderSettings(flat)));
    EXPECT_FLOAT_EQ(0.25f, read.GetAmbientSkyColor().r);
    // Up to 2 there was one probe: the gamma one is a copy.
    EXPECT_FLOAT_EQ(0.0f, read.GetAmbientProbeInGamma().sh[0]);
    OlderRenderSettings single;
    single.version = 2;
    RenderSettings& copied = Make();
    ASSERT_TRUE(ReadTolerant(copied, WriteOlderRenderSettings(single)));
    EXPECT_FLOAT_EQ(0.75f, copied.GetAmbientProbeInGamma().sh[0]);
}

TEST_F(RenderSettingsTest, VersionOneStoredOneAmbientColourUnderEitherName)
{
    for (const char* name : {"m_AmbientLight", "m_Ambient"})
    {
        SCOPED_TRACE(name);
        OlderRenderSettings older;
        older.version = 1;
        older.ambientName = name;
        older.oldIntensityName = true;
        older.ambientIntensity = 0.8f;
        RenderSettings& read = Make();
        ASSERT_TRUE(ReadTolerant(read, WriteOlderRenderSettings(older)));
        EXPECT_EQ(kAmbientModeFlat, read.GetAmbientMode());
        for (const ColorRGBAf& color : {read.GetAmbientSkyColor(), read.GetAmbientEquatorColor(),
                                         read.GetAmbientGroundColor()})
        {
            EXPECT_FLOAT_EQ(0.2f, color.r);
            EXPECT_FLOAT_EQ(0.4f, color.b);
        }
        // Gamma space: the intensity read under its old name stays as it is.
        EXPECT_FLOAT_EQ(0.8f, read.GetAmbientIntensity());
    }
}

namespace
{
// Records which fixed-function lights a load switches off.
struct LightSwitchDevice : GfxDeviceNull
{
    std::vector<int> disabledFrom;
    void DisableLights(int startLight) override { disabledFrom.push_back(startLight); }
};
} // namespace

TEST_F(RenderSettingsTest, AfterLoadAppliesFogAndHandsTheDefaultReflectionOn)
{
    RenderSettings::InitializeClass();
    OlderRenderSettings fields;
    fields.version = 6;
    fields.reflectionIntensity = 0.75f;
    RenderSettings& read = Make();
    ASSERT_TRUE(ReadTolerant(read, WriteOlderRenderSettings(fields)));
    read.CheckConsistency();
    LightSwitchDevice lights;
    GfxDevice* previousDevice = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(&lights);
    read.AfterLoad(AfterLoadMode::LoadedFromFile);
    SetActiveGraphicsDevice(previousDevice);
    EXPECT_EQ(lights.disabledFrom, std::vector<int>{0}) << "every fixed-function light starts off";
    ASSERT_NE(nullptr, GetReflectionProbesPtr());
    EXPECT_FLOAT_EQ(0.75f, GetReflectionProbesPtr()->GetDefaultReflectionIntensity());
    EXPECT_EQ(nullptr, GetReflectionProbesPtr()->GetDefaultReflectionCubemap());
    // The stored layout turns fog on, exponential squared by default.
    EXPECT_TRUE(KeywordOn("FOG_EXP2"));
    EXPECT_EQ(kFogExp2, Veltrace::GetSceneFogMode());
    EXPECT_NE(nullptr, GetLightManagerPtr());
    EXPECT_TRUE(GetLightManagerPtr()->IsEmpty());
    EXPECT_EQ(nullptr, read.GetSun());
    RenderSettings::CleanupClass();
    EXPECT_EQ(nullptr, GetReflectionProbesPtr());
    EXPECT_EQ(nullptr, GetLightManagerPtr());
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_SETTINGS_SEEDS names the corpus folder. The
// first byte picks the read pass; bit 2 set picks the render settings.
TEST_F(RenderSettingsTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_SETTINGS_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    RenderSettings& settings = Make();
    settings.SetUseFog(true);
    const StoredSettings stored = WriteCurrentLayout(settings);
    for (uint8_t pass : {4, 6})
    {
        std::ofstream out(std::string(folder) + "/render-pass" + std::to_string(pass), std::ios::binary);
        out.put(char(pass));
        out.write(reinterpret_cast<const char*>(stored.bytes.data()), std::streamsize(stored.bytes.size()));
    }
}
