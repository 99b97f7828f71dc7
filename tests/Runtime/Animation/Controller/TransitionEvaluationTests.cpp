// Conditions, exit times, triggers and selector chains as a state machine step tests them.
#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/TransitionEvaluation.h"
#include "tests/Runtime/Animation/Controller/ControllerTestSupport.h"

namespace TransitionEvaluationTestsFile
{
using namespace controllertest;
using strovan::memory::ChainedAllocator;

namespace
{
class TransitionEvaluationTest : public ::testing::Test
{
protected:
    ControllerConstant& Build(const ControllerRows& rows)
    {
        m_Controller = BuildControllerConstant(rows, m_Allocator);
        EXPECT_NE(m_Controller, nullptr);
        return *m_Controller;
    }
    ControllerRows ParameterRows()
    {
        ControllerRows rows;
        rows.parameters = {{"Count", kIntType, 5}, {"Speed", kFloatType, 5.0f}, {"Jump", kTriggerType, 1},
                           {"Grounded", kBoolType, 0}, {"Odd", 2, 1}};
        return rows;
    }
    bool Holds(uint32_t mode, const char* parameter, float threshold)
    {
        ConditionConstant condition;
        condition.m_ConditionMode = mode;
        condition.m_EventID = NameID(parameter);
        condition.m_EventThreshold = threshold;
        return EvaluateCondition(condition, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues);
    }

    ChainedAllocator m_Allocator{4096};
    ControllerConstant* m_Controller = nullptr;
};
} // namespace

TEST_F(TransitionEvaluationTest, ConditionsHoldOnlyForTheirParameterTypes)
{
    Build(ParameterRows());
    struct Row
    {
        uint32_t mode;
        const char* parameter;
        float threshold;
        bool holds;
    };
    const Row rows[] = {
        {kConditionGreater, "Count", 4.5f, true},   {kConditionLess, "Count", 4.5f, false},
        {kConditionEquals, "Count", 5.0f, true},    {kConditionNotEqual, "Count", 5.0f, false},
        {kConditionNotEqual, "Count", 4.0f, true},  {kConditionEquals, "Speed", 5.0f, false},
        {kConditionNotEqual, "Speed", 4.0f, false}, {kConditionGreater, "Speed", 4.9f, true},
        {kConditionLess, "Speed", 5.1f, true},      {kConditionIf, "Count", 0.0f, false},
        {kConditionIf, "Jump", 0.0f, true},         {kConditionIfNot, "Jump", 0.0f, false},
        {kConditionIf, "Grounded", 0.0f, false},    {kConditionIfNot, "Grounded", 0.0f, true},
        {kConditionGreater, "Grounded", -1.0f, false}, {0, "Count", 0.0f, false},
        {5, "Count", 0.0f, false},                  {8, "Count", 0.0f, false},
        {kConditionGreater, "Missing", -1.0f, false}, {kConditionIf, "Odd", 0.0f, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Holds(row.mode, row.parameter, row.threshold), row.holds)
            << "mode " << row.mode << " on " << row.parameter << " against " << row.threshold;
}

TEST_F(TransitionEvaluationTest, ExitTimes)
{
    Build(ParameterRows());
    struct Row
    {
        float exitTime;
        float from, to;
        bool fires;
        float overshoot;
    };
    const Row rows[] = {
        {0.75f, 1.70f, 1.80f, true, 0.05f}, {0.75f, 1.60f, 1.70f, false, 0.0f}, {2.5f, 2.4f, 2.6f, true, 0.1f},
        {2.5f, 3.4f, 3.6f, false, 0.0f},    {1.0f, 0.9f, 1.1f, true, 0.1f},     {0.2f, 0.9f, 1.1f, false, 0.0f},
        {0.05f, 0.9f, 1.1f, true, 0.05f},   {0.75f, 0.75f, 0.8f, false, 0.0f},  {0.75f, 0.7f, 0.75f, true, 0.0f},
    };
    for (const Row& row : rows)
    {
        TransitionConstant transition;
        transition.m_HasExitTime = true;
        transition.m_ExitTime = row.exitTime;
        const TransitionResult result =
            EvaluateTransition(transition, row.to, row.from, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues);
        EXPECT_EQ(result.taken, row.fires) << row.exitTime << ": " << row.from << " -> " << row.to;
        EXPECT_NEAR(result.overshoot, row.overshoot, 1e-5f) << row.exitTime << ": " << row.from << " -> " << row.to;
    }
}

TEST_F(TransitionEvaluationTest, TransitionNeedsAnExitTimeOrACondition)
{
    ControllerRows rows = ParameterRows();
    StateMachineRow machine;
    TransitionRow bare, gated, exitAndGate;
    gated.conditions = {{kConditionIf, "Grounded"}};
    exitAndGate.hasExitTime = true;
    exitAndGate.exitTime = 0.5f;
    exitAndGate.conditions = {{kConditionGreater, "Count", 1.0f}, {kConditionIf, "Grounded"}};
    StateRow state{"A"};
    state.transitions = {bare, gated, exitAndGate};
    machine.states = {state};
    rows.machines = {machine};
    Build(rows);
    const StateConstant& a = *m_Controller->m_StateMachineArray[0]->m_StateConstantArray[0];
    const ValueArray& values = *m_Controller->m_DefaultValues;
    EXPECT_FALSE(EvaluateTransition(*a.m_TransitionConstantArray[0], 5.0f, 0.0f, m_Controller->m_Values.Get(), values).taken);
    EXPECT_FALSE(EvaluateTransition(*a.m_TransitionConstantArray[1], 0.5f, 0.4f, m_Controller->m_Values.Get(), values).taken);
    // The exit passes but the second condition fails.
    EXPECT_FALSE(EvaluateTransition(*a.m_TransitionConstantArray[2], 0.6f, 0.4f, m_Controller->m_Values.Get(), values).taken);
    values.m_BoolValues[1] = true;
    EXPECT_TRUE(EvaluateTransition(*a.m_TransitionConstantArray[1], 0.5f, 0.4f, m_Controller->m_Values.Get(), values).taken);
    const TransitionResult both =
        EvaluateTransition(*a.m_TransitionConstantArray[2], 0.6f, 0.4f, m_Controller->m_Values.Get(), values);
    EXPECT_TRUE(both.taken);
    EXPECT_NEAR(both.overshoot, 0.1f, 1e-6f);
}

TEST_F(TransitionEvaluationTest, SelectorsLeadToTheFirstPassingTransition)
{
    ControllerRows rows = ParameterRows();
    StateMachineRow machine;
    machine.states = {StateRow{"A"}, StateRow{"B"}, StateRow{"C"}};
    SelectorRow entry;
    entry.transitions = {{2, {{kConditionIf, "Grounded"}}}, {30001, {{kConditionIf, "Jump"}}}, {1, {}}};
    SelectorRow exit;
    exit.isEntry = false;
    exit.transitions = {{30002, {{kConditionIfNot, "Grounded"}}}};
    SelectorRow last;
    last.transitions = {{2, {}}};
    machine.selectors = {entry, exit, last};
    rows.machines = {machine};
    Build(rows);
    const StateMachineConstant& m = *m_Controller->m_StateMachineArray[0];
    uint8_t triggers[2] = {0, 0};
    uint32_t type = 0;
    // 30002 is the third selector: straight to C.
    EXPECT_EQ(ResolveDestination(m, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues, 30002, triggers, type), 2u);
    EXPECT_EQ(type, 2u);
    // Entry: Grounded is false, Jump true leads through the exit selector to the last.
    type = 0;
    EXPECT_EQ(ResolveDestination(m, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues, 30000, triggers, type), 2u);
    EXPECT_EQ(type, 6u);
    EXPECT_EQ(triggers[0], 1) << "the trigger the entry tested is consumed";
    EXPECT_EQ(ResolveDestination(m, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues, 1, triggers, type), 1u);
    EXPECT_EQ(ResolveDestination(m, m_Controller->m_Values.Get(), *m_Controller->m_DefaultValues, kNoDestination, triggers, type), 0u);
}

TEST_F(TransitionEvaluationTest, SelectorChainThatComesBackEndsInStateZero)
{
    ControllerRows rows = ParameterRows();
    StateMachineRow machine;
    machine.states = {StateRow{"A"}, StateRow{"B"}};
    SelectorRow first, second;
    first.transitions = {{30001, {}}};
    second.transitions = {{30000, {}}};
    machine.selectors = {first, second};
    rows.machines = {machine};
    Build(rows);
    uint32_t type = 0;
    EXPECT_EQ(ResolveDestination(*m_Controller->m_StateMachineArray[0], m_Controller->m_Values.Get(),
                                 *m_Controller->m_DefaultValues, 30000, nullptr, type),
              0u);
}
} // namespace TransitionEvaluationTestsFile
