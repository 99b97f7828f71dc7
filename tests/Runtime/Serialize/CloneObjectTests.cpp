#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "CloneTestClasses.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/CloneObject.h"

namespace CloneObjectTestsFile
{
using namespace clonetest;
using Orvex::Component;
using Orvex::GameObject;

namespace
{
class CloneObjectTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterCloneTestClasses(); }
    void TearDown() override
    {
        FragileComponent::failProduction = false;
        ReferringComponent::constructedHideFlags = 0;
        ReferringAsset::constructedHideFlags = 0;
        for (auto it = created.rbegin(); it != created.rend(); ++it)
        {
            Object* object = Object::IDToPointer(*it);
            if (object == nullptr)
                continue;
            if (object->GetClassID() == ClassID(GameObject))
                DestroyObjectImmediate(object);
            else if (!object->IsDerivedFrom(ClassID(Component)))
                DestroySingleObject(object);
        }
    }
    void Track(Object* object)
    {
        if (object != nullptr)
            created.push_back(object->GetInstanceID());
    }
    GameObject& MakeGameObject(const char* name, const char* componentClass = nullptr)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", componentClass, nullptr);
        Track(&gameObject);
        return gameObject;
    }
    ReferringAsset& MakeAsset(const char* name)
    {
        ReferringAsset& asset = *static_cast<ReferringAsset*>(
            Object::Produce(ReferringAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        asset.SetName(name);
        Track(&asset);
        return asset;
    }
    template <class T> static T& ComponentOf(GameObject& gameObject)
    {
        return *static_cast<T*>(gameObject.GetComponentByClassID(T::kClassID));
    }
    // Root "Player" (below "World") with a child "Hand"; the root's component refers to the
    // hand, the hand's to an asset outside the hierarchy.
    struct Hierarchy
    {
        GameObject* world;
        GameObject* player;
        GameObject* hand;
        ReferringAsset* asset;
    };
    Hierarchy MakeHierarchy()
    {
        Hierarchy h;
        h.world = &MakeGameObject("World");
        h.player = &MakeGameObject("Player", "ReferringComponent");
        h.hand = &MakeGameObject("Hand", "ReferringComponent");
        h.asset = &MakeAsset("Ball");
        h.world->GetTransformPtr()->SetLocalPosition(Vector3f(100, 0, 0));
        h.player->GetTransformPtr()->SetParent(h.world->GetTransformPtr(), 0);
        h.player->GetTransformPtr()->SetLocalPosition(Vector3f(1, 2, 3));
        h.hand->GetTransformPtr()->SetParent(h.player->GetTransformPtr(), 0);
        h.hand->GetTransformPtr()->SetLocalPosition(Vector3f(0, 1, 0));
        ComponentOf<ReferringComponent>(*h.player).target = PPtr<Object>(h.hand);
        ComponentOf<ReferringComponent>(*h.player).value = 7;
        ComponentOf<ReferringComponent>(*h.hand).target = PPtr<Object>(h.asset);
        ComponentOf<ReferringComponent>(*h.hand).value = 9;
        return h;
    }
    std::vector<InstanceID> created;
};

TEST_F(CloneObjectTest, ClonesAreNamedWithTheSuffixEachTime)
{
    GameObject& player = MakeGameObject("Player");
    const std::vector<std::string> expected = {"Player(Clone)", "Player(Clone)(Clone)",
                                               "Player(Clone)(Clone)(Clone)"};
    Object* source = &player;
    for (const std::string& name : expected)
    {
        Object* clone = CloneObject(*source);
        ASSERT_NE(nullptr, clone);
        Track(clone);
        EXPECT_NE(source, clone);
        EXPECT_EQ(name, clone->GetName());
        source = clone;
    }
    EXPECT_STREQ("Player", player.GetName());
}

TEST_F(CloneObjectTest, HierarchyReferencesPointIntoTheCloneAndOutsideOnesStay)
{
    Hierarchy h = MakeHierarchy();
    GameObject* clone = static_cast<GameObject*>(CloneObject(*h.player));
    ASSERT_NE(nullptr, clone);
    Track(clone);

    EXPECT_EQ(nullptr, clone->GetTransformPtr()->GetParent()) << "the cloned root has no parent";
    ASSERT_EQ(1, clone->GetTransformPtr()->GetChildrenCount());
    Transform& clonedHandTransform = clone->GetTransformPtr()->GetChild(0);
    GameObject* clonedHand = clonedHandTransform.GetGameObjectPtr();
    ASSERT_NE(nullptr, clonedHand);
    EXPECT_NE(h.hand, clonedHand);
    EXPECT_STREQ("Hand", clonedHand->GetName()) << "only the root is renamed";
    EXPECT_EQ(clone->GetTransformPtr(), clonedHandTransform.GetParent());

    ReferringComponent& rootComponent = ComponentOf<ReferringComponent>(*clone);
    ReferringComponent& handComponent = ComponentOf<ReferringComponent>(*clonedHand);
    EXPECT_EQ(clonedHand->GetInstanceID(), rootComponent.target.GetInstanceID()) << "internal reference";
    EXPECT_EQ(h.asset->GetInstanceID(), handComponent.target.GetInstanceID()) << "outside reference";
    EXPECT_EQ(7, rootComponent.value);
    EXPECT_EQ(9, handComponent.value);
    EXPECT_EQ(clone, rootComponent.GetGameObjectPtr());
    EXPECT_EQ(clonedHand, handComponent.GetGameObjectPtr());

    // Local values are copied; the root's world place loses the source's parent offset.
    EXPECT_FLOAT_EQ(1.0f, clone->GetTransformPtr()->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(1.0f, clonedHandTransform.GetLocalPosition().y);
    EXPECT_FLOAT_EQ(1.0f, clone->GetTransformPtr()->GetPosition().x);

    // The sources are untouched.
    EXPECT_EQ(h.hand->GetInstanceID(), ComponentOf<ReferringComponent>(*h.player).target.GetInstanceID());
    EXPECT_EQ(h.player->GetTransformPtr(), h.hand->GetTransformPtr()->GetParent());
    EXPECT_EQ(1, h.player->GetTransformPtr()->GetChildrenCount());
}

TEST_F(CloneObjectTest, ComponentCloneIsTheMatchingComponentOfTheClonedGameObject)
{
    Hierarchy h = MakeHierarchy();
    ReferringComponent& source = ComponentOf<ReferringComponent>(*h.player);
    Object* clone = CloneObject(source);
    ASSERT_NE(nullptr, clone);
    ASSERT_EQ(ReferringComponent::kClassID, clone->GetClassID());
    ReferringComponent& component = *static_cast<ReferringComponent*>(clone);
    GameObject* gameObject = component.GetGameObjectPtr();
    ASSERT_NE(nullptr, gameObject);
    Track(gameObject);
    EXPECT_NE(h.player, gameObject);
    EXPECT_STREQ("Player(Clone)", gameObject->GetName());
    EXPECT_EQ(&component, gameObject->GetComponentByClassID(ReferringComponent::kClassID));
    EXPECT_EQ(h.player->GetComponentCount(), gameObject->GetComponentCount());
    EXPECT_EQ(1, gameObject->GetTransformPtr()->GetChildrenCount()) << "the children come along";
}

// The game object is never copied by the passes: layer, tag and active state come from the
// structure built at production.
TEST_F(CloneObjectTest, ClonesKeepLayerTagAndActiveState)
{
    struct Case
    {
        uint32_t layer;
        uint16_t tag;
        bool active;
    };
    const std::vector<Case> cases = {{0, 0, true}, {8, 5, true}, {31, 1, false}, {3, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " tag " << c.tag << " active " << c.active);
        GameObject& source = MakeGameObject("Tagged", "ReferringComponent");
        source.SetLayer(c.layer);
        source.SetTag(c.tag);
        source.SetActive(c.active);
        GameObject* clone = static_cast<GameObject*>(CloneObject(source));
        ASSERT_NE(nullptr, clone);
        Track(clone);
        EXPECT_EQ(c.layer, clone->GetLayer());
        EXPECT_EQ(c.tag, clone->GetTag());
        EXPECT_EQ(c.active, clone->IsSelfActive());
        EXPECT_EQ(c.active, clone->IsActiveInHierarchy());
    }
}

TEST_F(CloneObjectTest, ClonesHaveHideFlagsZero)
{
    for (int flags : {1, 2, 32, 61})
    {
        SCOPED_TRACE(flags);
        // The clones' own constructors hide them as well.
        ReferringComponent::constructedHideFlags = flags;
        ReferringAsset::constructedHideFlags = flags;
        GameObject& source = MakeGameObject("Hidden", "ReferringComponent");
        source.SetHideFlags(flags);
        for (int i = 0; i < source.GetComponentCount(); ++i)
            source.GetComponentAtIndex(i).SetHideFlags(flags);
        GameObject* clone = static_cast<GameObject*>(CloneObject(source));
        ASSERT_NE(nullptr, clone);
        Track(clone);
        EXPECT_EQ(0, clone->GetHideFlags());
        for (int i = 0; i < clone->GetComponentCount(); ++i)
            EXPECT_EQ(0, clone->GetComponentAtIndex(i).GetHideFlags());

        ReferringAsset& asset = MakeAsset("Hidden asset");
        asset.SetHideFlags(flags);
        Object* assetClone = CloneObject(asset);
        Track(assetClone);
        ASSERT_NE(nullptr, assetClone);
        EXPECT_EQ(0, assetClone->GetHideFlags());
    }
}

TEST_F(CloneObjectTest, AssetCloneIsOneObjectAndOnePair)
{
    ReferringAsset& other = MakeAsset("Other");
    ReferringAsset& asset = MakeAsset("Grass");
    asset.payload = 42;
    asset.target = PPtr<Object>(&other);
    InstanceIDRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(asset, table);
    Track(clone);
    ASSERT_NE(nullptr, clone);
    ASSERT_EQ(1u, table.size());
    EXPECT_EQ(asset.GetInstanceID(), table[0].first);
    EXPECT_EQ(clone->GetInstanceID(), table[0].second);
    ASSERT_EQ(ReferringAsset::kClassID, clone->GetClassID());
    ReferringAsset& copy = *static_cast<ReferringAsset*>(clone);
    EXPECT_EQ(42, copy.payload);
    EXPECT_EQ(other.GetInstanceID(), copy.target.GetInstanceID());
    EXPECT_STREQ("Grass", copy.GetName()) << "the implementation step does not rename";
    AwakeClonedObjects(table);

    Object* named = CloneObject(asset);
    Track(named);
    ASSERT_NE(nullptr, named);
    EXPECT_STREQ("Grass(Clone)", named->GetName());
}

// A payload larger than one 256-byte block copies whole.
TEST_F(CloneObjectTest, NamesLongerThanABlockCopyWhole)
{
    ReferringAsset& asset = MakeAsset(std::string(700, 'n').c_str());
    asset.payload = -5;
    Object* clone = CloneObject(asset);
    Track(clone);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(std::string(700, 'n') + "(Clone)", clone->GetName());
    EXPECT_EQ(-5, static_cast<ReferringAsset*>(clone)->payload);
}

TEST_F(CloneObjectTest, ComponentWhoseFactoryFailsIsLeftOut)
{
    GameObject& source = MakeGameObject("Fragile", "FragileComponent");
    ASSERT_EQ(2, source.GetComponentCount());
    FragileComponent::failProduction = true;
    InstanceIDRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(source, table);
    Track(clone);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(2u, table.size()) << "the game object and its transform";
    GameObject& gameObject = *static_cast<GameObject*>(clone);
    EXPECT_EQ(1, gameObject.GetComponentCount());
    EXPECT_NE(nullptr, gameObject.GetTransformPtr());
    AwakeClonedObjects(table);

    // The component asked for directly has no clone.
    InstanceIDRemapTable alone(kMemTempAlloc);
    Object* componentClone = CloneObjectImpl(source.GetComponentAtIndex(1), alone);
    EXPECT_EQ(nullptr, componentClone);
    for (const InstanceIDRemapPair& pair : alone)
        if (Object* object = Object::IDToPointer(pair.second);
            object != nullptr && object->GetClassID() == ClassID(GameObject))
            Track(object);
    AwakeClonedObjects(alone);
}

TEST_F(CloneObjectTest, InstantiatePlacesTheCloneInWorldSpace)
{
    struct PlaceCase
    {
        Vector3f position;
        Quaternionf rotation;
    };
    const float half = std::sqrt(0.5f);
    const std::vector<PlaceCase> cases = {
        {Vector3f(5, 6, 7), Quaternionf(0, 0, 0, 1)},
        {Vector3f(-3, 0.5f, 12), Quaternionf(0, half, 0, half)},
    };
    for (const PlaceCase& c : cases)
    {
        Hierarchy h = MakeHierarchy();
        Object* clone = InstantiateObject(ComponentOf<ReferringComponent>(*h.player), c.position, c.rotation);
        ASSERT_NE(nullptr, clone);
        GameObject* gameObject = static_cast<Component*>(clone)->GetGameObjectPtr();
        ASSERT_NE(nullptr, gameObject);
        Track(gameObject);
        EXPECT_STREQ("Player(Clone)", gameObject->GetName());
        Transform& transform = *gameObject->GetTransformPtr();
        const Vector3f position = transform.GetPosition();
        EXPECT_NEAR(c.position.x, position.x, 1e-4f);
        EXPECT_NEAR(c.position.y, position.y, 1e-4f);
        EXPECT_NEAR(c.position.z, position.z, 1e-4f);
        const Quaternionf rotation = transform.GetRotation();
        EXPECT_NEAR(std::fabs(c.rotation.y), std::fabs(rotation.y), 1e-4f);
        EXPECT_NEAR(std::fabs(c.rotation.w), std::fabs(rotation.w), 1e-4f);
        // The child follows its parent.
        const Vector3f hand = transform.GetChild(0).GetPosition();
        const Vector3f expectedHand = transform.TransformPoint(Vector3f(0, 1, 0));
        EXPECT_NEAR(expectedHand.x, hand.x, 1e-4f);
        EXPECT_NEAR(expectedHand.y, hand.y, 1e-4f);
    }
}

// Where the clone's rectangle transform stood each time its driven properties were reapplied.
std::vector<Vector3f> gReappliedCloneAt;
void RecordCloneReapply(RectTransform& rectTransform)
{
    GameObject* gameObject = rectTransform.GetGameObjectPtr();
    if (gameObject != nullptr && std::string(gameObject->GetName()) == "Panel(Clone)")
        gReappliedCloneAt.push_back(rectTransform.GetPosition());
}

TEST_F(CloneObjectTest, InstantiateOfARectTransformObjectPlacesItInWorldSpace)
{
    // The engine's message table, with the RectTransform's own change handler in it.
    CreateMessageHandlers();
    Object::CallInitializeClassCallbacks();
    BuildMessageHandlerTable();
    // Driven properties are reapplied only while a scripting manager is there.
    ReferringAsset& scriptingManager = MakeAsset("Scripting manager");
    Object* savedScriptingManager = ManagerByIndex(kMonoManager);
    SetManagerByIndex(kMonoManager, &scriptingManager);
    SetReapplyDrivenPropertiesCall(&RecordCloneReapply);
    gReappliedCloneAt.clear();

    GameObject& panel = CreateGameObjectWithComponents("Panel", "RectTransform", nullptr);
    Track(&panel);
    ASSERT_TRUE(panel.GetTransformPtr()->IsDerivedFrom(ClassID(RectTransform)));
    Object* clone = InstantiateObject(panel, Vector3f(4, -2, 9), Quaternionf(0, 0, 0, 1));
    SetReapplyDrivenPropertiesCall(nullptr);
    SetManagerByIndex(kMonoManager, savedScriptingManager);
    ASSERT_NE(nullptr, clone);
    Track(clone);
    GameObject& copy = *static_cast<GameObject*>(clone);
    EXPECT_STREQ("Panel(Clone)", copy.GetName());
    ASSERT_TRUE(copy.GetTransformPtr()->IsDerivedFrom(ClassID(RectTransform)));
    const Vector3f position = copy.GetTransformPtr()->GetPosition();
    EXPECT_NEAR(4.0f, position.x, 1e-4f);
    EXPECT_NEAR(-2.0f, position.y, 1e-4f);
    EXPECT_NEAR(9.0f, position.z, 1e-4f);

    // Its rectangle settles before it is placed (still at the source's place), and again when it wakes.
    ASSERT_EQ(2u, gReappliedCloneAt.size());
    EXPECT_EQ(panel.GetTransformPtr()->GetPosition(), gReappliedCloneAt[0]);
    EXPECT_EQ(position, gReappliedCloneAt[1]);
}

TEST_F(CloneObjectTest, InstantiateOfAnAssetHasNoPlaceToSet)
{
    ReferringAsset& asset = MakeAsset("Shell");
    Object* clone = InstantiateObject(asset, Vector3f(1, 1, 1), Quaternionf(0, 0, 0, 1));
    Track(clone);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Shell(Clone)", clone->GetName());
}
} // namespace
} // namespace CloneObjectTestsFile
