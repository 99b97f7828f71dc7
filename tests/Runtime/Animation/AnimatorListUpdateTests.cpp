// A crowd updated as one list, whose first half the jobs check and prepare, against the same
// crowd updated one Animator at a time, checked and prepared on the main thread: the same
// poses, placements and per-frame flags, bit for bit, frame after frame.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "AnimatorSceneFixture.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace AnimatorListUpdateTestsFile
{
using namespace controllertest;

namespace
{
constexpr int32_t kTransformClass = 4;
constexpr uint32_t kPositionAttribute = 1;
constexpr int kBones = 3;
constexpr int kCurves = kBones * 3;
constexpr int kFrames = 31;
// More than one chunk of the job split, so that the list is checked by the jobs.
constexpr int kCharacters = 27;

std::string BoneName(int bone)
{
    return "Bone" + std::to_string(bone);
}

// Two layers, as a crowd's locomotion: a 1D blend of clips 0 and 1 by "Speed", and clip 2
// over it at half weight.
ControllerRows BlendRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.5f}};
    StateMachineRow locomotion;
    StateRow run("Run");
    run.loop = true;
    run.tree = LinearBlend("Speed", 0, 1);
    locomotion.states = {run};
    StateMachineRow upper;
    StateRow wave("Wave");
    wave.loop = true;
    wave.tree = {Leaf(2)};
    upper.states = {wave};
    rows.machines = {locomotion, upper};
    LayerRow base;
    LayerRow over;
    over.stateMachine = 1;
    over.weight = 0.5f;
    rows.layers = {base, over};
    return rows;
}

// One state machine that goes from clip 0 to clip 1 when "Go" is set, and back on its exit time.
ControllerRows TransitionRows()
{
    ControllerRows rows;
    rows.parameters = {{"Go", kTriggerType}};
    StateMachineRow machine;
    StateRow idle("Idle");
    idle.loop = true;
    idle.tree = {Leaf(0)};
    TransitionRow toRun;
    toRun.destination = 1;
    toRun.duration = 0.2f;
    toRun.conditions = {{kConditionIf, "Go"}};
    idle.transitions = {toRun};
    StateRow run("Run");
    run.tree = {Leaf(1)};
    TransitionRow back;
    back.destination = 0;
    back.duration = 0.1f;
    back.hasExitTime = true;
    back.exitTime = 0.8f;
    run.transitions = {back};
    machine.states = {idle, run};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

enum class CrowdSetup
{
    kTopLevel,
    // The characters under one parent: their poses are not written with the evaluation.
    kParented,
    // One character applies root motion: the list runs its main-thread steps.
    kOneAppliesRootMotion,
    // One character is completely culled and has no renderer: evaluated once, then skipped.
    kOneCulled,
    // The pose stays in the records, without a transform hierarchy.
    kOptimized,
    // The clips move the characters' own transforms: the list runs its main-thread steps.
    kRootCurves,
};

struct ListCase
{
    const char* name;
    ControllerRows (*rows)();
    CrowdSetup setup;
};

struct Crowd
{
    std::vector<::Animator*> animators;
    std::vector<Transform*> bones;
};

class AnimatorListUpdateTest : public AnimatorSceneTest
{
protected:
    // A looping one-second clip moving each bone along x, y and z at the clip's own rates,
    // and the root too when asked.
    AnimationClip& MakeClip(int index, bool movesRoot)
    {
        const int curves = movesRoot ? kCurves + 3 : kCurves;
        AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
        m_Assets.push_back(clip->GetInstanceID());
        strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
        muscle->m_Clip = samples;
        muscle->m_StartTime = 0.0f;
        muscle->m_StopTime = 1.0f;
        muscle->m_LoopTime = true;
        float* frames = strovan::memory::NewArray<float>(m_Blocks, kFrames * curves);
        for (int f = 0; f < kFrames; ++f)
            for (int c = 0; c < curves; ++c)
                frames[f * curves + c] =
                    float(index + 1) * float(f * f) / 700.0f + 0.37f * float(c) - 0.1f * float(index);
        samples->m_DenseClip.m_FrameCount = kFrames;
        samples->m_DenseClip.m_CurveCount = uint32_t(curves);
        samples->m_DenseClip.m_SampleRate = 30.0f;
        samples->m_DenseClip.m_SampleArray.data = frames;
        samples->m_DenseClip.m_SampleArray.count = uint32_t(kFrames * curves);
        for (int bone = 0; bone < kBones; ++bone)
        {
            GenericBinding binding;
            binding.path = AppendPathComponent(0, BoneName(bone).c_str());
            binding.attribute = kPositionAttribute;
            binding.classID = kTransformClass;
            clip->GetBindingConstant().genericBindings.push_back(binding);
        }
        if (movesRoot)
        {
            GenericBinding root;
            root.path = 0;
            root.attribute = kPositionAttribute;
            root.classID = kTransformClass;
            clip->GetBindingConstant().genericBindings.push_back(root);
        }
        clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
        return *clip;
    }

    AnimatorController& MakeController(const ControllerRows& rows, bool movesRoot)
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        controller->SetControllerConstant(BuildControllerConstant(rows, m_Blocks));
        for (int c = 0; c < 3; ++c)
            controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&MakeClip(c, movesRoot)));
        return *controller;
    }

    // Each character differs from the others in speed, parameters and place.
    Crowd MakeCrowd(AnimatorController& controller, CrowdSetup setup)
    {
        Crowd crowd;
        Transform* parent =
            setup == CrowdSetup::kParented ? MakeGameObject("crowd").GetTransformPtr() : nullptr;
        for (int i = 0; i < kCharacters; ++i)
        {
            Orvex::GameObject& root = MakeGameObject("character");
            if (parent != nullptr)
                root.GetTransformPtr()->SetParent(parent);
            root.GetTransformPtr()->SetPosition(Vector3f(float(i), 0.5f * float(i % 3), -float(i) * 0.25f));
            for (int bone = 0; bone < kBones; ++bone)
            {
                Orvex::GameObject& child = MakeGameObject(BoneName(bone));
                child.GetTransformPtr()->SetParent(root.GetTransformPtr());
                crowd.bones.push_back(child.GetTransformPtr());
            }
            ::Animator* animator = static_cast<::Animator*>(AddComponentByName(root, "Animator", nullptr));
            if (setup == CrowdSetup::kOneAppliesRootMotion && i == 5)
                animator->SetApplyRootMotion(true);
            if (setup == CrowdSetup::kOneCulled && i == 9)
                animator->SetCullingMode(::Animator::kCullingCompletely);
            if (setup == CrowdSetup::kOptimized)
                animator->SetHasTransformHierarchy(false);
            animator->SetRuntimeAnimatorController(&controller);
            animator->SetSpeed(0.5f + 0.125f * float(i % 7));
            animator->SetFloatID(uint32_t(StringToHash("Speed")), float(i % 5) / 4.0f);
            crowd.animators.push_back(animator);
        }
        return crowd;
    }

    strovan::memory::ChainedAllocator m_Blocks{64 * 1024};
};

template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectSameFrame(const Crowd& list, const Crowd& single)
{
    for (size_t i = 0; i < list.bones.size(); ++i)
    {
        SCOPED_TRACE("bone " + std::to_string(i));
        EXPECT_TRUE(SameBits(list.bones[i]->GetLocalPosition(), single.bones[i]->GetLocalPosition()));
        EXPECT_TRUE(SameBits(list.bones[i]->GetLocalRotation(), single.bones[i]->GetLocalRotation()));
        EXPECT_TRUE(SameBits(list.bones[i]->GetLocalScale(), single.bones[i]->GetLocalScale()));
    }
    for (size_t i = 0; i < list.animators.size(); ++i)
    {
        SCOPED_TRACE("character " + std::to_string(i));
        ::Animator& a = *list.animators[i];
        ::Animator& b = *single.animators[i];
        ASSERT_TRUE(a.IsInitialized());
        ASSERT_TRUE(b.IsInitialized());
        EXPECT_TRUE(SameBits(a.GetGameObject().GetTransformPtr()->GetPosition(),
                             b.GetGameObject().GetTransformPtr()->GetPosition()));
        EXPECT_TRUE(SameBits(a.GetAvatarMemory()->m_AvatarX.t, b.GetAvatarMemory()->m_AvatarX.t));
        EXPECT_TRUE(SameBits(a.GetAvatarMemory()->m_AvatarX.q, b.GetAvatarMemory()->m_AvatarX.q));
        EXPECT_TRUE(SameBits(a.GetFrameDeltaTime(), b.GetFrameDeltaTime()));
        EXPECT_EQ(a.GetControllerMemory()->m_FirstEval, b.GetControllerMemory()->m_FirstEval);
        EXPECT_EQ(a.GetAvatarFirstEval(), b.GetAvatarFirstEval());
        EXPECT_EQ(a.GetSkeletonPoseOutputReady(), b.GetSkeletonPoseOutputReady());
        // The evaluated values, and the pose an optimized hierarchy keeps in the records.
        const strovan::animation::ValueArray& valuesA = *a.GetResult()->values;
        const strovan::animation::ValueArray& valuesB = *b.GetResult()->values;
        ASSERT_EQ(valuesA.m_PositionValues.count, valuesB.m_PositionValues.count);
        for (uint32_t v = 0; v < valuesA.m_PositionValues.count; ++v)
            EXPECT_TRUE(SameBits(valuesA.m_PositionValues[v], valuesB.m_PositionValues[v]));
        const strovan::animation::SkeletonPose* poseA = a.GetResult()->skeletonPose;
        const strovan::animation::SkeletonPose* poseB = b.GetResult()->skeletonPose;
        ASSERT_EQ(poseA == nullptr, poseB == nullptr);
        if (poseA != nullptr)
        {
            ASSERT_EQ(poseA->m_Count, poseB->m_Count);
            for (uint32_t n = 0; n < poseA->m_Count; ++n)
                EXPECT_TRUE(SameBits((*poseA)[int32_t(n)], (*poseB)[int32_t(n)]));
        }
        AnimatorStateInfo stateA;
        AnimatorStateInfo stateB;
        ASSERT_TRUE(a.GetAnimatorStateInfo(0, ::Animator::kCurrentState, stateA));
        ASSERT_TRUE(b.GetAnimatorStateInfo(0, ::Animator::kCurrentState, stateB));
        EXPECT_EQ(stateA.m_FullPath, stateB.m_FullPath);
        EXPECT_TRUE(SameBits(stateA.m_NormalizedTime, stateB.m_NormalizedTime));
    }
}

const ListCase kCases[] = {
    {"TopLevelBlend", &BlendRows, CrowdSetup::kTopLevel},
    {"TopLevelTransitions", &TransitionRows, CrowdSetup::kTopLevel},
    {"ParentedBlend", &BlendRows, CrowdSetup::kParented},
    {"ParentedTransitions", &TransitionRows, CrowdSetup::kParented},
    {"OneAppliesRootMotion", &BlendRows, CrowdSetup::kOneAppliesRootMotion},
    {"OneCulled", &TransitionRows, CrowdSetup::kOneCulled},
    {"Optimized", &BlendRows, CrowdSetup::kOptimized},
    {"RootCurves", &TransitionRows, CrowdSetup::kRootCurves},
};
} // namespace

TEST_F(AnimatorListUpdateTest, ListUpdateMatchesOneAnimatorAtATime)
{
    // Scaled and unscaled steps, a pause among them.
    const float deltaTimes[] = {1.0f / 60.0f, 0.1f, 0.0f, 0.033f, 0.25f, 1.0f / 30.0f, 0.7f, 0.01f};
    for (const ListCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        AnimatorController& controller = MakeController(c.rows(), c.setup == CrowdSetup::kRootCurves);
        Crowd list = MakeCrowd(controller, c.setup);
        Crowd single = MakeCrowd(controller, c.setup);
        int frame = 0;
        for (float deltaTime : deltaTimes)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            // Triggers on some characters now and then, in both crowds alike.
            for (size_t i = 0; i < list.animators.size(); ++i)
                if ((int(i) + frame) % 4 == 0)
                {
                    list.animators[i]->SetTriggerID(uint32_t(StringToHash("Go")));
                    single.animators[i]->SetTriggerID(uint32_t(StringToHash("Go")));
                }
            // Both halves in one call, as a single Animator's update runs them, and apart, as
            // the manager runs them.
            const float unscaled = 0.5f * deltaTime;
            if (frame % 2 == 0)
            {
                UpdateAnimators(list.animators.data(), list.animators.size(), deltaTime, true, true,
                                unscaled);
                for (::Animator* animator : single.animators)
                    UpdateAnimators(&animator, 1, deltaTime, true, true, unscaled);
            }
            else
            {
                // As a skinning reader would find it after the last frame's pose: the first half
                // clears it.
                for (size_t i = 0; i < list.animators.size(); ++i)
                {
                    list.animators[i]->SetSkeletonPoseOutputReady(true);
                    single.animators[i]->SetSkeletonPoseOutputReady(true);
                }
                UpdateAnimators(list.animators.data(), list.animators.size(), deltaTime, true, false,
                                unscaled);
                for (::Animator* animator : single.animators)
                    UpdateAnimators(&animator, 1, deltaTime, true, false, unscaled);
                ExpectSameFrame(list, single);
                UpdateAnimators(list.animators.data(), list.animators.size(), deltaTime, false, true,
                                unscaled);
                for (::Animator* animator : single.animators)
                    UpdateAnimators(&animator, 1, deltaTime, false, true, unscaled);
            }
            ExpectSameFrame(list, single);
            ++frame;
        }
        // The poses did move: the comparison is not of two resting crowds.
        const strovan::animation::ValueArray& values = *list.animators[0]->GetResult()->values;
        ASSERT_NE(values.m_PositionValues.count, 0u);
        EXPECT_NE(values.m_PositionValues[0].x, 0.0f);
        if (c.setup != CrowdSetup::kOptimized)
            EXPECT_NE(list.bones[0]->GetLocalPosition().x, 0.0f);
    }
}
} // namespace AnimatorListUpdateTestsFile
