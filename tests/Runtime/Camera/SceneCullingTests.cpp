// A camera's scene culling over the renderer scene and a list of one-frame renderers: which
// renderers become visible nodes and in what order, their fresh transforms and LOD fades, the
// after-culling callbacks, an empty scene, and the per-cull memory given back.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
std::vector<std::string>* gEvents = nullptr;

class RecordingSceneOperations : public SceneRendererOperations
{
public:
    AABB GetWorldAABB(BaseRenderer& renderer) override { return renderer.GetWorldAABB(); }
    int GetLayer(BaseRenderer& renderer) override { return renderer.GetLayer(); }
    void SetSceneHandle(BaseRenderer&, int) override {}
    void BecameVisible(BaseRenderer& renderer) override { Record("visible", renderer); }
    void BecameInvisible(BaseRenderer& renderer) override { Record("invisible", renderer); }

private:
    static void Record(const char* what, BaseRenderer& renderer)
    {
        const Vector3f& p = static_cast<TestCullRenderer&>(renderer).GetPosition();
        gEvents->push_back(std::string(what) + " x" + std::to_string(int(p.x)));
    }
};

// Records what the visible lists hold when the after-culling callbacks run.
void RecordAfterCulling(IndexList* visible, RendererCullData* lists)
{
    std::string line = "after culling";
    for (int i = 0; i < kCullListCount; ++i)
        line += " " + std::to_string(visible[i].count) + "/" + std::to_string(lists[i].count);
    gEvents->push_back(line);
}

size_t TempJobBytes()
{
    return GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc)->UsedBytes();
}

// -1: no job queue; otherwise a queue with that many workers.
class SceneCullingTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (GetParam() >= 0)
            m_Queue = std::make_unique<ScopedJobQueue>(GetParam());
        gEvents = &events;
        CleanupRendererScene();
        SetSceneRendererOperations(&m_Operations);
        GetGlobalCallbacks().afterCulling.Register(RecordAfterCulling);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().afterCulling.Unregister(RecordAfterCulling);
        CleanupRendererScene();
        SetSceneRendererOperations(nullptr);
        gEvents = nullptr;
        m_Queue.reset();
    }

    // A renderer in the renderer scene at x along the view, layer 0.
    TestCullRenderer& AddToScene(float x, float z = 5.0f)
    {
        m_SceneRenderers.push_back(std::make_unique<TestCullRenderer>(Vector3f(x, 0, z)));
        const int handle = GetRendererScene().AddRenderer(*m_SceneRenderers.back());
        EXPECT_GE(handle, 0);
        return *m_SceneRenderers.back();
    }
    // What the camera does before it culls: the lists, the visible lists, the view.
    void Prepare(CameraCullingResults& results)
    {
        SceneCullingParameters& p = results.sceneCullingParameters;
        GetRendererScene().UpdateDirtyBounds();
        GetRendererScene().GetCullData(p.renderers[kCullListStatic], p.renderers[kCullListDynamic]);
        p.renderers[kCullListCameraIntermediate] = cameraRenderers.CullData();
        results.InitVisibility(nullptr);
        p.cullingMask = 0xFFFFFFFFu;
        p.cullLights = 1;
        SetBoxViewPlanes(p, 10.0f, 100.0f);
    }
    static std::vector<float> VisibleXs(const CameraCullingResults& results)
    {
        std::vector<float> xs;
        for (const VisibleNode& node : results.visibleNodes)
            xs.push_back(node.transformInfo.worldMatrix.Get(0, 3));
        return xs;
    }

    std::vector<std::string> events;
    TestRendererList cameraRenderers;

private:
    std::unique_ptr<ScopedJobQueue> m_Queue;
    RecordingSceneOperations m_Operations;
    std::vector<std::unique_ptr<TestCullRenderer>> m_SceneRenderers;
};
} // namespace

TEST_P(SceneCullingTest, VisibleNodesFollowListOrderAndCarryTheirTransforms)
{
    AddToScene(1);
    AddToScene(50); // outside
    AddToScene(2);
    cameraRenderers.Add(Vector3f(3, 0, 5));
    cameraRenderers.Add(Vector3f(-60, 0, 5)); // outside
    cameraRenderers.Add(Vector3f(4, 0, 5));
    CameraCullingResults results;
    Prepare(results);
    CullScene(results.sceneCullingParameters, results);

    EXPECT_EQ(VisibleXs(results), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(results.visibleIndices[kCullListDynamic].count, 2);
    EXPECT_EQ(results.visibleIndices[kCullListCameraIntermediate].count, 2);
    for (const VisibleNode& node : results.visibleNodes)
    {
        EXPECT_NE(node.renderer, nullptr);
        EXPECT_EQ(node.lodFade, 0.0f);
        EXPECT_EQ(node.litByOffscreenLight, 0);
    }
    // Only the renderer scene's renderers are told; the callbacks see the combined counts.
    EXPECT_EQ(events, (std::vector<std::string>{"after culling 0/0 2/3 0/0 2/3 0/0", "visible x1", "visible x2"}));
    // The scene has no lights: none are active and no per-object light jobs run.
    EXPECT_TRUE(results.activeLights.lights.empty());
    EXPECT_EQ(results.perObjectLightFence.group, nullptr);
    EXPECT_TRUE(results.perObjectLights.empty());
}

TEST_P(SceneCullingTest, MovedRenderersAreReadAfterCulling)
{
    TestCullRenderer& moved = cameraRenderers.Add(Vector3f(1, 0, 5));
    TestCullRenderer& still = cameraRenderers.Add(Vector3f(2, 0, 5));
    moved.GetTransformInfo();
    still.GetTransformInfo();
    // Culling uses the list's bounds; the node gets the renderer's current transform.
    moved.MoveTo(Vector3f(7, 0, 5));
    CameraCullingResults results;
    Prepare(results);
    CullScene(results.sceneCullingParameters, results);
    EXPECT_EQ(VisibleXs(results), (std::vector<float>{7, 2}));
    EXPECT_EQ(moved.updates, 2);
    EXPECT_EQ(still.updates, 1);
    EXPECT_FALSE(moved.IsTransformInfoDirty());
    EXPECT_FLOAT_EQ(results.visibleNodes[0].transformInfo.worldAABB.m_Center.x, 7.0f);
}

TEST_P(SceneCullingTest, VisibleNodesGetTheirLODFade)
{
    cameraRenderers.Add(Vector3f(1, 0, 5));
    cameraRenderers.Add(Vector3f(2, 0, 5));
    cameraRenderers.Add(Vector3f(3, 0, 5));
    for (SceneNode& node : cameraRenderers.nodes)
        node.lodGroupIndex = 1;
    cameraRenderers.nodes[0].lodMask = 1; // the finer level
    cameraRenderers.nodes[1].lodMask = 2; // the coarser level
    cameraRenderers.nodes[2].lodMask = 4; // a level not drawn: culled
    const uint8_t masks[2] = {0, 3};
    const float fades[2] = {0.0f, 0.25f};
    LODDataEntry entry;
    entry.masks = masks;
    entry.fades = fades;
    entry.groupCount = 2;
    CameraCullingResults results;
    Prepare(results);
    results.sceneCullingParameters.lodData = &entry;
    results.sceneCullingParameters.lodDataCount = 1;
    CullScene(results.sceneCullingParameters, results);
    ASSERT_EQ(results.visibleNodes.size(), 2u);
    EXPECT_FLOAT_EQ(results.visibleNodes[0].lodFade, 0.25f);
    EXPECT_FLOAT_EQ(results.visibleNodes[1].lodFade, 0.75f);
}

TEST_P(SceneCullingTest, EmptySceneGoesThroughEveryStep)
{
    const size_t before = TempJobBytes();
    {
        CameraCullingResults results;
        Prepare(results);
        CullScene(results.sceneCullingParameters, results);
        results.isValid = 1;
        EXPECT_TRUE(results.visibleNodes.empty());
        EXPECT_TRUE(results.willRenderObjectRenderers.empty());
        for (int i = 0; i < kCullListCount; ++i)
            EXPECT_EQ(results.visibleIndices[i].count, 0);
        EXPECT_EQ(events, (std::vector<std::string>{"after culling 0/0 0/0 0/0 0/0 0/0"}));
    }
    EXPECT_EQ(TempJobBytes(), before);
}

TEST_P(SceneCullingTest, PerCullMemoryIsGivenBackWithTheResults)
{
    for (int i = 0; i < 600; ++i)
        AddToScene(float(i % 20) - 10.0f);
    for (int i = 0; i < 300; ++i)
        cameraRenderers.Add(Vector3f(0, 0, 5));
    const size_t before = TempJobBytes();
    {
        CameraCullingResults results;
        Prepare(results);
        CullScene(results.sceneCullingParameters, results);
        EXPECT_EQ(results.visibleNodes.size(), 900u);
        EXPECT_GT(TempJobBytes(), before);
    }
    EXPECT_EQ(TempJobBytes(), before);
}

TEST_P(SceneCullingTest, ParametersOtherThanTheResultsOwnAreTakenOver)
{
    cameraRenderers.Add(Vector3f(1, 0, 5));
    CameraCullingResults results;
    Prepare(results);
    SceneCullingParameters copy = results.sceneCullingParameters;
    results.sceneCullingParameters = SceneCullingParameters();
    CullScene(copy, results);
    EXPECT_EQ(VisibleXs(results), (std::vector<float>{1}));
    EXPECT_EQ(results.sceneCullingParameters.cullingMask, 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(JobQueue, SceneCullingTest, ::testing::Values(-1, 0, 3));

TEST(SceneCullingIntermediateTest, OneFrameRenderersMakeARendererList)
{
    IntermediateRenderers renderers;
    RendererCullData list;
    list.count = 7;
    GetIntermediateRendererCullData(renderers, list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.nodes, renderers.GetNodes());
    EXPECT_EQ(list.bounds, renderers.GetBounds());
}
