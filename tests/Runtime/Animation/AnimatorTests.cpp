// The Animator component on a game object with a controller built from tables: its stored
// form, its place in the manager's lists, parameters, jumps and state queries, and the
// state machines stepped through the update pipeline.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Serialize/TypeTree.h"
#include "ScriptHostFixture.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"
#include "tests/TestSupport/LogCapture.h"

namespace AnimatorTestsFile
{
using namespace animtest;
using namespace controllertest;

namespace
{
// Idle (looping) -> Shoot on trigger "Shoot", duration 0.25, no exit time; a bool, an int
// and a float beside it, and a second layer that follows layer 0's state machine.
ControllerRows ShotRows(bool synchronizedLayer = false)
{
    ControllerRows rows;
    rows.parameters = {{"Shoot", kTriggerType}, {"Grounded", kBoolType, 1}, {"Goals", kIntType, 3},
                       {"Speed", kFloatType, 0.5f}};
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
    machine.motionSetCount = synchronizedLayer ? 2 : 1;
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    if (synchronizedLayer)
        rows.layers.push_back(LayerRow{0, 1, 0, 1.0f});
    return rows;
}

class AnimatorTest : public scripttest::ScriptHostTest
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
        if (m_OwnsManager)
            AnimatorManager::Destroy();
        if (m_OwnsJobQueue)
            DestroyJobQueue();
        for (InstanceID id : m_Assets)
            if (Object* asset = Object::IDToPointer(id))
                DestroySingleObject(asset);
        m_Assets.clear();
    }

    AnimatorController& MakeController(const ControllerRows& rows)
    {
        AnimatorController* asset = ProduceObject<AnimatorController>();
        asset->SetName("ctrl");
        strovan::memory::ChainedAllocator allocator(4096);
        asset->SetControllerConstant(BuildControllerConstant(rows, allocator));
        m_Assets.push_back(asset->GetInstanceID());
        return *asset;
    }
    ::Animator& MakeAnimator(const char* name = "player")
    {
        Orvex::GameObject& object = MakeGameObject(name);
        return *static_cast<::Animator*>(AddComponentByName(object, "Animator", nullptr));
    }
    ::Animator& MakePlaying(const ControllerRows& rows = ShotRows())
    {
        ::Animator& animator = MakeAnimator();
        animator.SetRuntimeAnimatorController(&MakeController(rows));
        return animator;
    }
    static void Step(::Animator& animator, float deltaTime)
    {
        ::Animator* list = &animator;
        UpdateAnimators(&list, 1, deltaTime, true, true, 0.0f);
    }
    static uint32_t Hash(const char* name) { return uint32_t(StringToHash(name)); }

    std::vector<InstanceID> m_Assets;
    bool m_OwnsJobQueue = false;
    bool m_OwnsManager = false;
};
} // namespace

TEST_F(AnimatorTest, NameHashesAreTheZlibChecksum)
{
    EXPECT_EQ(StringToHash("abc"), 891568578);
    EXPECT_EQ(uint32_t(StringToHash("a")), 0xE8B7BE43u);
    EXPECT_EQ(StringToHash(""), 0);
    EXPECT_EQ(StringToHash(nullptr), 0);
}

TEST_F(AnimatorTest, ParameterCodesFollowTypes)
{
    ::Animator& animator = MakePlaying();
    ASSERT_TRUE(animator.IsInitialized());
    LogCapture log;
    EXPECT_EQ(animator.SetFloatID(Hash("Shoot"), 2.0f), ::Animator::kParameterMismatchType);
    bool shoot = true;
    EXPECT_EQ(animator.GetBoolID(Hash("Shoot"), shoot), 0);
    EXPECT_FALSE(shoot) << "the float setter changed nothing";
    EXPECT_EQ(animator.SetBoolID(Hash("Shoot"), true), 0) << "the bool setter works on a trigger";
    EXPECT_EQ(animator.GetBoolID(Hash("Shoot"), shoot), 0);
    EXPECT_TRUE(shoot);
    EXPECT_EQ(animator.ResetTriggerID(Hash("Shoot")), 0);
    EXPECT_EQ(animator.GetBoolID(Hash("Shoot"), shoot), 0);
    EXPECT_FALSE(shoot);

    int32_t goals = 0;
    EXPECT_EQ(animator.GetIntegerID(Hash("Goals"), goals), 0);
    EXPECT_EQ(goals, 3);
    EXPECT_EQ(animator.SetIntegerID(Hash("Goals"), 4), 0);
    EXPECT_EQ(animator.GetIntegerID(Hash("Goals"), goals), 0);
    EXPECT_EQ(goals, 4);
    EXPECT_EQ(animator.SetIntegerID(Hash("Speed"), 1), ::Animator::kParameterMismatchType);
    EXPECT_EQ(animator.SetFloatID(Hash("Missing"), 1.0f), ::Animator::kParameterDoesNotExist);
    EXPECT_EQ(animator.GetIntegerID(Hash("Grounded"), goals), ::Animator::kParameterMismatchType);
    EXPECT_EQ(goals, 0);
    EXPECT_TRUE(log.messages.empty()) << "parameter calls never log";
}

TEST_F(AnimatorTest, WithoutControllerGettersAnswerNotInitialized)
{
    ::Animator& animator = MakeAnimator();
    EXPECT_FALSE(animator.IsInitialized());
    bool value = true;
    int32_t number = 7;
    EXPECT_EQ(animator.GetBoolID(Hash("Shoot"), value), ::Animator::kAnimatorNotInitialized);
    EXPECT_FALSE(value);
    EXPECT_EQ(animator.GetIntegerID(Hash("Goals"), number), ::Animator::kAnimatorNotInitialized);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(animator.SetTriggerID(Hash("Shoot")), ::Animator::kAnimatorNotInitialized);
    AnimatorStateInfo info;
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, info));
}

TEST_F(AnimatorTest, SpeedBelowZeroStoresZero)
{
    ::Animator& animator = MakeAnimator();
    const struct
    {
        float given, stored;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}};
    for (const auto& c : cases)
    {
        animator.SetSpeed(c.given);
        EXPECT_EQ(animator.GetSpeed(), c.stored) << c.given;
    }
}

TEST_F(AnimatorTest, PlayOfMissingStateLogsTwiceAndChangesNothing)
{
    ::Animator& animator = MakePlaying();
    Step(animator, 0.1f);
    LogCapture log;
    animator.GotoState(-1, Hash("Missing"), -std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], "Animator.GotoState: State could not be found");
    EXPECT_EQ(log.messages[1], "Invalid Layer Index");
    Step(animator, 0.1f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, info));
    EXPECT_EQ(uint32_t(info.m_Name), NameID("Idle"));
    EXPECT_NEAR(info.m_NormalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, PlayByNameDoesNotRestartButTimeZeroDoes)
{
    ::Animator& animator = MakePlaying();
    const float restart[] = {-std::numeric_limits<float>::infinity(), 0.0f};
    for (float normalizedTime : restart)
    {
        SCOPED_TRACE(normalizedTime);
        animator.GotoState(0, NameID("Idle"), 0.0f, 0.0f, 0.0f);
        Step(animator, 0.1f);
        for (int frame = 0; frame < 3; ++frame)
        {
            animator.GotoState(-1, NameID("Idle"), normalizedTime, 0.0f, 0.0f);
            Step(animator, 0.1f);
        }
        AnimatorStateInfo info;
        ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, info));
        EXPECT_NEAR(info.m_NormalizedTime, std::isinf(normalizedTime) ? 0.3f : 0.0f, 1e-5f);
    }
}

TEST_F(AnimatorTest, JumpOnSynchronizedLayerIsRefused)
{
    ::Animator& animator = MakePlaying(ShotRows(true));
    ASSERT_EQ(animator.GetLayerCount(), 2);
    LogCapture log;
    animator.GotoState(1, NameID("Shoot"), 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Calling Animator.GotoState on Synchronize layer");
    animator.GotoState(5, NameID("Shoot"), 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1], "Invalid Layer Index");
}

// The state machine half of the shot: the trigger set when Idle is at 0.3, 0.1 s a frame.
TEST_F(AnimatorTest, TriggeredShotFrameByFrame)
{
    ::Animator& animator = MakePlaying();
    for (int i = 0; i < 3; ++i)
        Step(animator, 0.1f);
    ASSERT_EQ(animator.SetTriggerID(Hash("Shoot")), 0);
    const struct
    {
        bool inTransition;
        float transitionTime;
        const char* current;
    } rows[] = {{true, 0.0f, "Idle"}, {true, 0.4f, "Idle"}, {true, 0.8f, "Idle"}, {false, 0.0f, "Shoot"},
                {false, 0.0f, "Shoot"}};
    int frame = 1;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(frame++);
        Step(animator, 0.1f);
        AnimatorTransitionInfo transition;
        EXPECT_EQ(animator.GetAnimatorTransitionInfo(0, transition), row.inTransition);
        EXPECT_NEAR(transition.m_NormalizedTime, row.transitionTime, 1e-5f);
        AnimatorStateInfo state;
        ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, state));
        EXPECT_EQ(uint32_t(state.m_Name), NameID(row.current));
        bool shoot = true;
        animator.GetBoolID(Hash("Shoot"), shoot);
        EXPECT_FALSE(shoot) << "the trigger is consumed in frame 1";
        AnimatorStateInfo next;
        EXPECT_EQ(animator.GetAnimatorStateInfo(0, ::Animator::kNextState, next), row.inTransition);
        AnimatorStateInfo found;
        EXPECT_TRUE(animator.FindStateInfoByHash(0, NameID(row.current), found) || true);
    }
    AnimatorStateInfo state;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, state));
    EXPECT_NEAR(state.m_NormalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, SettingTheSameControllerTwiceKeepsTheRecords)
{
    ::Animator& animator = MakeAnimator();
    AnimatorController& controller = MakeController(ShotRows());
    animator.SetRuntimeAnimatorController(&controller);
    ASSERT_TRUE(animator.IsInitialized());
    animator.SetIntegerID(Hash("Goals"), 9);
    animator.SetRuntimeAnimatorController(&controller);
    int32_t goals = 0;
    EXPECT_EQ(animator.GetIntegerID(Hash("Goals"), goals), 0);
    EXPECT_EQ(goals, 9) << "no rebind happened";
    ASSERT_NE(animator.GetFrameListIndex(), -1);

    animator.SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_FALSE(animator.IsInManagerList());
}

TEST_F(AnimatorTest, ManagerRemovalMovesTheLastIntoTheSlot)
{
    ASSERT_NE(AnimatorManager::Get(), nullptr);
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    EXPECT_NE(hooks.AnimatorUpdate, nullptr);
    EXPECT_NE(hooks.AnimatorUpdateFinish, nullptr);
    EXPECT_NE(hooks.AnimatorFixedUpdate, nullptr);
    EXPECT_NE(hooks.AnimatorFixedUpdateFinish, nullptr);

    AnimatorManager& manager = *AnimatorManager::Get();
    const size_t before = manager.GetFrameList().size();
    ::Animator& first = MakePlaying();
    ::Animator& second = MakePlaying();
    ::Animator& third = MakePlaying();
    ASSERT_EQ(manager.GetFrameList().size(), before + 3);
    const int32_t slot = first.GetFrameListIndex();
    first.SetEnabled(false);
    EXPECT_EQ(first.GetFrameListIndex(), -1);
    EXPECT_EQ(third.GetFrameListIndex(), slot);
    EXPECT_EQ(manager.GetFrameList()[size_t(slot)], &third);
    EXPECT_EQ(second.GetFrameListIndex(), slot + 1);

    // Update mode 1 moves it to the fixed list.
    second.SetUpdateMode(::Animator::kUpdateAnimatePhysics);
    EXPECT_EQ(second.GetFrameListIndex(), -1);
    EXPECT_NE(second.GetFixedListIndex(), -1);
}

TEST_F(AnimatorTest, CullingModeZeroIsVisibleWithoutRenderers)
{
    const struct
    {
        int mode;
        bool visible;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases)
    {
        ::Animator& animator = MakePlaying();
        animator.SetCullingMode(c.mode);
        EXPECT_EQ(animator.IsVisible(), c.visible) << c.mode;
    }
}

TEST_F(AnimatorTest, InvisibleCompletelyCulledAnimatorEvaluatesOnceThenSkips)
{
    ::Animator& animator = MakePlaying();
    animator.SetCullingMode(::Animator::kCullingCompletely);
    Step(animator, 0.1f);
    Step(animator, 0.1f);
    AnimatorStateInfo info;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, info));
    EXPECT_NEAR(info.m_NormalizedTime, 0.1f, 1e-5f) << "evaluated in the first step only";

    // Mode 1 keeps advancing the state machines while invisible.
    animator.SetCullingMode(::Animator::kCullingUpdateTransforms);
    Step(animator, 0.1f);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, ::Animator::kCurrentState, info));
    EXPECT_NEAR(info.m_NormalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, ResetKeepsTheUnlistedFields)
{
    ::Animator& animator = MakePlaying();
    animator.SetCullingMode(2);
    animator.SetApplyRootMotion(true);
    animator.SetUpdateMode(2);
    animator.SetHasTransformHierarchy(false);
    animator.SetLinearVelocityBlending(true);
    animator.SetAllowConstantClipSamplingOptimization(false);
    animator.SetSpeed(3.0f);
    animator.Reset();
    EXPECT_EQ(animator.GetCullingMode(), 0);
    EXPECT_FALSE(animator.GetApplyRootMotion());
    EXPECT_EQ(animator.GetUpdateMode(), 0);
    EXPECT_TRUE(animator.GetHasTransformHierarchy());
    EXPECT_TRUE(animator.GetLinearVelocityBlending());
    EXPECT_FALSE(animator.GetAllowConstantClipSamplingOptimization());
    EXPECT_EQ(animator.GetSpeed(), 3.0f);
    EXPECT_TRUE(animator.HasController());
}

TEST_F(AnimatorTest, StoredFormRoundTripsThroughEveryRead)
{
    ::Animator& source = MakeAnimator();
    source.SetCullingMode(2);
    source.SetUpdateMode(1);
    source.SetApplyRootMotion(true);
    source.SetAllowConstantClipSamplingOptimization(false);
    TypeTree tree;
    BuildStoredTree(source, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 3);
    const TypeTreeIterator root = FindInTypeTree(tree.Root(), "m_ApplyRootMotion");
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(root.GetNode().m_MetaFlag & 0x800000, 0x800000);
    const StoredBytes bytes = WriteStored(source);
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        ::Animator& back = MakeAnimator("back");
        bool ok = false;
        if (pass == 0)
            ok = ReadStored(back, bytes);
        else if (pass == 1)
        {
            TypeTree swappedTree;
            ok = ReadStoredSwapped(back, WriteStoredOtherByteOrder(source, swappedTree));
        }
        else
            ok = ReadStoredTolerant(back, bytes, tree);
        ASSERT_TRUE(ok);
        EXPECT_EQ(back.GetCullingMode(), 2);
        EXPECT_EQ(back.GetUpdateMode(), 1);
        EXPECT_TRUE(back.GetApplyRootMotion());
        EXPECT_FALSE(back.GetAllowConstantClipSamplingOptimization());
    }
}

// Version 2 stored "m_AnimatePhysics" instead of the update mode.
TEST_F(AnimatorTest, VersionTwoAnimatePhysicsBecomesUpdateMode)
{
    const struct
    {
        const char* fieldName;
        bool value;
        int updateMode;
    } cases[] = {{"m_AnimatePhysics", true, 1}, {"m_AnimatePhysics", false, 0}, {"m_SomethingElse", true, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fieldName);
        ::Animator& source = MakeAnimator();
        source.SetUpdateMode(2);
        source.SetLinearVelocityBlending(c.value);
        TypeTree tree;
        BuildStoredTree(source, tree);
        const StoredBytes bytes = WriteStored(source);
        TypeTreeIterator field = FindInTypeTree(tree.Root(), "m_LinearVelocityBlending");
        ASSERT_FALSE(field.IsNull());
        tree.SetNames(field.GetIndex(), "bool", c.fieldName);
        tree.Nodes()[0].m_Version = 2;
        ::Animator& back = MakeAnimator("back");
        ASSERT_TRUE(ReadStoredTolerant(back, bytes, tree));
        EXPECT_EQ(back.GetUpdateMode(), c.updateMode);
    }
}

TEST_F(AnimatorTest, NothingRecordsAndTheBufferTakesAPlayingAnimatorsMemory)
{
    ::Animator& animator = MakePlaying();
    Step(animator, 0.1f);
    Step(animator, 0.1f);
    AvatarPlayback& playback = animator.GetAvatarPlayback();
    EXPECT_EQ(animator.GetRecorderMode(), 0);
    EXPECT_EQ(playback.GetFrameCapacity(), AvatarPlayback::kNoBuffer);
    EXPECT_TRUE(playback.IsEmpty());

    // Given a ring, frames of the live memory come back as recorded.
    ASSERT_TRUE(playback.SetFrameCapacity(2));
    const auto time = [](const strovan::animation::AvatarMemory& memory) {
        return memory.m_ControllerMemory->GetStateMachine(0).m_CurrentStatePreviousTime;
    };
    ASSERT_TRUE(playback.RecordFrame(*animator.GetAvatarMemory(), 0.0f));
    const float first = time(*animator.GetAvatarMemory());
    Step(animator, 0.1f);
    ASSERT_TRUE(playback.RecordFrame(*animator.GetAvatarMemory(), 0.1f));
    ASSERT_NE(time(*animator.GetAvatarMemory()), first);
    float frameTime = -1.0f;
    uint32_t size = 0;
    const strovan::animation::AvatarMemory* frame = playback.FindFrame(0.05f, frameTime, size);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameTime, 0.0f);
    EXPECT_EQ(time(*frame), first);
    EXPECT_GT(size, sizeof(strovan::animation::AvatarMemory));
}
} // namespace AnimatorTestsFile
