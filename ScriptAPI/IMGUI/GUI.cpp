#include "ScriptAPI/IMGUI/GUI.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include <algorithm>
#include <cmath>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/Math/SystemClock.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_GUI_CALL(name) "OrvexEngine.GUI::" name

InternalCallBinding<void(bool)> gSetChanged(ORVEX_GUI_CALL("set_changed(System.Boolean)"));
InternalCallBinding<bool()> gGetEnabled(ORVEX_GUI_CALL("get_enabled()"));
InternalCallBinding<void(const ScriptString&)> gSetTooltip(ORVEX_GUI_CALL("Internal_SetTooltip(System.String)"));
InternalCallBinding<bool()> gGetUsePageScrollbars(ORVEX_GUI_CALL("get_usePageScrollbars()"));
InternalCallBinding<void()> gRepaintEditorWindow(ORVEX_GUI_CALL("InternalRepaintEditorWindow()"));
InternalCallBinding<void(const Rect&, const GUIContent*, void*)> gDoLabel(
    ORVEX_GUI_CALL("INTERNAL_CALL_DoLabel(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)"));
InternalCallBinding<bool(const Rect&, const GUIContent*, void*)> gDoButton(
    ORVEX_GUI_CALL("INTERNAL_CALL_DoButton(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)"));
InternalCallBinding<bool(const Rect&, int32_t, bool, const GUIContent*, void*)> gDoToggle(ORVEX_GUI_CALL(
    "INTERNAL_CALL_DoToggle(OrvexEngine.Rect&,System.Int32,System.Boolean,OrvexEngine.GUIContent,System.IntPtr)"));

bool Contains(const Rect& r, const Vector2& p)
{
    return p.x >= r.m_XMin && p.x < r.m_XMin + r.m_Width && p.y >= r.m_YMin && p.y < r.m_YMin + r.m_Height;
}

// Rounds to the nearest whole number, halves away from zero.
float RoundAway(float v)
{
    return std::round(v);
}

void* StylePtr(const Ref<GUIStyle>& style)
{
    if (style.Get() == nullptr)
        throw NullReferenceException("");
    return style->m_Ptr;
}

const Ref<GUIStyle>& SkinStyle(GUISkin::StyleSlot slot)
{
    if (!GUI::s_Skin)
        throw NullReferenceException("");
    return GUI::s_Skin->GetSlot(slot);
}

Ref<Event> CurrentEvent()
{
    Ref<Event> event = Event::get_current();
    if (event.Get() == nullptr)
        throw NullReferenceException("");
    return event;
}
} // namespace

int32_t GUI::boxHash = ScriptString("Box").GetHashCode();
int32_t GUI::repeatButtonHash = ScriptString("repeatButton").GetHashCode();
int32_t GUI::toggleHash = ScriptString("Toggle").GetHashCode();
int32_t GUI::buttonGridHash = ScriptString("ButtonGrid").GetHashCode();
int32_t GUI::sliderHash = ScriptString("Slider").GetHashCode();
int32_t GUI::beginGroupHash = ScriptString("BeginGroup").GetHashCode();
int32_t GUI::scrollviewHash = ScriptString("scrollView").GetHashCode();
Ref<GUISkin> GUI::s_Skin;
std::chrono::system_clock::time_point GUI::nextScrollStepTime = SystemClock::get_now();
int32_t GUI::scrollTroughSide = 0;

const Ref<GUISkin>& GUI::get_skin()
{
    GUIUtility::CheckOnGUI();
    return s_Skin;
}

void GUI::set_skin(const Ref<GUISkin>& value)
{
    GUIUtility::CheckOnGUI();
    Ref<GUISkin> skin = value;
    if (!skin)
        skin = GUIUtility::GetDefaultSkin();
    s_Skin = skin;
    if (skin)
        skin->MakeCurrent();
}

void GUI::set_changed(bool value)
{
    gSetChanged(value);
}

bool GUI::get_enabled()
{
    return gGetEnabled();
}

void GUI::set_tooltip(const ScriptString& value)
{
    gSetTooltip(value);
}

bool GUI::get_usePageScrollbars()
{
    return gGetUsePageScrollbars();
}

void GUI::InternalRepaintEditorWindow()
{
    gRepaintEditorWindow();
}

void GUI::Label(const Rect& position, const ScriptString& text)
{
    Label(position, GUIContent::Temp(text), SkinStyle(GUISkin::kLabel));
}

void GUI::Label(const Rect& position, const ScriptString& text, const Ref<GUIStyle>& style)
{
    Label(position, GUIContent::Temp(text), style);
}

void GUI::Label(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    DoLabel(position, content, StylePtr(style));
}

void GUI::DoLabel(const Rect& position, const Ref<GUIContent>& content, void* style)
{
    gDoLabel(position, content.Get(), style);
}

void GUI::Box(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(boxHash, FocusType::Passive);
    if (CurrentEvent()->get_type() == EventType::Repaint)
    {
        if (!style)
            throw NullReferenceException("");
        style->Draw(position, content, id, false);
    }
}

bool GUI::Button(const Rect& position, const ScriptString& text)
{
    return DoButton(position, GUIContent::Temp(text), StylePtr(SkinStyle(GUISkin::kButton)));
}

bool GUI::DoButton(const Rect& position, const Ref<GUIContent>& content, void* style)
{
    return gDoButton(position, content.Get(), style);
}

bool GUI::Toggle(const Rect& position, bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    return DoToggle(position, GUIUtility::GetControlID(toggleHash, FocusType::Native, position), value, content,
                    style);
}

bool GUI::DoToggle(const Rect& position, int32_t id, bool value, const Ref<GUIContent>& content,
                   const Ref<GUIStyle>& style)
{
    return gDoToggle(position, id, value, content.Get(), StylePtr(style));
}

int32_t GUI::SelectionGrid(const Rect& position, int32_t selected, const ScriptArray<Ref<GUIContent>>& contents,
                           int32_t xCount, Ref<GUIStyle> style)
{
    if (!style)
        style = SkinStyle(GUISkin::kButton);
    return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
}

int32_t GUI::CalcTotalHorizSpacing(int32_t xCount, const Ref<GUIStyle>&, const Ref<GUIStyle>& firstStyle,
                                   const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle)
{
    if (xCount < 2)
        return 0;
    if (xCount == 2)
        return std::max(firstStyle->get_margin()->get_right(), lastStyle->get_margin()->get_left());
    const int32_t mid = std::max(midStyle->get_margin()->get_left(), midStyle->get_margin()->get_right());
    return std::max(firstStyle->get_margin()->get_right(), midStyle->get_margin()->get_left()) +
           mid * (xCount - 3) + std::max(midStyle->get_margin()->get_right(), lastStyle->get_margin()->get_left());
}

ScriptArray<Rect> GUI::CalcMouseRects(const Rect& position, int32_t count, int32_t xCount, float elemWidth,
                                      float elemHeight, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                                      const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle, bool addBorders)
{
    ScriptArray<Rect> rects = ScriptArray<Rect>::New(count);
    float x = position.m_XMin, y = position.m_YMin;
    int32_t column = 0;
    const Ref<GUIStyle> current = count < 2 ? style : firstStyle;
    for (int32_t i = 0; i < count; ++i)
    {
        Rect r(x, y, elemWidth, elemHeight);
        if (addBorders)
            r = current->get_margin()->Add(r);
        r.m_Width = RoundAway(r.m_XMin + r.m_Width) - RoundAway(r.m_XMin);
        r.m_XMin = RoundAway(r.m_XMin);
        rects[i] = r;
        const Ref<GUIStyle> next = i == count - 2 ? lastStyle : midStyle;
        ++column;
        if (column < xCount)
            x += elemWidth + float(std::max(current->get_margin()->get_right(), next->get_margin()->get_left()));
        else
        {
            column = 0;
            x = position.m_XMin;
            y += elemHeight + float(std::max(style->get_margin()->get_top(), style->get_margin()->get_bottom()));
        }
    }
    return rects;
}

int32_t GUI::GetButtonGridMouseSelection(const ScriptArray<Rect>& buttonRects, const Vector2& mousePos,
                                         bool findNearest)
{
    const int32_t count = buttonRects.Length();
    for (int32_t i = 0; i < count; ++i)
        if (Contains(buttonRects[i], mousePos))
            return i;
    if (!findNearest)
        return -1;
    float best = 10000000.0f;
    int32_t bestIndex = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect& r = buttonRects[i];
        const float nx = std::clamp(mousePos.x, r.m_XMin, r.m_XMin + r.m_Width);
        const float ny = std::clamp(mousePos.y, r.m_YMin, r.m_YMin + r.m_Height);
        const float dx = mousePos.x - nx, dy = mousePos.y - ny;
        const float distance = dx * dx + dy * dy;
        if (distance < best)
        {
            best = distance;
            bestIndex = i;
        }
    }
    return bestIndex;
}

int32_t GUI::DoButtonGrid(const Rect& position, int32_t selected, const ScriptArray<Ref<GUIContent>>& contents,
                          int32_t xCount, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                          const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle)
{
    GUIUtility::CheckOnGUI();
    const int32_t count = contents.Length();
    if (count == 0)
        return selected;
    if (xCount <= 0)
    {
        Debug::LogWarning(ScriptValue(ScriptString("You are trying to create a SelectionGrid with zero or less elements "
                                                   "to be displayed in the horizontal direction. Set xCount to a "
                                                   "positive value.")));
        return selected;
    }
    const int32_t id = GUIUtility::GetControlID(buttonGridHash, FocusType::Native, position);
    const int32_t rows = count / xCount + (count % xCount != 0 ? 1 : 0);
    const float totalHorizSpacing = float(CalcTotalHorizSpacing(xCount, style, firstStyle, midStyle, lastStyle));
    const float totalVerticalSpacing =
        float(std::max(style->get_margin()->get_top(), style->get_margin()->get_bottom()) * (rows - 1));
    const float elemWidth =
        style->get_fixedWidth() != 0 ? style->get_fixedWidth() : (position.m_Width - totalHorizSpacing) / float(xCount);
    const float elemHeight = style->get_fixedHeight() != 0 ? style->get_fixedHeight()
                                                           : (position.m_Height - totalVerticalSpacing) / float(rows);
    Ref<Event> event = CurrentEvent();
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (Contains(position, event->get_mousePosition()))
        {
            ScriptArray<Rect> rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style,
                                                     firstStyle, midStyle, lastStyle, false);
            if (GetButtonGridMouseSelection(rects, event->get_mousePosition(), true) != -1)
            {
                GUIUtility::set_hotControl(id);
                event->Use();
            }
        }
        return selected;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() == id)
        {
            GUIUtility::set_hotControl(0);
            event->Use();
            ScriptArray<Rect> rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style,
                                                     firstStyle, midStyle, lastStyle, false);
            set_changed(true);
            return GetButtonGridMouseSelection(rects, event->get_mousePosition(), true);
        }
        return selected;
    case EventType::MouseDrag:
        if (GUIUtility::get_hotControl() == id)
            event->Use();
        return selected;
    case EventType::Repaint:
    {
        GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
        const Rect own(0, 0, position.m_Width, position.m_Height);
        ScriptArray<Rect> rects = CalcMouseRects(own, count, xCount, elemWidth, elemHeight, style, firstStyle,
                                                 midStyle, lastStyle, false);
        const int32_t hot = GUIUtility::get_hotControl();
        const Vector2 mouse = event->get_mousePosition();
        const int32_t mouseOverSel = GetButtonGridMouseSelection(rects, mouse, hot == id);
        GUIUtility::set_mouseUsed(GUIUtility::get_mouseUsed() || Contains(own, mouse));
        const bool enabled = get_enabled();
        auto styleOf = [&](int32_t i) {
            if (count == 1)
                return style;
            if (i == count - 1)
                return lastStyle;
            return i == 0 ? firstStyle : midStyle;
        };
        auto hoverOf = [&](int32_t i) { return i == mouseOverSel && (enabled || hot == id) && (hot == id || hot == 0); };
        for (int32_t i = 0; i < count; ++i)
            if (i != selected)
                styleOf(i)->Draw(rects[i], contents.Get(i), hoverOf(i), hot == id && enabled, false, false);
        if (selected >= 0 && selected < count)
            styleOf(selected)->Draw(rects[selected], contents.Get(selected), hoverOf(selected), hot == id, true,
                                    false);
        if (mouseOverSel >= 0)
            if (Ref<GUIContent> over = contents.Get(mouseOverSel))
                set_tooltip(over->get_tooltip());
        GUIClip::Pop();
        return selected;
    }
    default:
        return selected;
    }
}

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue,
                            const Ref<GUIStyle>& slider, const Ref<GUIStyle>& thumb)
{
    return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true,
                  GUIUtility::GetControlID(sliderHash, FocusType::Native, position));
}

float GUI::Slider(const Rect& position, float value, float size, float start, float end, const Ref<GUIStyle>& slider,
                  const Ref<GUIStyle>& thumb, bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    return SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
}

void GUI::BeginGroup(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(beginGroupHash, FocusType::Passive);
    if (content.Get() != GUIContent::get_none().Get() || style.Get() != GUIStyle::get_none().Get())
    {
        Ref<Event> event = CurrentEvent();
        if (event->get_type() == EventType::Repaint)
        {
            if (!style)
                throw NullReferenceException("");
            style->Draw(position, content, id, false);
        }
        else if (Contains(position, event->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
}

void GUI::EndGroup()
{
    GUIClip::Pop();
}

void GUI::CallWindowDelegate(const WindowFunction::Handler& func, int32_t id, const Ref<GUISkin>& skin,
                             int32_t forceRect, float width, float height, const Ref<GUIStyle>& style)
{
    GUILayoutUtility::SelectIDList(id, true);
    const bool layout = CurrentEvent()->get_type() == EventType::Layout;
    if (layout)
        GUILayoutUtility::BeginWindow(id, style,
                                      forceRect != 0 ? LayoutOptions({GUILayout::Width(width), GUILayout::Height(height)})
                                                     : GUILayoutOptions());
    struct RestoreSkin
    {
        Ref<GUISkin> previous = GUI::s_Skin;
        ~RestoreSkin()
        {
            GUI::s_Skin = previous;
            if (previous)
                previous->MakeCurrent();
        }
    } restore;
    if (skin)
        set_skin(skin);
    WindowFunction call;
    call.Add(func);
    call(id);
    if (layout)
        GUILayoutUtility::Layout();
}

namespace
{
// The entry the host's lookup of the window call finds. Window functions are not script
// values, so the engine calls GUI::CallWindowDelegate natively; invoked through the table the
// entry does nothing.
class WindowDelegateEntry final : public ScriptingMethod
{
public:
    explicit WindowDelegateEntry(ScriptingClass* declaringClass)
        : ScriptingMethod("CallWindowDelegate", declaringClass, true, nullptr, {})
    {
    }
    ScriptValue Invoke(ScriptingObject*, const ScriptValue*) const override { return ScriptValue(); }
};
} // namespace

void DefineGUIClasses()
{
    ScriptingClass* gui = GUI::StaticClass();
    if (gui != nullptr && gui->FindMethod("CallWindowDelegate", -1, kMethodSearchThisClassOnly) == nullptr)
        gui->AddMethod(new WindowDelegateEntry(gui));
    SliderState::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUI, "OrvexEngine.dll", "OrvexEngine", "GUI", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(get_skin);
    ORVEX_METHOD(set_skin);
    ORVEX_METHOD(set_changed);
    ORVEX_METHOD(get_enabled);
    ORVEX_METHOD(set_tooltip);
    ORVEX_METHOD(Box);
    ORVEX_METHOD(Button);
    ORVEX_METHOD(Toggle);
    ORVEX_METHOD(BeginGroup);
    ORVEX_METHOD(EndGroup);
    ORVEX_STATIC_FIELD(s_Skin);
    ORVEX_STATIC_FIELD(boxHash);
    ORVEX_STATIC_FIELD(toggleHash);
    ORVEX_STATIC_FIELD(sliderHash);
}
