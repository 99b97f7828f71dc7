// Laid-out boxes drawn headless from an OnGUI that runs the scripting API's layout passes
// (the layout event, then the repaint) on the real OpenGL ES device, and read back: an area
// puts a row of two fixed-size boxes side by side from its own corner.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/TextMeshCache.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/IMGUI/GUIPictureSupport.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"
#include "tests/ScriptAPI/IMGUI/GUITestScreen.h"

namespace
{
constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kOwnerID = 9071;

class GUILayoutPicture : public GLESDeviceTest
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
        guitest::UseTestScreen(kWidth, kHeight);
        GetMeshVertexFormatManager().ClearDeclarations();
        CreateTempRenderTexturePool();
        CleanupGUIClipResources();
        CleanupGUITextureShader();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("gui_layout_pictures", error)) << error;
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Texture2D* texture : m_Textures)
            DestroySingleObject(texture);
        GUILayoutUtility_Reset();
        CleanupGUIClipResources();
        CleanupGUITextureShader();
        m_Resources.Unload();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    static void GUILayoutUtility_Reset()
    {
        OrvexEngine::GUILayoutUtility::storedLayouts.erase(kOwnerID);
        OrvexEngine::GUILayoutUtility::current = Ref<OrvexEngine::LayoutCache>();
    }

    // A style whose background is one flat colour, without margins and without stretch.
    Ref<OrvexEngine::GUIStyle> FlatStyle(ColorRGBA32 color)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(16, color);
        texture->SetFilterMode(0);
        texture->SetPixels32(0, pixels.data(), int(pixels.size()));
        texture->Apply(false, false);
        m_Textures.push_back(texture);
        Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
        style->m_Ptr->m_States[::GUIStyle::kNormal].background = PPtr<Texture2D>(texture);
        style->set_stretchWidth(false);
        return style;
    }

    GUIManagerScope scope;

private:
    BuiltinResourcesTestScope m_Resources;
    std::vector<Texture2D*> m_Textures;
};

TEST_F(GUILayoutPicture, AnAreaLaysARowOfBoxesOutFromItsCorner)
{
    using namespace OrvexEngine;
    Ref<OrvexEngine::GUIStyle> red = FlatStyle(ColorRGBA32(255, 0, 0, 255));
    Ref<OrvexEngine::GUIStyle> green = FlatStyle(ColorRGBA32(0, 255, 0, 255));
    const GUILayoutOptions size = LayoutOptions({GUILayout::Width(20), GUILayout::Height(10)});
    auto box = [&](const Ref<OrvexEngine::GUIStyle>& style) {
        GUI::Box(GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), style, size),
                 OrvexEngine::GUIContent::get_none(), style);
    };
    TestGUIScript script([&](ImmediateGUIState&) {
        // The layout steps of the script host's managed begin and end around OnGUI.
        GUILayoutUtility::SelectIDList(kOwnerID, false);
        GUILayoutUtility::Begin(kOwnerID);
        GUILayout::BeginArea(Rect(10, 20, 60, 30), OrvexEngine::GUIStyle::get_none());
        GUILayout::BeginHorizontal();
        box(red);
        box(green);
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
        if (Event::get_current()->get_type() == EventType::Layout)
            GUILayoutUtility::Layout();
    });
    GetGUIBehaviourManager().AddGUIScript(script);

    const std::vector<uint8_t> pixels = RepaintGUIPicture(*device, kWidth, kHeight);
    GetGUIBehaviourManager().RemoveGUIScript(script);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(script.seen, (std::vector<int>{GUIEvent::Layout, GUIEvent::Repaint}));

    // Read-back rows run from the bottom; GUI y runs down from the top.
    auto at = [&](int x, int guiY) {
        const size_t i = size_t((kHeight - 1 - guiY) * kWidth + x) * 4;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            std::vector<int> expected{0, 0, 0};
            if (y >= 20 && y < 30 && x >= 10 && x < 30)
                expected = {255, 0, 0};
            else if (y >= 20 && y < 30 && x >= 30 && x < 50)
                expected = {0, 255, 0};
            const std::vector<int> p = at(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(p[size_t(c)] - expected[size_t(c)]) <= 1;
            if (!close && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << p[0] << ", " << p[1] << ", " << p[2];
        }
    EXPECT_EQ(wrong, 0);
}

// One repaint of the script's OnGUI with the GUI's own skin (none set: the built-in one),
// read back; its pixel at (x, y) from the top left.
class BuiltinSkinPicture : public GUILayoutPicture
{
protected:
    void TearDown() override
    {
        // The labels' meshes go before the device does.
        TextMeshCache::Flush();
        GUILayoutPicture::TearDown();
    }

    void Repaint(const std::function<void()>& onGUI)
    {
        using namespace OrvexEngine;
        // The skin is a script object: its class is found in a running script host.
        BuilderScriptHost host;
        GUISkin::StaticClass();
        TestGUIScript script([&](ImmediateGUIState&) {
            GUI::set_skin(Ref<GUISkin>());
            onGUI();
        });
        GetGUIBehaviourManager().AddGUIScript(script);
        m_Pixels = RepaintGUIPicture(*device, kWidth, kHeight);
        GetGUIBehaviourManager().RemoveGUIScript(script);
        GUI::s_Skin = Ref<GUISkin>();
        GUISkin::current = Ref<GUISkin>();
    }
    std::vector<int> At(int x, int y) const
    {
        const size_t i = size_t((kHeight - 1 - y) * kWidth + x) * 4;
        return std::vector<int>{m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2]};
    }

    TextMeshesScope text{&GetCachedGUITextMeshes()};
    std::vector<uint8_t> m_Pixels;
};

// Without a skin of its own the GUI draws with the built-in one: a button's background is the
// flat grey of its "button" texture.
TEST_F(BuiltinSkinPicture, AButtonTakesItsFlatColour)
{
    Repaint([] { OrvexEngine::GUI::Button(OrvexEngine::Rect(10, 10, 40, 20), ScriptString("")); });
    ASSERT_FALSE(m_Pixels.empty());
    EXPECT_EQ(At(30, 20), (std::vector<int>{88, 88, 88}));
    EXPECT_EQ(At(11, 11), (std::vector<int>{88, 88, 88}));
    EXPECT_EQ(At(5, 5), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(At(60, 20), (std::vector<int>{0, 0, 0}));
}

// The button's label in the built-in skin: the skin's light grey text (0.85 of white) over the
// button's grey, centred as the style's middle-centre alignment puts it, in the built-in font.
TEST_F(BuiltinSkinPicture, AButtonLabelIsLightGreyAndCentred)
{
    Repaint([] { OrvexEngine::GUI::Button(OrvexEngine::Rect(10, 10, 70, 40), ScriptString("HH")); });
    ASSERT_FALSE(m_Pixels.empty());
    int brightest = 0, lit = 0, notGrey = 0;
    long sumX = 0, sumY = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 80; ++x)
        {
            const std::vector<int> p = At(x, y);
            if (std::abs(p[0] - p[1]) > 1 || std::abs(p[1] - p[2]) > 1)
                ++notGrey;
            brightest = std::max(brightest, p[0]);
            if (p[0] > 150)
            {
                ++lit;
                sumX += x;
                sumY += y;
            }
        }
    EXPECT_EQ(notGrey, 0) << "grey text over a grey button";
    EXPECT_NEAR(brightest, 217, 2) << "the glyphs' solid parts take the skin's text colour";
    ASSERT_GT(lit, 10);
    EXPECT_NEAR(double(sumX) / lit, 45.0, 3.0) << "centred across the button";
    EXPECT_NEAR(double(sumY) / lit, 30.0, 4.0) << "centred down the button";
    EXPECT_EQ(At(12, 12), (std::vector<int>{88, 88, 88})) << "the corner keeps the background";
}
} // namespace
