// The renderer base through mesh renderers on game objects: sort keys, lightmap indices,
// material slots, the update list and scene membership, visibility messages.
#include <gtest/gtest.h>
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ObjectEvent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RendererBaseTest : public RendererTest
{
protected:
    MeshRenderer& NewRenderer(const char* name = "R")
    {
        return Get<MeshRenderer>(NewGameObject(name, "MeshRenderer"));
    }
};

TEST(RendererSortKey, LayerAndOrderPackIntoHalves)
{
    struct Case
    {
        int layer, order;
        uint32_t key;
    } cases[] = {{0, 0, 0x80008000u}, {0, -1, 0x80007FFFu}, {1, 0, 0x80018000u}, {-1, 5, 0x7FFF8005u},
                 {0, 32767, 0x8000FFFFu}};
    for (const Case& c : cases)
        EXPECT_EQ(ComputeGlobalSortKey(c.layer, c.order), c.key) << c.layer << " " << c.order;
}

TEST_F(RendererBaseTest, DefaultsOfANewRenderer)
{
    MeshRenderer& renderer = NewRenderer();
    EXPECT_EQ(renderer.GetGlobalSortKey(), 0x80008000u);
    EXPECT_EQ(renderer.GetLightmapIndex(), -1);
    EXPECT_EQ(renderer.GetReflectionProbeUsage(), 1);
    EXPECT_EQ(renderer.GetLightProbeUsage(), 1);
    EXPECT_TRUE(renderer.GetEnabled());
    EXPECT_EQ(renderer.GetCastShadows(), 1);
    EXPECT_FALSE(renderer.IsVisibleInScene());
}

TEST_F(RendererBaseTest, SortingOrderFromScriptKeepsLow16BitsSignExtended)
{
    MeshRenderer& renderer = NewRenderer();
    SetSortingOrderFromScript(renderer, -1);
    EXPECT_EQ(renderer.GetGlobalSortKey(), 0x80007FFFu);
    SetSortingOrderFromScript(renderer, 0x1FFFF);
    EXPECT_EQ(renderer.GetSortingOrder(), -1);
    SetSortingOrderFromScript(renderer, 0x10005);
    EXPECT_EQ(renderer.GetGlobalSortKey(), 0x80008005u);
}

TEST_F(RendererBaseTest, LightmapIndicesOutsideTheRangeAreRefused)
{
    MeshRenderer& renderer = NewRenderer();
    struct Case
    {
        int value;
        int stored;
        const char* message;
    } cases[] = {
        {-1, -1, nullptr},
        {0, 0, nullptr},
        {65534, 65534, nullptr},
        {65535, -1, nullptr},
        {65536, -1, "Lightmap index must be less than 65535"},
        {-2, -1, "Lightmap index must be at least -1"},
        {-65536, -1, "Lightmap index must be at least -1"},
    };
    for (int which = 0; which < 2; ++which)
        for (const Case& c : cases)
        {
            renderer.SetLightmapIndexInt(which, 7);
            LogCapture log;
            renderer.SetLightmapIndexInt(which, c.value);
            EXPECT_EQ(which == 0 ? renderer.GetLightmapIndex() : renderer.GetLightmapIndexDynamic(), c.stored)
                << c.value;
            if (c.message != nullptr)
                EXPECT_TRUE(log.Contains(c.message)) << c.value;
            else
                EXPECT_TRUE(log.messages.empty()) << c.value;
        }
}

TEST_F(RendererBaseTest, SharedMaterialsFromScript)
{
    MeshRenderer& renderer = NewRenderer();
    EXPECT_TRUE(GetSharedMaterialFromScript(renderer).IsNull());
    renderer.SetMaterialCount(0);
    EXPECT_TRUE(GetSharedMaterialFromScript(renderer).IsNull());
    SetSharedMaterialFromScript(renderer, PPtr<Material>(InstanceID(12)));
    EXPECT_EQ(renderer.GetMaterialCount(), 1);

    const PPtr<Material> three[3] = {PPtr<Material>(InstanceID(2)), PPtr<Material>(InstanceID(4)),
                                     PPtr<Material>(InstanceID(6))};
    EXPECT_EQ(SetSharedMaterialsFromScript(renderer, three, 3, false), nullptr);
    ASSERT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterialReference(2).GetInstanceID(), InstanceID(6));

    const char* error = SetSharedMaterialsFromScript(renderer, nullptr, 0, true);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "material array is null");
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
}

TEST_F(RendererBaseTest, TheRenderersOwnMaterialIsMadeOnceAndLeavesTheSharedOneAlone)
{
    MeshRenderer& renderer = NewRenderer();
    Material& shared = *static_cast<Material*>(Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode)));
    shared.SetName("Grass");
    const int32_t name = PropertyNameToIndex("_RendererTestGloss");
    // Without a shader the values live in the saved properties only.
    shared.GetWritableSavedProperties().m_Floats[name] = 0.25f;
    SetSharedMaterialFromScript(renderer, PPtr<Material>(&shared));

    Material* instance = renderer.GetMaterial(0, true);
    ASSERT_NE(instance, nullptr);
    Keep(instance);
    EXPECT_NE(instance, &shared);
    EXPECT_STREQ(instance->GetName(), "Grass (Instance)");
    EXPECT_EQ(renderer.GetMaterialReference(0).Get(), instance);
    EXPECT_EQ(renderer.GetMaterial(0, true), instance);
    instance->SetFloat(name, 0.75f);
    EXPECT_EQ(shared.GetSavedProperties().m_Floats.at(name), 0.25f);
    EXPECT_EQ(instance->GetSavedProperties().m_Floats.at(name), 0.75f);
}

TEST_F(RendererBaseTest, MaterialSlotIndicesAreRangeChecked)
{
    MeshRenderer& renderer = NewRenderer();
    renderer.SetMaterialCount(2);
    for (int index : {-1, 2, 100})
    {
        LogCapture log;
        renderer.SetMaterial(PPtr<Material>(InstanceID(8)), index);
        EXPECT_EQ(log.messages.size(), 1u) << index;
    }
    EXPECT_TRUE(renderer.GetMaterialReference(0).IsNull());
    EXPECT_TRUE(renderer.GetMaterialReference(1).IsNull());
    EXPECT_EQ(renderer.GetMaterial(-1, true), nullptr);
}

TEST_F(RendererBaseTest, SubsetIndicesFollowTheMaterialCountOnlyWhenPresent)
{
    MeshRenderer& renderer = NewRenderer();
    renderer.SetMaterialCount(2);
    EXPECT_TRUE(renderer.GetSubsetIndices().empty());
    renderer.SetMaterialCount(3);
    EXPECT_TRUE(renderer.GetSubsetIndices().empty());
    EXPECT_EQ(renderer.GetSubsetIndex(2), 2);
    renderer.SetSubsetIndex(1, 5);
    ASSERT_EQ(renderer.GetSubsetIndices().size(), 3u);
    EXPECT_EQ(renderer.GetSubsetIndex(0), 0);
    EXPECT_EQ(renderer.GetSubsetIndex(1), 5);
    renderer.SetMaterialCount(5);
    ASSERT_EQ(renderer.GetSubsetIndices().size(), 5u);
    EXPECT_EQ(renderer.GetSubsetIndex(4), 4);
}

TEST_F(RendererBaseTest, TheFlushBringsRenderersIntoTheSceneMostRecentFirst)
{
    MeshRenderer& a = NewRenderer("A");
    MeshRenderer& b = NewRenderer("B");
    EXPECT_EQ(a.GetSceneHandle(), -1);
    EXPECT_TRUE(a.IsInUpdateList());
    EXPECT_TRUE(b.IsInUpdateList());
    Renderer::ProcessUpdateList();
    EXPECT_EQ(Renderer::GetUpdateListLength(), 0);
    // B was listed last, so it was added first.
    EXPECT_EQ(b.GetSceneHandle(), 0);
    EXPECT_EQ(a.GetSceneHandle(), 1);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 2);
}

TEST_F(RendererBaseTest, TheSceneEntryFollowsTheLayerAndTheWillRenderObjectMask)
{
    MeshRenderer& renderer = NewRenderer();
    Renderer::ProcessUpdateList();
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    renderer.GetGameObjectPtr()->SetLayer(5);
    EXPECT_EQ(GetRendererScene().GetNode(renderer.GetSceneHandle()).layer, 5);
    renderer.SupportedMessagesDidChange(16);
    EXPECT_EQ(GetRendererScene().GetNode(renderer.GetSceneHandle()).wantsOnWillRenderObject, 1);
    renderer.SupportedMessagesDidChange(0);
    EXPECT_EQ(GetRendererScene().GetNode(renderer.GetSceneHandle()).wantsOnWillRenderObject, 0);
}

TEST_F(RendererBaseTest, DisablingLeavesTheSceneAtOnceAndEnablingWaitsForTheFlush)
{
    MeshRenderer& renderer = NewRenderer();
    Renderer::ProcessUpdateList();
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    renderer.SetEnabled(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
    EXPECT_FALSE(renderer.IsInUpdateList());
    renderer.SetEnabled(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_TRUE(renderer.IsInUpdateList());
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), 0);
}

TEST_F(RendererBaseTest, AnInactiveGameObjectKeepsItsRendererOutUntilActivated)
{
    Orvex::GameObject& gameObject = NewGameObject("Off", "MeshRenderer");
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    gameObject.SetActive(false);
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    renderer.SetEnabled(true);
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    gameObject.SetActive(true);
    Renderer::ProcessUpdateList();
    EXPECT_NE(renderer.GetSceneHandle(), -1);
    // Deactivating the object takes the renderer out at once and off the list.
    renderer.SetInUpdateList(true);
    gameObject.SetActive(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
    EXPECT_FALSE(renderer.IsInUpdateList());
}

struct EventLog
{
    std::vector<int> kinds;
    static void Record(void* self, Object*, ObjectEventKind kind)
    {
        static_cast<EventLog*>(self)->kinds.push_back(int(kind));
    }
};

TEST_F(RendererBaseTest, DisablingAVisibleRendererMakesItInvisibleFirst)
{
    MeshRenderer& renderer = NewRenderer();
    Renderer::ProcessUpdateList();
    EventLog log;
    renderer.AddEvent(&EventLog::Record, &log);
    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.IsVisibleInScene());
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsVisibleInScene());
    ASSERT_GE(log.kinds.size(), 2u);
    EXPECT_EQ(log.kinds[0], int(kObjectEventBecameVisible));
    EXPECT_EQ(log.kinds[1], int(kObjectEventBecameInvisible));
    // Leaving the scene unseen is announced too.
    renderer.SetEnabled(true);
    Renderer::ProcessUpdateList();
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    log.kinds.clear();
    renderer.SetEnabled(false);
    EXPECT_EQ(log.kinds, std::vector<int>{int(kObjectEventBecameInvisible)});
    renderer.RemoveEvent(&EventLog::Record, &log);
}

TEST_F(RendererBaseTest, AddingWhileTheSceneIsLockedWaitsForALaterFlush)
{
    MeshRenderer& renderer = NewRenderer();
    GetRendererScene().SetPreventAddRemove(true);
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    GetRendererScene().SetPreventAddRemove(false);
    renderer.SetEnabled(true);
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), 0);
}

TEST_F(RendererBaseTest, RemovingAnUnknownHandleLogsInTheScene)
{
    LogCapture log;
    EXPECT_EQ(GetRendererScene().RemoveRenderer(-1), nullptr);
    EXPECT_TRUE(log.Contains("Invalid SceneHandle"));
}

TEST_F(RendererBaseTest, MovingTheTransformMarksTheWorldBoundsDirty)
{
    Orvex::GameObject& gameObject = NewGameObject("Moved", "MeshRenderer");
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    Renderer::ProcessUpdateList();
    renderer.GetWorldAABB();
    EXPECT_FALSE(renderer.IsTransformInfoDirty());
    gameObject.GetTransformPtr()->SetPosition(Vector3f(3, 0, 0));
    EXPECT_TRUE(renderer.IsTransformInfoDirty());
    EXPECT_EQ(renderer.GetWorldAABB().m_Center.x, 3.0f);
}

TEST_F(RendererBaseTest, ARendererDestroyedInTheSceneLeavesIt)
{
    Orvex::GameObject& gameObject = NewGameObject("InScene", "MeshRenderer");
    Renderer::ProcessUpdateList();
    ASSERT_EQ(GetRendererScene().GetNodeCount(), 1);
    DestroyObjectImmediate(&Get<MeshRenderer>(gameObject));
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
}

TEST_F(RendererBaseTest, ADestroyedRendererLeavesTheUpdateList)
{
    Orvex::GameObject& gameObject = NewGameObject("Gone", "MeshRenderer");
    ASSERT_EQ(Renderer::GetUpdateListLength(), 1);
    DestroyObjectImmediate(&Get<MeshRenderer>(gameObject));
    EXPECT_EQ(Renderer::GetUpdateListLength(), 0);
}
} // namespace
