// The Animator writing its evaluated pose into a child: the triggered shot frame by frame,
// through the state and transition queries and the child's local position.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/ClipSetHolder.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "AnimatorSceneFixture.h"
#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace AnimatorPoseTestsFile
{
using namespace controllertest;

namespace
{
constexpr int32_t kTransformClass = 4;
constexpr uint32_t kPositionAttribute = 1;

ControllerRows ShotRows()
{
    ControllerRows rows;
    rows.parameters = {{"Shoot", kTriggerType}};
    StateMachineRow machine;
    StateRow idle("Idle");
    idle.loop = true;
    idle.tree = {Leaf(0)};
    TransitionRow toShoot;
    toShoot.destination = 1;
    toShoot.duration = 0.25f;
    toShoot.conditions = {{kConditionIf, "Shoot"}};
    idle.transitions = {toShoot};
    StateRow shoot("Shoot");
    shoot.tree = {Leaf(1)};
    machine.states = {idle, shoot};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

// One state blending two clips by "Speed".
ControllerRows BlendRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.0f}};
    StateMachineRow machine;
    StateRow run("Run");
    run.loop = true;
    run.tree = LinearBlend("Speed", 0, 1);
    machine.states = {run};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

class AnimatorPoseTest : public AnimatorSceneTest
{
protected:
    // A 1 s clip moving "Ball" (or the root, for an empty path) in x: two dense frames
    // (from, to), or a constant when equal.
    AnimationClip& BallClip(float from, float to, bool loop, const char* path = "Ball")
    {
        AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
        m_Assets.push_back(clip->GetInstanceID());
        strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
        muscle->m_Clip = samples;
        muscle->m_StartTime = 0.0f;
        muscle->m_StopTime = 1.0f;
        muscle->m_LoopTime = loop;
        if (from == to)
        {
            float* values = strovan::memory::NewArray<float>(m_Blocks, 3);
            values[0] = from;
            values[1] = values[2] = 0.0f;
            samples->m_ConstantClip.data.data = values;
            samples->m_ConstantClip.data.count = 3;
        }
        else
        {
            float* frames = strovan::memory::NewArray<float>(m_Blocks, 6);
            const float data[6] = {from, 0.0f, 0.0f, to, 0.0f, 0.0f};
            std::copy(data, data + 6, frames);
            samples->m_DenseClip.m_FrameCount = 2;
            samples->m_DenseClip.m_CurveCount = 3;
            samples->m_DenseClip.m_SampleRate = 1.0f;
            samples->m_DenseClip.m_SampleArray.data = frames;
            samples->m_DenseClip.m_SampleArray.count = 6;
        }
        GenericBinding binding;
        binding.path = *path != 0 ? AppendPathComponent(0, path) : 0;
        binding.attribute = kPositionAttribute;
        binding.classID = kTransformClass;
        clip->GetBindingConstant().genericBindings.push_back(binding);
        clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
        return *clip;
    }

    ::Animator& MakeShooter()
    {
        return MakePlayer(MakeController(ShotRows(), {&BallClip(0.0f, 0.0f, true), &BallClip(0.0f, 1.0f, false)}));
    }
    // A player whose one looping state moves its own transform from x 0 to 1 each second.
    ::Animator& MakeWalker()
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        ControllerRows rows;
        StateMachineRow machine;
        StateRow walk("Walk");
        walk.loop = true;
        walk.tree = {Leaf(0)};
        machine.states = {walk};
        rows.machines = {machine};
        rows.layers = {LayerRow{}};
        strovan::memory::ChainedAllocator allocator(4096);
        controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&BallClip(0.0f, 1.0f, true, "")));
        Orvex::GameObject& player = MakeGameObject("walker");
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(player, "Animator", nullptr));
        animator->SetRuntimeAnimatorController(controller);
        return *animator;
    }
    AnimatorController& MakeController(const ControllerRows& rows, const std::vector<AnimationClip*>& clips)
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        strovan::memory::ChainedAllocator allocator(4096);
        controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
        for (AnimationClip* clip : clips)
            controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(clip));
        return *controller;
    }
    // A player with a "Ball" child (m_Ball) playing the controller.
    ::Animator& MakePlayer(AnimatorController& controller)
    {
        Orvex::GameObject& player = MakeGameObject("player");
        Orvex::GameObject& ball = MakeGameObject("Ball");
        ball.GetTransformPtr()->SetParent(player.GetTransformPtr());
        m_Ball = ball.GetTransformPtr();
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(player, "Animator", nullptr));
        animator->SetRuntimeAnimatorController(&controller);
        return *animator;
    }
    static void Step(::Animator& animator, float deltaTime, float unscaledDeltaTime = 0.0f)
    {
        ::Animator* list = &animator;
        UpdateAnimators(&list, 1, deltaTime, true, true, unscaledDeltaTime);
    }
    static float NormalizedTime(::Animator& animator)
    {
        AnimatorStateInfo state;
        EXPECT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, state));
        return state.m_NormalizedTime;
    }

    strovan::memory::ChainedAllocator m_Blocks{4096};
    Transform* m_Ball = nullptr;
};
} // namespace

TEST_F(AnimatorPoseTest, TriggeredShotMovesTheBallFrameByFrame)
{
    ::Animator& animator = MakeShooter();
    ASSERT_TRUE(animator.IsInitialized());
    for (int i = 0; i < 3; ++i)
        Step(animator, 0.1f);
    ASSERT_EQ(animator.SetTriggerID(uint32_t(StringToHash("Shoot"))), 0);
    const struct
    {
        float transitionTime;
        float x;
        const char* state;
    } rows[] = {{0.0f, 0.0f, "Idle"}, {0.4f, 0.04f, "Idle"}, {0.8f, 0.16f, "Idle"}, {0.0f, 0.3f, "Shoot"},
                {0.0f, 0.4f, "Shoot"}};
    int frame = 1;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(frame++);
        Step(animator, 0.1f);
        AnimatorTransitionInfo transition;
        animator.GetAnimatorTransitionInfo(0, transition);
        EXPECT_NEAR(transition.m_NormalizedTime, row.transitionTime, 1e-5f);
        EXPECT_NEAR(m_Ball->GetLocalPosition().x, row.x, 1e-5f);
        AnimatorStateInfo state;
        ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, state));
        EXPECT_EQ(uint32_t(state.m_Name), NameID(row.state));
    }
}

TEST_F(AnimatorPoseTest, DestroyedBoundChildIsSkipped)
{
    ::Animator& animator = MakeShooter();
    Step(animator, 0.1f);
    DestroyGameObjectHierarchy(*m_Ball->GetGameObjectPtr());
    m_Ball = nullptr;
    animator.SetTriggerID(uint32_t(StringToHash("Shoot")));
    for (int i = 0; i < 3; ++i)
        Step(animator, 0.1f);
    AnimatorStateInfo state;
    EXPECT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, state));
}

TEST_F(AnimatorPoseTest, AParameterDrivenByAClipCurveRefusesToBeSet)
{
    ::Animator& animator = MakeShooter();
    AnimatorController* controller = static_cast<AnimatorController*>(animator.GetRuntimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    ControllerRows rows = ShotRows();
    rows.parameters.push_back({"Lean", kFloatType, 0.0f});
    strovan::memory::ChainedAllocator allocator(4096);
    controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
    // The idle clip also carries a curve of the Animator's own class named after "Lean".
    AnimationClip& idle = *controller->GetAnimationClipsForWriting()[0].Get();
    strovan::animation::Clip& samples = *idle.GetMuscleClip()->m_Clip;
    float* values = strovan::memory::NewArray<float>(m_Blocks, 4);
    values[0] = values[1] = values[2] = 0.0f;
    values[3] = 0.25f;
    samples.m_ConstantClip.data.data = values;
    samples.m_ConstantClip.data.count = 4;
    GenericBinding lean;
    lean.path = 0;
    lean.attribute = uint32_t(StringToHash("Lean"));
    lean.classID = int32_t(ClassID(Animator));
    idle.GetBindingConstant().genericBindings.push_back(lean);
    animator.SetRuntimeAnimatorController(nullptr);
    animator.SetRuntimeAnimatorController(controller);
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_EQ(animator.SetFloatID(uint32_t(StringToHash("Lean")), 0.5f), ::Animator::kParameterIsControlledByCurve);
    // The curve's hold is told before the type: a bool setter on the float is refused the same way.
    EXPECT_EQ(animator.SetBoolID(uint32_t(StringToHash("Lean")), true),
              ::Animator::kParameterIsControlledByCurve);
    float value = -1.0f;
    EXPECT_EQ(animator.GetFloatID(uint32_t(StringToHash("Lean")), value), ::Animator::kParameterOK);
    // Parameters no curve drives still take values.
    EXPECT_EQ(animator.SetTriggerID(uint32_t(StringToHash("Shoot"))), ::Animator::kParameterOK);
}

TEST_F(AnimatorPoseTest, RootCurvesPoseTheRootWithoutRootMotion)
{
    ::Animator& animator = MakeWalker();
    Transform& root = *animator.GetGameObject().GetTransformPtr();
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i)
    {
        Step(animator, 0.1f);
        xs.push_back(root.GetLocalPosition().x);
    }
    // The curve's value itself, frame by frame; the time moves on before the pose is taken.
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 0.1f * float(i + 1), 1e-5f) << i;
}

TEST_F(AnimatorPoseTest, RootMotionKeepsTheRootWhereTheGamePutsIt)
{
    ::Animator& animator = MakeWalker();
    animator.SetApplyRootMotion(true);
    Transform& root = *animator.GetGameObject().GetTransformPtr();
    Step(animator, 0.1f);
    root.SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    // The root's own position curves do not pose it, and a generic clip without motion
    // curves does not move it: it stays where it was moved to between frames.
    for (int i = 0; i < 3; ++i)
    {
        Step(animator, 0.1f);
        EXPECT_NEAR(root.GetLocalPosition().x, 5.0f, 1e-5f) << i;
    }
    animator.SetApplyRootMotion(false);
    Step(animator, 0.1f);
    EXPECT_NEAR(root.GetLocalPosition().x, 0.5f, 1e-5f);
}

// A list in which nothing can run between the evaluation and the root motion takes the
// main-thread steps' effects in the evaluation job; beside an Animator that applies root
// motion, the same shooter goes through the main-thread steps. Each frame must end the same.
TEST_F(AnimatorPoseTest, AShooterEndsEachFrameAloneAsBesideAnAnimatorMovingItsRoot)
{
    ::Animator& alone = MakeShooter();
    Transform& aloneBall = *m_Ball;
    ::Animator& accompanied = MakeShooter();
    Transform& accompaniedBall = *m_Ball;
    ::Animator& walker = MakeWalker();
    walker.SetApplyRootMotion(true);
    ::Animator* pair[] = {&accompanied, &walker};
    for (int frame = 0; frame < 9; ++frame)
    {
        SCOPED_TRACE(frame);
        if (frame == 3)
        {
            for (::Animator* shooter : {&alone, &accompanied})
            {
                ASSERT_EQ(shooter->SetTriggerID(uint32_t(StringToHash("Shoot"))), 0);
            }
        }
        // Moved without a change message, only the root-motion step reads the new place.
        if (frame == 5)
            for (::Animator* shooter : {&alone, &accompanied})
                shooter->GetGameObject().GetTransformPtr()->SetPositionWithoutNotification(Vector3f(2.0f, 1.0f, 0.0f));
        Step(alone, 0.1f);
        UpdateAnimators(pair, 2, 0.1f, true, true, 0.0f);
        EXPECT_EQ(aloneBall.GetLocalPosition().x, accompaniedBall.GetLocalPosition().x);
        EXPECT_EQ(NormalizedTime(alone), NormalizedTime(accompanied));
        AnimatorTransitionInfo a, b;
        alone.GetAnimatorTransitionInfo(0, a);
        accompanied.GetAnimatorTransitionInfo(0, b);
        EXPECT_EQ(a.m_NormalizedTime, b.m_NormalizedTime);
        EXPECT_EQ(alone.GetControllerMemory()->m_FirstEval, 2);
        EXPECT_EQ(accompanied.GetControllerMemory()->m_FirstEval, 2);
        const Vector3f expected = frame >= 5 ? Vector3f(2.0f, 1.0f, 0.0f) : Vector3f(0.0f, 0.0f, 0.0f);
        for (::Animator* shooter : {&alone, &accompanied})
        {
            const strovan::float4& t = shooter->GetAvatarMemory()->m_AvatarX.t;
            EXPECT_EQ(Vector3f(t.x, t.y, t.z), expected);
        }
    }
    EXPECT_GT(aloneBall.GetLocalPosition().x, 0.0f);
}

// The avatar's first evaluation lasts until a frame advances time; a change of the Animator's
// own transform made without notification is sent at the end of the frame.
TEST_F(AnimatorPoseTest, AFrameEndsTheFirstEvaluationAndSendsTheRootsPendingChange)
{
    const struct
    {
        float deltaTime;
        bool moved;
        bool firstEval;
    } rows[] = {{0.0f, false, true}, {0.0f, true, true}, {0.1f, false, false}, {0.1f, true, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.deltaTime << " " << row.moved);
        ::Animator& animator = MakeShooter();
        Transform& root = *animator.GetGameObject().GetTransformPtr();
        ASSERT_TRUE(animator.GetAvatarFirstEval());
        root.SetHasChanged(false);
        if (row.moved)
            root.SetLocalPositionWithoutNotification(Vector3f(2.0f, 0.0f, 0.0f));
        Step(animator, row.deltaTime);
        EXPECT_EQ(animator.GetAvatarFirstEval(), row.firstEval);
        EXPECT_EQ(root.GetPendingChangeMask(), 0);
        EXPECT_EQ(root.GetHasChanged(), row.moved);
    }
}

// Only visible Animators pose their transforms; an invisible one that keeps animating
// advances beside them in the same list and poses once it is seen.
TEST_F(AnimatorPoseTest, AnInvisibleAnimatorAdvancesWithoutPosingBesideVisibleOnes)
{
    AnimatorController& controller = MakeController(BlendRows(), {&BallClip(0.0f, 1.0f, true), &BallClip(0.0f, 1.0f, true)});
    ::Animator& seen = MakePlayer(controller);
    Transform& seenBall = *m_Ball;
    ::Animator& hidden = MakePlayer(controller);
    Transform& hiddenBall = *m_Ball;
    hidden.SetCullingMode(::Animator::kCullingUpdateTransforms);
    ASSERT_FALSE(hidden.IsVisible());
    ::Animator* list[] = {&seen, &hidden};
    for (int frame = 1; frame <= 3; ++frame)
    {
        UpdateAnimators(list, 2, 0.1f, true, true, 0.0f);
        EXPECT_NEAR(seenBall.GetLocalPosition().x, 0.1f * float(frame), 1e-5f) << frame;
        EXPECT_EQ(hiddenBall.GetLocalPosition().x, 0.0f) << frame;
        EXPECT_EQ(NormalizedTime(hidden), NormalizedTime(seen)) << frame;
    }
    hidden.SetCullingMode(::Animator::kCullingAlwaysAnimate);
    UpdateAnimators(list, 2, 0.1f, true, true, 0.0f);
    EXPECT_NEAR(hiddenBall.GetLocalPosition().x, 0.4f, 1e-5f);
}

// A clip that animates a property besides the transforms writes both.
TEST_F(AnimatorPoseTest, APropertyCurveIsWrittenBesideThePose)
{
    AnimationClip& clip = BallClip(1.0f, 1.0f, true);
    GenericBinding active;
    active.path = AppendPathComponent(0, "Flag");
    active.attribute = uint32_t(StringToHash("m_IsActive"));
    active.classID = uint16_t(ClassID(GameObject));
    clip.GetBindingConstant().genericBindings.push_back(active);
    float* values = strovan::memory::NewArray<float>(m_Blocks, 4);
    const float data[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    std::copy(data, data + 4, values);
    clip.GetMuscleClip()->m_Clip->m_ConstantClip.data.data = values;
    clip.GetMuscleClip()->m_Clip->m_ConstantClip.data.count = 4;
    AnimatorController& controller = MakeController(BlendRows(), {&clip, &clip});
    ::Animator& animator = MakePlayer(controller);
    Orvex::GameObject& flag = MakeGameObject("Flag");
    flag.GetTransformPtr()->SetParent(animator.GetGameObject().GetTransformPtr());
    animator.Rebind();
    ASSERT_TRUE(flag.IsSelfActive());
    Step(animator, 0.1f);
    EXPECT_FALSE(flag.IsSelfActive());
    EXPECT_EQ(m_Ball->GetLocalPosition().x, 1.0f);
}

// The clip set is the controller's, built once for all its Animators; each Animator still
// poses its own hierarchy from its own parameters, updated in one list.
TEST_F(AnimatorPoseTest, AnimatorsOfOneControllerShareItsClipSetAndKeepTheirOwnPoses)
{
    AnimatorController& controller = MakeController(BlendRows(), {&BallClip(1.0f, 1.0f, true), &BallClip(3.0f, 3.0f, true)});
    float speeds[] = {0.0f, 1.0f, 0.25f};
    std::vector<::Animator*> animators;
    std::vector<Transform*> balls;
    for (float speed : speeds)
    {
        animators.push_back(&MakePlayer(controller));
        balls.push_back(m_Ball);
        ASSERT_EQ(animators.back()->SetFloatID(uint32_t(StringToHash("Speed")), speed), 0);
    }
    ASSERT_NE(animators[0]->GetClipSetHolder(), nullptr);
    for (::Animator* animator : animators)
        EXPECT_EQ(animator->GetClipSetHolder(), animators[0]->GetClipSetHolder());
    for (int frame = 0; frame < 2; ++frame)
    {
        UpdateAnimators(animators.data(), animators.size(), 0.1f, true, true, 0.0f);
        for (size_t i = 0; i < animators.size(); ++i)
            EXPECT_NEAR(balls[i]->GetLocalPosition().x, 1.0f + 2.0f * speeds[i], 1e-5f) << frame << " " << i;
        // Changed between frames, the parameters take the poses along with them.
        for (size_t i = 0; i < animators.size(); ++i)
            animators[i]->SetFloatID(uint32_t(StringToHash("Speed")), speeds[(i + 1) % animators.size()]);
        std::rotate(std::begin(speeds), std::begin(speeds) + 1, std::end(speeds));
    }
}

// A crowd's list is dealt to the threads in ranges that each can take from another: however
// it is dealt, every Animator of the list is evaluated once a frame, with its own parameters,
// as when it is updated alone.
TEST_F(AnimatorPoseTest, ACrowdUpdatedInOneListPosesAsEachAnimatorUpdatedAlone)
{
    constexpr int kCrowd = 203;
    AnimatorController& controller = MakeController(BlendRows(), {&BallClip(0.0f, 1.0f, true), &BallClip(0.0f, 3.0f, true)});
    std::vector<::Animator*> crowd;
    std::vector<::Animator*> alone;
    std::vector<Transform*> crowdBalls;
    std::vector<Transform*> aloneBalls;
    for (int i = 0; i < kCrowd; ++i)
    {
        const float speed = float(i % 17) / 16.0f;
        for (auto [list, balls] : {std::pair{&crowd, &crowdBalls}, std::pair{&alone, &aloneBalls}})
        {
            list->push_back(&MakePlayer(controller));
            balls->push_back(m_Ball);
            ASSERT_EQ(list->back()->SetFloatID(uint32_t(StringToHash("Speed")), speed), 0);
        }
    }
    for (int frame = 0; frame < 4; ++frame)
    {
        UpdateAnimators(crowd.data(), crowd.size(), 0.1f, true, true, 0.0f);
        for (::Animator* animator : alone)
            Step(*animator, 0.1f);
        for (int i = 0; i < kCrowd; ++i)
        {
            EXPECT_EQ(crowdBalls[size_t(i)]->GetLocalPosition().x, aloneBalls[size_t(i)]->GetLocalPosition().x)
                << frame << " " << i;
            EXPECT_EQ(NormalizedTime(*crowd[size_t(i)]), NormalizedTime(*alone[size_t(i)])) << frame << " " << i;
        }
    }
    EXPECT_GT(crowdBalls[16]->GetLocalPosition().x, crowdBalls[1]->GetLocalPosition().x);
}

// Evaluations work in records their thread lends them, one set per layout of values: a list
// whose Animators bind different numbers of values, more layouts than a thread keeps sets
// for, in turn, still gives every Animator its own pose.
TEST_F(AnimatorPoseTest, AnimatorsOfManyLayoutsInOneListEachGetTheirOwnPose)
{
    constexpr int kLayouts = 6;
    ControllerRows rows;
    StateMachineRow machine;
    StateRow hold("Hold");
    hold.loop = true;
    hold.tree = {Leaf(0)};
    machine.states = {hold};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    std::vector<::Animator*> animators;
    std::vector<int> layouts;
    std::vector<std::vector<Transform*>> children;
    // Largest first: the jobs take the list from its end, so each thread meets the small
    // layouts first, and a set too small for the next Animator would show.
    for (int copy = 0; copy < 2; ++copy)
        for (int layout = kLayouts - 1; layout >= 0; --layout)
        {
            // Layout k binds k + 1 children, child c held at x = 10 k + c.
            const int count = layout + 1;
            AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
            m_Assets.push_back(clip->GetInstanceID());
            strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
            auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
            muscle->m_Clip = samples;
            muscle->m_StopTime = 1.0f;
            muscle->m_LoopTime = true;
            float* values = strovan::memory::NewArray<float>(m_Blocks, size_t(3 * count));
            Orvex::GameObject& player = MakeGameObject("player");
            children.emplace_back();
            for (int c = 0; c < count; ++c)
            {
                values[3 * c] = float(10 * layout + c);
                values[3 * c + 1] = values[3 * c + 2] = 0.0f;
                const std::string name = "Ball" + std::to_string(c);
                GenericBinding binding;
                binding.path = AppendPathComponent(0, name.c_str());
                binding.attribute = kPositionAttribute;
                binding.classID = kTransformClass;
                clip->GetBindingConstant().genericBindings.push_back(binding);
                Orvex::GameObject& child = MakeGameObject(name.c_str());
                child.GetTransformPtr()->SetParent(player.GetTransformPtr());
                children.back().push_back(child.GetTransformPtr());
            }
            samples->m_ConstantClip.data.data = values;
            samples->m_ConstantClip.data.count = uint32_t(3 * count);
            clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
            ::Animator* animator = static_cast<::Animator*>(AddComponentByName(player, "Animator", nullptr));
            animator->SetRuntimeAnimatorController(&MakeController(rows, {clip}));
            animators.push_back(animator);
            layouts.push_back(layout);
        }
    for (int frame = 0; frame < 2; ++frame)
    {
        UpdateAnimators(animators.data(), animators.size(), 0.1f, true, true, 0.0f);
        for (size_t a = 0; a < animators.size(); ++a)
            for (size_t c = 0; c < children[a].size(); ++c)
                EXPECT_EQ(children[a][c]->GetLocalPosition().x, float(10 * layouts[a] + int(c))) << frame << " " << a;
    }
}

// The pose job sends the changes of bound leaf children itself; whatever else below the
// Animator is pending, or hears of changes, still goes through the main thread's walk.
TEST_F(AnimatorPoseTest, EveryPoseChangeBelowTheAnimatorIsSentEachFrame)
{
    enum Extra
    {
        kNothing,
        kUnboundChild,
        kChildOfTheBall,
        kListenerOnTheBall,
    };
    const struct
    {
        const char* name;
        Extra extra;
        bool still; // the ball held at x = 1, so it has nothing pending after the first frame
    } cases[] = {{"bound leaves only", kNothing, false},
                 {"an unbound child moved without notification", kUnboundChild, false},
                 {"a child the ball gained after the bind", kChildOfTheBall, false},
                 {"a child the still ball gained after the bind", kChildOfTheBall, true},
                 {"a component on the ball that hears its changes", kListenerOnTheBall, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float from = c.still ? 1.0f : 0.0f;
        AnimatorController& controller =
            MakeController(BlendRows(), {&BallClip(from, 1.0f, true), &BallClip(from, 1.0f, true)});
        ::Animator& animator = MakePlayer(controller);
        Transform& ball = *m_Ball;
        Transform* extra = nullptr;
        ::Animator* listener = nullptr;
        if (c.extra == kUnboundChild || c.extra == kChildOfTheBall)
        {
            extra = MakeGameObject("Other").GetTransformPtr();
            extra->SetParent(c.extra == kUnboundChild ? animator.GetGameObject().GetTransformPtr() : &ball);
        }
        if (c.extra == kListenerOnTheBall)
            listener = static_cast<::Animator*>(AddComponentByName(*ball.GetGameObjectPtr(), "Animator", nullptr));
        for (int frame = 1; frame <= 3; ++frame)
        {
            ball.SetHasChanged(false);
            if (extra != nullptr)
            {
                extra->SetLocalPositionWithoutNotification(Vector3f(float(frame), 0.0f, 0.0f));
                extra->SetHasChanged(false);
            }
            Step(animator, 0.1f);
            const float x = c.still ? 1.0f : 0.1f * float(frame);
            EXPECT_NEAR(ball.GetLocalPosition().x, x, 1e-5f) << frame;
            EXPECT_EQ(ball.GetPendingChangeMask(), 0) << frame;
            if (!c.still || frame == 1)
            {
                EXPECT_TRUE(ball.GetHasChanged()) << frame;
                EXPECT_FALSE(ball.HasCachedMatrix()) << frame;
            }
            if (extra != nullptr)
            {
                EXPECT_EQ(extra->GetPendingChangeMask(), 0) << frame;
                EXPECT_TRUE(extra->GetHasChanged()) << frame;
            }
            if (listener != nullptr)
            {
                ASSERT_NE(listener->GetAvatarMemory(), nullptr);
                EXPECT_NEAR(listener->GetAvatarMemory()->m_AvatarX.t.x, x, 1e-5f) << frame;
            }
        }
    }
}

// A controller given a new blob, or a clip of it that changes, lets its Animators go; they
// bind again to a clip set built from what the controller holds now.
TEST_F(AnimatorPoseTest, AControllerChangedAtRunTimeRebuildsItsClipSet)
{
    AnimatorController& controller = MakeController(BlendRows(), {&BallClip(1.0f, 1.0f, true), &BallClip(3.0f, 3.0f, true)});
    ::Animator& animator = MakePlayer(controller);
    Step(animator, 0.1f);
    EXPECT_NEAR(m_Ball->GetLocalPosition().x, 1.0f, 1e-5f);
    const std::shared_ptr<const ClipSetHolder> before = controller.GetClipSet();
    ASSERT_EQ(before.get(), animator.GetClipSetHolder());

    // A new blob whose one leaf plays the first clip, and another first clip.
    ControllerRows rows = BlendRows();
    rows.machines[0].states[0].tree = {Leaf(0)};
    strovan::memory::ChainedAllocator allocator(4096);
    controller.GetAnimationClipsForWriting()[0] = PPtr<AnimationClip>(&BallClip(5.0f, 5.0f, true));
    controller.SetControllerConstant(BuildControllerConstant(rows, allocator));
    EXPECT_FALSE(animator.IsInitialized());
    Step(animator, 0.1f);
    EXPECT_NEAR(m_Ball->GetLocalPosition().x, 5.0f, 1e-5f);
    EXPECT_NE(animator.GetClipSetHolder(), before.get());

    // A clip the controller follows comes to animate the scale instead: the bindings merged
    // from the clips are built again.
    controller.AfterLoad(AfterLoadMode::Default);
    animator.SetRuntimeAnimatorController(nullptr);
    animator.SetRuntimeAnimatorController(&controller);
    const std::shared_ptr<const ClipSetHolder> loaded = controller.GetClipSet();
    ASSERT_EQ(loaded.get(), animator.GetClipSetHolder());
    AnimationClip& played = *controller.GetAnimationClips()[0].Get();
    played.GetBindingConstant().genericBindings[0].attribute = 3;
    played.AfterLoad(AfterLoadMode::Default);
    EXPECT_FALSE(animator.IsInitialized());
    Step(animator, 0.1f);
    EXPECT_NEAR(m_Ball->GetLocalScale().x, 5.0f, 1e-5f);
    EXPECT_NE(animator.GetClipSetHolder(), loaded.get());

    // A clip whose samples arrive after the set was built, with no one told: the next
    // Animator to bind does not get the set built without them.
    AnimationClip& late = BallClip(9.0f, 9.0f, true);
    late.SetMuscleClipSize(0);
    AnimatorController& waiting = MakeController(BlendRows(), {&late, &late});
    ::Animator& early = MakePlayer(waiting);
    Step(early, 0.1f);
    EXPECT_NEAR(m_Ball->GetLocalPosition().x, 0.0f, 1e-5f);
    late.SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
    ::Animator& next = MakePlayer(waiting);
    Step(next, 0.1f);
    EXPECT_NEAR(m_Ball->GetLocalPosition().x, 9.0f, 1e-5f);
    EXPECT_NE(next.GetClipSetHolder(), early.GetClipSetHolder());
}

TEST_F(AnimatorPoseTest, UnscaledUpdateModeRunsWhileTimeIsStopped)
{
    ::Animator& animator = MakeWalker();
    Step(animator, 0.0f, 0.1f);
    Step(animator, 0.0f, 0.1f);
    EXPECT_NEAR(NormalizedTime(animator), 0.0f, 1e-6f);
    animator.SetUpdateMode(::Animator::kUpdateUnscaledTime);
    Step(animator, 0.0f, 0.1f);
    Step(animator, 0.0f, 0.1f);
    EXPECT_NEAR(NormalizedTime(animator), 0.2f, 1e-5f);
}

TEST_F(AnimatorPoseTest, IKPassesReachScriptsOfHumanoidAnimatorsForLayersThatAskForThem)
{
    Game::DefineAnimationTestScriptClasses();
    humantest::HumanoidAvatar avatar;
    struct Row
    {
        const char* name;
        bool humanoid;
        std::vector<std::string> perFrame;
    };
    const Row rows[] = {
        {"humanoid: layers 0 and 2 ask", true, {"OnAnimatorIK(0)", "OnAnimatorIK(2)"}},
        {"generic: no IK pass", false, {}},
    };
    for (const Row& row : rows)
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        ControllerRows rows3;
        for (uint32_t l = 0; l < 3; ++l)
        {
            StateMachineRow machine;
            StateRow pose("Pose");
            pose.loop = true;
            pose.tree = {Leaf(0)};
            machine.states = {pose};
            rows3.machines.push_back(machine);
            LayerRow layer;
            layer.stateMachine = l;
            rows3.layers.push_back(layer);
        }
        strovan::memory::ChainedAllocator allocator(8192);
        strovan::animation::ControllerConstant* constant = BuildControllerConstant(rows3, allocator);
        constant->m_LayerArray[1]->m_IKPass = false;
        controller->SetControllerConstant(constant);
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&BallClip(0.0f, 0.0f, true, "")));
        Orvex::GameObject& figure = MakeGameObject(row.name);
        AddScript(figure, Game::IKReceiver::StaticClass());
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
        if (row.humanoid)
            animator->SetAvatarConstant(&avatar.Avatar());
        animator->SetRuntimeAnimatorController(controller);
        animator->Rebind();
        ASSERT_TRUE(animator->IsInitialized()) << row.name;
        EXPECT_EQ(animator->IsHumanoid(), row.humanoid) << row.name;
        TakeLog();
        for (int frame = 0; frame < 3; ++frame)
        {
            Step(*animator, 0.1f);
            EXPECT_EQ(TakeLog(), row.perFrame) << row.name << " frame " << frame;
        }
        // The skeleton poses of the humanoid frame were written into the avatar pose.
        if (row.humanoid)
        {
            EXPECT_EQ((*animator->GetResult()->skeletonPose)[avatar.PropNode()].t.y,
                      avatar.AvatarDefaultPose()[avatar.PropNode()].t.y);
        }
        DestroyGameObjectHierarchy(figure);
    }
}

TEST_F(AnimatorPoseTest, HumanoidPoseOfAllMusclesZeroReachesTheBoundTransforms)
{
    humantest::HumanoidOptions options;
    options.missingBones = {strovan::human::kChest};
    humantest::HumanoidAvatar avatar(options);
    avatar.AxesOf(strovan::human::kLeftUpperArm).m_PreQ = humantest::AxisAngle(0, 0, 1, 0.5f);
    avatar.AxesOf(strovan::human::kLeftUpperArm).m_PostQ = humantest::AxisAngle(1, 0, 0, 0.3f);
    avatar.AxesOf(strovan::human::kHead).m_PreQ = humantest::AxisAngle(0, 1, 0, -0.4f);

    // One game object per avatar node below the root, each named after its node; the node
    // IDs become the hashes of their paths.
    Orvex::GameObject& figure = MakeGameObject("figure");
    const strovan::animation::Skeleton& skeleton = avatar.AvatarSkeleton();
    std::vector<Transform*> transforms{figure.GetTransformPtr()};
    std::vector<uint32_t> paths{0};
    uint32_t* ids = const_cast<uint32_t*>(skeleton.m_ID.Get());
    ids[0] = 0;
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        const std::string name = "node" + std::to_string(i);
        Orvex::GameObject& node = MakeGameObject(name.c_str());
        const int32_t parent = skeleton.Parent(int32_t(i));
        node.GetTransformPtr()->SetParent(transforms[size_t(parent)]);
        transforms.push_back(node.GetTransformPtr());
        paths.push_back(AppendPathComponent(paths[size_t(parent)], name.c_str()));
        ids[i] = paths.back();
    }

    AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
    m_Assets.push_back(controller->GetInstanceID());
    ControllerRows rows;
    StateMachineRow machine;
    StateRow pose("Pose");
    pose.loop = true;
    pose.tree = {Leaf(0)};
    machine.states = {pose};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    strovan::memory::ChainedAllocator allocator(4096);
    controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
    controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&BallClip(0.0f, 0.0f, true, "")));
    ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
    animator->SetAvatarConstant(&avatar.Avatar());
    animator->SetRuntimeAnimatorController(controller);
    animator->Rebind();
    ASSERT_TRUE(animator->IsHumanoid());
    Step(*animator, 0.1f);

    auto avatarNode = [&](int32_t bone) {
        return size_t(avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(bone)]);
    };
    for (int32_t bone : {strovan::human::kLeftUpperArm, strovan::human::kHead, strovan::human::kRightLowerLeg,
                         strovan::human::kSpine})
    {
        SCOPED_TRACE(bone);
        const Quaternionf q = transforms[avatarNode(bone)]->GetLocalRotation();
        const strovan::float4 expected = strovan::human::AxesZeroRotation(avatar.AxesOf(bone));
        EXPECT_LT(humantest::RotationDistance(strovan::float4(q.x, q.y, q.z, q.w), expected), 1e-4f);
        const Vector3f t = transforms[avatarNode(bone)]->GetLocalPosition();
        const strovan::float4 defaultT = avatar.AvatarDefaultPose()[int32_t(avatarNode(bone))].t;
        EXPECT_NEAR(t.x, defaultT.x, 1e-5f);
        EXPECT_NEAR(t.y, defaultT.y, 1e-5f);
    }
    // The prop no human bone drives keeps the avatar's default pose.
    const Vector3f prop = transforms[size_t(avatar.PropNode())]->GetLocalPosition();
    EXPECT_NEAR(prop.z, 0.3f, 1e-6f);
    // A bound node destroyed by a script is skipped from then on.
    DestroyGameObjectHierarchy(transforms[avatarNode(strovan::human::kLeftHand)]->GetGameObject());
    Step(*animator, 0.1f);
    EXPECT_TRUE(animator->IsInitialized());
    DestroyGameObjectHierarchy(figure);
}

TEST_F(AnimatorPoseTest, AnimatorFollowsItsAvatarAsset)
{
    humantest::HumanoidAvatar built;
    Avatar* asset = animtest::ProduceObject<Avatar>();
    m_Assets.push_back(asset->GetInstanceID());
    ASSERT_TRUE(asset->SetAvatarConstant(&built.Avatar()));
    ::Animator& animator = MakeWalker();
    animator.SetAvatarInstanceID(asset->GetInstanceID());
    animator.Rebind();
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_TRUE(animator.IsHumanoid());
    Step(animator, 0.1f);

    // A new constant rebinds the Animator on its next update.
    humantest::HumanoidOptions options;
    options.missingBones = {strovan::human::kNeck};
    humantest::HumanoidAvatar other(options);
    ASSERT_TRUE(asset->SetAvatarConstant(&other.Avatar()));
    EXPECT_FALSE(animator.IsInitialized());
    Step(animator, 0.1f);
    EXPECT_TRUE(animator.IsHumanoid());
    EXPECT_EQ(animator.GetEvaluationContext()->avatar, asset->GetAvatarConstant());

    // Once the asset goes, nothing reads its records: the Animator plays generic.
    DestroySingleObject(asset);
    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_FALSE(animator.IsHumanoid());
    Step(animator, 0.1f);
    EXPECT_TRUE(animator.IsInitialized());
    EXPECT_FALSE(animator.IsHumanoid());
}
} // namespace AnimatorPoseTestsFile
