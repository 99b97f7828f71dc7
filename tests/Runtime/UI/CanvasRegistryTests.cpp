#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"
#include "Runtime/UI/CanvasRegistry.h"
#include "tests/Runtime/UI/CanvasTestScene.h"

namespace CanvasRegistryTestsFile
{
namespace
{
using namespace UI;

class CanvasRegistryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CanvasTestScene::SetUpSuite(); }
    static void TearDownTestSuite() { CanvasTestScene::TearDownSuite(); }
    void SetUp() override
    {
        scene.Begin();
        GetSceneIntermediateRenderers().Clear();
    }
    void TearDown() override
    {
        GetSceneIntermediateRenderers().Clear();
        scene.End();
    }

    std::vector<Canvas*> Roots()
    {
        const dynamic_array<Canvas*>& roots = GetCanvasRegistry()->GetRoots();
        return std::vector<Canvas*>(roots.begin(), roots.end());
    }
    static std::vector<int> DistanceOrders(const IntermediateRenderers& list)
    {
        std::vector<int> orders;
        for (size_t i = 0; i < list.GetRendererCount(); ++i)
            orders.push_back(list.GetNodes()[i].renderer->GetDistanceSortingValue());
        return orders;
    }
    static void SetGUIZTestModeForTest(float mode)
    {
        if (Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties)
            sheet->SetFloat(PropertyNameToIndex(kGUIZTestModeProperty), mode);
    }
    static float GUIZTestMode()
    {
        const Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties;
        if (sheet == nullptr)
            return -1.0f;
        auto it = sheet->GetFloats().find(PropertyNameToIndex(kGUIZTestModeProperty));
        return it == sheet->GetFloats().end() ? -1.0f : it->second;
    }
    Canvas& CanvasWithQuads(int mode, int quads, const char* name)
    {
        Canvas& canvas = scene.NewCanvas(mode, nullptr, name);
        for (int i = 0; i < quads; ++i)
            // Overlapping quads of alternating materials: one batch each.
            scene.NewRenderer(&scene.TransformOf(canvas), Rectf(float(i), 0, 10, 10), 1 + (i % 2));
        return canvas;
    }

    CanvasTestScene scene;
};

TEST_F(CanvasRegistryTest, TheModuleFillsTheFrameHooksByName)
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    EXPECT_EQ(hooks.CanvasRenderMode2, &CanvasRenderMode2);
    EXPECT_EQ(hooks.CanvasRenderMode1, &CanvasRenderMode1);
    EXPECT_EQ(hooks.CanvasRenderOverlay, &CanvasRenderOverlay);
    EXPECT_EQ(hooks.CanvasUpdateAll, &CanvasUpdateAll);
    EXPECT_EQ(hooks.CanvasPrepareMode1, &CanvasPrepareMode1);
    EXPECT_EQ(hooks.WillRenderCanvases, &CanvasWillRenderCanvases);
    int installed = 0;
    for (auto slot : GetGlobalCallbacks().standaloneCameraRender.slots)
        installed += slot == &CanvasRenderForCamera;
    EXPECT_EQ(installed, 1);
    CleanupCanvasModule();
    EXPECT_EQ(GetCanvasRegistry(), nullptr);
    for (auto slot : GetGlobalCallbacks().standaloneCameraRender.slots)
        EXPECT_NE(slot, &CanvasRenderForCamera);
    // With no registry the hooks do nothing.
    CanvasUpdateAll();
    CanvasRenderMode1();
    CanvasRenderOverlay();
}

TEST_F(CanvasRegistryTest, TheModuleTakesTwoDoNothingEntriesInEachModuleList)
{
    ModuleCallbackTable& table = GetModuleCallbackTable();
    InitializeModules(table);
    int initialize = 0, noOperation = 0, cleanup = 0;
    for (auto slot : table.initialize.slots)
        initialize += slot == &CanvasModuleNoInitialize;
    for (auto slot : table.noOperation.slots)
        noOperation += slot == &CanvasModuleNoOperation;
    for (auto slot : table.cleanup.slots)
        cleanup += slot == &CanvasModuleNoOperation;
    EXPECT_EQ(initialize, 2);
    EXPECT_EQ(noOperation, 2);
    EXPECT_EQ(cleanup, 2);
}

TEST_F(CanvasRegistryTest, OverlayRootsGoInSortingOrderAndEqualOrdersKeepInsertion)
{
    Canvas& five = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "5");
    five.SetSortingOrder(5);
    Canvas& minusThree = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "-3");
    minusThree.SetSortingOrder(-3);
    Canvas& firstZero = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "0a");
    Canvas& secondZero = scene.NewCanvas(kCanvasRenderModeOverlay, nullptr, "0b");
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&minusThree, &firstZero, &secondZero, &five}));
}

TEST_F(CanvasRegistryTest, FartherCameraCanvasesSortFirst)
{
    Camera& camera = scene.Objects().NewCamera();
    Canvas& near = scene.NewCanvas(kCanvasRenderModeCamera, nullptr, "10");
    near.SetCamera(&camera);
    near.SetPlaneDistance(10.0f);
    Canvas& far = scene.NewCanvas(kCanvasRenderModeCamera, nullptr, "50");
    far.SetCamera(&camera);
    far.SetPlaneDistance(50.0f);
    GetCanvasRegistry()->SortRoots();
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&far, &near}));
}

TEST_F(CanvasRegistryTest, WorldCanvasesGoToTheSceneAndCountFromOne)
{
    CanvasWithQuads(kCanvasRenderModeWorld, 3, "World");
    CanvasRenderMode2();
    EXPECT_EQ(GUIZTestMode(), kZTestLessEqual);
    EXPECT_EQ(DistanceOrders(GetSceneIntermediateRenderers()), (std::vector<int>{1, 2, 3}));
    GetSceneIntermediateRenderers().Clear();
    // The counter starts again for each hook call.
    CanvasRenderMode2();
    EXPECT_EQ(DistanceOrders(GetSceneIntermediateRenderers()), (std::vector<int>{1, 2, 3}));
}

TEST_F(CanvasRegistryTest, ThePerCameraHookFillsThatCamerasOwnList)
{
    Camera& camera = scene.Objects().NewCamera("Mine");
    Camera& other = scene.Objects().NewCamera("Other");
    CanvasWithQuads(kCanvasRenderModeWorld, 1, "World");
    Canvas& mine = CanvasWithQuads(kCanvasRenderModeCamera, 2, "Mine");
    mine.SetCamera(&camera);
    Canvas& theirs = CanvasWithQuads(kCanvasRenderModeCamera, 1, "Theirs");
    theirs.SetCamera(&other);
    // Off its camera's plane: the hook places it first, as the frame would.
    scene.TransformOf(mine).SetPosition(Vector3f(7, 7, 7));
    SetGUIZTestModeForTest(kZTestAlways);
    GetGlobalCallbacks().standaloneCameraRender.Invoke(camera);
    EXPECT_EQ(GUIZTestMode(), kZTestLessEqual);
    const Vector3f placed = scene.TransformOf(mine).GetPosition();
    const Vector3f expected = scene.TransformOf(camera).GetPosition() + Vector3f(0, 0, mine.GetPlaneDistance());
    EXPECT_NEAR(placed.x, expected.x, 1e-3f);
    EXPECT_NEAR(placed.z, expected.z, 1e-3f);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetRendererCount(), 0u);
    EXPECT_EQ(DistanceOrders(camera.GetIntermediateRenderers()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(other.GetIntermediateRenderers().GetRendererCount(), 0u);
    camera.GetIntermediateRenderers().Clear();
}

TEST_F(CanvasRegistryTest, CameraCanvasesGoToTheirCameraUnlessItIsInactive)
{
    Camera& camera = scene.Objects().NewCamera();
    Canvas& canvas = CanvasWithQuads(kCanvasRenderModeCamera, 2, "Camera");
    canvas.SetCamera(&camera);
    SetGUIZTestModeForTest(kZTestAlways);
    CanvasRenderMode1();
    EXPECT_EQ(GUIZTestMode(), kZTestLessEqual);
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 2u);
    camera.GetIntermediateRenderers().Clear();
    camera.SetEnabled(false);
    CanvasRenderMode1();
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 0u);
}

TEST_F(CanvasRegistryTest, ABatchRendererSortsByItsSortingRootsLayerAndOrder)
{
    Canvas& canvas = CanvasWithQuads(kCanvasRenderModeWorld, 1, "World");
    canvas.SetSortingOrder(-2);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(canvas), "Nested");
    EXPECT_EQ(CanvasSortingKey(canvas), 0x80000000u | uint32_t(32768 - 2));
    EXPECT_EQ(CanvasSortingKey(nested), CanvasSortingKey(canvas));
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(9);
    EXPECT_EQ(CanvasSortingKey(nested), 0x80000000u | uint32_t(32768 + 9));
    CanvasRenderMode2();
    ASSERT_EQ(GetSceneIntermediateRenderers().GetRendererCount(), 1u);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetNodes()[0].renderer->GetGlobalSortKey(), CanvasSortingKey(canvas));
}

TEST_F(CanvasRegistryTest, ANestedCanvasIsSubmittedAtItsPlaceholder)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld, nullptr, "Outer");
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 1);
    Canvas& nested = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(canvas), "Nested");
    scene.NewRenderer(&scene.TransformOf(nested), Rectf(0, 0, 10, 10), 2);
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 3);
    CanvasRenderMode2();
    const IntermediateRenderers& list = GetSceneIntermediateRenderers();
    ASSERT_EQ(list.GetRendererCount(), 3u);
    std::vector<int> materials;
    for (size_t i = 0; i < list.GetRendererCount(); ++i)
        materials.push_back(list.GetNodes()[i].renderer->GetMaterialReference(0).GetInstanceID());
    EXPECT_EQ(materials, (std::vector<int>{1, 2, 3}));
}

TEST_F(CanvasRegistryTest, AnEmptyNestedCanvasSortedFirstDoesNotTakeTheOthersPlace)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld, nullptr, "Outer");
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 1);
    Canvas& filled = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(canvas), "Filled");
    scene.NewRenderer(&scene.TransformOf(filled), Rectf(0, 0, 10, 10), 2);
    Canvas& empty = scene.NewCanvas(kCanvasRenderModeWorld, &scene.TransformOf(canvas), "Empty");
    empty.SetSortingOrder(-5);
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 3);
    CanvasRenderMode2();
    ASSERT_EQ(canvas.GetNestedCanvases().size(), 2u);
    EXPECT_EQ(canvas.GetNestedCanvases()[0], &empty);
    const IntermediateRenderers& list = GetSceneIntermediateRenderers();
    std::vector<int> materials;
    for (size_t i = 0; i < list.GetRendererCount(); ++i)
        materials.push_back(list.GetNodes()[i].renderer->GetMaterialReference(0).GetInstanceID());
    EXPECT_EQ(materials, (std::vector<int>{1, 2, 3}));
}

TEST_F(CanvasRegistryTest, AnOversizedBatchCountsButGetsNoRenderer)
{
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeWorld, nullptr, "World");
    CanvasElementRenderer& huge = scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 1);
    std::vector<CanvasVertex> vertices(65536);
    for (size_t q = 0; q < vertices.size(); q += 4)
        MakeQuadVertices(Rectf(0, 0, 10, 10), ColorRGBA32(255, 255, 255, 255), &vertices[q]);
    huge.SetVertices(vertices.data(), int(vertices.size()));
    scene.NewRenderer(&scene.TransformOf(canvas), Rectf(0, 0, 10, 10), 2);
    EXPECT_TRUE(canvas.RefreshBatches());
    CanvasRenderMode2();
    const IntermediateRenderers& list = GetSceneIntermediateRenderers();
    ASSERT_EQ(list.GetRendererCount(), 1u);
    EXPECT_EQ(list.GetNodes()[0].renderer->GetMaterialReference(0).GetInstanceID(), 2);
    // The batch that draws nothing still took its number.
    EXPECT_EQ(DistanceOrders(list), (std::vector<int>{2}));
}
} // namespace
} // namespace CanvasRegistryTestsFile
