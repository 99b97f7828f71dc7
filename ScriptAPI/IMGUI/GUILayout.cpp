#include "ScriptAPI/IMGUI/GUILayout.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GUILayoutSizers.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace OrvexEngine
{
namespace
{
GUISkin& Skin()
{
    const Ref<GUISkin>& skin = GUI::get_skin();
    if (!skin)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return *skin.Get();
}

EventType CurrentType()
{
    const Ref<Event>& event = Event::get_current();
    if (event.Get() == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return event->get_type();
}
} // namespace

GUILayoutOptions LayoutOptions(std::initializer_list<Ref<GUILayoutOption>> options)
{
    GUILayoutOptions array = GUILayoutOptions::New(int32_t(options.size()));
    int32_t i = 0;
    for (const Ref<GUILayoutOption>& option : options)
        array.Set(i++, option);
    return array;
}

Ref<GUILayoutOption> GUILayout::Width(float width)
{
    return NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::fixedWidth, ScriptValue(width));
}

Ref<GUILayoutOption> GUILayout::Height(float height)
{
    return NewScriptObject<GUILayoutOption>(GUILayoutOption::Type::fixedHeight, ScriptValue(height));
}

void GUILayout::Label(const ScriptString& text, const GUILayoutOptions& options)
{
    DoLabel(GUIContent::Temp(text), Skin().get_label(), options);
}

void GUILayout::DoLabel(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(const ScriptString& text, const GUILayoutOptions& options)
{
    const Ref<GUIStyle>& style = Skin().get_button();
    return GUI::Button(GUILayoutUtility::GetRect(GUIContent::Temp(text), style, options), text);
}

bool GUILayout::Toggle(bool value, const ScriptString& text, const GUILayoutOptions& options)
{
    return DoToggle(value, GUIContent::Temp(text), Skin().get_toggle(), options);
}

bool GUILayout::DoToggle(bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                         const GUILayoutOptions& options)
{
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

int32_t GUILayout::SelectionGrid(int32_t selected, const ScriptArray<ScriptString>& texts, int32_t xCount,
                                 const GUILayoutOptions& options)
{
    return SelectionGrid(selected, GUIContent::Temp(texts), xCount, Skin().get_button(), options);
}

int32_t GUILayout::SelectionGrid(int32_t selected, const ScriptArray<Ref<Texture>>& images, int32_t xCount,
                                 const GUILayoutOptions& options)
{
    return SelectionGrid(selected, GUIContent::Temp(images), xCount, Skin().get_button(), options);
}

int32_t GUILayout::SelectionGrid(int32_t selected, const ScriptArray<Ref<GUIContent>>& contents, int32_t xCount,
                                 const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    return GUI::SelectionGrid(GUIGridSizer::GetRect(contents, xCount, style, options), selected, contents, xCount,
                              style);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, const GUILayoutOptions& options)
{
    GUISkin& skin = Skin();
    return DoHorizontalSlider(value, leftValue, rightValue, skin.get_horizontalSlider(),
                              skin.get_horizontalSliderThumb(), options);
}

float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                                    const Ref<GUIStyle>& thumb, const GUILayoutOptions& options)
{
    // The text only sizes the slider.
    return GUI::HorizontalSlider(GUILayoutUtility::GetRect(GUIContent::Temp("mmmm"), slider, options), value,
                                 leftValue, rightValue, slider, thumb);
}

void GUILayout::BeginHorizontal(const GUILayoutOptions& options)
{
    BeginHorizontal(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontal(const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                                const GUILayoutOptions& options)
{
    Ref<GUILayoutGroup> g = GUILayoutUtility::BeginLayoutGroup(style, options, GUILayoutGroup::StaticClass());
    g->isVertical = false;
    if (style.Get() != GUIStyle::get_none().Get() || content.Get() != GUIContent::get_none().Get())
        GUI::Box(g->rect, content, style);
}

void GUILayout::EndHorizontal()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginArea(const Rect& screenRect, const Ref<GUIStyle>& style)
{
    BeginArea(screenRect, GUIContent::get_none(), style);
}

void GUILayout::BeginArea(const Rect& screenRect, const Ref<GUIContent>& content, const Ref<GUIStyle>& style)
{
    GUIUtility::CheckOnGUI();
    Ref<GUILayoutGroup> g = GUILayoutUtility::BeginLayoutArea(style, GUILayoutGroup::StaticClass());
    if (CurrentType() == EventType::Layout)
    {
        g->resetCoords = true;
        g->minWidth = g->maxWidth = screenRect.m_Width;
        g->minHeight = g->maxHeight = screenRect.m_Height;
        g->rect = Rect::MinMaxRect(screenRect.m_XMin, screenRect.m_YMin, g->rect.get_xMax(), g->rect.get_yMax());
    }
    GUI::BeginGroup(g->rect, content, style);
}

void GUILayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    if (CurrentType() == EventType::Used)
        return;
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndGroup();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayout, "OrvexEngine.dll", "OrvexEngine", "GUILayout", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Width);
    ORVEX_METHOD(Height);
    ORVEX_METHOD(EndHorizontal);
    ORVEX_METHOD(EndArea);
}
