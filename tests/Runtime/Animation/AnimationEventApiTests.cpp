// The event record a script method receives from either kind of player, and the legacy
// component's state enumeration in the scripting API.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/Runtime/Animation/AnimationTestScripts.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class AnimationEventApiTest : public scripttest::ScriptHostTest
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
        Game::LastEvent() = Ref<OrvexEngine::AnimationEvent>();
        ScriptHostTest::TearDown();
        for (InstanceID id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroySingleObject(clip);
        m_Clips.clear();
        if (m_StartedRuntime)
            AnimationModule::StopLegacyRuntime();
    }

    // A game object "Target" with one receiver and an Animation holding the named clips.
    Animation& MakeTarget(std::initializer_list<const char*> clipNames)
    {
        Orvex::GameObject& target = MakeGameObject("Target");
        AddScript(target, Game::EventReceiver::StaticClass());
        std::string error;
        Animation* animation = static_cast<Animation*>(AddComponentByName(target, "Animation", &error));
        EXPECT_NE(animation, nullptr) << error;
        for (const char* name : clipNames)
        {
            AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
            clip->SetName(name);
            clip->SetLegacy(true);
            m_Clips.push_back(clip->GetInstanceID());
            animation->AddClip(*clip);
        }
        return *animation;
    }
    static Ref<OrvexEngine::Animation> ScriptSide(Animation& animation)
    {
        return Ref<OrvexEngine::Animation>(
            dynamic_cast<OrvexEngine::Animation*>(GetManagedWrapperOfObject(&animation)));
    }
    static AnimationEvent NamedEvent()
    {
        AnimationEvent event;
        event.time = 0.25f;
        event.functionName = "TakeEvent";
        event.data = "step";
        event.intParameter = 7;
        event.floatParameter = 1.5f;
        event.messageOptions = 1;
        return event;
    }

    std::vector<InstanceID> m_Clips;
    bool m_StartedRuntime = false;
};

const char kNotLegacy[] = "AnimationEvent was not fired by Animation component, you shouldn't use "
                          "AnimationEvent.animationState";
const char kNotAnimatorState[] = "AnimationEvent was not fired by Animator component, you shouldn't use "
                                 "AnimationEvent.animatorStateInfo";
const char kNotAnimatorClip[] = "AnimationEvent was not fired by Animator component, you shouldn't use "
                                "AnimationEvent.animatorClipInfo";
} // namespace

TEST_F(AnimationEventApiTest, LegacyFiringFillsTheRecordAndNamesItsState)
{
    Animation& animation = MakeTarget({"walk"});
    ASSERT_EQ(animation.GetStateCount(), 1);
    AnimationState* state = animation.GetStateAt(0);
    AnimationEvent event = NamedEvent();
    TakeLog();
    EXPECT_TRUE(FireAnimationEvent(event, animation, state, nullptr, nullptr));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"TakeEvent(TakeEvent,step,7,legacy)"}));
    // The sender is only set around the call.
    EXPECT_EQ(event.stateSender, nullptr);

    Ref<OrvexEngine::AnimationEvent> received = Game::LastEvent();
    ASSERT_TRUE(received);
    EXPECT_FLOAT_EQ(received->get_time(), 0.25f);
    EXPECT_FLOAT_EQ(received->get_floatParameter(), 1.5f);
    EXPECT_EQ(received->get_messageOptions(), 1);
    EXPECT_EQ(std::string(received->get_stringParameter().View()), "step");
    EXPECT_FALSE(received->get_objectReferenceParameter());
    LogCapture capture;
    Ref<OrvexEngine::AnimationState> handle = received->get_animationState();
    ASSERT_TRUE(handle);
    EXPECT_FALSE(capture.Contains(kNotLegacy));
    EXPECT_EQ(std::string(handle->get_name().View()), "walk");
    received->get_animatorStateInfo();
    EXPECT_TRUE(capture.Contains(kNotAnimatorState));
}

TEST_F(AnimationEventApiTest, AnimatorFiringCopiesTheStateAndClipRecords)
{
    Animation& animation = MakeTarget({});
    AnimationClip* clip = animtest::ProduceObject<AnimationClip>();
    m_Clips.push_back(clip->GetInstanceID());
    AnimationEvent event = NamedEvent();
    event.objectReferenceParameter = PPtr<Object>(clip);
    AnimatorStateInfo info;
    info.m_FullPath = 1234;
    info.m_NormalizedTime = 0.5f;
    info.m_Length = 2.0f;
    AnimatorEventClipInfo clipInfo;
    clipInfo.clipInstanceID = int32_t(clip->GetInstanceID());
    clipInfo.weight = 0.75f;
    TakeLog();
    EXPECT_TRUE(FireAnimationEvent(event, animation, nullptr, &info, &clipInfo));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"TakeEvent(TakeEvent,step,7,animator)"}));

    Ref<OrvexEngine::AnimationEvent> received = Game::LastEvent();
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->get_objectReferenceParameter());
    LogCapture capture;
    OrvexEngine::AnimatorStateInfo scriptInfo = received->get_animatorStateInfo();
    EXPECT_EQ(scriptInfo.get_fullPathHash(), 1234);
    EXPECT_FLOAT_EQ(scriptInfo.get_normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(scriptInfo.get_length(), 2.0f);
    EXPECT_FLOAT_EQ(received->get_animatorClipInfo().get_weight(), 0.75f);
    EXPECT_FALSE(capture.Contains(kNotAnimatorState));
    EXPECT_FALSE(capture.Contains(kNotAnimatorClip));
    EXPECT_FALSE(received->get_animationState());
    EXPECT_TRUE(capture.Contains(kNotLegacy));
}

TEST_F(AnimationEventApiTest, FiringWithoutSenderOrClipRecordHasNoSource)
{
    Animation& animation = MakeTarget({});
    AnimationEvent event = NamedEvent();
    EXPECT_TRUE(FireAnimationEvent(event, animation, nullptr, nullptr, nullptr));
    Ref<OrvexEngine::AnimationEvent> received = Game::LastEvent();
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->get_isFiredByLegacy());
    EXPECT_FALSE(received->get_isFiredByAnimator());
}

TEST_F(AnimationEventApiTest, ARecordMadeByScriptHasNoSource)
{
    Ref<OrvexEngine::AnimationEvent> event = NewScriptObject<OrvexEngine::AnimationEvent>();
    EXPECT_FALSE(event->get_isFiredByLegacy());
    EXPECT_FALSE(event->get_isFiredByAnimator());
    EXPECT_EQ(std::string(event->get_data().View()), "");
    LogCapture capture;
    EXPECT_FALSE(event->get_animationState());
    EXPECT_TRUE(capture.Contains(kNotLegacy));
    event->get_animatorClipInfo();
    EXPECT_TRUE(capture.Contains(kNotAnimatorClip));
}

TEST_F(AnimationEventApiTest, HashOfTheRecordNeedsAFunctionName)
{
    Ref<OrvexEngine::AnimationEvent> event = NewScriptObject<OrvexEngine::AnimationEvent>();
    event->set_functionName(ScriptString("Step"));
    event->set_time(0.5f);
    const int32_t hash = event->GetHash();
    EXPECT_EQ(event->GetHash(), hash);
    event->set_time(0.75f);
    EXPECT_NE(event->GetHash(), hash);
    event->set_functionName(ScriptString());
    EXPECT_THROW(event->GetHash(), NullReferenceException);
}

TEST_F(AnimationEventApiTest, StatesEnumerateInOrderAndIndicesAreChecked)
{
    Animation& animation = MakeTarget({"idle", "walk", "run"});
    Ref<OrvexEngine::Animation> script = ScriptSide(animation);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->GetStateCount(), 3);
    std::vector<std::string> names;
    Ref<OrvexEngine::Animation::Enumerator> states = script->GetEnumerator();
    while (states->MoveNext())
        names.push_back(std::string(states->get_Current()->get_name().View()));
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "walk", "run"}));
    states->Reset();
    ASSERT_TRUE(states->MoveNext());
    EXPECT_EQ(std::string(states->get_Current()->get_name().View()), "idle");

    EXPECT_EQ(std::string(script->GetStateAtIndex(2)->get_name().View()), "run");
    EXPECT_THROW(script->GetStateAtIndex(-1), OrvexEngine::OrvexException);
    EXPECT_THROW(script->GetStateAtIndex(3), OrvexEngine::OrvexException);
}

TEST_F(AnimationEventApiTest, AStateHandleOutlivingItsComponentRaises)
{
    Animation& animation = MakeTarget({"idle"});
    Ref<OrvexEngine::AnimationState> handle = ScriptSide(animation)->GetStateAtIndex(0);
    EXPECT_EQ(std::string(handle->get_name().View()), "idle");
    DestroyObjectImmediate(&animation);
    EXPECT_THROW(handle->get_time(), NullReferenceException);
    OrvexEngine::Animation::Enumerator orphan;
    EXPECT_THROW(orphan.MoveNext(), NullReferenceException);
}
