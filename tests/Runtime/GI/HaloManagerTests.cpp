// The scene's halos: handles, the lights' hooks, and the strip written for a camera (the fade
// near the camera, the layer test and the cap).
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GI/HaloManager.h"
#include "Runtime/GI/LightHaloFlare.h"

namespace
{
Halo MakeHalo(float z, float size = 1.0f, uint32_t layers = 1)
{
    Halo halo;
    halo.position = Vector3f(0.0f, 0.0f, z);
    halo.color = ColorRGBA32(200, 100, 50, 255);
    halo.size = size;
    halo.handle = 1;
    halo.layers = layers;
    return halo;
}

// The camera at the origin looking down -z: world and camera space are the same.
int Build(const std::vector<Halo>& halos, std::vector<HaloVertex>& out, uint32_t mask = ~0u)
{
    out.assign(halos.size() * kHaloVerticesPerHalo, HaloVertex());
    return BuildHaloStrip(halos.data(), int(halos.size()), Matrix4x4f::identity, mask, false, out.data());
}

class HaloManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        m_Previous = OptionalManagerByIndex(kHaloManager);
        m_Manager = static_cast<HaloManager*>(
            Object::Produce(ClassID(HaloManager), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_NE(m_Manager, nullptr);
        SetManagerByIndex(kHaloManager, m_Manager);
        m_PreviousHooks = GetLightHaloFlareManagers();
        HaloManager::InitializeClass();
    }
    void TearDown() override
    {
        SetLightHaloFlareManagers(&m_PreviousHooks);
        SetManagerByIndex(kHaloManager, m_Previous);
        DestroySingleObject(m_Manager);
    }

    HaloManager* m_Manager = nullptr;

private:
    Object* m_Previous = nullptr;
    LightHaloFlareManagers m_PreviousHooks;
};
} // namespace

TEST(HaloStrip, FadesFromFullColourAtTwoSizesToBlackAtOneAndIsSkippedCloser)
{
    const struct
    {
        float distance;
        int drawn;
        int red; // of 200
        int alpha;
    } rows[] = {{3.0f, 1, 200, 255}, {2.0f, 1, 200, 255}, {1.5f, 1, 100, 128}, {1.0f, 1, 0, 0}, {0.99f, 0, 0, 0},
                {0.5f, 0, 0, 0}};
    for (const auto& row : rows)
    {
        std::vector<HaloVertex> out;
        ASSERT_EQ(Build({MakeHalo(-row.distance)}, out), row.drawn) << row.distance;
        if (row.drawn == 0)
            continue;
        EXPECT_NEAR(out[0].color.r, row.red, 1) << row.distance;
        EXPECT_NEAR(out[0].color.a, row.alpha, 1) << row.distance;
    }
}

TEST(HaloStrip, IsAFanAroundTheRaisedCentreJoinedByDoubledCentres)
{
    std::vector<HaloVertex> out;
    ASSERT_EQ(Build({MakeHalo(-10.0f, 2.0f)}, out), 1);
    const Vector3f centre(0.0f, 0.0f, -10.0f + 2.0f * 0.333f);
    for (int i : {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20})
        EXPECT_FLOAT_EQ(out[size_t(i)].position.z, centre.z) << i;
    // L, BL, B, BR, R, TR, T, TL, L at the halo's depth.
    const float rim[9][2] = {{-2, 0}, {-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}};
    for (int r = 0; r < 9; ++r)
    {
        const HaloVertex& v = out[size_t(2 + 2 * r)];
        EXPECT_FLOAT_EQ(v.position.x, rim[r][0]) << r;
        EXPECT_FLOAT_EQ(v.position.y, rim[r][1]) << r;
        EXPECT_FLOAT_EQ(v.position.z, -10.0f) << r;
    }
    EXPECT_FLOAT_EQ(out[0].uv[0], 0.5f);
    EXPECT_FLOAT_EQ(out[4].uv[0], 0.0f);
    EXPECT_FLOAT_EQ(out[4].uv[1], 0.0f);
}

TEST(HaloStrip, SkipsHalosOutsideTheCullingMaskWithoutAGap)
{
    std::vector<HaloVertex> out;
    Halo far = MakeHalo(-20.0f);
    far.position.x = 5.0f;
    ASSERT_EQ(Build({MakeHalo(-10.0f, 1.0f, 2), far}, out, 1u), 1);
    EXPECT_FLOAT_EQ(out[2].position.x, 4.0f) << "the second halo's strip comes first";
}

TEST(HaloStrip, DrawsOnlyTheFirst3120Halos)
{
    std::vector<Halo> halos(3200, MakeHalo(-10.0f));
    halos[3119].position.x = 7.0f;
    std::vector<HaloVertex> out;
    ASSERT_EQ(Build(halos, out), kMaxHalosDrawn);
    EXPECT_FLOAT_EQ(out[size_t(3119 * kHaloVerticesPerHalo + 2)].position.x, 6.0f);
}

TEST_F(HaloManagerTest, HandlesCountUpAndADeletedLastHandleIsReused)
{
    EXPECT_EQ(m_Manager->AddHalo(), 1);
    EXPECT_EQ(m_Manager->AddHalo(), 2);
    m_Manager->DeleteHalo(2);
    EXPECT_EQ(m_Manager->AddHalo(), 2);
    m_Manager->DeleteHalo(1);
    ASSERT_EQ(m_Manager->GetHalos().size(), 1u);
    EXPECT_EQ(m_Manager->GetHalos()[0].handle, 2);
    const Halo& added = m_Manager->GetHalos()[0];
    EXPECT_EQ(added.color.a, 255);
    EXPECT_FLOAT_EQ(added.size, 1.0f);
    EXPECT_EQ(added.layers, 1u);
    m_Manager->UpdateHalo(9, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 5.0f, 8);
    EXPECT_FLOAT_EQ(m_Manager->GetHalos()[0].size, 1.0f) << "an unknown handle changes nothing";
}

TEST_F(HaloManagerTest, LightsReachTheManagerThroughTheirHooks)
{
    const LightHaloFlareManagers& hooks = GetLightHaloFlareManagers();
    ASSERT_NE(hooks.addHalo, nullptr);
    const int handle = hooks.addHalo();
    EXPECT_EQ(handle, 1);
    hooks.updateHalo(handle, Vector3f(1, 2, 3), ColorRGBA32(10, 20, 30, 40), 2.5f, 4);
    ASSERT_EQ(m_Manager->GetHalos().size(), 1u);
    EXPECT_FLOAT_EQ(m_Manager->GetHalos()[0].size, 2.5f);
    EXPECT_EQ(m_Manager->GetHalos()[0].layers, 4u);
    hooks.deleteHalo(handle);
    EXPECT_TRUE(m_Manager->GetHalos().empty());

    SetManagerByIndex(kHaloManager, nullptr);
    EXPECT_EQ(hooks.addHalo(), 0) << "no manager: no halo";
    SetManagerByIndex(kHaloManager, m_Manager);
}

TEST(HaloManagerRenderable, JoinsTheCameraManagersRenderablesAtQueue3000AndLeavesThemOnDestruction)
{
    Object::InitializeAllClasses();
    const bool hadCameras = GetCameraManagerPtr() != nullptr;
    CreateCameraManager();
    CameraManager& cameras = *GetCameraManagerPtr();
    auto queueOf = [&cameras](const void* renderable) {
        for (const RenderableEntry* entry = cameras.RenderablesBegin(); entry != cameras.RenderablesEnd(); ++entry)
            if (static_cast<const void*>(entry->renderable) == renderable)
                return entry->queue;
        return -1;
    };
    HaloManager* manager = static_cast<HaloManager*>(
        Object::Produce(ClassID(HaloManager), 0, kMemBaseObject, ObjectCreationMode::Default));
    ASSERT_NE(manager, nullptr);
    const Renderable* asRenderable = manager;
    manager->AfterLoad(AfterLoadMode(0));
    manager->AfterLoad(AfterLoadMode(0));
    const int queue = queueOf(asRenderable);
    int entries = 0;
    for (const RenderableEntry* entry = cameras.RenderablesBegin(); entry != cameras.RenderablesEnd(); ++entry)
        entries += entry->renderable == asRenderable ? 1 : 0;
    DestroySingleObject(manager);
    const int queueAfter = queueOf(asRenderable);
    if (!hadCameras)
        DestroyCameraManager();
    EXPECT_EQ(queue, 3000);
    EXPECT_EQ(entries, 1) << "a second load does not add it twice";
    EXPECT_EQ(queueAfter, -1) << "no camera may draw a destroyed halo manager";
}
