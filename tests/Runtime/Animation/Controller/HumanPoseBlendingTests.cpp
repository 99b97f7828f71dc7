// Humanoid pose operations under body masks: masked copies, blends with a rest weight,
// interpolation and additive layers.
#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/HumanPoseBlending.h"

namespace HumanPoseBlendingTestsFile
{
using namespace strovan;
using namespace strovan::animation;
using namespace strovan::math;
using human::HumanPose;

namespace
{
HumanPoseMask MaskOf(std::initializer_list<uint32_t> bits)
{
    HumanPoseMask mask;
    for (uint32_t bit : bits)
        (bit < 32 ? mask.word0 : mask.word1) |= 1u << (bit % 32);
    return mask;
}

HumanPoseMask FullMask()
{
    HumanPoseMask mask;
    mask.word0 = 0xFFFFFFFFu;
    mask.word1 = 0x07FFFFFFu; // bits 32 to 58
    return mask;
}

HumanPose SomePose()
{
    HumanPose pose;
    pose.m_RootX.t = float4(1, 2, 3, 0);
    pose.m_RootX.q = Normalize4(float4(0, 0.6f, 0, 0.8f));
    pose.m_GoalArray[1].m_X.t = float4(0, 5, 0, 0);
    for (int k = 0; k < human::kBodyDoFCount; ++k)
        pose.m_DoFArray[k] = 0.5f + k;
    pose.m_LeftHandPose.m_DoFArray[3] = 0.25f;
    pose.m_RightHandPose.m_DoFArray[4] = -0.75f;
    pose.m_LookAtWeight = float4(1, 1, 1, 1);
    return pose;
}
} // namespace

TEST(HumanPoseBlending, MaskedCopyZeroesWhatTheMaskLeavesOut)
{
    const HumanPose source = SomePose();
    HumanPose copy = SomePose();
    HumanPoseCopyMasked(copy, source, MaskOf({1 + 3, 54, 58}));
    EXPECT_EQ(copy.m_RootX.t.x, 0.0f) << "bit 0 clear: identity root";
    EXPECT_EQ(copy.m_RootX.q.w, 1.0f);
    EXPECT_EQ(copy.m_DoFArray[3], source.m_DoFArray[3]);
    EXPECT_EQ(copy.m_DoFArray[4], 0.0f);
    EXPECT_EQ(copy.m_GoalArray[1].m_X.t.y, 5.0f);
    EXPECT_EQ(copy.m_LeftHandPose.m_DoFArray[3], 0.0f);
    EXPECT_EQ(copy.m_RightHandPose.m_DoFArray[4], -0.75f);
    EXPECT_EQ(copy.m_LookAtWeight.x, 1.0f) << "look-at is never touched";

    HumanPose whole;
    HumanPoseCopyMasked(whole, source, FullMask());
    EXPECT_EQ(whole.m_RootX.t.z, 3.0f);
    EXPECT_EQ(whole.m_LeftHandPose.m_DoFArray[3], 0.25f);
}

TEST(HumanPoseBlending, BlendFillsTheRestWeightWithIdentity)
{
    const HumanPose a = SomePose();
    const HumanPose* sources[] = {&a};
    const float weights[] = {0.5f};
    HumanPose out;
    HumanPoseBlend(out, sources, weights, 1);
    EXPECT_FLOAT_EQ(out.m_RootX.t.y, 1.0f);
    EXPECT_FLOAT_EQ(out.m_DoFArray[2], 0.5f * a.m_DoFArray[2]);
    const float4 expected = Normalize4(float4(0, 0.3f, 0, 0.9f));
    EXPECT_NEAR(out.m_RootX.q.y, expected.y, 1e-5f);
    EXPECT_NEAR(out.m_RootX.q.w, expected.w, 1e-5f);
    EXPECT_EQ(out.m_RootX.s.x, 1.0f);
}

TEST(HumanPoseBlending, LerpAndAddFollowTheirWeights)
{
    const HumanPose source = SomePose();
    HumanPose lerped;
    HumanPoseLerpMasked(lerped, source, 0.25f, FullMask());
    EXPECT_FLOAT_EQ(lerped.m_RootX.t.x, 0.25f);
    EXPECT_FLOAT_EQ(lerped.m_DoFArray[0], 0.125f);
    HumanPose full;
    HumanPoseLerpMasked(full, source, 1.0f, MaskOf({0}));
    EXPECT_EQ(full.m_RootX.t.y, 2.0f);
    EXPECT_EQ(full.m_DoFArray[0], 0.0f) << "muscles outside the mask stay";

    HumanPose added = SomePose();
    HumanPoseAddMasked(added, source, 0.0f, FullMask());
    EXPECT_EQ(added.m_DoFArray[5], source.m_DoFArray[5]) << "weight 0 changes nothing";
    EXPECT_EQ(added.m_RootX.t.x, 1.0f);
    HumanPose base;
    HumanPoseAddMasked(base, source, 1.0f, FullMask());
    EXPECT_FLOAT_EQ(base.m_DoFArray[5], source.m_DoFArray[5]);
    EXPECT_NEAR(base.m_RootX.t.z, 3.0f, 1e-6f);
    EXPECT_NEAR(base.m_RootX.q.y, source.m_RootX.q.y, 1e-5f);
}
} // namespace HumanPoseBlendingTestsFile
