// The animator and curve classes of the scripting API over their natives: parameters by
// name, Play, the state and transition records, and keyframed curves.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorNatives.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Animator.h"
#include "ScriptHostFixture.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"
#include "tests/TestSupport/LogCapture.h"

namespace AnimatorNativesTestsFile
{
using namespace controllertest;

namespace
{
ControllerRows IdleShootRows()
{
    ControllerRows rows;
    rows.parameters = {{"Shoot", kTriggerType}, {"Goals", kIntType, 3}};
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

class AnimatorApiTest : public scripttest::ScriptHostTest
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
        if (m_Controller != nullptr)
            DestroySingleObject(m_Controller);
        if (m_OwnsManager)
            AnimatorManager::Destroy();
        if (m_OwnsJobQueue)
            DestroyJobQueue();
    }
    Ref<OrvexEngine::Animator> MakeAnimator(bool withController = true)
    {
        Orvex::GameObject& object = MakeGameObject("player");
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(object, "Animator", nullptr));
        if (withController)
        {
            m_Controller = animtest::ProduceObject<AnimatorController>();
            strovan::memory::ChainedAllocator allocator(4096);
            m_Controller->SetControllerConstant(BuildControllerConstant(IdleShootRows(), allocator));
            animator->SetRuntimeAnimatorController(m_Controller);
        }
        return Ref<OrvexEngine::Animator>(dynamic_cast<OrvexEngine::Animator*>(GetManagedWrapperOfObject(animator)));
    }

    AnimatorController* m_Controller = nullptr;
    bool m_OwnsJobQueue = false;
    bool m_OwnsManager = false;
};
} // namespace

TEST_F(AnimatorApiTest, StringToHashOfNames)
{
    EXPECT_EQ(OrvexEngine::Animator::StringToHash("abc"), 891568578);
    EXPECT_EQ(uint32_t(OrvexEngine::Animator::StringToHash("a")), 0xE8B7BE43u);
    EXPECT_EQ(OrvexEngine::Animator::StringToHash(""), 0);
    EXPECT_EQ(OrvexEngine::Animator::StringToHash(nullptr), 0);
}

TEST_F(AnimatorApiTest, ShotTriggerThroughTheApi)
{
    Ref<OrvexEngine::Animator> animator = MakeAnimator();
    ASSERT_TRUE(animator);
    for (int i = 0; i < 3; ++i)
        animator->Update(0.1f);
    ASSERT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.3f, 1e-5f);
    animator->SetTrigger("Shoot");
    EXPECT_TRUE(animator->GetBool("Shoot"));
    const float transitionTimes[] = {0.0f, 0.4f, 0.8f};
    for (float expected : transitionTimes)
    {
        animator->Update(0.1f);
        const OrvexEngine::AnimatorTransitionInfo transition = animator->GetAnimatorTransitionInfo(0);
        EXPECT_NEAR(transition.get_normalizedTime(), expected, 1e-5f);
        EXPECT_NE(transition.get_nameHash() | transition.get_fullPathHash() | transition.m_TransitionType, 0);
        EXPECT_FALSE(animator->GetBool("Shoot"));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }
    animator->Update(0.1f);
    const OrvexEngine::AnimatorTransitionInfo none = animator->GetAnimatorTransitionInfo(0);
    EXPECT_EQ(none.m_FullPath | none.m_Name | none.m_UserName | none.m_TransitionType, 0);
    EXPECT_EQ(none.m_NormalizedTime, 0.0f);
    EXPECT_FALSE(none.m_AnyState);
    const OrvexEngine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Shoot"));
    EXPECT_NEAR(state.get_normalizedTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorApiTest, ParameterErrorsNeitherRaiseNorLog)
{
    Ref<OrvexEngine::Animator> animator = MakeAnimator();
    LogCapture log;
    animator->SetFloat("Shoot", 1.0f);
    EXPECT_FALSE(animator->GetBool("Shoot"));
    animator->SetBool("Shoot", true);
    EXPECT_TRUE(animator->GetBool("Shoot"));
    animator->ResetTrigger("Shoot");
    EXPECT_FALSE(animator->GetBool("Shoot"));
    EXPECT_EQ(animator->GetInteger("Goals"), 3);
    animator->SetInteger("Goals", 5);
    EXPECT_EQ(animator->GetInteger("Goals"), 5);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_FALSE(animator->GetBool(nullptr));
    EXPECT_TRUE(log.messages.empty());

    Ref<OrvexEngine::Animator> bare = MakeAnimator(false);
    EXPECT_FALSE(bare->GetBool("Shoot"));
    EXPECT_EQ(bare->GetInteger("Goals"), 0);
    const OrvexEngine::AnimatorStateInfo zero = bare->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(zero.m_FullPath | zero.m_Name | zero.m_Path | zero.m_Loop, 0);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(AnimatorApiTest, ErrorMessagesNameTheParameter)
{
    const struct
    {
        int code;
        const char* message;
    } cases[] = {{1, "Parameter type 'Speed' does not match."},
                 {2, "Parameter 'Speed' does not exist."},
                 {3, ""},
                 {4, "Parameter 'Speed' is controlled by a curve."},
                 {5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatAnimatorParameterError(c.code, "Speed"), c.message) << c.code;
}

TEST_F(AnimatorApiTest, PlayByNameSearchesLayersAndKeepsAPlayingState)
{
    Ref<OrvexEngine::Animator> animator = MakeAnimator();
    animator->Update(0.1f);
    LogCapture log;
    animator->Play("Missing");
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], "Animator.GotoState: State could not be found");
    EXPECT_EQ(log.messages[1], "Invalid Layer Index");
    for (int frame = 0; frame < 3; ++frame)
    {
        animator->Play("Idle");
        animator->Update(0.1f);
    }
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.4f, 1e-5f);
    animator->Play(OrvexEngine::Animator::StringToHash("Idle"), 0, 0.0f);
    animator->Update(0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime(), 0.0f, 1e-5f);
    animator->Play("Shoot", 0, 0.5f);
    animator->Update(0.0f);
    const OrvexEngine::AnimatorStateInfo shoot = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(shoot.IsName("Shoot"));
    EXPECT_NEAR(shoot.get_normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorApiTest, SpeedAndControllerSetters)
{
    Ref<OrvexEngine::Animator> animator = MakeAnimator();
    ::Animator& native = *static_cast<::Animator*>(animator->GetCachedPtr());
    animator->set_speed(-1.0f);
    EXPECT_EQ(native.GetSpeed(), 0.0f);
    animator->set_speed(2.0f);
    EXPECT_EQ(native.GetSpeed(), 2.0f);
    animator->set_runtimeAnimatorController(nullptr);
    EXPECT_FALSE(native.IsInitialized());
    EXPECT_FALSE(native.HasController());
}

TEST_F(AnimatorApiTest, DestroyedAnimatorRaisesNullReference)
{
    Ref<OrvexEngine::Animator> animator = MakeAnimator();
    DestroyObjectImmediate(static_cast<::Animator*>(animator->GetCachedPtr()));
    EXPECT_THROW(animator->SetTrigger("Shoot"), NullReferenceException);
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(0), NullReferenceException);
}

TEST_F(AnimatorApiTest, StateRecordNameTests)
{
    OrvexEngine::AnimatorStateInfo info;
    const int32_t run = OrvexEngine::Animator::StringToHash("Run");
    const struct
    {
        int32_t name, path, fullPath;
        bool matches;
    } cases[] = {{run, 1, 2, true}, {1, run, 2, true}, {1, 2, run, true}, {1, 2, 3, false}};
    for (const auto& c : cases)
    {
        info.m_Name = c.name;
        info.m_Path = c.path;
        info.m_FullPath = c.fullPath;
        EXPECT_EQ(info.IsName("Run"), c.matches);
    }
    OrvexEngine::AnimatorTransitionInfo transition;
    transition.m_TransitionType = 2;
    EXPECT_TRUE(transition.get_entry());
    EXPECT_FALSE(transition.get_exit());
    transition.m_TransitionType = 4;
    EXPECT_TRUE(transition.get_exit());
    transition.m_UserName = run;
    EXPECT_TRUE(transition.IsUserName("Run"));
    EXPECT_FALSE(transition.IsName("Run"));
}

TEST_F(AnimatorApiTest, CurvesEvaluateAndSortTheirKeys)
{
    Ref<OrvexEngine::AnimationCurve> line = OrvexEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(line->Evaluate(0.5f), 1.0f);

    ScriptArray<OrvexEngine::Keyframe> keys = ScriptArray<OrvexEngine::Keyframe>::New(3);
    keys[0] = OrvexEngine::Keyframe(2.0f, 20.0f, 0.0f, 0.0f);
    keys[1] = OrvexEngine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f);
    keys[2] = OrvexEngine::Keyframe(1.0f, 10.0f, 0.0f, 0.0f);
    Ref<OrvexEngine::AnimationCurve> curve = NewScriptObject<OrvexEngine::AnimationCurve>(keys);
    const auto& native = *static_cast<AnimationCurveTpl<float>*>(curve->m_Ptr);
    ASSERT_EQ(native.GetKeyCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(native.GetKey(i).time, float(i));
    EXPECT_EQ(native.GetPreInfinity(), 2);
    EXPECT_EQ(native.GetPostInfinity(), 2);

    Ref<OrvexEngine::AnimationCurve> empty = NewScriptObject<OrvexEngine::AnimationCurve>();
    EXPECT_EQ(static_cast<AnimationCurveTpl<float>*>(empty->m_Ptr)->GetKeyCount(), 0);
    // A curve whose native part is gone raises with "GetRef".
    void* kept = empty->m_Ptr;
    empty->m_Ptr = nullptr;
    try
    {
        empty->Evaluate(0.0f);
        ADD_FAILURE() << "no exception";
    }
    catch (const NullReferenceException& e)
    {
        EXPECT_EQ(e.get_Message().View(), "GetRef");
    }
    empty->m_Ptr = kept;
}
} // namespace AnimatorNativesTestsFile
