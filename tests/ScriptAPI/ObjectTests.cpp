#include <gtest/gtest.h>
#include "ObjectsTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using objectstest::ApiObjectsTest;

namespace
{
template <class F> std::string NullReferenceMessageOf(F&& call)
{
    try
    {
        call();
    }
    catch (const NullReferenceException& exception)
    {
        return std::string(exception.get_Message().View());
    }
    return "<nothing raised>";
}
} // namespace

TEST_F(ApiObjectsTest, ADestroyedObjectEqualsNullFromTheNextFrameAndKeepsItsIdentity)
{
    Ref<api::GameObject> ball = New("Ball");
    Ref<Game::ObjectsPlain> script = ball->AddComponent<Game::ObjectsPlain>();
    Ref<api::Object> sameBall = script->get_gameObject();
    const int32_t id = ball->GetInstanceID();

    api::Object::Destroy(ball);
    // Still there for the rest of this call chain, its behaviours already off.
    EXPECT_FALSE(api::Object::op_Equality(ball, nullptr));
    EXPECT_TRUE(api::Object::op_Implicit(ball));
    EXPECT_FALSE(script->get_enabled());

    RunFrame();
    EXPECT_TRUE(api::Object::op_Equality(ball, nullptr));
    EXPECT_TRUE(ball == nullptr);
    EXPECT_FALSE(api::Object::op_Implicit(ball));
    EXPECT_TRUE(api::Object::op_Equality(script, nullptr));
    EXPECT_TRUE(api::Object::op_Equality(ball, sameBall));
    EXPECT_EQ(ball->GetInstanceID(), id);
    EXPECT_EQ(ball->GetHashCode(), id);
    EXPECT_TRUE(ball->Equals(Ref<ScriptingObject>(ScriptString("a string").GetObject())));
    EXPECT_EQ(std::string(ball->ToString().View()), "null");
    EXPECT_EQ(NullReferenceMessageOf([&] { ball->get_name(); }), "");
    EXPECT_EQ(NullReferenceMessageOf([&] { ball->set_name("x"); }), "");
    // What is gone is ignored by the calls that take it.
    EXPECT_NO_THROW(api::Object::Destroy(ball));
    EXPECT_NO_THROW(api::Object::DestroyImmediate(ball));
    EXPECT_NO_THROW(api::Object::DontDestroyOnLoad(ball));
    EXPECT_NO_THROW(api::Object::Destroy(nullptr, 1.0f));
}

TEST_F(ApiObjectsTest, EqualityComparesInstanceIDsAndCountsNullAsGone)
{
    Ref<api::GameObject> a = New("a");
    Ref<api::GameObject> b = New("b");
    Ref<api::GameObject> gone1 = New("gone1");
    Ref<api::GameObject> gone2 = New("gone2");
    api::Object::DestroyImmediate(gone1);
    api::Object::DestroyImmediate(gone2, true);
    Ref<api::Object> none;
    struct Row
    {
        const char* what;
        Ref<api::Object> x, y;
        bool equal;
    };
    const Row rows[] = {
        {"live, itself", a, a, true},          {"live, another", a, b, false},
        {"live, null", a, none, false},        {"null, live", none, a, false},
        {"null, null", none, none, true},      {"gone, null", gone1, none, true},
        {"null, gone", none, gone1, true},     {"two gone objects", gone1, gone2, false},
        {"gone, live", gone1, a, false},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(api::Object::op_Equality(row.x, row.y), row.equal) << row.what;
        EXPECT_EQ(api::Object::op_Inequality(row.x, row.y), !row.equal) << row.what;
        EXPECT_EQ(row.x == row.y, row.equal) << row.what;
    }
    EXPECT_FALSE(a->Equals(Ref<ScriptingObject>(ScriptString("a").GetObject())));
    EXPECT_TRUE(a->Equals(a));
}

TEST_F(ApiObjectsTest, InstantiateOfNullRaisesTheExactArgumentException)
{
    try
    {
        api::Object::Instantiate<api::GameObject>(nullptr);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const ArgumentException& exception)
    {
        EXPECT_EQ(std::string(exception.get_Message().View()), "The thing you want to instantiate is null.");
    }
    Ref<api::GameObject> gone = New("gone");
    api::Object::DestroyImmediate(gone);
    EXPECT_EQ(NullReferenceMessageOf([&] { api::Object::Instantiate(gone); }), "");
}

TEST_F(ApiObjectsTest, InstantiateCopiesTheGameObjectWithItsComponents)
{
    Ref<api::GameObject> original = New("Player");
    original->AddComponent<Game::ObjectsPlain>();
    Ref<api::GameObject> copy = api::Object::Instantiate(original);
    Keep(copy);
    ASSERT_TRUE(api::Object::op_Implicit(copy));
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    EXPECT_LT(copy->GetInstanceID(), 0);
    EXPECT_EQ(std::string(copy->get_name().View()), "Player(Clone)");
    Ref<Game::ObjectsPlain> copiedScript = copy->GetComponent<Game::ObjectsPlain>();
    ASSERT_TRUE(api::Object::op_Implicit(copiedScript));
    EXPECT_FALSE(api::Object::op_Equality(copiedScript, original->GetComponent<Game::ObjectsPlain>()));

    // A component's copy is the copied game object's component of that class.
    Ref<Game::ObjectsPlain> fromComponent = api::Object::Instantiate(original->GetComponent<Game::ObjectsPlain>());
    ASSERT_TRUE(api::Object::op_Implicit(fromComponent));
    Keep(fromComponent->get_gameObject());
    EXPECT_EQ(std::string(fromComponent->get_gameObject()->get_name().View()), "Player(Clone)");
}

TEST_F(ApiObjectsTest, DontDestroyOnLoadObjectsSurviveALevelLoad)
{
    Ref<api::GameObject> kept = New("Controller");
    Ref<api::GameObject> child = New("ControllerChild");
    Parent(child, kept);
    Ref<api::GameObject> scene = New("SceneObject");
    api::Object::DontDestroyOnLoad(kept);
    api::Object::DontDestroyOnLoad(nullptr);

    LoadedLevelState& state = GetLoadedLevelState();
    const int previousIndex = state.levelIndex;
    const std::string previousPath = state.levelPath;
    LogCapture capture;
    LoadedObjectQueues loaded;
    CompleteLevelLoad(1, "level0", loaded);
    EXPECT_TRUE(api::Object::op_Implicit(kept));
    EXPECT_TRUE(api::Object::op_Implicit(child));
    EXPECT_FALSE(api::Object::op_Implicit(scene));
    // Kept for the next load too.
    CompleteLevelLoad(2, "level1", loaded);
    EXPECT_TRUE(api::Object::op_Implicit(kept));
    state.keptObjects.clear();
    state.levelIndex = previousIndex;
    state.levelPath = previousPath;
}

TEST_F(ApiObjectsTest, FindObjectsOfTypeTakesLiveSceneObjectsInInstanceIDOrder)
{
    Ref<api::GameObject> first = New("first");
    Ref<api::GameObject> second = New("second");
    Ref<api::GameObject> hidden = New("hidden");
    Ref<Game::ObjectsPlain> firstScript = first->AddComponent<Game::ObjectsPlain>();
    Ref<Game::ObjectsPlain> secondScript = second->AddComponent<Game::ObjectsPlain>();
    hidden->AddComponent<Game::ObjectsPlain>();
    hidden->SetActive(false);
    // A disabled component of an active game object counts.
    secondScript->set_enabled(false);

    ScriptArray<Ref<Game::ObjectsPlain>> found = api::Object::FindObjectsOfType<Game::ObjectsPlain>();
    ASSERT_FALSE(found.IsNull());
    ASSERT_EQ(found.Length(), 2);
    // Run-time instance IDs count down: the later object comes first.
    EXPECT_TRUE(api::Object::op_Equality(found.Get(0), secondScript));
    EXPECT_TRUE(api::Object::op_Equality(found.Get(1), firstScript));
    EXPECT_TRUE(api::Object::op_Equality(api::Object::FindObjectOfType<Game::ObjectsPlain>(), secondScript));
    EXPECT_TRUE(api::Object::op_Equality(api::Object::FindObjectOfType<Game::ObjectsTarget>(), nullptr));
    EXPECT_EQ(api::Object::FindObjectsOfType<Game::ObjectsTarget>().Length(), 0);
}

TEST_F(ApiObjectsTest, FindObjectsOfTypeOfABadTypeLogsAndGivesNull)
{
    LogCapture capture;
    EXPECT_TRUE(api::Object::FindObjectsOfType(nullptr).IsNull());
    EXPECT_TRUE(api::Object::FindObjectsOfType(Game::ObjectsNotComponent::StaticClass()).IsNull());
    EXPECT_EQ(capture.messages,
              (std::vector<std::string>{"FindAllObjectsOfType: Invalid Type",
                                        "FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. "
                                        "Type is ObjectsNotComponent."}));
    EXPECT_THROW(api::Object::FindObjectOfType(nullptr), NullReferenceException);
}

TEST_F(ApiObjectsTest, NamesHideFlagsAndTextsReachTheNativeObject)
{
    Ref<api::GameObject> keeper = New("Keeper");
    Ref<Game::ObjectsPlain> script = keeper->AddComponent<Game::ObjectsPlain>();
    EXPECT_EQ(std::string(script->get_name().View()), "Keeper");
    script->set_name("Goalie");
    EXPECT_EQ(std::string(keeper->get_name().View()), "Goalie");
    EXPECT_EQ(std::string(keeper->ToString().View()), "Goalie (OrvexEngine.GameObject)");
    EXPECT_EQ(std::string(keeper->get_transform()->ToString().View()), "Goalie (OrvexEngine.Transform)");
    EXPECT_EQ(std::string(script->ToString().View()), "Goalie (Game.ObjectsPlain)");
    keeper->set_name(nullptr);
    EXPECT_EQ(std::string(keeper->get_name().View()), "");
    EXPECT_FALSE(keeper->get_name().IsNull());

    keeper->set_hideFlags(api::HideFlags::DontSave);
    EXPECT_EQ(NativeOf(keeper)->GetHideFlags(), 52);
    EXPECT_EQ(NativeOf(keeper->get_transform())->GetHideFlags(), 52);
    EXPECT_EQ(NativeOf(script)->GetHideFlags(), 52);
}

TEST_F(ApiObjectsTest, DestroyImmediateDestroysAtOnceWhicheverTheAssetsFlag)
{
    for (bool allowAssets : {false, true})
    {
        Ref<api::GameObject> target = New("target");
        Ref<Game::ObjectsPlain> script = target->AddComponent<Game::ObjectsPlain>();
        api::Object::DestroyImmediate(script, allowAssets);
        EXPECT_TRUE(api::Object::op_Equality(script, nullptr));
        EXPECT_TRUE(api::Object::op_Implicit(target));
        api::Object::DestroyImmediate(target, allowAssets);
        EXPECT_TRUE(api::Object::op_Equality(target, nullptr)) << allowAssets;
    }
}

TEST_F(ApiObjectsTest, InstantiateAtAPlaceSetsTheCopysWorldPositionThenRotation)
{
    Ref<api::GameObject> spawner = New("Spawner");
    const api::Quaternion quarterTurn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    Ref<api::Object> copy = api::Object::Instantiate(spawner, api::Vector3(1.0f, 2.0f, 3.0f), quarterTurn);
    Keep(copy);
    ASSERT_TRUE(api::Object::op_Implicit(copy));
    EXPECT_EQ(std::string(copy->get_name().View()), "Spawner(Clone)");
    Transform* transform = static_cast<Orvex::GameObject*>(NativeOf(copy))->GetTransformPtr();
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_NEAR(rotation.y, 0.70710677f, 1e-6f);
    EXPECT_NEAR(rotation.w, 0.70710677f, 1e-6f);
    // The original stays where it was.
    const Vector3f original = static_cast<Orvex::GameObject*>(NativeOf(spawner))->GetTransformPtr()->GetPosition();
    EXPECT_FLOAT_EQ(original.x, 0.0f);
    try
    {
        api::Object::Instantiate(nullptr, api::Vector3(), quarterTurn);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const ArgumentException& exception)
    {
        EXPECT_EQ(std::string(exception.get_Message().View()), "The thing you want to instantiate is null.");
    }
}
