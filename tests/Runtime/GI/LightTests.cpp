// The light component: validation, precomputed values, the stored form and its older
// versions, the shared attenuation helpers and membership of the light manager.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightHaloFlare.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextureContent.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "tests/Runtime/GI/LightTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class LightComponent : public LightTest
{
};

TEST_F(LightComponent, LightmappingModesOtherThanOneBitBecomeFour)
{
    Light& light = NewLight(kLightKindPoint);
    const struct
    {
        int stored;
        int expected;
    } cases[] = {{0, 4}, {3, 4}, {8, 4}, {5, 4}, {-1, 4}, {1, 1}, {2, 2}, {4, 4}};
    for (const auto& c : cases)
    {
        light.SetLightmapping(c.stored);
        light.CheckConsistency();
        EXPECT_EQ(light.GetLightmapping(), c.expected) << c.stored;
    }
}

TEST_F(LightComponent, ValuesAreClampedIntoTheirRanges)
{
    Light& light = NewLight(kLightKindSpot);
    const struct
    {
        float spotAngle, expectedAngle, range, expectedRange, bias, expectedBias, normalBias, expectedNormalBias;
        int type, expectedType;
    } cases[] = {
        {0.0f, 1.0f, -3.0f, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, -2, 0},
        {180.0f, 179.0f, 5.0f, 5.0f, 11.0f, 10.0f, 4.0f, 3.0f, 7, 3},
        {45.0f, 45.0f, NAN, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1, 1},
    };
    for (const auto& c : cases)
    {
        light.SetType(kLightKindSpot);
        light.SetSpotAngle(c.spotAngle);
        light.SetRange(c.range);
        light.SetShadowBias(c.bias);
        light.SetShadowNormalBias(c.normalBias);
        light.SetType(c.type);
        light.CheckConsistency();
        EXPECT_EQ(light.GetSpotAngle(), c.expectedAngle);
        EXPECT_EQ(light.GetRange(), c.expectedRange);
        EXPECT_EQ(light.GetShadowBias(), c.expectedBias);
        EXPECT_EQ(light.GetShadowNormalBias(), c.expectedNormalBias);
        EXPECT_EQ(light.GetType(), c.expectedType);
    }
}

TEST_F(LightComponent, NegativeRangeMakesAPointLightInvalidToRender)
{
    Light& light = NewLight(kLightKindPoint);
    EXPECT_TRUE(light.IsValidToRender());
    light.SetRange(-1.0f);
    light.CheckConsistency();
    EXPECT_FALSE(light.IsValidToRender());
    light.SetType(kLightKindDirectional);
    EXPECT_TRUE(light.IsValidToRender());
}

TEST_F(LightComponent, NonSquareSpotCookieIsReportedAndCleared)
{
    Light& light = NewLight(kLightKindSpot);
    Texture2D& cookie = NewTexture2D(64, 32);
    light.SetCookie(&cookie);
    LogCapture log;
    light.CheckConsistency();
    EXPECT_TRUE(log.Contains("Spotlight cookies must be square (width and height must be equal)"));
    EXPECT_FALSE(light.HasCookie());

    Texture2D& square = NewTexture2D(32, 32);
    light.SetCookie(&square);
    light.CheckConsistency();
    EXPECT_TRUE(light.HasCookie());
}

TEST_F(LightComponent, CookieOfTheWrongKindIsDroppedSilently)
{
    Light& point = NewLight(kLightKindPoint);
    Light& spot = NewLight(kLightKindSpot);
    Texture2D& flat = NewTexture2D(16, 16);
    Cubemap& cube = NewCubemap(16);
    LogCapture log;
    point.SetCookie(&flat);
    point.CheckConsistency();
    EXPECT_FALSE(point.HasCookie());
    point.SetCookie(&cube);
    point.CheckConsistency();
    EXPECT_TRUE(point.HasCookie());
    spot.SetCookie(&cube);
    spot.CheckConsistency();
    EXPECT_FALSE(spot.HasCookie());
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(LightComponent, ResetWritesDefaultsButKeepsCookieAndBakedFlag)
{
    Light& light = NewLight(kLightKindSpot);
    Texture2D& cookie = NewTexture2D(8, 8);
    light.SetCookie(&cookie);
    light.SetActuallyLightmapped(true);
    light.SetIntensity(3.0f);
    light.SetRenderMode(kLightRenderModeImportant);
    light.SetShadows(2);
    light.Reset();
    EXPECT_EQ(light.GetType(), kLightKindPoint);
    EXPECT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_EQ(light.GetRange(), 10.0f);
    EXPECT_EQ(light.GetSpotAngle(), 30.0f);
    EXPECT_EQ(light.GetCookieSize(), 10.0f);
    EXPECT_EQ(light.GetRenderMode(), kLightRenderModeAuto);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), 4);
    EXPECT_EQ(light.GetShadows(), 0);
    EXPECT_EQ(light.GetShadowSettings().m_Resolution, -1);
    EXPECT_FLOAT_EQ(light.GetShadowBias(), 0.05f);
    EXPECT_FLOAT_EQ(light.GetShadowNormalBias(), 0.4f);
    EXPECT_TRUE(light.HasCookie());
    EXPECT_TRUE(light.GetActuallyLightmapped());
    EXPECT_FLOAT_EQ(light.GetCotanHalfSpotAngle(), 3.7320508f);
    EXPECT_FLOAT_EQ(light.GetInvCosHalfSpotAngle(), 1.0352762f);
}

TEST_F(LightComponent, FinalColourIsLinearisedInLinearSpace)
{
    Light& light = NewLight(kLightKindDirectional);
    light.SetColor(ColorRGBAf(0.5f, 0.02f, 1.5f, 0.5f));
    light.SetIntensity(1.0f);
    EXPECT_FLOAT_EQ(light.GetConvertedFinalColor().r, 0.5f);
    {
        ScopedColorSpace linear(1);
        light.Precalc();
        EXPECT_NEAR(light.GetConvertedFinalColor().r, std::pow((0.5f + 0.055f) / 1.055f, 2.4f), 1e-6f);
        EXPECT_NEAR(light.GetConvertedFinalColor().g, 0.02f / 12.92f, 1e-7f);
        EXPECT_NEAR(light.GetConvertedFinalColor().b, std::pow(1.5f, 2.2f), 1e-5f);
        EXPECT_EQ(light.GetConvertedFinalColor().a, 0.5f);
    }
    light.Precalc();
}

TEST_F(LightComponent, CookieSetupByType)
{
    Light& light = NewLight(kLightKindDirectional);
    Texture2D& cookie = NewTexture2D(8, 8);
    EXPECT_EQ(light.GetLightTextureProjection(), kLightProjectionNone);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordDirectional);
    EXPECT_EQ(light.GetLightTextureID(), 0);
    light.SetCookie(&cookie);
    EXPECT_EQ(light.GetLightTextureProjection(), kLightProjectionDirectionalCookie);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordDirectionalCookie);
    EXPECT_EQ(light.GetLightTextureID(), cookie.GetInstanceID());
    light.SetType(kLightKindSpot);
    EXPECT_EQ(light.GetLightTextureProjection(), kLightProjectionSpot);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordSpot);
    light.SetType(kLightKindPoint);
    EXPECT_EQ(light.GetLightTextureProjection(), kLightProjectionPoint);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordPointCookie);
    light.SetCookie(nullptr);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordPoint);
    // An area light leaves the previous set-up as it was.
    light.SetType(kLightKindArea);
    EXPECT_EQ(light.GetLightKeyword(), kLightKeywordPoint);
    EXPECT_EQ(light.GetLightTextureProjection(), kLightProjectionPoint);
}

TEST_F(LightComponent, APassLightHandsItsColourAndItsLightTextureToTheShaders)
{
    Light& light = NewLight(kLightKindDirectional);
    Texture2D& cookie = NewTexture2D(8, 8);
    light.SetCookie(&cookie);
    BuiltinShaderParamValues values;
    Veltrace::PropertySheet sheet;
    GlobalShaderState state;
    state.properties = &sheet;
    light.SetupLightColorAndTexture(values, state, 0.5f);
    int colorIndex = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("_LightColor0", &colorIndex));
    EXPECT_FLOAT_EQ(values.GetVectorParam(colorIndex).x, 0.5f * light.GetConvertedFinalColor().r);
    const auto found = sheet.GetTexEnvs().find(PropertyNameToIndex("_LightTexture0"));
    ASSERT_NE(found, sheet.GetTexEnvs().end());
    ASSERT_NE(found->second.texEnv, nullptr);
    EXPECT_EQ(found->second.texEnv->GetTexture(), GetTexEnvTextureForTexture(&cookie));
}

TEST_F(LightComponent, LightmapStateAndBakeMode)
{
    Light& light = NewLight(kLightKindPoint);
    EXPECT_EQ(light.GetLightmapState(), kLightNotLightmapped);
    light.SetActuallyLightmapped(true);
    light.SetLightmapping(1);
    EXPECT_EQ(light.GetLightmapState(), kLightMixed);
    light.SetLightmapping(2);
    EXPECT_EQ(light.GetLightmapState(), kLightFullyBaked);
    EXPECT_EQ(light.GetLightmappingForBake(), 2);
    light.SetLightmapping(4);
    EXPECT_EQ(light.GetLightmappingForBake(), 4);
    light.SetActuallyLightmapped(false);
    light.SetType(kLightKindArea);
    EXPECT_EQ(light.GetLightmapState(), kLightFullyBaked);
    EXPECT_EQ(light.GetLightmappingForBake(), 2);
}

TEST(LightHelpers, AttenuateNormalized)
{
    EXPECT_EQ(LightAttenuateNormalized(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(LightAttenuateNormalized(std::nextafter(0.64f, 0.0f)), 1.0f / 17.0f);
    EXPECT_NEAR(LightAttenuateNormalized(0.82f), (1.0f / (1.0f + 25.0f * 0.82f)) * 0.5f, 1e-6f);
    EXPECT_EQ(LightAttenuateNormalized(std::nextafter(1.0f, 2.0f)), 0.0f);
    EXPECT_EQ(LightAttenuateNormalized(5.0f), 0.0f);
}

TEST(LightHelpers, QuadFactorAndRenderModeBias)
{
    EXPECT_FLOAT_EQ(CalculateLightQuadFac(5.0f), 1.0f);
    EXPECT_EQ(GetLightRenderModeBias(kLightRenderModeAuto), 0.0f);
    EXPECT_EQ(GetLightRenderModeBias(kLightRenderModeImportant), 1000.0f);
    EXPECT_EQ(GetLightRenderModeBias(kLightRenderModeNotImportant), -1000.0f);
}

TEST_F(LightComponent, AttenuateApproxUsesRange)
{
    Light& light = NewLight(kLightKindPoint);
    light.SetRange(5.0f);
    EXPECT_FLOAT_EQ(light.AttenuateApprox(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(light.AttenuateApprox(1.0f), 0.5f);
}

TEST_F(LightComponent, ManagerListsEnabledLightsInOrderOfLastAdding)
{
    Light& a = NewLight(kLightKindPoint);
    Light& b = NewLight(kLightKindPoint);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&a, &b}));
    a.SetEnabled(false);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&b}));
    a.SetEnabled(true);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&b, &a}));
    a.GetGameObjectPtr()->Deactivate(Orvex::kNormalDeactivate);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&b}));
}

TEST_F(LightComponent, TransformChangeRefreshesPositionAndMatrix)
{
    Light& light = NewLight(kLightKindPoint);
    Transform& transform = *light.GetGameObjectPtr()->GetTransformPtr();
    transform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(light.GetWorldPosition().y, 2.0f);
    const Vector3f local = light.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(1.0f, 2.0f, 4.0f));
    EXPECT_NEAR(local.z, 1.0f, 1e-6f);
    EXPECT_FALSE(light.IsDeviceLightValid());
}

TEST_F(LightComponent, UnknownTypeGivesNoDeviceLight)
{
    Light& light = NewLight(kLightKindPoint);
    light.SetType(9);
    DeviceLight record;
    record.range = 123.0f;
    LogCapture log;
    EXPECT_FALSE(light.ComputeDeviceLight(record));
    EXPECT_TRUE(log.Contains("Unsupported light type"));
    EXPECT_EQ(record.range, 123.0f);
}

TEST_F(LightComponent, DeviceLightPerType)
{
    Light& light = NewLight(kLightKindSpot);
    light.SetRange(5.0f);
    light.SetSpotAngle(40.0f);
    DeviceLight spot;
    ASSERT_TRUE(light.ComputeDeviceLight(spot));
    EXPECT_EQ(spot.position[3], 1.0f);
    EXPECT_FLOAT_EQ(spot.quadAtten, 1.0f);
    EXPECT_EQ(spot.spotAngle, 40.0f);
    EXPECT_EQ(spot.spotDirection[2], 1.0f);
    light.SetType(kLightKindDirectional);
    DeviceLight directional;
    ASSERT_TRUE(light.ComputeDeviceLight(directional));
    EXPECT_EQ(directional.position[3], 0.0f);
    EXPECT_EQ(directional.position[2], 1.0f);
    EXPECT_EQ(directional.spotAngle, -1.0f);
    EXPECT_EQ(directional.range, 5.0f);
}

TEST_F(LightComponent, HaloAndFlareRegisterWithTheirManagersAndLeaveWhenDisabled)
{
    HaloFlareRecorder recorder;
    Light& light = NewLight(kLightKindPoint);
    light.SetDrawHalo(true);
    light.SetFlareInstanceID(12345);
    EXPECT_EQ(light.GetHaloHandle(), 7);
    EXPECT_EQ(recorder.haloUpdates, 1);
    EXPECT_EQ(light.GetFlareHandle(), 3);
    light.SetEnabled(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(recorder.haloDeletes, (std::vector<int>{7}));
    EXPECT_EQ(light.GetFlareHandle(), -1);
    EXPECT_EQ(recorder.flareDeletes, (std::vector<int>{3}));
}

TEST_F(LightComponent, RenderSettingsRefreshTheHalosAndFlaresOfEveryLightByMode)
{
    HaloFlareRecorder recorder;
    Light& light = NewLight(kLightKindPoint);
    light.SetDrawHalo(true);
    light.SetFlareInstanceID(12345);
    Object* made = Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
    RenderSettings& settings = *static_cast<RenderSettings*>(made);
    const struct
    {
        int mode, haloUpdates, flareUpdates;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 1, 1}};
    for (const auto& c : cases)
    {
        const int halos = recorder.haloUpdates, flares = recorder.flareUpdates;
        settings.UpdateAllLights(c.mode);
        EXPECT_EQ(recorder.haloUpdates - halos, c.haloUpdates) << c.mode;
        EXPECT_EQ(recorder.flareUpdates - flares, c.flareUpdates) << c.mode;
    }
    // A disabled light gives its halo and flare back when refreshed.
    light.SetEnabled(false);
    settings.UpdateAllLights(0);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    DestroySingleObject(made);
}

TEST_F(LightComponent, StoredFieldsInOrderWithTheirTypes)
{
    Light& light = NewLight(kLightKindPoint);
    TypeTree tree;
    BuildStoredTree(light, tree);
    EXPECT_STREQ(tree.Root().GetType(), "Light");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 6);
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    const std::vector<std::string> expected = {
        "m_GameObject", "m_Enabled", "m_Type", "m_Color", "m_Intensity", "m_Range", "m_SpotAngle",
        "m_CookieSize", "m_Shadows", "m_Cookie", "m_DrawHalo", "m_ActuallyLightmapped", "m_Flare",
        "m_RenderMode", "m_CullingMask", "m_Lightmapping", "m_BounceIntensity"};
    EXPECT_EQ(names, expected);
    const struct
    {
        const char* path;
        const char* type;
    } fields[] = {{"m_Color", "ColorRGBA"},        {"m_Shadows", "ShadowSettings"},
                  {"m_Shadows.m_NormalBias", "float"}, {"m_Cookie", "PPtr<Texture>"},
                  {"m_Flare", "PPtr<Flare>"},      {"m_Flare.m_PathID", "SInt64"},
                  {"m_CullingMask", "BitField"},   {"m_CullingMask.m_Bits", "unsigned int"}};
    for (const auto& f : fields)
    {
        const TypeTreeIterator node = FindInTypeTree(tree.Root(), f.path);
        ASSERT_FALSE(node.IsNull()) << f.path;
        EXPECT_STREQ(node.GetType(), f.type) << f.path;
    }
}

TEST_F(LightComponent, RoundTripThroughEveryReader)
{
    Light& written = NewLight(kLightKindSpot);
    written.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    written.SetIntensity(2.5f);
    written.SetRange(7.0f);
    written.SetSpotAngle(50.0f);
    written.SetCookieSize(3.0f);
    written.SetShadows(1);
    written.SetShadowResolution(2);
    written.SetRenderMode(kLightRenderModeNotImportant);
    written.SetCullingMask(0x8000000Fu);
    written.SetLightmapping(1);
    written.SetBounceIntensity(0.5f);
    written.SetActuallyLightmapped(true);
    const StoredBytes bytes = WriteStored(written);
    TypeTree tree;
    BuildStoredTree(written, tree);
    for (int reader = 0; reader < 2; ++reader)
    {
        Light& read = NewLight(kLightKindPoint);
        ASSERT_TRUE(reader == 0 ? ReadStored(read, bytes) : ReadStoredTolerant(read, bytes, tree));
        EXPECT_EQ(read.GetType(), kLightKindSpot);
        EXPECT_EQ(read.GetColor().g, 0.5f);
        EXPECT_EQ(read.GetIntensity(), 2.5f);
        EXPECT_EQ(read.GetRange(), 7.0f);
        EXPECT_EQ(read.GetSpotAngle(), 50.0f);
        EXPECT_EQ(read.GetCookieSize(), 3.0f);
        EXPECT_EQ(read.GetShadows(), 1);
        EXPECT_EQ(read.GetShadowSettings().m_Resolution, 2);
        EXPECT_EQ(read.GetRenderMode(), kLightRenderModeNotImportant);
        EXPECT_EQ(read.GetCullingMask(), 0x8000000Fu);
        EXPECT_EQ(read.GetLightmapping(), 1);
        EXPECT_EQ(read.GetBounceIntensity(), 0.5f);
        EXPECT_TRUE(read.GetActuallyLightmapped());
    }
}

TEST_F(LightComponent, OlderVersionsScaleIntensityAndDeriveCookieSize)
{
    const struct
    {
        int version;
        int colorSpace;
        float storedIntensity;
        float expectedIntensity;
        float expectedCookieSize;
    } cases[] = {
        {6, 0, 0.5f, 0.5f, 3.0f},
        {5, 0, 0.5f, 1.0f, 3.0f},
        {5, 1, 0.25f, 0.7354f, 3.0f},
        {2, 0, 0.5f, 1.0f, 80.0f},
    };
    for (const auto& c : cases)
    {
        Light& written = NewLight(kLightKindSpot);
        written.SetSpotAngle(40.0f);
        written.SetCookieSize(3.0f);
        written.SetIntensity(c.storedIntensity);
        const StoredBytes bytes = WriteStored(written);
        TypeTree tree;
        BuildStoredTree(written, tree);
        SetRootVersion(tree, c.version);
        ScopedColorSpace space(c.colorSpace);
        Light& read = NewLight(kLightKindPoint);
        ASSERT_TRUE(ReadStoredTolerant(read, bytes, tree));
        EXPECT_NEAR(read.GetIntensity(), c.expectedIntensity, 1e-4f) << c.version;
        EXPECT_FLOAT_EQ(read.GetCookieSize(), c.expectedCookieSize) << c.version;
    }
}

TEST_F(LightComponent, FormerBounceIntensityNameStillLoads)
{
    Light& written = NewLight(kLightKindPoint);
    written.SetBounceIntensity(0.25f);
    const StoredBytes bytes = WriteStored(written);
    TypeTree tree;
    BuildStoredTree(written, tree);
    RenameTopLevel(tree, "m_BounceIntensity", "m_IndirectIntensity");
    Light& read = NewLight(kLightKindPoint);
    ASSERT_TRUE(ReadStoredTolerant(read, bytes, tree));
    EXPECT_EQ(read.GetBounceIntensity(), 0.25f);
}
} // namespace
