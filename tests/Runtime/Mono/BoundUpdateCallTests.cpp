// Once a listed script has started, the update lists call its Update, LateUpdate and
// FixedUpdate through the call bound to its slot, without the component's per-call checks:
// whatever those checks refuse must still never be called.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;
using Strings = std::vector<std::string>;

namespace
{
const int kUpdateSlots[] = {kSlotUpdate, kSlotLateUpdate, kSlotFixedUpdate};

class BoundUpdateCallTest : public ScriptHostTest
{
protected:
    void TearDown() override
    {
        Game::UpdateActor::Action() = nullptr;
        ScriptHostTest::TearDown();
    }

    static bool AllBound(const MonoBehaviour& component, bool bound)
    {
        for (int slot : kUpdateSlots)
            if (component.IsUpdateCallBound(slot) != bound)
                return false;
        return true;
    }
};
} // namespace

TEST_F(BoundUpdateCallTest, AScriptIsBoundFromItsFirstCallAfterStartUntilItLeavesTheLists)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable"}));
    EXPECT_TRUE(AllBound(component, false));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(AllBound(component, true));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    component.SetEnabled(false);
    EXPECT_TRUE(AllBound(component, false));
    component.SetEnabled(true);
    // Listed again, the first walk makes the component's own checked call and binds again.
    EXPECT_TRUE(AllBound(component, false));
    TakeLog();
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(AllBound(component, true));
}

TEST_F(BoundUpdateCallTest, WhatAnEarlierUpdateDoesToABoundScriptHoldsInTheSameWalk)
{
    struct Case
    {
        const char* what;
        std::function<void(Orvex::GameObject& parent, Orvex::GameObject& target, MonoBehaviour& component)> action;
        Strings actionFrame;
    };
    const Strings disabled = {"b.FixedUpdate", "actor.Update", "b.OnDisable"};
    const Strings destroyed = {"b.FixedUpdate", "actor.Update", "b.OnDisable", "b.OnDestroy"};
    const Case cases[] = {
        {"disabled", [](Orvex::GameObject&, Orvex::GameObject&, MonoBehaviour& c) { c.SetEnabled(false); }, disabled},
        {"its game object deactivated",
         [](Orvex::GameObject&, Orvex::GameObject& target, MonoBehaviour&) { target.SetActive(false); }, disabled},
        {"its parent deactivated",
         [](Orvex::GameObject& parent, Orvex::GameObject&, MonoBehaviour&) { parent.SetActive(false); }, disabled},
        {"destroyed", [](Orvex::GameObject&, Orvex::GameObject&, MonoBehaviour& c) { DestroyObjectImmediate(&c); },
         destroyed},
        {"its game object destroyed",
         [](Orvex::GameObject&, Orvex::GameObject& target, MonoBehaviour&) { DestroyObjectImmediate(&target); },
         destroyed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Orvex::GameObject& actor = MakeGameObject("actor");
        AddScript(actor, Game::UpdateActor::StaticClass(), -1);
        Orvex::GameObject& parent = MakeGameObject("parent");
        Orvex::GameObject& target = MakeGameObject("b");
        target.GetTransformPtr()->SetParent(parent.GetTransformPtr());
        MonoBehaviour& component = AddScript(target, Game::LifecycleProbe::StaticClass());
        RunFrame();
        ASSERT_TRUE(AllBound(component, true));
        TakeLog();

        bool done = false;
        Game::UpdateActor::Action() = [&] {
            if (!done)
                c.action(parent, target, component);
            done = true;
        };
        RunFrame();
        EXPECT_EQ(TakeLog(), c.actionFrame);
        RunFrame();
        EXPECT_EQ(TakeLog(), Strings{"actor.Update"});

        Game::UpdateActor::Action() = nullptr;
        DestroyObjectImmediate(&parent);
        DestroyObjectImmediate(&actor);
        TakeLog();
    }
}

TEST_F(BoundUpdateCallTest, AnotherScriptOrNoInstanceIsNeverReachedThroughTheOldBinding)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    RunFrame();
    ASSERT_TRUE(AllBound(component, true));

    // The instance taken away while listed: the lists make no call until there is one again.
    Ref<ScriptingObject> instance(component.GetInstance());
    component.SetCachedScriptingObject(nullptr);
    TakeLog();
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    BindManagedWrapper(instance.Get(), component);
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    ASSERT_TRUE(AllBound(component, true));

    // Another script class: its own Update, never the old one's.
    MonoScript& other = MakeScript(Game::DerivedOverridingUpdate::StaticClass());
    component.SetScript(other.GetInstanceID());
    TakeLog();
    RunFrame();
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Derived.Update", "a.Derived.Update"}));
}

TEST_F(BoundUpdateCallTest, AWalkOnAThreadThatIsNotAttachedReachesNoScript)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    RunFrame();
    ASSERT_TRUE(component.IsUpdateCallBound(kSlotUpdate));
    TakeLog();
    LogCapture capture;
    std::thread([] { Orvex::GetBehaviourManager().Update(); }).join();
    EXPECT_EQ(TakeLog(), Strings{});
    // One entry for the refused call (its trace cannot be taken on that thread either).
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_NE(capture.messages[0].find("InvalidOperationException"), std::string::npos) << capture.messages[0];
    // The main thread's walk still calls it.
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(BoundUpdateCallTest, ABoundCallReachesTheFunctionTheScriptsOwnCallWouldReach)
{
    // An object of exactly the registering class is called without dispatch; any other
    // object, such as one whose class overrides the function without registering it, keeps
    // the dispatching call.
    struct Case
    {
        const char* what;
        ManagedClass klass;
        const char* update;
        bool withoutDispatch;
    };
    const Case cases[] = {
        {"a virtual Update of the class itself", Game::VirtualUpdateBase::StaticClass(), "a.Base.Update", true},
        {"an override nobody registered", Game::UnregisteredOverride::StaticClass(), "a.Override.Update", false},
        {"a registered override of a plain base", Game::DerivedOverridingUpdate::StaticClass(), "a.Derived.Update", true},
        {"a base's registered Update", Game::DerivedWithoutUpdate::StaticClass(), "a.Base.Update", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Orvex::GameObject& gameObject = MakeGameObject("a");
        MonoBehaviour& component = AddScript(gameObject, c.klass);
        RunFrame();
        ASSERT_TRUE(component.IsUpdateCallBound(kSlotUpdate));
        ManagedMethod update = component.GetMethod(kSlotUpdate);
        EXPECT_EQ(update->GetListedCallFor(*component.GetInstance()) != update->GetListedCall(), c.withoutDispatch);
        RunFrame();
        RunFrame();
        EXPECT_EQ(TakeLog(), (Strings{c.update, c.update, c.update}));
        DestroyObjectImmediate(&gameObject);
    }
}

TEST_F(BoundUpdateCallTest, EachCallOfAWalkNamesOnlyItsOwnMethodOnTheScriptStack)
{
    // One frame stands for the walk's bound calls: a throw, a call by name made inside a
    // call, and a component's own checked call after bound ones all see the stack they
    // would see with a frame of their own.
    Orvex::GameObject& thrower = MakeGameObject("thrower");
    MonoBehaviour& throwing = AddScript(thrower, Game::ThrowingUpdate::StaticClass(), -1);
    Orvex::GameObject& a = MakeGameObject("a");
    MonoBehaviour& recorder = AddScript(a, Game::StackRecorder::StaticClass());
    const auto recorded = [](const std::string& name) {
        return Strings{name + ".Update Game.StackRecorder:Update ()\n",
                       name + ".Inner Game.StackRecorder:Inner ()\nGame.StackRecorder:Update ()\n"};
    };
    Strings frame = {"thrower.Update"};
    for (const std::string& line : recorded("a"))
        frame.push_back(line);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        LogCapture capture;
        RunFrame();
        EXPECT_EQ(TakeLog(), frame);
        ASSERT_EQ(capture.modes, std::vector<int>{0x20104});
        EXPECT_EQ(capture.messages[0], "System.InvalidOperationException: update failed\nGame.ThrowingUpdate:Update ()");
        EXPECT_EQ(GetScriptCallDepth(), 0u);
        EXPECT_TRUE(throwing.IsUpdateCallBound(kSlotUpdate));
        EXPECT_TRUE(recorder.IsUpdateCallBound(kSlotUpdate));
    }

    // Listed behind a in the same list, b makes its first call (the checked one) right
    // after a's bound one.
    Orvex::GameObject& b = MakeGameObject("b");
    MonoBehaviour& late = AddScript(b, Game::StackRecorder::StaticClass());
    for (const std::string& line : recorded("b"))
        frame.push_back(line);
    LogCapture capture;
    RunFrame();
    EXPECT_EQ(TakeLog(), frame);
    EXPECT_EQ(capture.messages.size(), 1u);
    EXPECT_TRUE(late.IsUpdateCallBound(kSlotUpdate));
    RunFrame();
    EXPECT_EQ(TakeLog(), frame);
}
