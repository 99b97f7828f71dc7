// Blending value arrays and motion records: rest weight to defaults, quaternion hemispheres,
// ints by the heaviest leaf, layer blends over defaults.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

using namespace controllertest;
using strovan::memory::ChainedAllocator;
using namespace strovan::math;

namespace
{
struct Arrays
{
    ChainedAllocator allocator{16384};
    ValueArrayConstant* set;
    ValueArray* a;
    ValueArray* b;
    ValueArray* defaults;
    ValueArray* out;
    ValueArrayMask* mask;

    Arrays()
    {
        set = strovan::memory::New<ValueArrayConstant>(allocator);
        FillBlob(set->m_ValueArray,
                 {ValueConstant{1, 0, kFloatType, 0}, ValueConstant{2, 0, kIntType, 0},
                  ValueConstant{3, 0, kQuaternionType, 0}, ValueConstant{4, 0, kBoolType, 0}},
                 allocator);
        a = CreateValueArray(set, allocator);
        b = CreateValueArray(set, allocator);
        defaults = CreateValueArray(set, allocator);
        out = CreateValueArray(set, allocator);
        mask = CreateValueArrayMask(set, allocator);
        MaskFill(*mask, true);
    }
};
} // namespace

TEST(ValueArrayOperations, BlendGivesTheRestWeightToTheDefaults)
{
    Arrays v;
    v.a->m_FloatValues[0] = 4.0f;
    v.b->m_FloatValues[0] = 8.0f;
    v.defaults->m_FloatValues[0] = 10.0f;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.25f, 0.25f};
    ValueArrayBlend(v.defaults, *v.out, sources, weights, 2, *v.mask);
    EXPECT_FLOAT_EQ(v.out->m_FloatValues[0], 8.0f);
    ValueArrayBlend(nullptr, *v.out, sources, weights, 2, *v.mask);
    EXPECT_FLOAT_EQ(v.out->m_FloatValues[0], 3.0f);
}

TEST(ValueArrayOperations, OppositeQuaternionsBlendToTheSameRotation)
{
    Arrays v;
    const float4 q = Normalize4(float4(0.1f, 0.7f, 0.0f, 0.7f));
    v.a->m_QuaternionValues[0] = q;
    v.b->m_QuaternionValues[0] = q * -1.0f;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.5f, 0.5f};
    ValueArrayBlend(nullptr, *v.out, sources, weights, 2, *v.mask);
    const float4 r = v.out->m_QuaternionValues[0];
    EXPECT_NEAR(r.x, q.x, 1e-5f);
    EXPECT_NEAR(r.y, q.y, 1e-5f);
    EXPECT_NEAR(r.w, q.w, 1e-5f);

    const float none[] = {0.0f, 0.0f};
    ValueArrayBlend(nullptr, *v.out, sources, none, 2, *v.mask);
    EXPECT_EQ(v.out->m_QuaternionValues[0].w, 1.0f) << "no weight gives no rotation, not a NaN";
}

TEST(ValueArrayOperations, IntsTakeTheHeaviestLeafAndALayerAboveHalfWeight)
{
    Arrays v;
    v.a->m_IntValues[0] = 3;
    v.b->m_IntValues[0] = 9;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.6f, 0.4f};
    ValueArrayBlend(v.defaults, *v.out, sources, weights, 2, *v.mask);
    EXPECT_EQ(v.out->m_IntValues[0], 3);

    ValueArrayMask* stillDefault = CreateValueArrayMask(v.set, v.allocator);
    MaskFill(*stillDefault, false);
    v.out->m_IntValues[0] = 5;
    ValueArrayLayerBlend(*v.defaults, *v.b, *v.mask, 0.5f, false, *v.out, *stillDefault);
    EXPECT_EQ(v.out->m_IntValues[0], 5) << "half weight keeps the base";
    ValueArrayLayerBlend(*v.defaults, *v.b, *v.mask, 0.51f, false, *v.out, *stillDefault);
    EXPECT_EQ(v.out->m_IntValues[0], 9);
}

TEST(ValueArrayOperations, MasksOnlyTouchTheMaskedTypesAndBoolsStayUnmasked)
{
    Arrays v;
    EXPECT_EQ(v.mask->m_BoolValues.count, 0u);
    EXPECT_EQ(v.mask->m_FloatValues.count, 1u);
    v.a->m_BoolValues[0] = true;
    v.a->m_FloatValues[0] = 2.0f;
    MaskInvert(*v.mask);
    ValueArrayCopyMasked(*v.a, *v.out, *v.mask);
    EXPECT_EQ(v.out->m_FloatValues[0], 0.0f);
    ValueArrayCopyUnmasked(*v.a, *v.out, *v.mask);
    EXPECT_EQ(v.out->m_FloatValues[0], 2.0f);
    EXPECT_FALSE(v.out->m_BoolValues[0]);
}

TEST(ValueArrayOperations, AMergedCopyEqualsTheUnmaskedCopyFollowedByTheMaskedOne)
{
    ChainedAllocator allocator{16384};
    ValueArrayConstant* set = BuildValueSet(4, 0, allocator);
    ValueArray* masked = CreateValueArray(set, allocator);
    ValueArray* unmasked = CreateValueArray(set, allocator);
    ValueArray* merged = CreateValueArray(set, allocator);
    ValueArray* twoPasses = CreateValueArray(set, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    const bool flags[] = {true, false, false, true};
    for (uint32_t i = 0; i < 4; ++i)
    {
        masked->m_FloatValues[i] = 1.0f + float(i);
        unmasked->m_FloatValues[i] = 10.0f + float(i);
        merged->m_FloatValues[i] = twoPasses->m_FloatValues[i] = -1.0f;
        mask->m_FloatValues[i] = flags[i];
    }
    ValueArrayCopyUnmasked(*unmasked, *twoPasses, *mask);
    ValueArrayCopyMasked(*masked, *twoPasses, *mask);
    ValueArrayCopyMerged(*masked, *unmasked, *merged, *mask);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(merged->m_FloatValues[i], twoPasses->m_FloatValues[i]) << i;
        EXPECT_EQ(merged->m_FloatValues[i], flags[i] ? 1.0f + float(i) : 10.0f + float(i)) << i;
    }

    // A source shorter than the destination leaves the entries past its end as they were.
    masked->m_FloatValues.count = 1;
    unmasked->m_FloatValues.count = 2;
    for (uint32_t i = 0; i < 4; ++i)
        merged->m_FloatValues[i] = -1.0f;
    ValueArrayCopyMerged(*masked, *unmasked, *merged, *mask);
    const float expected[] = {1.0f, 11.0f, -1.0f, -1.0f};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(merged->m_FloatValues[i], expected[i]) << i;
}

TEST(ValueArrayOperations, CopiesByMapSkipValuesOfAnotherType)
{
    Arrays v;
    ValueArrayConstant* target = BuildValueSet(2, 0, v.allocator);
    ValueArray* values = CreateValueArray(target, v.allocator);
    v.a->m_FloatValues[0] = 6.0f;
    const int32_t map[] = {0, 1, -1, -1}; // float → float 0; int → float 1 (skipped)
    CopyValuesByMap(*v.set, *v.a, *target, *values, map);
    EXPECT_EQ(values->m_FloatValues[0], 6.0f);
    EXPECT_EQ(values->m_FloatValues[1], 0.0f);
}

TEST(MotionBlending, PartialWeightFillsTheRotationWithIdentity)
{
    MotionOutput one;
    one.m_MotionX.q = Normalize4(float4(0.0f, 0.6f, 0.0f, 0.8f));
    one.m_GravityWeight = 0.8f;
    one.m_Velocity = float4(2, 0, 0, 0);
    const MotionOutput* sources[] = {&one};
    const float weights[] = {0.5f};
    MotionOutput out;
    HumanPoseMask mask;
    MotionOutputBlend(out, sources, weights, 1, true, false, mask);
    const float4 expected = Normalize4(float4(0.0f, 0.3f, 0.0f, 0.9f));
    EXPECT_NEAR(out.m_MotionX.q.y, expected.y, 1e-5f);
    EXPECT_NEAR(out.m_MotionX.q.w, expected.w, 1e-5f);
    EXPECT_NEAR(out.m_GravityWeight, 0.8f, 1e-6f) << "divided by the total weight";
    EXPECT_NEAR(out.m_Velocity.x, 1.0f, 1e-6f) << "velocities are not divided";
}

TEST(MotionBlending, DeltaTransformAndVelocityFromDelta)
{
    MotionOutput motion;
    motion.m_DeltaTime = 0.5f;
    motion.m_Velocity = float4(2, 0, 4, 0);
    const xform still = MotionDeltaTransform(motion);
    EXPECT_EQ(still.q.w, 1.0f) << "no angular velocity, no rotation";
    EXPECT_EQ(still.t.z, 2.0f);
    motion.m_AngularVelocity = float4(0, 1, 0, 0);
    const xform turned = MotionDeltaTransform(motion);
    // The rotation uses the evaluation's sine and cosine approximations.
    float sine, cosine;
    SinCosHalf(0.25f, sine, cosine);
    EXPECT_NEAR(turned.q.y, sine, 1e-6f);
    EXPECT_NEAR(turned.q.w, cosine, 1e-6f);
    EXPECT_NEAR(turned.q.w, std::cos(0.25f), 1e-3f);

    xform delta;
    delta.t = float4(1, 2, 3, 0);
    SetVelocityFromDelta(motion, delta);
    EXPECT_EQ(motion.m_Velocity.y, 4.0f);
    motion.m_DeltaTime = 0.0f;
    SetVelocityFromDelta(motion, delta);
    EXPECT_EQ(motion.m_Velocity.y, 0.0f);
}
