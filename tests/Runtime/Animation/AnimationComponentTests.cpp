// The legacy Animation component on a small hierarchy: sampling and wrap modes, fades,
// blending, playing and queueing with their messages, bindings, events and culling.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationNetworkProvider.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/TimeManager.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace AnimationComponentTestsFile
{
using namespace animtest;

namespace
{
class AnimationTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        Game::DefineAnimationTestScriptClasses();
        m_StartedRuntime = AnimationManager::Get() == nullptr;
        if (m_StartedRuntime)
            AnimationModule::StartLegacyRuntime();
    }
    void TearDown() override
    {
        ScriptHostTest::TearDown();
        for (InstanceID id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroySingleObject(clip);
        m_Clips.clear();
        if (m_StartedRuntime)
            AnimationModule::StopLegacyRuntime();
    }

    AnimationClip& NewClip(const char* name, int wrapMode = 0)
    {
        AnimationClip* clip = ProduceObject<AnimationClip>();
        clip->SetName(name);
        clip->SetLegacy(true);
        clip->SetWrapMode(wrapMode);
        m_Clips.push_back(clip->GetInstanceID());
        return *clip;
    }
    // Moves "Arm/Hand" in x from `from` to `to` over 1 s.
    AnimationClip& MoveClip(const char* name, int wrapMode, float from = 0.0f, float to = 1.0f)
    {
        AnimationClip& clip = NewClip(name, wrapMode);
        clip.GetPositionCurves().push_back(MakeVectorCurve("Arm/Hand", {{0.0f, Vector3f(from, 0, 0)},
                                                                        {1.0f, Vector3f(to, 0, 0)}}));
        clip.AfterLoad(AfterLoadMode::Default);
        return clip;
    }
    AnimationClip& RotateClip(const char* name, const Quaternionf& q)
    {
        AnimationClip& clip = NewClip(name, AnimationClip::kWrapLoop);
        QuaternionCurve curve;
        curve.path = "Arm/Hand";
        curve.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, q, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
        curve.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, q, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
        clip.GetRotationCurves().push_back(curve);
        clip.AfterLoad(AfterLoadMode::Default);
        return clip;
    }

    // Root "Rig" with the component, "Arm" below it and "Hand" below that.
    Animation& MakeRig(std::initializer_list<AnimationClip*> clips)
    {
        Orvex::GameObject& root = MakeGameObject("Rig");
        Orvex::GameObject& arm = MakeGameObject("Arm");
        Orvex::GameObject& hand = MakeGameObject("Hand");
        arm.GetTransformPtr()->SetParent(root.GetTransformPtr());
        hand.GetTransformPtr()->SetParent(arm.GetTransformPtr());
        m_Hand = hand.GetTransformPtr();
        std::string error;
        Animation* animation = static_cast<Animation*>(AddComponentByName(root, "Animation", &error));
        EXPECT_NE(animation, nullptr) << error;
        for (AnimationClip* clip : clips)
            animation->AddClip(*clip);
        return *animation;
    }
    double Now() const { return GetTimeManager().GetCurTime(); }
    float HandX() const { return m_Hand->GetLocalPosition().x; }

    Transform* m_Hand = nullptr;
    std::vector<InstanceID> m_Clips;
    bool m_StartedRuntime = false;
};

Quaternionf AboutZ(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}
} // namespace

TEST_F(AnimationTest, SamplingWrapsByMode)
{
    struct Case
    {
        int wrapMode;
        float time;
        float x;
    };
    const Case cases[] = {
        {AnimationClip::kWrapLoop, 0.25f, 0.25f},     {AnimationClip::kWrapLoop, 1.25f, 0.25f},
        {AnimationClip::kWrapPingPong, 1.25f, 0.75f}, {AnimationClip::kWrapPingPong, 2.25f, 0.25f},
        {AnimationClip::kWrapClampForever, 3.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.wrapMode) + " at " + std::to_string(c.time));
        AnimationClip& clip = MoveClip("move", c.wrapMode);
        Animation& animation = MakeRig({&clip});
        ASSERT_TRUE(animation.Play("move", Animation::kStopSameLayer));
        AnimationState* state = animation.GetState("move");
        ASSERT_NE(state, nullptr);
        state->SetTime(c.time);
        animation.Sample();
        EXPECT_NEAR(HandX(), c.x, 1e-5f);
    }
}

TEST_F(AnimationTest, OnceFadesOutBeforeItsEndAndStops)
{
    AnimationClip& clip = MoveClip("move", AnimationClip::kWrapOnce);
    Animation& animation = MakeRig({&clip});
    animation.Play("move", Animation::kStopSameLayer);
    AnimationState& state = *animation.GetState("move");
    state.SetFadeLength(0.3f);
    const double start = Now();
    animation.UpdateAnimation(start + 0.6);
    EXPECT_FALSE(state.IsFading());
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f);
    animation.UpdateAnimation(start + 0.8);
    EXPECT_TRUE(state.IsFading());
    EXPECT_LT(state.GetWeight(), 1.0f);
    EXPECT_TRUE(state.IsEnabled());
    animation.UpdateAnimation(start + 1.1);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(animation.IsPlaying("move"));
}

TEST_F(AnimationTest, ZeroLengthRangeKeepsTheTimeAtItsStart)
{
    AnimationClip& clip = NewClip("marker", AnimationClip::kWrapLoop);
    clip.GetFloatCurves().push_back(FloatCurve());
    AnimationEvent event;
    event.time = 2.0f;
    clip.GetEvents().push_back(event);
    clip.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(clip.GetTimeRange(), std::make_pair(2.0f, 2.0f));
    for (int mode : {2, 4})
    {
        EXPECT_EQ(WrapAnimationTime(5.0, 2.0f, 2.0f, mode), 2.0f);
        EXPECT_EQ(WrapAnimationTime(-1.0, 2.0f, 2.0f, mode), 2.0f);
    }
    Animation& animation = MakeRig({&clip});
    animation.AddSyncedLayer(0);
    animation.Play("marker", Animation::kStopSameLayer);
    AnimationState& state = *animation.GetState("marker");
    animation.UpdateAnimation(Now() + 0.5);
    EXPECT_TRUE(std::isfinite(state.GetWrappedTime()));
    EXPECT_EQ(state.GetWrappedTime(), 2.0f);
}

TEST_F(AnimationTest, OutOfOrderEventsGiveNoLengthInsteadOfANegativeOne)
{
    AnimationClip& clip = NewClip("backwards", AnimationClip::kWrapLoop);
    for (float t : {3.0f, 1.0f})
    {
        AnimationEvent event;
        event.time = t;
        clip.GetEvents().push_back(event);
    }
    clip.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(clip.GetTimeRange(), std::make_pair(3.0f, 3.0f));
    Animation& animation = MakeRig({&clip});
    animation.Play("backwards", Animation::kStopSameLayer);
    animation.UpdateAnimation(Now() + 0.5);
    EXPECT_EQ(animation.GetState("backwards")->GetWrappedTime(), 3.0f);
}

TEST_F(AnimationTest, BlendWeightsAcrossLayers)
{
    // A state alone at half weight shows the full value.
    {
        AnimationClip& clip = MoveClip("one", AnimationClip::kWrapLoop, 1.0f, 1.0f);
        Animation& animation = MakeRig({&clip});
        animation.Play("one", Animation::kStopSameLayer);
        animation.GetState("one")->SetWeight(0.5f);
        animation.Sample();
        EXPECT_NEAR(HandX(), 1.0f, 1e-6f);
    }
    // Layer 1 at 0.25 over layer 0: 0.25 and 0.75.
    {
        AnimationClip& top = MoveClip("top", AnimationClip::kWrapLoop, 1.0f, 1.0f);
        AnimationClip& base = MoveClip("base", AnimationClip::kWrapLoop, 0.0f, 0.0f);
        Animation& animation = MakeRig({&top, &base});
        animation.GetState("top")->SetLayer(1);
        animation.Play("top", Animation::kStopSameLayer);
        animation.Play("base", Animation::kStopSameLayer);
        animation.GetState("top")->SetWeight(0.25f);
        animation.Sample();
        EXPECT_NEAR(HandX(), 0.25f, 1e-6f);
        // Two states of one layer at weight 1 each share equally.
        animation.GetState("top")->SetLayer(0);
        animation.GetState("top")->SetEnabled(true);
        animation.GetState("top")->SetWeight(1.0f);
        animation.GetState("base")->SetEnabled(true);
        animation.GetState("base")->SetWeight(1.0f);
        animation.UpdateAnimation(Now());
        EXPECT_NEAR(HandX(), 0.5f, 1e-6f);
    }
}

TEST_F(AnimationTest, ClipReadAgainBindsByItsNewPaths)
{
    // "moved" first animates "Arm", then is read again from a clip that animates "Arm/Hand"
    // as "held" does: the two then share the hand's one binding and blend half and half.
    AnimationClip& held = MoveClip("held", AnimationClip::kWrapLoop, 1.0f, 1.0f);
    AnimationClip& moved = NewClip("moved", AnimationClip::kWrapLoop);
    moved.GetPositionCurves().push_back(MakeVectorCurve("Arm", {{0.0f, Vector3f(5, 0, 0)}, {1.0f, Vector3f(5, 0, 0)}}));
    moved.AfterLoad(AfterLoadMode::Default);
    Animation& animation = MakeRig({&held, &moved});
    for (const char* name : {"held", "moved"})
    {
        animation.GetState(name)->SetEnabled(true);
        animation.GetState(name)->SetWeight(1.0f);
    }
    animation.Sample();
    ASSERT_NEAR(HandX(), 1.0f, 1e-6f);

    const StoredBytes bytes = WriteStoredWithFlags(MoveClip("source", AnimationClip::kWrapLoop, 0.0f, 0.0f), 0);
    ASSERT_TRUE(ReadStoredWithFlags(moved, bytes, 0));
    moved.AfterLoad(AfterLoadMode::Default);
    animation.Sample();
    EXPECT_NEAR(HandX(), 0.5f, 1e-6f);
    EXPECT_EQ(animation.GetBoundCurves().size(), 1u);
}

TEST_F(AnimationTest, RotationBlendKeepsOrientationAndFallsBackToIdentity)
{
    const Quaternionf q = AboutZ(0.5f);
    {
        AnimationClip& a = RotateClip("a", q);
        AnimationClip& b = RotateClip("b", Quaternionf(-q.x, -q.y, -q.z, -q.w));
        Animation& animation = MakeRig({&a, &b});
        animation.Play("a", Animation::kStopSameLayer);
        animation.GetState("b")->SetEnabled(true);
        animation.GetState("b")->SetWeight(1.0f);
        animation.Sample();
        const Quaternionf r = m_Hand->GetLocalRotation();
        EXPECT_NEAR(std::fabs(Dot(r, q)), 1.0f, 1e-5f);
    }
    {
        AnimationClip& zero = RotateClip("zero", Quaternionf(0, 0, 0, 0));
        Animation& animation = MakeRig({&zero});
        animation.Play("zero", Animation::kStopSameLayer);
        animation.Sample();
        const Quaternionf r = m_Hand->GetLocalRotation();
        EXPECT_EQ(r.x, 0.0f);
        EXPECT_EQ(r.w, 1.0f);
    }
}

TEST_F(AnimationTest, PlayingMessages)
{
    AnimationClip& clip = MoveClip("move", AnimationClip::kWrapLoop);
    AnimationClip& modern = MoveClip("modern", AnimationClip::kWrapLoop);
    modern.SetLegacy(false);
    LogCapture capture;
    Animation& animation = MakeRig({&clip, &modern});
    EXPECT_EQ(animation.GetStateCount(), 1);
    EXPECT_TRUE(capture.Contains("The AnimationClip 'modern' used by the Animation component 'Rig' must be marked as "
                                 "Legacy."));
    EXPECT_TRUE(animation.Play("missing", Animation::kStopSameLayer));
    EXPECT_TRUE(capture.Contains("The animation state missing could not be played because it couldn't be found!\n"
                                 "Please attach an animation clip with the name 'missing' or call this function only "
                                 "for existing animations."));
    AnimationClip& other = MoveClip("other", AnimationClip::kWrapLoop);
    Animation& second = MakeRig({&other});
    animation.CrossFadeState(second.GetState("other"), 0.0f, Animation::kStopSameLayer, true);
    EXPECT_TRUE(capture.Contains("The animation state other could not be played because it is not attached to the "
                                 "animation component!\nYou have to provide an animation state that is attached to "
                                 "the same animation component."));
    animation.SetDefaultClip(&modern);
    EXPECT_FALSE(animation.PlayDefaultAnimation(Animation::kStopAll));
    EXPECT_TRUE(capture.Contains("Default clip could not be found in attached animations list."));
}

TEST_F(AnimationTest, QueuedCloneAndCrossFadeOfZero)
{
    AnimationClip& walk = MoveClip("walk", AnimationClip::kWrapLoop);
    AnimationClip& jump = MoveClip("jump", AnimationClip::kWrapOnce);
    Animation& animation = MakeRig({&walk, &jump});
    EXPECT_TRUE(animation.Play("jump", Animation::kQueue));
    EXPECT_EQ(animation.GetStateCount(), 3);
    AnimationState* clone = animation.GetState("jump - Queued Clone");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetParentName(), "jump");
    EXPECT_FALSE(animation.GetState("jump")->IsEnabled());
    animation.UpdateAnimation(Now());
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation.IsPlaying("jump"));

    animation.Play("walk", Animation::kStopSameLayer);
    animation.GetState("walk")->SetWeight(1.0f);
    animation.CrossFade("jump", 0.0f, Animation::kStopSameLayer);
    EXPECT_FALSE(animation.GetState("walk")->IsEnabled());
    EXPECT_EQ(animation.GetState("walk")->GetWeight(), 0.0f);
    EXPECT_TRUE(animation.GetState("jump")->IsEnabled());
    // The clone stopped after having played: gone with the next update.
    animation.UpdateAnimation(Now());
    EXPECT_EQ(animation.GetStateCount(), 2);
}

TEST_F(AnimationTest, MaterialAndFieldBindings)
{
    Orvex::GameObject& holder = MakeGameObject("Holder");
    void* ptr = nullptr;
    uint32_t bind = 0;
    ASSERT_TRUE(ResolveAttribute(21, holder, "_Color.a", ptr, bind));
    EXPECT_EQ(GetBindKind(bind), uint32_t(kBindMaterialVector));
    EXPECT_EQ(bind >> 28, 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ptr), 0u);
    ASSERT_TRUE(ResolveAttribute(21, holder, "[2]._Color.a", ptr, bind));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ptr), 2u);
    EXPECT_FALSE(ResolveAttribute(21, holder, "_Color.red", ptr, bind));
    EXPECT_EQ(bind, 0u);
    ASSERT_TRUE(ResolveAttribute(21, holder, "_Color.green", ptr, bind));
    EXPECT_EQ(bind >> 28, 1u);
    ASSERT_TRUE(ResolveAttribute(21, holder, "_MainTex.offset.x", ptr, bind));
    EXPECT_EQ(GetBindKind(bind), uint32_t(kBindMaterialScaleOffset));
    EXPECT_EQ(bind >> 28, 2u);
    ASSERT_TRUE(ResolveAttribute(21, holder, "_Glossiness", ptr, bind));
    EXPECT_EQ(GetBindKind(bind), uint32_t(kBindMaterialFloat));
    EXPECT_FALSE(ResolveAttribute(4, *holder.GetTransformPtr(), "m_IsActive", ptr, bind));

    // A boolean target: 0.001 is off, 0.0011 and -0.0011 on.
    uint8_t flag = 7;
    CurveTarget target;
    target.targetPtr = &flag;
    target.bindType = kBindBool;
    EXPECT_TRUE(SetBoundFloat(target, 0.001f));
    EXPECT_EQ(flag, 0);
    SetBoundFloat(target, 0.0011f);
    EXPECT_EQ(flag, 1);
    SetBoundFloat(target, 0.0f);
    SetBoundFloat(target, -0.0011f);
    EXPECT_EQ(flag, 1);

    // The active state follows the same rule.
    Orvex::GameObject& switched = MakeGameObject("Switched");
    CurveTarget active;
    ASSERT_TRUE(ResolveAttribute(1, switched, "m_IsActive", active.targetPtr, active.bindType));
    EXPECT_TRUE(SetBoundFloat(active, 0.001f));
    EXPECT_FALSE(switched.IsSelfActive());
    SetBoundFloat(active, -0.0011f);
    EXPECT_TRUE(switched.IsSelfActive());
}

// Material curves write the renderer's own copy of its material: a float, one colour
// channel, one texture offset; the shared material keeps its values.
TEST_F(AnimationTest, MaterialCurvesWriteTheRenderersOwnMaterial)
{
    Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(shader);
    UnlockObjectCreation();
    shader->SetScriptText("Shader \"T/Animated\" { Properties { _Color (\"c\", Color) = (1,1,1,1) "
                          "_MainTex (\"t\", 2D) = \"white\" {} _Glossiness (\"g\", Float) = 0.5 } "
                          "SubShader { Pass { } } }");
    Material* shared = Material::CreateMaterial(*shader, 0);
    Orvex::GameObject& holder = MakeGameObject("Holder");
    std::string error;
    Renderer* renderer = static_cast<Renderer*>(AddComponentByName(holder, "SpriteRenderer", &error));
    ASSERT_NE(renderer, nullptr) << error;
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(shared), 0);

    const int32_t color = PropertyNameToIndex("_Color");
    const int32_t texture = PropertyNameToIndex("_MainTex");
    const int32_t gloss = PropertyNameToIndex("_Glossiness");
    const struct
    {
        const char* attribute;
        float value;
        float (*read)(const Material&, int32_t, int32_t, int32_t);
    } cases[] = {
        {"_Glossiness", 0.25f,
         [](const Material& m, int32_t, int32_t, int32_t g) { return m.GetSavedProperties().m_Floats.at(g); }},
        {"_Color.g", 0.75f,
         [](const Material& m, int32_t c, int32_t, int32_t) { return m.GetSavedProperties().m_Colors.at(c).g; }},
        {"_MainTex.offset.x", 0.5f,
         [](const Material& m, int32_t, int32_t t, int32_t) {
             return m.GetSavedProperties().m_TexEnvs.at(t).m_Offset.x;
         }},
    };
    for (const auto& c : cases)
    {
        CurveTarget target;
        target.target = renderer;
        ASSERT_TRUE(ResolveAttribute(21, holder, c.attribute, target.targetPtr, target.bindType)) << c.attribute;
        EXPECT_TRUE(SetBoundFloat(target, c.value)) << c.attribute;
        const Material* own = renderer->GetMaterial(0, true);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, shared);
        EXPECT_EQ(c.read(*own, color, texture, gloss), c.value) << c.attribute;
        EXPECT_NE(c.read(*shared, color, texture, gloss), c.value) << c.attribute;
    }
    Material* own = renderer->GetMaterial(0, true);
    DestroyGameObjectHierarchy(holder);
    DestroySingleObject(own);
    DestroySingleObject(shared);
    DestroySingleObject(shader);
}

// The generic search takes offsets from a tree of the object's own class: a rect transform
// bound under class 4 writes its own field.
TEST_F(AnimationTest, FieldOffsetsComeFromTheObjectsOwnClass)
{
    Orvex::GameObject& plain = MakeGameObject("Plain");
    Orvex::GameObject& rect = CreateGameObjectWithHideFlags("Rect", true, 0, "RectTransform", nullptr);
    void* ptr = nullptr;
    uint32_t bind = 0;
    ASSERT_TRUE(ResolveAttribute(4, *plain.GetTransformPtr(), "m_LocalPosition.x", ptr, bind));
    EXPECT_EQ(ptr, &plain.GetTransformPtr()->GetLocalPosition().x);
    Transform& rectTransform = *rect.GetTransformPtr();
    ASSERT_EQ(rectTransform.GetClassID(), ClassID(RectTransform));
    ASSERT_TRUE(ResolveAttribute(4, rectTransform, "m_LocalPosition.x", ptr, bind));
    EXPECT_EQ(ptr, &rectTransform.GetLocalPosition().x);
    EXPECT_EQ(GetBindKind(bind), uint32_t(kBindFloat));
    DestroyGameObjectHierarchy(rect);
}

TEST_F(AnimationTest, TransformMaskAndAnimatedTransforms)
{
    AnimationClip& clip = NewClip("pose", AnimationClip::kWrapLoop);
    clip.GetPositionCurves().push_back(MakeVectorCurve("Arm", {{0.0f, Vector3f(1, 0, 0)}}));
    clip.GetScaleCurves().push_back(MakeVectorCurve("Arm/Hand", {{0.0f, Vector3f(2, 2, 2)}}));
    clip.GetPositionCurves().push_back(MakeVectorCurve("Nowhere", {{0.0f, Vector3f(1, 0, 0)}}));
    clip.AfterLoad(AfterLoadMode::Default);
    Animation& animation = MakeRig({&clip});
    animation.Play("pose", Animation::kStopSameLayer);
    animation.Sample();
    EXPECT_EQ(animation.GetTransformMask(), 9u);
    ASSERT_EQ(animation.GetAnimatedTransforms().size(), 1u);
    EXPECT_EQ(animation.GetAnimatedTransforms()[0], m_Hand->GetParent());
    EXPECT_EQ(animation.GetBoundCurves().size(), 3u);
    // Positions bind before scales: the path that names nothing is slot 1.
    EXPECT_EQ(GetBindKind(animation.GetBoundCurves()[1].bindType), uint32_t(kUnbound));
    EXPECT_EQ(m_Hand->GetLocalScale().y, 2.0f);
}

TEST_F(AnimationTest, EventWindowsOfTheClip)
{
    Orvex::GameObject& target = MakeGameObject("Target");
    AddScript(target, Game::EventReceiver::StaticClass());
    std::string error;
    Animation* animation = static_cast<Animation*>(AddComponentByName(target, "Animation", &error));
    ASSERT_NE(animation, nullptr);
    auto clipWith = [&](std::initializer_list<float> times) -> AnimationClip& {
        AnimationClip& clip = NewClip("events");
        for (float t : times)
        {
            AnimationEvent event;
            event.time = t;
            event.functionName = "TakeFloat";
            event.floatParameter = t;
            clip.GetEvents().push_back(event);
        }
        return clip;
    };
    struct Case
    {
        const char* name;
        std::initializer_list<float> events;
        float from, to;
        int inclusive;
        bool reverse;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"forward", {0.5f, 1.0f, 1.5f}, 0.5f, 1.0f, 0, false, {"TakeFloat(1.000000)"}},
        {"forward inclusive", {0.5f, 1.0f, 1.5f}, 0.5f, 1.0f, 1, false, {"TakeFloat(0.500000)", "TakeFloat(1.000000)"}},
        {"wrapped", {0.05f, 0.1f, 0.95f}, 0.9f, 0.1f, 0, false, {"TakeFloat(0.950000)", "TakeFloat(0.050000)"}},
        {"reverse", {0.5f, 1.0f}, 1.0f, 0.5f, 0, true, {"TakeFloat(0.500000)"}},
        {"reverse inclusive", {0.5f, 1.0f}, 1.0f, 0.5f, 1, true, {"TakeFloat(1.000000)", "TakeFloat(0.500000)"}},
        {"empty", {0.5f}, 0.5f, 0.5f, 1, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationClip& clip = clipWith(c.events);
        TakeLog();
        clip.FireEventsInWindow(c.from, c.to, *animation, nullptr, nullptr, c.inclusive, c.reverse);
        EXPECT_EQ(TakeLog(), c.fired);
    }
}

TEST_F(AnimationTest, LoopWrapFiresEventsInOrderAndBadHandlersAreReported)
{
    AnimationClip& clip = MoveClip("loop", AnimationClip::kWrapLoop);
    for (float t : {0.05f, 0.95f})
    {
        AnimationEvent event;
        event.time = t;
        event.functionName = "TakeFloat";
        event.floatParameter = t;
        clip.GetEvents().push_back(event);
    }
    AnimationEvent two;
    two.time = 0.5f;
    two.functionName = "TakeTwo";
    clip.GetEvents().insert(clip.GetEvents().begin() + 1, two);
    clip.AfterLoad(AfterLoadMode::Default);
    Animation& animation = MakeRig({&clip});
    AddScript(*animation.GetGameObjectPtr(), Game::EventReceiver::StaticClass());
    animation.Play("loop", Animation::kStopSameLayer);
    AnimationState& state = *animation.GetState("loop");
    const double start = Now();
    state.SetTime(0.9f);
    TakeLog();
    LogCapture capture;
    animation.UpdateAnimation(start + 0.2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"TakeFloat(0.950000)", "TakeFloat(0.050000)"}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-5f);
    animation.UpdateAnimation(start + 0.7);
    EXPECT_TRUE(capture.Contains("Failed to call AnimationEvent TakeTwo of class EventReceiver.\nThe function must "
                                 "have either 0 or 1 parameters and the parameter can only be: string, float, int, "
                                 "enum, Object and AnimationEvent."));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AnimationTest, EventArgumentsByParameterTypeAndInactiveObjects)
{
    Orvex::GameObject& target = MakeGameObject("Target");
    AddScript(target, Game::EventReceiver::StaticClass());
    AddScript(target, Game::EventReceiver::StaticClass());
    std::string error;
    Animation* animation = static_cast<Animation*>(AddComponentByName(target, "Animation", &error));
    AnimationEvent event;
    event.intParameter = 1;
    event.data = "left";
    struct Case
    {
        const char* method;
        const char* expected;
    };
    const Case cases[] = {{"TakeInt", "TakeInt(1)"},       {"TakeString", "TakeString(left)"},
                          {"TakeSide", "TakeSide(1)"},     {"TakeObject", "TakeObject(null)"},
                          {"Step", "Target.Step"}};
    for (const Case& c : cases)
    {
        event.functionName = c.method;
        TakeLog();
        EXPECT_TRUE(FireAnimationEvent(event, *animation, nullptr, nullptr, nullptr));
        // Both script components receive it, in component order.
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{c.expected, c.expected}));
    }
    target.Deactivate(Orvex::kNormalDeactivate);
    event.functionName = "Step";
    EXPECT_FALSE(FireAnimationEvent(event, *animation, nullptr, nullptr, nullptr));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AnimationTest, CulledComponentUpdatesWhenARendererBecomesVisible)
{
    AnimationClip& clip = MoveClip("move", AnimationClip::kWrapLoop, 0.5f, 0.5f);
    Animation& animation = MakeRig({&clip});
    std::string error;
    Renderer* renderer =
        static_cast<Renderer*>(AddComponentByName(*m_Hand->GetGameObjectPtr(), "SpriteRenderer", &error));
    ASSERT_NE(renderer, nullptr) << error;
    animation.SetCullingType(Animation::kCullingBasedOnRenderers);
    animation.Play("move", Animation::kStopSameLayer);
    EXPECT_FALSE(animation.GetListNode().IsInList());
    RunFrame();
    EXPECT_EQ(HandX(), 0.0f);
    renderer->RendererBecameVisible();
    EXPECT_TRUE(animation.IsVisible());
    EXPECT_TRUE(animation.GetListNode().IsInList());
    EXPECT_NEAR(HandX(), 0.5f, 1e-6f);
}

TEST_F(AnimationTest, ListedComponentsRunFromTheFrameLoop)
{
    AnimationClip& clip = MoveClip("move", AnimationClip::kWrapLoop);
    Animation& animation = MakeRig({&clip});
    animation.Play("move", Animation::kStopSameLayer);
    ASSERT_TRUE(animation.GetListNode().IsInList());
    RunFrame(0.25);
    EXPECT_NEAR(HandX(), 0.25f, 0.03f);
    animation.SetEnabled(false);
    const float before = HandX();
    RunFrame(0.25);
    EXPECT_EQ(HandX(), before);
}

TEST_F(AnimationTest, NetworkRecordsAreBoundedByTheStateCount)
{
    AnimationClip& a = MoveClip("a", AnimationClip::kWrapLoop);
    AnimationClip& b = MoveClip("b", AnimationClip::kWrapLoop);
    Animation& animation = MakeRig({&a, &b});
    AnimationStateNetworkProvider provider;
    EXPECT_EQ(provider.GetNetworkAnimationStateCount(animation), 2);
    NetworkAnimationState records[3] = {};
    records[2].weight = 9.0f;
    provider.GetNetworkAnimationState(animation, records, 3);
    EXPECT_EQ(records[0].enabled, 0);
    EXPECT_EQ(records[2].weight, 9.0f);
    records[1] = {1, {}, 0.5f, 0.25f};
    provider.SetNetworkAnimationState(animation, records, 3);
    EXPECT_TRUE(animation.GetStateAt(1)->IsEnabled());
    EXPECT_EQ(animation.GetStateAt(1)->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(float(animation.GetStateAt(1)->GetTime()), 0.25f);
    // The record's weight is stored as it is: a fade under way goes on from it.
    animation.GetStateAt(1)->FadeTo(0.0f, 1.0f, true);
    records[1].weight = 0.75f;
    provider.SetNetworkAnimationState(animation, records, 2);
    EXPECT_EQ(animation.GetStateAt(1)->GetWeight(), 0.75f);
    EXPECT_TRUE(animation.GetStateAt(1)->IsFading());
    EXPECT_TRUE(animation.GetStateAt(1)->HasFlag(AnimationState::kStopWhenFaded));
}
} // namespace AnimationComponentTestsFile
