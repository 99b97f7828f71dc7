// The Animator writing its evaluated pose into a child: the triggered shot frame by frame,
// through the state and transition queries and the child's local position.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Transform/Transform.h"
#include "ScriptHostFixture.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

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

class AnimatorPoseTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_OwnsJobQueue = GetJobQueue() == nullptr;
        if (m_OwnsJobQueue)
            CreateJobQueue(2);
        m_OwnsManager = AnimatorManager::Get() == nullptr;
        if (m_OwnsManager)
            AnimatorManager::Create();
    }
    void TearDown() override
    {
        ScriptHostTest::TearDown();
        for (InstanceID id : m_Assets)
            if (Object* asset = Object::IDToPointer(id))
                DestroySingleObject(asset);
        m_Assets.clear();
        if (m_OwnsManager)
            AnimatorManager::Destroy();
        if (m_OwnsJobQueue)
            DestroyJobQueue();
    }

    // A 1 s clip moving "Ball" in x: two dense frames (from, to), or a constant when equal.
    AnimationClip& BallClip(float from, float to, bool loop)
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
        binding.path = AppendPathComponent(0, "Ball");
        binding.attribute = kPositionAttribute;
        binding.classID = kTransformClass;
        clip->GetBindingConstant().genericBindings.push_back(binding);
        clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
        return *clip;
    }

    ::Animator& MakeShooter()
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        strovan::memory::ChainedAllocator allocator(4096);
        controller->SetControllerConstant(BuildControllerConstant(ShotRows(), allocator));
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&BallClip(0.0f, 0.0f, true)));
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&BallClip(0.0f, 1.0f, false)));
        Orvex::GameObject& player = MakeGameObject("player");
        Orvex::GameObject& ball = MakeGameObject("Ball");
        ball.GetTransformPtr()->SetParent(player.GetTransformPtr());
        m_Ball = ball.GetTransformPtr();
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(player, "Animator", nullptr));
        animator->SetRuntimeAnimatorController(controller);
        return *animator;
    }
    static void Step(::Animator& animator, float deltaTime)
    {
        ::Animator* list = &animator;
        UpdateAnimators(&list, 1, deltaTime, true, true, 0.0f);
    }

    strovan::memory::ChainedAllocator m_Blocks{4096};
    std::vector<InstanceID> m_Assets;
    Transform* m_Ball = nullptr;
    bool m_OwnsJobQueue = false;
    bool m_OwnsManager = false;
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
