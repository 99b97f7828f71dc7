#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "GameObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/FindMainCamera.h"

namespace FindMainCameraTestsFile
{
using namespace gameobjecttest;

namespace
{
constexpr int kMainCameraTag = 5;

// Class 282 (no row): a behaviour that stands for the camera class.
class TestCamera : public Orvex::Behaviour
{
public:
    static constexpr int kClassID = 282;
    explicit TestCamera(MemoryLabel label) : Behaviour(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class FindMainCameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpGameObjectClasses();
        Object::RegisterClass(TestCamera::kClassID, ClassID(Behaviour), "TestCamera", sizeof(TestCamera),
                              &ConstructObject<TestCamera>, false);
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyGameObjectAndComponents(**it);
    }

    struct Spec
    {
        const char* name;
        int tag;
        bool camera;
        bool enabled;
        bool active;
    };
    Orvex::GameObject& Make(const Spec& spec)
    {
        Orvex::GameObject& go = NewGameObject(spec.name);
        m_Objects.push_back(&go);
        if (spec.camera)
        {
            std::string error;
            Orvex::Component* camera = AddComponentByName(go, "TestCamera", &error);
            EXPECT_NE(nullptr, camera) << error;
            if (camera != nullptr)
                static_cast<TestCamera*>(camera)->SetEnabled(spec.enabled);
        }
        go.SetTag(uint16_t(spec.tag));
        if (!spec.active)
            go.SetActive(false);
        return go;
    }

    std::vector<Orvex::GameObject*> m_Objects;
};
} // namespace

TEST_F(FindMainCameraTest, FirstTaggedActiveObjectWithAnEnabledCamera)
{
    struct Case
    {
        const char* name;
        std::vector<Spec> objects;
        const char* expected;
    };
    const Case cases[] = {
        {"first camera disabled",
         {{"A", kMainCameraTag, true, false, true}, {"B", kMainCameraTag, true, true, true}},
         "B"},
        {"both enabled", {{"A", kMainCameraTag, true, true, true}, {"B", kMainCameraTag, true, true, true}}, "A"},
        {"first without camera",
         {{"A", kMainCameraTag, false, false, true}, {"B", kMainCameraTag, true, true, true}},
         "B"},
        {"first inactive",
         {{"A", kMainCameraTag, true, true, false}, {"B", kMainCameraTag, true, true, true}},
         "B"},
        {"other tag", {{"A", 6, true, true, true}, {"B", 0, true, true, true}}, nullptr},
        {"none enabled", {{"A", kMainCameraTag, true, false, true}}, nullptr},
    };
    for (const Case& c : cases)
    {
        for (const Spec& spec : c.objects)
            Make(spec);
        Orvex::Behaviour* found = FindEnabledBehaviourWithTag(kMainCameraTag, TestCamera::kClassID);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(nullptr, found) << c.name;
        }
        else
        {
            ASSERT_NE(nullptr, found) << c.name;
            EXPECT_STREQ(c.expected, found->GetGameObject().GetName()) << c.name;
            EXPECT_EQ(TestCamera::kClassID, found->GetClassID()) << c.name;
        }
        TearDown();
        m_Objects.clear();
    }
}

TEST_F(FindMainCameraTest, OnlyBehaviourClassesAreSearched)
{
    Make({"A", kMainCameraTag, true, true, true});
    // A tagged object whose transform would match a non-behaviour class.
    EXPECT_EQ(nullptr, FindEnabledBehaviourWithTag(kMainCameraTag, ClassID(Transform)));
    EXPECT_EQ(nullptr, FindEnabledBehaviourWithTag(kMainCameraTag, -1));
    // No game object carries a Camera.
    EXPECT_EQ(nullptr, FindMainCamera());
}
} // namespace FindMainCameraTestsFile
