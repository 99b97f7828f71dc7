// Whole evaluations through the harness: a triggered transition's blended output frame by
// frame, direct writes, layer weights and modes, defaults, parameters animated by clips, and
// the leaf records the clip events read.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Animation/Controller/EvaluationScratch.h"
#include "Runtime/Animation/Controller/LeafClipEvaluation.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace ControllerEvaluationTestsFile
{
using namespace controllertest;
using strovan::memory::ChainedAllocator;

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

TEST(ControllerEvaluation, LayerValuesReadWhereTheyLieGiveTheLeafBlendThenLayerBlendRule)
{
    // Layer 0 blends clips 0 and 1 by Speed; layer 1 plays clip 2 alone. Float 0 is
    // animated by every clip, float 1 by clip 0 only, float 2 by none, float 3 by clip 2 only.
    struct Case
    {
        const char* name;
        float speed;
        int32_t baseBlending;
        int32_t topBlending;
        float topWeight;
    };
    const Case cases[] = {
        {"override over override, full", 0.3f, 0, 0, 1.0f},
        {"override over override, half", 0.85f, 0, 0, 0.5f},
        {"override at weight zero", 0.5f, 0, 0, 0.0f},
        {"additive over override", 0.3f, 0, 1, 0.5f},
        {"additive base", 0.7f, 1, 0, 0.5f},
        {"one leaf of the blend", 1.0f, 0, 0, 0.25f},
    };
    for (const Case& c : cases)
    {
        ControllerRows rows;
        rows.parameters = {{"Speed", kFloatType, c.speed}};
        StateMachineRow base;
        StateRow blend("Blend");
        blend.loop = true;
        blend.tree = LinearBlend("Speed", 1, 2);
        base.states = {blend};
        StateMachineRow top;
        StateRow play("Play");
        play.loop = true;
        play.tree = {Leaf(3)};
        top.states = {play};
        rows.machines = {base, top};
        LayerRow baseLayer;
        baseLayer.blending = c.baseBlending;
        LayerRow topLayer;
        topLayer.stateMachine = 1;
        topLayer.blending = c.topBlending;
        topLayer.weight = c.topWeight;
        rows.layers = {baseLayer, topLayer};
        const std::vector<float> defaults = {0.5f, -2.0f, 7.0f, 1.25f};
        EvaluationHarness harness(rows,
                                  {ConstantRows({1.7f, 3.3f}), ConstantRows({-4.1f}), ConstantRows({9.9f, 0.6f})},
                                  {{0, 1, -1, -1}, {0, -1, -1, -1}, {0, -1, -1, 1}}, defaults);
        ASSERT_TRUE(harness.Ready()) << c.name;
        harness.Step(0.1f);

        // The same frame by the general rule: each leaf's values and mask, the leaves blended
        // into a layer array of their own, and that array blended into the output.
        ChainedAllocator allocator{16384};
        const ValueArrayConstant* set = &harness.OutputSet();
        ValueArray* defaultValues = CreateValueArray(set, allocator);
        for (uint32_t i = 0; i < 4; ++i)
            defaultValues->m_FloatValues[i] = defaults[i];
        auto leaf = [&](std::vector<std::pair<uint32_t, float>> animated, ValueArrayMask*& mask) {
            ValueArray* values = CreateValueArray(set, allocator);
            ValueArrayCopy(*defaultValues, *values);
            mask = CreateValueArrayMask(set, allocator);
            MaskFill(*mask, false);
            for (const auto& [index, value] : animated)
            {
                values->m_FloatValues[index] = value;
                mask->m_FloatValues[index] = true;
            }
            return values;
        };
        ValueArrayMask* clipMasks[3];
        const ValueArray* clipValues[] = {leaf({{0, 1.7f}, {1, 3.3f}}, clipMasks[0]), leaf({{0, -4.1f}}, clipMasks[1]),
                                          leaf({{0, 9.9f}, {3, 0.6f}}, clipMasks[2])};
        const LeafList& leaves = harness.Scratch().stateMachineScratch[0].current.leafLists[0];
        ASSERT_GE(leaves.count, 1u) << c.name;
        ASSERT_LE(leaves.count, 2u) << c.name;
        const ValueArray* sources[2];
        float weights[2];
        ValueArrayMask* written = CreateValueArrayMask(set, allocator);
        MaskFill(*written, false);
        for (uint32_t i = 0; i < leaves.count; ++i)
        {
            sources[i] = clipValues[leaves.clipIndices[i]];
            weights[i] = leaves.weights[i];
            MaskOr(*written, *clipMasks[leaves.clipIndices[i]]);
        }
        ValueArray* layer = CreateValueArray(set, allocator);
        if (leaves.count == 1)
            ValueArrayCopyMasked(*sources[0], *layer, *written);
        else
            ValueArrayBlend(c.baseBlending == 1 ? nullptr : defaultValues, *layer, sources, weights, 2, *written);
        const ValueArray* wave = clipValues[2];
        const ValueArrayMask* waveMask = clipMasks[2];
        ValueArray* expected = CreateValueArray(set, allocator);
        ValueArrayMask* stillDefault = CreateValueArrayMask(set, allocator);
        MaskFill(*stillDefault, true);
        ValueArrayLayerBlend(*defaultValues, *layer, *written, 1.0f, c.baseBlending == 1, *expected, *stillDefault);
        ValueArrayLayerBlend(*defaultValues, *wave, *waveMask, c.topWeight, c.topBlending == 1, *expected,
                             *stillDefault);
        ValueArrayCopyMasked(*defaultValues, *expected, *stillDefault);
        for (uint32_t i = 0; i < 4; ++i)
        {
            const float actual = harness.Float(i);
            EXPECT_EQ(std::memcmp(&actual, &expected->m_FloatValues[i], sizeof(float)), 0)
                << c.name << ": float " << i << " is " << actual << ", the rule gives " << expected->m_FloatValues[i];
            EXPECT_EQ(harness.Scratch().maskC->m_FloatValues[i], stillDefault->m_FloatValues[i]) << c.name << " " << i;
        }
        // The layers' kept values: the layer's result where it wrote, the defaults elsewhere.
        const ValueArray& kept = *harness.Memory().m_BlendingStateArray.Get()[0].m_DynamicValuesBlending;
        for (uint32_t i = 0; i < 4; ++i)
        {
            const float want = written->m_FloatValues[i] ? layer->m_FloatValues[i] : defaults[i];
            EXPECT_EQ(std::memcmp(&kept.m_FloatValues[i], &want, sizeof(float)), 0) << c.name << " kept " << i;
        }
        const ValueArray& keptTop = *harness.Memory().m_BlendingStateArray.Get()[1].m_DynamicValuesBlending;
        for (uint32_t i = 0; i < 4; ++i)
        {
            const float want = waveMask->m_FloatValues[i] ? wave->m_FloatValues[i] : defaults[i];
            EXPECT_EQ(std::memcmp(&keptTop.m_FloatValues[i], &want, sizeof(float)), 0) << c.name << " kept top " << i;
        }
    }
}

TEST(ControllerEvaluation, ALayerThatWritesNothingLeavesTheValuesAsTheLayersBelowLeftThem)
{
    // Float 0 is animated by both clips, float 1 by neither; a layer whose only leaf has lost
    // its clip plays no slot, whichever layer it is and however it blends.
    struct Case
    {
        const char* name;
        uint32_t silentLayer;
        int32_t topBlending;
        float expected; // float 0
    };
    const Case cases[] = {
        {"override top layer without slots", 1, 0, 4.0f},
        {"additive top layer without slots", 1, 1, 4.0f},
        {"base layer without slots under a half override", 0, 0, 1.5f + (10.0f - 1.5f) * 0.5f},
    };
    for (const Case& c : cases)
    {
        LayerRow top;
        top.weight = 0.5f;
        top.blending = c.topBlending;
        EvaluationHarness harness(LayeredRows({LayerRow{}, top}), {ConstantRows({4.0f}), ConstantRows({10.0f})},
                                  {{0, -1}, {0, -1}}, {1.5f, -3.0f});
        ASSERT_TRUE(harness.Ready()) << c.name;
        harness.Step(0.1f);
        harness.ClipSet().clips[c.silentLayer].clip = nullptr;
        harness.Output().m_FloatValues[1] = 99.0f;
        harness.Step(0.1f);
        EXPECT_FLOAT_EQ(harness.Float(0), c.expected) << c.name;
        EXPECT_EQ(harness.Float(1), -3.0f) << c.name << ": an unanimated value goes back to its default";
    }
}

TEST(ControllerEvaluation, AControllerWhoseLayersHaveNoStateMachinePutsEveryValueAtItsDefault)
{
    ControllerRows rows = LayeredRows({LayerRow{}});
    rows.layers[0].stateMachine = kNoStateMachine;
    EvaluationHarness harness(rows, {ConstantRows({4.0f, 5.0f})}, {{0, 1}}, {1.5f, -3.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Output().m_FloatValues[0] = 99.0f;
    harness.Output().m_FloatValues[1] = 98.0f;
    harness.Step(0.1f);
    EXPECT_EQ(harness.Float(0), 1.5f);
    EXPECT_EQ(harness.Float(1), -3.0f);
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

TEST(EvaluationScratchShape, ShapesOfTheSameSizesShareTheThreadsRecords)
{
    // Any one count, the bools or the slots differing gives another shape; the layout itself
    // does not count.
    ChainedAllocator allocator{16384};
    const EvaluationScratchShape base = MakeEvaluationScratchShape(BuildValueSet(3, 2, allocator), 4);
    EXPECT_EQ(base.counts[1], 3u);
    EXPECT_EQ(base.counts[2], 2u);
    EXPECT_TRUE(base.SameSizes(MakeEvaluationScratchShape(BuildValueSet(3, 2, allocator), 4)));
    EXPECT_FALSE(base.SameSizes(MakeEvaluationScratchShape(BuildValueSet(3, 2, allocator), 5)));
    EXPECT_FALSE(base.SameSizes(MakeEvaluationScratchShape(BuildValueSet(2, 3, allocator), 4)));
    for (uint32_t field = 0; field < 7; ++field)
    {
        EvaluationScratchShape other = base;
        other.layout = nullptr;
        if (field < 5)
            ++other.counts[field];
        else if (field == 5)
            ++other.boolCount;
        else
            ++other.slots;
        EXPECT_FALSE(base.SameSizes(other)) << "field " << field;
        EXPECT_FALSE(other.SameSizes(base)) << "field " << field;
    }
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

TEST(ControllerEvaluation, AnEmptyNextStateThatKeepsValuesBlendsInTheLayersLastValues)
{
    // Idle rises; Shoot plays nothing and keeps the values, so during the transition the
    // layer's last values take the transition weight, not the defaults.
    ControllerRows rows = IdleShootRows();
    rows.machines[0].states[1].tree.clear();
    rows.machines[0].states[1].writeDefaultValues = false;
    EvaluationHarness harness(rows, {RisingClip()}, {{0}}, {-5.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Parameters().m_BoolValues[0] = true;
    harness.Step(0.1f); // takes the transition, at weight 0
    for (int step = 0; step < 2; ++step)
    {
        const float last = harness.Float(0);
        harness.Step(0.1f);
        const StateMachineScratch& machine = harness.Scratch().stateMachineScratch[0];
        const float tw = machine.transitionWeight;
        ASSERT_GT(tw, 0.0f) << "step " << step;
        ASSERT_LT(tw, 1.0f) << "step " << step;
        const float rising = machine.current.normalizedTime;
        EXPECT_NEAR(harness.Float(0), rising * (1.0f - tw) + last * tw, 1e-5f) << "step " << step;
    }
}

} // namespace ControllerEvaluationTestsFile

namespace ControllerEvaluationTestsFile
{
TEST(ControllerEvaluation, AHumanoidLayerWhoseLeavesUseNoSlotLeavesThePoseAlone)
{
    // Layer 1's state lists a leaf whose clip is missing: it is at full weight but evaluates
    // nothing, so neither as an override nor additive may it blend in the pose layer 0 left
    // in the leaf records.
    humantest::HumanoidAvatar avatar;
    for (int32_t blending : {0, 1})
    {
        LayerRow upper;
        upper.blending = blending;
        ClipRows muscles;
        muscles.loop = true;
        muscles.constants = {0.2f};
        EvaluationHarness harness(LayeredRows({LayerRow{}, upper}), {muscles, muscles}, {{-1}, {-1}}, {0.0f}, false,
                                  &avatar.Avatar());
        ASSERT_TRUE(harness.Ready());
        const_cast<ClipMuscleConstant*>(harness.ClipSet().clips[0].clip)->m_IndexArray[42] = 0;
        harness.ClipSet().clips[1].clip = nullptr;
        harness.Memory().m_LayerWeights.Get()[1] = 1.0f;
        harness.Step(0.1f);
        EXPECT_NEAR(harness.Result().humanPoseB->m_DoFArray[0], 0.2f, 1e-6f) << "blending " << blending;
        EXPECT_NEAR(harness.Result().humanPoseA->m_DoFArray[0], 0.2f, 1e-6f) << "blending " << blending;
    }
}
} // namespace ControllerEvaluationTestsFile
