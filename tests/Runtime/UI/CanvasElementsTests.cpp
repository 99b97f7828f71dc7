#include <gtest/gtest.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"
#include "Runtime/UI/CanvasRegistry.h"
#include "tests/Runtime/UI/CanvasTestScene.h"

namespace CanvasElementsTestsFile
{
namespace
{
using namespace UI;

class CanvasElementsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CanvasTestScene::SetUpSuite(); }
    static void TearDownTestSuite() { CanvasTestScene::TearDownSuite(); }
    void SetUp() override { scene.Begin(); }
    void TearDown() override { scene.End(); }

    const dynamic_array<CanvasElement>& ElementsOf(Canvas& canvas)
    {
        canvas.RefreshBatches();
        return canvas.GetBatchData().elements;
    }
    Transform& T(Object& component) { return scene.TransformOf(component); }

    CanvasTestScene scene;
};

TEST_F(CanvasElementsTest, AMaskRegistersAroundItsChildren)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& mask = scene.NewRenderer(&T(canvas), Rectf(0, 0, 50, 50), 1, ColorRGBAf(1, 1, 1, 1), "M");
    mask.SetMask(1);
    mask.SetMaskMaterials(11, 12);
    CanvasElementRenderer& c1 = scene.NewRenderer(&T(mask), Rectf(0, 0, 10, 10), 2, ColorRGBAf(1, 1, 1, 1), "C1");
    CanvasElementRenderer& c2 = scene.NewRenderer(&T(mask), Rectf(20, 0, 10, 10), 3, ColorRGBAf(1, 1, 1, 1), "C2");
    CanvasElementRenderer& s = scene.NewRenderer(&T(canvas), Rectf(60, 0, 10, 10), 4, ColorRGBAf(1, 1, 1, 1), "S");
    const dynamic_array<CanvasElement>& elements = ElementsOf(canvas);
    ASSERT_EQ(elements.size(), 5u);
    struct Expected
    {
        int kind, material, primary;
    };
    const Expected expected[] = {{1, 11, 0}, {0, 2, 1}, {0, 3, 2}, {2, 12, 0}, {0, 4, 4}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(elements[i].kind, expected[i].kind) << i;
        EXPECT_EQ(elements[i].material, expected[i].material) << i;
        EXPECT_EQ(elements[i].primaryIndex, expected[i].primary) << i;
    }
    EXPECT_EQ(mask.GetSlotA().elementIndex, 0);
    EXPECT_EQ(mask.GetSlotB().elementIndex, 3);
    EXPECT_EQ(c1.GetSlotA().elementIndex, 1);
    EXPECT_EQ(c2.GetSlotA().elementIndex, 2);
    EXPECT_EQ(s.GetSlotA().elementIndex, 4);
}

TEST_F(CanvasElementsTest, NestedMasksCloseInnerFirstAndALastMaskStillCloses)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& outer = scene.NewRenderer(&T(canvas), Rectf(0, 0, 50, 50), 1);
    outer.SetMask(1);
    CanvasElementRenderer& inner = scene.NewRenderer(&T(outer), Rectf(0, 0, 20, 20), 2);
    inner.SetMask(1);
    scene.NewRenderer(&T(inner), Rectf(0, 0, 5, 5), 3);
    const dynamic_array<CanvasElement>& elements = ElementsOf(canvas);
    ASSERT_EQ(elements.size(), 5u);
    const int kinds[] = {1, 1, 0, 2, 2};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(elements[i].kind, kinds[i]) << i;
    EXPECT_EQ(elements[3].primaryIndex, 1);
    EXPECT_EQ(elements[4].primaryIndex, 0);
}

TEST_F(CanvasElementsTest, ANestedCanvasGetsOnePlaceholder)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeOverlay, &T(canvas), "Nested");
    scene.NewRenderer(&T(nested), Rectf(0, 0, 10, 10), 2);
    scene.NewRenderer(&T(nested), Rectf(20, 0, 10, 10), 2);
    scene.NewRenderer(&T(canvas), Rectf(40, 0, 10, 10), 3);
    const dynamic_array<CanvasElement>& elements = ElementsOf(canvas);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].material, 1);
    EXPECT_EQ(elements[1].nestedCanvas, 1);
    EXPECT_EQ(elements[1].material, 0);
    EXPECT_EQ(elements[2].material, 3);
    EXPECT_EQ(nested.GetPlaceholderOrder(), 0.0f);
    EXPECT_EQ(ElementsOf(nested).size(), 2u);
}

TEST_F(CanvasElementsTest, ANestedCanvasThatOverridesSortingGetsNoPlaceholder)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld);
    scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    // Empty at the first rebuild, so it has no placeholder then; it overrides sorting before
    // anything is put below it.
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &T(canvas), "Nested");
    EXPECT_EQ(ElementsOf(canvas).size(), 1u);
    EXPECT_EQ(nested.GetPlaceholderOrder(), -1.0f);
    nested.SetOverrideSorting(true);
    nested.CheckConsistency();
    scene.NewRenderer(&T(nested), Rectf(0, 0, 10, 10), 2);
    const dynamic_array<CanvasElement>& elements = ElementsOf(canvas);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].material, 1);
    EXPECT_EQ(ElementsOf(nested).size(), 1u);
}

TEST_F(CanvasElementsTest, AbsoluteDepthsNumberNestedSlotsAtTheirPlaceholder)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& first = scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeOverlay, &T(canvas), "Nested");
    CanvasElementRenderer& inside = scene.NewRenderer(&T(nested), Rectf(0, 0, 10, 10), 2);
    CanvasElementRenderer& last = scene.NewRenderer(&T(canvas), Rectf(40, 0, 10, 10), 3);
    ElementsOf(nested);
    ElementsOf(canvas);
    EXPECT_EQ(first.GetSlotA().absoluteDepth, 0);
    EXPECT_EQ(inside.GetSlotA().absoluteDepth, 1);
    EXPECT_EQ(last.GetSlotA().absoluteDepth, 2);
}

TEST_F(CanvasElementsTest, AnInactiveRendererKeepsItsElementUnlessForced)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& renderer = scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    ASSERT_EQ(ElementsOf(canvas)[0].color.g, 1.0f);
    renderer.GetGameObject().SetActive(false);
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(ElementsOf(canvas)[0].color.g, 1.0f);
    renderer.SetDirty(kCanvasDirtyForce);
    EXPECT_EQ(ElementsOf(canvas)[0].color.g, 0.0f);
}

TEST_F(CanvasElementsTest, ElementsFollowTheRendererIntoTopCanvasSpace)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld);
    T(canvas).SetPosition(Vector3f(100, 0, 0));
    CanvasElementRenderer& renderer = scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 20), 1);
    T(renderer).SetPosition(Vector3f(105, 7, 0));
    const CanvasElement& element = ElementsOf(canvas)[0];
    EXPECT_NEAR(element.rect.x, 5.0f, 1e-4f);
    EXPECT_NEAR(element.rect.y, 7.0f, 1e-4f);
    EXPECT_NEAR(element.rect.width, 10.0f, 1e-4f);
    EXPECT_NEAR(element.rect.height, 20.0f, 1e-4f);
    EXPECT_EQ(element.localMax.y, 20.0f);
}

TEST_F(CanvasElementsTest, ADestroyedRendererLeavesTheCanvasSafe)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    CanvasElementRenderer& doomed = scene.NewRenderer(&T(canvas), Rectf(20, 0, 10, 10), 2);
    ASSERT_EQ(ElementsOf(canvas).size(), 2u);
    doomed.SetColor(ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(GetCanvasRegistry()->GetPendingCount(&canvas), 1u);
    DestroyObjectImmediate(&doomed.GetGameObject());
    EXPECT_EQ(GetCanvasRegistry()->GetPendingCount(&canvas), 0u);
    EXPECT_TRUE(canvas.GetElementsDirty());
    EXPECT_EQ(ElementsOf(canvas).size(), 1u);
}

TEST_F(CanvasElementsTest, AChangeQueuedBeforeARenderModeSwitchStillArrives)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& renderer = scene.NewRenderer(&T(canvas), Rectf(0, 0, 10, 10), 1);
    ASSERT_EQ(ElementsOf(canvas)[0].color.g, 1.0f);
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    canvas.SetRenderMode(kCanvasRenderModeWorld);
    EXPECT_EQ(ElementsOf(canvas)[0].color.g, 0.0f);
    renderer.SetColor(ColorRGBAf(1, 0.5f, 0, 1));
    canvas.SetSortingOrder(4);
    EXPECT_EQ(ElementsOf(canvas)[0].color.g, 0.5f);
}

TEST_F(CanvasElementsTest, MovingARendererToAnotherCanvasMovesItsElement)
{
    Canvas& a = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "A");
    Canvas& b = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "B");
    CanvasElementRenderer& renderer = scene.NewRenderer(&T(a), Rectf(0, 0, 10, 10), 1);
    ASSERT_EQ(ElementsOf(a).size(), 1u);
    T(renderer).SetParent(&T(b), 0);
    EXPECT_EQ(ElementsOf(a).size(), 0u);
    EXPECT_EQ(ElementsOf(b).size(), 1u);
    EXPECT_EQ(renderer.GetCanvas(), &b);
}
} // namespace
} // namespace CanvasElementsTestsFile
