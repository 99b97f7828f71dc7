#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include <cstdio>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/IMGUI/GUILayoutFormat.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvexEngine
{
Rect GUILayoutEntry::kDummyRect = Rect(0, 0, 1, 1);
int32_t GUILayoutEntry::indent = 0;

GUIStyle& LayoutStyle(const Ref<GUIStyle>& style)
{
    // Styles, contents, events and layout caches are plain script objects: null is their only
    // dead state, so the hot paths test the pointer instead of asking the class.
    if (style.Get() == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return *style.Get();
}

GUILayoutEntry::GUILayoutEntry() : m_Style(GUIStyle::get_none())
{
}

GUILayoutEntry::GUILayoutEntry(float _minWidth, float _maxWidth, float _minHeight, float _maxHeight,
                               const Ref<GUIStyle>& _style)
    : minWidth(_minWidth), maxWidth(_maxWidth), minHeight(_minHeight), maxHeight(_maxHeight),
      m_Style(GUIStyle::get_none())
{
    // Constructors reach only this class's settings; a subclass repeats its own in its body.
    ApplyEntryStyleSettings(_style ? _style : GUIStyle::get_none());
}

GUILayoutEntry::GUILayoutEntry(float _minWidth, float _maxWidth, float _minHeight, float _maxHeight,
                               const Ref<GUIStyle>& _style, const GUILayoutOptions& options)
    : minWidth(_minWidth), maxWidth(_maxWidth), minHeight(_minHeight), maxHeight(_maxHeight), m_Style(_style)
{
    ApplyEntryStyleSettings(_style);
    ApplyEntryOptions(options);
}

void GUILayoutEntry::set_style(const Ref<GUIStyle>& value)
{
    m_Style = value;
    m_LayoutMargin = nullptr;
    ApplyStyleSettings(value);
}

Ref<RectOffset> GUILayoutEntry::get_margin() const
{
    return LayoutStyle(m_Style).get_margin();
}

const RectOffset& GUILayoutEntry::LayoutMargin() const
{
    if (m_LayoutMargin.Get() == nullptr)
        m_LayoutMargin = get_margin();
    return *m_LayoutMargin;
}

void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.m_XMin = x;
    rect.m_Width = width;
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.m_YMin = y;
    rect.m_Height = height;
}

void GUILayoutEntry::ApplyStyleSettings(const Ref<GUIStyle>& style)
{
    ApplyEntryStyleSettings(style);
}

void GUILayoutEntry::ApplyEntryStyleSettings(const Ref<GUIStyle>& style)
{
    GUIStyle& s = LayoutStyle(style);
    stretchWidth = (s.get_fixedWidth() == 0 && s.get_stretchWidth()) ? 1 : 0;
    stretchHeight = (s.get_fixedHeight() == 0 && s.get_stretchHeight()) ? 1 : 0;
    m_Style = style;
    m_LayoutMargin = nullptr;
}

void GUILayoutEntry::ApplyOptions(const GUILayoutOptions& options)
{
    ApplyEntryOptions(options);
}

void GUILayoutEntry::ApplyEntryOptions(const GUILayoutOptions& options)
{
    if (options.IsNull())
        return;
    const int32_t count = options.Length();
    for (int32_t i = 0; i < count; ++i)
    {
        const Ref<GUILayoutOption> option = options.Get(i);
        if (!option)
            throw NullReferenceException("Object reference not set to an instance of an object");
        switch (option->type)
        {
        case GUILayoutOption::Type::fixedWidth:
            minWidth = maxWidth = option->FloatValue();
            stretchWidth = 0;
            break;
        case GUILayoutOption::Type::fixedHeight:
            minHeight = maxHeight = option->FloatValue();
            stretchHeight = 0;
            break;
        case GUILayoutOption::Type::minWidth:
            minWidth = option->FloatValue();
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case GUILayoutOption::Type::maxWidth:
            maxWidth = option->FloatValue();
            if (maxWidth < minWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case GUILayoutOption::Type::minHeight:
            minHeight = option->FloatValue();
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case GUILayoutOption::Type::maxHeight:
            maxHeight = option->FloatValue();
            if (maxHeight < minHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case GUILayoutOption::Type::stretchWidth:
            stretchWidth = option->IntValue();
            break;
        case GUILayoutOption::Type::stretchHeight:
            stretchHeight = option->IntValue();
            break;
        default:
            break;
        }
    }
}

ScriptString GUILayoutEntry::ToString() const
{
    return EntryToString();
}

ScriptString GUILayoutEntry::EntryToString() const
{
    std::string text(size_t(indent > 0 ? indent : 0), ' ');
    const std::string styleName = m_Style ? std::string(m_Style->get_name().View()) : std::string("NULL");
    text += std::string(GetScriptingClass()->GetNamespace()) + "." + GetScriptingClass()->GetName() + "-" + styleName + " (x:" + LayoutFloatText(rect.m_XMin) +
            "-" + LayoutFloatText(rect.get_xMax()) + ", y:" + LayoutFloatText(rect.m_YMin) + "-" +
            LayoutFloatText(rect.get_yMax()) + ")";
    text += "   -   W: " + LayoutFloatText(minWidth) + "-" + LayoutFloatText(maxWidth) + (stretchWidth != 0 ? "+" : "");
    text += ", H: " + LayoutFloatText(minHeight) + "-" + LayoutFloatText(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return ScriptString(std::string_view(text));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayoutEntry, "OrvexEngine.dll", "OrvexEngine", "GUILayoutEntry", ScriptingObject, 0)
{
    ORVEX_FIELD(minWidth);
    ORVEX_FIELD(maxWidth);
    ORVEX_FIELD(minHeight);
    ORVEX_FIELD(maxHeight);
    ORVEX_FIELD(rect);
    ORVEX_FIELD(stretchWidth);
    ORVEX_FIELD(stretchHeight);
    ORVEX_PRIVATE_FIELD(m_Style);
    ORVEX_METHOD(get_style);
    ORVEX_METHOD(set_style);
    ORVEX_METHOD(CalcWidth);
    ORVEX_METHOD(CalcHeight);
    ORVEX_METHOD(SetHorizontal);
    ORVEX_METHOD(SetVertical);
    ORVEX_METHOD(ToString);
    ORVEX_STATIC_FIELD(kDummyRect);
    ORVEX_STATIC_FIELD(indent);
}
