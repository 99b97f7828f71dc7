// The compiled controller's stored form: round trips through every reader, the layout
// details stored data relies on, and the upgrades of older data.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Animation/Controller/ControllerValidation.h"
#include "tests/Runtime/Animation/Controller/ControllerTestSupport.h"

namespace ControllerConstantStoredFormTestsFile
{
using namespace controllertest;
using strovan::memory::ChainedAllocator;

namespace
{
uint32_t WordAt(const animtest::Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Two layers over one state machine (the second synchronized), three states, an exit-time
// transition, a triggered one and a 1D tree.
ControllerRows TwoLayerRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.5f}, {"Shoot", kTriggerType}, {"Goals", kIntType, 3}, {"Grounded", kBoolType, 1}};
    StateMachineRow machine;
    machine.motionSetCount = 2;
    StateRow idle{"Idle"};
    idle.loop = true;
    idle.tree = {NodeRow{}};
    idle.tree[0].clipID = 11;
    TransitionRow toRun;
    toRun.destination = 1;
    toRun.hasExitTime = true;
    toRun.exitTime = 0.75f;
    toRun.duration = 0.25f;
    idle.transitions = {toRun};
    StateRow run{"Run"};
    NodeRow root;
    root.parameter = "Speed";
    root.children = {1, 2, 3};
    root.thresholds = {0, 1, 2};
    NodeRow walk, jog, sprint;
    walk.clipID = 21;
    jog.clipID = 22;
    sprint.clipID = 23;
    run.tree = {root, walk, jog, sprint};
    TransitionRow toShoot;
    toShoot.destination = 2;
    toShoot.conditions = {{kConditionIf, "Shoot"}};
    run.transitions = {toShoot};
    StateRow shoot{"Shoot"};
    shoot.cycleOffset = 0.3f;
    machine.states = {idle, run, shoot};
    rows.machines = {machine};
    rows.layers = {LayerRow{0, 0, kLayerBlendingOverride, 1.0f}, LayerRow{0, 1, kLayerBlendingAdditive, 0.5f}};
    return rows;
}

// A node as version 1 stored it: the thresholds beside its other fields.
struct OldNode
{
    BlendTreeNodeConstant node;
    dynamic_array<float> thresholds{kMemAnimation};
    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class F> void Transfer(F& transfer)
    {
        node.Transfer(transfer);
        transfer.Transfer(thresholds, "m_ChildThresholdArray");
    }
};

class ControllerStoredForm : public ::testing::Test
{
protected:
    ChainedAllocator m_Source{4096};
    ChainedAllocator m_Read{4096};
};

class ControllerRoundTrip : public ControllerStoredForm, public ::testing::WithParamInterface<ReadPass>
{
};
} // namespace

TEST_P(ControllerRoundTrip, EveryReaderGivesTheSameBlob)
{
    ControllerConstant* source = BuildControllerConstant(TwoLayerRows(), m_Source);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(ValidateControllerConstant(*source));
    bool whole = false;
    ControllerConstant* back = ReadBack(*source, GetParam(), m_Read, &whole);
    ASSERT_TRUE(whole) << PassName(GetParam());
    EXPECT_EQ(animtest::WriteRecord(*back), animtest::WriteRecord(*source)) << PassName(GetParam());
    EXPECT_TRUE(ValidateControllerConstant(*back));

    ASSERT_EQ(back->m_LayerArray.count, 2u);
    EXPECT_EQ(back->m_LayerArray[1]->m_LayerBlendingMode, kLayerBlendingAdditive);
    EXPECT_FLOAT_EQ(back->m_LayerArray[1]->m_DefaultWeight, 0.5f);
    const StateMachineConstant& machine = *back->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateConstantArray.count, 3u);
    const StateConstant& run = *machine.m_StateConstantArray[1];
    ASSERT_EQ(run.m_BlendTreeConstantIndexArray.count, 2u);
    EXPECT_EQ(run.GetLeafInfo(1)->m_IDArray.count, 3u);
    EXPECT_EQ(run.GetLeafInfo(1)->m_IDArray[2], 23u);
    const BlendTreeNodeConstant& root = *run.m_BlendTreeConstantArray[0]->m_NodeArray[0];
    ASSERT_EQ(root.m_Blend1dData->m_ChildThresholdArray.count, 3u);
    EXPECT_FLOAT_EQ(root.m_Blend1dData->m_ChildThresholdArray[2], 2.0f);
    EXPECT_FLOAT_EQ(machine.m_StateConstantArray[2]->m_CycleOffset, 0.3f);
    EXPECT_EQ(back->m_DefaultValues->m_IntValues[0], 3);
    EXPECT_TRUE(back->m_DefaultValues->m_BoolValues[1]);
}

INSTANTIATE_TEST_SUITE_P(Readers, ControllerRoundTrip,
                         ::testing::Values(ReadPass::Native, ReadPass::Swapped, ReadPass::Tolerant));

TEST_F(ControllerStoredForm, EmptyControllerStoresEmptyArrays)
{
    ControllerConstant* source = BuildControllerConstant(ControllerRows{}, m_Source);
    ASSERT_NE(source, nullptr);
    const animtest::Bytes bytes = animtest::WriteRecord(*source);
    // Layer count, state machine count, value count, then six empty default arrays.
    ASSERT_EQ(bytes.size(), 4u * 9u);
    for (size_t i = 0; i < bytes.size(); i += 4)
        EXPECT_EQ(WordAt(bytes, i), 0u);
    bool whole = false;
    ControllerConstant* back = ReadBack(*source, ReadPass::Native, m_Read, &whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(animtest::WriteRecord(*back), bytes);
}

TEST_F(ControllerStoredForm, ExitTimeFlagsArePaddedBeforeTheInterruptionSource)
{
    TransitionConstant transition;
    transition.m_HasExitTime = true;
    transition.m_HasFixedDuration = false;
    transition.m_InterruptionSource = kInterruptionSourceThenDestination;
    const animtest::Bytes bytes = animtest::WriteRecord(transition);
    // Condition count and seven 4-byte fields come first.
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(bytes[32], 1);
    EXPECT_EQ(bytes[33], 0);
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 0);
    EXPECT_EQ(WordAt(bytes, 36), 3u);
    EXPECT_EQ(bytes.size(), 44u);
}

TEST_F(ControllerStoredForm, LeafInfoCountIsWrittenTwice)
{
    ControllerConstant* source = BuildControllerConstant(TwoLayerRows(), m_Source);
    ASSERT_NE(source, nullptr);
    StateConstant& idle = *source->m_StateMachineArray[0]->m_StateConstantArray[0];
    idle.m_TransitionConstantArray.count = 0;
    const animtest::Bytes bytes = animtest::WriteRecord(idle);
    // Transition count 0, index count 2 with two entries, then the leaf-info count again.
    EXPECT_EQ(WordAt(bytes, 4), 2u);
    EXPECT_EQ(WordAt(bytes, 16), 2u);
}

TEST_F(ControllerStoredForm, NullBlendDataReadsBackAsAnEmptyRecord)
{
    BlendTreeNodeConstant node;
    ASSERT_TRUE(node.m_Blend2dData.IsNull());
    const animtest::Bytes bytes = animtest::WriteRecord(node);
    for (ReadPass pass : {ReadPass::Native, ReadPass::Swapped, ReadPass::Tolerant})
    {
        bool whole = false;
        BlendTreeNodeConstant* back = ReadBack(node, pass, m_Read, &whole);
        ASSERT_TRUE(whole) << PassName(pass);
        ASSERT_FALSE(back->m_Blend2dData.IsNull()) << PassName(pass);
        EXPECT_EQ(back->m_Blend2dData->m_ChildPositionArray.count, 0u);
        EXPECT_EQ(back->m_Blend2dData->m_ChildNeighborListArray.count, 0u);
        EXPECT_FALSE(back->m_Blend1dData.IsNull());
        EXPECT_EQ(back->m_ClipID, 0xFFFFFFFFu);
        EXPECT_EQ(animtest::WriteRecord(*back), bytes);
    }
}

TEST_F(ControllerStoredForm, VersionOneStateHasNoCycleOffset)
{
    StateConstant state;
    state.m_CycleOffset = 0.4f;
    state.m_Speed = 2.0f;
    TypeTree tree;
    animtest::BuildRecordTree(state, tree);
    ASSERT_EQ(tree.Nodes()[0].m_Version, 2);
    tree.Nodes()[0].m_Version = 1;
    bool whole = false;
    StateConstant* back = ReadBack(state, ReadPass::Tolerant, m_Read, &whole, &tree);
    ASSERT_TRUE(whole);
    EXPECT_EQ(back->m_CycleOffset, 0.0f);
    EXPECT_EQ(back->m_Speed, 2.0f);
    // The current version keeps it.
    EXPECT_FLOAT_EQ(ReadBack(state, ReadPass::Tolerant, m_Read)->m_CycleOffset, 0.4f);
}

TEST_F(ControllerStoredForm, OlderFieldNamesLoad)
{
    ControllerConstant* source = BuildControllerConstant(TwoLayerRows(), m_Source);
    ASSERT_NE(source, nullptr);
    TypeTree tree;
    animtest::BuildRecordTree(*source, tree);
    size_t renamed = 0;
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
    {
        const TypeTreeIterator node(&tree, i);
        if (std::strcmp(node.GetName(), "m_LayerArray") == 0)
        {
            tree.SetNames(i, node.GetType(), "m_HumanLayerArray");
            ++renamed;
        }
        else if (std::strcmp(node.GetName(), "m_PathID") == 0)
        {
            tree.SetNames(i, node.GetType(), "m_ID");
            ++renamed;
        }
    }
    ASSERT_EQ(renamed, 2u);
    bool whole = false;
    ControllerConstant* back = ReadBack(*source, ReadPass::Tolerant, m_Read, &whole, &tree);
    ASSERT_TRUE(whole);
    ASSERT_EQ(back->m_LayerArray.count, 2u);
    EXPECT_EQ(back->m_LayerArray[1]->m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(back->m_StateMachineArray[0]->m_StateConstantArray[1]->m_PathID, NameID("Run"));
}

TEST_F(ControllerStoredForm, VersionOneNodeKeepsItsThresholdsOnTheNode)
{
    BlendTreeNodeConstant node;
    TypeTree old;
    OldNode stored;
    stored.thresholds.push_back(0.25f);
    stored.thresholds.push_back(0.75f);
    animtest::BuildRecordTree(stored, old);
    old.Nodes()[0].m_Version = 1;
    const animtest::Bytes oldBytes = animtest::WriteRecord(stored);
    bool whole = false;
    BlendTreeNodeConstant* back = ReadBack(node, ReadPass::Tolerant, m_Read, &whole, &old, &oldBytes);
    ASSERT_TRUE(whole);
    ASSERT_EQ(back->m_Blend1dData->m_ChildThresholdArray.count, 2u);
    EXPECT_EQ(back->m_Blend1dData->m_ChildThresholdArray[1], 0.75f);
}
} // namespace ControllerConstantStoredFormTestsFile
