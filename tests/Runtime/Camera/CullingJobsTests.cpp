// The renderer-list culling jobs and the node tests they apply: what survives culling by
// layer, planes, layer distance, LOD and a custom filter, and how the ranges of a list are split
// over workers and combined into one ascending list with the right count.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <vector>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingJobs.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
std::vector<int> Indices(const IndexList& list)
{
    return std::vector<int>(list.indices, list.indices + list.count);
}

// Culls one list through the jobs and answers the visible indices of list listIndex.
std::vector<int> CullList(CameraCullingResults& results, int listIndex = kCullListDynamic)
{
    results.InitVisibility(nullptr);
    ScheduleRendererListCulling(results, results.cullingJobs, results.sceneCullingParameters, results.visibleIndices);
    SyncFence(results.cullingJobs);
    return Indices(results.visibleIndices[listIndex]);
}

// Every layer, the box view volume of the support header.
void SetUpView(SceneCullingParameters& parameters)
{
    parameters.cullingMask = 0xFFFFFFFFu;
    SetBoxViewPlanes(parameters, 10.0f, 100.0f);
}

struct SliceRecorder
{
    std::mutex mutex;
    std::vector<int> sliceCapacities;
};

void RecordSlice(const SceneNode*, const AABB*, IndexList& list, void* userData)
{
    SliceRecorder& recorder = *static_cast<SliceRecorder*>(userData);
    std::lock_guard<std::mutex> lock(recorder.mutex);
    recorder.sliceCapacities.push_back(list.capacity);
}

void KeepNothing(const SceneNode*, const AABB*, IndexList& list, void*)
{
    list.count = 0;
}

// Keeps the renderers on even x positions.
void KeepEvenX(const SceneNode*, const AABB* bounds, IndexList& list, void*)
{
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
    {
        if (int(bounds[list.indices[i]].m_Center.x) % 2 == 0)
            list.indices[kept++] = list.indices[i];
    }
    list.count = kept;
}

// Claims more than it was given: must not reach into the next slice.
void ClaimTooMany(const SceneNode*, const AABB*, IndexList& list, void*)
{
    list.count = list.capacity + 100;
}

class CullingJobsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpView(results.sceneCullingParameters);
    }
    void UseList(int listIndex = kCullListDynamic)
    {
        results.sceneCullingParameters.renderers[listIndex] = list.CullData();
    }

    ScopedJobQueue queue{2};
    TestRendererList list;
    CameraCullingResults results;
};

// -1: no job queue at all; the culling then runs on the calling thread.
class OptionalJobQueue
{
public:
    explicit OptionalJobQueue(int workers)
    {
        if (workers >= 0)
            m_Queue = std::make_unique<ScopedJobQueue>(workers);
    }

private:
    std::unique_ptr<ScopedJobQueue> m_Queue;
};
} // namespace

TEST_F(CullingJobsTest, RenderersOutsideTheViewVolumeAreCulled)
{
    list.Add(Vector3f(0, 0, 50));    // inside
    list.Add(Vector3f(-30, 0, 50));  // left of it
    list.Add(Vector3f(0, 30, 50));   // above it
    list.Add(Vector3f(0, 0, -5));    // behind the near plane
    list.Add(Vector3f(0, 0, 150));   // past the far plane
    list.Add(Vector3f(10.4f, 0, 5)); // its box straddles the right plane
    list.Add(Vector3f(0, 0, 99));
    UseList();
    EXPECT_EQ(CullList(results), (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(results.visibleIndices[kCullListDynamic].count, 3);
}

TEST_F(CullingJobsTest, NodeTestsSkipMaskedLayersEmptySlotsAndPendingRemovals)
{
    list.Add(Vector3f(0, 0, 5), 0);
    list.Add(Vector3f(0, 0, 5), 3);
    list.Add(Vector3f(0, 0, 5), 8);
    list.Add(Vector3f(0, 0, 5), 0).MoveTo(Vector3f(0, 0, 5));
    list.Add(Vector3f(0, 0, 5), 0);
    list.Add(Vector3f(0, 0, 5), 40); // a layer no mask bit names
    list.nodes[3].disabled = 1;
    list.nodes[4].renderer = nullptr;
    UseList();
    results.sceneCullingParameters.cullingMask = (1u << 0) | (1u << 8);
    EXPECT_EQ(CullList(results), (std::vector<int>{0, 2}));
}

TEST_F(CullingJobsTest, LayerCullDistancesSphericalAndPlanar)
{
    // Off the view axis: 10 from the camera, but only 6 along the view direction.
    list.Add(Vector3f(8, 0, 6), 1);
    list.Add(Vector3f(0, 0, 20), 1);
    list.Add(Vector3f(0, 0, 20), 2); // layer 2 keeps no distance
    UseList();
    SceneCullingParameters& p = results.sceneCullingParameters;
    p.layerCullDistances[1] = 9.0f;
    struct Case
    {
        int mode;
        float layer2Distance;
        std::vector<int> visible;
    };
    const Case cases[] = {
        {kLayerCullSpherical, 0.0f, {2}},       // 0 leaves a layer uncut
        {kLayerCullPlanar, 100.0f, {0, 2}},      // the planar test only looks along the view
        {kLayerCullNone, 0.0f, {0, 1, 2}},
        {kLayerCullPlanar, 5.0f, {0}},
    };
    for (const Case& c : cases)
    {
        p.layerCullMode = c.mode;
        p.layerCullDistances[2] = c.layer2Distance;
        EXPECT_EQ(CullList(results), c.visible) << "mode " << c.mode;
    }
}

TEST_F(CullingJobsTest, LODMaskOfTheCameraStateSelectsTheDrawnLevels)
{
    for (int i = 0; i < 4; ++i)
        list.Add(Vector3f(0, 0, 5));
    list.nodes[0].lodMask = 1; // level 0 of group 1
    list.nodes[1].lodMask = 2; // level 1 of group 1
    list.nodes[2].lodMask = 1;
    list.nodes[2].lodGroupIndex = 5; // past the camera state's groups
    list.nodes[3].lodMask = 0; // not LOD-controlled
    for (int i = 0; i < 3; ++i)
        list.nodes[size_t(i)].lodGroupIndex = uint16_t(i == 2 ? 5 : 1);
    UseList();
    const uint8_t masks[2] = {0, 2};
    const float fades[2] = {0, 0};
    LODDataEntry entry;
    entry.masks = masks;
    entry.fades = fades;
    entry.groupCount = 2;
    SceneCullingParameters& p = results.sceneCullingParameters;
    p.lodData = &entry;
    p.lodDataCount = 1;
    EXPECT_EQ(CullList(results), (std::vector<int>{1, 3}));

    // A node of a manager the camera has no entry for draws nothing.
    list.nodes[1].lodManagerIndex = 1;
    EXPECT_EQ(CullList(results), (std::vector<int>{3}));
}

TEST_F(CullingJobsTest, CustomFilterRunsAfterTheBuiltInTests)
{
    for (int x = -6; x <= 6; ++x)
        list.Add(Vector3f(float(x), 0, 5));
    list.Add(Vector3f(40, 0, 5)); // outside: never reaches the filter
    UseList();
    SceneCullingParameters& p = results.sceneCullingParameters;
    p.customCullCallback = KeepEvenX;
    EXPECT_EQ(CullList(results), (std::vector<int>{0, 2, 4, 6, 8, 10, 12}));
    p.customCullCallback = KeepNothing;
    EXPECT_TRUE(CullList(results).empty());
    p.customCullCallback = ClaimTooMany;
    EXPECT_EQ(CullList(results).size(), 13u);
}

TEST_F(CullingJobsTest, EmptyListsScheduleNothingAndStayEmpty)
{
    EXPECT_EQ(CountNonEmptyLists(results.sceneCullingParameters.renderers), 0);
    for (int i = 0; i < kCullListCount; ++i)
        EXPECT_TRUE(CullList(results, i).empty()) << "list " << i;
}

TEST(CullingJobsCountTest, CountNonEmptyLists)
{
    RendererCullData lists[kCullListCount];
    lists[1].count = 4;
    lists[3].count = 1;
    EXPECT_EQ(CountNonEmptyLists(lists), 2);
}

// Every renderer of the big list is visible or not by a pattern; the slices of however many
// workers combine into the same ascending list.
class CullingJobsSplitTest : public ::testing::TestWithParam<int>
{
};

TEST_P(CullingJobsSplitTest, SlicesCombineInOrderWithoutLossOrDuplicates)
{
    OptionalJobQueue queue(GetParam());
    TestRendererList list;
    std::vector<int> expected;
    for (int i = 0; i < 5000; ++i)
    {
        // Every third renderer lies outside; runs of visible ones cross every slice boundary.
        const bool inside = i % 3 != 0;
        list.Add(Vector3f(inside ? 0.0f : 50.0f, 0, 5));
        if (inside)
            expected.push_back(i);
    }
    CameraCullingResults results;
    SceneCullingParameters& p = results.sceneCullingParameters;
    SetUpView(p);
    p.renderers[kCullListDynamic] = list.CullData();
    // A second list at the same time: each list's combine writes only its own count.
    TestRendererList other;
    for (int i = 0; i < 300; ++i)
        other.Add(Vector3f(0, 0, i < 100 ? 5.0f : -50.0f));
    p.renderers[kCullListCameraIntermediate] = other.CullData();
    SliceRecorder recorder;
    p.customCullCallback = RecordSlice;
    p.customCullUserData = &recorder;

    EXPECT_EQ(CullList(results), expected);
    std::vector<int> otherExpected(100);
    for (int i = 0; i < 100; ++i)
        otherExpected[size_t(i)] = i;
    EXPECT_EQ(Indices(results.visibleIndices[kCullListCameraIntermediate]), otherExpected);

    // 5000 renderers, at least 256 a job: min(2 * workers + 2, 20) slices, one without workers;
    // 300 renderers in ranges of 150 with workers.
    const int workers = GetParam();
    const int bigRanges = workers <= 0 ? 1 : std::min(2 * workers + 2, 16);
    const int smallRanges = workers <= 0 ? 1 : 2;
    EXPECT_EQ(int(recorder.sliceCapacities.size()), bigRanges + smallRanges);
    int covered = 0;
    for (int capacity : recorder.sliceCapacities)
        covered += capacity;
    EXPECT_EQ(covered, 5300);
}

INSTANTIATE_TEST_SUITE_P(Workers, CullingJobsSplitTest, ::testing::Values(-1, 0, 1, 3, 7));

TEST(CullingJobsSplitCountTest, FiveThousandRenderersOnThreeWorkersMakeEightRangesOf625)
{
    ScopedJobQueue queue(3);
    TestRendererList list;
    for (int i = 0; i < 5000; ++i)
        list.Add(Vector3f(0, 0, 5));
    CameraCullingResults results;
    SceneCullingParameters& p = results.sceneCullingParameters;
    SetUpView(p);
    p.renderers[kCullListDynamic] = list.CullData();
    SliceRecorder recorder;
    p.customCullCallback = RecordSlice;
    p.customCullUserData = &recorder;
    EXPECT_EQ(CullList(results).size(), 5000u);
    std::sort(recorder.sliceCapacities.begin(), recorder.sliceCapacities.end());
    EXPECT_EQ(recorder.sliceCapacities, std::vector<int>(8, 625));

    // A hundred renderers are one job.
    list.renderers.resize(100);
    list.nodes.resize(100);
    list.bounds.resize(100);
    p.renderers[kCullListDynamic] = list.CullData();
    recorder.sliceCapacities.clear();
    EXPECT_EQ(CullList(results).size(), 100u);
    EXPECT_EQ(recorder.sliceCapacities, std::vector<int>{100});
}

TEST(CullingJobsCombineTest, CombineMovesEachRangesKeptIndicesBehindThePrevious)
{
    IndexList output;
    AllocateIndexList(output, 12);
    const int written[12] = {0, 2, -1, -1, 4, -1, -1, -1, 8, 9, 10, 11};
    std::copy(written, written + 12, output.indices);
    RendererCullData list;
    list.count = 12;
    uint8_t noOcclusion = 0;
    RendererListCullJobData* data = new (ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(RendererListCullJobData), 16))
        RendererListCullJobData();
    data->list = &list;
    data->useOcclusionCulling = &noOcclusion;
    data->listIndex = kCullListDynamic;
    data->output = &output;
    data->rangeCount = 3;
    data->ranges[0] = {0, 2, 3};
    data->ranges[1] = {4, 1, 3};
    data->ranges[2] = {8, 4, 3};
    CombineRendererListRanges(data); // frees data
    EXPECT_EQ(Indices(output), (std::vector<int>{0, 2, 4, 8, 9, 10, 11}));
    FreeIndexList(output);
}

TEST(CullingJobsNodeTest, WithinLayerCullDistanceAtTheBorder)
{
    SceneCullingParameters p;
    SetBoxViewPlanes(p, 10.0f, 100.0f);
    p.layerCullDistances[0] = 5.0f;
    const AABB atFive(Vector3f(3, 0, 4), Vector3f(0, 0, 0));
    const AABB pastFive(Vector3f(3, 0, 4.01f), Vector3f(0, 0, 0));
    p.layerCullMode = kLayerCullSpherical;
    EXPECT_TRUE(IsWithinLayerCullDistance(atFive, 0, p));
    EXPECT_FALSE(IsWithinLayerCullDistance(pastFive, 0, p));
    // Planar: a box reaching back over the distance plane stays.
    p.layerCullMode = kLayerCullPlanar;
    EXPECT_TRUE(IsWithinLayerCullDistance(AABB(Vector3f(0, 0, 5.5f), Vector3f(1, 1, 1)), 0, p));
    EXPECT_FALSE(IsWithinLayerCullDistance(AABB(Vector3f(0, 0, 6.5f), Vector3f(1, 1, 1)), 0, p));
}

TEST(CullingJobsNodeTest, CullRangeByPlanesWritesThePassingIndicesOfTheRange)
{
    TestRendererList list;
    for (int i = 0; i < 6; ++i)
        list.Add(Vector3f(i % 2 == 0 ? 0.0f : 40.0f, 0, 5));
    SceneCullingParameters p;
    SetBoxViewPlanes(p, 10.0f, 100.0f);
    IndexList out;
    AllocateIndexList(out, 6);
    CullRangeByPlanes(out, p, list.bounds.data(), 1, 5);
    EXPECT_EQ(Indices(out), (std::vector<int>{2, 4}));
    FreeIndexList(out);
}

// The list jobs test every node in one walk; the separate filters, as the shadow stage and the
// occlusion path use them, must keep the same renderers.
TEST_F(CullingJobsTest, SeparateFiltersKeepWhatTheJobsKeep)
{
    for (int i = 0; i < 400; ++i)
    {
        const float x = float((i * 37) % 61) - 30.0f;
        const float z = float((i * 11) % 130) - 10.0f;
        list.Add(Vector3f(x, 0.0f, z), i % 5);
        list.nodes.back().disabled = uint8_t(i % 17 == 0);
    }
    UseList();
    SceneCullingParameters& p = results.sceneCullingParameters;
    p.cullingMask = ~(1u << 3);
    p.layerCullMode = kLayerCullSpherical;
    p.layerCullDistances[1] = 30.0f;
    p.layerCullDistances[2] = 60.0f;
    const std::vector<int> byJobs = CullList(results);

    IndexList scratch;
    AllocateIndexList(scratch, 400);
    CullSceneNodesByLayerAndLOD(p, list.nodes.data(), 0, 400, scratch);
    CullIndicesByPlanes(p, list.bounds.data(), scratch);
    CullIndicesByLayerDistance(p, list.nodes.data(), list.bounds.data(), scratch);
    EXPECT_EQ(Indices(scratch), byJobs);

    // The same by planes first, then the node and distance tests together.
    CullRangeByPlanes(scratch, p, list.bounds.data(), 0, 400);
    CullIndicesByLayerLODAndDistance(p, list.nodes.data(), list.bounds.data(), scratch);
    EXPECT_EQ(Indices(scratch), byJobs);
    EXPECT_GT(byJobs.size(), 20u);
    EXPECT_LT(byJobs.size(), 300u);
    FreeIndexList(scratch);
}

// Lists that grew after the visible lists were sized get room before any job writes.
TEST(CullingJobsOutputTest, OutputsTooSmallForTheirListAreReplaced)
{
    ScopedJobQueue queue(2);
    const size_t before = GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc)->UsedBytes();
    {
        TestRendererList list;
        list.Add(Vector3f(0, 0, 5));
        CameraCullingResults results;
        SceneCullingParameters& p = results.sceneCullingParameters;
        SetUpView(p);
        p.renderers[kCullListDynamic] = list.CullData();
        results.InitVisibility(nullptr);
        for (int i = 0; i < 599; ++i)
            list.Add(Vector3f(0, 0, 5));
        p.renderers[kCullListDynamic] = list.CullData();
        ScheduleRendererListCulling(results, results.cullingJobs, p, results.visibleIndices);
        SyncFence(results.cullingJobs);
        EXPECT_EQ(results.visibleIndices[kCullListDynamic].count, 600);
        EXPECT_GE(results.visibleIndices[kCullListDynamic].capacity, 600);
    }
    EXPECT_EQ(GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc)->UsedBytes(), before);
}

namespace
{
// Keeps, of every index of the list, the ones the filter passes.
template <class Cull> std::vector<int> CullAll(const TestRendererList& list, Cull cull)
{
    std::vector<int32_t> storage(list.nodes.size());
    IndexList indices;
    indices.indices = storage.data();
    indices.capacity = int32_t(storage.size());
    for (size_t i = 0; i < storage.size(); ++i)
        storage[i] = int32_t(i);
    indices.count = indices.capacity;
    cull(indices);
    return Indices(indices);
}
} // namespace

TEST(ShadowCasterNodeTests, CastingLightmapLayerAndTheCameraLayerDistances)
{
    // The camera's record: eye at the origin, far plane facing back along +z through the eye.
    ShadowCullingData record;
    record.cameraCullPlanes[5] = Plane(0.0f, 0.0f, -1.0f, 0.0f);
    record.baseFarDistance = 0.0f;
    record.layerCullDistances[1] = 9.0f;
    struct Case
    {
        const char* name;
        Vector3f position;
        int layer;
        uint8_t castShadows;
        uint16_t lightmapIndex;
        bool lightmappedTest;
        bool spherical;
        bool visible;
    };
    const Case cases[] = {
        {"plain caster", {0, 0, 5}, 0, 1, 0xFFFF, true, false, true},
        {"casting off", {0, 0, 5}, 0, 0, 0xFFFF, false, false, false},
        {"two-sided casting", {0, 0, 5}, 0, 2, 0xFFFF, false, false, true},
        {"lightmapped, test on", {0, 0, 5}, 0, 1, 3, true, false, false},
        {"lightmapped, test off", {0, 0, 5}, 0, 1, 3, false, false, true},
        {"index 0xFFFE is not 'no lightmap'", {0, 0, 5}, 0, 1, 0xFFFE, true, false, false},
        {"layer outside the mask", {0, 0, 5}, 4, 1, 0xFFFF, false, false, false},
        {"planar: within the layer distance", {8, 0, 6}, 1, 1, 0xFFFF, false, false, true},
        {"planar: past it", {0, 0, 20}, 1, 1, 0xFFFF, false, false, false},
        {"spherical: 10 from the eye", {8, 0, 6}, 1, 1, 0xFFFF, false, true, false},
        {"no distance for the layer", {0, 0, 500}, 0, 1, 0xFFFF, false, true, true},
    };
    for (const Case& c : cases)
    {
        TestRendererList list;
        TestCullRenderer& renderer = list.Add(c.position, c.layer);
        renderer.SetCastShadows(c.castShadows);
        renderer.SetLightmapIndex(c.lightmapIndex);
        record.layerCullSpherical = c.spherical;
        ShadowCasterFilter filter;
        filter.cullingData = &record;
        filter.lightmappedTest = c.lightmappedTest;
        filter.cullingMask = ~(1u << 4);
        EXPECT_EQ(c.visible, IsShadowCasterNodeVisible(filter, list.nodes[0], list.bounds[0])) << c.name;
        const std::vector<int> kept = CullAll(list, [&](IndexList& l) {
            CullShadowCasterIndices(l, list.nodes.data(), list.bounds.data(), filter);
        });
        EXPECT_EQ(c.visible ? std::vector<int>{0} : std::vector<int>{}, kept) << c.name;
    }
}

TEST(ShadowCasterNodeTests, PointLightsKeepTheBoxesTheirSphereMeets)
{
    TestRendererList list;
    list.Add(Vector3f(0, 0, 5));
    list.Add(Vector3f(3.4f, 0, 0)); // its box reaches x = 2.9
    list.Add(Vector3f(0, 4, 0));
    list.Add(Vector3f(1, 0, 0)).SetCastShadows(0);
    ShadowCasterFilter filter;
    filter.cullingMask = ~0u;
    const float sphere[4] = {0.0f, 0.0f, 0.0f, 3.0f};
    EXPECT_EQ((std::vector<int>{1}), CullAll(list, [&](IndexList& l) {
                  CullPointLightShadowCasterIndices(l, list.nodes.data(), list.bounds.data(), filter, sphere);
              }));
}

TEST(ShadowCasterNodeTests, SpotLightsTestTheWorldBoxThenTheLocalBoxThroughTheWorldMatrix)
{
    // A spot at the origin shining along +z with a 90 degree cone, range 20.
    Matrix4x4f view, projection, viewProjection;
    view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    projection.SetPerspectiveCotan(1.0f, 0.0001f, 20.0f);
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);

    TestRendererList list;
    list.Add(Vector3f(0, 0, 10));
    list.Add(Vector3f(0, 0, -10)); // behind the spot
    TestCullRenderer& wide = list.Add(Vector3f(15, 0, 10));
    // Its world box reaches into the cone; its own box, where its world matrix puts it, does not.
    list.bounds[2] = AABB(Vector3f(15, 0, 10), Vector3f(10, 1, 1));
    ShadowCasterFilter filter;
    filter.cullingMask = ~0u;
    const auto cull = [&](IndexList& l) {
        CullSpotLightShadowCasterIndices(l, list.nodes.data(), list.bounds.data(), filter, view, projection, planes);
    };
    for (auto& renderer : list.renderers)
        renderer->GetTransformInfo();
    EXPECT_EQ((std::vector<int>{0}), CullAll(list, cull));
    // A transform still waiting for its refresh is judged by the world box alone.
    wide.MoveTo(Vector3f(15, 0, 10));
    EXPECT_EQ((std::vector<int>{0, 2}), CullAll(list, cull));
}
