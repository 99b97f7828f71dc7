#include <algorithm>
#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"

using scripttest::ScriptHostTest;

namespace
{
class ScriptObjectTest : public ScriptHostTest
{
protected:
    static ManagedObject TypeOf(ManagedClass klass) { return ManagedClassGetSystemType(klass); }
    static std::vector<ManagedObject> Elements(const ManagedObjectRef& array)
    {
        std::vector<ManagedObject> elements;
        for (int i = 0; i < ManagedArrayGetLength(array.Get()); ++i)
            elements.push_back(GetManagedArrayElement4(array.Get(), i));
        return elements;
    }
};
} // namespace

TEST_F(ScriptObjectTest, OneWrapperPerNativeObject)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    ManagedObject first = GetManagedWrapperOfObject(&gameObject);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetManagedWrapperOfObject(&gameObject), first);
    EXPECT_EQ(InstanceIDToManagedWrapper(gameObject.GetInstanceID(), true), first);
    EXPECT_EQ(InstanceIDToManagedWrapper(gameObject.GetInstanceID(), false), first);
    EXPECT_EQ(ManagedObjectGetClass(first), OrvexEngine::GameObject::StaticClass());
    // A script component's wrapper is its script instance.
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(GetManagedWrapperOfObject(&component), component.GetInstance());
}

TEST_F(ScriptObjectTest, WrappersMadeFromTwoThreadsAreOne)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    const InstanceID id = gameObject.GetTransformPtr()->GetInstanceID();
    ManagedObject fromWorker = nullptr;
    // The object-creation lock is held while the other thread asks: it must wait, not deadlock,
    // and both end with the same wrapper.
    LockObjectCreation();
    std::thread worker([&] { fromWorker = InstanceIDToManagedWrapper(id, true); });
    ManagedObject here = InstanceIDToManagedWrapper(id, true);
    UnlockObjectCreation();
    worker.join();
    EXPECT_NE(here, nullptr);
    EXPECT_EQ(fromWorker, here);
}

TEST_F(ScriptObjectTest, ADestroyedObjectEqualsNullAfterTheFrameAndItsMembersRaise)
{
    Orvex::GameObject& gameObject = MakeGameObject("gone");
    Ref<OrvexEngine::Object> wrapper(
        static_cast<OrvexEngine::Object*>(GetManagedWrapperOfObject(&gameObject)));
    EXPECT_EQ(std::string(wrapper->get_name().View()), "gone");
    DestroyObjectFromScript(gameObject.GetInstanceID(), 0.0f);
    EXPECT_TRUE(bool(wrapper));
    RunFrame();
    EXPECT_FALSE(bool(wrapper));
    EXPECT_TRUE(wrapper == nullptr);
    EXPECT_THROW(wrapper->get_name(), NullReferenceException);
}

TEST_F(ScriptObjectTest, DestroyWithADelayKeepsBehavioursEnabledUntilItRuns)
{
    Orvex::GameObject& now = MakeGameObject("now");
    MonoBehaviour& immediate = AddScript(now, Game::LifecycleProbe::StaticClass());
    Orvex::GameObject& later = MakeGameObject("later");
    MonoBehaviour& delayed = AddScript(later, Game::LifecycleProbe::StaticClass());
    DestroyObjectFromScript(now.GetInstanceID(), 0.0f);
    DestroyObjectFromScript(later.GetInstanceID(), 2.0f);
    EXPECT_FALSE(immediate.GetEnabled());
    EXPECT_TRUE(delayed.GetEnabled());
}

TEST_F(ScriptObjectTest, FindObjectsOfTypeByScriptClass)
{
    Orvex::GameObject& active = MakeGameObject("active");
    MonoBehaviour& seen = AddScript(active, Game::TargetScript::StaticClass());
    Orvex::GameObject& inactive = MakeGameObject("inactive", false);
    MonoBehaviour& hidden = AddScript(inactive, Game::TargetScript::StaticClass());
    Orvex::GameObject& other = MakeGameObject("other");
    AddScript(other, Game::LifecycleProbe::StaticClass());
    const ManagedObject type = TypeOf(Game::TargetScript::StaticClass());
    EXPECT_EQ(Elements(FindObjectsOfTypeImpl(type, kFindSceneObjects)), std::vector<ManagedObject>{seen.GetInstance()});
    std::vector<ManagedObject> all = Elements(FindObjectsOfTypeImpl(type, kFindAllObjects));
    std::vector<ManagedObject> expected{seen.GetInstance(), hidden.GetInstance()};
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

TEST_F(ScriptObjectTest, FindObjectsOfTypeRefusesBadTypes)
{
    EXPECT_EQ(FindObjectsOfTypeImpl(nullptr, kFindSceneObjects).Get(), nullptr);
    EXPECT_EQ(FindObjectsOfTypeImpl(TypeOf(Game::NotAScript::StaticClass()), kFindSceneObjects).Get(), nullptr);
}

TEST_F(ScriptObjectTest, GetComponentsByClassByScriptAndByInterface)
{
    Orvex::GameObject& root = MakeGameObject("root");
    Orvex::GameObject& child = MakeGameObject("child");
    child.GetTransformPtr()->SetParent(root.GetTransformPtr());
    MonoBehaviour& rootTarget = AddScript(root, Game::TargetScript::StaticClass());
    MonoBehaviour& childTarget = AddScript(child, Game::TargetScript::StaticClass());
    AddScript(child, Game::LifecycleProbe::StaticClass());

    EXPECT_EQ(GetComponentOfTypeFastPath(root, TypeOf(OrvexEngine::Transform::StaticClass())),
              GetManagedWrapperOfObject(root.GetTransformPtr()));
    EXPECT_EQ(GetComponentOfTypeFastPath(root, TypeOf(Game::TargetScript::StaticClass())), rootTarget.GetInstance());
    EXPECT_EQ(GetComponentOfTypeFastPath(root, TypeOf(Game::ITestTarget::StaticClass())), rootTarget.GetInstance());
    EXPECT_EQ(GetComponentOfTypeFastPath(root, TypeOf(Game::CoroutineRunner::StaticClass())), nullptr);

    ComponentSearchRequest request;
    request.gameObject = &root;
    request.systemType = TypeOf(Game::ITestTarget::StaticClass());
    request.recurse = true;
    EXPECT_EQ(Elements(GetComponentsOfType(request)),
              (std::vector<ManagedObject>{rootTarget.GetInstance(), childTarget.GetInstance()}));
    request.gameObject = &child;
    request.direction = 1;
    EXPECT_EQ(Elements(GetComponentsOfType(request)),
              (std::vector<ManagedObject>{childTarget.GetInstance(), rootTarget.GetInstance()}));
    request.systemType = nullptr;
    EXPECT_THROW(GetComponentsOfType(request), ArgumentException);
}
