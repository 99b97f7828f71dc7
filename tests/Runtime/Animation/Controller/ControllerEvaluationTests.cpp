// Whole evaluations through the harness: a triggered transition's blended output frame by
// frame, direct writes, layer weights and modes, defaults, parameters animated by clips, and
// the leaf records the clip events read.
#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/LeafClipEvaluation.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

namespace ControllerEvaluationTestsFile
{
using namespace controllertest;

namespace
{
// x stays 0.
ClipRows StillClip()
{
    ClipRows clip;
    clip.loop = true;
    clip.constants = {0.0f};
    return clip;
}

// x rises linearly from 0 to 1 over one second.
ClipRows RisingClip()
{
    ClipRows clip;
    clip.dense = {{0.0f}, {1.0f}};
    return clip;
}

// One state playing one clip per layer; layer i plays leaf i.
ControllerRows LayeredRows(const std::vector<LayerRow>& layers)
{
    ControllerRows rows;
    for (size_t i = 0; i < layers.size(); ++i)
    {
        StateMachineRow machine;
        StateRow state("Play");
        state.loop = true;
        state.tree = {Leaf(uint32_t(i + 1))};
        machine.states = {state};
        rows.machines.push_back(machine);
        LayerRow layer = layers[i];
        layer.stateMachine = uint32_t(i);
        rows.layers.push_back(layer);
    }
    return rows;
}

ClipRows ConstantRows(std::vector<float> values)
{
    ClipRows clip;
    clip.loop = true;
    clip.constants = std::move(values);
    return clip;
}
} // namespace

TEST(ControllerEvaluation, TriggeredTransitionBlendsTheOutputFrameByFrame)
{
    EvaluationHarness harness(IdleShootRows(), {StillClip(), RisingClip()}, {{0}, {0}}, {0.0f});
    ASSERT_TRUE(harness.Ready());
    for (int i = 0; i < 3; ++i)
        harness.Step(0.1f);
    harness.Parameters().m_BoolValues[0] = true;
    const float x[] = {0.0f, 0.04f, 0.16f, 0.3f, 0.4f};
    for (int step = 0; step < 5; ++step)
    {
        harness.Step(0.1f);
        EXPECT_NEAR(harness.Float(0), x[step], 1e-5f) << "step " << step + 1;
    }
}

TEST(ControllerEvaluation, EnteredStateRecordsAPreviousTimeJustBeforeZero)
{
    EvaluationHarness harness(IdleShootRows(), {StillClip(), RisingClip()}, {{0}, {0}}, {0.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Parameters().m_BoolValues[0] = true;
    harness.Step(0.1f);
    ASSERT_EQ(harness.Scratch().leafStateCount, 2u);
    const LeafState& idle = harness.Scratch().leafStates[0];
    const LeafState& shoot = harness.Scratch().leafStates[1];
    EXPECT_EQ(idle.clipIndex, 0);
    EXPECT_FLOAT_EQ(idle.weight, 1.0f);
    EXPECT_NEAR(idle.previousTime, 0.1f, 1e-6f);
    EXPECT_NEAR(idle.currentTime, 0.2f, 1e-6f);
    EXPECT_EQ(shoot.clipIndex, 1);
    EXPECT_EQ(shoot.layerIndex, 0);
    EXPECT_FLOAT_EQ(shoot.weight, 0.0f);
    EXPECT_EQ(shoot.previousTime, -0.000001f);
    EXPECT_EQ(shoot.currentTime, 0.0f);
    EXPECT_EQ(shoot.fullPathID, NameID("Shoot"));
}

TEST(ControllerEvaluation, SingleFullLeafWritesTheOutputDirectly)
{
    // Float 0 is animated, float 1 is not: it ends at its default.
    EvaluationHarness harness(LayeredRows({LayerRow{}}), {ConstantRows({3.0f})}, {{0, -1}}, {7.0f, 9.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Output().m_FloatValues[1] = -1.0f;
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(harness.Float(0), 3.0f);
    EXPECT_FLOAT_EQ(harness.Float(1), 9.0f);
    const ValueArrayMask& stillDefault = *harness.Scratch().maskC;
    EXPECT_FALSE(stillDefault.m_FloatValues[0]);
    EXPECT_TRUE(stillDefault.m_FloatValues[1]);
}

TEST(ControllerEvaluation, LayersBlendByWeightAndMode)
{
    struct Case
    {
        const char* name;
        int32_t blending;
        float weight;
        float expected;
    };
    // Layer 0 writes 2, layer 1 writes 6 (additive: adds 6 times the weight).
    const Case cases[] = {
        {"override full", 0, 1.0f, 6.0f},
        {"override half", 0, 0.5f, 4.0f},
        {"override zero", 0, 0.0f, 2.0f},
        {"additive half", 1, 0.5f, 5.0f},
    };
    for (const Case& c : cases)
    {
        LayerRow top;
        top.blending = c.blending;
        top.weight = c.weight;
        EvaluationHarness harness(LayeredRows({LayerRow{}, top}), {ConstantRows({2.0f}), ConstantRows({6.0f})},
                                  {{0}, {0}}, {0.0f});
        ASSERT_TRUE(harness.Ready()) << c.name;
        harness.Step(0.1f);
        EXPECT_NEAR(harness.Float(0), c.expected, 1e-5f) << c.name;
    }
}

TEST(ControllerEvaluation, AnOverrideLayerOverAnUnwrittenValueBlendsFromTheDefault)
{
    // Layer 0 does not animate float 0; layer 1 at 0.25 moves it a quarter from its default.
    LayerRow top;
    top.weight = 0.25f;
    EvaluationHarness harness(LayeredRows({LayerRow{}, top}), {ConstantRows({1.0f}), ConstantRows({10.0f})},
                              {{-1}, {0}}, {2.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    EXPECT_NEAR(harness.Float(0), 4.0f, 1e-5f);
}

TEST(ControllerEvaluation, AClipAnimatedParameterEndsInTheParameterValues)
{
    ControllerRows rows = LayeredRows({LayerRow{}});
    rows.parameters = {{"Speed", kFloatType, 0.5f}};
    EvaluationHarness harness(rows, {ConstantRows({4.0f})}, {{0}}, {0.0f});
    ASSERT_TRUE(harness.Ready());
    harness.ClipSet().valueIndex[0] = 0; // parameter 0 is animated by output float 0
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(harness.Parameters().m_FloatValues[0], 4.0f);
}

TEST(ControllerEvaluation, ALeafWithoutAClipUsesNoSlot)
{
    EvaluationHarness harness(LayeredRows({LayerRow{}}), {ConstantRows({4.0f})}, {{0}}, {1.5f});
    ASSERT_TRUE(harness.Ready());
    harness.ClipSet().clips[0].clip = nullptr;
    harness.Step(0.1f);
    EXPECT_EQ(harness.Scratch().leafStateCount, 0u);
    EXPECT_FLOAT_EQ(harness.Float(0), 1.5f);
}

TEST(ControllerEvaluation, AdditiveLayerNeverMovesTheRoot)
{
    // Both clips move the root along x at 1 unit per clip length; layer 1 is additive.
    ClipRows moving;
    moving.loop = true;
    moving.dense = {{0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1}};
    moving.deltas = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    moving.motionCurves = 0;
    ClipRows faster = moving;
    faster.dense = {{0, 0, 0, 0, 0, 0, 1}, {5, 0, 0, 0, 0, 0, 1}};
    faster.deltas[0] = {0, 5};
    LayerRow additive;
    additive.blending = 1;
    EvaluationHarness harness(LayeredRows({LayerRow{}, additive}), {moving, faster}, {{}, {}}, {0.0f}, true);
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Step(0.1f);
    EXPECT_NEAR(harness.Motion().m_Velocity.x, 1.0f, 1e-4f);
    EXPECT_NEAR(harness.Motion().m_DeltaTime, 0.1f, 1e-6f);

    // The same top layer as an override takes the root over.
    LayerRow over;
    EvaluationHarness overriding(LayeredRows({LayerRow{}, over}), {moving, faster}, {{}, {}}, {0.0f}, true);
    ASSERT_TRUE(overriding.Ready());
    overriding.Step(0.1f);
    overriding.Step(0.1f);
    EXPECT_NEAR(overriding.Motion().m_Velocity.x, 5.0f, 1e-3f);
}

TEST(ControllerEvaluation, ZeroDeltaTimeGivesZeroVelocities)
{
    ClipRows moving;
    moving.loop = true;
    moving.dense = {{0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1}};
    moving.deltas = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};
    moving.motionCurves = 0;
    EvaluationHarness harness(LayeredRows({LayerRow{}}), {moving}, {{}}, {0.0f}, true);
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Step(0.0f);
    EXPECT_EQ(harness.Motion().m_Velocity.x, 0.0f);
    EXPECT_EQ(harness.Motion().m_AngularVelocity.y, 0.0f);
}

TEST(ComputeClipTime, PositionsInTheClip)
{
    struct Case
    {
        float time;
        bool loop;
        float direction;
        float offset;
        float expectedW;
    };
    const Case cases[] = {
        {-0.25f, true, 1.0f, 0.0f, 0.75f}, {1.5f, false, 1.0f, 0.0f, 1.0f}, {-0.5f, false, 1.0f, 0.0f, 0.0f},
        {1.25f, true, 1.0f, 0.0f, 0.25f},  {0.25f, true, -1.0f, 0.0f, 0.75f}, {0.5f, true, 1.0f, 0.75f, 0.25f},
        {0.25f, false, -0.0f, 0.0f, 0.75f},
    };
    for (const Case& c : cases)
    {
        float w, whole;
        const float seconds = ComputeClipTime(c.time, 1.0f, 3.0f, c.offset, c.loop, c.direction, w, whole, c.time < 0.0f);
        EXPECT_NEAR(w, c.expectedW, 1e-6f) << c.time << " loop " << c.loop;
        EXPECT_NEAR(seconds, 1.0f + 2.0f * c.expectedW, 1e-5f) << c.time;
    }
}

TEST(ControllerEvaluation, AStepAllocatesNothing)
{
    ClipRows moving;
    moving.loop = true;
    moving.dense = {{0, 0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1, 1}};
    moving.deltas = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 1}};
    moving.motionCurves = 0;
    ClipRows streamed = RisingClip();
    streamed.dense.clear();
    streamed.streamedCurves = 1;
    streamed.streamed = {{0.0f, 0, 0, 0, 1, 0}};
    EvaluationHarness harness(IdleShootRows(), {moving, streamed}, {{7}, {0}}, {0.0f}, true);
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    const uint32_t runtimeBefore = harness.Allocator().Count();
    const auto engineBefore = EngineAllocationsHeld();
    for (int i = 0; i < 12; ++i)
    {
        harness.Parameters().m_BoolValues[0] = i == 2;
        harness.Step(0.1f);
    }
    EXPECT_EQ(harness.Allocator().Count(), runtimeBefore);
    EXPECT_EQ(EngineAllocationsHeld(), engineBefore);
    EXPECT_GT(harness.Float(0), 0.0f) << "the steps played Shoot";
}

TEST(ControllerEvaluation, AStateThatKeepsValuesLeavesUnanimatedOnesAtTheLayersCurrentValues)
{
    // Layer 1 animates float 0 only; float 1 is animated by layer 0. With write defaults off,
    // layer 1 blends its current value of float 1 (the bound default) over layer 0's.
    ControllerRows rows = LayeredRows({LayerRow{}, LayerRow{}});
    rows.machines[1].states[0].writeDefaultValues = false;
    EvaluationHarness harness(rows, {ConstantRows({5.0f, 6.0f}), ConstantRows({8.0f})}, {{0, 1}, {0, -1}},
                              {1.0f, 2.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(harness.Float(0), 8.0f);
    EXPECT_FLOAT_EQ(harness.Float(1), 2.0f) << "the layer's current value, over layer 0's 6";

    rows.machines[1].states[0].writeDefaultValues = true;
    EvaluationHarness writing(rows, {ConstantRows({5.0f, 6.0f}), ConstantRows({8.0f})}, {{0, 1}, {0, -1}},
                              {1.0f, 2.0f});
    ASSERT_TRUE(writing.Ready());
    writing.Step(0.1f);
    EXPECT_FLOAT_EQ(writing.Float(1), 6.0f) << "writing defaults leaves the unanimated value to the layers below";
}
} // namespace ControllerEvaluationTestsFile
