#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "RectTransformTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"

namespace RectTransformTestsFile
{
using namespace recttest;

namespace
{
bool Contains(const std::vector<std::string>& events, const std::string& line)
{
    return std::find(events.begin(), events.end(), line) != events.end();
}
} // namespace

TEST(RectTransformCompare, ApproximateEquality)
{
    struct Case
    {
        Vector2f a, b;
        bool equal;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, true},
        {{0.5f, 0.5f}, {0.50005f, 0.5f}, true},
        {{0.5f, 0.5f}, {0.5f, 0.50009f}, false},
        {{0.0f, 0.0f}, {7.9e-5f, -7.9e-5f}, true},
        {{0.0f, 0.0f}, {8.1e-5f, 0.0f}, false},
        // Large values: the relative term wins.
        {{1000.0f, 0.0f}, {1000.0005f, 0.0f}, true},
        {{1000.0f, 0.0f}, {1000.002f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, CompareApproximately(c.a, c.b)) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
}

TEST_F(RectTransformTest, DefaultsUnderNoParentAndUnderAPlainTransform)
{
    Transform& plain = MakeObject("Plain", nullptr, false);
    plain.SetLocalPosition(Vector3f(30.0f, 40.0f, 0.0f));
    RectTransform& root = MakeRect("Root", nullptr);
    RectTransform& child = MakeRect("Child", &plain);
    for (RectTransform* rect : {&root, &child})
    {
        rect->SetLocalPosition(Vector3f(0.0f, 0.0f, 3.0f));
        EXPECT_TRUE(RectNear(Rectf(-50, -50, 100, 100), rect->GetRect())) << rect->GetName();
        EXPECT_TRUE(VectorNear(Vector3f(0, 0, 3), rect->GetLocalPosition())) << rect->GetName();
        EXPECT_TRUE(Vector2Near(Vector2f(0.5f, 0.5f), rect->GetAnchorMin()));
        EXPECT_TRUE(Vector2Near(Vector2f(0.5f, 0.5f), rect->GetAnchorMax()));
        EXPECT_TRUE(Vector2Near(Vector2f(0, 0), rect->GetAnchoredPosition()));
        EXPECT_TRUE(Vector2Near(Vector2f(100, 100), rect->GetSizeDelta()));
        EXPECT_TRUE(Vector2Near(Vector2f(0.5f, 0.5f), rect->GetPivot()));
        EXPECT_TRUE(rect->WantsChangeMessage());
    }
}

TEST_F(RectTransformTest, RectAndLocalPositionFromAnchorsPivotAndSizeDelta)
{
    struct Case
    {
        const char* name;
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rectf rect;
        Vector3f localPosition;
    };
    // The parent's rectangle is (0, 0, 200, 100).
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-100, -50, 200, 100}, {100, 50, 0}},
        {"defaults", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}, {-50, -50, 100, 100}, {100, 50, 0}},
        {"corner", {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0}, {0, 0, 30, 40}, {10, 20, 0}},
        {"horizontal stretch", {0, 0}, {1, 0}, {0, 5}, {-20, 10}, {0.5f, 1}, {-90, -10, 180, 10}, {100, 5, 0}},
        {"upper right", {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {1, 1}, {-50, -20, 50, 20}, {190, 90, 0}},
    };
    RectTransform& parent = MakeRootRect("Parent", 200, 100);
    ASSERT_TRUE(RectNear(Rectf(0, 0, 200, 100), parent.GetRect()));
    for (const Case& c : cases)
    {
        RectTransform& rect = MakeRect(c.name, &parent);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetPivot(c.pivot);
        EXPECT_TRUE(RectNear(c.rect, rect.GetRect())) << c.name;
        EXPECT_TRUE(VectorNear(c.localPosition, rect.GetLocalPosition())) << c.name;
        EXPECT_TRUE(VectorNear(c.localPosition, rect.GetPosition())) << c.name;
    }
}

TEST_F(RectTransformTest, SettersIgnoreApproximatelyEqualValues)
{
    struct Case
    {
        float offset;
        bool changes;
    };
    const Case cases[] = {{5e-5f, false}, {7.5e-5f, false}, {1e-4f, true}, {0.25f, true}};
    RectTransform& parent = MakeRootRect("Parent", 200, 100);
    for (const Case& c : cases)
    {
        RectTransform& rect = MakeRect("Rect", &parent);
        const Rectf before = rect.GetRect();
        Events().clear();
        rect.SetAnchorMin(Vector2f(0.5f + c.offset, 0.5f));
        EXPECT_EQ(c.changes, rect.GetAnchorMin().x != 0.5f) << c.offset;
        EXPECT_EQ(c.changes, rect.GetRect() != before) << c.offset;
        EXPECT_EQ(c.changes, Contains(Events(), "OnRectTransformDimensionsChange Rect")) << c.offset;
    }
}

TEST_F(RectTransformTest, MovingThePositionFromOutsideMovesTheAnchoredPosition)
{
    RectTransform& parent = MakeRootRect("Parent", 200, 100);
    RectTransform& rect = MakeRect("Rect", &parent);
    rect.SetAnchoredPosition(Vector2f(5, 6));
    const Rectf before = rect.GetRect();
    Events().clear();

    rect.SetLocalPosition(rect.GetLocalPosition() + Vector3f(10, 0, 0));
    EXPECT_TRUE(Vector2Near(Vector2f(15, 6), rect.GetAnchoredPosition()));
    EXPECT_TRUE(VectorNear(Vector3f(115, 56, 0), rect.GetLocalPosition()));
    EXPECT_EQ(before, rect.GetRect());
    EXPECT_FALSE(Contains(Events(), "OnRectTransformDimensionsChange Rect"));

    // Rotation and scale leave the rectangle values alone.
    rect.SetLocalRotationSafe(Quaternionf(0, 0, 0.38268343f, 0.92387953f));
    rect.SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_TRUE(Vector2Near(Vector2f(15, 6), rect.GetAnchoredPosition()));
    EXPECT_TRUE(Vector2Near(Vector2f(100, 100), rect.GetSizeDelta()));
    EXPECT_EQ(before, rect.GetRect());
}

TEST_F(RectTransformTest, ParentSizeChangeReachesRectGrandchildrenOnlyThroughRectChildren)
{
    struct Case
    {
        bool middleIsRect;
        std::vector<std::string> dimensionMessages;
        float grandchildWidth;
    };
    const Case cases[] = {
        {true,
         {"OnRectTransformDimensionsChange Grandchild", "OnRectTransformDimensionsChange Child",
          "OnRectTransformDimensionsChange Parent"},
         300.0f},
        {false, {"OnRectTransformDimensionsChange Parent"}, 0.0f},
    };
    for (const Case& c : cases)
    {
        RectTransform& parent = MakeRootRect("Parent", 200, 100);
        Transform& child = MakeObject("Child", &parent, c.middleIsRect);
        RectTransform& grandchild = MakeRect("Grandchild", &child);
        for (RectTransform* stretched : {AsRectTransform(&child), &grandchild})
        {
            if (stretched == nullptr)
                continue;
            stretched->SetAnchorMin(Vector2f(0, 0));
            stretched->SetAnchorMax(Vector2f(1, 1));
            stretched->SetSizeDelta(Vector2f(0, 0));
        }
        const Rectf grandchildBefore = grandchild.GetRect();
        Events().clear();

        parent.SetSizeDelta(Vector2f(300, 100));
        std::vector<std::string> dimensionMessages;
        for (const std::string& line : Events())
        {
            if (line.rfind("OnRectTransformDimensionsChange", 0) == 0)
                dimensionMessages.push_back(line);
        }
        EXPECT_EQ(c.dimensionMessages, dimensionMessages) << c.middleIsRect;
        EXPECT_FLOAT_EQ(c.grandchildWidth, grandchild.GetRect().width) << c.middleIsRect;
        if (!c.middleIsRect)
        {
            EXPECT_EQ(grandchildBefore, grandchild.GetRect());
        }
    }
}

TEST_F(RectTransformTest, DeactivationWithMode1TellsTheSubtreeTheRectangleIsRemoved)
{
    struct Case
    {
        Orvex::DeactivateOperation operation;
        std::vector<std::string> removed;
    };
    const Case cases[] = {
        {Orvex::kNormalDeactivate, {}},
        {Orvex::kWillDestroySingleComponentDeactivate,
         {"OnRectTransformRemoved Root", "OnRectTransformRemoved Child", "OnRectTransformRemoved Grandchild"}},
        {Orvex::kWillDestroyGameObjectDeactivate, {}},
    };
    RectTransform& root = MakeRootRect("Root", 200, 100);
    Transform& child = MakeObject("Child", &root, false);
    MakeRect("Grandchild", &child);
    for (const Case& c : cases)
    {
        Events().clear();
        root.Deactivate(c.operation);
        EXPECT_EQ(c.removed, Events()) << int(c.operation);
    }
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPivotAndTheRectangleSize)
{
    struct Case
    {
        const char* name;
        Vector3f newParentScale;
        Vector2f expectedSizeDelta;
        Vector2f expectedAnchoredPosition;
    };
    // Old parent (0, 0, 200, 100); the child is stretched with a margin of 10 and its pivot
    // at world (100, 50). New parent: 400 x 300 with its corner at world (50, 60).
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, {-220, -220}, {-150, -160}},
        // Under a parent of scale 2 the pivot sits at local (25, -5).
        {"scaled", {2, 2, 2}, {-220, -220}, {-175, -155}},
    };
    for (const Case& c : cases)
    {
        RectTransform& oldParent = MakeRootRect("Old", 200, 100);
        RectTransform& newParent = MakeRootRect("New", 400, 300);
        newParent.SetAnchoredPosition(Vector2f(50, 60));
        newParent.SetLocalScale(c.newParentScale);
        RectTransform& child = MakeRect("Child", &oldParent);
        child.SetAnchorMin(Vector2f(0, 0));
        child.SetAnchorMax(Vector2f(1, 1));
        child.SetSizeDelta(Vector2f(-20, -20));
        ASSERT_TRUE(VectorNear(Vector3f(100, 50, 0), child.GetPosition())) << c.name;
        ASSERT_TRUE(RectNear(Rectf(-90, -40, 180, 80), child.GetRect())) << c.name;

        ASSERT_TRUE(child.SetParent(&newParent, Transform::kWorldPositionStays)) << c.name;
        EXPECT_TRUE(VectorNear(Vector3f(100, 50, 0), child.GetPosition())) << c.name;
        EXPECT_TRUE(RectNear(Rectf(-90, -40, 180, 80), child.GetRect())) << c.name;
        EXPECT_TRUE(Vector2Near(c.expectedSizeDelta, child.GetSizeDelta())) << c.name;
        EXPECT_TRUE(Vector2Near(c.expectedAnchoredPosition, child.GetAnchoredPosition())) << c.name;
        // The world scale is kept as for every transform.
        EXPECT_TRUE(VectorNear(Vector3f(1, 1, 1), child.GetLossyScale())) << c.name;
    }
}

TEST_F(RectTransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheRectangleValues)
{
    RectTransform& oldParent = MakeRootRect("Old", 200, 100);
    RectTransform& newParent = MakeRootRect("New", 400, 300);
    RectTransform& child = MakeRect("Child", &oldParent);
    child.SetAnchorMin(Vector2f(0, 0));
    child.SetAnchorMax(Vector2f(1, 1));
    child.SetSizeDelta(Vector2f(-20, -20));

    ASSERT_TRUE(child.SetParent(&newParent, 0));
    EXPECT_TRUE(Vector2Near(Vector2f(-20, -20), child.GetSizeDelta()));
    EXPECT_TRUE(Vector2Near(Vector2f(0, 0), child.GetAnchoredPosition()));
    EXPECT_TRUE(RectNear(Rectf(-190, -140, 380, 280), child.GetRect()));
    EXPECT_TRUE(VectorNear(Vector3f(200, 150, 0), child.GetLocalPosition()));
}

TEST_F(RectTransformTest, ReparentingMessagesInOrder)
{
    struct Case
    {
        const char* name;
        int options;
        std::vector<std::string> expected;
    };
    // The rectangle transform comes first on its game object, so its own updates (its pivot
    // moved: 0x41 to the subtree, then a new size) reach the recorder before the re-parent
    // change itself.
    const Case cases[] = {
        // The stretched child grows with its new parent; the grandchild keeps its size.
        {"new pose",
         0,
         {"OnBeforeTransformParentChanged Child", "OnBeforeTransformParentChanged Grandchild",
          "OnTransformChanged Child 65", "OnTransformChanged Grandchild 65", "OnRectTransformDimensionsChange Child",
          "OnTransformChanged Child 43", "OnTransformParentChanged Child", "OnTransformChanged Grandchild 43",
          "OnTransformParentChanged Grandchild", "OnTransformChildrenChanged Old", "OnTransformChildrenChanged New"}},
        // The restore moves the pivot twice (to the new anchors, then back to its world
        // place) and ends with the old size, so no dimension message; then Parent alone.
        {"world pose kept",
         Transform::kWorldPositionStays,
         {"OnBeforeTransformParentChanged Child", "OnBeforeTransformParentChanged Grandchild",
          "OnTransformChanged Child 65", "OnTransformChanged Grandchild 65", "OnTransformChanged Child 65",
          "OnTransformChanged Grandchild 65", "OnTransformChanged Child 32", "OnTransformParentChanged Child",
          "OnTransformChanged Grandchild 33", "OnTransformParentChanged Grandchild",
          "OnTransformChildrenChanged Old", "OnTransformChildrenChanged New"}},
    };
    for (const Case& c : cases)
    {
        RectTransform& oldParent = MakeRootRect("Old", 200, 100);
        RectTransform& newParent = MakeRootRect("New", 400, 300);
        newParent.SetAnchoredPosition(Vector2f(50, 60));
        RectTransform& child = MakeRect("Child", &oldParent);
        child.SetAnchorMin(Vector2f(0, 0));
        child.SetAnchorMax(Vector2f(1, 1));
        child.SetSizeDelta(Vector2f(-20, -20));
        MakeRect("Grandchild", &child);
        Events().clear();

        ASSERT_TRUE(child.SetParent(&newParent, c.options)) << c.name;
        EXPECT_EQ(c.expected, Events()) << c.name;
    }
}

TEST_F(RectTransformTest, RectIsComputedOnFirstReadAndAfterLoading)
{
    Object* produced = Object::Produce(ClassID(RectTransform), 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, produced);
    RectTransform* rect = AsRectTransform(static_cast<Transform*>(produced));
    ASSERT_NE(nullptr, rect);
    rect->Reset();
    EXPECT_TRUE(RectNear(Rectf(-50, -50, 100, 100), rect->GetRect()));

    rect->SetSizeDelta(Vector2f(10, 20));
    rect->AfterLoad(AfterLoadMode::Default);
    EXPECT_TRUE(RectNear(Rectf(-5, -10, 10, 20), rect->GetRect()));
    DestroySingleObject(produced);
}

TEST_F(RectTransformTest, FitsToTheSpriteOfASpriteRenderer)
{
    struct Case
    {
        const char* name;
        bool spriteRenderer;
        bool hasSprite;
        RectTransformSpriteInfo sprite;
        Vector2f sizeDelta;
        Vector2f pivot;
    };
    auto sprite = [](Vector2f rectSize, float pixelsPerUnit, Vector2f center, Vector2f extents) {
        RectTransformSpriteInfo info;
        info.rectSize = rectSize;
        info.pixelsPerUnit = pixelsPerUnit;
        info.boundsCenter = center;
        info.boundsExtents = extents;
        return info;
    };
    static RectTransformSpriteInfo sCurrent;
    static bool sHasSprite = false;
    const Case cases[] = {
        {"no renderer", false, false, {}, {100, 100}, {0.5f, 0.5f}},
        {"no sprite", true, false, {}, {1, 1}, {0.5f, 0.5f}},
        {"centred", true, true, sprite({64, 32}, 32, {0, 0}, {1, 0.5f}), {2, 1}, {0.5f, 0.5f}},
        {"origin at corner", true, true, sprite({64, 32}, 32, {1, 0.5f}, {1, 0.5f}), {2, 1}, {0, 0}},
        {"zero height", true, true, sprite({64, 0}, 32, {5, 5}, {1, 0}), {2, 0}, {0.5f, 0.5f}},
    };
    SetSpriteRendererSpriteQuery([](Orvex::Component& renderer, RectTransformSpriteInfo& info) {
        EXPECT_EQ(ClassID(SpriteRenderer), renderer.GetClassID());
        info = sCurrent;
        return sHasSprite;
    });
    for (const Case& c : cases)
    {
        sCurrent = c.sprite;
        sHasSprite = c.hasSprite;
        Orvex::GameObject& go = gameobjecttest::NewGameObject(c.name);
        m_Objects.push_back(&go);
        std::string error;
        if (c.spriteRenderer)
        {
            ASSERT_NE(nullptr, AddComponentByName(go, "SpriteRenderer", &error)) << error;
        }
        ASSERT_NE(nullptr, AddComponentByName(go, "RectTransform", &error)) << error;
        RectTransform* rect = AsRectTransform(go.GetTransformPtr());
        ASSERT_NE(nullptr, rect) << c.name;
        EXPECT_TRUE(Vector2Near(c.sizeDelta, rect->GetSizeDelta())) << c.name;
        EXPECT_TRUE(Vector2Near(c.pivot, rect->GetPivot())) << c.name;
    }
    SetSpriteRendererSpriteQuery(nullptr);
}

TEST_F(RectTransformTest, DrivenPropertiesAreReappliedOnlyWithTheScriptManager)
{
    static std::vector<RectTransform*> sCalls;
    sCalls.clear();
    SetReapplyDrivenPropertiesCall([](RectTransform& rect) { sCalls.push_back(&rect); });
    RectTransform& rect = MakeRect("Rect", nullptr);
    rect.AfterLoad(AfterLoadMode::Default);
    rect.Deactivate(Orvex::kNormalDeactivate);
    EXPECT_TRUE(sCalls.empty()) << "no script manager";

    Object* manager = Object::Produce(objecttest::TestGlobalManagerA::kClassID, 0, kMemBaseObject,
                                      ObjectCreationMode::Default);
    ASSERT_NE(nullptr, manager);
    Object* previous = OptionalManagerByIndex(kMonoManager);
    SetManagerByIndex(kMonoManager, manager);
    rect.AfterLoad(AfterLoadMode::Default);
    rect.Deactivate(Orvex::kNormalDeactivate);
    SetManagerByIndex(kMonoManager, previous);
    DestroySingleObject(manager);
    SetReapplyDrivenPropertiesCall(nullptr);
    EXPECT_EQ((std::vector<RectTransform*>{&rect, &rect}), sCalls);
}

TEST_F(RectTransformTest, DrivenByObjectIsNotRecorded)
{
    RectTransform& rect = MakeRect("Rect", nullptr);
    RectTransform& other = MakeRect("Other", nullptr);
    rect.SetDrivenByObject(&other);
    rect.SetDrivenProperties(0xFF);
    EXPECT_EQ(nullptr, rect.GetDrivenByObject());
}
} // namespace RectTransformTestsFile
