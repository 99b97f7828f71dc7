// GUI textures drawn by a camera's GUI layer into a render texture on the real OpenGL ES device
// (llvmpipe), with the built-in GUI texture shader the data builder writes, and read back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/IMGUI/GUITestScene.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Pixel
{
    int r, g, b;
};

class GUILayerPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("gui_layer_pictures", error)) << error;
        scene.Begin();
        scene.Objects().SetWindow(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Object* texture : m_Textures)
            DestroySingleObject(texture);
        m_Textures.clear();
        scene.End();
        m_Resources.Unload();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    // A texture of the size whose pixels come from the function (x, y from the bottom left).
    template <class F> Texture2D& NewTexture(int width, int height, F color)
    {
        Texture2D* texture = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Textures.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(color(x, y));
        texture->SetFilterMode(0);
        texture->SetPixels32(0, pixels.data(), int(pixels.size()));
        texture->Apply(false, false);
        return *texture;
    }
    Texture2D& White() { return NewTexture(2, 2, [](int, int) { return ColorRGBA32(255, 255, 255, 255); }); }

    // Culls and renders the camera into a fresh target and reads it back.
    std::vector<uint8_t> Render(Camera& camera)
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetTargetTexture(target);
        CameraCullingResults results;
        camera.Cull(results);
        EXPECT_TRUE(results.isValid);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        std::vector<uint8_t> pixels = ReadPixels(kWidth, kHeight);
        camera.SetTargetTexture(nullptr);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static Pixel At(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const size_t i = size_t(y * kWidth + x) * 4;
        return Pixel{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Every pixel inside the rectangle has the colour, every one outside is black.
    static void ExpectCovers(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1, Pixel inside)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                const Pixel want = in ? inside : Pixel{0, 0, 0};
                const Pixel got = At(pixels, x, y);
                if (std::abs(got.r - want.r) > 1 || std::abs(got.g - want.g) > 1 || std::abs(got.b - want.b) > 1)
                {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got.r << ", " << got.g << ", "
                                      << got.b << "; wanted " << want.r << ", " << want.g << ", " << want.b;
                }
            }
        EXPECT_EQ(wrong, 0);
    }

    GUITestScene scene;

private:
    BuiltinResourcesTestScope m_Resources;
    std::vector<Object*> m_Textures;
};

TEST_F(GUILayerPicture, TheTextureFillsExactlyItsScreenRectangle)
{
    struct Case
    {
        Vector3f position, scale;
        Rectf inset;
        int x0, y0, x1, y1;
    };
    // The centred 32 x 32 inset of a zero-scale texture, and a rectangle that snaps half up.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 1}, {-16, -16, 32, 32}, 64, 44, 96, 76},
        {{0, 0, 0}, {0, 0, 1}, {10.5f, 20.4f, 100, 60}, 11, 20, 111, 80},
    };
    Camera& camera = scene.NewGUICamera();
    for (const Case& c : cases)
    {
        LogCapture log;
        GUITexture& element = scene.NewTexture(c.position, c.scale, c.inset);
        element.SetTexture(&White());
        element.SetColor(ColorRGBAf(1, 1, 1, 1));
        ExpectCovers(Render(camera), c.x0, c.y0, c.x1, c.y1, Pixel{255, 255, 255});
        element.SetEnabled(false);
        EXPECT_EQ(log.console, "");
    }
}

TEST_F(GUILayerPicture, BordersKeepTheFramePixelsWide)
{
    // A 16 x 16 texture with a red 4-pixel frame around green, drawn 64 x 32.
    Texture2D& framed = NewTexture(16, 16, [](int x, int y) {
        const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
        return frame ? ColorRGBA32(255, 0, 0, 255) : ColorRGBA32(0, 255, 0, 255);
    });
    Camera& camera = scene.NewGUICamera();
    GUITexture& element = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {40, 30, 64, 32});
    element.SetTexture(&framed);
    element.SetColor(ColorRGBAf(1, 1, 1, 1));
    element.SetBorders(4, 4, 4, 4);
    const std::vector<uint8_t> pixels = Render(camera);
    const int x0 = 40, y0 = 30, x1 = 104, y1 = 62;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
        {
            const bool frame = x < x0 + 4 || y < y0 + 4 || x >= x1 - 4 || y >= y1 - 4;
            const Pixel got = At(pixels, x, y);
            const Pixel want = frame ? Pixel{255, 0, 0} : Pixel{0, 255, 0};
            ASSERT_TRUE(std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1)
                << "pixel (" << x << ", " << y << ") is " << got.r << ", " << got.g << ", " << got.b;
        }
    EXPECT_EQ(At(pixels, x0 - 1, y0 + 10).r, 0);
    EXPECT_EQ(At(pixels, x1, y0 + 10).r, 0);
}

TEST_F(GUILayerPicture, HigherLocalZDrawsOnTop)
{
    Texture2D& red = NewTexture(2, 2, [](int, int) { return ColorRGBA32(255, 0, 0, 255); });
    Texture2D& blue = NewTexture(2, 2, [](int, int) { return ColorRGBA32(0, 0, 255, 255); });
    Camera& camera = scene.NewGUICamera();
    // Created high z first, so the set order alone would draw it first too... and then
    // the low one over it: only the sort by local z puts the z 2 one on top.
    GUITexture& top = scene.NewTexture({0, 0, 2}, {0, 0, 1}, {20, 20, 40, 40});
    GUITexture& bottom = scene.NewTexture({0, 0, 1}, {0, 0, 1}, {20, 20, 40, 40});
    top.SetTexture(&blue);
    bottom.SetTexture(&red);
    top.SetColor(ColorRGBAf(1, 1, 1, 1));
    bottom.SetColor(ColorRGBAf(1, 1, 1, 1));
    ExpectCovers(Render(camera), 20, 20, 60, 60, Pixel{0, 0, 255});
}

TEST_F(GUILayerPicture, NothingIsDrawnWithoutAnEnabledLayerOrForAnElementSwitchedOffInTheFrame)
{
    Camera& camera = scene.NewGUICamera(false);
    GUITexture& element = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {20, 20, 40, 40});
    element.SetTexture(&White());
    element.SetColor(ColorRGBAf(1, 1, 1, 1));
    ExpectCovers(Render(camera), 0, 0, 0, 0, Pixel{0, 0, 0});

    Camera& withLayer = scene.NewGUICamera();
    scene.LayerOf(withLayer)->SetEnabled(false);
    ExpectCovers(Render(withLayer), 0, 0, 0, 0, Pixel{0, 0, 0});
    scene.LayerOf(withLayer)->SetEnabled(true);
    ExpectCovers(Render(withLayer), 20, 20, 60, 60, Pixel{255, 255, 255});

    GUITexture& flicker = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {100, 20, 20, 20});
    flicker.SetTexture(&White());
    flicker.SetEnabled(false);
    ExpectCovers(Render(withLayer), 20, 20, 60, 60, Pixel{255, 255, 255});
}

TEST_F(GUILayerPicture, APixelInsetSetThroughTheModuleMovesTheTextureInTheNextFrame)
{
    Camera& camera = scene.NewGUICamera();
    GUITexture& element = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {20, 20, 40, 40});
    element.SetTexture(&White());
    element.SetColor(ColorRGBAf(1, 1, 1, 1));
    ExpectCovers(Render(camera), 20, 20, 60, 60, Pixel{255, 255, 255});
    TextRendering::ITextRendering* module = GetTextRenderingInterface();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->SetGUITexturePixelInset(element, Rectf(80, 50, 30, 20)));
    ExpectCovers(Render(camera), 80, 50, 110, 70, Pixel{255, 255, 255});
}

TEST_F(GUILayerPicture, AnotherTextureSizeRebuildsTheSheet)
{
    Camera& camera = scene.NewGUICamera();
    GUITexture& element = scene.NewTexture({0, 0, 0}, {0, 0, 1}, {20, 20, 40, 40});
    element.SetTexture(&White());
    Render(camera);
    const int built = element.GetSheetBuildCount();
    EXPECT_GE(built, 1);
    Render(camera);
    EXPECT_EQ(element.GetSheetBuildCount(), built);
    element.SetTexture(&NewTexture(4, 8, [](int, int) { return ColorRGBA32(255, 255, 255, 255); }));
    Render(camera);
    EXPECT_EQ(element.GetSheetBuildCount(), built + 1);
}

TEST_F(GUILayerPicture, DrawGUITextureWithTheSharedMaterial)
{
    Texture2D& white = White();
    Material* material = GetGUITextureMaterial();
    ASSERT_NE(material, nullptr);
    RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    device->SetViewport(RectInt(0, 0, kWidth, kHeight));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    Matrix4x4f pixels;
    pixels.SetOrtho(0, kWidth, 0, kHeight, -1, 100);
    device->SetProjectionMatrix(pixels);
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(Matrix4x4f::identity);
    DrawGUITexture(Rectf(30, 10, 50, 40), &white, 0, 0, 0, 0, ColorRGBA32(0, 255, 0, 255).GetUInt32(), material);
    ExpectCovers(ReadPixels(kWidth, kHeight), 30, 10, 80, 50, Pixel{0, 255, 0});
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
}
} // namespace
