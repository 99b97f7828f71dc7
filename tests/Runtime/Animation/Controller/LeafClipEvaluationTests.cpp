// The leaves of a state through the whole evaluation: the leaf records the clip events read on
// entry and at the end of a transition, the gravity weight of a leaf's motion, velocities as
// per-step deltas, the match-target goal of a humanoid leaf, the feet's speed allowance, and a
// humanoid walking from where its avatar stands.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/LeafClipEvaluation.h"
#include "Runtime/Animation/Human/HumanSkeletonJob.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace LeafClipEvaluationTestsFile
{
using namespace controllertest;
using humantest::HumanoidAvatar;

namespace
{
ClipRows LoopingClip(float stop = 1.0f)
{
    ClipRows clip;
    clip.loop = true;
    clip.stop = stop;
    clip.constants = {0.0f};
    return clip;
}

ClipRows OnceClip(float stop)
{
    ClipRows clip = LoopingClip(stop);
    clip.loop = false;
    return clip;
}

// Idle (looping, speed idleSpeed) to Shoot on trigger "Shoot".
ControllerRows ShootRows(float offset, float duration, bool fixed, float idleSpeed = 1.0f)
{
    ControllerRows rows = IdleShootRows();
    StateRow& idle = rows.machines[0].states[0];
    idle.speed = idleSpeed;
    idle.transitions[0].offset = offset;
    idle.transitions[0].duration = duration;
    idle.transitions[0].fixedDuration = fixed;
    return rows;
}

const LeafState* LeafOfClip(EvaluationHarness& harness, int32_t clip)
{
    for (uint32_t i = 0; i < harness.Scratch().leafStateCount; ++i)
        if (harness.Scratch().leafStates[i].clipIndex == clip)
            return &harness.Scratch().leafStates[i];
    return nullptr;
}

// A root motion clip: MotionT.x goes 0 to 1 over one second (curves 0-6), then the extras.
ClipRows MovingClip(const std::vector<float>& extras = {})
{
    ClipRows clip;
    clip.loop = true;
    std::vector<float> first = {0, 0, 0, 0, 0, 0, 1};
    std::vector<float> last = {1, 0, 0, 0, 0, 0, 1};
    first.insert(first.end(), extras.begin(), extras.end());
    last.insert(last.end(), extras.begin(), extras.end());
    clip.dense = {first, last};
    for (size_t i = 0; i < first.size(); ++i)
        clip.deltas.push_back({first[i], last[i]});
    clip.motionCurves = 0;
    return clip;
}

ControllerRows OneStateRows(const char* speedParameter = nullptr)
{
    ControllerRows rows;
    StateMachineRow machine;
    StateRow state("Play");
    state.loop = true;
    state.tree = {Leaf(1)};
    state.speedParameter = speedParameter;
    if (speedParameter != nullptr)
        rows.parameters = {{speedParameter, kFloatType, 2.0f}};
    machine.states = {state};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

// Humanoid curves: the root (curves 0-6), left foot (7-13), right foot (14-20) and right
// hand (21-27) goals, over two dense frames at times 0 and 1.
struct HumanFrame
{
    float rootX = 0.0f;
    float leftX = -0.1f;
    float rightX = 0.1f;
};

std::vector<float> HumanRow(const HumanFrame& f)
{
    return {f.rootX,  1,    0, 0, 0, 0, 1, // root
            f.leftX,  -0.9f, 0, 0, 0, 0, 1, // left foot
            f.rightX, -0.9f, 0, 0, 0, 0, 1, // right foot
            0.5f,     0.5f,  0, 0, 0, 0, 1}; // right hand
}

ClipRows HumanRows(const HumanFrame& first, const HumanFrame& last, bool loop)
{
    ClipRows rows;
    rows.loop = loop;
    rows.dense = {HumanRow(first), HumanRow(last)};
    for (size_t i = 0; i < rows.dense[0].size(); ++i)
        rows.deltas.push_back({rows.dense[0][i], rows.dense[1][i]});
    return rows;
}

// Binds the clip's curves to the human curve positions and sets its start and delta poses.
void MakeHumanClip(EvaluationHarness& harness, uint32_t clipIndex, const HumanFrame& first, const HumanFrame& last)
{
    auto* clip = const_cast<ClipMuscleConstant*>(harness.ClipSet().clips[clipIndex].clip);
    for (int32_t i = 0; i < 7; ++i)
    {
        clip->m_IndexArray[7 + i] = i;       // root
        clip->m_IndexArray[14 + i] = 7 + i;  // left foot
        clip->m_IndexArray[21 + i] = 14 + i; // right foot
        clip->m_IndexArray[35 + i] = 21 + i; // right hand
    }
    clip->m_StartX.t = float4(first.rootX, 1, 0, 0);
    xform stop;
    stop.t = float4(last.rootX, 1, 0, 0);
    clip->m_DeltaPose.m_RootX = strovan::math::XformMul(strovan::math::XformInverse(stop), clip->m_StartX);
    clip->m_LeftFootStartX.t = float4(first.leftX, -0.9f, 0, 0);
    clip->m_RightFootStartX.t = float4(first.rightX, -0.9f, 0, 0);
}
} // namespace

TEST(LeafClipEvaluation, AStateEnteredAtAClipTimeOfOneSecondStartsJustAfterIt)
{
    // The destination starts at the transition's offset: the event at the clip time it starts
    // on fires, whatever the clip's length, only when that time is 0 or exactly one second.
    struct Case
    {
        float offset;
        float stop;
        float previous;
        float current;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.00000095367431640625f, 1.0f},
        {0.5f, 2.0f, 1.00000095367431640625f, 1.0f},
        {0.0f, 1.0f, -0.000001f, 0.0f},
        {0.25f, 2.0f, 0.4f, 0.5f}, // no special case: one step (0.05 of two seconds) before
    };
    for (const Case& c : cases)
    {
        EvaluationHarness harness(ShootRows(c.offset, 0.25f, false), {LoopingClip(), OnceClip(c.stop)}, {{0}, {0}},
                                  {0.0f});
        ASSERT_TRUE(harness.Ready());
        harness.Step(0.1f);
        harness.Parameters().m_BoolValues[0] = true;
        harness.Step(0.1f);
        const LeafState* shoot = LeafOfClip(harness, 1);
        ASSERT_NE(shoot, nullptr) << "offset " << c.offset;
        EXPECT_EQ(shoot->currentTime, c.current) << "offset " << c.offset;
        EXPECT_NEAR(shoot->previousTime, c.previous, 1e-6f) << "offset " << c.offset;
        if (c.previous > 1.0f)
        {
            EXPECT_EQ(shoot->previousTime, 1.00000095367431640625f);
        }
    }
}

TEST(LeafClipEvaluation, AnExitingLoopingStateEndsWhereItsTransitionEnded)
{
    // Idle loops; the trigger is taken on the second step. On the step the transition
    // completes, Idle's leaf ends at the transition's end: its start's clip time plus its
    // duration, in seconds for a fixed one, else times Idle's duration (Shoot lasts 2 s, so
    // its duration must not count), unless that lies past the clip's stop time.
    struct Case
    {
        float idleSpeed;
        float duration;
        bool fixed;
        float clipStop;
        float current;
        float previous;
    };
    const Case cases[] = {
        // Start 0.2, taken with no step; 0.1 per step: completes at step 5 (time 0.5, before 0.4).
        {1.0f, 0.25f, false, 1.0f, 0.45f, 0.4f},
        // Speed 2: 0.2 per step, Idle lasts 0.5 s; start 0.4, completes at step 4 (0.8, before
        // 0.6); the end 0.4 + 0.25 * 0.5 lies before the previous time, which is lowered to it.
        {2.0f, 0.25f, false, 1.0f, 0.525f, 0.525f},
        // Fixed 0.15 s: completes at step 4 (0.4, before 0.3); 0.2 + 0.15.
        {1.0f, 0.15f, true, 1.0f, 0.35f, 0.3f},
        // A two-second clip: clip times are twice the normalized ones; start 0.1 (0.2 s),
        // completes at step 5 (0.5 s, before 0.4 s); 0.2 s + 0.12 * 2 s.
        {1.0f, 0.12f, false, 2.0f, 0.44f, 0.4f},
    };
    for (const Case& c : cases)
    {
        EvaluationHarness harness(ShootRows(0.0f, c.duration, c.fixed, c.idleSpeed),
                                  {LoopingClip(c.clipStop), OnceClip(2.0f)}, {{0}, {0}}, {0.0f});
        ASSERT_TRUE(harness.Ready());
        harness.Step(0.1f);
        harness.Parameters().m_BoolValues[0] = true;
        int steps = 1;
        do
        {
            harness.Step(0.1f);
            ++steps;
        } while (harness.MachineOutput().current.messages != 26 && steps < 20);
        ASSERT_EQ(harness.MachineOutput().current.messages, 26u) << "duration " << c.duration;
        const LeafState* idle = LeafOfClip(harness, 0);
        ASSERT_NE(idle, nullptr);
        EXPECT_NEAR(idle->currentTime, c.current, 1e-5f) << "speed " << c.idleSpeed << " duration " << c.duration;
        EXPECT_NEAR(idle->previousTime, c.previous, 1e-5f) << "speed " << c.idleSpeed << " duration " << c.duration;
    }
}

TEST(LeafClipEvaluation, AnExitingStateKeepsItsTimesWhenTheEndLiesPastTheClipOrItDoesNotLoop)
{
    // Start 0.9 (nine steps), duration 0.25: the end 1.15 lies past the one-second clip.
    {
        EvaluationHarness harness(ShootRows(0.0f, 0.25f, false), {LoopingClip(), OnceClip(1.0f)}, {{0}, {0}}, {0.0f});
        ASSERT_TRUE(harness.Ready());
        for (int i = 0; i < 8; ++i)
            harness.Step(0.1f);
        harness.Parameters().m_BoolValues[0] = true;
        for (int i = 0; i < 4; ++i)
            harness.Step(0.1f);
        ASSERT_EQ(harness.MachineOutput().current.messages, 26u);
        const LeafState* idle = LeafOfClip(harness, 0);
        ASSERT_NE(idle, nullptr);
        // Time 1.2 wraps to 0.2 of the clip; before it 1.1.
        EXPECT_NEAR(idle->currentTime, 0.2f, 1e-5f);
        EXPECT_NEAR(idle->previousTime, 0.1f, 1e-5f);
    }
    // A state that does not loop keeps its own clip times.
    ControllerRows rows = ShootRows(0.0f, 0.15f, false);
    rows.machines[0].states[0].loop = false;
    EvaluationHarness harness(rows, {OnceClip(1.0f), OnceClip(1.0f)}, {{0}, {0}}, {0.0f});
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Parameters().m_BoolValues[0] = true;
    for (int i = 0; i < 3; ++i)
        harness.Step(0.1f);
    ASSERT_EQ(harness.MachineOutput().current.messages, 26u);
    const LeafState* idle = LeafOfClip(harness, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_NEAR(idle->currentTime, 0.4f, 1e-5f);
    EXPECT_NEAR(idle->previousTime, 0.3f, 1e-5f);
}

TEST(LeafClipEvaluation, GravityWeightComesFromItsCurveOrTheKindOfAvatar)
{
    // Generic avatars without a root-motion node: the animated gravity value, else 1.
    struct Case
    {
        int32_t gravityIndex;
        int16_t gravityCurve;
        float expected;
    };
    const Case cases[] = {{0, 7, 0.25f}, {0, -1, 1.0f}, {-1, 7, 1.0f}};
    for (const Case& c : cases)
    {
        EvaluationHarness harness(OneStateRows(), {MovingClip({0.25f})}, {{c.gravityCurve}}, {0.5f}, true);
        ASSERT_TRUE(harness.Ready());
        harness.ClipSet().gravityWeightIndex = c.gravityIndex;
        harness.Motion().m_GravityWeight = -1.0f;
        harness.Step(0.1f);
        EXPECT_FLOAT_EQ(harness.Motion().m_GravityWeight, c.expected)
            << "index " << c.gravityIndex << " curve " << c.gravityCurve;
    }
    // Humanoid avatars: 1 when the clip keeps its height by loop blending, else 0; an
    // animated gravity value still wins.
    HumanoidAvatar avatar;
    const HumanFrame still;
    for (int loopBlendY = 0; loopBlendY < 3; ++loopBlendY)
    {
        ClipRows clip = HumanRows(still, still, true);
        for (std::vector<float>& frame : clip.dense)
            frame.push_back(0.75f);
        clip.deltas.push_back({0.75f, 0.75f});
        const int16_t curve = loopBlendY == 2 ? int16_t(28) : int16_t(-1);
        EvaluationHarness harness(OneStateRows(), {clip}, {{curve}}, {0.0f}, false, &avatar.Avatar());
        ASSERT_TRUE(harness.Ready());
        MakeHumanClip(harness, 0, still, still);
        const_cast<ClipMuscleConstant*>(harness.ClipSet().clips[0].clip)->m_LoopBlendPositionY = loopBlendY == 1;
        harness.ClipSet().gravityWeightIndex = loopBlendY == 2 ? 0 : -1;
        harness.Motion().m_GravityWeight = -1.0f;
        harness.Step(0.1f);
        EXPECT_FLOAT_EQ(harness.Motion().m_GravityWeight, loopBlendY == 2 ? 0.75f : float(loopBlendY))
            << "case " << loopBlendY;
    }
}

TEST(LeafClipEvaluation, VelocitiesBecomeTheStepsDeltaUnlessBlendedLinearly)
{
    // The speed parameter plays the state twice as fast: the leaf steps 0.2 s of clip in a
    // 0.1 s frame at one unit per clip second. Blended as deltas, the frame moves 0.2 units,
    // 2 per second; blended as velocities, the leaf's own velocity is kept.
    struct Case
    {
        bool linear;
        float leafVelocity;
        float outputVelocity;
    };
    for (const Case& c : {Case{false, 0.2f, 2.0f}, Case{true, 1.0f, 1.0f}})
    {
        EvaluationHarness harness(OneStateRows("Speed"), {MovingClip()}, {{}}, {0.0f}, true);
        ASSERT_TRUE(harness.Ready());
        harness.Input().linearVelocityBlending = c.linear;
        harness.Step(0.1f);
        harness.Step(0.1f);
        const MotionOutput& leaf = *harness.Scratch().leafSlots->motion[0];
        EXPECT_NEAR(leaf.m_DeltaTime, 0.2f, 1e-6f);
        EXPECT_NEAR(leaf.m_Velocity.x, c.leafVelocity, 1e-4f) << "linear " << c.linear;
        EXPECT_NEAR(harness.Motion().m_Velocity.x, c.outputVelocity, 1e-4f) << "linear " << c.linear;
    }
}

TEST(LeafClipEvaluation, HumanoidLeavesGiveTheMatchTargetTheFrameAsksFor)
{
    // The root walks 2 units along x over the clip; after two steps the motion is at 0.4.
    HumanoidAvatar avatar;
    const HumanFrame first;
    HumanFrame last; // the feet and hand stay where they are under the root
    last.rootX = 2.0f;
    struct Case
    {
        int32_t goal;
        float time;
        float4 expected;
    };
    const Case cases[] = {
        {1, 0.5f, float4(0.6f, 0, 0, 0)},     // the root at half the clip
        {3, 0.5f, float4(0.7f, -0.9f, 0, 0)}, // the right foot there
        {9, 0.5f, float4(1.1f, 0.5f, 0, 0)},  // clamped to 5: the right hand
        {-3, 0.5f, float4(0.6f, 0, 0, 0)},    // clamped to 0: the motion transform
        {0, 1.0f, float4(1.6f, 0, 0, 0)},     // the motion at the clip's end
        {1, 0.25f, float4(0.1f, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        EvaluationHarness harness(OneStateRows(), {HumanRows(first, last, false)}, {{-1}}, {0.0f}, false,
                                  &avatar.Avatar());
        ASSERT_TRUE(harness.Ready());
        MakeHumanClip(harness, 0, first, last);
        harness.Input().targetGoalIndex = c.goal;
        harness.Input().targetTime = c.time;
        harness.Step(0.1f);
        harness.Step(0.1f);
        const xform& target = harness.Scratch().leafSlots->motion[0]->m_TargetX;
        EXPECT_NEAR(target.t.x, c.expected.x, 1e-4f) << "goal " << c.goal << " time " << c.time;
        EXPECT_NEAR(target.t.y, c.expected.y, 1e-4f) << "goal " << c.goal << " time " << c.time;
        EXPECT_NEAR(target.t.z, 0.0f, 1e-4f) << "goal " << c.goal;
    }
}

TEST(LeafClipEvaluation, FootSpeedAllowanceHoldsTheLargestOfTheLeavesFootSpeeds)
{
    // Two leaves blended half and half: the left foot moves 1 and 3 units per second; the
    // right foot stands still. Without stabilisation the allowance is cleared and stays 0.
    HumanoidAvatar avatar;
    const HumanFrame first;
    HumanFrame slow, fast;
    slow.leftX = first.leftX + 1.0f;
    fast.leftX = first.leftX + 3.0f;
    ControllerRows rows = OneStateRows();
    rows.parameters = {{"X", kFloatType, 0.5f}};
    rows.machines[0].states[0].tree = LinearBlend("X", 1, 2);
    for (bool stabilize : {true, false})
    {
        // The faster leaf first: the slower one after it must not lower the allowance.
        EvaluationHarness harness(rows, {HumanRows(first, fast, false), HumanRows(first, slow, false)}, {{-1}, {-1}},
                                  {0.0f}, false, &avatar.Avatar());
        ASSERT_TRUE(harness.Ready());
        MakeHumanClip(harness, 0, first, fast);
        MakeHumanClip(harness, 1, first, slow);
        harness.Input().stabilizeFeet = stabilize;
        harness.Step(0.1f);
        float* allowance = harness.AvatarScratchRecord().footSpeedAllowance;
        for (int i = 0; i < 4; ++i)
            allowance[i] = 99.0f;
        harness.Step(0.1f);
        ASSERT_EQ(harness.Scratch().leafStateCount, 2u);
        EXPECT_NEAR(allowance[0], stabilize ? 3.0f : 0.0f, 1e-3f) << "stabilize " << stabilize;
        EXPECT_NEAR(allowance[1], 0.0f, 1e-4f);
        EXPECT_NEAR(allowance[2], 0.0f, 1e-4f);
        EXPECT_NEAR(allowance[3], 0.0f, 1e-4f);
    }
}
TEST(LeafClipEvaluation, AHumanoidWalksOnFromWhereItsAvatarStands)
{
    // The clip's root walks 2 units along x per second. The avatar stands at (5, 2, 0) turned
    // a quarter about Y: the frame's root moves from there along the avatar's own x, and the
    // written skeleton hangs under the avatar, not under the world origin.
    HumanoidAvatar avatar;
    const HumanFrame first;
    HumanFrame last;
    last.rootX = 2.0f;
    EvaluationHarness harness(OneStateRows(), {HumanRows(first, last, true)}, {{-1}}, {0.0f}, false, &avatar.Avatar());
    ASSERT_TRUE(harness.Ready());
    MakeHumanClip(harness, 0, first, last);
    xform placed;
    placed.t = float4(5, 2, 0, 0);
    placed.q = humantest::AxisAngle(0, 1, 0, 1.5707964f);
    harness.Avatar().m_AvatarX = placed;
    strovan::animation::HumanoidRecords records;
    records.avatar = &avatar.Avatar();
    records.controller = &harness.Controller();
    records.input = &harness.Input();
    records.result = &harness.Result();
    records.memory = &harness.Avatar();
    records.scratch = &harness.AvatarScratchRecord();
    harness.Step(0.1f);
    harness.Step(0.1f);
    ASSERT_TRUE(strovan::animation::HumanPoseJob(records));
    ASSERT_TRUE(strovan::animation::HumanSkeletonJob(records, true));

    const float step = 0.2f * avatar.Human().m_Scale;
    const xform& root = harness.AvatarScratchRecord().rootX;
    // A quarter turn about Y takes the avatar's x to the world's -z.
    EXPECT_NEAR(root.t.x, 5.0f, 1e-4f);
    EXPECT_NEAR(root.t.y, 2.0f, 1e-4f);
    EXPECT_NEAR(root.t.z, -step, 1e-4f);
    const strovan::animation::SkeletonPose& local = *harness.Result().skeletonPose;
    EXPECT_NEAR(local[0].t.x, 5.0f, 1e-6f);
    EXPECT_NEAR(local[0].t.y, 2.0f, 1e-6f);
    strovan::animation::SkeletonPose& global = avatar.NewAvatarPose();
    strovan::animation::SkeletonPoseComputeGlobal(avatar.AvatarSkeleton(), local, global);
    const int32_t hips = avatar.Avatar().m_HumanoidToAvatarIndex.Get()[avatar.Node(strovan::human::kHips)];
    EXPECT_NEAR(global[hips].t.x, 5.0f, 1.0f);
    EXPECT_NEAR(global[hips].t.y, 2.0f, 1.5f);
}
} // namespace LeafClipEvaluationTestsFile
