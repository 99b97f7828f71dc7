// State-machine steps through the harness: a triggered transition frame by frame, exit
// times with zero duration, triggers shared by state machines and state jumps.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/Runtime/Animation/Controller/ControllerHarness.h"

namespace StateMachineEvaluationTestsFile
{
using namespace controllertest;

TEST(StateMachineEvaluation, TriggeredTransitionFrameByFrame)
{
    ControllerHarness harness(IdleShootRows(), {1.0f, 1.0f});
    ASSERT_TRUE(harness.Ready());
    for (int i = 0; i < 3; ++i)
        harness.Step(0.1f);
    ASSERT_NEAR(harness.Output().current.normalizedTime, 0.3f, 1e-5f);
    harness.Values().m_BoolValues[0] = true;

    struct Row
    {
        bool inTransition;
        float transitionTime;
        float weight;
        float idle, shoot;
        uint32_t idleMessages, shootMessages;
    };
    const Row rows[] = {
        {true, 0.0f, 0.0f, 0.4f, 0.0f, 28, 25},
        {true, 0.4f, 0.4f, 0.5f, 0.1f, 28, 28},
        {true, 0.8f, 0.8f, 0.6f, 0.2f, 28, 28},
        {false, 0.0f, 1.0f, 0.7f, 0.3f, 26, 28},
    };
    int step = 1;
    for (const Row& row : rows)
    {
        harness.Step(0.1f);
        const StateMachineMemory& memory = harness.Machine();
        const StateMachineScratch& out = harness.Output();
        EXPECT_EQ(memory.m_InTransition, row.inTransition) << "step " << step;
        EXPECT_NEAR(memory.m_TransitionTime, row.transitionTime, 1e-5f) << "step " << step;
        EXPECT_NEAR(out.transitionWeight, row.weight, 1e-5f) << "step " << step;
        EXPECT_NEAR(out.current.normalizedTime, row.idle, 1e-5f) << "step " << step;
        EXPECT_NEAR(out.next.normalizedTime, row.shoot, 1e-5f) << "step " << step;
        EXPECT_EQ(out.current.messages, row.idleMessages) << "step " << step;
        EXPECT_EQ(out.next.messages, row.shootMessages) << "step " << step;
        EXPECT_FALSE(harness.Values().m_BoolValues[0]) << "the trigger was consumed, step " << step;
        ++step;
    }
    harness.Step(0.1f);
    EXPECT_EQ(harness.Machine().m_CurrentStateIndex, 1u);
    EXPECT_FALSE(harness.Machine().m_InTransition);
    EXPECT_NEAR(harness.Output().current.normalizedTime, 0.4f, 1e-5f);
    EXPECT_EQ(harness.Output().current.messages, 28u);
    EXPECT_EQ(harness.Output().current.fullPathID, NameID("Shoot"));
    ASSERT_EQ(harness.Output().current.leafLists[0].count, 1u);
    EXPECT_EQ(harness.Output().current.leafLists[0].clipIndices[0], 1);
}

TEST(StateMachineEvaluation, FirstEvaluationEntersTheCurrentState)
{
    ControllerHarness harness(IdleShootRows(), {1.0f, 1.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Memory().m_FirstEval = 1;
    harness.Step(0.1f);
    EXPECT_EQ(harness.Output().current.messages, 25u);
    harness.Memory().m_FirstEval = 2;
    harness.Step(0.1f);
    EXPECT_EQ(harness.Output().current.messages, 28u);
}

TEST(StateMachineEvaluation, ZeroDurationExitTimeCompletesInTheSameStep)
{
    ControllerRows rows;
    StateMachineRow machine;
    StateRow a("A");
    a.loop = true;
    a.tree = {Leaf(1)};
    TransitionRow toB;
    toB.destination = 1;
    toB.hasExitTime = true;
    toB.exitTime = 0.5f;
    toB.duration = 0.0f;
    a.transitions = {toB};
    StateRow b("B");
    b.tree = {Leaf(2)};
    machine.states = {a, b};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    ControllerHarness harness(rows, {2.0f, 1.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.8f); // A, 2 s long, goes 0 -> 0.4
    EXPECT_EQ(harness.Machine().m_CurrentStateIndex, 0u);
    EXPECT_NEAR(harness.Machine().m_CurrentStateDuration, 2.0f, 1e-5f);
    harness.Step(0.4f); // 0.4 -> 0.6 crosses 0.5 with overshoot 0.1 (0.2 s)
    EXPECT_EQ(harness.Machine().m_CurrentStateIndex, 1u);
    EXPECT_FALSE(harness.Machine().m_InTransition);
    EXPECT_EQ(harness.Output().transitionWeight, 1.0f);
    EXPECT_EQ(harness.Output().current.messages, 26u);
    EXPECT_EQ(harness.Output().next.messages, 25u);
    // B starts at the overshoot's time: 0.2 s into its 1 s.
    EXPECT_NEAR(harness.Output().next.normalizedTime, 0.2f, 1e-5f);
}

TEST(StateMachineEvaluation, TriggerFiresEveryStateMachineThatTestsIt)
{
    ControllerRows rows;
    rows.parameters = {{"Go", kTriggerType}, {"Later", kTriggerType}, {"Grounded", kBoolType}};
    for (int i = 0; i < 2; ++i)
    {
        StateMachineRow machine;
        StateRow a("A"), b("B");
        a.tree = {Leaf(1)};
        b.tree = {Leaf(2)};
        TransitionRow go;
        go.destination = 1;
        go.duration = 0.5f;
        go.conditions = {{kConditionIf, "Go"}};
        TransitionRow blocked;
        blocked.destination = 1;
        blocked.conditions = {{kConditionIf, "Later"}, {kConditionIf, "Grounded"}};
        a.transitions = {blocked, go};
        machine.states = {a, b};
        rows.machines.push_back(machine);
        rows.layers.push_back(LayerRow{uint32_t(i), 0, 0, 1.0f});
    }
    ControllerHarness harness(rows, {1, 1, 1, 1});
    ASSERT_TRUE(harness.Ready());
    harness.Values().m_BoolValues[0] = true;
    harness.Values().m_BoolValues[1] = true;
    harness.Step(0.1f);
    EXPECT_TRUE(harness.Machine(0).m_InTransition);
    EXPECT_TRUE(harness.Machine(1).m_InTransition);
    EXPECT_EQ(harness.Machine(1).m_TransitionIndex, 1);
    EXPECT_FALSE(harness.Values().m_BoolValues[0]);
    EXPECT_TRUE(harness.Values().m_BoolValues[1]) << "a trigger no taken transition consumed stays set";
}

TEST(StateMachineEvaluation, StateJumpStartsATransitionToTheNamedState)
{
    ControllerHarness harness(IdleShootRows(), {1.0f, 1.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    // An unknown ID stays pending without effect.
    harness.Jump().stateID = NameID("Nowhere");
    harness.Machine().m_ActiveGotoState = true;
    harness.Step(0.1f);
    EXPECT_TRUE(harness.Machine().m_ActiveGotoState);
    EXPECT_FALSE(harness.Machine().m_InTransition);

    harness.Jump().stateID = NameID("Shoot");
    harness.Jump().normalizedTime = 0.5f;
    harness.Jump().transitionDuration = 0.2f;
    harness.Jump().transitionTime = 0.0f;
    harness.Step(0.1f);
    const StateMachineMemory& memory = harness.Machine();
    EXPECT_FALSE(memory.m_ActiveGotoState);
    EXPECT_TRUE(memory.m_InTransition);
    EXPECT_TRUE(memory.m_InDynamicTransition);
    EXPECT_EQ(memory.m_NextStateIndex, 1u);
    EXPECT_EQ(memory.m_TransitionIndex, -1);
    EXPECT_NEAR(memory.m_TransitionTime, 0.5f, 1e-5f);
    EXPECT_EQ(harness.Output().next.messages, 25u);
    EXPECT_EQ(harness.Output().next.fullPathID, NameID("Shoot"));
    EXPECT_NEAR(harness.Output().next.normalizedTime, 0.5f, 1e-5f);
    harness.Step(0.1f);
    // The jump's 0.2 s at 0.1 s a step completes now; Shoot goes on from its own time.
    EXPECT_EQ(harness.Machine().m_CurrentStateIndex, 1u);
    EXPECT_EQ(harness.Output().current.messages, 26u);
    EXPECT_NEAR(harness.Output().next.normalizedTime, 0.6f, 1e-5f);
    EXPECT_NEAR(harness.Machine().m_CurrentStatePreviousTime, 0.6f, 1e-5f);
}

TEST(StateMachineEvaluation, AStateWithNothingToTestStepsAsOneWhoseTransitionsAllFail)
{
    // The same looping state with no transitions, with a failing one of its own, and with a
    // failing any-state one: every step must leave the same times, weights and records.
    auto rowsWith = [](bool own, bool anyState) {
        ControllerRows rows = IdleShootRows();
        StateMachineRow& machine = rows.machines[0];
        TransitionRow toShoot = machine.states[0].transitions[0];
        machine.states[0].transitions.clear();
        if (own)
            machine.states[0].transitions = {toShoot};
        if (anyState)
            machine.anyState = {toShoot};
        return rows;
    };
    ControllerHarness none(rowsWith(false, false), {0.7f, 1.0f});
    ControllerHarness own(rowsWith(true, false), {0.7f, 1.0f});
    ControllerHarness anyState(rowsWith(false, true), {0.7f, 1.0f});
    ASSERT_TRUE(none.Ready() && own.Ready() && anyState.Ready());
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; };
    for (int step = 0; step < 6; ++step)
    {
        const float dt = 0.13f + 0.01f * float(step);
        none.Step(dt);
        for (ControllerHarness* general : {&own, &anyState})
        {
            general->Step(dt);
            const StateMachineMemory& a = none.Machine();
            const StateMachineMemory& b = general->Machine();
            const StateMachineScratch& x = none.Output();
            const StateMachineScratch& y = general->Output();
            const char* which = general == &own ? "own" : "any state";
            EXPECT_EQ(a.m_CurrentStateIndex, b.m_CurrentStateIndex) << which << " step " << step;
            EXPECT_EQ(a.m_InTransition, b.m_InTransition) << which << " step " << step;
            EXPECT_EQ(a.m_TransitionIndex, b.m_TransitionIndex) << which << " step " << step;
            EXPECT_TRUE(same(a.m_CurrentStatePreviousTime, b.m_CurrentStatePreviousTime)) << which << " step " << step;
            EXPECT_TRUE(same(a.m_CurrentStateDuration, b.m_CurrentStateDuration)) << which << " step " << step;
            EXPECT_TRUE(same(a.m_TransitionTime, b.m_TransitionTime)) << which << " step " << step;
            EXPECT_TRUE(same(x.transitionWeight, y.transitionWeight)) << which << " step " << step;
            EXPECT_EQ(x.interrupted, y.interrupted) << which << " step " << step;
            EXPECT_TRUE(same(x.current.normalizedTime, y.current.normalizedTime)) << which << " step " << step;
            EXPECT_TRUE(same(x.current.previousNormalizedTime, y.current.previousNormalizedTime))
                << which << " step " << step;
            EXPECT_EQ(x.current.messages, y.current.messages) << which << " step " << step;
            EXPECT_EQ(x.next.messages, y.next.messages) << which << " step " << step;
            ASSERT_EQ(x.current.leafLists[0].count, y.current.leafLists[0].count) << which << " step " << step;
            EXPECT_TRUE(same(x.current.leafLists[0].weights[0], y.current.leafLists[0].weights[0]))
                << which << " step " << step;
            EXPECT_EQ(x.next.leafLists[0].count, 0u) << which << " step " << step;
        }
    }
    EXPECT_FALSE(none.Machine().m_InTransition);
    EXPECT_GT(none.Output().current.normalizedTime, 1.0f) << "the steps went past one loop";

    // With the trigger set, each list that has the transition takes it.
    for (ControllerHarness* harness : {&none, &own, &anyState})
    {
        harness->Values().m_BoolValues[0] = true;
        harness->Step(0.1f);
    }
    EXPECT_FALSE(none.Machine().m_InTransition);
    EXPECT_TRUE(own.Machine().m_InTransition);
    EXPECT_EQ(own.Machine().m_TransitionSourceStateIndex, 0);
    EXPECT_TRUE(anyState.Machine().m_InTransition);
    EXPECT_EQ(anyState.Machine().m_TransitionSourceStateIndex, -1);
}

TEST(StateMachineEvaluation, LeafListsHoldOnlyTheStepsOwnLeaves)
{
    // Walk blends clips 0 and 1 by Speed, Wave plays clip 2; Go switches between them over
    // four steps. Each step's lists hold exactly the leaves of the states it evaluated, with
    // nothing left from a longer list of an earlier step.
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType}, {"Go", kTriggerType}};
    TransitionRow go;
    go.duration = 0.25f;
    go.conditions = {{kConditionIf, "Go"}};
    StateRow walk("Walk"), wave("Wave");
    walk.loop = wave.loop = true;
    walk.tree = LinearBlend("Speed", 1, 2);
    wave.tree = {Leaf(3)};
    TwoStatesBackAndForth(rows, walk, wave, go);
    ControllerHarness harness(rows, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(harness.Ready());
    using Clips = std::vector<int32_t>;
    const struct
    {
        bool go;
        float speed;
        Clips current, next;
    } steps[] = {
        {false, 0.5f, {0, 1}, {}}, {true, 0.5f, {0, 1}, {2}}, {false, 0.5f, {0, 1}, {2}},
        {false, 0.0f, {0}, {2}},   {false, 0.0f, {0}, {2}},   {false, 0.5f, {2}, {}},
        {true, 0.5f, {2}, {0, 1}}, {false, 1.0f, {2}, {1}},   {false, 0.5f, {2}, {0, 1}},
        {false, 0.5f, {2}, {0, 1}}, {false, 0.0f, {0}, {}},   {false, 0.5f, {0, 1}, {}},
    };
    auto listed = [](const LeafList& list) { return Clips(list.clipIndices, list.clipIndices + list.count); };
    int step = 0;
    for (const auto& row : steps)
    {
        harness.Values().m_FloatValues[0] = row.speed;
        harness.Values().m_BoolValues[0] = row.go;
        harness.Step(0.1f);
        const StateMachineScratch& out = harness.Output();
        EXPECT_EQ(listed(out.current.leafLists[0]), row.current) << "step " << step;
        EXPECT_EQ(listed(out.next.leafLists[0]), row.next) << "step " << step;
        // Walk's two leaves share the step at Speed 0.5.
        for (const LeafList* list : {&out.current.leafLists[0], &out.next.leafLists[0]})
        {
            if (list->count == 2)
            {
                EXPECT_NEAR(list->weights[0] + list->weights[1], 1.0f, 1e-6f) << "step " << step;
            }
        }
        ++step;
    }
}

} // namespace StateMachineEvaluationTestsFile
