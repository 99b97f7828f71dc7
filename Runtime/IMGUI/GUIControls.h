#pragma once
// The native push button, toggle and label. Each looks at the current event as the control
// sees it, moves the hot control, uses the event, sets the changed flag and draws its style
// on Repaint.
struct GUIContent;
struct Rectf;
class GUIStyle;
class ImmediateGUIState;

// The button's control-ID hint.
constexpr int kGUIButtonHint = 2001146706;

// True when released inside while hot, or when space is pressed while it has keyboard focus.
bool DoButton(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// The new value: flipped where the button would answer true.
bool DoToggle(ImmediateGUIState& state, const Rectf& rect, int controlID, bool value, const GUIContent& content,
              const GUIStyle& style);
void DoLabel(ImmediateGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
