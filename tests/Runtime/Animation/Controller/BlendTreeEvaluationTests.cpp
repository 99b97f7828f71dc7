// Blend-tree weights and state lengths through the harness, the leaf capacity the clip set
// is sized by, and the freeform blends over their neighbour and pair tables.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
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

// Four axes and the centre, by X and Y.
std::vector<NodeRow> SimpleDirectional()
{
    NodeRow root;
    root.blendType = kBlend2DSimpleDirectional;
    root.parameter = "X";
    root.parameterY = "Y";
    root.children = {1, 2, 3, 4, 5};
    root.positions = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 0}};
    return {root, Leaf(1), Leaf(2), Leaf(3), Leaf(4), Leaf(5)};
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
    ControllerHarness harness(TreeRows(SimpleDirectional()), {1, 1, 1, 1, 1});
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

namespace
{
// A step's first leaf list and the state's length, bit for bit.
struct Listed
{
    std::vector<int32_t> clips;
    std::vector<uint32_t> bits; // weight, time scale, cycle offset and mirror of each entry
    uint32_t duration = 0;

    explicit Listed(ControllerHarness& harness)
    {
        auto bitsOf = [](float f) {
            uint32_t u;
            std::memcpy(&u, &f, sizeof(u));
            return u;
        };
        const LeafList& list = harness.Output().current.leafLists[0];
        for (uint32_t i = 0; i < list.count; ++i)
        {
            clips.push_back(list.clipIndices[i]);
            bits.insert(bits.end(), {bitsOf(list.weights[i]), bitsOf(list.timeScales[i]), bitsOf(list.cycleOffsets[i]),
                                     uint32_t(list.mirrors[i])});
        }
        duration = bitsOf(harness.Machine().m_CurrentStateDuration);
    }
    bool operator==(const Listed& other) const
    {
        return clips == other.clips && bits == other.bits && duration == other.duration;
    }
};

// The tree's rows with a cycle offset parameter C and a mirror parameter M on the state.
ControllerRows CycleAndMirrorRows(const std::vector<NodeRow>& tree)
{
    ControllerRows rows = TreeRows(tree);
    rows.parameters.push_back({"C", kFloatType});
    rows.parameters.push_back({"M", kBoolType});
    return rows;
}

void UseCycleAndMirrorParameters(ControllerHarness& harness)
{
    StateConstant& state = *harness.Constant().m_StateMachineArray[0]->m_StateConstantArray[0];
    state.m_CycleOffsetParamID = NameID("C");
    state.m_MirrorParamID = NameID("M");
}

struct Inputs
{
    float x, y, a, b, c;
    bool m;
    float firstLength;
};

void Apply(ControllerHarness& harness, const Inputs& in)
{
    ValueArray& values = harness.Values();
    const float floats[] = {in.x, in.y, in.a, in.b, in.c};
    for (uint32_t i = 0; i < 5; ++i)
        values.m_FloatValues[i] = floats[i];
    values.m_BoolValues[0] = in.m;
}
} // namespace

TEST(BlendTreeEvaluation, EachStepListsWhatAFirstStepWithItsInputsLists)
{
    // Steps that repeat their inputs, and steps that change one of them: a parameter the tree
    // reads or one it does not, 0 to -0, the cycle offset and mirror parameters, a clip's
    // length in place and the clip an entry plays. Trees with room for their inputs and trees
    // that read more parameters or weigh more leaves than that.
    NodeRow three;
    three.blendType = kBlendDirect;
    three.children = {1, 2, 3};
    three.directParameters = {"A", "B", "X"};
    const std::vector<std::vector<NodeRow>> trees = {OneDimensional(), Direct(false),
                                                     SimpleDirectional(),
                                                     {three, Leaf(10), Leaf(11), Leaf(12)}};
    const Inputs steps[] = {
        {0.25f, 0.0f, 0.5f, 0.25f, 0.0f, false, 1.0f}, {0.25f, 0.0f, 0.5f, 0.25f, 0.0f, false, 1.0f},
        {1.5f, 0.0f, 0.5f, 0.25f, 0.0f, false, 1.0f},  {1.5f, 0.0f, 0.5f, 0.25f, 0.0f, false, 1.0f},
        {1.5f, 0.5f, 0.5f, 0.25f, 0.0f, false, 1.0f},  {1.5f, 0.5f, 0.75f, 0.25f, 0.0f, false, 1.0f},
        {0.0f, 0.5f, 0.75f, 0.0f, 0.0f, false, 1.0f},  {-0.0f, 0.5f, 0.75f, -0.0f, 0.0f, false, 1.0f},
        {0.25f, 0.2f, 0.5f, 0.25f, 0.25f, false, 1.0f}, {0.25f, 0.2f, 0.5f, 0.25f, 0.25f, true, 1.0f},
        {0.25f, 0.2f, 0.5f, 0.25f, 0.5f, true, 1.0f},
        {0.25f, 0.2f, 0.5f, 0.25f, 0.25f, true, 2.0f}, {0.25f, 0.2f, 0.5f, 0.25f, 0.25f, true, 2.0f},
        {0.25f, 0.0f, 0.5f, 0.25f, 0.0f, false, 1.0f},
    };
    int treeIndex = 0;
    for (const std::vector<NodeRow>& tree : trees)
    {
        const ControllerRows rows = CycleAndMirrorRows(tree);
        const std::vector<float> lengths(tree.size() - 1, 3.0f);
        ControllerHarness harness(rows, lengths);
        ASSERT_TRUE(harness.Ready());
        UseCycleAndMirrorParameters(harness);
        // The first entry plays a clip of its own, lengthened in place below.
        ClipMuscleConstant first;
        first.m_StopTime = 1.0f;
        harness.ClipSet().clips[0].clip = &first;
        // The step against a first step of a harness made with the same inputs.
        auto listsAsFresh = [&](const Inputs& in, float firstLength) {
            Apply(harness, in);
            harness.Step(0.1f);
            std::vector<float> freshLengths = lengths;
            freshLengths[0] = firstLength;
            ControllerHarness fresh(rows, freshLengths);
            if (!fresh.Ready())
                return false;
            UseCycleAndMirrorParameters(fresh);
            Apply(fresh, in);
            fresh.Step(0.1f);
            return Listed(harness) == Listed(fresh);
        };
        int step = 0;
        for (const Inputs& in : steps)
        {
            first.m_StopTime = in.firstLength;
            EXPECT_TRUE(listsAsFresh(in, in.firstLength)) << "tree " << treeIndex << " step " << step;
            ++step;
        }
        // Another clip with the length the entry's had: the same list. One of another length
        // lists anew.
        for (float length : {2.0f, 0.5f})
        {
            ClipMuscleConstant other;
            other.m_StopTime = length;
            harness.ClipSet().clips[0].clip = &other;
            EXPECT_TRUE(listsAsFresh(steps[0], length)) << "tree " << treeIndex << " clip of " << length;
        }
        harness.ClipSet().clips[0].clip = nullptr;
        ++treeIndex;
    }
}

TEST(BlendTreeEvaluation, AStateSwitchListsTheEnteredStatesLeaves)
{
    // Two states blending by the same parameter at other thresholds and speeds: after each
    // switch, with the parameter unchanged, the list is the entered state's.
    ControllerRows rows;
    rows.parameters = {{"X", kFloatType}, {"Go", kTriggerType}};
    NodeRow first;
    first.parameter = "X";
    first.children = {1, 2};
    first.thresholds = {0, 1};
    NodeRow second = first;
    second.thresholds = {0, 2};
    TransitionRow go;
    go.conditions = {{kConditionIf, "Go"}};
    StateRow a("A"), b("B");
    a.tree = {first, Leaf(1), Leaf(2)};
    b.tree = {second, Leaf(3), Leaf(4)};
    b.speed = 2.0f;
    TwoStatesBackAndForth(rows, a, b, go);
    ControllerHarness harness(rows, {1, 1, 3, 3});
    ASSERT_TRUE(harness.Ready());
    harness.Values().m_FloatValues[0] = 0.5f;
    harness.Step(0.1f);
    const struct
    {
        uint32_t state;
        std::vector<int32_t> clips;
        std::vector<float> weights;
        float timeScale;
    } expected[] = {{1, {2, 3}, {0.75f, 0.25f}, 2.0f}, {0, {0, 1}, {0.5f, 0.5f}, 1.0f}, {1, {2, 3}, {0.75f, 0.25f}, 2.0f}};
    for (const auto& row : expected)
    {
        // The step that takes the transition (of no duration) still lists the state it leaves.
        harness.Values().m_BoolValues[0] = true;
        harness.Step(0.1f);
        harness.Step(0.1f);
        ASSERT_EQ(harness.Machine().m_CurrentStateIndex, row.state);
        const LeafList& list = harness.Output().current.leafLists[0];
        ASSERT_EQ(list.count, row.clips.size()) << "state " << row.state;
        for (uint32_t i = 0; i < list.count; ++i)
        {
            EXPECT_EQ(list.clipIndices[i], row.clips[i]) << "state " << row.state;
            EXPECT_NEAR(list.weights[i], row.weights[i], 1e-6f) << "state " << row.state;
            EXPECT_EQ(list.timeScales[i], row.timeScale) << "state " << row.state;
        }
    }
}

TEST(BlendTreeEvaluation, ListsAtAnotherWeightOrByAnotherValueSetAreWeighedAgain)
{
    // A step lists at weight 1; the same state's trees listed again at half weight give half
    // the weights, and at weight 1 again the step's. By a value set that puts X second, the
    // tree reads the second float.
    ControllerHarness harness(TreeRows(OneDimensional()), {1, 1, 1});
    ASSERT_TRUE(harness.Ready());
    harness.Values().m_FloatValues[0] = 0.5f;
    harness.Step(0.1f);
    StateOutput& output = harness.Output().current;
    const std::vector<float> stepWeights(output.leafLists[0].weights, output.leafLists[0].weights + 2);
    const StateConstant& state = *harness.Constant().m_StateMachineArray[0]->m_StateConstantArray[0];
    const float motionSetWeights[] = {1.0f};
    for (float weight : {0.5f, 1.0f, 0.5f})
    {
        output.leafLists[0].count = 0;
        EvaluateStateBlendTrees(state, output, harness.Scratch().motionSets[0], harness.Constant().m_Values.Get(),
                                harness.Values(), motionSetWeights, weight, &harness.ClipSet());
        ASSERT_EQ(output.leafLists[0].count, 2u) << "weight " << weight;
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(output.leafLists[0].weights[i], stepWeights[i] * weight) << "weight " << weight;
    }
    ControllerRows swapped = TreeRows(OneDimensional());
    std::swap(swapped.parameters[0], swapped.parameters[1]);
    strovan::memory::ChainedAllocator allocator(4096);
    const ControllerConstant* other = BuildControllerConstant(swapped, allocator);
    ASSERT_NE(other, nullptr);
    harness.Values().m_FloatValues[1] = 1.5f;
    for (const ValueArrayConstant* valueSet : {other->m_Values.Get(), harness.Constant().m_Values.Get()})
    {
        output.leafLists[0].count = 0;
        EvaluateStateBlendTrees(state, output, harness.Scratch().motionSets[0], valueSet, harness.Values(),
                                motionSetWeights, 1.0f, &harness.ClipSet());
        const std::vector<int32_t> expected = valueSet == other->m_Values.Get() ? std::vector<int32_t>{1, 2}
                                                                                 : std::vector<int32_t>{0, 1};
        ASSERT_EQ(output.leafLists[0].count, 2u);
        EXPECT_EQ(std::vector<int32_t>(output.leafLists[0].clipIndices, output.leafLists[0].clipIndices + 2), expected);
    }
}

} // namespace BlendTreeEvaluationTestsFile

namespace BlendTreeEvaluationTestsFile
{
namespace
{
using Vector2f = strovan::animation::Vector2f;

// Freeform tables of children at the positions, each child's neighbours every other child:
// pair vectors P(j) - P(i), their inverse squared lengths, and the positions' lengths.
struct FreeformTables
{
    std::vector<Vector2f> positions;
    std::vector<float> magnitudes;
    std::vector<Vector2f> pairs;
    std::vector<float> inverses;
    std::vector<std::vector<uint32_t>> neighbours;
    std::vector<MotionNeighborList> lists;
    Blend2dDataConstant data;

    explicit FreeformTables(const std::vector<Vector2f>& at) : positions(at)
    {
        const size_t n = at.size();
        pairs.resize(n * n);
        inverses.resize(n * n);
        neighbours.resize(n);
        lists.resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            magnitudes.push_back(std::sqrt(at[i].x * at[i].x + at[i].y * at[i].y));
            for (size_t j = 0; j < n; ++j)
            {
                const Vector2f v{at[j].x - at[i].x, at[j].y - at[i].y};
                pairs[j * n + i] = v;
                const float squared = v.x * v.x + v.y * v.y;
                inverses[j * n + i] = squared > 0.0f ? 1.0f / squared : 0.0f;
                if (j != i)
                    neighbours[i].push_back(uint32_t(j));
            }
        }
        Link();
    }

    // After a test changed the tables.
    void Link()
    {
        for (size_t i = 0; i < lists.size(); ++i)
            Point(lists[i].m_NeighborArray, neighbours[i]);
        Point(data.m_ChildPositionArray, positions);
        Point(data.m_ChildMagnitudeArray, magnitudes);
        Point(data.m_ChildPairVectorArray, pairs);
        Point(data.m_ChildPairAvgMagInvArray, inverses);
        Point(data.m_ChildNeighborListArray, lists);
    }

    template <class T> static void Point(strovan::BlobArray<T>& array, std::vector<T>& items)
    {
        array.count = uint32_t(items.size());
        array.data = items.empty() ? nullptr : items.data();
    }
};
} // namespace

TEST(BlendTreeEvaluation, FreeformCartesianWeighsByTheNeighbourBands)
{
    FreeformTables tables({{0, 0}, {1, 0}, {0, 1}});
    struct Case
    {
        float x, y;
        float expected[3];
    };
    const Case cases[] = {
        {1.0f, 0.0f, {0.0f, 1.0f, 0.0f}},
        {0.5f, 0.0f, {0.5f, 0.5f, 0.0f}},
        {0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        float weights[3] = {-1, -1, -1};
        ASSERT_TRUE(Blend2DFreeformCartesian(tables.data, weights, c.x, c.y));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(weights[i], c.expected[i], 1e-5f) << "(" << c.x << ", " << c.y << ") child " << i;
    }
}

TEST(BlendTreeEvaluation, FreeformTablesThatDoNotFitTheChildrenWeighNone)
{
    // A neighbour past the children, or pair and neighbour tables of another count, are not
    // read: no child gets weight. A child listed as its own neighbour is passed over.
    enum Fault
    {
        kNeighbourPastTheChildren,
        kShortPairTable,
        kShortNeighbourLists,
        kShortMagnitudes,
        kOwnNeighbour,
    };
    for (Fault fault : {kNeighbourPastTheChildren, kShortPairTable, kShortNeighbourLists, kShortMagnitudes,
                        kOwnNeighbour})
    {
        FreeformTables tables({{0, 0}, {1, 0}, {0, 1}});
        if (fault == kNeighbourPastTheChildren)
            tables.neighbours[1].push_back(7);
        else if (fault == kShortPairTable)
            tables.pairs.resize(4);
        else if (fault == kShortNeighbourLists)
            tables.lists.resize(2);
        else if (fault == kShortMagnitudes)
            tables.magnitudes.resize(1);
        else
            tables.neighbours[1].push_back(1);
        tables.Link();
        const bool fits = fault == kOwnNeighbour;
        float cartesian[3] = {-1, -1, -1};
        EXPECT_EQ(Blend2DFreeformCartesian(tables.data, cartesian, 0.5f, 0.0f), fits) << "fault " << fault;
        float directional[3] = {-1, -1, -1};
        float vectors[6] = {};
        EXPECT_EQ(Blend2DFreeformDirectional(tables.data, directional, vectors, 0.5f, 0.0f), fits)
            << "fault " << fault;
        for (int i = 0; i < 3; ++i)
        {
            if (fits)
            {
                EXPECT_NEAR(cartesian[i], i == 2 ? 0.0f : 0.5f, 1e-5f) << "child " << i;
            }
            else
            {
                EXPECT_EQ(cartesian[i], 0.0f) << "fault " << fault << " child " << i;
                EXPECT_EQ(directional[i], 0.0f) << "fault " << fault << " child " << i;
            }
        }
    }
}

TEST(BlendTreeEvaluation, ANodeWhoseBlendDataIsForAnotherChildCountPassesNoWeight)
{
    // Unreachable from the root, such a node escapes the load checks; it still is weighed.
    strovan::memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildControllerConstant(TreeRows(OneDimensional()), allocator);
    ASSERT_NE(controller, nullptr);
    BlendTreeNodeConstant& root =
        *controller->m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]->m_NodeArray[0];
    float thresholds[5] = {0, 1, 2, 3, 4};
    root.m_Blend1dData->m_ChildThresholdArray.count = 5;
    root.m_Blend1dData->m_ChildThresholdArray.data = thresholds;
    float weights[8] = {};
    float zeros[8] = {};
    BlendNodeScratch scratch;
    scratch.nodeWeights = zeros;
    scratch.childWeights = weights;
    scratch.childVectors = zeros;
    scratch.count = 8;
    EXPECT_FALSE(ComputeChildWeights(root, scratch, 1.0f, 0.0f));
    root.m_Blend1dData->m_ChildThresholdArray.count = 3;
    EXPECT_TRUE(ComputeChildWeights(root, scratch, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(weights[1], 1.0f);
}
} // namespace BlendTreeEvaluationTestsFile
