// The per-object built-in values: what the device's block holds after each tracker, that the
// batcher's pending block carries them, and that queued draws are flushed first.
#include <gtest/gtest.h>
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopTestSupport.h"

namespace
{
class ShaderStateTrackersTest : public RenderLoopTest
{
protected:
    const Vector4f& Vector(int index) { return device->GetBuiltinParamValues().GetVectorParam(index); }
};

TEST_F(ShaderStateTrackersTest, SphericalHarmonicsPackIntoTheSevenVectors)
{
    RenderObjectBatcher batcher(nullptr);
    SHTracker tracker;
    tracker.Init(batcher, nullptr);
    EXPECT_EQ(Vector(67), Vector4f(0, 0, 0, 1)) << "all-zero coefficients give SHC (0, 0, 0, 1)";
    float k[kSHCoefficientCount];
    for (int i = 0; i < kSHCoefficientCount; ++i)
        k[i] = float(i + 1);
    tracker.Apply(k);
    // Red: k0..k8 = 1..9.
    EXPECT_EQ(Vector(61), Vector4f(4, 2, 3, 1 - 7));
    EXPECT_EQ(Vector(64), Vector4f(5, 6, 21, 8));
    // Green k0 = 10, blue k0 = 19.
    EXPECT_EQ(Vector(62), Vector4f(13, 11, 12, 10 - 16));
    EXPECT_EQ(Vector(66), Vector4f(23, 24, 75, 26));
    EXPECT_EQ(Vector(67), Vector4f(9, 18, 27, 1));
}

TEST_F(ShaderStateTrackersTest, ATrackerFlushesQueuedDrawsBeforeItChangesValues)
{
    LoggingRenderer a(log, "a"), b(log, "b");
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(0, 0, 0));
    const ChannelAssigns binding = MakeBinding(true);
    RenderObjectBatcher batcher(nullptr);
    SHTracker tracker;
    tracker.Init(batcher, nullptr);
    batcher.Add(a, na, 0, binding);
    batcher.Add(b, nb, 0, binding);
    log.clear();
    float k[kSHCoefficientCount] = {};
    k[0] = 1.0f;
    tracker.Apply(k);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "batch 2 1 a b") << "the queue is drawn with the old values";
    EXPECT_FALSE(batcher.HasPendingDraws());
    // The seven new vectors wait in the pending block for the next draw.
    EXPECT_EQ(batcher.GetPendingProperties().GetDescriptors().size(), 7u);
}

TEST_F(ShaderStateTrackersTest, LightmapDefaultsComeBackOnceAfterALightmappedObject)
{
    RenderObjectBatcher batcher(nullptr);
    LightmapTracker tracker;
    tracker.Init(batcher, nullptr);
    const size_t afterInit = batcher.GetPendingProperties().GetDescriptors().size();
    EXPECT_EQ(afterInit, 2u);
    LoggingRenderer plain(log, "plain");
    plain.SetLightmapIndices(0xFFFE, 0xFFFF);
    tracker.Apply(plain, false);
    EXPECT_EQ(batcher.GetPendingProperties().GetDescriptors().size(), afterInit) << "0xFFFE and 0xFFFF: not lightmapped";

    LoggingRenderer lit(log, "lit");
    lit.SetLightmapIndices(3, 0xFFFF);
    lit.SetLightmapST(Vector4f(0.5f, 0.5f, 0.25f, 0));
    tracker.Apply(lit, false);
    EXPECT_EQ(Vector(59), Vector4f(0.5f, 0.5f, 0.25f, 0));
    tracker.Apply(lit, true);
    EXPECT_EQ(Vector(59), Vector4f(1, 1, 0, 0)) << "forced default";
    const size_t afterDefault = batcher.GetPendingProperties().GetDescriptors().size();
    tracker.Apply(plain, false);
    tracker.Apply(plain, false);
    EXPECT_EQ(batcher.GetPendingProperties().GetDescriptors().size(), afterDefault) << "applied exactly once";
    EXPECT_EQ(Vector(60), Vector4f(1, 1, 0, 0));
}

TEST_F(ShaderStateTrackersTest, ReflectionProbesWriteTheirBoxesAndCubes)
{
    RenderObjectBatcher batcher(nullptr);
    ReflectionProbeTracker tracker;
    tracker.Init(batcher, nullptr);
    ReflectionProbeData data;
    InitReflectionProbeData(data);
    data.probes[0].texture = 42;
    data.probes[0].boxCenter = Vector3f(1, 2, 3);
    data.probes[0].boxExtents = Vector3f(1, 1, 1);
    data.probes[0].blend = 0.75f;
    data.probes[1].position = Vector4f(5, 6, 7, 1);
    tracker.Apply(data);
    EXPECT_EQ(Vector(148), Vector4f(2, 3, 4, 1));
    EXPECT_EQ(Vector(149), Vector4f(0, 1, 2, 0.75f));
    EXPECT_EQ(Vector(154), Vector4f(5, 6, 7, 1));
    EXPECT_EQ(device->GetBuiltinParamValues().GetTexEnvParam(19).textureID, 42);
    EXPECT_EQ(tracker.GetCurrent(), data);
}

TEST_F(ShaderStateTrackersTest, LODFadeSetsTheDeviceValueAndOneKeyword)
{
    GlobalShaderState state;
    struct Case
    {
        float fade;
        float deviceValue;
        bool percentage, crossfade;
    };
    for (const Case& c : {Case{-0.25f, 0.25f, true, false}, Case{0.5f, 0.5f, false, true}, Case{0.0f, 0.0f, false, false}})
    {
        SetLODFade(*device, state, c.fade);
        EXPECT_FLOAT_EQ(Vector(58).x, c.deviceValue) << c.fade;
        EXPECT_EQ(state.keywords.IsEnabled(29), c.percentage) << c.fade;
        EXPECT_EQ(state.keywords.IsEnabled(30), c.crossfade) << c.fade;
    }
}

TEST_F(ShaderStateTrackersTest, FixedFunctionLightmapScaleOffset)
{
    LoggingRenderer lit(log, "lit");
    lit.SetLightmapIndices(1, 0xFFFF);
    lit.SetLightmapST(Vector4f(2, 2, 0.5f, 0.5f));
    ApplyFixedFunctionLightmapST(lit, *device, false);
    EXPECT_EQ(Vector(59), Vector4f(2, 2, 0.5f, 0.5f));
    ApplyFixedFunctionLightmapST(lit, *device, true);
    EXPECT_EQ(Vector(59), Vector4f(1, 1, 0, 0));
}
} // namespace
