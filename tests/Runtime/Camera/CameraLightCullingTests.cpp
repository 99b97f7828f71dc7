// The per-object light lists of a cull: which active lights reach each visible node (layer
// masks, baked lights on lightmapped renderers, the spot and point volume tests), in what
// order (importance by distance, shadows and render mode), and the off-screen mark; and which
// lights of a cull get shadowed-light entries.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraLightCulling.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
class PerObjectLightsTest : public CameraTest
{
protected:
    static void SetUpTestSuite()
    {
        CameraTest::SetUpTestSuite();
        InitializeLightManager();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        CameraTest::TearDown();
    }
    Light& NewLight(int type)
    {
        Orvex::GameObject& object = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        m_Objects.push_back(&object);
        Light& light = *static_cast<Light*>(object.GetComponentByClassID(Light::kClassID));
        light.SetType(type);
        return light;
    }
    CulledLight Record(Light& light, float importance, int renderMode = kLightRenderModeAuto)
    {
        CulledLight record;
        record.light = &light;
        record.type = light.GetType();
        record.cullingMask = ~0u;
        record.importance = importance;
        record.renderMode = renderMode;
        return record;
    }
    // A point light's record: its sphere and position.
    CulledLight PointRecord(Light& light, const Vector3f& position, float range, float importance)
    {
        CulledLight record = Record(light, importance);
        record.position[0] = position.x;
        record.position[1] = position.y;
        record.position[2] = position.z;
        record.range = range;
        const float sphere[4] = {position.x, position.y, position.z, range};
        std::copy(sphere, sphere + 4, record.sphere);
        record.bounds = AABB(position, Vector3f(range, range, range));
        return record;
    }
    void AddNode(TestCullRenderer& renderer)
    {
        VisibleNode node;
        node.renderer = &renderer;
        node.transformInfo = renderer.GetTransformInfo();
        results.visibleNodes.push_back(node);
    }
    // Node i's (light index, importance) pairs.
    std::vector<PerObjectLight> LightsOf(int node) const
    {
        const int32_t* offsets = results.perObjectLightOffsets.data();
        return std::vector<PerObjectLight>(results.perObjectLights.data() + offsets[node],
                                           results.perObjectLights.data() + offsets[node + 1]);
    }
    std::vector<int> IndicesOf(int node) const
    {
        std::vector<int> out;
        for (const PerObjectLight& pair : LightsOf(node))
            out.push_back(pair.lightIndex);
        return out;
    }

    CameraCullingResults results;
    TestRendererList renderers;

private:
    std::vector<Orvex::GameObject*> m_Objects;
};
} // namespace

TEST_F(PerObjectLightsTest, EachNodeGetsTheLightsThatReachItMostImportantFirst)
{
    Light& shadowed = NewLight(kLightKindDirectional);
    shadowed.SetShadows(1);
    Light& dim = NewLight(kLightKindDirectional);
    Light& spot = NewLight(kLightKindSpot); // at the origin, shining along +z
    Light& point = NewLight(kLightKindPoint);
    Light& offscreen = NewLight(kLightKindPoint);

    CulledLightList& active = results.activeLights;
    active.lights.push_back(Record(shadowed, 1.0f));                         // 0
    active.lights.push_back(Record(dim, 2.0f, kLightRenderModeNotImportant)); // 1
    CulledLight spotRecord = Record(spot, 1.0f, kLightRenderModeImportant);  // 2
    spotRecord.range = spot.GetRange();
    spotRecord.bounds = AABB(Vector3f(0, 0, 5), Vector3f(3, 3, 5));
    active.lights.push_back(spotRecord);
    CulledLight pointRecord = PointRecord(point, Vector3f(0, 0, 0), 10.0f, 1.0f); // 3
    pointRecord.cullingMask = ~(1u << 5);
    active.lights.push_back(pointRecord);
    CulledLight offscreenRecord = PointRecord(offscreen, Vector3f(20, 0, 0), 5.0f, 1.0f); // 4
    offscreenRecord.bakeMode = kLightMixed;
    active.lights.push_back(offscreenRecord);
    active.directionalCount = 2;
    active.spotCount = 1;
    active.pointCount = 1;
    active.offscreenPointCount = 1;

    AddNode(renderers.Add(Vector3f(0, 0, 5)));     // in the spot's cone and the point's sphere
    AddNode(renderers.Add(Vector3f(0, 0, 5), 5));  // on a layer the point light leaves out
    AddNode(renderers.Add(Vector3f(20, 0, 0)));    // only the off-screen light reaches it
    TestCullRenderer& baked = renderers.Add(Vector3f(20, 0, 0));
    baked.SetLightmapIndex(3); // its lightmap already holds the mixed light
    AddNode(baked);
    AddNode(renderers.Add(Vector3f(0, 0, -5)));    // behind the spot, inside the point's sphere

    for (const int workers : {-1, 2})
    {
        std::unique_ptr<ScopedJobQueue> queue = workers >= 0 ? std::make_unique<ScopedJobQueue>(workers) : nullptr;
        SchedulePerObjectLights(results, 1);
        SyncFence(results.perObjectLightFence);
        ASSERT_EQ(results.visibleNodes.size() + 1, results.perObjectLightOffsets.size());
        // Important +1000 first, shadowed directional x16, the point light by distance, the
        // not-important light -1000 last.
        EXPECT_EQ((std::vector<int>{2, 0, 3, 1}), IndicesOf(0)) << workers;
        EXPECT_EQ((std::vector<int>{2, 0, 1}), IndicesOf(1)) << workers;
        EXPECT_EQ((std::vector<int>{0, 4, 1}), IndicesOf(2)) << workers;
        EXPECT_EQ((std::vector<int>{0, 1}), IndicesOf(3)) << workers;
        EXPECT_EQ((std::vector<int>{0, 3, 1}), IndicesOf(4)) << workers;
        const std::vector<PerObjectLight> first = LightsOf(0);
        ASSERT_EQ(4u, first.size());
        EXPECT_NEAR(1000.0f + 1.0f / (1.0f + 25.0f * 25.0f / 100.0f), first[0].importance, 1e-3f);
        EXPECT_FLOAT_EQ(16.0f, first[1].importance);
        EXPECT_NEAR(1.0f / (1.0f + 25.0f * 25.0f / 100.0f), first[2].importance, 1e-5f);
        EXPECT_FLOAT_EQ(2.0f - 1000.0f, first[3].importance);
        const uint8_t offscreenMarks[5] = {0, 0, 1, 0, 0};
        for (size_t i = 0; i < results.visibleNodes.size(); ++i)
            EXPECT_EQ(offscreenMarks[i], results.visibleNodes[i].litByOffscreenLight) << i;
    }
}

TEST_F(PerObjectLightsTest, NothingIsScheduledWithoutNodesOrLights)
{
    AddNode(renderers.Add(Vector3f(0, 0, 5)));
    SchedulePerObjectLights(results, 1);
    EXPECT_EQ(nullptr, results.perObjectLightFence.group);
    EXPECT_TRUE(results.perObjectLights.empty());
}

// A directional and a point light, both casting shadows, in front of the camera: which of
// them get shadowed-light entries by rendering path and quality.
TEST_F(PerObjectLightsTest, ShadowedEntriesFollowTheQualityAndThePath)
{
    ScopedShadowQuality quality;
    Light& sun = NewLight(kLightKindDirectional);
    sun.SetShadows(1);
    Light& lamp = NewLight(kLightKindPoint);
    lamp.SetShadows(1);
    lamp.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 5));
    lamp.RemoveFromManager();
    lamp.AddToManager();
    Camera& camera = NewCamera();
    struct Case
    {
        const char* name;
        int shadows;
        int path;
        std::vector<Light*> shadowed;
    };
    const Case cases[] = {
        {"forward", 2, kRenderPathForward, {&sun, &lamp}},
        {"vertex-lit: directional only", 2, kRenderPathVertex, {&sun}},
        {"shadows off: local lights get none", 0, kRenderPathForward, {&sun}},
    };
    for (const Case& c : cases)
    {
        quality.Level().shadows = c.shadows;
        camera.SetRenderingPath(c.path);
        CameraCullingResults cull;
        camera.Cull(cull);
        ASSERT_TRUE(cull.isValid) << c.name;
        ASSERT_EQ(2u, cull.activeLights.lights.size()) << c.name;
        std::vector<Light*> shadowed;
        for (const ShadowedLightEntry& entry : cull.shadowedLights)
        {
            const CulledLight& light = cull.activeLights.lights[size_t(entry.lightIndex)];
            EXPECT_EQ(&entry, light.shadowedEntry) << c.name;
            shadowed.push_back(light.light);
        }
        EXPECT_EQ(c.shadowed, shadowed) << c.name;
    }
}
