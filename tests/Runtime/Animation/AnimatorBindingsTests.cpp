// Binding animated properties below an Animator: the binding cache's rules, the hierarchy
// bindings with their trimming and destroy tracking, and the rotation writes.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AvatarBindings.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/GenericBindingCache.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "ScriptHostFixture.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace AnimatorBindingsTestsFile
{
using namespace strovan::animation;

namespace
{
class AnimatorBindingsTest : public scripttest::ScriptHostTest
{
protected:
    static uint32_t Hash(const char* text) { return uint32_t(StringToHash(text)); }

    Transform& Child(Orvex::GameObject& parent, const char* name)
    {
        Orvex::GameObject& child = MakeGameObject(name);
        child.GetTransformPtr()->SetParent(parent.GetTransformPtr());
        return *child.GetTransformPtr();
    }
    // A binding set of transform bindings only; constants given per binding (empty: varying).
    std::unique_ptr<ControllerBindingSet> TransformSet(const std::vector<TransformBinding>& bindings,
                                                       uint32_t varying, const std::vector<float>& constants)
    {
        auto set = std::make_unique<ControllerBindingSet>();
        set->transformBindings = bindings;
        set->varyingTransformCount = varying;
        set->constantValues = constants;
        set->values = strovan::memory::New<ValueArrayConstant>(m_Allocator);
        ValueConstant* values = strovan::memory::NewArray<ValueConstant>(m_Allocator, bindings.size());
        uint32_t counts[3] = {};
        for (size_t i = 0; i < bindings.size(); ++i)
            values[i] = ValueConstant{bindings[i].path, 0, kPositionType + bindings[i].attribute - 1,
                                      counts[bindings[i].attribute - 1]++};
        set->values->m_ValueArray.data = values;
        set->values->m_ValueArray.count = uint32_t(bindings.size());
        return set;
    }

    strovan::memory::ChainedAllocator m_Allocator{4096};
};
} // namespace

TEST_F(AnimatorBindingsTest, NativeFloatFieldBindsAndReferenceCurveDoesNot)
{
    Orvex::GameObject& object = MakeGameObject("thing");
    CurveBindingKey key;
    key.path = 1;
    key.classID = ClassID(Transform);
    key.attribute = Hash("m_LocalPosition.x");
    GenericCurveTarget target;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), target), kBoundFloatValue);
    EXPECT_EQ(target.kind, kCurveFloat);
    EXPECT_EQ(target.targetObject, object.GetTransformPtr());
    EXPECT_TRUE(SetGenericFloat(target, 2.5f));
    EXPECT_EQ(object.GetTransformPtr()->GetLocalPosition().x, 2.5f);
    EXPECT_FALSE(SetGenericFloat(target, 2.5f)) << "the same value is no change";
    EXPECT_EQ(GetGenericFloat(target), 2.5f);

    key.isReference = true;
    GenericCurveTarget reference;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), reference), -1);
    EXPECT_EQ(reference.kind, kCurveUnbound);
    EXPECT_EQ(reference.targetPtr, nullptr);
    EXPECT_EQ(reference.targetObject, nullptr);

    key.isReference = false;
    key.attribute = Hash("m_NoSuchField");
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), reference), -1);
    EXPECT_GE(GetClassBindingTableCount(), 1);
}

TEST_F(AnimatorBindingsTest, ActiveStateBindsOnlyBelowTheAnimator)
{
    Orvex::GameObject& object = MakeGameObject("thing");
    CurveBindingKey key;
    key.classID = ClassID(GameObject);
    key.attribute = Hash("m_IsActive");
    GenericCurveTarget target;
    key.path = 0;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), target), -1);
    key.path = 77;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), target), kBoundBoolValue);
    EXPECT_EQ(target.kind, kCurveActiveState);
    EXPECT_EQ(GetGenericFloat(target), 1.0f);
    EXPECT_FALSE(SetGenericFloat(target, 0.0f)) << "active-state writes report no change";
    EXPECT_FALSE(object.IsSelfActive());
    EXPECT_EQ(GetGenericFloat(target), 0.0f);
}

TEST_F(AnimatorBindingsTest, AnimatorParameterCurveLeavesTheTargetAlone)
{
    Orvex::GameObject& object = MakeGameObject("thing");
    CurveBindingKey key;
    key.path = 3;
    key.classID = ClassID(Animator);
    key.attribute = Hash("Speed");
    GenericCurveTarget target;
    target.kind = 42;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), target), kBoundFloatValue);
    EXPECT_EQ(target.kind, 42);
    key.classID = kMaxBindingClassID;
    EXPECT_EQ(BindGenericFloat(key, *object.GetTransformPtr(), target), -1) << "no slot for that class";
}

TEST_F(AnimatorBindingsTest, MissingPathStaysUnboundAndDestroyedChildIsNulled)
{
    Orvex::GameObject& root = MakeGameObject("root");
    Transform& ball = Child(root, "Ball");
    auto set = TransformSet({{AppendPathComponent(0, "Ball"), 1}, {AppendPathComponent(0, "Missing"), 1}}, 2, {});
    AnimatorGenericBindings* bindings = BindAnimatorHierarchy(*set, *root.GetTransformPtr(), nullptr, false, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    ASSERT_EQ(bindings->transformTargets.size(), 2u);
    EXPECT_EQ(bindings->transformTargets[0].transform, &ball);
    EXPECT_EQ(bindings->transformTargets[1].transform, nullptr);
    EXPECT_EQ(bindings->tracked.size(), 1u) << "no callback for the missing path";
    EXPECT_EQ(bindings->channelMask, 3u);
    EXPECT_EQ(bindings->rootPositionIndex, -1);

    DestroyGameObjectHierarchy(*ball.GetGameObjectPtr());
    EXPECT_EQ(bindings->transformTargets[0].transform, nullptr);
    WriteTransformTargets(*bindings, *bindings->defaultValues, nullptr);
    DestroyAnimatorBindings(bindings);
}

TEST_F(AnimatorBindingsTest, ConstantPositionTrimsWithinTheTolerance)
{
    const struct
    {
        float offset;
        uint32_t kept;
    } cases[] = {{0.5e-5f, 0}, {2e-5f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        Orvex::GameObject& root = MakeGameObject("root");
        Transform& ball = Child(root, "Ball");
        ball.SetLocalPosition(Vector3f(0.0f, 1.0f + c.offset, 0.0f));
        auto set = TransformSet({{AppendPathComponent(0, "Ball"), 1}}, 0, {0.0f, 1.0f, 0.0f});
        std::vector<Transform*> targets = {&ball};
        EXPECT_EQ(CountKeptTransformBindings(*set, targets), c.kept);
        AnimatorGenericBindings* bindings = BindAnimatorHierarchy(*set, *root.GetTransformPtr(), nullptr, true, m_Allocator);
        ASSERT_NE(bindings, nullptr);
        EXPECT_EQ(bindings->transformTargets.size(), c.kept);
        EXPECT_EQ(bindings->onlyVaryingTransformsKept, c.kept == 0);
        DestroyAnimatorBindings(bindings);
    }
}

TEST_F(AnimatorBindingsTest, OwnTransformIsTheRootAndIsExcludedFromPoseWrites)
{
    Orvex::GameObject& root = MakeGameObject("root");
    root.GetTransformPtr()->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    auto set = TransformSet({{0, 1}}, 1, {});
    AnimatorGenericBindings* bindings = BindAnimatorHierarchy(*set, *root.GetTransformPtr(), nullptr, false, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ(bindings->rootPositionIndex, 0);
    EXPECT_TRUE(HasRootTransformBindings(*bindings, false));
    EXPECT_FALSE(HasRootTransformBindings(*bindings, true));
    bindings->defaultValues->m_PositionValues[0] = strovan::float4(9.0f, 0.0f, 0.0f, 0.0f);
    WriteTransformTargets(*bindings, *bindings->defaultValues, root.GetTransformPtr());
    EXPECT_EQ(root.GetTransformPtr()->GetLocalPosition().x, 5.0f);
    WriteRootTransform(*bindings, *bindings->defaultValues, *root.GetTransformPtr(), false);
    EXPECT_EQ(root.GetTransformPtr()->GetLocalPosition().x, 9.0f);
    DestroyAnimatorBindings(bindings);
}

TEST_F(AnimatorBindingsTest, RotationsAreNormalized)
{
    const Quaternionf scaled = NormalizeRotation(0.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(scaled.w, 1.0f);
    EXPECT_EQ(scaled.x, 0.0f);
    const Quaternionf zero = NormalizeRotation(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(std::isnan(zero.w));
    EXPECT_EQ(zero.w, 1.0f) << "a zero-length rotation is written as identity";
}

TEST_F(AnimatorBindingsTest, SkeletonPoseMovesAndTurnsBonesButLeavesTheirScale)
{
    Orvex::GameObject& root = MakeGameObject("root");
    Transform& hand = Child(root, "Hand");
    hand.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    AvatarBindings bindings;
    bindings.nodes = {root.GetTransformPtr(), &hand};
    SkeletonPose pose;
    pose.m_Count = 2;
    strovan::xform* nodes = strovan::memory::NewArray<strovan::xform>(m_Allocator, 2);
    for (int i = 0; i < 2; ++i)
    {
        nodes[i].t = strovan::float4(1.0f, 2.0f, 3.0f, 0.0f);
        nodes[i].q = strovan::float4(0.0f, 0.0f, 2.0f, 2.0f);
        nodes[i].s = strovan::float4(5.0f, 5.0f, 5.0f, 1.0f);
    }
    pose.m_X = nodes;
    WriteSkeletonPoseToTransforms(bindings, pose);
    EXPECT_EQ(hand.GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(hand.GetLocalRotation().z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(hand.GetLocalRotation().w, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(hand.GetLocalScale(), Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(hand.GetPendingChangeMask() & 3, 3);
    // Node 0 is the Animator's own transform, placed by root motion.
    EXPECT_EQ(root.GetTransformPtr()->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
}
TEST_F(AnimatorBindingsTest, HumanoidBonesAreLeftToTheHumanPose)
{
    humantest::HumanoidAvatar humanoid;
    AvatarConstant& avatar = humanoid.Avatar();
    // The avatar's hips and prop nodes take the paths of two children of the root.
    uint32_t* ids = const_cast<uint32_t*>(humanoid.AvatarSkeleton().m_ID.Get());
    ids[avatar.m_HumanoidToAvatarIndex.Get()[humanoid.Node(strovan::human::kHips)]] = Hash("Hips");
    ids[humanoid.PropNode()] = Hash("Prop");
    Orvex::GameObject& root = MakeGameObject("root");
    Transform& hips = Child(root, "Hips");
    Transform& prop = Child(root, "Prop");
    auto set = TransformSet({{Hash("Hips"), 1}, {Hash("Prop"), 1}}, 2, {});
    const struct
    {
        const AvatarConstant* avatar;
        Transform* hipsTarget;
    } cases[] = {{&avatar, nullptr}, {nullptr, &hips}};
    for (const auto& c : cases)
    {
        AnimatorGenericBindings* bindings =
            BindAnimatorHierarchy(*set, *root.GetTransformPtr(), c.avatar, false, m_Allocator);
        ASSERT_NE(bindings, nullptr);
        ASSERT_EQ(bindings->transformTargets.size(), 2u);
        EXPECT_EQ(bindings->transformTargets[0].transform, c.hipsTarget);
        EXPECT_EQ(bindings->transformTargets[1].transform, &prop);
        EXPECT_EQ(bindings->transformTargets[1].index, 1u);
        DestroyAnimatorBindings(bindings);
    }
}
} // namespace AnimatorBindingsTestsFile
