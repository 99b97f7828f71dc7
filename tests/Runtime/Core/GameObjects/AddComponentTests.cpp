#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/ComponentRequirements.h"
#include "Runtime/Core/Transform/Transform.h"

namespace AddComponentTestsFile
{
using namespace gameobjecttest;
using Orvex::GameObject;

namespace
{
class AddComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpGameObjectClasses(); }
};

struct AddCase
{
    const char* label;
    std::vector<const char*> existing; // added first, by name, after the Transform
    const char* added;
    bool succeeds;
    const char* components; // the list afterwards
    const char* error;
};
} // namespace

TEST_F(AddComponentTest, RulesTable)
{
    const AddCase cases[] = {
        {"text mesh pulls in its mesh renderer first", {}, "TextMesh", true, "Transform MeshRenderer TextMesh", ""},
        {"mesh filter next to a sprite renderer",
         {"SpriteRenderer"},
         "MeshFilter",
         false,
         "Transform SpriteRenderer",
         "Can't add component 'MeshFilter' to Go because it conflicts with the existing 'SpriteRenderer' derived "
         "component!"},
        {"text mesh next to a mesh filter",
         {"MeshFilter"},
         "TextMesh",
         false,
         "Transform MeshFilter",
         "Can't add component 'TextMesh' to Go because it conflicts with the existing 'MeshFilter' derived "
         "component!"},
        {"second mesh renderer",
         {"MeshRenderer"},
         "MeshRenderer",
         false,
         "Transform MeshRenderer",
         "Can't add component 'MeshRenderer' to Go because such a component is already added to the game object!"},
        {"second box collider", {"BoxCollider"}, "BoxCollider", true, "Transform BoxCollider BoxCollider", ""},
        {"rigidbody2D on a 3D-collider object",
         {"BoxCollider"},
         "Rigidbody2D",
         false,
         "Transform BoxCollider",
         "Can't add component 'Rigidbody2D' to Go because it conflicts with the existing 'BoxCollider' derived "
         "component!"},
        {"rigidbody next to a 2D collider",
         {"BoxCollider2D"},
         "Rigidbody",
         false,
         "Transform BoxCollider2D",
         "Can't add component 'Rigidbody' to Go because it conflicts with the existing 'BoxCollider2D' derived "
         "component!"},
        {"abstract renderer",
         {},
         "Renderer",
         false,
         "Transform",
         "Cannot add component of type 'Renderer' because it is abstract. Add component of type that is derived from "
         "'Renderer' instead."},
        {"a transform twice", {}, "Transform", false, "Transform",
         "Can't add component 'Transform' to Go because such a component is already added to the game object!"},
        {"not a component", {}, "GameObject", false, "Transform",
         "Can't add component because 'GameObject' is not derived from Component."},
        {"unknown name", {}, "NoSuchThing", false, "Transform",
         "Can't add component because class 'NoSuchThing' doesn't exist!"},
        {"engine prefix is stripped", {}, "OrvexEngine.Camera", true, "Transform Camera", ""},
    };
    for (const AddCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        GameObject& go = NewGameObject("Go");
        std::string error;
        for (const char* name : c.existing)
            ASSERT_NE(nullptr, AddComponentByName(go, name, &error)) << error;
        objecttest::LogCapture log;
        Orvex::Component* added = AddComponentByName(go, c.added, &error);
        EXPECT_EQ(c.succeeds, added != nullptr);
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(c.components, ComponentClassNames(go));
        if (added != nullptr)
        {
            EXPECT_EQ(&go, added->GetGameObjectPtr());
        }
        EXPECT_TRUE(log.messages.empty());
        DestroyGameObjectAndComponents(go);
    }
}

TEST_F(AddComponentTest, RequiredComponentConflictingWithAnExistingOneFailsTheWholePlan)
{
    GameObject& go = NewGameObject("Go");
    std::string error;
    ASSERT_NE(nullptr, AddComponentByName(go, "SpriteRenderer", &error));
    EXPECT_EQ(nullptr, AddComponentByName(go, "TextMesh", &error));
    EXPECT_EQ("Can't add component 'MeshRenderer' to Go because it conflicts with the existing 'SpriteRenderer' "
              "derived component!",
              error);
    EXPECT_EQ("Transform SpriteRenderer", ComponentClassNames(go));
    DestroyGameObjectAndComponents(go);
}

TEST_F(AddComponentTest, RuleTablesFollowTheClassHierarchy)
{
    const dynamic_array<int>& flare = FindComponentRequirementsForClass(ClassID(FlareLayer));
    ASSERT_EQ(1u, flare.size());
    EXPECT_EQ(ClassID(Camera), flare[0]);
    const dynamic_array<int>& meshRenderer = FindComponentRequirementsForClass(ClassID(MeshRenderer));
    ASSERT_EQ(1u, meshRenderer.size());
    EXPECT_EQ(ClassID(Transform), meshRenderer[0]) << "inherited from Renderer";
    const dynamic_array<int>& textMesh = FindComponentRequirementsForClass(ClassID(TextMesh));
    ASSERT_EQ(2u, textMesh.size());
    EXPECT_EQ(ClassID(Transform), textMesh[0]);
    EXPECT_EQ(ClassID(MeshRenderer), textMesh[1]);
    const dynamic_array<int>& boxCollider2D = FindConflictingComponentsForClass(ClassID(BoxCollider2D));
    std::vector<int> conflicts(boxCollider2D.begin(), boxCollider2D.end());
    EXPECT_EQ((std::vector<int>{54, 56, 57, 75}), conflicts) << "inherited from Collider2D";
    EXPECT_TRUE(DoesComponentAllowMultipleInclusion(ClassID(BoxCollider)));
    EXPECT_FALSE(DoesComponentAllowMultipleInclusion(ClassID(MeshRenderer)));
    EXPECT_FALSE(DoesComponentAllowMultipleInclusion(-1));
    EXPECT_TRUE(FindComponentRequirementsForClass(303).empty());
}

TEST_F(AddComponentTest, RemovalChecks)
{
    GameObject& go = NewGameObject("Go");
    std::string error;
    Orvex::Component* textMesh = AddComponentByName(go, "TextMesh", &error);
    ASSERT_NE(nullptr, textMesh);
    Orvex::Component* meshRenderer = go.GetComponentByClassID(ClassID(MeshRenderer));
    ASSERT_NE(nullptr, meshRenderer);

    EXPECT_FALSE(CanRemoveComponent(*meshRenderer, &error));
    EXPECT_EQ("Can't remove MeshRenderer because TextMesh depends on it", error);
    EXPECT_FALSE(CanRemoveComponent(*go.GetTransformPtr(), &error));
    EXPECT_EQ("Can't destroy Transform component of 'Go'. If you want to destroy the game object, please call "
              "'Destroy' on the game object instead. Destroying the transform component is not allowed.",
              error);
    EXPECT_TRUE(CanRemoveComponent(*textMesh, &error));
    EXPECT_EQ("", error);

    // Two colliders: the rigid body depends on neither, and neither is required.
    Orvex::Component* box = AddComponentByName(go, "BoxCollider", &error);
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(CanRemoveComponent(*box, &error));
    DestroyGameObjectAndComponents(go);
}

TEST_F(AddComponentTest, RequiredComponentMayGoWhileAnotherOfItsClassStays)
{
    GameObject& go = NewGameObject("Go");
    std::string error;
    ASSERT_NE(nullptr, AddComponentByName(go, "TextMesh", &error));
    Orvex::Component* meshRenderer = go.GetComponentByClassID(ClassID(MeshRenderer));
    // A loaded list may hold a second renderer; with two the one removed is not the last.
    Orvex::Component* second = static_cast<Orvex::Component*>(
        Object::Produce(ClassID(MeshRenderer), 0, kMemBaseObject, ObjectCreationMode::Default));
    go.AddComponentWithoutNotification(*second);
    EXPECT_TRUE(CanRemoveComponent(*meshRenderer, &error));
    EXPECT_EQ("", error);
    DestroyGameObjectAndComponents(go);
}

TEST_F(AddComponentTest, BeingDestroyedRefusesEverything)
{
    GameObject& go = NewGameObject("Go");
    go.WillDestroyGameObject();
    std::string error;
    EXPECT_EQ(nullptr, AddComponentByName(go, "Camera", &error));
    EXPECT_EQ("Can't add component to object that is being destroyed.", error);
    EXPECT_EQ("Transform", ComponentClassNames(go));
    DestroyGameObjectAndComponents(go);
}

TEST_F(AddComponentTest, CreatedGameObjectIsActiveNamedAndReportsFailedNames)
{
    objecttest::LogCapture log;
    GameObject& go = CreateGameObjectWithComponents("Made", "Transform", "NoSuchThing", "Camera", nullptr);
    EXPECT_STREQ("Made", go.GetName());
    EXPECT_TRUE(go.IsActiveInHierarchy());
    EXPECT_EQ("Transform Camera", ComponentClassNames(go));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Can't add component because class 'NoSuchThing' doesn't exist!", log.messages[0]);
    DestroyGameObjectAndComponents(go);

    GameObject& hidden = CreateGameObjectWithHideFlags("Hidden", false, 1, "Transform", nullptr);
    EXPECT_FALSE(hidden.IsSelfActive());
    EXPECT_EQ(1, hidden.GetHideFlags());
    EXPECT_EQ(1, hidden.GetComponentAtIndex(0).GetHideFlags());
    DestroyGameObjectAndComponents(hidden);
}
} // namespace AddComponentTestsFile
