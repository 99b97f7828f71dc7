#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "GameObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
class FindTest : public ::testing::Test
{
protected:
    void SetUp() override { gameobjecttest::SetUpGameObjectClasses(); }
    void TearDown() override
    {
        for (GameObject* go : m_Objects)
            go->GetTransformPtr()->SetParent(nullptr, Transform::kDisableTransformMessage);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            gameobjecttest::DestroyGameObjectAndComponents(**it);
    }

    GameObject& Make(const char* name, GameObject* parent = nullptr, const char* extra = nullptr)
    {
        GameObject& go = gameobjecttest::NewGameObject(name);
        m_Objects.push_back(&go);
        if (extra != nullptr)
        {
            std::string error;
            EXPECT_NE(nullptr, AddComponentByName(go, extra, &error)) << error;
        }
        if (parent != nullptr)
        {
            EXPECT_TRUE(go.GetTransformPtr()->SetParent(parent->GetTransformPtr(), 0));
        }
        return go;
    }

    std::vector<GameObject*> m_Objects;
};

std::string Names(const dynamic_array<Component*>& components)
{
    std::string names;
    for (Component* c : components)
        names += std::string(names.empty() ? "" : " ") + c->GetClassName() + "@" + c->GetGameObject().GetName();
    return names;
}

TEST_F(FindTest, ByTagTakesTheFirstActiveMatchInListOrder)
{
    GameObject& untagged = Make("Untagged");
    GameObject& first = Make("First");
    GameObject& second = Make("Second");
    GameObject& other = Make("Other");
    first.SetTag(7);
    second.SetTag(7);
    other.SetTag(9);

    EXPECT_EQ(&first, FindGameObjectWithTag(7));
    EXPECT_EQ(&other, FindGameObjectWithTag(9));
    EXPECT_EQ(nullptr, FindGameObjectWithTag(8));
    EXPECT_EQ(nullptr, FindGameObjectWithTag(0)) << untagged.GetName();

    first.SetActive(false);
    EXPECT_EQ(&second, FindGameObjectWithTag(7));
    second.SetActive(false);
    EXPECT_EQ(nullptr, FindGameObjectWithTag(7));
    // Back in the list at its end.
    first.SetActive(true);
    second.SetActive(true);
    EXPECT_EQ(&first, FindGameObjectWithTag(7));
}

TEST_F(FindTest, HierarchyPathRootFirst)
{
    GameObject& root = Make("Root", nullptr, "MeshFilter");
    GameObject& child = Make("Child", &root, "MeshFilter");
    GameObject& leaf = Make("Leaf", &child);
    Object* plain = objecttest::ProduceTestObject();

    struct Case
    {
        const Object* object;
        const char* path;
    };
    const std::vector<Case> cases = {
        {&root, "Root"},
        {&child, "Root/Child"},
        {child.GetComponentByClassID(ClassID(MeshFilter)), "Root/Child"},
        {leaf.GetTransformPtr(), "Root/Child/Leaf"},
        {plain, ""},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, GetHierarchyPath(c.object)) << c.path;

    EXPECT_EQ("Scene hierarchy path \"Root/Child/Leaf\"", FormatHierarchyPathForMessage(leaf));
    GameObject& unnamed = Make("");
    EXPECT_EQ("", FormatHierarchyPathForMessage(unnamed));
    DestroySingleObject(plain);
}

TEST_F(FindTest, ByPathFindsTheNamedGameObject)
{
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    Make("Other", &root);
    Transform* found = FindGameObjectByPath("Root/Child");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(&child, found->GetGameObjectPtr());
    EXPECT_EQ("Root/Child", GetHierarchyPath(found));
    EXPECT_EQ(nullptr, FindGameObjectByPath("Root/Missing"));
}

TEST_F(FindTest, ComponentsInChildrenWalkDepthFirst)
{
    GameObject& root = Make("Root", nullptr, "MeshFilter");
    GameObject& a = Make("A", &root, "MeshFilter");
    Make("A1", &a, "MeshFilter");
    Make("B", &root, "MeshFilter");
    a.SetActive(false);

    dynamic_array<Component*> found;
    GetComponentsInChildren(root, false, ClassID(MeshFilter), found);
    EXPECT_EQ("MeshFilter@Root MeshFilter@B", Names(found));

    found.clear();
    GetComponentsInChildren(root, true, ClassID(MeshFilter), found);
    EXPECT_EQ("MeshFilter@Root MeshFilter@A MeshFilter@A1 MeshFilter@B", Names(found));

    found.clear();
    GetComponentsInChildren(root, false, ClassID(Component), found);
    EXPECT_EQ("Transform@Root MeshFilter@Root Transform@B MeshFilter@B", Names(found));

    // Exact: no derived classes and no activity test.
    found.clear();
    GetComponentsInChildrenExact(root, ClassID(Component), found);
    EXPECT_EQ("", Names(found));
    GetComponentsInChildrenExact(a, ClassID(MeshFilter), found);
    EXPECT_EQ("MeshFilter@A MeshFilter@A1", Names(found));

    // Appends to what the array holds.
    GetComponentsInChildren(a, true, ClassID(Transform), found);
    EXPECT_EQ("MeshFilter@A MeshFilter@A1 Transform@A Transform@A1", Names(found));
}

TEST_F(FindTest, ComponentInParentsTakesTheNearest)
{
    GameObject& root = Make("Root", nullptr, "MeshFilter");
    GameObject& middle = Make("Middle", &root, "MeshFilter");
    GameObject& leaf = Make("Leaf", &middle, "RecorderComponent");

    EXPECT_EQ(middle.GetComponentByClassID(ClassID(MeshFilter)), GetComponentInParents(leaf, ClassID(MeshFilter)));
    EXPECT_EQ(leaf.GetComponentByExactClassID(gameobjecttest::kRecorderClassID),
              GetComponentInParents(leaf, gameobjecttest::kRecorderClassID));
    EXPECT_EQ(nullptr, GetComponentInParents(root, gameobjecttest::kRecorderClassID));
    // Exact class only.
    EXPECT_EQ(nullptr, GetComponentInParents(leaf, ClassID(Component)));
}

TEST_F(FindTest, ObjectFromInstanceID)
{
    Object* plain = objecttest::ProduceTestObject();
    const InstanceID id = plain->GetInstanceID();
    EXPECT_EQ(nullptr, GetObjectFromInstanceID(0));
    EXPECT_EQ(plain, GetObjectFromInstanceID(id));
    DestroySingleObject(plain);
    EXPECT_EQ(nullptr, GetObjectFromInstanceID(id));
}
} // namespace
