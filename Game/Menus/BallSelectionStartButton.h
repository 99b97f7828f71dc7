#pragma once
// The versus popup's start button: confirms the chosen ball, without the click sound (the
// ball choice sounds for itself).
#include "Game/Menus/ButtonBase.h"

namespace Game
{
class ScrollSelection;

class BallSelectionStartButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(BallSelectionStartButton)
public:
    void OnButtonStart() override { playSound = false; }
    // `SelectBall` of the ball selection, by name: the ball choice sits beside these menus.
    void OnButtonUp() override;

    Ref<ScrollSelection> ballScrollSelection;
    Ref<OrvexEngine::MonoBehaviour> ballSelection;
};
} // namespace Game
