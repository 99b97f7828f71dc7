#include "ScriptAPI/IMGUI/SliderHandler.h"
#include <algorithm>
#include <chrono>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/Math/SystemClock.h"

namespace OrvexEngine
{
namespace
{
constexpr float kMinThumbHitSize = 12.0f;

bool Contains(const Rect& r, const Vector2& p)
{
    return p.x >= r.m_XMin && p.x < r.m_XMin + r.m_Width && p.y >= r.m_YMin && p.y < r.m_YMin + r.m_Height;
}

Vector2 MouseOf()
{
    return Event::get_current()->get_mousePosition();
}

void UseCurrent()
{
    Event::get_current()->Use();
}
} // namespace

SliderHandler::SliderHandler(const Rect& inPosition, float inCurrentValue, float inSize, float inStart, float inEnd,
                             const Ref<GUIStyle>& inSlider, const Ref<GUIStyle>& inThumb, bool inHoriz, int32_t inId)
    : position(inPosition), currentValue(inCurrentValue), size(inSize), start(inStart), end(inEnd), slider(inSlider),
      thumb(inThumb), horiz(inHoriz), id(inId)
{
}

float SliderHandler::Handle()
{
    if (!slider || !thumb)
        return currentValue;
    switch (EventType(CurrentEventType()))
    {
    case EventType::MouseDown:
        return OnMouseDown();
    case EventType::MouseUp:
        return OnMouseUp();
    case EventType::MouseDrag:
        return OnMouseDrag();
    case EventType::Repaint:
        return OnRepaint();
    default:
        return currentValue;
    }
}

int32_t SliderHandler::CurrentEventType() const
{
    return int32_t(Event::get_current()->GetTypeForControl(id));
}

bool SliderHandler::SupportsPageMovements() const
{
    return size != 0 && GUI::get_usePageScrollbars();
}

Ref<SliderState> SliderHandler::State() const
{
    return GetGUIStateObject<SliderState>(id);
}

void SliderHandler::StartDraggingWithValue(float dragStartValue)
{
    Ref<SliderState> state = State();
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

float SliderHandler::MinValue() const
{
    return std::min(start, end);
}

float SliderHandler::MaxValue() const
{
    return std::max(start, end) - size;
}

float SliderHandler::Clamp(float value) const
{
    // Minimum first, then maximum, as the maths library's clamp does.
    const float low = MinValue(), high = MaxValue();
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

float SliderHandler::MousePosition() const
{
    const Vector2 mouse = MouseOf();
    return horiz ? mouse.x - position.m_XMin : mouse.y - position.m_YMin;
}

float SliderHandler::ThumbSize() const
{
    if (horiz)
        return thumb->get_fixedWidth() != 0 ? thumb->get_fixedWidth() : float(thumb->get_padding()->get_horizontal());
    return thumb->get_fixedHeight() != 0 ? thumb->get_fixedHeight() : float(thumb->get_padding()->get_vertical());
}

float SliderHandler::ValuesPerPixel() const
{
    Ref<RectOffset> pad = slider->get_padding();
    if (horiz)
        return (position.m_Width - float(pad->get_horizontal()) - ThumbSize()) / (end - start);
    return (position.m_Height - float(pad->get_vertical()) - ThumbSize()) / (end - start);
}

Rect SliderHandler::ThumbRect() const
{
    const float vpp = ValuesPerPixel();
    const float v = ClampedCurrentValue();
    Ref<RectOffset> pad = slider->get_padding();
    const float left = float(pad->get_left()), top = float(pad->get_top());
    if (horiz)
    {
        if (start < end)
            return Rect((v - start) * vpp + position.m_XMin + left, position.m_YMin + top, size * vpp + ThumbSize(),
                        position.m_Height - float(pad->get_vertical()));
        return Rect((v + size - start) * vpp + position.m_XMin + left, position.m_YMin, ThumbSize() - size * vpp,
                    position.m_Height);
    }
    if (start < end)
        return Rect(position.m_XMin + left, (v - start) * vpp + position.m_YMin + top,
                    position.m_Width - float(pad->get_horizontal()), size * vpp + ThumbSize());
    return Rect(position.m_XMin + left, (v + size - start) * vpp + position.m_YMin + top,
                position.m_Width - float(pad->get_horizontal()), ThumbSize() - size * vpp);
}

Rect SliderHandler::ThumbSelectionRect() const
{
    Rect r = ThumbRect();
    if (r.m_Width < kMinThumbHitSize)
    {
        r.m_XMin -= (kMinThumbHitSize - r.m_Width) / 2;
        r.m_Width = kMinThumbHitSize;
    }
    if (r.m_Height < kMinThumbHitSize)
    {
        r.m_YMin -= (kMinThumbHitSize - r.m_Height) / 2;
        r.m_Height = kMinThumbHitSize;
    }
    return r;
}

float SliderHandler::ValueForCurrentMousePosition() const
{
    const Rect thumbRect = ThumbRect();
    const float extent = horiz ? thumbRect.m_Width : thumbRect.m_Height;
    return start + (MousePosition() - extent * 0.5f) / ValuesPerPixel() - size * 0.5f;
}

float SliderHandler::PageUpMovementBound() const
{
    const Rect r = ThumbRect();
    return horiz ? r.m_XMin + r.m_Width - position.m_XMin : r.m_YMin + r.m_Height - position.m_YMin;
}

float SliderHandler::PageMovementValue() const
{
    const float delta = size * 0.9f * (start > end ? -1.0f : 1.0f);
    return MousePosition() > PageUpMovementBound() ? Clamp(currentValue + delta) : Clamp(currentValue - delta);
}

int32_t SliderHandler::CurrentScrollTroughSide() const
{
    const Vector2 mouse = MouseOf();
    const Rect r = ThumbRect();
    return (horiz ? mouse.x > r.m_XMin : mouse.y > r.m_YMin) ? 1 : -1;
}

float SliderHandler::OnMouseDown()
{
    if (!Contains(position, MouseOf()) || IsEmptySlider())
        return currentValue;
    GUI::scrollTroughSide = 0;
    GUIUtility::set_hotControl(id);
    UseCurrent();
    if (Contains(ThumbSelectionRect(), MouseOf()))
    {
        StartDraggingWithValue(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::nextScrollStepTime = SystemClock::get_now() + std::chrono::milliseconds(250);
        GUI::scrollTroughSide = CurrentScrollTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    if (GUIUtility::get_hotControl() != id)
        return currentValue;
    Ref<SliderState> state = State();
    if (!state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    UseCurrent();
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / ValuesPerPixel());
}

float SliderHandler::OnMouseUp()
{
    if (GUIUtility::get_hotControl() == id)
    {
        UseCurrent();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::get_none(), id);
    if (!IsEmptySlider())
        thumb->Draw(ThumbRect(), GUIContent::get_none(), id);
    if (GUIUtility::get_hotControl() != id || !Contains(position, MouseOf()) || IsEmptySlider())
        return currentValue;
    if (Contains(ThumbRect(), MouseOf()))
    {
        if (GUI::scrollTroughSide != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    GUI::InternalRepaintEditorWindow();
    const auto now = SystemClock::get_now();
    if (now < GUI::nextScrollStepTime || CurrentScrollTroughSide() != GUI::scrollTroughSide)
        return currentValue;
    GUI::nextScrollStepTime = now + std::chrono::milliseconds(30);
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::SliderState, "OrvexEngine.dll", "OrvexEngine", "SliderState", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(dragStartPos);
    ORVEX_FIELD(dragStartValue);
    ORVEX_FIELD(isDragging);
}
