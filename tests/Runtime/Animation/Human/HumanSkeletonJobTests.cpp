// Whole humanoid frames: a controller playing a humanoid clip through the test avatar, then
// the human pose job, the skeleton job and the IK passes, read back from the avatar pose.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeletonJob.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace HumanSkeletonJobTestsFile
{
using namespace controllertest;
using namespace strovan::human;
using strovan::float4;
using humantest::AxisAngle;
using humantest::Distance;
using humantest::HumanoidAvatar;
using humantest::HumanoidOptions;
using humantest::RotationDistance;

namespace
{
ControllerRows Layers(uint32_t count)
{
    ControllerRows rows;
    for (uint32_t i = 0; i < count; ++i)
    {
        StateMachineRow machine;
        StateRow state("Pose");
        state.loop = true;
        state.tree = {Leaf(1)};
        machine.states = {state};
        rows.machines.push_back(machine);
        LayerRow layer;
        layer.stateMachine = i;
        rows.layers.push_back(layer);
    }
    return rows;
}

// A humanoid clip whose 52 muscle curves hold the values.
ClipRows MuscleClip(const std::vector<float>& muscles)
{
    ClipRows clip;
    clip.loop = true;
    clip.constants = muscles;
    clip.constants.resize(kBodyDoFCount, 0.0f);
    return clip;
}

struct HumanoidPlayer
{
    HumanoidAvatar& avatar;
    EvaluationHarness harness;
    HumanoidRecords records;

    HumanoidPlayer(HumanoidAvatar& a, const std::vector<float>& muscles, uint32_t layers = 1)
        : avatar(a), harness(Layers(layers), {MuscleClip(muscles)}, {{-1}}, {0.0f}, false, &a.Avatar())
    {
        auto* clip = const_cast<ClipMuscleConstant*>(harness.ClipSet().clips[0].clip);
        for (int32_t i = 0; i < kBodyDoFCount; ++i)
            clip->m_IndexArray[42 + i] = i;
        records.avatar = &a.Avatar();
        records.controller = &harness.Controller();
        records.input = &harness.Input();
        records.result = &harness.Result();
        records.memory = &harness.Avatar();
        records.scratch = &harness.AvatarScratchRecord();
    }

    void Frame(LayerIKCallback callback = nullptr, void* user = nullptr)
    {
        harness.Step(0.1f);
        ASSERT_TRUE(HumanPoseJob(records));
        ASSERT_TRUE(HumanSkeletonJob(records, true));
        RunHumanIKPasses(records, callback, user);
    }
    const strovan::xform& AvatarLocal(int32_t bone) const
    {
        const int32_t node = avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(bone)];
        return (*records.result->skeletonPose)[node];
    }
    strovan::animation::SkeletonPose& AvatarGlobal()
    {
        strovan::animation::SkeletonPose& global = avatar.NewAvatarPose();
        strovan::animation::SkeletonPoseComputeGlobal(avatar.AvatarSkeleton(), *records.result->skeletonPose, global);
        return global;
    }
};

void TiltAxes(HumanoidAvatar& avatar)
{
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
    {
        avatar.AxesOf(bone).m_PreQ = AxisAngle(1, float(bone % 3), 0.5f, 0.05f * float(bone));
        avatar.AxesOf(bone).m_PostQ = AxisAngle(0, 1, float(bone % 2), -0.04f * float(bone));
    }
}
} // namespace

TEST(HumanSkeletonJob, ZeroMusclesGiveEachBoneItsAxesZeroRotation)
{
    HumanoidAvatar avatar;
    TiltAxes(avatar);
    HumanoidPlayer player(avatar, {});
    ASSERT_TRUE(player.harness.Ready());
    player.Frame();
    for (int32_t bone = 1; bone < kBoneCount; ++bone)
    {
        if (bone == kHips)
            continue;
        const strovan::animation::Axes& axes = avatar.AxesOf(bone);
        const float4 expected =
            strovan::math::Normalize4(strovan::math::QuatMul(axes.m_PreQ, strovan::math::QuatConj(axes.m_PostQ)));
        EXPECT_LT(RotationDistance(player.AvatarLocal(bone).q, expected), 1e-4f) << bone;
    }
    // Nodes no human bone maps to keep the default pose.
    EXPECT_EQ((*player.records.result->skeletonPose)[avatar.PropNode()].t.y,
              avatar.AvatarDefaultPose()[avatar.PropNode()].t.y);
}

TEST(HumanSkeletonJob, ClipMusclesReachTheAvatarBones)
{
    HumanoidAvatar avatar;
    std::vector<float> muscles(kBodyDoFCount, 0.0f);
    muscles[36] = 0.5f;  // left arm down-up
    muscles[21] = -0.4f; // left knee
    HumanoidPlayer player(avatar, muscles);
    player.Frame();
    const strovan::animation::Axes& arm = avatar.AxesOf(kLeftUpperArm);
    EXPECT_LT(RotationDistance(player.AvatarLocal(kLeftUpperArm).q,
                               AxesLocalRotation(arm, AxesDoFRotation(arm, float4(0, 0, 0.5f, 0)))),
              1e-4f);
    // Twist distribution moves only twist: a pure bend keeps its rotation.
    const strovan::animation::Axes& knee = avatar.AxesOf(kLeftLowerLeg);
    EXPECT_LT(RotationDistance(player.AvatarLocal(kLeftLowerLeg).q,
                               AxesLocalRotation(knee, AxesDoFRotation(knee, float4(0, 0, -0.4f, 0)))),
              1e-4f);
}

namespace
{
struct IKScript
{
    std::vector<int32_t> layers;
    strovan::human::HumanPose* pose = nullptr;
    float4 handGoal;
};

bool SetHandGoal(void* user, int32_t layer)
{
    IKScript& script = *static_cast<IKScript*>(user);
    script.layers.push_back(layer);
    HumanGoal& goal = script.pose->m_GoalArray[2];
    goal.m_X.t = script.handGoal;
    goal.m_WeightT = 1.0f;
    return true;
}
} // namespace

TEST(HumanSkeletonJob, IKPassesRunForLayersThatAskAndReachTheGoal)
{
    HumanoidAvatar avatar;
    HumanoidPlayer player(avatar, {}, 3);
    player.harness.Controller().m_LayerArray[1]->m_IKPass = false;
    IKScript script;
    script.pose = player.records.result->humanPoseB;
    // Where the shoulder stands without IK decides a reachable goal.
    player.Frame();
    const int32_t upperArm = avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(kLeftUpperArm)];
    script.handGoal = strovan::math::operator+(player.AvatarGlobal()[upperArm].t, float4(-0.25f, -0.2f, 0.25f, 0));
    for (int frame = 0; frame < 2; ++frame)
    {
        script.layers.clear();
        player.Frame(&SetHandGoal, &script);
        EXPECT_EQ(script.layers, (std::vector<int32_t>{0, 2})) << frame;
        strovan::animation::SkeletonPose& global = player.AvatarGlobal();
        const int32_t hand = avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(kLeftHand)];
        EXPECT_LT(Distance(global[hand].t, script.handGoal), 5e-3f) << frame;
        EXPECT_EQ(script.pose->m_GoalArray[2].m_WeightT, 0.0f);
    }
    // A generic avatar runs no humanoid step at all.
    HumanoidRecords generic = player.records;
    strovan::animation::AvatarConstant plain;
    generic.avatar = &plain;
    EXPECT_FALSE(HumanPoseJob(generic));
    EXPECT_EQ(RunHumanIKPasses(generic, &SetHandGoal, &script), 0);
}

TEST(HumanSkeletonJob, MissingBonesRunAWholeFrame)
{
    HumanoidOptions options;
    options.missingBones = {kChest, kNeck, kLeftLowerArm, kLeftEye, kRightFoot, kLeftShoulder};
    options.fingers = true;
    HumanoidAvatar avatar(options);
    std::vector<float> muscles(kBodyDoFCount, 0.3f);
    HumanoidPlayer player(avatar, muscles);
    // The avatar lacks a node the human skeleton has.
    avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(kRightHand)] = -1;
    IKScript script;
    script.pose = player.records.result->humanPoseB;
    script.handGoal = float4(0.3f, 1.0f, 0.4f, 0);
    auto everything = [](void* user, int32_t layer) {
        IKScript& s = *static_cast<IKScript*>(user);
        SetHandGoal(user, layer);
        for (HumanGoal& goal : s.pose->m_GoalArray)
        {
            goal.m_X.t = s.handGoal;
            goal.m_X.q = AxisAngle(0, 1, 0, 0.5f);
            goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 1.0f;
        }
        s.pose->m_LookAtPosition = float4(0, 1.5f, 2, 0);
        s.pose->m_LookAtWeight = float4(0.5f, 1, 1, 1);
        return true;
    };
    player.harness.AvatarScratchRecord().ikOnFeet = true;
    player.harness.Input().stabilizeFeet = true;
    for (int frame = 0; frame < 3; ++frame)
    {
        player.Frame(everything, &script);
        player.harness.Avatar().m_FirstEval = false;
    }
    const strovan::animation::SkeletonPose& pose = *player.records.result->skeletonPose;
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        EXPECT_FALSE(std::isnan(pose[int32_t(i)].q.w)) << i;
        EXPECT_FALSE(std::isnan(pose[int32_t(i)].t.x)) << i;
    }
}

TEST(HumanSkeletonJob, UpperLayersBlendFingersOnlyForHandsTheAvatarHas)
{
    // Layer 0 plays fingers at 0, layer 1 fingers at 0.5.
    ControllerRows rows = Layers(2);
    rows.machines[1].states[0].tree = {Leaf(2)};
    for (bool fingers : {true, false})
    {
        HumanoidOptions options;
        options.fingers = fingers;
        HumanoidAvatar avatar(options);
        ClipRows still = MuscleClip({});
        ClipRows spread = MuscleClip({});
        spread.constants.resize(kBodyDoFCount + kHandDoFCount, 0.5f);
        still.constants.resize(kBodyDoFCount + kHandDoFCount, 0.0f);
        EvaluationHarness harness(rows, {still, spread}, {{-1}, {-1}}, {0.0f}, false, &avatar.Avatar());
        ASSERT_TRUE(harness.Ready());
        for (int c = 0; c < 2; ++c)
        {
            auto* clip = const_cast<ClipMuscleConstant*>(harness.ClipSet().clips[c].clip);
            for (int32_t i = 0; i < kHandDoFCount; ++i)
                clip->m_IndexArray[94 + i] = kBodyDoFCount + i;
        }
        harness.Step(0.1f);
        EXPECT_NEAR(harness.Result().humanPoseB->m_LeftHandPose.m_DoFArray[0], fingers ? 0.5f : 0.0f, 1e-6f) << fingers;
    }
}
} // namespace HumanSkeletonJobTestsFile
