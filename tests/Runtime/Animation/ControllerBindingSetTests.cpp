// The merged bindings of a controller's clips: which transform bindings stay constant, the
// shared indices and each clip's tables, the animator's own curves, the root gravity curve,
// the motion flag and the layer masks.
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Clip/ValueIdTable.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace ControllerBindingSetTestsFile
{
using namespace strovan::animation;
using namespace controllertest;

namespace
{
constexpr uint16_t kTransformClass = 4;
constexpr uint16_t kAnimatorClass = 95;
constexpr uint16_t kRendererClass = 25;

uint32_t Hash(const char* text)
{
    return uint32_t(StringToHash(text));
}

GenericBinding Position(const char* path)
{
    GenericBinding binding;
    binding.path = Hash(path);
    binding.attribute = 1;
    binding.classID = kTransformClass;
    return binding;
}

GenericBinding Float(uint16_t classID, uint32_t attribute, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.path = Hash("Ball");
    binding.attribute = attribute;
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

// A clip's bindings and their curves: the first animatedCurves are dense (two frames), the
// rest constants with the given values.
struct ClipRows
{
    std::vector<GenericBinding> bindings;
    uint32_t animatedCurves = 0;
    std::vector<float> constants;
};

class ControllerBindingSetTest : public animtest::ClipTest
{
protected:
    AnimationClip& Clip(const ClipRows& rows)
    {
        AnimationClip& clip = MakeClip();
        ClipMuscleConstant* muscle = clip.GetOrCreateMuscleClip();
        auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
        muscle->m_Clip = samples;
        if (rows.animatedCurves != 0)
        {
            const uint32_t count = 2 * rows.animatedCurves;
            float* frames = strovan::memory::NewArray<float>(m_Blocks, count);
            std::fill(frames, frames + count, 0.0f);
            samples->m_DenseClip.m_FrameCount = 2;
            samples->m_DenseClip.m_CurveCount = rows.animatedCurves;
            samples->m_DenseClip.m_SampleRate = 1.0f;
            samples->m_DenseClip.m_SampleArray.data = frames;
            samples->m_DenseClip.m_SampleArray.count = count;
        }
        if (!rows.constants.empty())
        {
            float* values = strovan::memory::NewArray<float>(m_Blocks, rows.constants.size());
            std::copy(rows.constants.begin(), rows.constants.end(), values);
            samples->m_ConstantClip.data.data = values;
            samples->m_ConstantClip.data.count = uint32_t(rows.constants.size());
        }
        for (const GenericBinding& binding : rows.bindings)
            clip.GetBindingConstant().genericBindings.push_back(binding);
        clip.SetMuscleClipSize(sizeof(ClipMuscleConstant));
        return clip;
    }

    ControllerConstant& Controller()
    {
        ControllerRows rows;
        rows.parameters = {{"Lean", kFloatType, 0.0f}, {"Speed", kFloatType, 0.0f}};
        StateMachineRow machine;
        StateRow idle("Idle");
        idle.tree = {Leaf(0)};
        machine.states = {idle};
        rows.machines = {machine};
        rows.layers = {LayerRow{}};
        ControllerConstant* constant = BuildControllerConstant(rows, m_Blocks);
        EXPECT_NE(constant, nullptr);
        return *constant;
    }

    std::unique_ptr<ControllerBindingSet> Build(const ControllerConstant& controller,
                                                const std::vector<AnimationClip*>& clips)
    {
        dynamic_array<PPtr<AnimationClip>> list(kMemAnimation);
        for (AnimationClip* clip : clips)
            list.push_back(PPtr<AnimationClip>(clip));
        std::unique_ptr<ControllerBindingSet> set(BuildControllerBindingSet(controller, list, m_Blocks));
        EXPECT_NE(set, nullptr);
        return set;
    }

    strovan::memory::ChainedAllocator m_Blocks{4096};
};
} // namespace

TEST_F(ControllerBindingSetTest, PositionStaysConstantOnlyWhenEveryClipHoldsTheSameValue)
{
    enum Shape
    {
        kConstantAt1,
        kConstantAt2,
        kAnimated,
        kAbsent,
    };
    const struct
    {
        Shape first;
        Shape second;
        bool varying;
    } cases[] = {
        {kConstantAt1, kConstantAt1, false},
        {kConstantAt1, kConstantAt2, true},
        {kAnimated, kAbsent, true},
        {kConstantAt1, kAbsent, false},
        {kConstantAt1, kAnimated, true},
    };
    const ControllerConstant& controller = Controller();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        std::vector<AnimationClip*> clips;
        for (Shape shape : {c.first, c.second})
        {
            ClipRows rows;
            if (shape != kAbsent)
                rows.bindings = {Position("Ball")};
            if (shape == kAnimated)
                rows.animatedCurves = 3;
            if (shape == kConstantAt1 || shape == kConstantAt2)
                rows.constants = {0.0f, shape == kConstantAt1 ? 1.0f : 2.0f, 0.0f};
            clips.push_back(&Clip(rows));
        }
        std::unique_ptr<ControllerBindingSet> set = Build(controller, clips);
        ASSERT_EQ(set->transformBindings.size(), 1u);
        EXPECT_EQ(set->transformBindings[0].path, Hash("Ball"));
        EXPECT_EQ(set->varyingTransformCount, c.varying ? 1u : 0u);
        const std::vector<float> expected = c.varying ? std::vector<float>{} : std::vector<float>{0.0f, 1.0f, 0.0f};
        EXPECT_EQ(set->constantValues, expected);
    }
}

TEST_F(ControllerBindingSetTest, VaryingTransformsComeBeforeConstantOnes)
{
    // "Held" stays at (1, 2, 3) in both clips; "Moving" is constant in the first and animated
    // in the second.
    ClipRows first;
    first.bindings = {Position("Held"), Position("Moving")};
    first.constants = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    ClipRows second;
    second.bindings = {Position("Moving"), Position("Held")};
    second.animatedCurves = 3;
    second.constants = {1.0f, 2.0f, 3.0f};
    std::unique_ptr<ControllerBindingSet> set = Build(Controller(), {&Clip(first), &Clip(second)});
    ASSERT_EQ(set->transformBindings.size(), 2u);
    EXPECT_EQ(set->varyingTransformCount, 1u);
    EXPECT_EQ(set->transformBindings[0].path, Hash("Moving"));
    EXPECT_EQ(set->transformBindings[1].path, Hash("Held"));
    EXPECT_EQ(set->constantValues, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // Each clip evaluates its curves up to its last varying binding.
    EXPECT_EQ(set->clipSet->clips[0].curveCount, 6u);
    EXPECT_EQ(set->clipSet->clips[1].curveCount, 3u);
}

TEST_F(ControllerBindingSetTest, CurvesTheHumanTableNamesAreEvaluatedToo)
{
    // "Moving" (curves 0-2) varies; "Held" (curves 3-5) is the same constant in every clip.
    ClipRows rows;
    rows.bindings = {Position("Moving"), Position("Held")};
    rows.animatedCurves = 3;
    rows.constants = {1.0f, 2.0f, 3.0f};
    const struct
    {
        int32_t humanCurve;
        uint32_t evaluated;
    } cases[] = {{-1, 3}, {1, 3}, {4, 5}, {5, 6}, {40, 6}, {INT32_MAX, 6}};
    const ControllerConstant& controller = Controller();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.humanCurve);
        AnimationClip& clip = Clip(rows);
        clip.GetMuscleClip()->m_IndexArray[20] = c.humanCurve;
        EXPECT_EQ(Build(controller, {&clip})->clipSet->clips[0].curveCount, c.evaluated);
    }
}

TEST_F(ControllerBindingSetTest, SharedFloatGetsOneIndexAndEachClipMapsItsOwnCurve)
{
    const uint32_t alpha = Hash("m_Color.a");
    ClipRows first;
    first.bindings = {Position("Ball"), Float(kRendererClass, alpha)};
    first.animatedCurves = 4;
    ClipRows second;
    second.bindings = {Float(kRendererClass, alpha)};
    second.animatedCurves = 1;
    ClipRows empty;
    std::unique_ptr<ControllerBindingSet> set =
        Build(Controller(), {&Clip(first), &Clip(second), &Clip(empty)});
    ASSERT_EQ(set->floatBindings.size(), 1u);
    EXPECT_EQ(set->floatBindings[0].attribute, alpha);
    ASSERT_EQ(set->clipSet->clipCount, 3u);
    const ClipSetEntry* entries = set->clipSet->clips;
    EXPECT_EQ(entries[0].floatIndices[0], 3);
    EXPECT_EQ(entries[0].positionIndices[0], 0);
    EXPECT_EQ(entries[1].floatIndices[0], 0);
    EXPECT_EQ(entries[1].positionIndices[0], -1);
    // A clip that binds nothing still has its tables, every slot without a curve.
    EXPECT_EQ(entries[2].floatIndices[0], -1);
    EXPECT_EQ(entries[2].positionIndices[0], -1);
    EXPECT_EQ(set->values->m_ValueArray.count, 2u);
}

TEST_F(ControllerBindingSetTest, AnimatorCurvesFeedParametersExceptTheNotEvaluatedKind)
{
    const ControllerConstant& controller = Controller();
    ClipRows rows;
    rows.bindings = {Float(kAnimatorClass, NameID("Speed")), Float(kAnimatorClass, Hash("Skipped"), 8)};
    rows.animatedCurves = 2;
    std::unique_ptr<ControllerBindingSet> set = Build(controller, {&Clip(rows)});
    ASSERT_EQ(set->floatBindings.size(), 1u);
    EXPECT_EQ(set->floatBindings[0].attribute, NameID("Speed"));
    EXPECT_TRUE(set->referenceBindings.empty());
    ASSERT_EQ(set->clipSet->valueCount, 2u);
    const ValueArrayConstant& parameters = *controller.m_Values.Get();
    for (uint32_t p = 0; p < 2; ++p)
    {
        const bool speed = parameters.m_ValueArray[p].m_ID == NameID("Speed");
        EXPECT_EQ(set->clipSet->valueIndex[p], speed ? 0 : -1);
    }
}

TEST_F(ControllerBindingSetTest, RootGravityCurveIsFoundAmongTheValues)
{
    const uint32_t gravity = GetValueId(kValueIdGravityWeight);
    ClipRows with;
    with.bindings = {Float(kAnimatorClass, Hash("Other")), Float(kAnimatorClass, gravity)};
    with.animatedCurves = 2;
    ClipRows without;
    without.bindings = {Float(kAnimatorClass, Hash("Other"))};
    without.animatedCurves = 1;
    const ControllerConstant& controller = Controller();
    std::unique_ptr<ControllerBindingSet> set = Build(controller, {&Clip(with)});
    ASSERT_GE(set->clipSet->gravityWeightIndex, 0);
    EXPECT_EQ(set->floatBindings[size_t(set->clipSet->gravityWeightIndex)].attribute, gravity);
    EXPECT_EQ(Build(controller, {&Clip(without)})->clipSet->gravityWeightIndex, -1);
}

TEST_F(ControllerBindingSetTest, AnyRootCurveOfAMuscleClipSetsTheMotionFlag)
{
    const ControllerConstant& controller = Controller();
    for (int slot = -1; slot < 8; ++slot)
    {
        SCOPED_TRACE(slot);
        AnimationClip& clip = Clip(ClipRows{});
        if (slot >= 0)
            clip.GetMuscleClip()->m_IndexArray[slot] = 0;
        const bool expected = slot >= 0 && slot < 7;
        EXPECT_EQ((Build(controller, {&clip})->clipSet->flags & kClipSetHasMotionCurves) != 0, expected);
    }
}

TEST_F(ControllerBindingSetTest, LayerMaskLetsThroughItsPathsAndEveryFloat)
{
    ControllerConstant& controller = Controller();
    ClipRows rows;
    rows.bindings = {Position("Ball"), Position("Other"), Float(kRendererClass, Hash("m_Color.a"))};
    rows.animatedCurves = 7;
    AnimationClip& clip = Clip(rows);
    const struct
    {
        float weight;
        bool ball;
        bool other;
    } cases[] = {{1.0f, true, false}, {0.0f, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.weight);
        auto* mask = strovan::memory::New<SkeletonMask>(m_Blocks);
        auto* element = strovan::memory::New<SkeletonMaskElement>(m_Blocks);
        element->m_PathHash = Hash("Ball");
        element->m_Weight = c.weight;
        mask->m_Data.data = element;
        mask->m_Data.count = 1;
        controller.m_LayerArray[0]->m_SkeletonMask = mask;
        std::unique_ptr<ControllerBindingSet> set = Build(controller, {&clip});
        const ValueArrayMask& layer = *set->clipSet->layerData[0];
        ASSERT_EQ(set->transformBindings.size(), 2u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            const bool ball = set->transformBindings[i].path == Hash("Ball");
            EXPECT_EQ(layer.m_PositionValues[i], ball ? c.ball : c.other);
        }
        EXPECT_TRUE(layer.m_FloatValues[0]);
    }
}
} // namespace ControllerBindingSetTestsFile
