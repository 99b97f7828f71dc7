#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GUILayoutSizers.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/IMGUI/GUIProbeTest.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Runs the test's body as its OnGUI, with automatic layout.
class GUILayoutProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayoutProbe)
public:
    void OnGUI()
    {
        if (body)
            body();
    }
    static std::function<void()> body;
};
std::function<void()> GUILayoutProbe::body;
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::GUILayoutProbe, "Game.dll", "Game", "GUILayoutProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnGUI);
}

namespace GUILayoutTestsFile
{
namespace
{
using scriptapitest::RaisedMessage;
using scriptapitest::Raises;
using namespace OrvexEngine;
using scripttest::ScriptHostTest;
typedef OrvexEngine::GUIStyle Style;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = "")
{
    EXPECT_FLOAT_EQ(actual.m_XMin, expected.m_XMin) << what;
    EXPECT_FLOAT_EQ(actual.m_YMin, expected.m_YMin) << what;
    EXPECT_FLOAT_EQ(actual.m_Width, expected.m_Width) << what;
    EXPECT_FLOAT_EQ(actual.m_Height, expected.m_Height) << what;
}

bool IsRepaint()
{
    return Event::get_current()->get_type() == EventType::Repaint;
}

class GUILayoutTest : public GUIProbeTest<Game::GUILayoutProbe>
{
protected:
    // A style that does not stretch, with the given margins.
    static Ref<Style> FixedStyle(int left = 0, int right = 0, int top = 0, int bottom = 0)
    {
        Ref<Style> style = NewScriptObject<Style>();
        style->set_stretchWidth(false);
        style->set_stretchHeight(false);
        style->get_margin()->set_left(left);
        style->get_margin()->set_right(right);
        style->get_margin()->set_top(top);
        style->get_margin()->set_bottom(bottom);
        return style;
    }

    static Ref<GUILayoutEntry> Entry(float minW, float maxW, float minH, float maxH, const Ref<Style>& style)
    {
        return NewScriptObject<GUILayoutEntry>(minW, maxW, minH, maxH, style);
    }

    // Lays a tree out as a top-level layout does.
    static void LayOut(GUILayoutGroup& group, float width, float height)
    {
        group.CalcWidth();
        group.SetHorizontal(0, width);
        group.CalcHeight();
        group.SetVertical(0, height);
    }
};

struct StretchCase
{
    float width;
    float x[3];
    float w;
};

TEST_F(GUILayoutTest, StretchingChildrenShareTheWidthBetweenMinimumMaximumAndStretch)
{
    const StretchCase cases[] = {
        {60, {0, 20, 40}, 20}, // beyond the total maximum: 10 each plus 10 extra
        {25, {0, 8, 17}, 8},   // between minimum and maximum: scale 2/3, 8.33 rounded
        {10, {0, 5, 10}, 5},   // below the total minimum the children keep their minimum
    };
    for (const StretchCase& c : cases)
    {
        Ref<GUILayoutGroup> row = NewScriptObject<GUILayoutGroup>();
        row->isVertical = false;
        Ref<Style> stretching = NewScriptObject<Style>();
        for (int i = 0; i < 3; ++i)
            row->Add(Entry(5, 10, 10, 10, stretching));
        LayOut(*row, c.width, 10);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(row->entries[size_t(i)]->rect.m_XMin, c.x[i]) << c.width << " child " << i;
            EXPECT_FLOAT_EQ(row->entries[size_t(i)]->rect.m_Width, c.w) << c.width << " child " << i;
        }
    }
}

struct MarginCase
{
    int spacing;
    float secondX;
};

TEST_F(GUILayoutTest, NeighbouringMarginsCollapseToTheLargerAndSpacingAdds)
{
    for (const MarginCase c : {MarginCase{0, 16}, MarginCase{2, 18}})
    {
        Ref<GUILayoutGroup> row = NewScriptObject<GUILayoutGroup>();
        row->isVertical = false;
        row->ApplyOptions(LayoutOptions({NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::spacing,
                                                                           ScriptValue(int32_t(c.spacing)))}));
        row->Add(Entry(10, 10, 10, 10, FixedStyle(0, 4)));
        row->Add(Entry(10, 10, 10, 10, FixedStyle(6, 0)));
        LayOut(*row, 100, 10);
        // The first child ends at 10; the gap is max(4, 6) = 6, then the spacing.
        EXPECT_FLOAT_EQ(row->entries[1]->rect.m_XMin, c.secondX) << c.spacing;
        EXPECT_FLOAT_EQ(row->spacing, float(c.spacing));
    }
}

TEST_F(GUILayoutTest, AStylelessColumnTakesTheMarginsItsChildrenShare)
{
    Ref<GUILayoutGroup> column = NewScriptObject<GUILayoutGroup>();
    column->Add(Entry(20, 20, 10, 10, FixedStyle(5, 2, 0, 0)));
    column->Add(Entry(30, 30, 10, 10, FixedStyle(5, 7, 0, 0)));
    column->CalcWidth();
    EXPECT_EQ(column->get_margin()->get_left(), 5);
    EXPECT_EQ(column->get_margin()->get_right(), 2);
    // Widest child with its own margins (5 + 30 + 7) less the shared ones (5 + 2).
    EXPECT_FLOAT_EQ(column->minWidth, 35);
    column->SetHorizontal(40, 100);
    EXPECT_FLOAT_EQ(column->entries[0]->rect.m_XMin, 40);
    EXPECT_FLOAT_EQ(column->entries[1]->rect.m_XMin, 40);

    // A width option keeps the vertical margins inside but still moves the horizontal ones out.
    Ref<GUILayoutGroup> sized = NewScriptObject<GUILayoutGroup>();
    sized->ApplyOptions(LayoutOptions({GUILayout::Width(50)}));
    EXPECT_TRUE(sized->userSpecifiedHeight);
    EXPECT_FALSE(sized->userSpecifiedWidth);
    sized->Add(Entry(20, 20, 10, 10, FixedStyle(3, 3, 4, 4)));
    sized->CalcWidth();
    sized->CalcHeight();
    EXPECT_EQ(sized->get_margin()->get_left(), 3);
    EXPECT_FLOAT_EQ(sized->minHeight, 18);
    EXPECT_EQ(sized->stretchWidth, 0);
}

TEST_F(GUILayoutTest, GroupSizeRules)
{
    // An empty group is its padding; its SetVertical only sets its own rectangle.
    Ref<Style> padded = FixedStyle();
    padded->get_padding()->set_left(3);
    padded->get_padding()->set_right(4);
    Ref<GUILayoutGroup> empty = NewScriptObject<GUILayoutGroup>();
    empty->set_style(padded);
    empty->CalcWidth();
    EXPECT_FLOAT_EQ(empty->minWidth, 7);
    EXPECT_FLOAT_EQ(empty->maxWidth, 7);
    empty->SetVertical(5, 9);
    ExpectRect(empty->rect, Rect(0, 5, 0, 9));

    // A fixed width style wins over the children.
    Ref<Style> fixed = FixedStyle();
    fixed->m_Ptr->m_FixedWidth = 120;
    Ref<GUILayoutGroup> g = NewScriptObject<GUILayoutGroup>();
    g->set_style(fixed);
    g->Add(Entry(300, 300, 10, 10, FixedStyle()));
    g->CalcWidth();
    EXPECT_FLOAT_EQ(g->minWidth, 120);
    EXPECT_FLOAT_EQ(g->maxWidth, 120);
    EXPECT_EQ(g->stretchWidth, 0);

    // A maximum set by an option is raised to the minimum and stops the stretch.
    Ref<GUILayoutGroup> capped = NewScriptObject<GUILayoutGroup>();
    capped->ApplyOptions(LayoutOptions(
        {NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::maxWidth, ScriptValue(10.0f))}));
    capped->Add(Entry(40, 40, 10, 10, NewScriptObject<Style>()));
    capped->CalcWidth();
    EXPECT_FLOAT_EQ(capped->maxWidth, 40);
    EXPECT_EQ(capped->stretchWidth, 0);

    // Halves round away from zero.
    Ref<GUILayoutGroup> row = NewScriptObject<GUILayoutGroup>();
    row->isVertical = false;
    row->Add(Entry(0, 0, 1, 1, FixedStyle()));
    row->CalcWidth();
    row->SetHorizontal(10.5f, 0);
    EXPECT_FLOAT_EQ(row->entries[0]->rect.m_XMin, 11);
    row->SetHorizontal(11.5f, 0);
    EXPECT_FLOAT_EQ(row->entries[0]->rect.m_XMin, 12);
}

struct OptionCase
{
    GUILayoutOption::Type type;
    ScriptValue value;
    float minWidth, maxWidth, minHeight, maxHeight;
    int stretchWidth;
};

TEST_F(GUILayoutTest, OptionsApplyInOrderAndCheckTheirBoxedType)
{
    using T = GUILayoutOption::Type;
    const OptionCase cases[] = {
        {T::fixedWidth, ScriptValue(80.0f), 80, 80, 10, 20, 0},
        {T::minWidth, ScriptValue(50.0f), 50, 50, 10, 20, 1},
        {T::maxWidth, ScriptValue(2.0f), 2, 2, 10, 20, 0},
        {T::minHeight, ScriptValue(30.0f), 5, 40, 30, 30, 1},
        {T::maxHeight, ScriptValue(4.0f), 5, 40, 4, 4, 1},
        {T::stretchWidth, ScriptValue(int32_t(3)), 5, 40, 10, 20, 3},
        {T::alignMiddle, ScriptValue(), 5, 40, 10, 20, 1},
        {T::equalSize, ScriptValue(), 5, 40, 10, 20, 1},
    };
    for (const OptionCase& c : cases)
    {
        Ref<GUILayoutEntry> e = NewScriptObject<GUILayoutEntry>(
            5, 40, 10, 20, NewScriptObject<Style>(), LayoutOptions({NewScriptObject<GUILayoutOption>(c.type, c.value)}));
        EXPECT_FLOAT_EQ(e->minWidth, c.minWidth) << int(c.type);
        EXPECT_FLOAT_EQ(e->maxWidth, c.maxWidth) << int(c.type);
        EXPECT_FLOAT_EQ(e->minHeight, c.minHeight) << int(c.type);
        EXPECT_FLOAT_EQ(e->maxHeight, c.maxHeight) << int(c.type);
        EXPECT_EQ(e->stretchWidth, c.stretchWidth) << int(c.type);
    }
    // The later of two widths wins.
    Ref<GUILayoutEntry> twice = NewScriptObject<GUILayoutEntry>(
        0, 0, 0, 0, NewScriptObject<Style>(), LayoutOptions({GUILayout::Width(10), GUILayout::Width(30)}));
    EXPECT_FLOAT_EQ(twice->minWidth, 30);
    // An int where a float belongs, or none at all; the options before it already applied.
    Ref<GUILayoutEntry> e = NewScriptObject<GUILayoutEntry>(0, 0, 0, 0, NewScriptObject<Style>());
    EXPECT_TRUE(Raises<InvalidCastException>(
        [&]
        {
            e->ApplyOptions(LayoutOptions(
                {GUILayout::Height(7), NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::fixedWidth,
                                                                        ScriptValue(int32_t(3)))}));
        }));
    EXPECT_FLOAT_EQ(e->minHeight, 7);
    EXPECT_TRUE(Raises<NullReferenceException>(
        [&]
        {
            e->ApplyOptions(LayoutOptions(
                {NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::stretchHeight, ScriptValue())}));
        }));
    EXPECT_TRUE(Raises<NullReferenceException>(
        [] { NewScriptObject<GUILayoutEntry>(0, 0, 0, 0, Ref<Style>(), GUILayoutOptions()); }));
}


ScriptArray<Ref<OrvexEngine::GUIContent>> Contents(int count)
{
    ScriptArray<ScriptString> texts = ScriptArray<ScriptString>::New(count);
    for (int i = 0; i < count; ++i)
        texts.Set(i, ScriptString("b"));
    return OrvexEngine::GUIContent::Temp(texts);
}

TEST_F(GUILayoutTest, GridSizerSpacesByTheLargerMarginAndSplitsAGivenWidth)
{
    // Five buttons, two a row: three rows; margins 4/6 across and 2/3 down share the larger.
    Ref<Style> button = FixedStyle(4, 6, 2, 3);
    button->m_Ptr->m_FixedWidth = 20;
    button->m_Ptr->m_FixedHeight = 10;
    Ref<Style> plain = FixedStyle();
    Ref<GUIGridSizer> spaced, split, empty;
    Rect laidOut;
    AddProbe([&] {
        GUILayoutGroup& top = *CurrentLayoutCache().topLevel;
        const Rect r1 = GUIGridSizer::GetRect(Contents(5), 2, button, GUILayoutOptions());
        const Rect r2 = GUIGridSizer::GetRect(Contents(6), 4, plain, LayoutOptions({GUILayout::Width(200)}));
        GUIGridSizer::GetRect(Contents(0), 3, plain, GUILayoutOptions());
        if (Event::get_current()->get_type() == EventType::Layout)
        {
            ExpectRect(r1, Rect(0, 0, 0, 0));
            spaced = Ref<GUIGridSizer>(static_cast<GUIGridSizer*>(top.entries[0].Get()));
            split = Ref<GUIGridSizer>(static_cast<GUIGridSizer*>(top.entries[1].Get()));
            empty = Ref<GUIGridSizer>(static_cast<GUIGridSizer*>(top.entries[2].Get()));
        }
        else
            laidOut = r2;
    });
    Dispatch(GUIEvent::Repaint);
    ASSERT_TRUE(spaced && split && empty);
    EXPECT_FLOAT_EQ(spaced->minWidth, 20 * 2 + 6);
    EXPECT_FLOAT_EQ(spaced->minHeight, 10 * 3 + 3 * 2);
    EXPECT_FLOAT_EQ(split->minButtonWidth, 50);
    EXPECT_FLOAT_EQ(split->maxButtonWidth, 50);
    const float ch = plain->CalcSize(Contents(1).Get(0)).y;
    EXPECT_FLOAT_EQ(split->minHeight, ch * 2);
    EXPECT_FLOAT_EQ(laidOut.m_Width, 200);
    EXPECT_FLOAT_EQ(empty->minWidth, 0);
    EXPECT_FLOAT_EQ(empty->maxHeight, 0);
}

TEST_F(GUILayoutTest, AScrollGroupKeepsItsContentWideAndAsksForABar)
{
    Ref<GUIScrollGroup> scroll = NewScriptObject<GUIScrollGroup>();
    Ref<Style> bar = FixedStyle(0, 0, 2, 0);
    bar->m_Ptr->m_FixedHeight = 15;
    bar->m_Ptr->m_FixedWidth = 15;
    scroll->horizontalScrollbar = bar;
    scroll->verticalScrollbar = bar;
    scroll->Add(Entry(500, 500, 20, 20, FixedStyle()));
    scroll->CalcWidth();
    EXPECT_FLOAT_EQ(scroll->minWidth, 32);
    EXPECT_FLOAT_EQ(scroll->calcMinWidth, 500);
    scroll->SetHorizontal(0, 300);
    EXPECT_TRUE(scroll->needsHorizontalScrollbar);
    EXPECT_FLOAT_EQ(scroll->rect.m_Width, 300);
    EXPECT_FLOAT_EQ(scroll->entries[0]->rect.m_Width, 500);
    EXPECT_FLOAT_EQ(scroll->clientWidth, 500);
    scroll->CalcHeight();
    // The bar's height and top margin come on top of the content.
    EXPECT_FLOAT_EQ(scroll->calcMinHeight, 20);
    EXPECT_FLOAT_EQ(scroll->maxHeight, 20 + 17);
    scroll->SetVertical(0, 100);
    EXPECT_FLOAT_EQ(scroll->clientHeight, 100 - 17);

    // Content that fits needs no bar; a null bar style where one is needed fails plainly.
    Ref<GUIScrollGroup> fits = NewScriptObject<GUIScrollGroup>();
    fits->Add(Entry(100, 100, 20, 20, FixedStyle()));
    fits->CalcWidth();
    fits->SetHorizontal(0, 300);
    EXPECT_FALSE(fits->needsHorizontalScrollbar);
    EXPECT_FLOAT_EQ(fits->clientWidth, 300);
    fits->needsVerticalScrollbar = true;
    EXPECT_TRUE(Raises<NullReferenceException>([&] { fits->SetHorizontal(0, 300); }));
}

TEST_F(GUILayoutTest, AWrappedLabelWithAFixedHeightKeepsIt)
{
    Ref<Style> wrapped = FixedStyle();
    wrapped->m_Ptr->m_WordWrap = true;
    Ref<GUIWordWrapSizer> sizer = NewScriptObject<GUIWordWrapSizer>(
        wrapped, OrvexEngine::GUIContent::Temp("some words to wrap"),
        LayoutOptions({GUILayout::Width(30), GUILayout::Height(40)}));
    for (float width : {30.0f, 300.0f})
    {
        sizer->CalcWidth();
        sizer->SetHorizontal(0, width);
        sizer->CalcHeight();
        EXPECT_FLOAT_EQ(sizer->minHeight, 40) << width;
        EXPECT_FLOAT_EQ(sizer->maxHeight, 40) << width;
    }
    EXPECT_TRUE(Raises<NullReferenceException>(
        []
        {
            NewScriptObject<GUIWordWrapSizer>(NewScriptObject<Style>(), Ref<OrvexEngine::GUIContent>(),
                                              GUILayoutOptions());
        }));
}

TEST_F(GUILayoutTest, ControlsGetPlaceholdersInTheLayoutEventAndTheirRectanglesAfter)
{
    Ref<GUISkin> skin = MakeSkin();
    ASSERT_TRUE(skin);
    Ref<Style> plain = FixedStyle();
    std::vector<Rect> layoutRects, repaintRects;
    AddProbe([&] {
        GUI::set_skin(skin);
        std::vector<Rect>& into = IsRepaint() ? repaintRects : layoutRects;
        into.push_back(GUILayoutUtility::GetRect(OrvexEngine::GUIContent::Temp("Ab"), skin->get_label(),
                                                 LayoutOptions({GUILayout::Width(80), GUILayout::Height(20)})));
        GUILayout::BeginHorizontal();
        into.push_back(GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), plain,
                                                 LayoutOptions({GUILayout::Width(30), GUILayout::Height(10)})));
        into.push_back(GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), plain,
                                                 LayoutOptions({GUILayout::Width(40), GUILayout::Height(10)})));
        GUILayout::EndHorizontal();
        GUILayout::Label("x", LayoutOptions({GUILayout::Width(10)}));
    });
    Dispatch(GUIEvent::Repaint);
    ASSERT_EQ(layoutRects.size(), 3u);
    for (const Rect& r : layoutRects)
        ExpectRect(r, Rect(0, 0, 1, 1));
    ASSERT_EQ(repaintRects.size(), 3u);
    const int labelBottom = skin->get_label()->get_margin()->get_bottom();
    EXPECT_FLOAT_EQ(repaintRects[0].m_Width, 80);
    EXPECT_FLOAT_EQ(repaintRects[0].m_Height, 20);
    // The row's children go left to right, below the label.
    EXPECT_FLOAT_EQ(repaintRects[1].m_Width, 30);
    EXPECT_FLOAT_EQ(repaintRects[2].m_XMin, repaintRects[1].m_XMin + 30);
    EXPECT_FLOAT_EQ(repaintRects[2].m_YMin, repaintRects[1].m_YMin);
    EXPECT_GE(repaintRects[1].m_YMin, 20.0f + float(labelBottom));
}

TEST_F(GUILayoutTest, AnAreaIsLaidOutAtItsOwnRectangleWithControlsFromItsCorner)
{
    Ref<Style> plain = FixedStyle();
    Rect inside, area;
    AddProbe([&] {
        GUILayout::BeginArea(Rect(100, 50, 200, 80), plain);
        const Rect r = GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), plain,
                                                 LayoutOptions({GUILayout::Width(30), GUILayout::Height(10)}));
        GUILayout::EndArea();
        if (IsRepaint())
        {
            inside = r;
            area = CurrentLayoutCache().windows->entries.at(0)->rect;
        }
    });
    Dispatch(GUIEvent::Repaint);
    ExpectRect(area, Rect(100, 50, 200, 80), "area");
    ExpectRect(inside, Rect(0, 0, 30, 10), "control");
}

TEST_F(GUILayoutTest, CallsThatDifferBetweenThePassesRaise)
{
    Ref<Style> plain = FixedStyle();
    std::string extra, mismatch, badType;
    AddProbe([&] {
        auto rect = [&] { GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), plain, GUILayoutOptions()); };
        rect();
        rect();
        if (!IsRepaint())
        {
            badType = RaisedMessage<ArgumentException>(
                [&] { GUILayoutUtility::BeginLayoutArea(plain, GUILayoutEntry::StaticClass()); });
            return;
        }
        extra = RaisedMessage<ArgumentException>(rect);
        GUILayoutGroup& top = *CurrentLayoutCache().topLevel;
        top.ResetCursor();
        mismatch = RaisedMessage<ArgumentException>(
            [&] {
                GUILayoutUtility::BeginLayoutGroup(plain, GUILayoutOptions(), GUILayoutGroup::StaticClass());
            });
    });
    Dispatch(GUIEvent::Repaint);
    EXPECT_EQ(extra, "Getting control 2's position in a group with only 2 controls when doing Repaint\nAborting");
    EXPECT_EQ(mismatch, "GUILayout: Mismatched LayoutGroup.Repaint");
    EXPECT_EQ(badType, "LayoutType needs to be of type GUILayoutGroup");
    EXPECT_EQ(RaisedMessage<ArgumentException>(
                  [] {
                      GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), Style::get_none(),
                                                GUILayoutOptions());
                  }),
              "You can only call GUI functions from inside OnGUI.");
}

TEST_F(GUILayoutTest, TheSpaceStyleIsOneStyleThatNeverStretchesAcross)
{
    Ref<Style> first = GUILayoutUtility::get_spaceStyle();
    first->set_stretchWidth(true);
    Ref<Style> second = GUILayoutUtility::get_spaceStyle();
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_FALSE(second->get_stretchWidth());
    // A space entry adds its size but no margins or spacing.
    Ref<GUILayoutGroup> row = NewScriptObject<GUILayoutGroup>();
    row->isVertical = false;
    row->spacing = 3;
    row->Add(Entry(10, 10, 1, 1, FixedStyle(0, 4)));
    row->Add(Entry(7, 7, 1, 1, second));
    row->Add(Entry(10, 10, 1, 1, FixedStyle(6, 0)));
    row->CalcWidth();
    EXPECT_FLOAT_EQ(row->minWidth, 10 + 7 + 10 + 3 + 6);
    GUILayoutUtility::EndGroup("anything");
}

TEST_F(GUILayoutTest, ToStringListsTheTreeIndented)
{
    Ref<GUILayoutGroup> g = NewScriptObject<GUILayoutGroup>();
    Ref<Style> named = FixedStyle();
    named->set_name("box");
    g->Add(Entry(1, 2.5f, 3, 4, named));
    EXPECT_EQ(std::string(g->ToString().View()),
              "OrvexEngine.GUILayoutGroup- (x:0-0, y:0-0)   -   W: 0-0+, H: 0-0 Margins: 100 {\n"
              "    OrvexEngine.GUILayoutEntry-box (x:0-0, y:0-0)   -   W: 1-2.5, H: 3-4\n}");
    EXPECT_EQ(GUILayoutEntry::indent, 0);
}
} // namespace

namespace
{
TEST_F(GUILayoutTest, AWindowLaysItsOwnTreeOutAtItsForcedSize)
{
    Ref<Style> stretching = NewScriptObject<Style>();
    Rect inWindow, outside;
    const GUI::WindowFunction::Handler function = GUI::WindowFunction::OfCallable([&](int32_t) {
        const Rect r = GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), stretching,
                                                 LayoutOptions({GUILayout::Height(10)}));
        if (IsRepaint())
            inWindow = r;
    });
    AddProbe([&] {
        const Rect before = GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), FixedStyle(),
                                                      LayoutOptions({GUILayout::Width(30), GUILayout::Height(10)}));
        GUI::CallWindowDelegate(function, 5, Ref<GUISkin>(), 1, 120, 40, Style::get_none());
        // The owner's tree is selected again after the window.
        GUILayoutUtility::SelectIDList(GUIUtility::s_OriginalID, false);
        if (IsRepaint())
            outside = before;
    });
    Dispatch(GUIEvent::Repaint);
    EXPECT_FLOAT_EQ(inWindow.m_Width, 120);
    EXPECT_FLOAT_EQ(inWindow.m_Height, 10);
    ExpectRect(outside, Rect(0, 0, 30, 10));
    EXPECT_EQ(GUILayoutUtility::storedWindows.count(5), 1u);
}

TEST_F(GUILayoutTest, EachOwnerKeepsItsOwnTree)
{
    // Two trees built under two ids; the repaint reads them in the other order.
    Ref<Style> plain = FixedStyle();
    std::vector<Rect> seen;
    AddProbe([&] {
        const bool repaint = IsRepaint();
        for (int owner : repaint ? std::vector<int>{702, 701} : std::vector<int>{701, 702})
        {
            GUILayoutUtility::SelectIDList(owner, false);
            GUILayoutUtility::Begin(owner);
            const float width = owner == 701 ? 11.0f : 22.0f;
            const Rect r = GUILayoutUtility::GetRect(OrvexEngine::GUIContent::get_none(), plain,
                                                     LayoutOptions({GUILayout::Width(width), GUILayout::Height(5)}));
            if (!repaint)
                GUILayoutUtility::Layout();
            else
                seen.push_back(r);
        }
        GUILayoutUtility::SelectIDList(GUIUtility::s_OriginalID, false);
    });
    Dispatch(GUIEvent::Repaint);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].m_Width, 22);
    EXPECT_FLOAT_EQ(seen[1].m_Width, 11);
}
} // namespace

namespace
{
TEST_F(GUILayoutTest, ALayoutThatFailsAtTheEndOfOnGUIIsLoggedAndTheNextPassRuns)
{
    // A scroll group that needs its vertical bar but has no style for it fails in the layout
    // that ends the layout event.
    int passes = 0;
    AddProbe([&] {
        ++passes;
        if (Event::get_current()->get_type() != EventType::Layout || passes > 1)
            return;
        Ref<GUIScrollGroup> scroll = NewScriptObject<GUIScrollGroup>();
        scroll->needsVerticalScrollbar = true;
        CurrentLayoutCache().topLevel->Add(scroll);
    });
    LogCapture log;
    Dispatch(GUIEvent::Repaint);
    bool logged = false;
    for (const std::string& m : log.messages)
        logged = logged || m.find("NullReferenceException") != std::string::npos;
    EXPECT_TRUE(logged);
    Dispatch(GUIEvent::Repaint);
    EXPECT_GE(passes, 3);
}
} // namespace
} // namespace GUILayoutTestsFile
