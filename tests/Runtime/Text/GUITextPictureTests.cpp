// A pixel-correct GUI text drawn by a camera's GUI layer on the real OpenGL ES device
// (llvmpipe) with the built-in font and text shader the data builder writes, read back and
// compared with FreeType's own bitmaps of its glyphs.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/IMGUI/GUITestScene.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"

using TextRenderingPrivate::GUIText;

namespace
{
constexpr int kWidth = 160;
constexpr int kHeight = 120;

class GUITextPicture : public GLESDeviceTest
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
        environment.Begin(false);
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("gui_text_pictures", error)) << error;
        scene.Begin();
        scene.Objects().SetWindow(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Orvex::GameObject* object : m_Objects)
            DestroyObjectImmediate(object);
        m_Objects.clear();
        TextMeshCache::Flush();
        scene.End();
        m_Resources.Unload();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        environment.End();
        GLESDeviceTest::TearDown();
    }

    GUIText& NewText(const Vector3f& position, const std::string& text)
    {
        Orvex::GameObject& object = CreateGameObjectWithComponents("GUI Text", "Transform", "GUIText", nullptr);
        m_Objects.push_back(&object);
        object.GetTransformPtr()->SetLocalPosition(position);
        GUIText& element = *static_cast<GUIText*>(object.GetComponentByClassID(ClassID(GUIText)));
        element.SetText(text);
        return element;
    }

    std::vector<uint8_t> Render(Camera& camera)
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kWidth, kHeight, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetTargetTexture(target);
        CameraCullingResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        std::vector<uint8_t> pixels = ReadPixels(kWidth, kHeight);
        camera.SetTargetTexture(nullptr);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }

    // The glyph's bitmap drawn with its top-left corner at generator position (gx, gy) from the
    // text origin (px, py): screen rows go up, glyph rows go down.
    int CompareGlyph(const std::vector<uint8_t>& pixels, int character, int penX, int px, int py)
    {
        const ReferenceGlyph glyph = ReferenceGlyphOf(character, 16);
        const float ascent = ReferenceFontMetrics(16).ascent;
        const int gx = penX + int(Snap(float(glyph.left)));
        const int gy = -int(Snap(float(glyph.top) - ascent));
        int wrong = 0;
        for (int r = 0; r < glyph.height; ++r)
            for (int c = 0; c < glyph.width; ++c)
            {
                const int x = px + gx + c;
                const int y = py - gy - r - 1;
                const int want = glyph.pixels[size_t(r * glyph.width + c)];
                const int got = pixels[(size_t(y) * kWidth + size_t(x)) * 4];
                if (std::abs(got - want) > 2 && wrong++ < 5)
                    ADD_FAILURE() << char(character) << " pixel (" << x << ", " << y << ") is " << got << ", wanted "
                                  << want;
            }
        return wrong;
    }

    TextTestEnvironment environment;
    GUITestScene scene;
    BuiltinResourcesTestScope m_Resources;
    std::vector<Orvex::GameObject*> m_Objects;
};

TEST_F(GUITextPicture, PixelCorrectTextShowsFreeTypesBitmaps)
{
    Camera& camera = scene.NewGUICamera();
    LogCapture log;
    NewText(Vector3f(0.25f, 0.5f, 0.0f), "Ab");
    const std::vector<uint8_t> pixels = Render(camera);
    const int px = 40, py = 60;
    EXPECT_EQ(0, CompareGlyph(pixels, 'A', 0, px, py));
    EXPECT_EQ(0, CompareGlyph(pixels, 'b', int(ReferenceGlyphOf('A', 16).advance), px, py));
    // Nothing is drawn away from the text.
    EXPECT_EQ(0, pixels[(size_t(10) * kWidth + 10) * 4]);
    EXPECT_EQ(0, pixels[(size_t(100) * kWidth + 150) * 4]);
    EXPECT_EQ("", log.console);
}

TEST_F(GUITextPicture, ScreenRectangleCoversTheText)
{
    scene.NewGUICamera();
    GUIText& text = NewText(Vector3f(0.25f, 0.5f, 0.0f), "Ab");
    const Rectf rect = text.GetScreenRect(Rectf(0, 0, kWidth, kHeight));
    const float lineHeight = Snap(ReferenceFontMetrics(16).lineSpacing);
    EXPECT_FLOAT_EQ(40.0f, rect.x);
    EXPECT_FLOAT_EQ(60.0f - lineHeight, rect.y);
    EXPECT_FLOAT_EQ(lineHeight, rect.height);
    EXPECT_FLOAT_EQ(ReferenceGlyphOf('A', 16).advance + ReferenceGlyphOf('b', 16).advance, rect.width);
    text.SetText("");
    EXPECT_FLOAT_EQ(0.0f, text.GetScreenRect(Rectf(0, 0, kWidth, kHeight)).width);
}
} // namespace
