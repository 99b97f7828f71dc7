// The controller memory and evaluation scratch made from a compiled controller: creation
// values, copied defaults, and refusal when the allocator runs out.
#include <gtest/gtest.h>
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "tests/Runtime/Animation/Controller/ControllerHarness.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "tests/TestSupport/LogCapture.h"

namespace ControllerMemoryTestsFile
{
using namespace controllertest;

namespace
{
// Hands out at most `budget` allocations from a chained allocator, counting every request.
class BudgetAllocator : public strovan::memory::Allocator
{
public:
    explicit BudgetAllocator(uint32_t budget) : m_Budget(budget) {}
    void* Allocate(uint32_t size, uint32_t alignment) override
    {
        ++requests;
        if (requests > m_Budget)
            return nullptr;
        return m_Inner.Allocate(size, alignment);
    }
    void Deallocate(void*) override {}
    uint32_t requests = 0;

private:
    strovan::memory::ChainedAllocator m_Inner{4096};
    uint32_t m_Budget;
};

ControllerRows MemoryRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 2.5f}, {"Jump", kTriggerType, 1}, {"Count", kIntType, 4},
                       {"Spin", kQuaternionType}, {"Grow", kScaleType}};
    StateMachineRow machine;
    machine.states = {StateRow("A"), StateRow("B")};
    machine.defaultState = 1;
    machine.motionSetCount = 2;
    StateMachineRow empty;
    empty.motionSetCount = 0;
    rows.machines = {machine, empty};
    rows.layers = {LayerRow{0, 0, 0, 1.0f}, LayerRow{0, 1, 0, 0.3f}, LayerRow{1, 0, 0, 0.0f}};
    return rows;
}
} // namespace

TEST(ControllerMemory, CreationValuesAndDefaults)
{
    strovan::memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildControllerConstant(MemoryRows(), allocator);
    ASSERT_NE(controller, nullptr);
    ControllerMemory* memory = CreateControllerMemory(*controller, allocator);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_StateMachineCount, 2u);
    EXPECT_EQ(memory->m_LayerCount, 3u);
    EXPECT_FLOAT_EQ(memory->m_LayerWeights.Get()[1], 0.3f);
    const ValueArray& values = *memory->m_Values;
    ASSERT_EQ(values.m_FloatValues.count, 1u);
    EXPECT_FLOAT_EQ(values.m_FloatValues[0], 2.5f);
    ASSERT_EQ(values.m_BoolValues.count, 1u);
    EXPECT_TRUE(values.m_BoolValues[0]);
    EXPECT_EQ(values.m_IntValues[0], 4);
    // Types without defaults in the blob start at their identities.
    ASSERT_EQ(values.m_QuaternionValues.count, 1u);
    EXPECT_EQ(values.m_QuaternionValues[0].w, 1.0f);
    EXPECT_EQ(values.m_ScaleValues[0].x, 1.0f);
    const StateMachineMemory& first = memory->GetStateMachine(0);
    EXPECT_EQ(first.m_CurrentStateIndex, 1u);
    EXPECT_EQ(first.m_TransitionIndex, -1);
    EXPECT_EQ(first.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(first.m_TransitionType, 1u);
    EXPECT_FALSE(first.m_MotionSetAutoWeightArray.IsNull());
    EXPECT_TRUE(memory->GetStateMachine(1).m_MotionSetAutoWeightArray.IsNull());
}

TEST(ControllerMemory, NoLayersGiveNoWeights)
{
    strovan::memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildControllerConstant(ControllerRows{}, allocator);
    ASSERT_NE(controller, nullptr);
    ControllerMemory* memory = CreateControllerMemory(*controller, allocator);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_LayerCount, 0u);
    EXPECT_TRUE(memory->m_LayerWeights.IsNull());
    EXPECT_TRUE(memory->m_StateMachineMemory.IsNull());
}

TEST(ControllerMemory, DefaultsBeyondTheValueSetAreNotCopied)
{
    strovan::memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildControllerConstant(MemoryRows(), allocator);
    ASSERT_NE(controller, nullptr);
    // Three stored int defaults for a value set of one int.
    ValueArray& defaults = *controller->m_DefaultValues;
    int32_t* ints = static_cast<int32_t*>(allocator.Allocate(12, 4));
    ints[0] = 7;
    ints[1] = 8;
    ints[2] = 9;
    defaults.m_IntValues.count = 3;
    defaults.m_IntValues.data = ints;
    ControllerMemory* memory = CreateControllerMemory(*controller, allocator);
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->m_Values->m_IntValues.count, 1u);
    EXPECT_EQ(memory->m_Values->m_IntValues[0], 7);
}

TEST(ControllerMemory, AllocationFailureIsReportedAndNothingIsHandedOut)
{
    strovan::memory::ChainedAllocator source(4096);
    ControllerConstant* controller = BuildControllerConstant(MemoryRows(), source);
    ASSERT_NE(controller, nullptr);
    BudgetAllocator unlimited(UINT32_MAX);
    ASSERT_NE(CreateControllerMemory(*controller, unlimited), nullptr);
    const uint32_t needed = unlimited.requests;
    ASSERT_GT(needed, 3u);
    for (uint32_t budget = 0; budget < needed; ++budget)
    {
        BudgetAllocator limited(budget);
        LogCapture log;
        EXPECT_EQ(CreateControllerMemory(*controller, limited), nullptr) << budget;
        ASSERT_EQ(log.messages.size(), 1u) << budget;
        EXPECT_NE(log.messages[0].find("Animator controller memory could not be allocated"), std::string::npos);
    }
}

TEST(ControllerMemory, StepAllocatesNothing)
{
    ControllerRows rows = MemoryRows();
    NodeRow root;
    root.parameter = "Speed";
    root.children = {1, 2};
    root.thresholds = {0, 5};
    rows.machines[0].states[0].tree = {root, Leaf(1), Leaf(2)};
    TransitionRow toA;
    toA.destination = 0;
    toA.duration = 0.3f;
    toA.conditions = {{kConditionIf, "Jump"}};
    rows.machines[0].states[1].transitions = {toA};
    ControllerHarness harness(rows, {1, 1, 1, 1});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    // What every engine allocator holds stays the same over steps that take a transition.
    const auto before = EngineAllocationsHeld();
    for (int i = 0; i < 10; ++i)
    {
        harness.Values().m_BoolValues[0] = i == 3;
        harness.Step(0.1f);
    }
    EXPECT_EQ(EngineAllocationsHeld(), before);
    EXPECT_EQ(harness.Machine().m_CurrentStateIndex, 0u) << "the steps took the transition";
}
} // namespace ControllerMemoryTestsFile
