#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/ScriptFieldSpecialValues.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/Math/SystemClock.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/IMGUI/GUIProbeTest.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Runs the test's body as its OnGUI.
class GUIProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GUIProbe)
public:
    void OnGUI()
    {
        if (body)
            body();
    }
    static std::function<void()> body;
};
std::function<void()> GUIProbe::body;
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::GUIProbe, "Game.dll", "Game", "GUIProbe", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnGUI);
}

namespace GUIScriptTestsFile
{
namespace
{
using scriptapitest::RaisedMessage;
using scriptapitest::Raises;
using namespace OrvexEngine;
using scripttest::ScriptHostTest;

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.m_XMin, expected.m_XMin);
    EXPECT_FLOAT_EQ(actual.m_YMin, expected.m_YMin);
    EXPECT_FLOAT_EQ(actual.m_Width, expected.m_Width);
    EXPECT_FLOAT_EQ(actual.m_Height, expected.m_Height);
}

using GUIScriptTest = GUIProbeTest<Game::GUIProbe>;

TEST_F(GUIScriptTest, TheCurrentSkinsFontIsEveryStylesDefaultAndTheListenerHearsOfIt)
{
    ::Object* font = ::Object::Produce(ClassID(Font), 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(font, nullptr);
    ::Object* previousDefault = ::GUIStyle::GetDefaultFont();
    Ref<GUISkin> skin = MakeSkin();
    Ref<GUISkin> other = MakeSkin();
    ASSERT_TRUE(skin && other);
    int changes = 0;
    GUISkin::m_SkinChanged += decltype(GUISkin::m_SkinChanged)::OfCallable([&] { ++changes; });

    skin->set_font(Ref<OrvexEngine::Object>(static_cast<OrvexEngine::Object*>(WrapperOf(font).Get())));
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), previousDefault) << "a skin that is not current leaves the default";
    skin->MakeCurrent();
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), font);
    EXPECT_EQ(changes, 1);
    skin->set_font(Ref<OrvexEngine::Object>());
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), nullptr) << "the current skin's font applies at once";
    other->MakeCurrent();
    EXPECT_EQ(changes, 2);

    GUISkin::m_SkinChanged.Clear();
    ::GUIStyle::SetDefaultFont(previousDefault);
    DestroySingleObject(font);
}

TEST_F(GUIScriptTest, SkinOutsideOnGUIRaises)
{
    EXPECT_EQ(RaisedMessage<ArgumentException>([] { GUI::get_skin(); }),
              "You can only call GUI functions from inside OnGUI.");
    EXPECT_EQ(RaisedMessage<ArgumentException>(
                  [] {
                      GUI::Box(Rect(0, 0, 1, 1), OrvexEngine::GUIContent::get_none(),
                               OrvexEngine::GUIStyle::get_none());
                  }),
              "You can only call GUI functions from inside OnGUI.");
    // Outside OnGUI control IDs come from the running counter.
    const int32_t first = GUIUtility::GetControlID(1, OrvexEngine::FocusType::Passive);
    EXPECT_EQ(GUIUtility::GetControlID(1, OrvexEngine::FocusType::Passive), first + 1);
}

TEST_F(GUIScriptTest, ADisabledGUIReadsMouseDownAsIgnoreAndRepaintAsRepaint)
{
    std::vector<int> seen;
    AddProbe([&] {
        GetImmediateGUIState().m_OnGUIState.enabled = 0;
        EXPECT_FALSE(GUI::get_enabled());
        seen.push_back(int(Event::get_current()->get_type()));
    });
    Dispatch(GUIEvent::MouseDown, 5, 5);
    Dispatch(GUIEvent::Repaint);
    // Each dispatch runs a layout pass first.
    EXPECT_EQ(seen, (std::vector<int>{GUIEvent::Layout, 11, GUIEvent::Layout, 7}));
}

TEST_F(GUIScriptTest, AButtonClickedThroughTheScriptAPIReturnsTrueOnRelease)
{
    Ref<GUISkin> skin = MakeSkin();
    ASSERT_TRUE(skin);
    std::vector<bool> results;
    AddProbe([&] {
        GUI::set_skin(skin);
        const bool clicked = GUI::Button(Rect(10, 10, 100, 20), "Go");
        if (Event::get_current()->get_rawType() != EventType::Layout)
            results.push_back(clicked);
    });
    EXPECT_EQ(Dispatch(GUIEvent::MouseDown, 20, 15), int(GUIEvent::Used));
    EXPECT_EQ(Dispatch(GUIEvent::MouseUp, 20, 15), int(GUIEvent::Used));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GetGUIBehaviourManager().GetMouseUsed());
}

TEST_F(GUIScriptTest, AnExceptionInOnGUIIsLoggedAndTheClipStackClosed)
{
    AddProbe([] {
        OrvexEngine::GUIClip::Push(Rect(0, 0, 10, 10), Vector2(0, 0), Vector2(0, 0), false);
        throw InvalidOperationException("boom");
    });
    LogCapture log;
    Dispatch(GUIEvent::KeyDown);
    bool logged = false;
    for (const std::string& m : log.messages)
        logged = logged || m.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(GetImmediateGUIState().m_OnGUIDepth, 0);
    // An ExitGUIException ends the pass quietly.
    Game::GUIProbe::body = [] { throw ExitGUIException(); };
    LogCapture quiet;
    Dispatch(GUIEvent::KeyDown);
    EXPECT_TRUE(quiet.messages.empty());
}

TEST_F(GUIScriptTest, FindStyleIgnoresCaseAndCustomStylesHideBuiltIns)
{
    Ref<GUISkin> skin = MakeSkin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->FindStyle("BUTTON").Get(), skin->get_button().Get());
    EXPECT_EQ(skin->FindStyle("button").Get(), skin->get_button().Get());
    EXPECT_EQ(skin->get_customStyles().Length(), 1);
    Ref<OrvexEngine::GUIStyle> custom = NewScriptObject<OrvexEngine::GUIStyle>();
    custom->set_name("Box");
    ScriptArray<Ref<OrvexEngine::GUIStyle>> customs = ScriptArray<Ref<OrvexEngine::GUIStyle>>::New(1);
    customs.Set(0, custom);
    skin->set_customStyles(customs);
    EXPECT_EQ(skin->FindStyle("box").Get(), custom.Get());
    EXPECT_NE(skin->get_box().Get(), custom.Get());
    EXPECT_EQ(skin->FindStyle("nothing").Get(), nullptr);
    LogCapture log;
    Ref<OrvexEngine::GUIStyle> error = skin->GetStyle("nothing");
    EXPECT_EQ(error.Get(), GUISkin::get_error().Get());
    EXPECT_TRUE(error->get_stretchHeight());
}

struct SliderStep
{
    int type;
    float x;
    float expected;
};

TEST_F(GUIScriptTest, ASliderJumpsUnderThePressAndFollowsTheDrag)
{
    Ref<OrvexEngine::GUIStyle> trough = NewScriptObject<OrvexEngine::GUIStyle>();
    Ref<OrvexEngine::GUIStyle> thumb = NewScriptObject<OrvexEngine::GUIStyle>();
    thumb->m_Ptr->m_FixedWidth = 10;
    float value = 5;
    std::vector<float> values;
    float thumbX = -1;
    AddProbe([&] {
        const Rect position(0, 0, 110, 20);
        const int32_t id = GUIUtility::GetControlID(GUI::sliderHash, OrvexEngine::FocusType::Native, position);
        SliderHandler handler(position, value, 0, 0, 10, trough, thumb, true, id);
        thumbX = handler.ThumbRect().m_XMin;
        EXPECT_FLOAT_EQ(handler.ValuesPerPixel(), 10);
        value = GUI::Slider(position, value, 0, 0, 10, trough, thumb, true, id);
        if (Event::get_current()->get_rawType() != EventType::Layout)
            values.push_back(value);
    });
    Dispatch(GUIEvent::Repaint);
    EXPECT_FLOAT_EQ(thumbX, 50);
    const SliderStep steps[] = {
        {GUIEvent::MouseDown, 80, 7.5f},
        {GUIEvent::MouseDrag, 90, 8.5f},
        {GUIEvent::MouseUp, 90, 8.5f},
    };
    for (const SliderStep& step : steps)
    {
        values.clear();
        Dispatch(step.type, step.x, 10);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_FLOAT_EQ(values[0], step.expected) << step.type;
    }
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

TEST_F(GUIScriptTest, APressOnTheTroughPagesAtOnceThenOnlyWhenTheNextStepIsDue)
{
    Ref<OrvexEngine::GUIStyle> trough = NewScriptObject<OrvexEngine::GUIStyle>();
    Ref<OrvexEngine::GUIStyle> thumb = NewScriptObject<OrvexEngine::GUIStyle>();
    thumb->m_Ptr->m_FixedWidth = 10;
    float value = 2;
    std::vector<float> values;
    AddProbe([&] {
        const Rect position(0, 0, 110, 20);
        const int32_t id = GUIUtility::GetControlID(GUI::sliderHash, OrvexEngine::FocusType::Native, position);
        value = GUI::Slider(position, value, 2, 0, 10, trough, thumb, true, id);
        if (Event::get_current()->get_rawType() != EventType::Layout)
            values.push_back(value);
    });
    Dispatch(GUIEvent::MouseDown, 108, 10);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 3.8f) << "nine tenths of the thumb's size at once";
    EXPECT_NE(GUIUtility::get_hotControl(), 0);

    // Held still: nothing until the step time, then one more page.
    values.clear();
    Dispatch(GUIEvent::Repaint, 108, 10);
    Dispatch(GUIEvent::Repaint, 108, 10);
    GUI::nextScrollStepTime = SystemClock::get_now() - std::chrono::milliseconds(1);
    Dispatch(GUIEvent::Repaint, 108, 10);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 3.8f);
    EXPECT_FLOAT_EQ(values[1], 3.8f);
    EXPECT_FLOAT_EQ(values[2], 5.6f);
    EXPECT_GT(GUI::nextScrollStepTime, SystemClock::get_now()) << "the next step waits again";
    Dispatch(GUIEvent::MouseUp, 108, 10);
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
}

TEST_F(GUIScriptTest, SelectionGridRectanglesAndNearestRelease)
{
    Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
    const ScriptArray<Rect> rects =
        GUI::CalcMouseRects(Rect(0, 0, 100, 90), 5, 2, 50, 30, style, style, style, style, false);
    ExpectRect(rects[4], Rect(0, 60, 50, 30));
    EXPECT_EQ(GUI::GetButtonGridMouseSelection(rects, Vector2(1000, 65), true), 3);
    EXPECT_EQ(GUI::GetButtonGridMouseSelection(rects, Vector2(1000, 65), false), -1);
    EXPECT_EQ(GUI::GetButtonGridMouseSelection(rects, Vector2(5000, 5000), true), -1);
    // Margins 4/6 and 2/3 space the grid by max(6, 4) = 6 and max(2, 3) = 3.
    style->get_margin()->set_left(4);
    style->get_margin()->set_right(6);
    EXPECT_EQ(GUI::CalcTotalHorizSpacing(2, style, style, style, style), 6);
    EXPECT_EQ(GUI::CalcTotalHorizSpacing(4, style, style, style, style), 18);
}

TEST_F(GUIScriptTest, StyleHandlesRefuseOutOfRangeIndices)
{
    auto statePtr = reinterpret_cast<void* (*)(OrvexEngine::GUIStyle*, int32_t)>(
        ResolveInternalCall("OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)"));
    auto offsetPtr = reinterpret_cast<void* (*)(OrvexEngine::GUIStyle*, int32_t)>(
        ResolveInternalCall("OrvexEngine.GUIStyle::GetRectOffsetPtr(System.Int32)"));
    ASSERT_NE(statePtr, nullptr);
    ASSERT_NE(offsetPtr, nullptr);
    Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
    EXPECT_NE(statePtr(style.Get(), 7), nullptr);
    EXPECT_NE(offsetPtr(style.Get(), 3), nullptr);
    for (int32_t bad : {-1, 8})
        EXPECT_TRUE(Raises<IndexOutOfRangeException>([&] { statePtr(style.Get(), bad); }));
    for (int32_t bad : {-1, 4})
        EXPECT_TRUE(Raises<IndexOutOfRangeException>([&] { offsetPtr(style.Get(), bad); }));
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { statePtr(nullptr, 0); }), "GetRef");
}

// A script-field read copies a stored style into the record under a handle made before.
TEST_F(GUIScriptTest, AfterAReadTheNormalStateReadsItsBackgroundAgain)
{
    Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
    Ref<OrvexEngine::GUIStyleState> normal = style->get_normal();
    EXPECT_FALSE(normal->get_background());
    Ref<OrvexEngine::Texture2D> texture = NewScriptObject<OrvexEngine::Texture2D>(2, 2);
    style->m_Ptr->m_States[::GUIStyle::kNormal].background = PPtr<::Texture2D>(texture->GetInstanceID());
    CallGUIStyleAfterDeserialize(style.Get());
    EXPECT_EQ(style->get_normal().Get(), normal.Get());
    EXPECT_EQ(normal->get_background().Get(), texture.Get());
    style->m_Ptr->m_States[::GUIStyle::kNormal].background = PPtr<::Texture2D>();
    CallGUIStyleAfterDeserialize(style.Get());
    EXPECT_FALSE(normal->get_background());
    OrvexEngine::Object::DestroyImmediate(texture);
}

TEST_F(GUIScriptTest, RectOffsetAndStyleDefaults)
{
    Ref<OrvexEngine::RectOffset> offset = NewScriptObject<OrvexEngine::RectOffset>(1, 2, 3, 4);
    EXPECT_EQ(std::string(offset->ToString().View()), "RectOffset (l:1 r:2 t:3 b:4)");
    EXPECT_EQ(offset->get_horizontal(), 3);
    EXPECT_EQ(offset->get_vertical(), 7);
    ExpectRect(offset->Add(Rect(10, 10, 100, 50)), Rect(9, 7, 103, 57));
    ExpectRect(offset->Remove(Rect(10, 10, 100, 50)), Rect(11, 13, 97, 43));
    Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
    EXPECT_TRUE(style->get_stretchWidth());
    EXPECT_FALSE(style->get_stretchHeight());
    EXPECT_EQ(style->get_imagePosition(), OrvexEngine::ImagePosition::ImageLeft);
    Ref<OrvexEngine::RectOffset> margin = style->get_margin();
    EXPECT_EQ(style->get_margin().Get(), margin.Get());
    style->m_Ptr->m_Margin.left = 9;
    EXPECT_EQ(margin->get_left(), 9);
    style->set_name("box");
    EXPECT_EQ(std::string(style->ToString().View()), "GUIStyle 'box'");
    EXPECT_EQ(OrvexEngine::GUIContent::Temp("a").Get(), OrvexEngine::GUIContent::Temp("b").Get());
    EXPECT_EQ(std::string(OrvexEngine::GUIContent::Temp("b")->get_text().View()), "b");
}

TEST_F(GUIScriptTest, EventRecordsUseEqualityAndTheCurrentEventGuard)
{
    Ref<Event> a = NewScriptObject<Event>();
    Ref<Event> b = NewScriptObject<Event>();
    EXPECT_EQ(std::string(a->get_commandName().View()), "");
    a->m_Ptr->type = GUIEvent::KeyDown;
    b->m_Ptr->type = GUIEvent::KeyDown;
    a->m_Ptr->keyCode = b->m_Ptr->keyCode = 97;
    a->m_Ptr->modifiers = 32; // CapsLock only
    EXPECT_TRUE(a->Equals(Ref<ScriptingObject>(b)));
    b->m_Ptr->modifiers = 1;
    EXPECT_FALSE(a->Equals(Ref<ScriptingObject>(b)));
    a->m_Ptr->type = b->m_Ptr->type = GUIEvent::Repaint;
    a->m_Ptr->modifiers = b->m_Ptr->modifiers = 0;
    EXPECT_FALSE(a->Equals(Ref<ScriptingObject>(b)));
    EXPECT_EQ(a->GetHashCode(), 37);
    // A mouse event hashes its position's float bits: (0x3FC00000 ^ (0x3F000000 << 2)) * 37, then the
    // modifiers. (A move: presses outside the visible clip read as Ignore here.)
    b->m_Ptr->type = GUIEvent::MouseMove;
    b->m_Ptr->mousePosition = Vector2f(1.5f, 0.5f);
    EXPECT_EQ(b->GetHashCode(), 1254096896);
    b->m_Ptr->modifiers = 1;
    EXPECT_EQ(b->GetHashCode(), 1254096897);
    b->m_Ptr->modifiers = 0;
    a->Use();
    EXPECT_EQ(a->get_rawType(), EventType::Used);

    auto setNative = reinterpret_cast<void (*)(void*)>(ResolveInternalCall("OrvexEngine.Event::Internal_SetNativeEvent"));
    ASSERT_NE(setNative, nullptr);
    ImmediateGUIState& state = GetImmediateGUIState();
    GUIEvent* before = state.m_CurrentEvent;
    GUIEvent stray;
    EXPECT_TRUE(Raises<ArgumentException>([&] { setNative(&stray); }));
    EXPECT_TRUE(Raises<ArgumentException>([&] { setNative(nullptr); }));
    EXPECT_EQ(state.m_CurrentEvent, before);

    // Clean-up clears the record, so a second one frees nothing; a current record is replaced.
    auto cleanup = reinterpret_cast<void (*)(Event*)>(ResolveInternalCall("OrvexEngine.Event::Cleanup"));
    setNative(b->m_Ptr);
    EXPECT_EQ(state.m_CurrentEvent, b->m_Ptr);
    cleanup(b.Get());
    EXPECT_EQ(b->m_Ptr, nullptr);
    cleanup(b.Get());
    EXPECT_NE(state.m_CurrentEvent, nullptr);
    EXPECT_TRUE(state.m_OwnsCurrentEvent);
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { b->get_rawType(); }), "GetRef");
}
} // namespace

struct KeyTextCase
{
    int keyCode;
    char16_t character;
    int modifiers;
    const char* text;
};

TEST_F(GUIScriptTest, AKeyEventsTextNamesItsKey)
{
    const KeyTextCase cases[] = {
        {97, u'a', 0, "Event:KeyDown   Character:97   Modifiers:None   KeyCode:A"},
        {273, 0, 0, "Event:KeyDown   Character:\\0   Modifiers:None   KeyCode:UpArrow"},
        {309, 0, 0, "Event:KeyDown   Character:\\0   Modifiers:None   KeyCode:RightCommand"},
        {515, 0, 0, "Event:KeyDown   Character:\\0   Modifiers:None   KeyCode:515"},
    };
    for (const KeyTextCase& c : cases)
    {
        Ref<Event> event = NewScriptObject<Event>();
        event->m_Ptr->type = GUIEvent::KeyDown;
        event->m_Ptr->keyCode = c.keyCode;
        event->m_Ptr->character = c.character;
        event->m_Ptr->modifiers = c.modifiers;
        EXPECT_EQ(std::string(event->ToString().View()), c.text) << c.keyCode;
    }
}

TEST_F(GUIScriptTest, AWindowFunctionRunsUnderTheWindowSkinWhichIsThenRestored)
{
    Ref<GUISkin> outer = MakeSkin();
    Ref<GUISkin> window = MakeSkin();
    ASSERT_TRUE(outer && window);
    std::vector<int32_t> ids;
    std::vector<bool> underWindowSkin;
    const GUI::WindowFunction::Handler function = GUI::WindowFunction::OfCallable([&](int32_t id) {
        ids.push_back(id);
        underWindowSkin.push_back(GUI::get_skin().Get() == window.Get());
    });
    bool restored = false, keptWithoutOwnSkin = false;
    AddProbe([&] {
        if (Event::get_current()->get_rawType() == EventType::Layout)
            return;
        GUI::set_skin(outer);
        GUI::CallWindowDelegate(function, 7, window, 0, 0, 0, OrvexEngine::GUIStyle::get_none());
        restored = GUI::get_skin().Get() == outer.Get();
        GUI::CallWindowDelegate(function, 8, Ref<GUISkin>(), 0, 0, 0, OrvexEngine::GUIStyle::get_none());
        keptWithoutOwnSkin = GUI::get_skin().Get() == outer.Get();
    });
    Dispatch(GUIEvent::Repaint);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(underWindowSkin, (std::vector<bool>{true, false}));
    EXPECT_TRUE(restored);
    EXPECT_TRUE(keptWithoutOwnSkin);
}
} // namespace GUIScriptTestsFile
