// Blend-tree weights and state lengths through the harness, and the leaf capacity the
// clip set is sized by.
#include <gtest/gtest.h>
#include <string>
#include "Runtime/Animation/Controller/BlendTreeEvaluation.h"
#include "tests/Runtime/Animation/Controller/ControllerHarness.h"

namespace BlendTreeEvaluationTestsFile
{
using namespace controllertest;

namespace
{
// One state playing the tree; parameters X, Y, A and B.
ControllerRows TreeRows(const std::vector<NodeRow>& tree)
{
    ControllerRows rows;
    rows.parameters = {{"X", kFloatType}, {"Y", kFloatType}, {"A", kFloatType}, {"B", kFloatType}};
    StateMachineRow machine;
    StateRow state("Blend");
    state.tree = tree;
    machine.states = {state};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

std::vector<NodeRow> OneDimensional()
{
    NodeRow root;
    root.parameter = "X";
    root.children = {1, 2, 3};
    root.thresholds = {0, 1, 2};
    return {root, Leaf(10), Leaf(11), Leaf(12)};
}

std::vector<NodeRow> Direct(bool normalized)
{
    NodeRow root;
    root.blendType = kBlendDirect;
    root.children = {1, 2};
    root.directParameters = {"A", "B"};
    root.normalized = normalized;
    return {root, Leaf(10), Leaf(11)};
}

// Weight per leaf of the state's list, by clip-set index.
std::vector<float> LeafWeights(ControllerHarness& harness, size_t leaves)
{
    std::vector<float> weights(leaves, 0.0f);
    const LeafList& list = harness.Output().current.leafLists[0];
    for (uint32_t i = 0; i < list.count; ++i)
        weights.at(size_t(list.clipIndices[i])) = list.weights[i];
    return weights;
}

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " leaf " << i;
}
} // namespace

TEST(BlendTreeEvaluation, OneDimensionalWeights)
{
    ControllerHarness harness(TreeRows(OneDimensional()), {1, 1, 1});
    ASSERT_TRUE(harness.Ready());
    const struct
    {
        float x;
        std::vector<float> weights;
    } rows[] = {{1.5f, {0, 0.5f, 0.5f}}, {-3.0f, {1, 0, 0}}, {2.0f, {0, 0, 1}}, {0.25f, {0.75f, 0.25f, 0}}, {9.0f, {0, 0, 1}}};
    for (const auto& row : rows)
    {
        harness.Values().m_FloatValues[0] = row.x;
        harness.Step(0.1f);
        ExpectWeights(LeafWeights(harness, 3), row.weights, "1D");
    }
}

TEST(BlendTreeEvaluation, DirectWeightsNormaliseOnlyWhenAsked)
{
    for (bool normalized : {true, false})
    {
        ControllerHarness harness(TreeRows(Direct(normalized)), {1, 1});
        ASSERT_TRUE(harness.Ready());
        harness.Values().m_FloatValues[2] = 2.0f;
        harness.Values().m_FloatValues[3] = 2.0f;
        harness.Step(0.1f);
        ExpectWeights(LeafWeights(harness, 2), normalized ? std::vector<float>{0.5f, 0.5f} : std::vector<float>{2, 2},
                      normalized ? "normalised" : "raw");
    }
}

TEST(BlendTreeEvaluation, SimpleDirectionalSplitsBetweenTheNeighbouringAxes)
{
    NodeRow root;
    root.blendType = kBlend2DSimpleDirectional;
    root.parameter = "X";
    root.parameterY = "Y";
    root.children = {1, 2, 3, 4, 5};
    root.positions = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 0}};
    ControllerHarness harness(TreeRows({root, Leaf(1), Leaf(2), Leaf(3), Leaf(4), Leaf(5)}), {1, 1, 1, 1, 1});
    ASSERT_TRUE(harness.Ready());
    harness.Values().m_FloatValues[0] = 0.5f;
    harness.Values().m_FloatValues[1] = 0.5f;
    harness.Step(0.1f);
    ExpectWeights(LeafWeights(harness, 5), {0.5f, 0.5f, 0, 0, 0}, "(0.5, 0.5)");
    harness.Values().m_FloatValues[0] = 0.0f;
    harness.Values().m_FloatValues[1] = 0.0f;
    harness.Step(0.1f);
    ExpectWeights(LeafWeights(harness, 5), {0, 0, 0, 0, 1}, "centre");
    harness.Values().m_FloatValues[0] = 0.0f;
    harness.Values().m_FloatValues[1] = -0.25f;
    harness.Step(0.1f);
    ExpectWeights(LeafWeights(harness, 5), {0, 0, 0.25f, 0, 0.75f}, "towards (0, -1)");
}

TEST(BlendTreeEvaluation, StateLengthIsTheWeightedLeafLength)
{
    // Leaves of 1 s and 3 s at 0.25 each: 1 s of weighted length over total weight 0.5.
    ControllerHarness harness(TreeRows(Direct(false)), {1, 3});
    ASSERT_TRUE(harness.Ready());
    harness.Values().m_FloatValues[2] = 0.25f;
    harness.Values().m_FloatValues[3] = 0.25f;
    harness.Step(0.1f);
    EXPECT_NEAR(harness.Machine().m_CurrentStateDuration, 2.0f, 1e-5f);
    EXPECT_NEAR(harness.Output().current.normalizedTime, 0.05f, 1e-5f);
    // No weighted leaf: the state is 1 s long.
    harness.Values().m_FloatValues[2] = 0.0f;
    harness.Values().m_FloatValues[3] = 0.0f;
    harness.Step(0.1f);
    EXPECT_NEAR(harness.Machine().m_CurrentStateDuration, 1.0f, 1e-5f);
    EXPECT_EQ(harness.Output().current.leafLists[0].count, 0u);
}

TEST(BlendTreeEvaluation, MaxBlendedLeavesCountsWhatBlendsAtOnce)
{
    NodeRow planar;
    planar.blendType = kBlend2DFreeformCartesian;
    planar.children = {1, 2, 3};
    planar.positions = {{0, 1}, {1, 0}, {0, 0}};
    const struct
    {
        std::vector<NodeRow> tree;
        uint32_t expected;
    } rows[] = {{OneDimensional(), 4u}, {{planar, Leaf(1), Leaf(2), Leaf(3)}, 6u}, {{Leaf(1)}, 2u}};
    for (const auto& row : rows)
    {
        strovan::memory::ChainedAllocator allocator(4096);
        ControllerConstant* controller = BuildControllerConstant(TreeRows(row.tree), allocator);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(ComputeMaxBlendedLeaves(*controller), row.expected);
    }
    // Layers without a state machine count nothing.
    ControllerRows synced = TreeRows(OneDimensional());
    synced.layers = {LayerRow{kNoStateMachine}};
    strovan::memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildControllerConstant(synced, allocator);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(ComputeMaxBlendedLeaves(*controller), 2u);
}

TEST(BlendTreeEvaluation, LargeTreesWeighLikeSmallOnes)
{
    // Trees past the room a small one is worked in (many nodes, or many leaves at once),
    // evaluated in turns so that each works after the other.
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i)
        names.push_back("P" + std::to_string(i));
    NodeRow line;
    line.parameter = "P0";
    NodeRow direct;
    direct.blendType = kBlendDirect;
    std::vector<NodeRow> lineTree{line}, directTree{direct};
    for (uint32_t i = 0; i < 40; ++i)
    {
        lineTree[0].children.push_back(i + 1);
        lineTree[0].thresholds.push_back(float(i));
        lineTree.push_back(Leaf(100 + i));
    }
    for (uint32_t i = 0; i < 24; ++i)
    {
        directTree[0].children.push_back(i + 1);
        directTree[0].directParameters.push_back(names[i].c_str());
        directTree.push_back(Leaf(200 + i));
    }
    const auto rowsFor = [&names](const std::vector<NodeRow>& tree) {
        ControllerRows rows = TreeRows(tree);
        rows.parameters.clear();
        for (const std::string& name : names)
            rows.parameters.push_back({name.c_str(), kFloatType});
        return rows;
    };
    ControllerHarness lineHarness(rowsFor(lineTree), std::vector<float>(40, 1.0f));
    ControllerHarness directHarness(rowsFor(directTree), std::vector<float>(24, 1.0f));
    ASSERT_TRUE(lineHarness.Ready());
    ASSERT_TRUE(directHarness.Ready());
    for (float x : {12.25f, 30.5f, 0.0f})
    {
        lineHarness.Values().m_FloatValues[0] = x;
        for (uint32_t i = 0; i < 24; ++i)
            directHarness.Values().m_FloatValues[i] = float((i + uint32_t(x)) % 3) * 0.125f;
        directHarness.Step(0.1f);
        lineHarness.Step(0.1f);
        std::vector<float> lineWeights(40, 0.0f), weights(24, 0.0f);
        const uint32_t below = uint32_t(x);
        lineWeights[below] = 1.0f - (x - float(below));
        if (x != float(below))
            lineWeights[below + 1] = x - float(below);
        for (uint32_t i = 0; i < 24; ++i)
            weights[i] = directHarness.Values().m_FloatValues[i];
        ExpectWeights(LeafWeights(lineHarness, 40), lineWeights, "1D of 40");
        ExpectWeights(LeafWeights(directHarness, 24), weights, "direct of 24");
    }
}

} // namespace BlendTreeEvaluationTestsFile
