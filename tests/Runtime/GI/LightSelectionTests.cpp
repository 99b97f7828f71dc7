// Which lights light an object and how: the main-light choice, per-pixel, per-vertex and
// harmonics lights with their fades, and the light search of a camera (off-screen fades,
// groups, unsupported types).
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightCulling.h"
#include "Runtime/GI/LightManager.h"
#include "tests/Runtime/GI/LightTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class LightSelection : public LightTest
{
protected:
    // A record as light culling makes it for an on-screen light.
    CulledLight Record(Light& light)
    {
        CulledLight record;
        record.light = &light;
        record.type = light.GetType();
        record.renderMode = light.GetRenderMode();
        record.cullingMask = light.GetCullingMask();
        record.bakeMode = light.GetLightmapState();
        record.hasCookie = light.HasCookie() ? 1 : 0;
        record.visibleFlag = 1;
        record.range = light.GetRange();
        return record;
    }
    const ObjectLightSelection& Select(const CulledLightList& lights, const std::vector<PerObjectLight>& pairs,
                                       uint8_t flags, int pixelLights)
    {
        ForwardLightSetRequest request;
        request.flags = flags;
        request.pixelLightCount = pixelLights;
        m_Bytes.clear();
        ComputeForwardLightsForRenderer(m_Bytes, pairs.data(), int(pairs.size()), lights, m_Node, request);
        return GetForwardLightBlock(m_Bytes, 0);
    }

    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
    VisibleNode m_Node;
};

TEST_F(LightSelection, AShadowedLightBeatsOneUpToSixteenTimesBrighter)
{
    const struct
    {
        float brightIntensity;
        bool shadowedWins;
    } cases[] = {{15.9f, true}, {16.1f, false}};
    for (const auto& c : cases)
    {
        Light& bright = NewLight(kLightKindDirectional);
        Light& shadowed = NewLight(kLightKindDirectional);
        bright.SetIntensity(c.brightIntensity);
        shadowed.SetShadows(1);
        Light* lights[] = {&bright, &shadowed};
        EXPECT_EQ(FindMainLight(lights, 2), c.shadowedWins ? 1 : 0) << c.brightIntensity;
        CulledLightList list(kMemTempAlloc);
        AddDirectionalCulledLights(lights, 2, list);
        ASSERT_EQ(list.lights.size(), 2u);
        EXPECT_TRUE(list.hasMainLight);
        EXPECT_TRUE(list.hasShadowedDirectional);
        EXPECT_EQ(list.lights[0].light, c.shadowedWins ? &shadowed : &bright);
        EXPECT_EQ(list.directionalCount, 2);
        EXPECT_TRUE(std::isinf(list.lights[0].bounds.m_Extent.x));
    }
}

TEST_F(LightSelection, MainLightTiesKeepTheEarlierAndNotImportantNeverWins)
{
    Light& a = NewLight(kLightKindDirectional);
    Light& b = NewLight(kLightKindDirectional);
    Light* lights[] = {&a, &b};
    EXPECT_EQ(FindMainLight(lights, 2), 0);
    a.SetRenderMode(kLightRenderModeNotImportant);
    b.SetRenderMode(kLightRenderModeNotImportant);
    EXPECT_EQ(FindMainLight(lights, 2), -1);
}

TEST_F(LightSelection, FiveAutomaticPointLightsWithTwoPerPixel)
{
    CulledLightList list(kMemTempAlloc);
    std::vector<PerObjectLight> pairs;
    for (int i = 0; i < 5; ++i)
    {
        list.lights.push_back(Record(NewLight(kLightKindPoint)));
        pairs.push_back(PerObjectLight{i, 5.0f - float(i)});
    }
    const ObjectLightSelection& block = Select(list, pairs, 0, 2);
    EXPECT_EQ(block.mainLight, nullptr);
    ASSERT_EQ(block.addLightCount, 2);
    ASSERT_EQ(block.vertexLightCount, 4);
    EXPECT_FLOAT_EQ(block.lastAddLightFade, (4.0f - 3.0f) / (5.0f - 3.0f + 0.001f));
    const CulledLight* const* lights = block.GetLights();
    EXPECT_EQ(lights[0], &list.lights[0]);
    EXPECT_EQ(lights[1], &list.lights[1]);
    // The faded per-pixel light goes on as the first vertex light.
    EXPECT_EQ(lights[2], &list.lights[1]);
    EXPECT_EQ(lights[3], &list.lights[2]);
    EXPECT_EQ(lights[5], &list.lights[4]);
}

TEST_F(LightSelection, EightLightsPutTheLastInTheHarmonicsAndDropTheFourthVertexLight)
{
    CulledLightList list(kMemTempAlloc);
    std::vector<PerObjectLight> pairs;
    for (int i = 0; i < 8; ++i)
    {
        list.lights.push_back(Record(NewLight(kLightKindPoint)));
        pairs.push_back(PerObjectLight{i, 8.0f - float(i)});
    }
    const ObjectLightSelection& block = Select(list, pairs, 0, 2);
    ASSERT_EQ(block.vertexLightCount, 4);
    const CulledLight* const* vertex = block.GetLights() + block.addLightCount;
    EXPECT_EQ(vertex[0], &list.lights[1]);
    EXPECT_EQ(vertex[3], &list.lights[4]) << "plain order 2, 3, 4, 5: the fifth is dropped";
    float energy = 0.0f;
    for (float c : block.sh)
        energy += std::fabs(c);
    EXPECT_GT(energy, 0.0f) << "entries 6 and 7 are folded into the harmonics";
}

TEST_F(LightSelection, FadeOfThreeTwoOne)
{
    CulledLightList list(kMemTempAlloc);
    for (int i = 0; i < 3; ++i)
        list.lights.push_back(Record(NewLight(kLightKindPoint)));
    const ObjectLightSelection& block = Select(list, {{0, 3.0f}, {1, 2.0f}, {2, 1.0f}}, 0, 2);
    EXPECT_FLOAT_EQ(block.lastAddLightFade, 1.0f / 2.001f);
}

TEST_F(LightSelection, NoFadeAcrossImportanceClasses)
{
    CulledLightList list(kMemTempAlloc);
    for (int i = 0; i < 3; ++i)
        list.lights.push_back(Record(NewLight(kLightKindPoint)));
    const ObjectLightSelection& block = Select(list, {{0, 1003.0f}, {1, 2.0f}, {2, 1.0f}}, 0, 2);
    EXPECT_EQ(block.lastAddLightFade, 1.0f);
}

TEST_F(LightSelection, ImportantAlwaysPerPixelAndNotImportantNever)
{
    CulledLightList list(kMemTempAlloc);
    Light& important = NewLight(kLightKindPoint);
    important.SetRenderMode(kLightRenderModeImportant);
    Light& ordinary = NewLight(kLightKindPoint);
    Light& minor = NewLight(kLightKindPoint);
    minor.SetRenderMode(kLightRenderModeNotImportant);
    list.lights.push_back(Record(important));
    list.lights.push_back(Record(ordinary));
    list.lights.push_back(Record(minor));
    const ObjectLightSelection& none = Select(list, {{0, 1001.0f}, {1, 1.0f}, {2, -999.0f}}, 0, 0);
    EXPECT_EQ(none.addLightCount, 1);
    EXPECT_EQ(none.GetLights()[0], &list.lights[0]);
    EXPECT_EQ(none.vertexLightCount, 2);
    const ObjectLightSelection& noAddPass =
        Select(list, {{0, 1001.0f}, {1, 1.0f}, {2, -999.0f}}, kForwardLightSetNoPerPixelLighting, 4);
    EXPECT_EQ(noAddPass.addLightCount, 0);
    EXPECT_EQ(noAddPass.vertexLightCount, 3);
}

TEST_F(LightSelection, MainLightAndLightmappedObjects)
{
    CulledLightList list(kMemTempAlloc);
    Light& sun = NewLight(kLightKindDirectional);
    Light& point = NewLight(kLightKindPoint);
    list.lights.push_back(Record(sun));
    list.lights.push_back(Record(point));
    list.hasMainLight = 1;
    list.directionalCount = 1;
    const ObjectLightSelection& lit = Select(list, {{0, 1.0f}, {1, 0.5f}}, 0, 4);
    EXPECT_EQ(lit.mainLight, &list.lights[0]);
    EXPECT_EQ(lit.addLightCount, 1);

    // A realtime light on a lightmapped object is not the main light: it is per pixel.
    const ObjectLightSelection& lightmapped = Select(list, {{0, 1.0f}, {1, 0.5f}}, kForwardLightSetLightmapped, 4);
    EXPECT_EQ(lightmapped.mainLight, &list.lights[0]) << "record 0 is still the main light";
    EXPECT_EQ(lightmapped.addLightCount, 2);
    const ObjectLightSelection& noPixel = Select(list, {{0, 1.0f}, {1, 0.5f}}, kForwardLightSetLightmapped, 0);
    EXPECT_EQ(noPixel.vertexLightCount, 0);
    for (float c : noPixel.sh)
        EXPECT_EQ(c, 0.0f);

    // Outside the main light's layers there is no main light.
    list.lights[0].cullingMask = 0;
    const ObjectLightSelection& other = Select(list, {{1, 0.5f}}, 0, 4);
    EXPECT_EQ(other.mainLight, nullptr);
}

TEST_F(LightSelection, VertexLitPathTakesTheFirstLightsUnfiltered)
{
    CulledLightList list(kMemTempAlloc);
    list.lights.push_back(Record(NewLight(kLightKindDirectional)));
    list.lights.push_back(Record(NewLight(kLightKindPoint)));
    list.hasMainLight = 1;
    const ObjectLightSelection& block = Select(list, {{0, 1.0f}, {1, 0.5f}, {7, 0.1f}}, kForwardLightSetVertexLitFallback, 4);
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.addLightCount, 0);
    EXPECT_EQ(block.vertexLightCount, 2) << "an index naming no record is left out";
}

class LightSearch : public LightTest
{
protected:
    // A camera at the origin looking down +z with a 90° square frustum from 1 to 100.
    LightCullingCamera Camera()
    {
        LightCullingCamera camera;
        camera.position = Vector3f(0.0f, 0.0f, 0.0f);
        camera.forward = Vector3f(0.0f, 0.0f, 1.0f);
        camera.nearClip = 1.0f;
        camera.farClip = 100.0f;
        camera.shadowDistance = 50.0f;
        const float s = std::sqrt(0.5f);
        m_Planes[0] = Plane(s, 0.0f, s, 0.0f);
        m_Planes[1] = Plane(-s, 0.0f, s, 0.0f);
        m_Planes[2] = Plane(0.0f, s, s, 0.0f);
        m_Planes[3] = Plane(0.0f, -s, s, 0.0f);
        m_Planes[4] = Plane(0.0f, 0.0f, 1.0f, -1.0f);
        m_Planes[5] = Plane(0.0f, 0.0f, -1.0f, 100.0f);
        camera.planes = m_Planes;
        camera.planeCount = 6;
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        MultiplyMatrices4x4(&projection, &flip, &camera.worldToClip);
        return camera;
    }
    Light& PointAt(const Vector3f& position, float range)
    {
        Light& light = NewLight(kLightKindPoint);
        light.GetGameObjectPtr()->GetTransformPtr()->SetPosition(position);
        light.SetRange(range);
        return light;
    }
    Plane m_Planes[6];
};

TEST_F(LightSearch, OffscreenFadeAndCulling)
{
    // The far plane lies at z = 100: a sphere of radius 2 at distance d beyond it.
    const struct
    {
        float beyond;
        int expectedOnscreen;
        int expectedOffscreen;
        float fade;
    } cases[] = {{1.0f, 1, 0, 1.0f}, {3.0f, 0, 1, 0.5f}, {4.0f, 0, 0, 0.0f}, {5.0f, 0, 0, 0.0f}};
    for (const auto& c : cases)
    {
        Light& light = PointAt(Vector3f(0.0f, 0.0f, 100.0f + c.beyond), 2.0f);
        LightCullingData data(kMemTempAlloc);
        CullLights(GetLightManager(), 0xFFFFFFFFu, data);
        const LightCullingCamera camera = Camera();
        CullLocalLights(camera, data);
        CulledLightList list(kMemTempAlloc);
        AddCulledLocalLights(camera, data, list);
        EXPECT_EQ(list.pointCount, c.expectedOnscreen) << c.beyond;
        EXPECT_EQ(list.offscreenPointCount, c.expectedOffscreen) << c.beyond;
        if (c.expectedOffscreen == 1)
        {
            EXPECT_NEAR(list.lights[0].fade, c.fade, 1e-5f);
            EXPECT_EQ(list.lights[0].visibleFlag, 0);
            EXPECT_EQ(list.lights[0].offScreen, 1);
        }
        light.SetEnabled(false);
    }
}

TEST_F(LightSearch, GroupsAndScreenRectangle)
{
    Light& spot = NewLight(kLightKindSpot);
    spot.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
    spot.SetRange(5.0f);
    Light& point = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    Light& sun = NewLight(kLightKindDirectional);
    Light& dark = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    dark.SetIntensity(0.0005f);
    LightCullingData data(kMemTempAlloc);
    CullLights(GetLightManager(), 0xFFFFFFFFu, data);
    EXPECT_EQ(data.directional.size(), 1u);
    EXPECT_EQ(data.local.size(), 2u) << "a light below 0.001 intensity is not usable";
    EXPECT_EQ(data.directional[0], &sun);
    const LightCullingCamera camera = Camera();
    CullLocalLights(camera, data);
    CulledLightList list(kMemTempAlloc);
    AddDirectionalCulledLights(data.directional.data(), 1, list);
    AddCulledLocalLights(camera, data, list);
    ASSERT_EQ(list.lights.size(), 3u);
    EXPECT_EQ(list.spotCount, 1);
    EXPECT_EQ(list.pointCount, 1);
    EXPECT_EQ(list.lights[1].light, &spot);
    EXPECT_EQ(list.lights[2].light, &point);
    // The point light's cube of half-size 2 at depth 20 seen through a 90° frustum: about
    // (18 .. 22 depth) projected, centred in the view.
    const CulledLight& p = list.lights[2];
    EXPECT_NEAR(p.screenRect[0] + p.screenRect[2] * 0.5f, 0.5f, 1e-4f);
    EXPECT_NEAR(p.screenRect[2], 2.0f / 18.0f, 1e-3f);
    EXPECT_EQ(p.shadowFlag, 1) << "within the shadow distance";
    EXPECT_NEAR(p.sphere[3], 2.0f, 1e-6f);
}

TEST_F(LightSearch, UnsupportedTypeIsSkippedWhole)
{
    Light& odd = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    odd.SetType(7);
    LightCullingData data(kMemTempAlloc);
    LogCapture log;
    CullLights(GetLightManager(), 0xFFFFFFFFu, data);
    EXPECT_TRUE(log.Contains("Unsupported light type"));
    EXPECT_TRUE(data.local.empty());
    EXPECT_TRUE(data.directional.empty());
}

TEST_F(LightSearch, BakedAndMaskedLightsAreNotUsable)
{
    Light& baked = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    baked.SetActuallyLightmapped(true);
    baked.SetLightmapping(4);
    Light& mixed = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    mixed.SetActuallyLightmapped(true);
    mixed.SetLightmapping(1);
    Light& masked = PointAt(Vector3f(0.0f, 0.0f, 20.0f), 2.0f);
    masked.SetCullingMask(0x2u);
    Light& area = NewLight(kLightKindArea);
    (void)area;
    LightCullingData data(kMemTempAlloc);
    CullLights(GetLightManager(), 0x1u, data);
    ASSERT_EQ(data.local.size(), 1u);
    EXPECT_EQ(data.local[0], &mixed);
}
} // namespace
