#include "tests/Runtime/IMGUI/GUITestSupport.h"
#include <algorithm>
#include "Runtime/IMGUI/UTF16String.h"

bool TestGUIScript::CallOnGUI(int, int)
{
    ImmediateGUIState& state = GetImmediateGUIState();
    GUIEvent& event = state.GetCurrentEvent();
    state.m_CanvasGUIState.BeginOnGUI(event);
    BeginOnGUI(state, m_State);
    seen.push_back(event.type);
    m_Body(state);
    EndOnGUI(state);
    state.m_CanvasGUIState.EndOnGUI(event);
    return event.type == GUIEvent::Used;
}

GUIManagerScope::GUIManagerScope() : m_Created(GetGUIBehaviourManagerPtr() == nullptr)
{
    if (m_Created)
        InitGUIManager();
    ImmediateGUIState& state = GetImmediateGUIState();
    m_Hot = state.GetHotControl();
    m_Keyboard = GetGUIBehaviourManager().GetSavedKeyboardState().keyboardControl;
    GetGUIEventManager().Clear();
}

GUIManagerScope::~GUIManagerScope()
{
    GetGUIEventManager().Clear();
    if (m_Created)
    {
        CleanupGUIManager();
        return;
    }
    GetImmediateGUIState().SetHotControl(m_Hot);
    GetGUIBehaviourManager().GetSavedKeyboardState().keyboardControl = m_Keyboard;
}

bool FixedWidthText::GetTextSize(const GUITextSettings& settings, Vector2f& size)
{
    const float width = 10.0f * float(settings.text->length);
    if (settings.wordWrapWidth >= 0 && width > settings.wordWrapWidth && settings.wordWrapWidth > 0)
    {
        const int perLine = std::max(1, int(settings.wordWrapWidth / 10.0f));
        const int lines = (settings.text->length + perLine - 1) / perLine;
        size = Vector2f(10.0f * float(perLine), 16.0f * float(lines));
        return true;
    }
    size = Vector2f(width, 16.0f);
    return true;
}

void FixedWidthText::DrawText(const GUITextSettings&, const Rectf& textRect)
{
    drawn.push_back(textRect);
}

Vector2f FixedWidthText::GetCursorPosition(const GUITextSettings&, const Rectf& rect, int index)
{
    return Vector2f(rect.x + 10.0f * float(index), rect.y);
}

GUIEvent MakeMouseEvent(int type, float x, float y)
{
    GUIEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    return event;
}
