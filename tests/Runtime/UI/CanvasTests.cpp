#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasAlphaGroup.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"
#include "Runtime/UI/CanvasRegistry.h"
#include "tests/Runtime/UI/CanvasTestScene.h"

namespace CanvasTestsFile
{
namespace
{
using namespace UI;

class CanvasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CanvasTestScene::SetUpSuite(); }
    static void TearDownTestSuite() { CanvasTestScene::TearDownSuite(); }
    void SetUp() override { scene.Begin(); }
    void TearDown() override { scene.End(); }

    RectTransform& RectOf(Canvas& canvas) { return *canvas.GetRectTransform(); }
    bool IsRoot(const Canvas& canvas)
    {
        const dynamic_array<Canvas*>& roots = GetCanvasRegistry()->GetRoots();
        return std::find(roots.begin(), roots.end(), &canvas) != roots.end();
    }

    CanvasTestScene scene;
};

TEST_F(CanvasTest, ANewCanvasHasTheStoredDefaults)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld);
    EXPECT_EQ(canvas.GetPlaneDistance(), 100.0f);
    EXPECT_TRUE(canvas.GetReceivesEvents());
    EXPECT_FALSE(canvas.GetOverrideSorting());
    EXPECT_EQ(canvas.GetSortingOrder(), 0);
    EXPECT_EQ(canvas.GetScaleFactor(), 1.0f);
    EXPECT_TRUE(canvas.IsAddedToManager());
    EXPECT_TRUE(IsRoot(canvas));
}

TEST_F(CanvasTest, AnOverlayCanvasFillsTheScreenAtItsScaleFactor)
{
    scene.SetScreenSize(1136, 640);
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    canvas.SetScaleFactor(2.0f);
    RectOf(canvas).SetAnchorMin(Vector2f(0.25f, 0.5f));
    RectOf(canvas).SetAnchorMax(Vector2f(1.0f, 1.0f));
    RectOf(canvas).SetPivot(Vector2f(0.0f, 1.0f));
    RectOf(canvas).SetRotation(Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f));
    CanvasElementRenderer& renderer = scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 1);
    canvas.RefreshBatches();
    CanvasUpdateAll();
    RectTransform& rect = RectOf(canvas);
    EXPECT_EQ(rect.GetAnchorMin().x, 0.0f);
    EXPECT_EQ(rect.GetAnchorMin().y, 0.0f);
    EXPECT_EQ(rect.GetAnchorMax().x, 0.0f);
    EXPECT_EQ(rect.GetAnchorMax().y, 0.0f);
    EXPECT_EQ(rect.GetPivot().y, 0.5f);
    const Quaternionf rotation = rect.GetRotation();
    EXPECT_EQ(rotation.z, 0.0f);
    EXPECT_EQ(rotation.w, 1.0f);
    // The renderer below heard of the new scale: its element follows it.
    canvas.RefreshBatches();
    EXPECT_EQ(renderer.GetDirtyFlags(), 0);
    EXPECT_NEAR(canvas.GetBatchData().elements[0].matrix.Get(0, 0), 1.0f, 1e-6f);
    const Matrix4x4f world = scene.TransformOf(renderer).GetLocalToWorldMatrixCopy();
    EXPECT_NEAR(world.Get(0, 0), 2.0f, 1e-6f);
    EXPECT_EQ(rect.GetSizeDelta().x, 568.0f);
    EXPECT_EQ(rect.GetSizeDelta().y, 320.0f);
    EXPECT_EQ(rect.GetLocalScale().x, 2.0f);
    EXPECT_EQ(rect.GetLocalScale().z, 2.0f);
    EXPECT_EQ(rect.GetAnchoredPosition().x, 568.0f);
    EXPECT_EQ(rect.GetAnchoredPosition().y, 320.0f);
    EXPECT_EQ(rect.GetPivot().x, 0.5f);
}

TEST_F(CanvasTest, TheScaleFactorStaysAboveAThousandth)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    canvas.SetScaleFactor(0.0f);
    EXPECT_EQ(canvas.GetScaleFactor(), 0.001f);
    canvas.SetScaleFactor(-3.0f);
    EXPECT_EQ(canvas.GetScaleFactor(), 0.001f);
}

TEST_F(CanvasTest, ACameraCanvasScalesToItsCameraPlaneAndMovesOntoIt)
{
    scene.Objects().SetWindow(0, 0, 960, 640);
    Camera& camera = scene.Objects().NewCamera();
    camera.SetFieldOfView(60.0f);
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    // A quarter turn about y: the plane lies along +x of the camera's position.
    const Quaternionf turn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    camera.GetGameObject().GetTransformPtr()->SetRotation(turn);
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeCamera);
    canvas.SetCamera(&camera);
    canvas.SetPlaneDistance(100.0f);
    EXPECT_EQ(canvas.GetEffectiveRenderMode(), kCanvasRenderModeCamera);
    canvas.UpdateScreenRect(true);
    const float expected = 2.0f * 100.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 640.0f;
    EXPECT_NEAR(RectOf(canvas).GetLocalScale().x, expected, 1e-6f);
    EXPECT_EQ(RectOf(canvas).GetSizeDelta().x, 960.0f);
    EXPECT_EQ(RectOf(canvas).GetSizeDelta().y, 640.0f);
    const Vector3f position = RectOf(canvas).GetPosition();
    EXPECT_NEAR(position.x, 101.0f, 1e-3f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-3f);
    const Quaternionf rotation = RectOf(canvas).GetRotation();
    EXPECT_NEAR(rotation.y, turn.y, 1e-5f);
    EXPECT_NEAR(rotation.w, turn.w, 1e-5f);
}

TEST_F(CanvasTest, ACameraCanvasThatHoldsItsCameraStaysWhereItIs)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeCamera);
    Camera& camera = scene.Objects().NewCamera();
    camera.GetGameObject().GetTransformPtr()->SetParent(&scene.TransformOf(canvas), 0);
    canvas.SetCamera(&camera);
    RectOf(canvas).SetPosition(Vector3f(5, 0, 0));
    int changes = 0;
    canvas.PlaceOnCameraPlane(changes);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(RectOf(canvas).GetPosition().x, 5.0f);
}

TEST_F(CanvasTest, ACameraCanvasWithoutACameraIsAnOverlay)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeCamera);
    EXPECT_EQ(canvas.GetEffectiveRenderMode(), kCanvasRenderModeOverlay);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(canvas));
    EXPECT_EQ(nested.GetEffectiveRenderMode(), kCanvasRenderModeOverlay);
}

TEST_F(CanvasTest, ANestedCanvasSkipsADisabledCanvasAbove)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "Top");
    Canvas& middle = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top), "Middle");
    middle.SetEnabled(false);
    Canvas& inner = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(middle), "Inner");
    EXPECT_EQ(inner.GetParentCanvas(), &top);
    EXPECT_FALSE(IsRoot(inner));
    ASSERT_EQ(top.GetNestedCanvases().size(), 1u);
    EXPECT_EQ(top.GetNestedCanvases()[0], &inner);
    // Enabling the middle canvas makes it the parent.
    middle.SetEnabled(true);
    EXPECT_EQ(inner.GetParentCanvas(), &middle);
    EXPECT_EQ(middle.GetParentCanvas(), &top);
}

TEST_F(CanvasTest, DisablingAParentCanvasHandsItsNestedCanvasesUp)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "Top");
    Canvas& middle = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top), "Middle");
    Canvas& inner = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(middle), "Inner");
    ASSERT_EQ(inner.GetParentCanvas(), &middle);
    middle.SetEnabled(false);
    EXPECT_EQ(inner.GetParentCanvas(), &top);
    EXPECT_TRUE(middle.GetNestedCanvases().empty());
    ASSERT_EQ(top.GetNestedCanvases().size(), 1u);
    EXPECT_EQ(top.GetNestedCanvases()[0], &inner);
}

TEST_F(CanvasTest, TheBoundsSpanTheBatchedMeshesAndTheNestedCanvases)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeWorld, nullptr, "Top");
    scene.NewRenderer(&scene.TransformOf(top), Rectf(0, 0, 10, 10), 1);
    scene.NewRenderer(&scene.TransformOf(top), Rectf(20, -5, 10, 10), 2);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(top), "Nested");
    scene.NewRenderer(&scene.TransformOf(nested), Rectf(-8, 0, 4, 30), 3);
    top.RefreshBatches();
    nested.RefreshBatches();
    Vector3f minimum, maximum;
    top.GetBounds(minimum, maximum);
    EXPECT_EQ(minimum.x, -8.0f);
    EXPECT_EQ(minimum.y, -5.0f);
    EXPECT_EQ(maximum.x, 30.0f);
    EXPECT_EQ(maximum.y, 30.0f);
    EXPECT_EQ(minimum.z, 0.0f);
    EXPECT_EQ(maximum.z, 0.0f);
    // A rebuild of the nested canvas reaches the bounds above it.
    CanvasVertex quad[4];
    MakeQuadVertices(Rectf(-8, 0, 4, 50), ColorRGBA32(255, 255, 255, 255), quad);
    static_cast<CanvasElementRenderer*>(scene.TransformOf(nested).GetChild(0).GetGameObject().GetComponentByClassID(
                                            ClassID(CanvasElementRenderer)))
        ->SetVertices(quad, 4);
    nested.RefreshBatches();
    top.GetBounds(minimum, maximum);
    EXPECT_EQ(maximum.y, 50.0f);
}

TEST_F(CanvasTest, TheConsistencyCheckResortsTheOverlayRoots)
{
    Camera& camera = scene.Objects().NewCamera();
    Canvas& five = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "5");
    five.SetSortingOrder(5);
    Canvas& camerad = scene.NewCanvas(kCanvasRenderModeCamera, nullptr, "-1");
    camerad.SetCamera(&camera);
    camerad.SetSortingOrder(-1);
    const dynamic_array<Canvas*>& roots = GetCanvasRegistry()->GetRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1], &camerad);
    // Without its camera it is an overlay, and takes its place by sorting order.
    camerad.SetCamera(nullptr);
    camerad.CheckConsistency();
    EXPECT_EQ(roots[0], &camerad);
    EXPECT_EQ(roots[1], &five);

}

TEST_F(CanvasTest, ANestedCanvasChangeMarksItsParent)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeWorld, nullptr, "Top");
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(top), "Nested");
    top.RefreshBatches();
    ASSERT_FALSE(top.GetElementsDirty());
    ASSERT_FALSE(top.GetBatchesDirty());
    nested.HandleTransformChanged(0x01);
    EXPECT_FALSE(top.GetElementsDirty());
    EXPECT_TRUE(top.GetBatchesDirty());
    top.RefreshBatches();
    nested.HandleTransformChanged(0x80);
    EXPECT_TRUE(top.GetElementsDirty());
}

TEST_F(CanvasTest, OverrideSortingMovesANestedCanvasToTheRootsAtTheConsistencyCheck)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeOverlay);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top));
    EXPECT_FALSE(IsRoot(nested));
    nested.SetOverrideSorting(true);
    nested.CheckConsistency();
    EXPECT_TRUE(IsRoot(nested));
    EXPECT_EQ(nested.GetParentCanvas(), &top);
    EXPECT_TRUE(top.GetNestedCanvases().empty());
    nested.SetOverrideSorting(false);
    nested.CheckConsistency();
    EXPECT_FALSE(IsRoot(nested));
    EXPECT_EQ(top.GetNestedCanvases().size(), 1u);
}

TEST_F(CanvasTest, NestedCanvasesOfEqualSortingGoByPlaceholderOrder)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeOverlay);
    Canvas& a = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top), "A");
    Canvas& b = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top), "B");
    a.SetPlaceholderOrder(1.0f);
    b.SetPlaceholderOrder(0.0f);
    EXPECT_TRUE(CompareNestedCanvases(&b, &a));
    EXPECT_FALSE(CompareNestedCanvases(&a, &b));
    a.SetPlaceholderOrder(-1.0f);
    EXPECT_TRUE(CompareNestedCanvases(&b, &a));
    EXPECT_FALSE(CompareNestedCanvases(&a, &b));
    b.SetSortingOrder(3);
    EXPECT_TRUE(CompareNestedCanvases(&a, &b));
}

TEST_F(CanvasTest, GroupAlphaMultipliesUpToAGroupThatIgnoresItsParents)
{
    Canvas& top = scene.NewCanvas(kCanvasRenderModeOverlay);
    auto* outer = static_cast<CanvasAlphaGroup*>(
        AddComponentByName(top.GetGameObject(), "CanvasAlphaGroup", nullptr));
    ASSERT_NE(outer, nullptr);
    outer->SetAlpha(0.5f);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeOverlay, &scene.TransformOf(top));
    auto* inner = static_cast<CanvasAlphaGroup*>(
        AddComponentByName(nested.GetGameObject(), "CanvasAlphaGroup", nullptr));
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(top.GetGroupAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(nested.GetGroupAlpha(), 0.25f);
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(nested.GetGroupAlpha(), 0.5f);
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(nested.GetGroupAlpha(), 0.5f);
}

TEST_F(CanvasTest, AFullyTransparentCanvasBuildsNoBatch)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 7);
    EXPECT_TRUE(canvas.RefreshBatches());
    auto* group = static_cast<CanvasAlphaGroup*>(AddComponentByName(canvas.GetGameObject(), "CanvasAlphaGroup", nullptr));
    group->SetAlpha(0.0f);
    EXPECT_FALSE(canvas.RefreshBatches());
    ASSERT_EQ(canvas.GetBatchedMeshes().count(0), 1u);
    Mesh* mesh = canvas.GetBatchedMeshes().at(0).mesh.Get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    group->SetAlpha(1.0f);
    EXPECT_TRUE(canvas.RefreshBatches());
}

TEST_F(CanvasTest, AnUnchangedCanvasRebuildsNothing)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& renderer = scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 7);
    ASSERT_TRUE(canvas.RefreshBatches());
    // A rebuild makes a new mesh object.
    const InstanceID first = canvas.GetBatchedMeshes().at(0).mesh.GetInstanceID();
    EXPECT_TRUE(canvas.RefreshBatches());
    EXPECT_EQ(canvas.GetBatchedMeshes().at(0).mesh.GetInstanceID(), first);
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_TRUE(canvas.RefreshBatches());
    EXPECT_NE(canvas.GetBatchedMeshes().at(0).mesh.GetInstanceID(), first);
}

TEST_F(CanvasTest, DisablingACanvasReleasesItsMeshesAndSlots)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
    CanvasElementRenderer& renderer = scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 7);
    ASSERT_TRUE(canvas.RefreshBatches());
    EXPECT_TRUE(renderer.GetSlotA().IsRegistered());
    canvas.SetEnabled(false);
    EXPECT_FALSE(IsRoot(canvas));
    EXPECT_FALSE(renderer.GetSlotA().IsRegistered());
    EXPECT_EQ(renderer.GetSlotA().elementIndex, -1);
    EXPECT_EQ(canvas.GetBatchedMeshes().at(0).mesh.Get(), nullptr);
    canvas.SetEnabled(true);
    EXPECT_TRUE(canvas.RefreshBatches());
}
} // namespace
} // namespace CanvasTestsFile
