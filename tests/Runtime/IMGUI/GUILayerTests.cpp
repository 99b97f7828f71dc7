#include <gtest/gtest.h>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/IMGUI/GUIElementRegistry.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "tests/Runtime/IMGUI/GUITestScene.h"

namespace
{
class GUILayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override { scene.Begin(); }
    void TearDown() override { scene.End(); }

    GUITestScene scene;
};

struct ScreenRectCase
{
    Vector3f position, scale;
    Rectf inset;
    float cameraWidth, cameraHeight;
    Rectf expected;
};

TEST_F(GUILayerTest, ScreenRectanglesFollowPositionScaleAndInset)
{
    const ScreenRectCase cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 1}, {-32, -32, 64, 64}, 640, 480, {288, 208, 64, 64}},
        {{0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0, 0}, 640, 480, {0, 0, 640, 480}},
        {{0.25f, 0.75f, 0}, {0.5f, 0.5f, 1}, {10, -5, 20, 10}, 200, 100, {10, 45, 120, 60}},
        {{0, 0, 0}, {0, 0, 1}, {10.5f, 20.4f, 100, 60}, 640, 480, {10.5f, 20.4f, 100, 60}},
    };
    for (const ScreenRectCase& c : cases)
    {
        GUITexture& texture = scene.NewTexture(c.position, c.scale, c.inset);
        const Rectf rect = texture.GetScreenRect(Rectf(0, 0, c.cameraWidth, c.cameraHeight));
        EXPECT_FLOAT_EQ(rect.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect.y, c.expected.y);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
}

TEST_F(GUILayerTest, AResetTextureHasTheStoredDefaults)
{
    GUITexture& texture = scene.NewTexture({0, 0, 0}, {1, 1, 1}, {1, 2, 3, 4});
    texture.SetBorders(1, 2, 3, 4);
    texture.Reset();
    EXPECT_EQ(texture.GetColor(), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(texture.GetPixelInset(), Rectf(0, 0, 0, 0));
    EXPECT_EQ(texture.GetLeftBorder() + texture.GetRightBorder() + texture.GetTopBorder() + texture.GetBottomBorder(), 0);
}

TEST_F(GUILayerTest, HitTestsKeepTheHighestLocalZAndSkipLayerTwoAndPointsOutsideTheViewport)
{
    scene.Objects().SetWindow(0, 0, 640, 480);
    Camera& camera = scene.NewGUICamera();
    GUILayer* layer = scene.LayerOf(camera);
    ASSERT_NE(layer, nullptr);
    GUITexture& low = scene.NewTexture({0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {0, 0, 0, 0});
    GUITexture& high = scene.NewTexture({0.5f, 0.5f, 2}, {0.25f, 0.25f, 1}, {0, 0, 0, 0});
    GUITexture& onLayerTwo = scene.NewTexture({0.1f, 0.1f, 5}, {0.1f, 0.1f, 1}, {0, 0, 0, 0}, 2);
    // Registration takes effect at the next draw.
    layer->RenderGUILayer();

    EXPECT_EQ(layer->HitTest(Vector3f(320, 240, 0)), &high);
    EXPECT_EQ(layer->HitTest(Vector3f(180, 240, 0)), &low);
    EXPECT_EQ(layer->HitTest(Vector3f(64, 48, 0)), nullptr) << "layer 2 is never hit";
    EXPECT_EQ(layer->HitTest(Vector3f(-1, 240, 0)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector3f(640, 240, 0)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector3f(320, 480, 0)), nullptr);
    (void)onLayerTwo;

    // Through the module interface the scripting natives use.
    TextRendering::ITextRendering* module = GetTextRenderingInterface();
    ASSERT_NE(module, nullptr);
    Object* hit = nullptr;
    EXPECT_TRUE(module->GUILayerHitTest(*layer, Vector2f(320, 240), hit));
    EXPECT_EQ(hit, &high);
    EXPECT_FALSE(module->GUILayerHitTest(high, Vector2f(320, 240), hit)) << "not a GUI layer";
    EXPECT_FALSE(module->SetGUITexturePixelInset(*layer, Rectf(1, 2, 3, 4))) << "not a GUI texture";
    EXPECT_TRUE(module->SetGUITexturePixelInset(high, Rectf(1, 2, 3, 4)));
    EXPECT_EQ(high.GetPixelInset(), Rectf(1, 2, 3, 4));
}

TEST_F(GUILayerTest, HitEdgesIncludeLeftAndBottomOnly)
{
    scene.Objects().SetWindow(0, 0, 100, 100);
    Camera& camera = scene.NewGUICamera();
    GUITexture& texture = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {10, 20, 30, 40});
    scene.LayerOf(camera)->RenderGUILayer();
    const Rectf cameraRect(0, 0, 100, 100);
    EXPECT_TRUE(texture.HitTest(Vector2f(10, 20), cameraRect));
    EXPECT_TRUE(texture.HitTest(Vector2f(39.9f, 59.9f), cameraRect));
    EXPECT_FALSE(texture.HitTest(Vector2f(40, 30), cameraRect));
    EXPECT_FALSE(texture.HitTest(Vector2f(20, 60), cameraRect));
    EXPECT_FALSE(texture.HitTest(Vector2f(9.9f, 30), cameraRect));
}

TEST_F(GUILayerTest, ChangesApplyInOrderAtTheNextDraw)
{
    Camera& camera = scene.NewGUICamera();
    GUITexture& texture = scene.NewTexture({0.5f, 0.5f, 0}, {1, 1, 1}, {0, 0, 0, 0});
    GUIElementRegistry* registry = GetGUIElementRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->GetElements().count(texture.GetInstanceID()), 0u) << "pending until the draw";
    scene.LayerOf(camera)->RenderGUILayer();
    EXPECT_EQ(registry->GetElements().count(texture.GetInstanceID()), 1u);

    texture.SetEnabled(false);
    texture.SetEnabled(true);
    texture.SetEnabled(false);
    scene.LayerOf(camera)->RenderGUILayer();
    EXPECT_EQ(registry->GetElements().count(texture.GetInstanceID()), 0u);
    EXPECT_EQ(registry->GetPendingCount(), 0u);
}

TEST_F(GUILayerTest, WithoutTheClassTheModuleIsGone)
{
    EXPECT_NE(GetTextRenderingInterface(), nullptr);
    GUILayer::CleanupClass();
    EXPECT_EQ(GetTextRenderingInterface(), nullptr);
    EXPECT_EQ(GetGUIElementRegistry(), nullptr);
    GUILayer::InitializeClass();
}
} // namespace
