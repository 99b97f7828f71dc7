#include <gtest/gtest.h>
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace
{
GUIContent TextContent(const char* text)
{
    GUIContent content;
    content.text = UTF16String(text);
    return content;
}

void WhitePixel(uint8_t* pixel, int, int, int, void*);

class GUIStyleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    // Any live object serves the text double as its font.
    void SetUp() override { font = CreateBuiltinTexture2D("font", 4, 4, kTexFormatRGBA32, WhitePixel, nullptr, 0, false); }
    void TearDown() override { DestroySingleObject(font); }

    Texture2D* font = nullptr;
    FixedWidthText text;
    TextMeshesScope textScope{&text};
    GUIStyle style;
};

TEST_F(GUIStyleTest, AnImageLeftOfTextShrinksToFitButNeverGrows)
{
    const GUIStyle::ContentRects r =
        style.CalcContentRects(Rectf(0, 0, 40, 20), Vector2f(64, 64), Vector2f(10, 16));
    EXPECT_FLOAT_EQ(r.imageScale, 0.3125f);
    EXPECT_FLOAT_EQ(r.image.width, 20);
    EXPECT_FLOAT_EQ(r.image.height, 20);
    EXPECT_FLOAT_EQ(r.text.x, 21); // one unit right of the image

    const GUIStyle::ContentRects small =
        style.CalcContentRects(Rectf(0, 0, 400, 200), Vector2f(8, 8), Vector2f(10, 16));
    EXPECT_FLOAT_EQ(small.imageScale, 1.0f);
    EXPECT_FLOAT_EQ(small.image.width, 8);
}

TEST_F(GUIStyleTest, AlignmentCentresTheBlockThenTheContentOffsetMovesIt)
{
    style.m_ImagePosition = kTextOnly;
    style.m_Alignment = 4;
    GUIStyle::ContentRects r = style.CalcContentRects(Rectf(0, 0, 100, 50), Vector2f(0, 0), Vector2f(20, 16));
    EXPECT_FLOAT_EQ(r.text.x, 40);
    EXPECT_FLOAT_EQ(r.text.y, 17);
    style.m_ContentOffset = Vector2f(3, -2);
    r = style.CalcContentRects(Rectf(0, 0, 100, 50), Vector2f(0, 0), Vector2f(20, 16));
    EXPECT_FLOAT_EQ(r.text.x, 43);
    EXPECT_FLOAT_EQ(r.text.y, 15);
}

struct MinMaxCase
{
    const char* text;
    bool wordWrap;
    float fixedWidth;
    float minWidth, maxWidth;
};

TEST_F(GUIStyleTest, MinMaxWidthFollowsWrappingAndFixedWidth)
{
    const MinMaxCase cases[] = {
        {"ab", true, 0, 20, 20},
        {"abcdefghij", true, 0, 32, 100},
        {"abcdefghij", false, 0, 100, 100},
        {"abcdefghij", true, 50, 50, 50},
        {"", false, 50, 50, 50},
    };
    for (const MinMaxCase& c : cases)
    {
        style.m_WordWrap = c.wordWrap;
        style.m_FixedWidth = c.fixedWidth;
        float minWidth = -1, maxWidth = -1;
        style.CalcMinMaxWidth(TextContent(c.text), minWidth, maxWidth);
        EXPECT_FLOAT_EQ(minWidth, c.minWidth) << c.text;
        EXPECT_FLOAT_EQ(maxWidth, c.maxWidth) << c.text;
    }
}

TEST_F(GUIStyleTest, SizesAddPaddingAndEmptyContentIsOneLineHigh)
{
    style.m_Padding = RectOffset(1, 2, 3, 4);
    const Vector2f size = style.CalcSize(TextContent("abc"));
    EXPECT_FLOAT_EQ(size.x, 33);
    EXPECT_FLOAT_EQ(size.y, 23);
    // Without a font the line is 0 high; the double's font lines are 16.
    EXPECT_FLOAT_EQ(style.CalcSize(GUIContent()).y, 7);
    text.font = font;
    const Vector2f empty = style.CalcSize(GUIContent());
    text.font = nullptr;
    EXPECT_FLOAT_EQ(empty.x, 3);
    EXPECT_FLOAT_EQ(empty.y, 23);
    style.m_WordWrap = true;
    EXPECT_FLOAT_EQ(style.CalcHeight(TextContent("abcdefghij"), 53), 2 * 16 + 7);
    style.m_FixedHeight = 12;
    EXPECT_FLOAT_EQ(style.CalcHeight(TextContent("abcdefghij"), 53), 12);
}

TEST(RectOffsetTest, AddsAndRemoves)
{
    const RectOffset offset(1, 2, 3, 4);
    EXPECT_EQ(offset.Add(Rectf(10, 10, 100, 50)), Rectf(9, 7, 103, 57));
    EXPECT_EQ(offset.Remove(Rectf(10, 10, 100, 50)), Rectf(11, 13, 97, 43));
}

class GUIStyleStateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CameraTestObjects::SetUpSuite();
        for (Texture2D*& t : textures)
        {
            t = CreateTexture2DForTest();
        }
    }
    static void TearDownTestSuite()
    {
        for (Texture2D*& t : textures)
        {
            DestroySingleObject(t);
            t = nullptr;
        }
        CameraTestObjects::TearDownSuite();
    }
    static Texture2D* CreateTexture2DForTest();
    static Texture2D* textures[GUIStyle::kStateCount];
};
Texture2D* GUIStyleStateTest::textures[GUIStyle::kStateCount] = {};
void WhitePixel(uint8_t* pixel, int, int, int, void*)
{
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
}

Texture2D* GUIStyleStateTest::CreateTexture2DForTest()
{
    return CreateBuiltinTexture2D("state", 4, 4, kTexFormatRGBA32, WhitePixel, nullptr, 0, false);
}

struct ChooseCase
{
    const char* name;
    unsigned backgrounds; // bit per state index
    bool hover, active, on, focus, enabled;
    int expected;
};

TEST_F(GUIStyleStateTest, TheDrawnStateFollowsTheFlagsAndFallsBack)
{
    const unsigned all = 0xFF;
    const ChooseCase cases[] = {
        {"hovered", all, true, false, false, false, true, GUIStyle::kHover},
        {"hovered without a hover background", all & ~(1u << GUIStyle::kHover), true, false, false, false, true,
         GUIStyle::kNormal},
        {"active and hovered", all, true, true, false, false, true, GUIStyle::kActive},
        {"active without hover", all, false, true, false, false, true, GUIStyle::kNormal},
        {"keyboard focus", all, false, false, false, true, true, GUIStyle::kFocused},
        {"disabled", all, true, true, false, true, false, GUIStyle::kNormal},
        {"on and hovered", all, true, false, true, false, true, GUIStyle::kOnHover},
        {"on and disabled", all, true, false, true, false, false, GUIStyle::kOnNormal},
        {"on without on-normal", 1u << GUIStyle::kNormal, false, false, true, false, true, GUIStyle::kNormal},
    };
    for (const ChooseCase& c : cases)
    {
        GUIStyle style;
        for (int i = 0; i < GUIStyle::kStateCount; ++i)
            if ((c.backgrounds & (1u << i)) != 0)
                style.m_States[i].background = PPtr<Texture2D>(textures[i]);
        EXPECT_EQ(style.ChooseState(c.hover, c.active, c.on, c.focus, c.enabled), c.expected) << c.name;
    }
}

class GUIControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    GUIManagerScope scope;
    FixedWidthText text;
    TextMeshesScope textScope{&text};
    GUIStyle style;
};

TEST_F(GUIControlsTest, ASpaceFlipsAFocusedToggleAndALabelDrawsOnlyOnRepaint)
{
    bool value = false;
    int toggleID = 0;
    int changed = -1;
    GUIContent label = TextContent("Ab");
    TestGUIScript script([&](ImmediateGUIState& state) {
        toggleID = GetControlID(state, 5, kFocusKeyboard);
        value = DoToggle(state, Rectf(0, 0, 50, 20), toggleID, value, GUIContent(), style);
        DoLabel(state, Rectf(0, 30, 50, 20), label, style);
        changed = state.m_OnGUIState.changed;
    });
    GUIBehaviourManager& manager = GetGUIBehaviourManager();
    manager.AddGUIScript(script);
    GUIEvent move = MakeMouseEvent(GUIEvent::MouseMove, 0, 0);
    manager.DoGUI(move, true);
    manager.GetSavedKeyboardState().keyboardControl = toggleID;
    GUIEvent space;
    space.type = GUIEvent::KeyDown;
    space.character = 32;
    manager.DoGUI(space, true);
    EXPECT_TRUE(value);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(space.type, int(GUIEvent::Used));
    EXPECT_TRUE(text.drawn.empty());

    // Any live object serves the text double as its font.
    Texture2D* font = CreateBuiltinTexture2D("font", 4, 4, kTexFormatRGBA32, WhitePixel, nullptr, 0, false);
    text.font = font;
    GUIEvent repaint = MakeMouseEvent(GUIEvent::Repaint, 0, 0);
    manager.DoGUI(repaint, false);
    EXPECT_TRUE(value);
    ASSERT_EQ(text.drawn.size(), 1u);
    EXPECT_EQ(text.drawn[0], Rectf(0, 30, 20, 16));
    manager.RemoveGUIScript(script);
    text.font = nullptr;
    DestroySingleObject(font);
}
} // namespace
