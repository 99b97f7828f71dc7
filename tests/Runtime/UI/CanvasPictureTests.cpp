// Overlay canvases drawn on the real OpenGL ES device (llvmpipe) into a render texture with
// the built-in GUI texture shader the data builder writes, and read back.
#include <gtest/gtest.h>
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/UI/CanvasTestScene.h"
#include "tests/TestSupport/LogCapture.h"

namespace CanvasPictureTestsFile
{
namespace
{
using namespace UI;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kHiddenDontSaveFlags = 61;

struct Pixel
{
    int r, g, b;
};

class CanvasPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CanvasTestScene::SetUpSuite();
    }
    static void TearDownTestSuite() { CanvasTestScene::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("canvas_pictures", error)) << error;
        scene.Begin();
        scene.Objects().SetWindow(0, 0, kWidth, kHeight);
        scene.SetScreenSize(kWidth, kHeight);
        Shader* shader = GetBuiltinResourceManager().GetResource<Shader>("Internal-GUITexture.shader");
        ASSERT_NE(shader, nullptr);
        m_Material = Material::CreateMaterial(*shader, kHiddenDontSaveFlags);
        m_White = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_TRUE(m_White->InitTexture(2, 2, kTexFormatRGBA32, 0));
        const std::vector<ColorRGBA32> pixels(4, ColorRGBA32(255, 255, 255, 255));
        m_White->SetPixels32(0, pixels.data(), 4);
        m_White->Apply(false, false);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        scene.End();
        // The scene takes the hidden materials made since it began.
        if (m_White != nullptr)
            DestroySingleObject(m_White);
        m_Resources.Unload();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    // An overlay canvas with one quad of the colour over the pixel rectangle.
    Canvas& Overlay(int order, const Rectf& quad, const ColorRGBAf& color)
    {
        Canvas& canvas = scene.NewCanvas(kCanvasRenderModeOverlay);
        canvas.SetSortingOrder(order);
        CanvasElementRenderer& renderer = scene.NewRenderer(&scene.TransformOf(canvas), quad, m_Material->GetInstanceID(), color);
        renderer.SetTexture(m_White->GetInstanceID());
        return canvas;
    }
    // The frame's canvas steps up to the overlay draw, into a fresh black target.
    std::vector<uint8_t> DrawFrame()
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        CanvasUpdateAll();
        // The renderers sit at the screen's bottom left whatever the canvas did to its rectangle.
        for (Transform* t : m_Placed)
            t->SetPosition(Vector3f(0, 0, 0));
        CanvasRenderOverlay();
        std::vector<uint8_t> pixels = ReadPixels(kWidth, kHeight);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static Pixel At(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const size_t i = size_t(y * kWidth + x) * 4;
        return Pixel{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, Pixel want)
    {
        const Pixel got = At(pixels, x, y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && std::abs(got.b - want.b) <= 1)
            << "pixel (" << x << ", " << y << ") is " << got.r << ", " << got.g << ", " << got.b;
    }
    void Place(Canvas& canvas)
    {
        Transform& root = scene.TransformOf(canvas);
        for (int i = 0; i < root.GetChildrenCount(); ++i)
            m_Placed.push_back(&root.GetChild(i));
    }

    CanvasTestScene scene;
    Material* m_Material = nullptr;
    Texture2D* m_White = nullptr;

private:
    BuiltinResourcesTestScope m_Resources;
    std::vector<Transform*> m_Placed;
};

TEST_F(CanvasPicture, AQuadFillsItsPixelsAndTheZTestModeIsAlways)
{
    LogCapture log;
    Place(Overlay(0, Rectf(40, 30, 64, 32), ColorRGBAf(1, 1, 1, 1)));
    const std::vector<uint8_t> pixels = DrawFrame();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= 40 && x < 104 && y >= 30 && y < 62;
            if (At(pixels, x, y).r != (inside ? 255 : 0) && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << At(pixels, x, y).r;
        }
    EXPECT_EQ(wrong, 0);
    const Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetFloats().at(PropertyNameToIndex(kGUIZTestModeProperty)), kZTestAlways);
    EXPECT_EQ(log.console, "");
}

TEST_F(CanvasPicture, TheOverlayDrawSetsTheZTestModeWithoutOverlayCanvases)
{
    CanvasRenderMode2();
    const Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetFloats().at(PropertyNameToIndex(kGUIZTestModeProperty)), kZTestLessEqual);
    CanvasRenderOverlay();
    EXPECT_EQ(sheet->GetFloats().at(PropertyNameToIndex(kGUIZTestModeProperty)), kZTestAlways);
}

TEST_F(CanvasPicture, TheOverlayDrawSetsTheWindowViewportAndIdentityWorldAndView)
{
    Place(Overlay(0, Rectf(40, 30, 64, 32), ColorRGBAf(1, 1, 1, 1)));
    Matrix4x4f moved;
    moved.SetIdentity();
    moved.Get(0, 3) = 3.0f;
    moved.Get(1, 3) = 4.0f;
    device->SetWorldMatrix(moved);
    device->SetViewMatrix(moved);
    device->SetViewport(RectInt(1, 2, 3, 4));
    CanvasRenderOverlay();
    const RectInt viewport = device->GetViewport();
    EXPECT_EQ(viewport.width, kWidth);
    EXPECT_EQ(viewport.height, kHeight);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(device->GetWorldMatrix().m_Data[i], Matrix4x4f::identity.m_Data[i]) << i;
        EXPECT_EQ(device->GetViewMatrix().m_Data[i], Matrix4x4f::identity.m_Data[i]) << i;
    }
}

TEST_F(CanvasPicture, TheHigherSortingOrderDrawsOnTop)
{
    Place(Overlay(5, Rectf(10, 40, 60, 40), ColorRGBAf(1, 0, 0, 1)));
    Place(Overlay(-3, Rectf(40, 40, 60, 40), ColorRGBAf(0, 1, 0, 1)));
    const std::vector<uint8_t> pixels = DrawFrame();
    ExpectPixel(pixels, 20, 60, Pixel{255, 0, 0});
    ExpectPixel(pixels, 55, 60, Pixel{255, 0, 0});
    ExpectPixel(pixels, 90, 60, Pixel{0, 255, 0});
    ExpectPixel(pixels, 130, 60, Pixel{0, 0, 0});
}

TEST_F(CanvasPicture, ElementColourAndGroupAlphaReachThePixels)
{
    Canvas& canvas = Overlay(0, Rectf(0, 0, 80, 120), ColorRGBAf(0.5f, 1, 0.25f, 1));
    Place(canvas);
    const std::vector<uint8_t> pixels = DrawFrame();
    ExpectPixel(pixels, 40, 60, Pixel{128, 255, 64});
    ExpectPixel(pixels, 120, 60, Pixel{0, 0, 0});
}

TEST_F(CanvasPicture, ARendererWithoutMaterialDrawsNothing)
{
    Canvas& canvas = Overlay(0, Rectf(0, 0, 80, 120), ColorRGBAf(1, 1, 1, 1));
    Place(canvas);
    static_cast<CanvasElementRenderer&>(*scene.TransformOf(canvas).GetChild(0).GetGameObject().GetComponentByClassID(
                                            ClassID(CanvasElementRenderer)))
        .SetMaterial(0);
    const std::vector<uint8_t> pixels = DrawFrame();
    ExpectPixel(pixels, 40, 60, Pixel{0, 0, 0});
}
TEST_F(CanvasPicture, ACameraCanvasDrawsInItsCamerasViewThroughTheOneFrameRenderers)
{
    Camera& camera = scene.Objects().NewCamera();
    camera.SetFieldOfView(60.0f);
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3, -2, 7));
    Canvas& canvas = scene.NewCanvas(kCanvasRenderModeCamera);
    canvas.SetCamera(&camera);
    canvas.SetPlaneDistance(50.0f);
    // Canvas units are screen pixels from its centre.
    CanvasElementRenderer& renderer = scene.NewRenderer(&scene.TransformOf(canvas), Rectf(-20, -10, 40, 20),
                                                        m_Material->GetInstanceID(), ColorRGBAf(0, 0, 1, 1));
    renderer.SetTexture(m_White->GetInstanceID());
    CanvasUpdateAll();
    CanvasPrepareMode1();
    CanvasRenderMode1();
    ASSERT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 1u);
    {
        // The renderer's copy of the texture block carries the hash of its values.
        const ShaderPropertyBlock* own = camera.GetIntermediateRenderers().GetNodes()[0].renderer->GetCustomProperties();
        ASSERT_NE(own, nullptr);
        ShaderPropertyBlock copy = *own;
        EXPECT_NE(own->GetHash(), GetEmptyShaderPropertyBlockHash());
        EXPECT_EQ(own->GetHash(), copy.ComputeHash());
    }

    RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(target, nullptr);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera.SetTargetTexture(target);
    CameraCullingResults results;
    camera.Cull(results);
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    const std::vector<uint8_t> pixels = ReadPixels(kWidth, kHeight);
    camera.SetTargetTexture(nullptr);
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
    ExpectPixel(pixels, 80, 60, Pixel{0, 0, 255});
    ExpectPixel(pixels, 62, 52, Pixel{0, 0, 255});
    ExpectPixel(pixels, 97, 68, Pixel{0, 0, 255});
    ExpectPixel(pixels, 57, 60, Pixel{0, 0, 0});
    ExpectPixel(pixels, 103, 60, Pixel{0, 0, 0});
    ExpectPixel(pixels, 80, 47, Pixel{0, 0, 0});
    ExpectPixel(pixels, 80, 73, Pixel{0, 0, 0});
}
} // namespace
} // namespace CanvasPictureTestsFile
