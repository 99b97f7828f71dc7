#pragma once
// Developer buttons for a menu scene: the language switch, labelled with the current
// language, and the button that unlocks levels 0 to 10 of chapters 1 to 10.
#include "Game/Menus/ButtonBase.h"

namespace Game
{
class DebugLanguageSelectionButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(DebugLanguageSelectionButton)
public:
    // The first child's label reads language code, "-", country code.
    void OnButtonAwake() override;
    void OnButtonUp() override;
};

class DebugUnlockAllLevelButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(DebugUnlockAllLevelButton)
public:
    // Levels that already have a record keep it; each new one is written to the save.
    void OnButtonUp() override;
};
} // namespace Game
