// A group's box and label drawn headless through the GUI manager's repaint on the real OpenGL
// ES device, with the clip shaders the data builder writes and the built-in font, and read
// back: the clip mask keeps everything inside the group.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/IMGUI/GUIPictureSupport.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace
{
constexpr int kWidth = 128;
constexpr int kHeight = 96;

class GUIClipPicture : public GLESDeviceTest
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
        CreateTempRenderTexturePool();
        // Start from no cached mask, clip materials or texture shader of an earlier test.
        CleanupGUIClipResources();
        CleanupGUITextureShader();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("gui_clip_pictures", error)) << error;
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (m_Background != nullptr)
            DestroySingleObject(m_Background);
        TextMeshCache::Flush();
        CleanupGUIClipResources();
        CleanupGUITextureShader(); // the texture drawing caches the shader of these resources
        m_Resources.Unload();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    Texture2D& FlatBackground(ColorRGBA32 color)
    {
        m_Background = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        EXPECT_TRUE(m_Background->InitTexture(4, 4, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(16, color);
        m_Background->SetFilterMode(0);
        m_Background->SetPixels32(0, pixels.data(), int(pixels.size()));
        m_Background->Apply(false, false);
        return *m_Background;
    }

    GUIManagerScope scope;
    TextMeshesScope text{&GetCachedGUITextMeshes()};

private:
    BuiltinResourcesTestScope m_Resources;
    Texture2D* m_Background = nullptr;
};

TEST_F(GUIClipPicture, AGroupClipsItsBoxAndHoldsItsLabel)
{
    Texture2D& background = FlatBackground(ColorRGBA32(0, 0, 255, 255));
    GUIStyle box;
    box.m_States[GUIStyle::kNormal].background = PPtr<Texture2D>(&background);
    GUIStyle label;
    label.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    label.m_FontSize = 16;
    GUIContent empty;
    GUIContent ab;
    ab.text = UTF16String("Ab");

    TestGUIScript script([&](ImmediateGUIState& state) {
        GUIEvent& event = state.GetCurrentEvent();
        state.m_CanvasGUIState.Push(event, Rectf(10, 10, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
        const int boxID = GetControlID(state, 1, kFocusPassive);
        if (event.type == GUIEvent::Repaint)
            box.DrawControl(state, Rectf(0, 0, 100, 100), empty, boxID, false);
        DoLabel(state, Rectf(4, 4, 40, 24), ab, label);
        state.m_CanvasGUIState.Pop(event);
    });
    GetGUIBehaviourManager().AddGUIScript(script);

    const std::vector<uint8_t> pixels = RepaintGUIPicture(*device, kWidth, kHeight);
    GetGUIBehaviourManager().RemoveGUIScript(script);
    ASSERT_FALSE(pixels.empty());

    // Read-back rows run from the bottom; GUI y runs down from the top.
    auto at = [&](int x, int guiY) {
        const size_t i = size_t((kHeight - 1 - guiY) * kWidth + x) * 4;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    int wrongOutside = 0, blueInside = 0, white = 0, whiteOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const std::vector<int> p = at(x, y);
            const bool inside = x >= 10 && x < 60 && y >= 10 && y < 60;
            const bool isBlue = p[0] <= 1 && p[1] <= 1 && std::abs(p[2] - 255) <= 1;
            const bool isWhiteish = p[0] > 128 && p[1] > 128 && p[2] > 200;
            if (!inside && (p[0] > 1 || p[1] > 1 || p[2] > 1))
            {
                if (wrongOutside++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the group is " << p[0] << ", " << p[1]
                                  << ", " << p[2];
            }
            if (inside && isBlue)
                ++blueInside;
            if (isWhiteish)
            {
                ++white;
                if (!(x >= 14 && x < 54 && y >= 14 && y < 38))
                    ++whiteOutside;
            }
        }
    EXPECT_EQ(wrongOutside, 0);
    // The box fills the group but for the label's glyphs.
    EXPECT_GT(blueInside, 50 * 50 - 300);
    EXPECT_GT(white, 20) << "the label's glyphs";
    EXPECT_EQ(whiteOutside, 0);
    // The "A" stands upright: its lowest row of ink is wider than its highest.
    int top = -1, bottom = -1;
    auto inkInRow = [&](int y) {
        int n = 0;
        for (int x = 14; x < 25; ++x)
            if (at(x, y)[0] > 128)
                ++n;
        return n;
    };
    for (int y = 14; y < 38; ++y)
        if (inkInRow(y) > 0)
        {
            if (top < 0)
                top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, 4);
    EXPECT_GT(inkInRow(bottom), inkInRow(top));
    // The corners of the group are box colour.
    for (const auto& corner : {std::pair{10, 10}, std::pair{59, 10}, std::pair{10, 59}, std::pair{59, 59}})
        EXPECT_EQ(at(corner.first, corner.second), (std::vector<int>{0, 0, 255}))
            << corner.first << ", " << corner.second;
}
} // namespace
