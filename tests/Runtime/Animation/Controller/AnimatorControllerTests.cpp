// The controller asset's stored form: the blob, the ID names and the behaviour ranges
// through every reader; bad blobs and oversized reserve hints.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"
#include "tests/TestSupport/LibraryRegistrationChecks.h"
#include "tests/TestSupport/LogCapture.h"

namespace AnimatorControllerTestsFile
{
using namespace controllertest;

namespace
{
class AnimatorControllerTest : public animtest::ClipTest
{
protected:
    void TearDown() override
    {
        for (AnimatorController* asset : m_Assets)
            DestroySingleObject(asset);
        m_Assets.clear();
        ClipTest::TearDown();
    }
    AnimatorController& MakeAsset()
    {
        AnimatorController* asset = animtest::ProduceObject<AnimatorController>();
        asset->SetName("ctrl");
        m_Assets.push_back(asset);
        return *asset;
    }
    AnimatorController& MakeFilledAsset(const ControllerRows& rows)
    {
        AnimatorController& asset = MakeAsset();
        strovan::memory::ChainedAllocator allocator(4096);
        asset.SetControllerConstant(BuildControllerConstant(rows, allocator));
        asset.GetTOS()[NameID("Idle")] = "Idle";
        asset.GetTOS()[NameID("Run")] = "Run";
        asset.GetTOS()[NameID("Speed")] = "Speed";
        // Ranges out of key order, as older data may hold them.
        auto& ranges = asset.GetDescriptionForWriting().m_StateMachineBehaviourRanges;
        ranges.push_back({StateKey{NameID("Run"), 0}, StateRange{1, 2}});
        ranges.push_back({StateKey{NameID("Idle"), 1}, StateRange{0, 1}});
        ranges.push_back({StateKey{NameID("Idle"), 0}, StateRange{3, 1}});
        for (uint32_t i = 0; i < 4; ++i)
            asset.GetDescriptionForWriting().m_StateMachineBehaviourIndices.push_back(i);
        asset.SetMultiThreadedStateMachine(false);
        return asset;
    }
    static ControllerRows Rows()
    {
        ControllerRows rows;
        rows.parameters = {{"Speed", kFloatType, 1.0f}};
        StateMachineRow machine;
        StateRow idle("Idle"), run("Run");
        idle.tree = {Leaf(1)};
        run.tree = {Leaf(2)};
        TransitionRow toRun;
        toRun.destination = 1;
        toRun.conditions = {{kConditionGreater, "Speed", 0.5f}};
        idle.transitions = {toRun};
        machine.states = {idle, run};
        rows.machines = {machine};
        rows.layers = {LayerRow{}, LayerRow{0, 0, kLayerBlendingAdditive, 0.25f}};
        return rows;
    }
    static void ExpectLoaded(AnimatorController& asset)
    {
        const ControllerConstant* controller = asset.GetControllerConstant();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->m_LayerArray.count, 2u);
        EXPECT_EQ(controller->m_StateMachineArray[0]->m_StateConstantArray.count, 2u);
        EXPECT_EQ(asset.StringFromID(NameID("Run")), "Run");
        EXPECT_EQ(asset.StringFromID(12345u), "");
        EXPECT_FALSE(asset.GetMultiThreadedStateMachine());
        const StateRange* idle0 = asset.GetStateMachineBehaviourVectorDescription().Find(NameID("Idle"), 0);
        ASSERT_NE(idle0, nullptr);
        EXPECT_EQ(idle0->m_StartIndex, 3u);
        const StateRange* run0 = asset.GetStateMachineBehaviourVectorDescription().Find(NameID("Run"), 0);
        ASSERT_NE(run0, nullptr);
        EXPECT_EQ(run0->m_Count, 2u);
        EXPECT_EQ(asset.GetStateMachineBehaviourVectorDescription().Find(NameID("Run"), 1), nullptr);
    }

    std::vector<AnimatorController*> m_Assets;
};
} // namespace

TEST_F(AnimatorControllerTest, EveryReaderLoadsTheSameAsset)
{
    AnimatorController& source = MakeFilledAsset(Rows());
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);

    AnimatorController& native = MakeAsset();
    ASSERT_TRUE(ReadStored(native, bytes));
    AnimatorController& other = MakeAsset();
    ASSERT_TRUE(ReadStoredSwapped(other, swapped));
    AnimatorController& tolerant = MakeAsset();
    ASSERT_TRUE(ReadStoredTolerant(tolerant, bytes, tree));
    for (AnimatorController* asset : {&native, &other, &tolerant})
    {
        ExpectLoaded(*asset);
        // Sorted on load: the written ranges differ from the source's order only.
        const StoredBytes again = WriteStored(*asset);
        EXPECT_EQ(again.size(), bytes.size());
        AnimatorController& twice = MakeAsset();
        ASSERT_TRUE(ReadStored(twice, again));
        EXPECT_EQ(WriteStored(twice), again);
    }
    EXPECT_EQ(WriteStored(native), WriteStored(tolerant));
    EXPECT_EQ(WriteStored(native), WriteStored(other));
}

TEST_F(AnimatorControllerTest, ControllerWithAnIndexOutsideItIsRefused)
{
    ControllerRows rows = Rows();
    rows.machines[0].states[0].transitions[0].destination = 7;
    AnimatorController& source = MakeFilledAsset(rows);
    const StoredBytes bytes = WriteStored(source);
    AnimatorController& back = MakeAsset();
    LogCapture log;
    ASSERT_TRUE(ReadStored(back, bytes));
    EXPECT_EQ(back.GetControllerConstant(), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("Animator controller refused: state machine 0 state 0 transition 0 leads to state 7 of 2"),
              std::string::npos)
        << log.messages[0];
    // The rest of the asset still loads.
    EXPECT_EQ(back.StringFromID(NameID("Idle")), "Idle");
}

TEST_F(AnimatorControllerTest, OversizedReserveHintIsCappedByTheData)
{
    AnimatorController& source = MakeFilledAsset(Rows());
    StoredBytes bytes = WriteStored(source);
    // "ctrl" (count and four bytes), then the size.
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(bytes.data() + 8, &huge, 4);
    AnimatorController& back = MakeAsset();
    ASSERT_TRUE(ReadStored(back, bytes));
    ExpectLoaded(back);
}

TEST_F(AnimatorControllerTest, AssetWithoutBlobStoresAnEmptyController)
{
    AnimatorController& source = MakeAsset();
    EXPECT_EQ(source.GetControllerConstant(), nullptr);
    EXPECT_TRUE(source.GetMultiThreadedStateMachine());
    const StoredBytes bytes = WriteStored(source);
    AnimatorController& back = MakeAsset();
    ASSERT_TRUE(ReadStored(back, bytes));
    ASSERT_NE(back.GetControllerConstant(), nullptr);
    EXPECT_EQ(back.GetControllerConstant()->m_LayerArray.count, 0u);
    EXPECT_EQ(back.StringFromID(1), "");
}

TEST_F(AnimatorControllerTest, ControllerClassesAreRegisteredByTheLibrary)
{
    ExpectLibraryClassesRegistered({ClassLibrary::Animation});
    EXPECT_EQ(Object::GetSuperClassID(ClassID(AnimatorController)), ClassID(RuntimeAnimatorController));
    EXPECT_EQ(Object::GetSuperClassID(ClassID(RuntimeAnimatorController)), ClassID(NamedObject));
    EXPECT_EQ(Object::Produce(ClassID(RuntimeAnimatorController), 0, kMemBaseObject, ObjectCreationMode::Default), nullptr);
}

TEST_F(AnimatorControllerTest, LoadedControllerFollowsItsLiveClipsOnce)
{
    AnimationClip& run = MakeClip("run");
    AnimationClip& idle = MakeClip("idle");
    AnimatorController& asset = MakeAsset();
    dynamic_array<PPtr<AnimationClip>>& clips = asset.GetAnimationClipsForWriting();
    clips.push_back(PPtr<AnimationClip>(&run));
    clips.push_back(PPtr<AnimationClip>());
    clips.push_back(PPtr<AnimationClip>(&idle));
    asset.AfterLoad(AfterLoadMode::LoadedFromFile);
    asset.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(asset.GetDependencyCount(), 2u) << "the missing clip is not followed";
    EXPECT_EQ(run.GetUserCount(), 1u);
    EXPECT_EQ(idle.GetUserCount(), 1u);

    // A clip that changes reaches the controller, which tells its (here: no) users.
    run.SetName("sprint");

    DestroySingleObject(&asset);
    m_Assets.clear();
    EXPECT_EQ(run.GetUserCount(), 0u) << "a destroyed controller leaves no link behind";
    EXPECT_EQ(idle.GetUserCount(), 0u);
}

TEST_F(AnimatorControllerTest, AClipDestroyedFirstLeavesTheControllerSafe)
{
    AnimationClip& run = MakeClip("run");
    AnimatorController& asset = MakeAsset();
    asset.GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&run));
    asset.UpdateDependencies();
    DestroySingleObject(&run);
    asset.UpdateDependencies();
    EXPECT_EQ(asset.GetDependencyCount(), 0u);
}
} // namespace AnimatorControllerTestsFile
