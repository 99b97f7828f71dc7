// Behaviour messages over a stand-in Animator: range lookup by state and layer, skipped
// behaviours, unknown message IDs, and the state-machine step stopping when the Animator
// drops its controller memory during a sub-state-machine message.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/BehaviourSender.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptHostFixture.h"
#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include "tests/Runtime/Animation/Controller/ControllerHarness.h"
#include "tests/TestSupport/LogCapture.h"

namespace BehaviourSenderTestsFile
{
using namespace strovan::animation;

namespace
{
int CountOf(const LogCapture& capture, const std::string& message)
{
    int n = 0;
    for (const std::string& m : capture.messages)
        n += m == message;
    return n;
}

// Keeps its controller memory for the first `keepFor` questions.
class StandInAnimator : public IStateMachineBehaviourSender
{
public:
    bool IsInitialized() const override { return ++asked <= keepFor; }
    const PPtr<MonoBehaviour>* GetStateMachineBehaviours(uint32_t& count) const override
    {
        count = uint32_t(behaviours.size());
        return behaviours.empty() ? nullptr : behaviours.data();
    }
    const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() const override
    {
        return &description;
    }
    Object* GetAnimator() override { return nullptr; }

    void AddRange(uint32_t stateID, int32_t layer, std::vector<uint32_t> indices)
    {
        StateKey key;
        key.m_StateID = stateID;
        key.m_LayerIndex = layer;
        StateRange range;
        range.m_StartIndex = uint32_t(description.m_StateMachineBehaviourIndices.size());
        range.m_Count = uint32_t(indices.size());
        description.m_StateMachineBehaviourRanges.push_back(std::make_pair(key, range));
        for (uint32_t i : indices)
            description.m_StateMachineBehaviourIndices.push_back(i);
    }

    StateMachineBehaviourVectorDescription description;
    std::vector<PPtr<MonoBehaviour>> behaviours;
    mutable int asked = 0;
    int keepFor = 1000;
};

class BehaviourSenderTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        Game::DefineAnimationTestScriptClasses();
    }
    PPtr<MonoBehaviour> Behaviour(bool enabled = true)
    {
        MonoBehaviour& b = AddScript(MakeGameObject("Behaviour"), Game::EventReceiver::StaticClass());
        b.SetEnabled(enabled);
        return PPtr<MonoBehaviour>(&b);
    }
};
} // namespace

TEST_F(BehaviourSenderTest, UnknownMessageIDsAreLoggedOncePerLiveBehaviour)
{
    StandInAnimator animator;
    animator.behaviours = {Behaviour(), Behaviour(), Behaviour(false), PPtr<MonoBehaviour>()};
    // Index 9 lies beyond the list; 2 is disabled, 3 missing: only 0 and 1 are reached.
    animator.AddRange(77, 0, {0, 9, 1, 2, 3});
    const BehaviourSender sender = MakeBehaviourSender(animator);
    LogCapture capture;
    int dummyInfo = 0;
    EXPECT_FALSE(SendStateMessage(sender, 77, &dummyInfo, 0, 0x80));
    EXPECT_EQ(CountOf(capture, "Unknow Message ID: 80"), 2);
}

TEST_F(BehaviourSenderTest, BehavioursWithoutTheMethodAreSkippedSilently)
{
    StandInAnimator animator;
    animator.behaviours = {Behaviour()};
    animator.AddRange(77, 1, {0});
    const BehaviourSender sender = MakeBehaviourSender(animator);
    LogCapture capture;
    int dummyInfo = 0;
    EXPECT_FALSE(SendStateMessage(sender, 77, &dummyInfo, 1, kMessageOnStateUpdate));
    EXPECT_FALSE(SendStateMessage(sender, 77, &dummyInfo, 0, 0x80)) << "layer 0 has no range";
    EXPECT_EQ(CountOf(capture, "Unknow Message ID: 80"), 0);
    EXPECT_EQ(animator.asked, 1);
}

TEST_F(BehaviourSenderTest, ADroppedControllerStopsTheRange)
{
    StandInAnimator animator;
    animator.behaviours = {Behaviour(), Behaviour()};
    animator.AddRange(5, 0, {0, 1});
    animator.keepFor = 1;
    const BehaviourSender sender = MakeBehaviourSender(animator);
    LogCapture capture;
    int dummyInfo = 0;
    SendStateMessage(sender, 5, &dummyInfo, 0, 0x80);
    EXPECT_EQ(CountOf(capture, "Unknow Message ID: 80"), 1);
}

TEST_F(BehaviourSenderTest, SubStateMachineMessagesAreKeyedUnderLayerZero)
{
    StandInAnimator atZero, atOne;
    atZero.behaviours = atOne.behaviours = {Behaviour()};
    atZero.AddRange(40, 0, {0});
    atOne.AddRange(40, 1, {0});
    SendStateMachineMessage(MakeBehaviourSender(atZero), 40, kMessageOnStateMachineEnter);
    SendStateMachineMessage(MakeBehaviourSender(atOne), 40, kMessageOnStateMachineEnter);
    EXPECT_EQ(atZero.asked, 1) << "the range was found and walked";
    EXPECT_EQ(atOne.asked, 0);
}

namespace
{
// Idle → (trigger "Go") → entry selector → B.
controllertest::ControllerRows SelectorRows()
{
    using namespace controllertest;
    ControllerRows rows;
    rows.parameters = {{"Go", kTriggerType}};
    StateMachineRow machine;
    StateRow idle("Idle");
    idle.tree = {Leaf(1)};
    TransitionRow go;
    go.destination = 30000;
    go.conditions = {{kConditionIf, "Go"}};
    idle.transitions = {go};
    StateRow b("B");
    b.tree = {Leaf(2)};
    machine.states = {idle, b};
    SelectorRow entry;
    entry.transitions = {{1, {}}};
    machine.selectors = {entry};
    rows.machines = {machine};
    rows.layers = {controllertest::LayerRow{}};
    return rows;
}
} // namespace

TEST(BehaviourSenderStep, TheStepStopsWhenTheAnimatorDropsItsMemoryInASubStateMachineMessage)
{
    for (const bool keeps : {true, false})
    {
        controllertest::ControllerHarness harness(SelectorRows(), {1.0f, 1.0f});
        ASSERT_TRUE(harness.Ready());
        harness.Step(0.1f);
        harness.Values().m_BoolValues[0] = true;
        StandInAnimator animator;
        animator.keepFor = keeps ? 1000 : 0;
        const BehaviourSender sender = MakeBehaviourSender(animator);
        EvaluateStateMachines(0.1f, &harness.Memory(), harness.Scratch(), &harness.Constant(), &harness.ClipSet(),
                              &sender);
        EXPECT_GT(animator.asked, 0);
        if (keeps)
        {
            EXPECT_EQ(harness.Machine().m_NextStateIndex, 1u);
            EXPECT_FALSE(harness.Values().m_BoolValues[0]) << "the trigger was consumed and reset";
        }
        else
        {
            EXPECT_EQ(harness.Machine().m_NextStateIndex, 0u) << "nothing written after the message";
            EXPECT_TRUE(harness.Values().m_BoolValues[0]) << "the trigger reset did not run";
        }
    }
}
} // namespace BehaviourSenderTestsFile
