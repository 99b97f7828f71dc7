// LOD selection by effective distance (perspective) and view size (orthographic), the fades
// renderers get from a group's mask, and the per-camera states: reuse within a millisecond,
// expiry after the timeout, removal.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"

namespace
{
double gNow = 0.0;
double ScriptedClock()
{
    return gNow;
}

// Three levels used below 10, 20 and 40 (the effective distance), nothing past 40.
LODGroupRecord ThreeLevelGroup(float fade0 = 0.0f, float fade1 = 0.0f, float fade2 = 0.0f)
{
    LODGroupRecord group;
    group.levelCount = 3;
    group.thresholds[0] = 10.0f;
    group.thresholds[1] = 20.0f;
    group.thresholds[2] = 40.0f;
    group.maxDistanceSqr = 40.0f * 40.0f;
    group.fadeParameters[0] = fade0;
    group.fadeParameters[1] = fade1;
    group.fadeParameters[2] = fade2;
    return group;
}

struct Selection
{
    uint8_t mask;
    float fade;
};

// Perspective selection for a camera at distance d on the x axis, view size 1.
Selection SelectAt(const LODGroupRecord& group, float d, uint8_t mask = 0, float fade = 0.0f, float step = 0.0f,
                   int maximumLevel = 0)
{
    const float position[3] = {d, 0.0f, 0.0f};
    SelectLODPerspective(group, position, maximumLevel, 1u << maximumLevel, 1.0f, step, mask, fade);
    return {mask, fade};
}

const Camera& FakeCamera(int& storage)
{
    return *reinterpret_cast<const Camera*>(&storage);
}

class LODGroupManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 10.0;
        SetLODClock(ScriptedClock);
        parameters.fieldOfView = 90.0f;
    }
    void TearDown() override { SetLODClock(nullptr); }

    SceneCullingParameters parameters;
};
} // namespace

TEST_F(LODGroupManagerTest, PerspectiveLevelByEffectiveDistance)
{
    const LODGroupRecord group = ThreeLevelGroup();
    struct Case
    {
        float distance;
        uint8_t mask;
    };
    const Case cases[] = {
        {0.0f, 1}, {9.99f, 1}, {10.0f, 2}, // exactly at a threshold: the next level
        {19.0f, 2}, {20.0f, 4}, {39.9f, 4}, {40.5f, 8}, // past the last level: bit n, nothing drawn
    };
    for (const Case& c : cases)
    {
        const Selection s = SelectAt(group, c.distance);
        EXPECT_EQ(s.mask, c.mask) << "distance " << c.distance;
        EXPECT_EQ(s.fade, 0.0f) << "distance " << c.distance;
    }
    // The finest level allowed is 1: close up, level 1 is drawn.
    EXPECT_EQ(SelectAt(group, 2.0f, 0, 0.0f, 0.0f, 1).mask, 2);
}

TEST_F(LODGroupManagerTest, ViewSizeAndBiasScaleTheDistance)
{
    LODGroupManager manager;
    int cameraStorage = 0;
    const Camera& camera = FakeCamera(cameraStorage);
    LODGroupRecord group = ThreeLevelGroup();
    group.referencePoint[2] = 12.0f; // camera at the origin: 12 away
    const int index = manager.AddLODGroup(group);
    EXPECT_EQ(index, 1);
    parameters.fieldOfView = float(2.0 * std::atan(0.5) * 180.0 / 3.14159265358979323846); // view size 1
    LODDataEntry entry;
    manager.UpdateCamera(entry, parameters, camera, 0.0f);
    ASSERT_EQ(entry.groupCount, 2);
    EXPECT_EQ(entry.masks[0], 0);
    EXPECT_EQ(entry.masks[1], 2);
    // A bias of 2 halves the view size: the group looks 6 away, level 0.
    manager.SetLODBias(2.0f);
    gNow += 1.0;
    manager.UpdateCamera(entry, parameters, camera, 0.0f);
    EXPECT_EQ(entry.masks[1], 1);
}

TEST_F(LODGroupManagerTest, CrossFadeWidthMixesTwoLevels)
{
    const LODGroupRecord group = ThreeLevelGroup(4.0f);
    const Selection half = SelectAt(group, 8.0f); // 10 - 4/2
    EXPECT_EQ(half.mask, 3);
    EXPECT_FLOAT_EQ(half.fade, 0.5f);
    const Selection before = SelectAt(group, 5.0f);
    EXPECT_EQ(before.mask, 1);
    EXPECT_EQ(before.fade, 0.0f);
}

TEST_F(LODGroupManagerTest, BandFadeRunsAcrossTheLevel)
{
    LODGroupRecord group = ThreeLevelGroup(0.0f, LODFadeParameterFromBits(kLODFadeBand));
    group.lod0BandStart = 2.0f;
    group.fadeParameters[0] = LODFadeParameterFromBits(kLODFadeBand);
    const Selection level1 = SelectAt(group, 15.0f);
    EXPECT_EQ(level1.mask, 2);
    EXPECT_FLOAT_EQ(level1.fade, 0.5f);
    const Selection level0 = SelectAt(group, 4.0f);
    EXPECT_EQ(level0.mask, 1);
    EXPECT_FLOAT_EQ(level0.fade, 0.25f);
    // A renderer of a band-fading level gets the fade negated.
    const uint8_t masks[2] = {0, level1.mask};
    const float fades[2] = {0, level1.fade};
    EXPECT_FLOAT_EQ(GetLODFade(1, 2, masks, fades), -0.5f);
}

// Frame after frame at one distance from a starting mask and fade: the selections in order.
void ExpectFrames(const LODGroupRecord& group, float distance, Selection start, float step,
                  const std::vector<Selection>& expected)
{
    Selection s = start;
    for (size_t frame = 0; frame < expected.size(); ++frame)
    {
        s = SelectAt(group, distance, s.mask, s.fade, step);
        EXPECT_EQ(s.mask, expected[frame].mask) << "frame " << frame;
        EXPECT_FLOAT_EQ(s.fade, expected[frame].fade) << "frame " << frame;
    }
}

TEST_F(LODGroupManagerTest, AnimatedCrossFadeStepsOverTimeAndStopsWhenPaused)
{
    const float animated = LODFadeParameterFromBits(kLODFadeAnimated);
    const LODGroupRecord group = ThreeLevelGroup(animated, animated, animated);
    // Coming closer, from level 2 (mask 4) into level 1's range: level 1 fades in.
    ExpectFrames(group, 15.0f, {4, 0.0f}, 0.25f, {{6, 0.0f}, {6, 0.25f}, {6, 0.5f}, {6, 0.75f}, {2, 0.0f}});
    // Going away (level 0 to level 1) is not animated by this setting.
    ExpectFrames(group, 15.0f, {1, 0.0f}, 0.25f, {{2, 0.0f}});
    // Paused time: no animation, the mask jumps.
    ExpectFrames(group, 15.0f, {4, 0.0f}, 0.0f, {{2, 0.0f}});
    // Past the last level the group fades out.
    ExpectFrames(group, 50.0f, {4, 0.0f}, 0.5f, {{12, 1.0f}, {12, 0.5f}, {8, 0.0f}});
}

TEST_F(LODGroupManagerTest, AnimatedBothWaysFadesToACoarserLevel)
{
    const float both = LODFadeParameterFromBits(kLODFadeAnimatedBothWays);
    const LODGroupRecord group = ThreeLevelGroup(both, both, both);
    // From level 0 (mask 1) to level 1: the finer level fades out from 1.
    ExpectFrames(group, 15.0f, {1, 0.0f}, 0.5f, {{3, 1.0f}, {3, 0.5f}, {2, 0.0f}});
    // Level 0 has no finer neighbour: a group entering it from nothing just shows it.
    ExpectFrames(group, 5.0f, {0, 0.0f}, 0.5f, {{1, 0.0f}});
}

TEST_F(LODGroupManagerTest, EightAnimatedLevelsStopDrawingPastTheLast)
{
    const float animated = LODFadeParameterFromBits(kLODFadeAnimated);
    LODGroupRecord group;
    group.levelCount = 8;
    for (int i = 0; i < 8; ++i)
    {
        group.thresholds[i] = float(i + 1) * 10.0f;
        group.fadeParameters[i] = animated;
    }
    group.maxDistanceSqr = 80.0f * 80.0f;
    // The bit past level 7 does not fit a mask byte: nothing drawn at once, and it stays so.
    ExpectFrames(group, 90.0f, {0x80, 0.0f}, 0.5f, {{0, 0.0f}, {0, 0.0f}});
    // Coming back into level 7 from nothing is not a cross-fade from a coarser level.
    ExpectFrames(group, 75.0f, {0, 0.0f}, 0.5f, {{0x80, 0.0f}, {0x80, 0.0f}});
}

TEST_F(LODGroupManagerTest, ForcedMaskSkipsSelection)
{
    LODGroupRecord group = ThreeLevelGroup();
    group.forcedMask = 4;
    EXPECT_EQ(SelectAt(group, 0.0f).mask, 4);
    uint8_t mask = 0;
    float fade = 1.0f;
    SelectLODOrthographic(group, 0, 1, 100.0f, 0.0f, mask, fade);
    EXPECT_EQ(mask, 4);
    EXPECT_EQ(fade, 0.0f);
}

TEST_F(LODGroupManagerTest, OrthographicLevelByViewSize)
{
    const LODGroupRecord group = ThreeLevelGroup(4.0f);
    struct Case
    {
        float viewSize;
        uint8_t mask;
        float fade;
    };
    const Case cases[] = {{1.0f, 1, 0.0f}, {8.0f, 3, 0.5f}, {10.0f, 2, 0.0f}, {39.0f, 4, 0.0f}, {40.0f, 8, 0.0f}};
    for (const Case& c : cases)
    {
        uint8_t mask = 0;
        float fade = 0.0f;
        SelectLODOrthographic(group, 0, 1, c.viewSize, 0.0f, mask, fade);
        EXPECT_EQ(mask, c.mask) << "view size " << c.viewSize;
        EXPECT_FLOAT_EQ(fade, c.fade) << "view size " << c.viewSize;
    }
    // Through the manager: orthographic size 4 is a view size of 8.
    LODGroupManager manager;
    manager.AddLODGroup(group);
    parameters.isOrthographic = 1;
    parameters.orthographicSize = 4.0f;
    uint8_t masks[2] = {7, 7};
    float fades[2] = {7, 7};
    manager.ComputeLODs(parameters, 0.0f, masks, fades);
    EXPECT_EQ(masks[1], 3);
    EXPECT_FLOAT_EQ(fades[1], 0.5f);
    EXPECT_EQ(fades[0], 0.0f);
}

TEST_F(LODGroupManagerTest, ManagerWithOnlyTheReservedRecordSelectsNothing)
{
    LODGroupManager manager;
    EXPECT_EQ(manager.GetLODGroupCount(), 1);
    uint8_t masks[1] = {9};
    float fades[1] = {9.0f};
    manager.ComputeLODs(parameters, 0.1f, masks, fades);
    EXPECT_EQ(masks[0], 9);
    EXPECT_EQ(fades[0], 0.0f);
}

TEST_F(LODGroupManagerTest, LODFadeOfARendererByTheLevelsItBelongsTo)
{
    struct Case
    {
        uint32_t rendererMask;
        uint8_t groupMask;
        float fade;
        float expected;
    };
    const Case cases[] = {
        {0, 3, 0.3f, 0.0f},        // not LOD-controlled
        {3, 3, 0.3f, 0.0f},        // in both cross-fading levels
        {1, 3, 0.3f, 0.3f},        // only the finer one
        {2, 3, 0.3f, 0.7f},        // only the coarser one
        {1, 3, 0.0f, 0.0001f},     // kept off the ends of each half
        {1, 3, 0.5f, 0.4999f},
        {2, 3, 0.0f, 0.9999f},
        {1, 3, 0.50005f, 0.5001f},
        {2, 2, 0.25f, -0.25f},     // one level drawn: its band fade, negated
        {2, 2, -0.25f, 0.0f},
        {4, 12, 0.2f, 0.2f},       // levels 2 and 3: level 2 is the finer
        {8, 12, 0.2f, 0.8f},
    };
    for (const Case& c : cases)
    {
        const uint8_t masks[2] = {0, c.groupMask};
        const float fades[2] = {0.0f, c.fade};
        EXPECT_FLOAT_EQ(GetLODFade(1, c.rendererMask, masks, fades), c.expected)
            << "renderer " << c.rendererMask << " group " << int(c.groupMask) << " fade " << c.fade;
    }
}

TEST_F(LODGroupManagerTest, CameraStatesAreReusedWithinAMillisecondAndExpire)
{
    LODGroupManager manager;
    LODGroupRecord group = ThreeLevelGroup();
    group.referencePoint[2] = 3.0f; // level 0 with view size 2 (3 * 2 = 6)
    manager.AddLODGroup(group);
    int storageA = 0, storageB = 0;
    const Camera& a = FakeCamera(storageA);
    const Camera& b = FakeCamera(storageB);
    LODDataEntry entryA, entryB;
    manager.UpdateCamera(entryA, parameters, a, 0.0f);
    manager.UpdateCamera(entryB, parameters, b, 0.0f);
    EXPECT_EQ(manager.GetCameraStateCount(), 2);
    EXPECT_NE(entryA.masks, entryB.masks);
    EXPECT_EQ(entryA.masks[1], 1);

    // Culled again within a millisecond: the state is not recomputed.
    manager.GetLODGroup(1).referencePoint[2] = 30.0f;
    gNow += 0.0005;
    manager.UpdateCamera(entryA, parameters, a, 0.0f);
    EXPECT_EQ(entryA.masks[1], 1);
    gNow += 0.002;
    manager.UpdateCamera(entryA, parameters, a, 0.0f);
    EXPECT_EQ(entryA.masks[1], 8);

    // A camera first culling within a millisecond of start-up still gets its levels chosen.
    const double before = gNow;
    gNow = 0.0;
    int storageC = 0;
    LODDataEntry entryC;
    manager.UpdateCamera(entryC, parameters, FakeCamera(storageC), 0.0f);
    EXPECT_EQ(entryC.masks[1], 8);
    manager.RemoveCamera(FakeCamera(storageC));
    gNow = before;

    // b has not culled for 0.5025 s: dropped; a stays.
    gNow += 0.5;
    manager.ExpireCameraStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 1);
    manager.RemoveCamera(b); // already gone: nothing happens
    EXPECT_EQ(manager.GetCameraStateCount(), 1);
    manager.RemoveCamera(a);
    EXPECT_EQ(manager.GetCameraStateCount(), 0);
}

TEST_F(LODGroupManagerTest, GlobalManagerIsFirstInEveryCamerasList)
{
    int storage = 0;
    dynamic_array<LODGroupManager*> list;
    list.push_back(nullptr);
    list.push_back(nullptr);
    list.push_back(nullptr);
    GetLODGroupManagersForCamera(FakeCamera(storage), list, false);
    ASSERT_GE(list.size(), 1u);
    EXPECT_EQ(list[0], &GetGlobalLODGroupManager());
    EXPECT_EQ(GetGlobalLODGroupManager().GetManagerIndex(), 0);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ(list[i], nullptr);
    {
        // Managers of the culling module would take further indices; none fills them here.
        LODGroupManager extra;
        EXPECT_GT(extra.GetManagerIndex(), 0);
        GetLODGroupManagersForCamera(FakeCamera(storage), list, true);
        EXPECT_EQ(list.size(), size_t(extra.GetManagerIndex()) + 1);
        EXPECT_EQ(list[0], &GetGlobalLODGroupManager());
    }
    GetLODGroupManagersForCamera(FakeCamera(storage), list, false);
    EXPECT_EQ(list.size(), 1u);
}

TEST(LODRendererListTest, MaskOfTheLevelsHoldingTheRendererAndRemoval)
{
    TestCullRenderer r0(Vector3f(0, 0, 0)), r1(Vector3f(0, 0, 0)), r2(Vector3f(0, 0, 0));
    BaseRenderer* level0[] = {&r0, &r1};
    BaseRenderer* level1[] = {&r1};
    BaseRenderer* level2[] = {&r2, &r1};
    const LODRendererList levels[3] = {{level0, 2}, {level1, 1}, {level2, 2}};
    int index = -1;
    EXPECT_EQ(GetRendererLODMask(levels, 3, 4, r1, index), 7u);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(GetRendererLODMask(levels, 3, 4, r2, index), 4u);

    dynamic_array<BaseRenderer*> list;
    list.push_back(&r0);
    list.push_back(&r1);
    list.push_back(&r2);
    list.push_back(&r1);
    RemoveRendererFromLODList(list, r1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], &r0);
    EXPECT_EQ(list[1], &r1); // the last entry moved into the gap
    EXPECT_EQ(list[2], &r2);
    RemoveRendererFromLODList(list, r1);
    RemoveRendererFromLODList(list, r1); // not there any more: unchanged
    EXPECT_EQ(list.size(), 2u);
}
