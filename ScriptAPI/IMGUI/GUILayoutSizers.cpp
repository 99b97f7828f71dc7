#include "ScriptAPI/IMGUI/GUILayoutSizers.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvexEngine
{
GUIWordWrapSizer::GUIWordWrapSizer(const Ref<GUIStyle>& _style, const Ref<GUIContent>& _content,
                                   const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, _style), content(NewScriptObject<GUIContent>(_content))
{
    ApplyEntryOptions(options);
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::CalcWidth()
{
    if (minWidth != 0 && maxWidth != 0)
        return;
    float contentMin = 0, contentMax = 0;
    LayoutStyle(m_Style).CalcMinMaxWidth(content, contentMin, contentMax);
    if (minWidth == 0)
        minWidth = contentMin;
    if (maxWidth == 0)
        maxWidth = contentMax;
}

void GUIWordWrapSizer::CalcHeight()
{
    if (forcedMinHeight != 0 && forcedMaxHeight != 0)
        return;
    const float h = LayoutStyle(m_Style).CalcHeight(content, rect.m_Width);
    minHeight = forcedMinHeight != 0 ? forcedMinHeight : h;
    maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : h;
}

GUIGridSizer::GUIGridSizer(const ScriptArray<Ref<GUIContent>>& contents, int32_t _xCount,
                           const Ref<GUIStyle>& buttonStyle, const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, GUIStyle::get_none())
{
    if (contents.IsNull())
        throw NullReferenceException("Object reference not set to an instance of an object");
    count = contents.Length();
    xCount = _xCount;
    ApplyEntryStyleSettings(buttonStyle);
    ApplyEntryOptions(options);
    if (_xCount == 0 || count == 0)
        return;
    GUIStyle& style = LayoutStyle(buttonStyle);
    const Ref<RectOffset> margin = style.get_margin();
    const float hSpacing = float(std::max(margin->get_left(), margin->get_right()) * (xCount - 1));
    const float vSpacing = float(std::max(margin->get_top(), margin->get_bottom()) * (get_rows() - 1));
    if (style.get_fixedWidth() != 0)
        minButtonWidth = maxButtonWidth = style.get_fixedWidth();
    if (style.get_fixedHeight() != 0)
        minButtonHeight = maxButtonHeight = style.get_fixedHeight();
    if (minButtonWidth == -1)
    {
        if (minWidth != 0)
            minButtonWidth = (minWidth - hSpacing) / float(xCount);
        if (maxWidth != 0)
            maxButtonWidth = (maxWidth - hSpacing) / float(xCount);
    }
    if (minButtonHeight == -1)
    {
        if (minHeight != 0)
            minButtonHeight = (minHeight - vSpacing) / float(get_rows());
        if (maxHeight != 0)
            maxButtonHeight = (maxHeight - vSpacing) / float(get_rows());
    }
    if (minButtonWidth == -1 || maxButtonWidth == -1 || minButtonHeight == -1 || maxButtonHeight == -1)
    {
        float cw = 0, ch = 0;
        for (int32_t i = 0; i < count; ++i)
        {
            const Vector2 size = style.CalcSize(contents.Get(i));
            cw = std::max(cw, size.x);
            ch = std::max(ch, size.y);
        }
        if (minButtonWidth == -1)
            minButtonWidth = maxButtonWidth != -1 ? std::min(cw, maxButtonWidth) : cw;
        if (maxButtonWidth == -1)
            maxButtonWidth = minButtonWidth != -1 ? std::max(cw, minButtonWidth) : cw;
        if (minButtonHeight == -1)
            minButtonHeight = maxButtonHeight != -1 ? std::min(ch, maxButtonHeight) : ch;
        if (maxButtonHeight == -1)
        {
            if (minButtonHeight != -1)
                maxHeight = std::max(maxHeight, minButtonHeight);
            maxButtonHeight = maxHeight;
        }
    }
    minWidth = minButtonWidth * float(xCount) + hSpacing;
    maxWidth = maxButtonWidth * float(xCount) + hSpacing;
    minHeight = minButtonHeight * float(get_rows()) + vSpacing;
    maxHeight = maxButtonHeight * float(get_rows()) + vSpacing;
}

int32_t GUIGridSizer::get_rows() const
{
    int32_t rows = count / xCount;
    if (count % xCount != 0)
        ++rows;
    return rows;
}

Rect GUIGridSizer::GetRect(const ScriptArray<Ref<GUIContent>>& contents, int32_t xCount, const Ref<GUIStyle>& style,
                           const GUILayoutOptions& options)
{
    const Ref<Event> event = Event::get_current();
    if (!event)
        throw NullReferenceException("Object reference not set to an instance of an object");
    const EventType type = event->get_type();
    if (type == EventType::Layout)
    {
        Ref<GUILayoutEntry> sizer(new GUIGridSizer(contents, xCount, style, options));
        MarkScriptHeapObject(sizer.Get());
        CurrentLayoutCache().topLevel->Add(sizer);
        return Rect(0, 0, 0, 0);
    }
    if (type == EventType::Used)
        return GUILayoutEntry::kDummyRect;
    return CurrentLayoutCache().topLevel->GetNext()->rect;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIWordWrapSizer, "OrvexEngine.dll", "OrvexEngine", "GUIWordWrapSizer",
                   OrvexEngine::GUILayoutEntry, kTypeAttributeSealed)
{
    ORVEX_FIELD(content);
    ORVEX_FIELD(forcedMinHeight);
    ORVEX_FIELD(forcedMaxHeight);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIGridSizer, "OrvexEngine.dll", "OrvexEngine", "GUIGridSizer",
                   OrvexEngine::GUILayoutEntry, kTypeAttributeSealed)
{
    ORVEX_FIELD(count);
    ORVEX_FIELD(xCount);
    ORVEX_FIELD(minButtonWidth);
    ORVEX_FIELD(maxButtonWidth);
    ORVEX_FIELD(minButtonHeight);
    ORVEX_FIELD(maxButtonHeight);
    ORVEX_METHOD(GetRect);
}
