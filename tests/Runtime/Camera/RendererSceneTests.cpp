// The renderer scene with stand-in renderers: handles, removal by moving the last node,
// removals deferred under the lock, dirty bounds, and the became-visible and became-invisible
// notifications over frames and cameras.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
int CullingHookSlots()
{
    int slots = 0;
    for (CullingCallback slot : GetGlobalCallbacks().afterCulling.slots)
        slots += slot == &RendererScene::UpdateVisibilityAfterCulling ? 1 : 0;
    return slots;
}

// Stands in for a renderer component: what the scene asks of it, and what it was told.
struct FakeRenderer
{
    std::string name;
    int handle = -1;
    int layer = 0;
    AABB bounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    int boundsQueries = 0;
};

BaseRenderer* AsBase(FakeRenderer& renderer)
{
    return reinterpret_cast<BaseRenderer*>(&renderer);
}

FakeRenderer& AsFake(BaseRenderer& renderer)
{
    return reinterpret_cast<FakeRenderer&>(renderer);
}

class FakeOperations : public SceneRendererOperations
{
public:
    AABB GetWorldAABB(BaseRenderer& renderer) override
    {
        ++AsFake(renderer).boundsQueries;
        return AsFake(renderer).bounds;
    }
    int GetLayer(BaseRenderer& renderer) override { return AsFake(renderer).layer; }
    void SetSceneHandle(BaseRenderer& renderer, int handle) override { AsFake(renderer).handle = handle; }
    void BecameVisible(BaseRenderer& renderer) override
    {
        events.push_back(Frame() + " OnBecameVisible " + AsFake(renderer).name);
        if (onBecameVisible)
            onBecameVisible();
    }
    void BecameInvisible(BaseRenderer& renderer) override
    {
        events.push_back(Frame() + " OnBecameInvisible " + AsFake(renderer).name);
    }
    std::string Frame() const { return "frame " + std::to_string(frame); }

    int frame = 0;
    std::vector<std::string> events;
    std::function<void()> onBecameVisible;
};

class RendererSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CleanupRendererScene();
        SetSceneRendererOperations(&m_Operations);
    }
    void TearDown() override
    {
        CleanupRendererScene();
        SetSceneRendererOperations(nullptr);
    }

    RendererScene& Scene() { return GetRendererScene(); }

    FakeRenderer& Make(const std::string& name)
    {
        m_Renderers.push_back(std::make_unique<FakeRenderer>());
        m_Renderers.back()->name = name;
        return *m_Renderers.back();
    }
    int Add(FakeRenderer& renderer)
    {
        renderer.handle = Scene().AddRenderer(*AsBase(renderer));
        return renderer.handle;
    }
    void Remove(FakeRenderer& renderer)
    {
        Scene().RemoveRenderer(renderer.handle);
        renderer.handle = -1;
    }

    // A new frame: the start-of-frame notification, then one cull per camera, each seeing the
    // given renderers of the dynamic list, as the after-culling callbacks hear of it.
    void RunFrame(const std::vector<std::vector<FakeRenderer*>>& cameras)
    {
        ++m_Operations.frame;
        Scene().NotifyBecameInvisible();
        for (const std::vector<FakeRenderer*>& seen : cameras)
        {
            std::vector<int32_t> indices;
            for (FakeRenderer* renderer : seen)
                indices.push_back(renderer->handle);
            IndexList lists[kCullListCount];
            lists[kCullListDynamic].indices = indices.data();
            lists[kCullListDynamic].count = int32_t(indices.size());
            lists[kCullListDynamic].capacity = int32_t(indices.size());
            RendererCullData data[kCullListCount];
            Scene().GetCullData(data[kCullListStatic], data[kCullListDynamic]);
            Scene().BeginCameraRender();
            GetGlobalCallbacks().afterCulling.Invoke(lists, data);
            Scene().EndCameraRender();
        }
    }

    BaseRenderer* At(int handle) { return Scene().GetNodes()[handle].renderer; }

    FakeOperations m_Operations;
    std::vector<std::unique_ptr<FakeRenderer>> m_Renderers;
};
} // namespace

TEST_F(RendererSceneTest, AVisibleRendererHearsOnceThatItBecameVisibleAndOnceThatItBecameInvisible)
{
    FakeRenderer& seen = Make("seen");
    FakeRenderer& hidden = Make("hidden");
    Add(seen);
    Add(hidden);
    RunFrame({{&seen}});
    RunFrame({{&seen}});
    RunFrame({{}});
    RunFrame({{}});
    RunFrame({{}});
    EXPECT_EQ(m_Operations.events,
              (std::vector<std::string>{"frame 1 OnBecameVisible seen", "frame 4 OnBecameInvisible seen"}));
}

TEST_F(RendererSceneTest, TwoCamerasSeeingARendererTellItOnce)
{
    FakeRenderer& renderer = Make("r");
    Add(renderer);
    RunFrame({{&renderer}, {&renderer}});
    // Seen by the second camera only: still visible, nothing to tell.
    RunFrame({{}, {&renderer}});
    RunFrame({{}, {}});
    RunFrame({{}, {}});
    EXPECT_EQ(m_Operations.events,
              (std::vector<std::string>{"frame 1 OnBecameVisible r", "frame 4 OnBecameInvisible r"}));
}

TEST_F(RendererSceneTest, InvalidHandlesAreReportedAndChangeNothing)
{
    FakeRenderer& renderer = Make("r");
    Add(renderer);
    for (int handle : {-1, 1})
    {
        LogCapture log;
        EXPECT_EQ(Scene().RemoveRenderer(handle), nullptr);
        EXPECT_TRUE(log.Contains("Invalid SceneHandle")) << handle << log.console;
    }
    EXPECT_EQ(Scene().GetNodeCount(), 1);
    EXPECT_EQ(At(0), AsBase(renderer));
}

TEST_F(RendererSceneTest, RemovingMovesTheLastNodeIntoTheSlot)
{
    FakeRenderer& a = Make("a");
    FakeRenderer& b = Make("b");
    FakeRenderer& c = Make("c");
    c.layer = 9;
    c.bounds = AABB(Vector3f(5, 6, 7), Vector3f(1, 2, 3));
    EXPECT_EQ(Add(a), 0);
    EXPECT_EQ(Add(b), 1);
    EXPECT_EQ(Add(c), 2);
    EXPECT_EQ(Scene().RemoveRenderer(a.handle), AsBase(a));
    ASSERT_EQ(Scene().GetNodeCount(), 2);
    EXPECT_EQ(At(0), AsBase(c));
    EXPECT_EQ(c.handle, 0);
    EXPECT_EQ(Scene().GetNodes()[0].layer, 9);
    EXPECT_EQ(Scene().GetBounds()[0].m_Center.y, 6.0f);
    EXPECT_EQ(b.handle, 1);
    // The last node just goes.
    EXPECT_EQ(Scene().RemoveRenderer(b.handle), AsBase(b));
    EXPECT_EQ(Scene().GetNodeCount(), 1);
    EXPECT_EQ(c.handle, 0);
}

TEST_F(RendererSceneTest, AnEmptyLastNodeMovesTooSoTheRemovedRendererLeaves)
{
    FakeRenderer& a = Make("a");
    Add(a);
    Add(Make("b"));
    Scene().AddNode(nullptr, 0, AABB::zero);
    Scene().RemoveRenderer(a.handle);
    ASSERT_EQ(Scene().GetNodeCount(), 2);
    for (int i = 0; i < Scene().GetNodeCount(); ++i)
        EXPECT_NE(At(i), AsBase(a));
}

TEST_F(RendererSceneTest, RemovalsUnderTheLockWaitForTheEndOfTheCameraRenderLargestFirst)
{
    std::vector<FakeRenderer*> renderers;
    for (int i = 0; i < 10; ++i)
    {
        renderers.push_back(&Make("r" + std::to_string(i)));
        Add(*renderers.back());
    }
    Scene().SetPreventAddRemove(true);
    EXPECT_EQ(Scene().RemoveRenderer(3), AsBase(*renderers[3]));
    EXPECT_EQ(Scene().RemoveRenderer(7), AsBase(*renderers[7]));
    // Asked twice, still removed once.
    Scene().RemoveRenderer(7);
    EXPECT_EQ(Scene().GetNodeCount(), 10);
    EXPECT_EQ(Scene().GetNodes()[3].disabled, 1);
    EXPECT_EQ(Scene().GetNodes()[7].disabled, 1);
    Scene().SetPreventAddRemove(false);
    Scene().EndCameraRender();
    // 7 first (9 moves in), then 3 (8 moves in).
    ASSERT_EQ(Scene().GetNodeCount(), 8);
    EXPECT_EQ(At(7), AsBase(*renderers[9]));
    EXPECT_EQ(At(3), AsBase(*renderers[8]));
    EXPECT_EQ(renderers[9]->handle, 7);
    EXPECT_EQ(renderers[8]->handle, 3);
    for (int i = 0; i < Scene().GetNodeCount(); ++i)
        EXPECT_EQ(Scene().GetNodes()[i].disabled, 0);
    // Nothing left queued.
    Scene().EndCameraRender();
    EXPECT_EQ(Scene().GetNodeCount(), 8);
}

TEST_F(RendererSceneTest, NoRendererIsAddedWhileTheLockIsHeld)
{
    FakeRenderer& seen = Make("seen");
    FakeRenderer& late = Make("late");
    Add(seen);
    // As inside "OnWillRenderObject".
    Scene().SetPreventAddRemove(true);
    EXPECT_EQ(Add(late), -1);
    Scene().SetPreventAddRemove(false);
    // And inside "OnBecameVisible".
    int addedInside = 0;
    m_Operations.onBecameVisible = [&] { addedInside = Add(late); };
    RunFrame({{&seen}});
    EXPECT_EQ(addedInside, -1);
    EXPECT_EQ(Scene().GetNodeCount(), 1);
    EXPECT_EQ(Add(late), 1);
}

TEST_F(RendererSceneTest, ANodeMovedIntoARemovedSlotKeepsItsVisibility)
{
    FakeRenderer& removed = Make("removed");
    FakeRenderer& moved = Make("moved");
    Add(removed);
    Add(moved);
    RunFrame({{&moved}});
    // Frame 2 starts (moved was seen last frame), then the node moves to handle 0.
    ++m_Operations.frame;
    Scene().NotifyBecameInvisible();
    Remove(removed);
    ASSERT_EQ(moved.handle, 0);
    IndexList lists[kCullListCount];
    GetGlobalCallbacks().afterCulling.Invoke(lists, nullptr);
    RunFrame({{}});
    RunFrame({{}});
    EXPECT_EQ(m_Operations.events, (std::vector<std::string>{"frame 1 OnBecameVisible moved",
                                                             "frame 3 OnBecameInvisible moved"}));
}

TEST_F(RendererSceneTest, OnlyQueuedBoundsAreRefreshedAtTheirCurrentHandle)
{
    FakeRenderer& a = Make("a");
    FakeRenderer& b = Make("b");
    FakeRenderer& c = Make("c");
    Add(a);
    Add(b);
    Add(c);
    const int queriesB = b.boundsQueries;
    c.bounds = AABB(Vector3f(8, 8, 8), Vector3f(1, 1, 1));
    Scene().SetBoundsDirty(c.handle);
    Scene().SetBoundsDirty(c.handle);
    // c moves from 2 to 0 with its dirty mark.
    Remove(a);
    ASSERT_EQ(c.handle, 0);
    const int queriesC = c.boundsQueries;
    Scene().UpdateDirtyBounds();
    EXPECT_EQ(Scene().GetBounds()[0].m_Center.x, 8.0f);
    EXPECT_EQ(c.boundsQueries, queriesC + 1);
    EXPECT_EQ(b.boundsQueries, queriesB);
    EXPECT_EQ(Scene().GetNodes()[0].boundsDirty, 0);
    Scene().UpdateDirtyBounds();
    EXPECT_EQ(c.boundsQueries, queriesC + 1);
}

TEST_F(RendererSceneTest, TheSceneListensToCullingOnlyWhileItExists)
{
    Scene();
    EXPECT_EQ(CullingHookSlots(), 1);
    CleanupRendererScene();
    EXPECT_EQ(CullingHookSlots(), 0);
    // Without occlusion data every renderer is in the dynamic part.
    FakeRenderer& renderer = Make("r");
    Add(renderer);
    Scene().RequestStaticRebuild();
    Scene().BeginCameraRender();
    EXPECT_EQ(Scene().GetStaticNodeCount(), 0);
    EXPECT_EQ(Scene().GetDynamicNodeCount(), 1);
    EXPECT_EQ(Scene().GetDynamicNodes()[0].renderer, AsBase(renderer));
}

TEST_F(RendererSceneTest, DestroyingTheSceneReleasesItsOneFrameDraws)
{
    Scene();
    const int before = GetIntermediateRendererBlocksInUse();
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    AddMeshIntermediateRenderer(Matrix4x4f::identity, nullptr, 0, bounds, PPtr<Material>(), 0, true, true, 0, nullptr);
    ASSERT_EQ(1u, GetSceneIntermediateRenderers().GetRendererCount());
    ASSERT_EQ(before + 1, GetIntermediateRendererBlocksInUse());
    CleanupRendererScene();
    EXPECT_EQ(before, GetIntermediateRendererBlocksInUse());
    EXPECT_EQ(0u, GetSceneIntermediateRenderers().GetRendererCount());
}

// A fresh process: the runtime's start made the scene (its culling hook is in) before any
// renderer asked for it, and the runtime's stop destroys it (the hook is out).
TEST(RendererSceneDeathTest, TheRuntimesStartMakesTheSceneAndItsStopDestroysIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool madeAtStart = CullingHookSlots() == 1;
            StopEngineRuntime();
            const bool destroyedAtStop = CullingHookSlots() == 0;
            std::_Exit(madeAtStart && destroyedAtStop ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
