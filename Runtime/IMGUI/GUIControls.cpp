#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIRect.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace
{
// The button's handling of one event; true where it would be "clicked". On Repaint it draws
// with on.
bool ButtonLogic(ImmediateGUIState& state, const Rectf& rect, int id, bool on, const GUIContent& content,
                 const GUIStyle& style)
{
    GUIEvent& event = state.GetCurrentEvent();
    switch (GetEventTypeForControl(state, event, id))
    {
    case GUIEvent::MouseDown:
        if (GUIRectContains(rect, event.mousePosition))
        {
            state.SetHotControl(id);
            event.type = GUIEvent::Used;
        }
        return false;
    case GUIEvent::MouseUp:
        if (state.GetHotControl() != id)
            return false;
        state.SetHotControl(0);
        event.type = GUIEvent::Used;
        if (!GUIRectContains(rect, event.mousePosition))
            return false;
        state.m_OnGUIState.changed = 1;
        return true;
    case GUIEvent::MouseDrag:
        if (state.GetHotControl() == id)
            event.type = GUIEvent::Used;
        return false;
    case GUIEvent::KeyDown:
        if (event.character == 32 && state.GetKeyboardControl() == id)
        {
            event.type = GUIEvent::Used;
            state.m_OnGUIState.changed = 1;
            return true;
        }
        return false;
    case GUIEvent::Repaint:
        style.DrawControl(state, rect, content, id, on);
        return false;
    default:
        return false;
    }
}
} // namespace

bool DoButton(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const int id = GetControlID(state, kGUIButtonHint, kFocusNative, rect);
    return ButtonLogic(state, rect, id, false, content, style);
}

bool DoToggle(ImmediateGUIState& state, const Rectf& rect, int controlID, bool value, const GUIContent& content,
              const GUIStyle& style)
{
    return ButtonLogic(state, rect, controlID, value, content, style) ? !value : value;
}

void DoLabel(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const GUIEvent& event = state.GetCurrentEvent();
    if (event.type != GUIEvent::Repaint)
        return;
    style.Draw(state, rect, content, false, false, false, false);
    if (content.tooltip.length > 0 && GUIRectContains(rect, event.mousePosition) &&
        state.m_CanvasGUIState.IsMouseInsideVisibleRect())
        state.SetMouseTooltip(content.tooltip);
}
