#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutFormat.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvexEngine
{
namespace
{
float Lerp(float a, float b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

float ClampSize(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

// Halves away from zero.
float RoundAway(float v)
{
    return std::round(v);
}

// The axis the children share: spreads the size between their minimum and maximum, then the
// rest over the stretching ones. Both directions run this with the axis picked by the flag.
struct Axis
{
    bool horizontal;
    float Min(const GUILayoutEntry& e) const { return horizontal ? e.minWidth : e.minHeight; }
    float Max(const GUILayoutEntry& e) const { return horizontal ? e.maxWidth : e.maxHeight; }
    int32_t Stretch(const GUILayoutEntry& e) const { return horizontal ? e.stretchWidth : e.stretchHeight; }
    int32_t Lead(const RectOffset& m) const { return horizontal ? m.get_left() : m.get_top(); }
    int32_t Trail(const RectOffset& m) const { return horizontal ? m.get_right() : m.get_bottom(); }
    void Set(GUILayoutEntry& e, float position, float size) const
    {
        if (horizontal)
            e.SetHorizontal(position, size);
        else
            e.SetVertical(position, size);
    }
};

// The stacking sums of CalcWidth (horizontal group) and CalcHeight (vertical group).
void SumAlong(GUILayoutGroup& g, const Axis& axis, const GUIStyle* space, float& childMin, float& childMax,
              int32_t& stretchable, int32_t& leadMargin, int32_t& trailMargin)
{
    int32_t lastMargin = 0;
    bool first = true;
    for (const Ref<GUILayoutEntry>& child : g.entries)
    {
        if (axis.horizontal)
            child->CalcWidth();
        else
            child->CalcHeight();
        const RectOffset& margin = child->LayoutMargin();
        if (child->get_style().Get() != space)
        {
            const int32_t gap = first ? 0 : std::max(lastMargin, axis.Lead(margin));
            first = false;
            childMin += axis.Min(*child) + g.spacing + float(gap);
            childMax += axis.Max(*child) + g.spacing + float(gap);
            lastMargin = axis.Trail(margin);
        }
        else
        {
            childMin += axis.Min(*child);
            childMax += axis.Max(*child);
        }
        stretchable += axis.Stretch(*child);
    }
    childMin -= g.spacing;
    childMax -= g.spacing;
    leadMargin = g.entries.empty() ? 0 : axis.Lead(g.entries.front()->LayoutMargin());
    trailMargin = lastMargin;
}

// The cross sums: the widest child; addMargins for widths (the shared margins come off after).
void SumAcross(GUILayoutGroup& g, const Axis& axis, const GUIStyle* space, bool addMargins, float& childMin,
               float& childMax, int32_t& stretchable, int32_t& leadMargin, int32_t& trailMargin)
{
    bool first = true;
    for (const Ref<GUILayoutEntry>& child : g.entries)
    {
        if (axis.horizontal)
            child->CalcWidth();
        else
            child->CalcHeight();
        const RectOffset& margin = child->LayoutMargin();
        if (child->get_style().Get() != space)
        {
            const int32_t lead = axis.Lead(margin), trail = axis.Trail(margin);
            if (first)
            {
                leadMargin = lead;
                trailMargin = trail;
                first = false;
            }
            else
            {
                leadMargin = std::min(lead, leadMargin);
                trailMargin = std::min(trail, trailMargin);
            }
            const float extra = addMargins ? float(lead + trail) : 0.0f;
            childMin = std::max(axis.Min(*child) + extra, childMin);
            childMax = std::max(axis.Max(*child) + extra, childMax);
        }
        stretchable += axis.Stretch(*child);
    }
    if (addMargins)
    {
        childMin -= float(leadMargin + trailMargin);
        childMax -= float(leadMargin + trailMargin);
    }
}

// Places the children along the stacking axis from position over size.
void PlaceAlong(GUILayoutGroup& g, const Axis& axis, GUIStyle& style, const GUIStyle* space, float position,
                float size, float childMin, float childMax, int32_t stretchable)
{
    if (&style != GUIStyle::get_none().Get())
    {
        const Ref<RectOffset> padding = style.get_padding();
        int32_t leadMar = axis.Lead(*padding), trailMar = axis.Trail(*padding);
        if (!g.entries.empty())
        {
            leadMar = std::max(leadMar, axis.Lead(g.entries.front()->LayoutMargin()));
            trailMar = std::max(trailMar, axis.Trail(g.entries.back()->LayoutMargin()));
        }
        position += float(leadMar);
        size -= float(trailMar + leadMar);
    }
    const float available = size - g.spacing * float(int32_t(g.entries.size()) - 1);
    float scale = 0;
    if (childMin != childMax)
        scale = std::clamp((available - childMin) / (childMax - childMin), 0.0f, 1.0f);
    float extra = 0;
    if (available > childMax && stretchable > 0)
        extra = (available - childMax) / float(stretchable);
    int32_t lastMargin = 0;
    bool first = true;
    for (const Ref<GUILayoutEntry>& child : g.entries)
    {
        const float childSize = Lerp(axis.Min(*child), axis.Max(*child), scale) + extra * float(axis.Stretch(*child));
        if (child->get_style().Get() != space)
        {
            const RectOffset& margin = child->LayoutMargin();
            const int32_t leadMargin = first ? 0 : axis.Lead(margin);
            first = false;
            position += float(std::max(lastMargin, leadMargin));
            lastMargin = axis.Trail(margin);
        }
        axis.Set(*child, RoundAway(position), RoundAway(childSize));
        position += childSize + g.spacing;
    }
}

// Gives every child the full cross size, less margins or padding.
void PlaceAcross(GUILayoutGroup& g, const Axis& axis, GUIStyle& style, const RectOffset& groupMargin, float position,
                 float size)
{
    if (&style != GUIStyle::get_none().Get())
    {
        const Ref<RectOffset> padding = style.get_padding();
        for (const Ref<GUILayoutEntry>& child : g.entries)
        {
            const RectOffset& margin = child->LayoutMargin();
            const float leadMar = float(std::max(axis.Lead(margin), axis.Lead(*padding)));
            const float childPos = position + leadMar;
            const float childSize = size - float(std::max(axis.Trail(margin), axis.Trail(*padding))) - leadMar;
            axis.Set(*child, childPos,
                     axis.Stretch(*child) != 0 ? childSize : ClampSize(childSize, axis.Min(*child), axis.Max(*child)));
        }
        return;
    }
    const float basePos = position - float(axis.Lead(groupMargin));
    const float baseSize = size + float(axis.Lead(groupMargin) + axis.Trail(groupMargin));
    for (const Ref<GUILayoutEntry>& child : g.entries)
    {
        const RectOffset& margin = child->LayoutMargin();
        const float childPos = basePos + float(axis.Lead(margin));
        const float childSize = baseSize - float(axis.Lead(margin) + axis.Trail(margin));
        axis.Set(*child, childPos,
                 axis.Stretch(*child) != 0 ? childSize : ClampSize(childSize, axis.Min(*child), axis.Max(*child)));
    }
}
} // namespace

GUILayoutGroup::GUILayoutGroup() : GUILayoutEntry(0, 0, 0, 0, GUIStyle::get_none()), m_Margin(NewScriptObject<RectOffset>())
{
    ApplyStyleSettings(m_Style);
}

Ref<RectOffset> GUILayoutGroup::get_margin() const
{
    return m_Margin;
}

void GUILayoutGroup::ApplyStyleSettings(const Ref<GUIStyle>& style)
{
    ApplyEntryStyleSettings(style);
    const Ref<RectOffset> margin = style->get_margin();
    m_Margin->set_left(margin->get_left());
    m_Margin->set_right(margin->get_right());
    m_Margin->set_top(margin->get_top());
    m_Margin->set_bottom(margin->get_bottom());
}

void GUILayoutGroup::ApplyOptions(const GUILayoutOptions& options)
{
    if (options.IsNull())
        return;
    ApplyEntryOptions(options);
    const int32_t count = options.Length();
    for (int32_t i = 0; i < count; ++i)
    {
        const Ref<GUILayoutOption> option = options.Get(i);
        switch (option->type)
        {
        case GUILayoutOption::Type::fixedWidth:
        case GUILayoutOption::Type::minWidth:
        case GUILayoutOption::Type::maxWidth:
            userSpecifiedHeight = true;
            break;
        case GUILayoutOption::Type::fixedHeight:
        case GUILayoutOption::Type::minHeight:
        case GUILayoutOption::Type::maxHeight:
            userSpecifiedWidth = true;
            break;
        case GUILayoutOption::Type::spacing:
            spacing = float(option->IntValue());
            break;
        default:
            break;
        }
    }
}

const Ref<GUILayoutEntry>& GUILayoutGroup::GetNext()
{
    if (cursor < int32_t(entries.size()))
        return entries[size_t(cursor++)];
    const Ref<Event> event = Event::get_current();
    if (!event)
        throw NullReferenceException("Object reference not set to an instance of an object");
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(entries.size()) + " controls when doing " +
                                std::string(EventTypeName(event->get_rawType()).View()) + "\nAborting";
    throw ArgumentException(ScriptString(std::string_view(message)));
}

void GUILayoutGroup::CalcWidth()
{
    GUIStyle& style = LayoutStyle(m_Style);
    if (entries.empty())
    {
        minWidth = maxWidth = float(style.get_padding()->get_horizontal());
        return;
    }
    childMinWidth = childMaxWidth = 0;
    stretchableCountX = 0;
    int32_t leftMargin = 0, rightMargin = 0;
    const GUIStyle* space = GUILayoutUtility::get_spaceStyle().Get();
    const Axis axis{true};
    if (isVertical)
        SumAcross(*this, axis, space, true, childMinWidth, childMaxWidth, stretchableCountX, leftMargin, rightMargin);
    else
        SumAlong(*this, axis, space, childMinWidth, childMaxWidth, stretchableCountX, leftMargin, rightMargin);

    float leftPad = 0, rightPad = 0;
    if (&style != GUIStyle::get_none().Get() || userSpecifiedWidth)
    {
        const Ref<RectOffset> padding = style.get_padding();
        leftPad = float(std::max(padding->get_left(), leftMargin));
        rightPad = float(std::max(padding->get_right(), rightMargin));
    }
    else
    {
        m_Margin->set_left(leftMargin);
        m_Margin->set_right(rightMargin);
    }
    minWidth = std::max(minWidth, childMinWidth + leftPad + rightPad);
    if (maxWidth == 0)
    {
        stretchWidth += stretchableCountX + (style.get_stretchWidth() ? 1 : 0);
        maxWidth = childMaxWidth + leftPad + rightPad;
    }
    else
        stretchWidth = 0;
    maxWidth = std::max(maxWidth, minWidth);
    if (style.get_fixedWidth() != 0)
    {
        maxWidth = minWidth = style.get_fixedWidth();
        stretchWidth = 0;
    }
}

void GUILayoutGroup::CalcHeight()
{
    GUIStyle& style = LayoutStyle(m_Style);
    if (entries.empty())
    {
        maxHeight = minHeight = float(style.get_padding()->get_vertical());
        return;
    }
    childMinHeight = childMaxHeight = 0;
    stretchableCountY = 0;
    int32_t topMargin = 0, bottomMargin = 0;
    const GUIStyle* space = GUILayoutUtility::get_spaceStyle().Get();
    const Axis axis{false};
    if (isVertical)
        SumAlong(*this, axis, space, childMinHeight, childMaxHeight, stretchableCountY, topMargin, bottomMargin);
    else
        SumAcross(*this, axis, space, false, childMinHeight, childMaxHeight, stretchableCountY, topMargin,
                  bottomMargin);

    float topPad = 0, bottomPad = 0;
    if (&style != GUIStyle::get_none().Get() || userSpecifiedHeight)
    {
        const Ref<RectOffset> padding = style.get_padding();
        topPad = float(std::max(padding->get_top(), topMargin));
        bottomPad = float(std::max(padding->get_bottom(), bottomMargin));
    }
    else
    {
        m_Margin->set_top(topMargin);
        m_Margin->set_bottom(bottomMargin);
    }
    minHeight = std::max(minHeight, childMinHeight + topPad + bottomPad);
    if (maxHeight == 0)
    {
        stretchHeight += stretchableCountY + (style.get_stretchHeight() ? 1 : 0);
        maxHeight = childMaxHeight + topPad + bottomPad;
    }
    else
        stretchHeight = 0;
    maxHeight = std::max(maxHeight, minHeight);
    if (style.get_fixedHeight() != 0)
    {
        maxHeight = minHeight = style.get_fixedHeight();
        stretchHeight = 0;
    }
}

void GUILayoutGroup::SetHorizontal(float x, float width)
{
    GUILayoutEntry::SetHorizontal(x, width);
    if (resetCoords)
        x = 0;
    GUIStyle& style = LayoutStyle(m_Style);
    const Axis axis{true};
    if (isVertical)
        PlaceAcross(*this, axis, style, *m_Margin, x, width);
    else
        PlaceAlong(*this, axis, style, GUILayoutUtility::get_spaceStyle().Get(), x, width, childMinWidth,
                   childMaxWidth, stretchableCountX);
}

void GUILayoutGroup::SetVertical(float y, float height)
{
    GUILayoutEntry::SetVertical(y, height);
    if (entries.empty())
        return;
    GUIStyle& style = LayoutStyle(m_Style);
    if (resetCoords)
        y = 0;
    const Axis axis{false};
    if (isVertical)
        PlaceAlong(*this, axis, style, GUILayoutUtility::get_spaceStyle().Get(), y, height, childMinHeight,
                   childMaxHeight, stretchableCountY);
    else
        PlaceAcross(*this, axis, style, *m_Margin, y, height);
}

ScriptString GUILayoutGroup::ToString() const
{
    const std::string prefix(size_t(indent > 0 ? indent : 0), ' ');
    std::string text = std::string(EntryToString().View()) + " Margins: " + LayoutFloatText(childMinHeight) + " {\n";
    indent += 4;
    for (const Ref<GUILayoutEntry>& child : entries)
        text += std::string(child->ToString().View()) + "\n";
    text += prefix + "}";
    indent -= 4;
    return ScriptString(std::string_view(text));
}

void GUILayoutGroup::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    for (const Ref<GUILayoutEntry>& child : entries)
        if (child.Get() != nullptr)
            visitor.Visit(child.Get());
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayoutGroup, "OrvexEngine.dll", "OrvexEngine", "GUILayoutGroup",
                   OrvexEngine::GUILayoutEntry, 0)
{
    ORVEX_FIELD(isVertical);
    ORVEX_FIELD(resetCoords);
    ORVEX_FIELD(spacing);
    ORVEX_FIELD(sameSize);
    ORVEX_FIELD(isWindow);
    ORVEX_FIELD(windowID);
    ORVEX_FIELD(cursor);
    ORVEX_FIELD(stretchableCountX);
    ORVEX_FIELD(stretchableCountY);
    ORVEX_FIELD(userSpecifiedWidth);
    ORVEX_FIELD(userSpecifiedHeight);
    ORVEX_FIELD(childMinWidth);
    ORVEX_FIELD(childMaxWidth);
    ORVEX_FIELD(childMinHeight);
    ORVEX_FIELD(childMaxHeight);
    ORVEX_PRIVATE_FIELD(m_Margin);
    ORVEX_METHOD(ResetCursor);
    ORVEX_METHOD(GetNext);
    ORVEX_METHOD(Add);
}
