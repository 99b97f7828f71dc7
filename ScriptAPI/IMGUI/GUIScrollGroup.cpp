#include "ScriptAPI/IMGUI/GUIScrollGroup.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvexEngine
{
namespace
{
// The room a bar takes across the content: its fixed size and its margin towards the content.
float VerticalBarRoom(const Ref<GUIStyle>& bar)
{
    GUIStyle& style = LayoutStyle(bar);
    return style.get_fixedWidth() + float(style.get_margin()->get_left());
}

float HorizontalBarRoom(const Ref<GUIStyle>& bar)
{
    GUIStyle& style = LayoutStyle(bar);
    return style.get_fixedHeight() + float(style.get_margin()->get_top());
}
} // namespace

void GUIScrollGroup::CalcWidth()
{
    const float savedMin = minWidth, savedMax = maxWidth;
    if (allowHorizontalScroll)
        minWidth = maxWidth = 0;
    GUILayoutGroup::CalcWidth();
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (allowHorizontalScroll)
    {
        // A scroll view may shrink to this much unless an option says otherwise.
        if (minWidth > 32)
            minWidth = 32;
        if (savedMin != 0)
            minWidth = savedMin;
        if (savedMax != 0)
        {
            maxWidth = savedMax;
            stretchWidth = 0;
        }
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width)
{
    float w = width;
    if (needsVerticalScrollbar)
        w -= VerticalBarRoom(verticalScrollbar);
    if (allowHorizontalScroll && w < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        rect.m_Width = width;
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    GUILayoutGroup::SetHorizontal(x, w);
    rect.m_Width = width;
    clientWidth = w;
}

void GUIScrollGroup::CalcHeight()
{
    const float savedMin = minHeight, savedMax = maxHeight;
    if (allowVerticalScroll)
        minHeight = maxHeight = 0;
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    if (needsHorizontalScrollbar)
    {
        const float room = HorizontalBarRoom(horizontalScrollbar);
        minHeight += room;
        maxHeight += room;
    }
    if (allowVerticalScroll)
    {
        if (minHeight > 32)
            minHeight = 32;
        if (savedMin != 0)
            minHeight = savedMin;
        if (savedMax != 0)
        {
            maxHeight = savedMax;
            stretchHeight = 0;
        }
    }
}

void GUIScrollGroup::SetVertical(float y, float height)
{
    float h = height;
    if (needsHorizontalScrollbar)
        h -= HorizontalBarRoom(horizontalScrollbar);
    if (allowVerticalScroll && h < calcMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // The vertical bar is needed from now on: lay the content out again, narrower.
            clientWidth = rect.m_Width - VerticalBarRoom(verticalScrollbar);
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            const float fullWidth = rect.m_Width;
            SetHorizontal(rect.m_XMin, clientWidth);
            CalcHeight();
            rect.m_Width = fullWidth;
        }
        const float savedMin = minHeight, savedMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = savedMin;
        maxHeight = savedMax;
        rect.m_Height = height;
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    GUILayoutGroup::SetVertical(y, h);
    rect.m_Height = height;
    clientHeight = h;
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIScrollGroup, "OrvexEngine.dll", "OrvexEngine", "GUIScrollGroup",
                   OrvexEngine::GUILayoutGroup, kTypeAttributeSealed)
{
    ORVEX_FIELD(calcMinWidth);
    ORVEX_FIELD(calcMaxWidth);
    ORVEX_FIELD(calcMinHeight);
    ORVEX_FIELD(calcMaxHeight);
    ORVEX_FIELD(clientWidth);
    ORVEX_FIELD(clientHeight);
    ORVEX_FIELD(allowHorizontalScroll);
    ORVEX_FIELD(allowVerticalScroll);
    ORVEX_FIELD(needsHorizontalScrollbar);
    ORVEX_FIELD(needsVerticalScrollbar);
    ORVEX_FIELD(horizontalScrollbar);
    ORVEX_FIELD(verticalScrollbar);
}
