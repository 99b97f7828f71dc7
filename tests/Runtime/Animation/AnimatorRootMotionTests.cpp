// Root motion through the whole update: a humanoid walking by its clip's root curves from
// wherever the game placed it, a script's OnAnimatorMove taking the move over, and an
// Animator without transform hierarchy placing its exposed transforms from the pose.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorSkinning.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Deformation/SkinnedMeshAnimatorServices.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "AnimatorSceneFixture.h"
#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace AnimatorRootMotionTestsFile
{
using namespace controllertest;

namespace
{
constexpr int32_t kTransformClass = 4;
constexpr uint32_t kPositionAttribute = 1;
constexpr float kHalfTurn = 3.14159265f;

// A generic avatar whose skeleton is root -> "Body" (1 up) -> "Hand" (0.5 forward).
struct BodyAndHand
{
    BodyAndHand()
    {
        const uint32_t body = AppendPathComponent(0, "Body");
        ids[1] = body;
        ids[2] = AppendPathComponent(body, "Hand");
        defaults[1].t = strovan::float4(0.0f, 1.0f, 0.0f, 0.0f);
        defaults[2].t = strovan::float4(0.0f, 0.0f, 0.5f, 0.0f);
        skeleton.m_Count = 3;
        skeleton.m_Node = nodes;
        skeleton.m_ID = ids;
        pose.m_Count = 3;
        pose.m_X = defaults;
        constant.m_AvatarSkeleton = &skeleton;
        constant.m_AvatarSkeletonPose = &pose;
        constant.m_SecondSkeletonPose = &pose;
    }
    BodyAndHand(const BodyAndHand&) = delete;
    BodyAndHand& operator=(const BodyAndHand&) = delete;

    strovan::animation::SkeletonNode nodes[3] = {{-1, -1}, {0, -1}, {1, -1}};
    uint32_t ids[3] = {0, 0, 0};
    strovan::xform defaults[3];
    strovan::animation::Skeleton skeleton;
    strovan::animation::SkeletonPose pose;
    strovan::animation::AvatarConstant constant;
};

class AnimatorRootMotionTest : public AnimatorSceneTest
{
protected:
    // A looping 1 s humanoid clip whose root walks `stride` forward (z) each cycle, at height 1.
    AnimationClip& WalkClip(float stride)
    {
        AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
        m_Assets.push_back(clip->GetInstanceID());
        strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
        muscle->m_Clip = samples;
        muscle->m_StartTime = 0.0f;
        muscle->m_StopTime = 1.0f;
        muscle->m_LoopTime = true;
        const float first[7] = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
        const float last[7] = {0.0f, 1.0f, stride, 0.0f, 0.0f, 0.0f, 1.0f};
        float* frames = strovan::memory::NewArray<float>(m_Blocks, 14);
        std::copy(first, first + 7, frames);
        std::copy(last, last + 7, frames + 7);
        samples->m_DenseClip.m_FrameCount = 2;
        samples->m_DenseClip.m_CurveCount = 7;
        samples->m_DenseClip.m_SampleRate = 1.0f;
        samples->m_DenseClip.m_SampleArray.data = frames;
        samples->m_DenseClip.m_SampleArray.count = 14;
        auto* deltas = strovan::memory::NewArray<strovan::animation::ValueDelta>(m_Blocks, 7);
        for (int32_t i = 0; i < 7; ++i)
        {
            muscle->m_IndexArray[7 + i] = i;
            deltas[i].m_Start = first[i];
            deltas[i].m_Stop = last[i];
        }
        muscle->m_ValueArrayDelta.data = deltas;
        muscle->m_ValueArrayDelta.count = 7;
        muscle->m_StartX.t = strovan::float4(0.0f, 1.0f, 0.0f, 0.0f);
        // The start root seen from the stop root.
        muscle->m_DeltaPose.m_RootX.t = strovan::float4(0.0f, 0.0f, -stride, 0.0f);
        clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
        return *clip;
    }

    // A 1 s looping generic clip moving the "path" transform in x from `from` to `to`.
    AnimationClip& MoveClip(const char* path, float from, float to)
    {
        AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
        m_Assets.push_back(clip->GetInstanceID());
        strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
        auto* samples = strovan::memory::New<strovan::animation::Clip>(m_Blocks);
        muscle->m_Clip = samples;
        muscle->m_StartTime = 0.0f;
        muscle->m_StopTime = 1.0f;
        muscle->m_LoopTime = true;
        float* frames = strovan::memory::NewArray<float>(m_Blocks, 6);
        const float data[6] = {from, 0.0f, 0.0f, to, 0.0f, 0.0f};
        std::copy(data, data + 6, frames);
        samples->m_DenseClip.m_FrameCount = 2;
        samples->m_DenseClip.m_CurveCount = 3;
        samples->m_DenseClip.m_SampleRate = 1.0f;
        samples->m_DenseClip.m_SampleArray.data = frames;
        samples->m_DenseClip.m_SampleArray.count = 6;
        GenericBinding binding;
        binding.path = AppendPathComponent(0, path);
        binding.attribute = kPositionAttribute;
        binding.classID = kTransformClass;
        clip->GetBindingConstant().genericBindings.push_back(binding);
        clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
        return *clip;
    }

    // One looping state playing the clip.
    AnimatorController& OneStateController(AnimationClip& clip)
    {
        AnimatorController* controller = animtest::ProduceObject<AnimatorController>();
        m_Assets.push_back(controller->GetInstanceID());
        ControllerRows rows;
        StateMachineRow machine;
        StateRow state("Play");
        state.loop = true;
        state.tree = {Leaf(0)};
        machine.states = {state};
        rows.machines = {machine};
        rows.layers = {LayerRow{}};
        strovan::memory::ChainedAllocator allocator(4096);
        controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(&clip));
        return *controller;
    }


    static void Step(::Animator& animator, float deltaTime)
    {
        ::Animator* list = &animator;
        UpdateAnimators(&list, 1, deltaTime, true, true, 0.0f);
    }

    strovan::memory::ChainedAllocator m_Blocks{4096};
};
} // namespace

TEST_F(AnimatorRootMotionTest, AHumanoidWalksByItsClipsRootMotionFromWhereItWasPlaced)
{
    Game::DefineAnimationTestScriptClasses();
    humantest::HumanoidAvatar avatar;
    // Humanoid motion is in units of the avatar's human scale.
    avatar.Human().m_Scale = 1.5f;
    const float k = avatar.Human().m_Scale;
    const float stride = 2.0f;
    struct Row
    {
        const char* name;
        float turn; // about y, radians
        bool script;
        Vector3f direction; // of the walk in the world
        Vector3f motion;    // of the frame's root motion offered to scripts
    };
    const Row rows[] = {
        {"facing forward", 0.0f, false, Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, 0.0f, 1.0f)},
        {"turned a quarter to the right", kHalfTurn / 2.0f, false, Vector3f(1.0f, 0.0f, 0.0f),
         Vector3f(1.0f, 0.0f, 0.0f)},
        {"a script answers OnAnimatorMove", 0.0f, true, Vector3f(0.0f, 0.0f, 0.0f),
         Vector3f(0.0f, 0.0f, 1.0f)},
    };
    AnimatorController& controller = OneStateController(WalkClip(stride));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Orvex::GameObject& figure = MakeGameObject("figure");
        Transform& transform = *figure.GetTransformPtr();
        const Vector3f start(5.0f, 2.0f, 0.0f);
        const Quaternionf facing(0.0f, std::sin(row.turn / 2.0f), 0.0f, std::cos(row.turn / 2.0f));
        transform.SetPositionAndRotation(start, facing);
        if (row.script)
            AddScript(figure, Game::MoveReceiver::StaticClass());
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
        animator->SetAvatarConstant(&avatar.Avatar());
        animator->SetApplyRootMotion(true);
        animator->SetRuntimeAnimatorController(&controller);
        animator->Rebind();
        ASSERT_TRUE(animator->IsHumanoid());
        TakeLog();
        for (int frame = 1; frame <= 4; ++frame)
        {
            Step(*animator, 0.1f);
            const Vector3f expected = start + row.direction * (stride * k * 0.1f * float(frame));
            const Vector3f at = transform.GetPosition();
            EXPECT_NEAR(at.x, expected.x, 1e-4f) << frame;
            EXPECT_NEAR(at.y, expected.y, 1e-4f) << frame;
            EXPECT_NEAR(at.z, expected.z, 1e-4f) << frame;
            // The walk keeps the figure's facing, and the placement follows the transform.
            const Quaternionf q = transform.GetRotation();
            EXPECT_NEAR(std::fabs(Dot(q, facing)), 1.0f, 1e-5f) << frame;
            const strovan::float4& placed = animator->GetAvatarMemory()->m_AvatarX.t;
            EXPECT_NEAR(placed.x, at.x, 1e-5f) << frame;
            EXPECT_NEAR(placed.z, at.z, 1e-5f) << frame;
            const Vector3f delta = animator->GetRootMotionDeltaPosition();
            EXPECT_NEAR(delta.x, row.motion.x * stride * k * 0.1f, 1e-4f) << frame;
            EXPECT_NEAR(delta.z, row.motion.z * stride * k * 0.1f, 1e-4f) << frame;
        }
        const std::vector<std::string> moves = TakeLog();
        EXPECT_EQ(moves.size(), row.script ? 4u : 0u);
        if (row.script)
        {
            EXPECT_EQ(moves.front(), "OnAnimatorMove()");
        }
        DestroyGameObjectHierarchy(figure);
    }
}

namespace
{
// The built-in move as a component answering it sees it (laid out as the bodies read it).
struct SeenMove
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t handled;
};
std::vector<SeenMove> gSeenMoves;

void TakeBuiltinMove(Object*, int, MessageData* data)
{
    SeenMove& move = *static_cast<SeenMove*>(data->GetPointer());
    gSeenMoves.push_back(move);
    move.handled = 1;
}

class AnimatorBuiltinMoveTest : public AnimatorRootMotionTest
{
protected:
    void RegisterExtraHandlers() override
    {
        RegisterMessageHandler(ClassID(Transform), kAnimatorMoveBuiltin, &TakeBuiltinMove,
                               kMessageParamAnimatorMove);
    }
    void TearDown() override
    {
        gSeenMoves.clear();
        AnimatorRootMotionTest::TearDown();
    }
};
} // namespace

TEST_F(AnimatorBuiltinMoveTest, TheBuiltinMoveCarriesTheFramesMotionAndGravityWeight)
{
    ASSERT_TRUE(m_OwnsMessageHandlers);
    humantest::HumanoidAvatar avatar;
    const struct
    {
        bool heldHeight;
        float gravityWeight;
    } rows[] = {{false, 0.0f}, {true, 1.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.heldHeight);
        AnimationClip& clip = WalkClip(1.0f);
        // A clip whose height is loop-blended is held to the ground.
        clip.GetOrCreateMuscleClip()->m_LoopBlendPositionY = row.heldHeight;
        AnimatorController& controller = OneStateController(clip);
        Orvex::GameObject& figure = MakeGameObject("figure");
        figure.GetTransformPtr()->SetPosition(Vector3f(5.0f, 2.0f, 0.0f));
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
        animator->SetAvatarConstant(&avatar.Avatar());
        animator->SetApplyRootMotion(true);
        animator->SetRuntimeAnimatorController(&controller);
        animator->Rebind();
        gSeenMoves.clear();
        Step(*animator, 0.1f);
        ASSERT_EQ(gSeenMoves.size(), 1u);
        EXPECT_EQ(gSeenMoves[0].gravityWeight, row.gravityWeight);
        EXPECT_NEAR(gSeenMoves[0].deltaPosition.z, 0.1f, 1e-4f);
        EXPECT_NEAR(gSeenMoves[0].rotation.w, 1.0f, 1e-6f);
        // The component took the move over: the engine leaves the transform alone.
        EXPECT_NEAR(figure.GetTransformPtr()->GetPosition().z, 0.0f, 1e-6f);
        DestroyGameObjectHierarchy(figure);
    }
}

TEST_F(AnimatorRootMotionTest, AnOptimizedHierarchyPosesItsExposedTransforms)
{
    // An avatar skeleton root -> "Body" -> "Hand", with only the hand exposed, flattened
    // below the root: its clips animate the body, whose transform does not exist.
    BodyAndHand avatar;
    const uint32_t body = avatar.ids[1];
    const uint32_t hand = avatar.ids[2];
    Avatar* asset = animtest::ProduceObject<Avatar>();
    m_Assets.push_back(asset->GetInstanceID());
    ASSERT_TRUE(asset->SetAvatarConstant(&avatar.constant));
    asset->GetTOS()[body] = "Body";
    asset->GetTOS()[hand] = "Body/Hand";

    AnimatorController& controller = OneStateController(MoveClip("Body", 0.0f, 1.0f));
    Orvex::GameObject& figure = MakeGameObject("figure");
    Orvex::GameObject& exposed = MakeGameObject("Hand");
    exposed.GetTransformPtr()->SetParent(figure.GetTransformPtr());
    figure.GetTransformPtr()->SetPosition(Vector3f(5.0f, 2.0f, 0.0f));
    ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
    animator->SetHasTransformHierarchy(false);
    animator->SetAvatarInstanceID(asset->GetInstanceID());
    animator->SetRuntimeAnimatorController(&controller);
    animator->Rebind();
    ASSERT_TRUE(animator->IsInitialized());
    ASSERT_NE(animator->GetResult()->skeletonPose, nullptr);

    // Before any update the pose is the avatar's own at the figure's place.
    strovan::animation::SkeletonPose* temporary = nullptr;
    const strovan::animation::SkeletonPose* before = GetOptimizedRootPose(*animator, temporary);
    ASSERT_NE(before, nullptr);
    EXPECT_NE(temporary, nullptr);
    EXPECT_NEAR((*before)[2].t.y, 3.0f, 1e-5f);
    ReleaseOptimizedRootPose(temporary);

    for (int frame = 1; frame <= 3; ++frame)
    {
        Step(*animator, 0.1f);
        const float bodyX = 0.1f * float(frame);
        const Vector3f at = exposed.GetTransformPtr()->GetPosition();
        EXPECT_NEAR(at.x, 5.0f + bodyX, 1e-5f) << frame;
        EXPECT_NEAR(at.y, 2.0f, 1e-5f) << frame;
        EXPECT_NEAR(at.z, 0.5f, 1e-5f) << frame;
        EXPECT_TRUE(animator->GetSkeletonPoseOutputReady()) << frame;
        const strovan::animation::SkeletonPose* now = GetOptimizedRootPose(*animator, temporary);
        EXPECT_EQ(now, animator->GetResult()->skeletonPose);
        EXPECT_EQ(temporary, nullptr);
    }
    // The figure moved by the game takes its exposed hand along at the next update.
    figure.GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    Step(*animator, 0.1f);
    EXPECT_NEAR(exposed.GetTransformPtr()->GetPosition().x, 0.4f, 1e-5f);
    EXPECT_NEAR(exposed.GetTransformPtr()->GetPosition().y, 0.0f, 1e-5f);

    // A skinning job reads the bones' world matrices from the pose; without a pose it gets
    // identities.
    Matrix4x4f matrices[2];
    const uint16_t skinned[2] = {2, 1};
    AnimatorSkinMatricesJob job{animator, skinned, 0, 2, nullptr, matrices};
    AnimatorSkinningPoseJob(&job);
    const Vector3f handAt = matrices[0].MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(handAt.x, 0.4f, 1e-5f);
    EXPECT_NEAR(handAt.z, 0.5f, 1e-5f);
    EXPECT_NEAR(matrices[1].MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f)).x, 0.4f, 1e-5f);

    // Skinned meshes find their bones among the skeleton's nodes.
    const uint32_t bones[2] = {hand, body};
    uint16_t indices[2] = {};
    EXPECT_TRUE(GetSkeletonNodeIndices(*animator, bones, 2, indices));
    EXPECT_EQ(indices[0], 2);
    EXPECT_EQ(indices[1], 1);
    const uint32_t missing[1] = {AppendPathComponent(0, "Tail")};
    EXPECT_FALSE(GetSkeletonNodeIndices(*animator, missing, 1, indices));
    DestroyGameObjectHierarchy(figure);
}
} // namespace AnimatorRootMotionTestsFile

namespace AnimatorRootMotionTestsFile
{
// The clips' paths start at the avatar skeleton's root, wherever it hangs below the Animator.
TEST_F(AnimatorRootMotionTest, ClipPathsStartAtTheAvatarRoot)
{
    BodyAndHand avatar;
    AnimatorController& controller = OneStateController(MoveClip("Body", 0.0f, 1.0f));
    Orvex::GameObject& figure = MakeGameObject("figure");
    Orvex::GameObject& armature = MakeGameObject("Armature");
    Orvex::GameObject& bodyObject = MakeGameObject("Body");
    armature.GetTransformPtr()->SetParent(figure.GetTransformPtr());
    bodyObject.GetTransformPtr()->SetParent(armature.GetTransformPtr());
    ::Animator* animator = static_cast<::Animator*>(AddComponentByName(figure, "Animator", nullptr));
    animator->SetAvatarConstant(&avatar.constant);
    animator->SetRuntimeAnimatorController(&controller);
    animator->Rebind();
    ASSERT_TRUE(animator->IsInitialized());
    EXPECT_EQ(&animator->GetAvatarRoot(), armature.GetTransformPtr());
    Step(*animator, 0.25f);
    EXPECT_NEAR(bodyObject.GetTransformPtr()->GetLocalPosition().x, 0.25f, 1e-5f);
    DestroyGameObjectHierarchy(figure);
}
} // namespace AnimatorRootMotionTestsFile
