// The load checks: each index the evaluation follows, broken one at a time, refuses the
// controller with a message naming the fault.
#include <gtest/gtest.h>
#include <functional>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerValidation.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"
#include "tests/TestSupport/LogCapture.h"

namespace ControllerValidationTestsFile
{
using namespace controllertest;

namespace
{
ControllerRows SoundRows()
{
    ControllerRows rows;
    rows.parameters = {{"X", kFloatType}, {"Go", kTriggerType}};
    StateMachineRow machine;
    NodeRow root;
    root.parameter = "X";
    root.children = {1, 2};
    root.thresholds = {0, 1};
    StateRow a("A"), b("B");
    a.tree = {root, Leaf(1), Leaf(2)};
    TransitionRow toB;
    toB.destination = 1;
    a.transitions = {toB};
    SelectorRow entry;
    entry.transitions = {{0, {}}};
    machine.states = {a, b};
    machine.selectors = {entry};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}
} // namespace

TEST(ControllerValidation, EachBrokenIndexIsRefused)
{
    struct Case
    {
        const char* fault;
        std::function<void(ControllerConstant&)> breakIt;
    };
    auto machine = [](ControllerConstant& c) -> StateMachineConstant& { return *c.m_StateMachineArray[0]; };
    auto stateA = [machine](ControllerConstant& c) -> StateConstant& { return *machine(c).m_StateConstantArray[0]; };
    auto root = [stateA](ControllerConstant& c) -> BlendTreeNodeConstant& {
        return *stateA(c).m_BlendTreeConstantArray[0]->m_NodeArray[0];
    };
    const Case cases[] = {
        {"layer 0 plays state machine 3 of 1", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineIndex = 3; }},
        {"layer 0 plays motion set 1", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; }},
        {"starts in state 2 of 2", [machine](ControllerConstant& c) { machine(c).m_DefaultState = 2; }},
        {"transition 0 leads to state 2 of 2",
         [stateA](ControllerConstant& c) { stateA(c).m_TransitionConstantArray[0]->m_DestinationState = 2; }},
        {"transition 0 leads to selector 1 of 1",
         [stateA](ControllerConstant& c) { stateA(c).m_TransitionConstantArray[0]->m_DestinationState = 30001; }},
        {"selector 0 transition 0 leads to state 29999",
         [machine](ControllerConstant& c) {
             machine(c).m_SelectorStateConstantArray[0]->m_TransitionConstantArray[0]->m_Destination = 29999;
         }},
        {"motion set 0 names blend tree 1",
         [stateA](ControllerConstant& c) { stateA(c).m_BlendTreeConstantIndexArray[0] = 1; }},
        {"names child 5 of 3", [root](ControllerConstant& c) { root(c).m_ChildIndices[1] = 5; }},
        {"reaches node 0 twice", [root](ControllerConstant& c) { root(c).m_ChildIndices[1] = 0; }},
        {"thresholds for another child count",
         [root](ControllerConstant& c) { root(c).m_Blend1dData->m_ChildThresholdArray.count = 1; }},
        {"positions for another child count",
         [root](ControllerConstant& c) { root(c).m_BlendType = kBlend2DSimpleDirectional; }},
        {"index 4 beyond its 1 values", [](ControllerConstant& c) { c.m_Values->m_ValueArray[1].m_Index = 4; }},
        {"has 9 motion sets for 1 layers", [machine](ControllerConstant& c) { machine(c).m_MotionSetCount = 9; }},
        {"has no record at 0", [](ControllerConstant& c) { c.m_LayerArray[0] = nullptr; }},
    };
    for (const Case& c : cases)
    {
        strovan::memory::ChainedAllocator allocator(4096);
        ControllerConstant* controller = BuildControllerConstant(SoundRows(), allocator);
        ASSERT_NE(controller, nullptr);
        {
            LogCapture quiet;
            ASSERT_TRUE(ValidateControllerConstant(*controller)) << c.fault;
            EXPECT_TRUE(quiet.messages.empty());
        }
        c.breakIt(*controller);
        LogCapture log;
        EXPECT_FALSE(ValidateControllerConstant(*controller)) << c.fault;
        ASSERT_EQ(log.messages.size(), 1u) << c.fault;
        EXPECT_NE(log.messages[0].find(c.fault), std::string::npos) << log.messages[0];
    }
}
} // namespace ControllerValidationTestsFile
