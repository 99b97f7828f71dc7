#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/ScriptAPI/ObjectsTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using objectstest::ApiObjectsTest;

namespace
{
template <class F> F* Native(const char* bindingName)
{
    F* function = reinterpret_cast<F*>(ResolveInternalCall(bindingName));
    EXPECT_NE(function, nullptr) << bindingName;
    return function;
}

using GetComponentsInternal = Ref<ScriptingObject>(const ScriptingObject*, ScriptingClass*, bool, bool, bool, bool,
                                                   ScriptingObject*);
using FastPath = void(const ScriptingObject*, ScriptingClass*, void*);
const char* const kGetComponentsInternal = "OrvexEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,"
                                           "System.Boolean,System.Boolean,System.Boolean,System.Object)";

std::vector<std::string> UnresolvedBindings()
{
    std::vector<std::string> names;
    CheckInternalCallBindings([](const char* name, void* list) { static_cast<std::vector<std::string>*>(list)->push_back(name); },
                              &names);
    return names;
}
} // namespace

TEST_F(ApiObjectsTest, EveryBindingOfTheObjectClassesHasItsNative)
{
    for (const std::string& name : UnresolvedBindings())
    {
        for (const char* prefix : {"OrvexEngine.Object::", "OrvexEngine.GameObject::", "OrvexEngine.Component::"})
            EXPECT_NE(name.rfind(prefix, 0), 0u) << name;
    }
}

TEST(ObjectNatives, StartUpNamesABindingThatNobodyRegistered)
{
    // Made once, as bindings are: it stays declared for the rest of the run.
    static InternalCallBinding<void()> unregistered("ObjectNativesTests.Nowhere::Internal_Missing(System.Int32)");
    LogCapture capture;
    EXPECT_GE(ScriptingRuntimeStartup(0, nullptr), 1);
    EXPECT_TRUE(capture.Contains("The internal call 'ObjectNativesTests.Nowhere::Internal_Missing(System.Int32)' is bound "
                                 "by the scripting API but no native is registered under that name"));
    try
    {
        unregistered();
        ADD_FAILURE() << "nothing raised";
    }
    catch (const MissingMethodException& exception)
    {
        EXPECT_NE(std::string(exception.get_Message().View()).find("ObjectNativesTests.Nowhere::Internal_Missing"),
                  std::string::npos);
    }
}

TEST_F(ApiObjectsTest, AResultListIsFilledInPlaceOfAnArray)
{
    Ref<api::GameObject> root = New("root");
    Ref<api::GameObject> child = New("child");
    Parent(child, root);
    root->AddComponent<Game::ObjectsPlain>();
    child->AddComponent<Game::ObjectsPlain>();
    auto* search = Native<GetComponentsInternal>(kGetComponentsInternal);
    ScriptList<Ref<Game::ObjectsPlain>> list = ScriptList<Ref<Game::ObjectsPlain>>::New();
    for (int i = 0; i < 5; ++i)
        list.Add(nullptr);
    Ref<ScriptingObject> returned =
        search(root.Get(), Game::ObjectsPlain::StaticClass(), true, true, true, false, list.GetObject());
    EXPECT_EQ(returned.Get(), nullptr);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0).Get(), root->GetComponent<Game::ObjectsPlain>().Get());
    EXPECT_EQ(list.Get(1).Get(), child->GetComponent<Game::ObjectsPlain>().Get());
    ScriptingArray* items = list.GetObject()->GetItems();
    for (int32_t i = 2; i < items->GetLength(); ++i)
        EXPECT_EQ(items->GetReference(i), nullptr) << i;

    // Reversed: up the parents.
    search(child.Get(), Game::ObjectsPlain::StaticClass(), true, true, true, true, list.GetObject());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0).Get(), child->GetComponent<Game::ObjectsPlain>().Get());

    // A list that cannot hold the results, or no list at all, is refused before it is touched.
    ScriptList<Ref<api::Transform>> transforms = ScriptList<Ref<api::Transform>>::New();
    transforms.Add(nullptr);
    EXPECT_THROW(search(root.Get(), Game::ObjectsPlain::StaticClass(), true, true, true, false, transforms.GetObject()),
                 ArgumentException);
    EXPECT_EQ(transforms.Count(), 1);
    EXPECT_THROW(search(root.Get(), Game::ObjectsPlain::StaticClass(), true, true, true, false, root.Get()),
                 ArgumentException);
    EXPECT_THROW(search(root.Get(), nullptr, true, true, true, false, nullptr), ArgumentException);
}

TEST_F(ApiObjectsTest, TheFastPathClearsItsSlotBeforeItRaises)
{
    Ref<api::GameObject> gone = New("gone");
    Ref<api::Transform> goneTransform = gone->get_transform();
    api::Object::DestroyImmediate(gone);
    struct Row
    {
        const char* bindingName;
        ScriptingObject* self;
    };
    const Row rows[] = {
        {"OrvexEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)", gone.Get()},
        {"OrvexEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)", goneTransform.Get()},
    };
    for (const Row& row : rows)
    {
        auto* fastPath = Native<FastPath>(row.bindingName);
        OrvexEngine::CastHelper<api::Transform> helper{};
        helper.t = reinterpret_cast<ScriptingObject*>(uintptr_t(0x1234));
        EXPECT_THROW(fastPath(row.self, api::Transform::StaticClass(), &helper.onePointerFurtherThanT), NullReferenceException)
            << row.bindingName;
        EXPECT_EQ(helper.t, nullptr) << row.bindingName;
        // A slot address of null is refused, not written through.
        EXPECT_THROW(fastPath(row.self, api::Transform::StaticClass(), nullptr), ArgumentException) << row.bindingName;
    }
}

TEST_F(ApiObjectsTest, AnObjectOfTheWrongClassIsRefusedNotReadAsTheClass)
{
    Ref<api::GameObject> gameObject = New("go");
    Ref<api::Transform> transform = gameObject->get_transform();
    auto* getLayer = Native<int32_t(const ScriptingObject*)>("OrvexEngine.GameObject::get_layer()");
    auto* getGameObject = Native<Ref<ScriptingObject>(const ScriptingObject*)>("OrvexEngine.Component::get_gameObject()");
    auto* setActive = Native<void(ScriptingObject*, bool)>("OrvexEngine.GameObject::SetActive(System.Boolean)");
    EXPECT_THROW(getLayer(transform.Get()), NullReferenceException);
    EXPECT_THROW(getGameObject(gameObject.Get()), NullReferenceException);
    EXPECT_THROW(setActive(transform.Get(), false), NullReferenceException);
    EXPECT_TRUE(gameObject->get_activeSelf());
    // A plain script object has no native object at all.
    Ref<Game::ObjectsNotComponent> plain = NewScriptObject<Game::ObjectsNotComponent>();
    EXPECT_THROW(getLayer(plain.Get()), NullReferenceException);
}
