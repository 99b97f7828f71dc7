// The shadow keywords of a render, the cascade constants, and the two questions about shadow
// support.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"

namespace
{
const int kShadowBits[] = {kKeywordShadowsOff,    kKeywordShadowsDepth,         kKeywordShadowsScreen,
                           kKeywordShadowsCube,   kKeywordShadowsSoft,          kKeywordShadowsSplitSpheres,
                           kKeywordShadowsNative, kKeywordShadowsSingleCascade};

std::vector<int> ShadowBitsOf(const GlobalShaderState& context)
{
    std::vector<int> on;
    for (int bit : kShadowBits)
        if (context.keywords.IsEnabled(bit))
            on.push_back(bit);
    return on;
}

TEST(ShadowKeywords, ClearLeavesOnlyShadowsOffAndTouchesNoOtherKeyword)
{
    GlobalShaderState context;
    for (int bit : kShadowBits)
        context.keywords.Enable(bit);
    context.keywords.Enable(3);
    context.keywords.Enable(kKeywordSoftParticlesOn);
    ClearShadowKeywords(context);
    EXPECT_EQ(std::vector<int>{kKeywordShadowsOff}, ShadowBitsOf(context));
    EXPECT_TRUE(context.keywords.IsEnabled(3));
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordSoftParticlesOn));
}

TEST(ShadowKeywords, SetByLightShadowTypeAndScreenSpace)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    struct Case
    {
        int lightType, shadowType;
        bool screenSpace, softAllowed, native;
        int projection;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // The depth pass: hard directional, stable fit, native maps.
        {1, 1, false, true, true, 1, {kKeywordShadowsDepth, kKeywordShadowsSplitSpheres, kKeywordShadowsNative}},
        {1, 1, false, true, false, 0, {kKeywordShadowsDepth}},
        {1, 2, true, true, true, 1, {kKeywordShadowsScreen, kKeywordShadowsSoft, kKeywordShadowsSplitSpheres,
                                     kKeywordShadowsNative}},
        {1, 2, true, false, false, 1, {kKeywordShadowsScreen, kKeywordShadowsSplitSpheres}},
        {2, 2, false, true, true, 1, {kKeywordShadowsCube, kKeywordShadowsSoft}},
        {0, 1, false, true, true, 1, {kKeywordShadowsDepth, kKeywordShadowsNative}},
    };
    for (const Case& c : cases)
    {
        caps->hasNativeShadowMap = c.native;
        caps->hasScreenSpaceShadows = false;
        quality.Level().shadowProjection = c.projection;
        GlobalShaderState context;
        ClearShadowKeywords(context);
        SetShadowKeywords(context, c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        std::vector<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, ShadowBitsOf(context)) << c.lightType << " " << c.shadowType << " " << c.screenSpace;
    }
}

TEST(ShadowKeywords, SoftShadowsNeedAllShadowsAndADistance)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    caps->disableSoftShadows = false;
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 40.0f;
    EXPECT_TRUE(AreSoftShadowsEnabled());
    quality.Level().shadows = 1;
    EXPECT_FALSE(AreSoftShadowsEnabled());
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 0.0f;
    EXPECT_FALSE(AreSoftShadowsEnabled());
    quality.Level().shadowDistance = 40.0f;
    caps->disableSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsEnabled());
}

TEST(ShadowKeywords, NoShadowDistanceTurnsOffDirectionalShadowsOnly)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    caps->hasRenderToTexture = caps->hasRenderToCubemap = caps->hasShadows = true;
    caps->npotSupport = 2;
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 0.0f;
    EXPECT_FALSE(AreShadowsSupported(1));
    EXPECT_TRUE(AreShadowsSupported(0));
    EXPECT_TRUE(AreShadowsSupported(2));
    quality.Level().shadowDistance = 10.0f;
    EXPECT_TRUE(AreShadowsSupported(1));
    quality.Level().shadows = 0;
    EXPECT_FALSE(AreShadowsSupported(2));
    quality.Level().shadows = 2;
    caps->npotSupport = 0;
    EXPECT_FALSE(AreShadowsSupported(2));
}

TEST(ShadowKeywords, CascadeConstantsComeFromTheMatricesAndTheSplitsOfTheRecord)
{
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    // Put back afterwards: these values belong to whatever renders next.
    std::vector<Matrix4x4f> savedMatrices;
    for (int i = 0; i < 4; ++i)
        savedMatrices.push_back(values.GetMatrixParam(kShadowMatWorldToShadow0 + i));
    std::vector<Vector4f> savedVectors;
    for (int i = kShadowVecLightSplitsNear; i <= kShadowVecCascadeScales; ++i)
        savedVectors.push_back(values.GetVectorParam(i));

    Matrix4x4f matrices[4];
    const float scales[4] = {2.0f, 1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i)
    {
        matrices[i].SetScale(Vector3f(scales[i], scales[i], scales[i]));
        matrices[i].Get(0, 3) = float(i);
    }
    values.SetMatrixParam(kShadowMatWorldToShadow0, Matrix4x4f::identity);
    LightShadowRecord record;
    const float distances[5] = {0.3f, 5.0f, 10.0f, 20.0f, 40.0f};
    std::copy(distances, distances + 5, record.cascades.splitDistances);
    for (int i = 0; i < 4; ++i)
        record.cascades.splitSpheres[i] = Vector4f(float(i), 1.0f, 2.0f, float(10 * (i + 1)));

    for (const int cascades : {4, 1})
    {
        record.cascades.cascadeCount = cascades;
        GlobalShaderState context;
        context.keywords.Enable(kKeywordShadowsSingleCascade);
        SetShadowCascadeShaderParams(matrices, record, context);
        EXPECT_EQ(cascades <= 1, context.keywords.IsEnabled(kKeywordShadowsSingleCascade)) << cascades;
    }
    // The first matrix goes with the receiver set-up, not here.
    EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, values.GetMatrixParam(kShadowMatWorldToShadow0), 0.0f));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(CompareApproximately(matrices[i], values.GetMatrixParam(kShadowMatWorldToShadow0 + i), 0.0f)) << i;
    const auto expectVector = [&](int index, const Vector4f& expected, const char* what) {
        const Vector4f& got = values.GetVectorParam(index);
        EXPECT_NEAR(expected.x, got.x, 1e-4f) << what;
        EXPECT_NEAR(expected.y, got.y, 1e-4f) << what;
        EXPECT_NEAR(expected.z, got.z, 1e-4f) << what;
        EXPECT_NEAR(expected.w, got.w, 1e-4f) << what;
    };
    expectVector(kShadowVecLightSplitsNear, Vector4f(0.3f, 5.0f, 10.0f, 20.0f), "near splits");
    expectVector(kShadowVecLightSplitsFar, Vector4f(5.0f, 10.0f, 20.0f, 40.0f), "far splits");
    for (int i = 0; i < 4; ++i)
        expectVector(kShadowVecSplitSpheres0 + i, record.cascades.splitSpheres[i], "sphere");
    expectVector(kShadowVecSplitSqRadii, Vector4f(10.0f, 20.0f, 30.0f, 40.0f), "squared radii");
    expectVector(kShadowVecCascadeScales, Vector4f(1.0f, 2.0f, 4.0f, 8.0f), "scales");

    for (int i = 0; i < 4; ++i)
        values.SetMatrixParam(kShadowMatWorldToShadow0 + i, savedMatrices[size_t(i)]);
    for (int i = kShadowVecLightSplitsNear; i <= kShadowVecCascadeScales; ++i)
        values.SetVectorParam(i, savedVectors[size_t(i - kShadowVecLightSplitsNear)]);
}
} // namespace
