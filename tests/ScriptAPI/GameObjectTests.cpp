#include <gtest/gtest.h>
#include "ObjectsTestSupport.h"
#include <functional>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/OrvexException.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using objectstest::ApiObjectsTest;
using objectstest::NamesOf;

namespace
{
// The class and message of what the call raised.
template <class F> std::string RaisedBy(F&& call)
{
    try
    {
        call();
    }
    catch (const Exception& exception)
    {
        return std::string(exception.GetScriptingClass()->GetName()) + ": " + std::string(exception.get_Message().View());
    }
    return "<nothing raised>";
}

class GameObjectApiTest : public ApiObjectsTest
{
protected:
    // root > (inactive) hiddenChild > grandchild; root > visibleChild; each with an ObjectsPlain.
    void MakeHierarchy()
    {
        root = New("root");
        hiddenChild = New("hiddenChild");
        grandchild = New("grandchild");
        visibleChild = New("visibleChild");
        Parent(hiddenChild, root);
        Parent(grandchild, hiddenChild);
        Parent(visibleChild, root);
        for (const Ref<api::GameObject>& gameObject : {root, hiddenChild, grandchild, visibleChild})
            gameObject->AddComponent<Game::ObjectsPlain>();
        hiddenChild->SetActive(false);
    }
    Ref<api::GameObject> root, hiddenChild, grandchild, visibleChild;
};
} // namespace

TEST_F(GameObjectApiTest, ANewGameObjectHasATransformAndItsName)
{
    Ref<api::GameObject> named = New("Ball");
    Ref<api::GameObject> unnamed = NewScriptObject<api::GameObject>(ScriptString());
    Keep(unnamed);
    Ref<api::GameObject> another = NewScriptObject<api::GameObject>(ScriptString());
    Keep(another);
    EXPECT_EQ(std::string(named->get_name().View()), "Ball");
    EXPECT_EQ(std::string(unnamed->get_name().View()), "New Game Object");
    EXPECT_EQ(std::string(another->get_name().View()), "New Game Object");
    Ref<api::Transform> transform = named->get_transform();
    ASSERT_TRUE(api::Object::op_Implicit(transform));
    EXPECT_TRUE(api::Object::op_Equality(transform, named->GetComponent<api::Transform>()));
    EXPECT_TRUE(api::Object::op_Equality(transform->get_gameObject(), named));
    EXPECT_TRUE(api::Object::op_Equality(transform->get_transform(), transform));
    EXPECT_EQ(named->get_gameObject().Get(), named.Get());
    // The handle made by the script is the one the engine hands out.
    EXPECT_EQ(GetManagedWrapperOfObject(NativeOf(named)), named.Get());
}

TEST_F(GameObjectApiTest, GetComponentsInChildrenLeavesOutInactiveObjectsUnlessAsked)
{
    MakeHierarchy();
    EXPECT_EQ(NamesOf(root->GetComponentsInChildren<Game::ObjectsPlain>()),
              (std::vector<std::string>{"root", "visibleChild"}));
    EXPECT_EQ(NamesOf(root->GetComponentsInChildren<Game::ObjectsPlain>(true)),
              (std::vector<std::string>{"root", "hiddenChild", "grandchild", "visibleChild"}));
    ScriptArray<Ref<api::Component>> untyped = root->GetComponentsInChildren(Game::ObjectsPlain::StaticClass(), true);
    EXPECT_EQ(untyped.GetObject()->GetElementClass(), api::Component::StaticClass());
    EXPECT_EQ(untyped.Length(), 4);
    // Through a component, the same search of its game object.
    Ref<Game::ObjectsPlain> rootScript = root->GetComponent<Game::ObjectsPlain>();
    EXPECT_EQ(NamesOf(rootScript->GetComponentsInChildren<Game::ObjectsPlain>()),
              (std::vector<std::string>{"root", "visibleChild"}));
    EXPECT_EQ(NamesOf(rootScript->GetComponentsInChildren(Game::ObjectsPlain::StaticClass(), true)).size(), 4u);

    // An inactive object still finds its own components directly, never through children.
    EXPECT_TRUE(api::Object::op_Implicit(hiddenChild->GetComponent<Game::ObjectsPlain>()));
    EXPECT_TRUE(api::Object::op_Equality(hiddenChild->GetComponentInChildren<Game::ObjectsPlain>(), nullptr));
    EXPECT_EQ(std::string(root->GetComponentInChildren<Game::ObjectsPlain>()->get_name().View()), "root");
    api::Object::DestroyImmediate(root->GetComponent<Game::ObjectsPlain>());
    EXPECT_EQ(std::string(root->GetComponentInChildren<Game::ObjectsPlain>()->get_name().View()), "visibleChild");

    // No match: an empty array, never null.
    ScriptArray<Ref<Game::ObjectsTarget>> none = root->GetComponents<Game::ObjectsTarget>();
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(grandchild->GetComponents<Game::ObjectsPlain>().Length(), 1);
}

TEST_F(GameObjectApiTest, GetComponentFindsAScriptByTheInterfaceItImplements)
{
    Ref<api::GameObject> target = New("target");
    target->AddComponent<Game::ObjectsPlain>();
    Ref<Game::ObjectsTarget> script = target->AddComponent<Game::ObjectsTarget>();
    Ref<api::Component> found = target->GetComponent(Game::IObjectsTarget::StaticClass());
    EXPECT_EQ(found.Get(), script.Get());
    EXPECT_EQ(target->GetComponentInChildren(Game::IObjectsTarget::StaticClass()).Get(), script.Get());
    EXPECT_EQ(target->GetComponentsInChildren(Game::IObjectsTarget::StaticClass(), false).Length(), 1);
    EXPECT_EQ(target->GetComponent<Game::ObjectsTarget>().Get(), script.Get());
    // The generic form gives only what is a T in C++.
    EXPECT_EQ(RaisedBy([&] { target->GetComponent<Game::IObjectsTarget>(); }), "InvalidCastException: Specified cast is not valid.");
    EXPECT_EQ(RaisedBy([&] { target->GetComponent(nullptr); }), "ArgumentException: Type cannot be null.");
}

TEST_F(GameObjectApiTest, TagsAreCheckedByName)
{
    Ref<api::GameObject> ball = New("ball");
    Ref<api::GameObject> other = New("other");
    ball->set_tag("Ball");
    EXPECT_EQ(std::string(ball->get_tag().View()), "Ball");
    EXPECT_EQ(std::string(other->get_tag().View()), "Untagged");
    EXPECT_TRUE(ball->CompareTag("Ball"));
    EXPECT_FALSE(other->CompareTag("Ball"));
    EXPECT_TRUE(ball->get_transform()->CompareTag("Ball"));
    EXPECT_EQ(std::string(ball->get_transform()->get_tag().View()), "Ball");
    EXPECT_EQ(api::GameObject::FindWithTag("Ball").Get(), ball.Get());
    EXPECT_EQ(api::GameObject::FindGameObjectWithTag("Ball").Get(), ball.Get());
    EXPECT_EQ(NamesOf(api::GameObject::FindGameObjectsWithTag("Ball")), std::vector<std::string>{"ball"});
    ScriptArray<Ref<api::GameObject>> unused = api::GameObject::FindGameObjectsWithTag("Unused");
    ASSERT_FALSE(unused.IsNull());
    EXPECT_EQ(unused.Length(), 0);
    EXPECT_TRUE(api::GameObject::FindWithTag("Unused") == nullptr);

    struct Row
    {
        const char* what;
        std::function<void()> call;
        const char* raised;
    };
    const Row rows[] = {
        {"all with an undefined tag", [] { api::GameObject::FindGameObjectsWithTag("Nope"); },
         "OrvexException: Tag: Nope is not defined."},
        {"all with a null tag", [] { api::GameObject::FindGameObjectsWithTag(nullptr); },
         "NullReferenceException: Tag: tag name is null."},
        {"first with an undefined tag", [] { api::GameObject::FindWithTag("Nope"); }, "OrvexException: Tag: Nope is not defined."},
        {"first by its other name", [] { api::GameObject::FindGameObjectWithTag("Nope"); },
         "OrvexException: Tag: Nope is not defined."},
        {"set an undefined tag", [&] { ball->set_tag("Nope"); }, "OrvexException: Tag: Nope is not defined."},
        {"compare with null", [&] { ball->CompareTag(nullptr); }, "NullReferenceException: Tag: tag name is null."},
        {"component compares", [&] { ball->get_transform()->CompareTag("Nope"); },
         "OrvexException: Tag: Nope is not defined."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RaisedBy(row.call), row.raised) << row.what;
    EXPECT_EQ(std::string(ball->get_tag().View()), "Ball");

    static_cast<Orvex::GameObject*>(NativeOf(other))->SetTag(12345);
    EXPECT_EQ(RaisedBy([&] { other->get_tag(); }), "OrvexException: GameObject has undefined tag!");
}

TEST_F(GameObjectApiTest, LayersOutsideTheRangeAreLoggedAndKept)
{
    Ref<api::GameObject> gameObject = New("layered");
    gameObject->set_layer(31);
    EXPECT_EQ(gameObject->get_layer(), 31);
    for (int32_t layer : {32, -1, 1000})
    {
        LogCapture capture;
        gameObject->set_layer(layer);
        EXPECT_EQ(gameObject->get_layer(), 31) << layer;
        EXPECT_EQ(capture.messages,
                  std::vector<std::string>{"A game object can only be in one layer. The layer needs to be in the range [0...31]"});
    }
}

TEST_F(GameObjectApiTest, AddComponentAddsRequiredScriptsFirstAndRefusesDisallowedDuplicates)
{
    Ref<api::GameObject> player = New("Player");
    Ref<Game::ObjectsNeedsPlain> needs = player->AddComponent<Game::ObjectsNeedsPlain>();
    ASSERT_TRUE(api::Object::op_Implicit(needs));
    ScriptArray<Ref<api::Component>> all = player->GetComponentsInChildren(api::Component::StaticClass(), true);
    ASSERT_EQ(all.Length(), 3);
    EXPECT_EQ(all.Get(0)->GetScriptingClass(), api::Transform::StaticClass());
    EXPECT_EQ(all.Get(1)->GetScriptingClass(), Game::ObjectsPlain::StaticClass());
    EXPECT_EQ(all.Get(2).Get(), needs.Get());
    // A requirement already met adds nothing more.
    player->AddComponent<Game::ObjectsNeedsPlain>();
    EXPECT_EQ(player->GetComponents<Game::ObjectsPlain>().Length(), 1);

    ASSERT_TRUE(api::Object::op_Implicit(player->AddComponent<Game::ObjectsSingle>()));
    struct Row
    {
        ScriptingClass* type;
        const char* logged;
    };
    const Row rows[] = {
        {Game::ObjectsSingle::StaticClass(),
         "Can't add 'ObjectsSingle' to Player because a 'ObjectsSingle' is already added to the game object!"},
        {Game::ObjectsSingleDerived::StaticClass(),
         "Can't add 'ObjectsSingleDerived' to Player because a 'ObjectsSingle' is already added to the game object!"},
        {api::Transform::StaticClass(),
         "Can't add component 'Transform' to Player because such a component is already added to the game object!"},
        {nullptr, "AddComponent asking for invalid type"},
        {Game::ObjectsNotComponent::StaticClass(),
         "AddComponent asking for \"ObjectsNotComponent\" which is not a Orvex engine type."},
    };
    for (const Row& row : rows)
    {
        LogCapture capture;
        EXPECT_EQ(player->AddComponent(row.type).Get(), nullptr) << row.logged;
        EXPECT_EQ(capture.messages, std::vector<std::string>{row.logged});
    }
    EXPECT_EQ(player->GetComponentsInChildren(api::Component::StaticClass(), true).Length(), 5);
}

TEST_F(GameObjectApiTest, FindFollowsPathsOfActiveGameObjects)
{
    MakeHierarchy();
    EXPECT_EQ(api::GameObject::Find("root").Get(), root.Get());
    EXPECT_EQ(api::GameObject::Find("/root").Get(), root.Get());
    EXPECT_EQ(api::GameObject::Find("root/visibleChild").Get(), visibleChild.Get());
    EXPECT_TRUE(api::GameObject::Find("/visibleChild") == nullptr);
    EXPECT_TRUE(api::GameObject::Find("root/hiddenChild") == nullptr);
    EXPECT_TRUE(api::GameObject::Find("hiddenChild") == nullptr);
    EXPECT_TRUE(api::GameObject::Find("nobody") == nullptr);
}

TEST_F(GameObjectApiTest, MessagesReachTheGameObjectOrItsWholeHierarchy)
{
    Ref<api::GameObject> parent = New("parent");
    Ref<api::GameObject> child = New("child");
    Parent(child, parent);
    parent->AddComponent<Game::ObjectsReceiver>();
    child->AddComponent<Game::ObjectsReceiver>();
    for (api::SendMessageOptions options : {api::SendMessageOptions::RequireReceiver, api::SendMessageOptions::DontRequireReceiver})
    {
        Game::ObjectsMessages().clear();
        LogCapture capture;
        parent->SendMessage("Hit", ScriptValue(int32_t(3)), options);
        parent->SendMessage("Ping", options);
        parent->SendMessage("NobodyHasThis", options);
        parent->GetComponent<Game::ObjectsReceiver>()->BroadcastMessage("Hit", ScriptValue(int32_t(5)), options);
        parent->get_transform()->BroadcastMessage("Ping", options);
        EXPECT_EQ(Game::ObjectsMessages(), (std::vector<std::string>{"parent.Hit 3", "parent.Ping", "parent.Hit 5",
                                                                     "child.Hit 5", "parent.Ping", "child.Ping"}));
        EXPECT_TRUE(capture.messages.empty());
    }
}

TEST_F(GameObjectApiTest, MembersOfGoneOrDetachedObjectsRaise)
{
    Ref<api::GameObject> gone = New("gone");
    Ref<api::Transform> goneTransform = gone->get_transform();
    api::Object::DestroyImmediate(gone);
    EXPECT_EQ(RaisedBy([&] { gone->get_layer(); }), "NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { gone->GetComponent<api::Transform>(); }), "NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { gone->SetActive(true); }), "NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { goneTransform->get_gameObject(); }), "NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { goneTransform->GetComponent<api::Transform>(); }), "NullReferenceException: ");

    // A transform that belongs to no game object.
    ::Object* loose = ::Object::Produce(ClassID(Transform), 0, kMemBaseObject, ObjectCreationMode::Default);
    Ref<api::Component> detached(static_cast<api::Component*>(GetManagedWrapperOfObject(loose)));
    EXPECT_EQ(RaisedBy([&] { detached->get_transform(); }),
              "OrvexException: The component is not attached to any game object!");
    EXPECT_TRUE(detached->get_gameObject() == nullptr);
    EXPECT_EQ(RaisedBy([&] { detached->get_tag(); }), "NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(RaisedBy([&] { detached->GetComponent<api::Transform>(); }), "NullReferenceException: ");
    DestroySingleObject(loose);
}

TEST_F(GameObjectApiTest, ActivityIsTheOwnFlagAndTheHierarchys)
{
    MakeHierarchy();
    EXPECT_FALSE(hiddenChild->get_activeSelf());
    EXPECT_TRUE(grandchild->get_activeSelf());
    EXPECT_FALSE(grandchild->get_activeInHierarchy());
    hiddenChild->SetActive(true);
    EXPECT_TRUE(grandchild->get_activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(visibleChild->get_activeInHierarchy());
    EXPECT_TRUE(visibleChild->get_activeSelf());
}
