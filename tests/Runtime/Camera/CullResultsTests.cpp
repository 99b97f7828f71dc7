// The culling results record: its initial state, the sizing of the visible lists, the culling
// planes and their four-at-a-time form, and a destructor that waits for the jobs still writing
// into the record and gives back its storage.
#include <gtest/gtest.h>
#include <atomic>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
size_t TempJobBytes()
{
    return GetMemoryManager().AllocatorForLabel(kMemTempJobAlloc)->UsedBytes();
}

struct SlowJob
{
    std::atomic<int> finished{0};
    volatile double sink = 0.0;
};

// Long enough that a destructor that did not wait would return before it ends.
void RunSlowJob(void* userData)
{
    SlowJob& job = *static_cast<SlowJob*>(userData);
    double value = 0.0;
    for (int i = 0; i < 20000000; ++i)
        value += double(i) * 1e-9;
    job.sink = value;
    job.finished.fetch_add(1);
}
} // namespace

TEST(CullResultsTest, StartsEmptyAndInvalid)
{
    CameraCullingResults results;
    EXPECT_EQ(results.isValid, 0);
    EXPECT_EQ(results.replacementTag, -1);
    EXPECT_EQ(results.replacementShader, nullptr);
    EXPECT_EQ(results.shadowCullingData, nullptr);
    EXPECT_EQ(results.useOcclusionCulling, 0);
    EXPECT_EQ(results.sceneCullingParameters.customCullCallback, nullptr);
    EXPECT_EQ(results.sceneCullingParameters.visibleIndices, results.visibleIndices);
    for (int i = 0; i < kCullListCount; ++i)
    {
        EXPECT_EQ(results.visibleIndices[i].indices, nullptr);
        EXPECT_EQ(results.sceneCullingParameters.renderers[i].count, 0);
    }
    EXPECT_EQ(results.visibleNodes.get_label(), kMemTempJobAlloc);
    EXPECT_EQ(results.activeLights.lights.get_label(), kMemTempAlloc);
}

TEST(CullResultsTest, InitVisibilitySizesEachListByItsRenderers)
{
    const size_t before = TempJobBytes();
    {
        CameraCullingResults results;
        const int counts[kCullListCount] = {0, 40, 3, 0, 7};
        for (int i = 0; i < kCullListCount; ++i)
            results.sceneCullingParameters.renderers[i].count = counts[i];
        results.activeLights.pointCount = 5;
        results.InitVisibility(nullptr);
        for (int i = 0; i < kCullListCount; ++i)
        {
            EXPECT_EQ(results.visibleIndices[i].capacity, counts[i]) << "list " << i;
            EXPECT_EQ(results.visibleIndices[i].count, 0) << "list " << i;
            EXPECT_EQ(results.visibleIndices[i].indices != nullptr, counts[i] != 0) << "list " << i;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(results.visibleIndices[i].indices) % 16, 0u) << "list " << i;
        }
        EXPECT_EQ(results.activeLights.pointCount, 0);
        // Sized again for other lists: the first storage is not kept.
        results.sceneCullingParameters.renderers[1].count = 2;
        results.InitVisibility(nullptr);
        EXPECT_EQ(results.visibleIndices[1].capacity, 2);
        EXPECT_GT(TempJobBytes(), before);
    }
    EXPECT_EQ(TempJobBytes(), before);
}

TEST(CullResultsTest, CullingPlanesAreKeptFourAtATime)
{
    SceneCullingParameters p;
    Plane planes[12];
    for (int i = 0; i < 12; ++i)
        planes[i] = Plane(float(i), 0, 0, float(i) * 10.0f);
    SetCullingPlanes(p, planes, 12);
    EXPECT_EQ(p.cullingPlaneCount, 10);
    EXPECT_EQ(p.cullingPlanes[9].d, 90.0f);
    EXPECT_EQ(p.optimizedPlanes[1].nx[2], 6.0f);
    EXPECT_EQ(p.optimizedPlanes[2].d[1], 90.0f);
    // Lanes past the last plane repeat it, so they cull nothing more.
    EXPECT_EQ(p.optimizedPlanes[2].d[2], 90.0f);
    EXPECT_EQ(p.optimizedPlanes[2].d[3], 90.0f);

    SetBoxViewPlanes(p, 1.0f, 10.0f);
    EXPECT_EQ(p.cullingPlaneCount, 6);
    EXPECT_EQ(p.optimizedPlanes[1].nz[1], -1.0f);
    EXPECT_EQ(p.optimizedPlanes[1].d[1], 10.0f);
    EXPECT_EQ(p.optimizedPlanes[1].nz[3], -1.0f);

    SetCullingPlanes(p, planes, -3);
    EXPECT_EQ(p.cullingPlaneCount, 0);
}

TEST(CullResultsTest, IndexListsAreAlignedAndFreedExplicitly)
{
    const size_t before = TempJobBytes();
    IndexList lists[kCullListCount];
    for (int i = 0; i < kCullListCount; ++i)
        AllocateIndexList(lists[i], 10 * i + 1);
    EXPECT_EQ(lists[4].capacity, 41);
    EXPECT_EQ(lists[4].count, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(lists[3].indices) % 16, 0u);
    FreeIndexLists(lists);
    for (int i = 0; i < kCullListCount; ++i)
    {
        EXPECT_EQ(lists[i].indices, nullptr);
        EXPECT_EQ(lists[i].capacity, 0);
    }
    EXPECT_EQ(TempJobBytes(), before);
    IndexList none;
    AllocateIndexList(none, 0);
    EXPECT_EQ(none.indices, nullptr);
    FreeIndexList(none);
}

TEST(CullResultsTest, DestroyingTheRecordWaitsForItsJobs)
{
    ScopedJobQueue queue(2);
    SlowJob perObjectLights, shadowCasters, shadowedLight;
    {
        CameraCullingResults results;
        results.shadowedLights.reserve(1);
        results.shadowedLights.emplace_back();
        AllocateIndexList(results.shadowedLights[0].casterLists[1], 16);
        ScheduleJob(results.perObjectLightFence, RunSlowJob, &perObjectLights, kJobFlagStartNow);
        ScheduleJob(results.shadowCasterFence, RunSlowJob, &shadowCasters, kJobFlagStartNow);
        ScheduleJob(results.shadowedLights[0].jobFence, RunSlowJob, &shadowedLight, kJobFlagStartNow);
    }
    EXPECT_EQ(perObjectLights.finished.load(), 1);
    EXPECT_EQ(shadowCasters.finished.load(), 1);
    EXPECT_EQ(shadowedLight.finished.load(), 1);
}

TEST(CullResultsTest, SyncJobsClearsTheFencesItWaitedOn)
{
    ScopedJobQueue queue(1);
    SlowJob job;
    CameraCullingResults results;
    ScheduleJob(results.perObjectLightFence, RunSlowJob, &job);
    results.SyncJobs();
    EXPECT_EQ(job.finished.load(), 1);
    EXPECT_EQ(results.perObjectLightFence.group, nullptr);
    EXPECT_EQ(results.occlusionJobFence.group, nullptr);
}
