#pragma once
// The popup kinds of the menus; the value is also the index into the popup arrays.
#include <cstdint>

namespace Game
{
enum class MenuPopup : int32_t
{
    COINSHOP = 0,
    HIGHSCORE = 1,
    OPTIONSGAMEPAD = 2,
    OPTIONSTOUCH = 3,
    GAMEPADINFO = 4,
    KEYBOARDINFO = 5,
    ANALYTICS = 6,
    NOTENOUGHMONEY = 7,
    TUTORIAL = 8,
    SOCIAL = 9,
    GamepadSensitivity = 10,
    QUITQUESTION = 11,
    GAMEPADFORCE = 12,
    NONE = 13,
};

inline constexpr int32_t kMenuPopupSlots = 13;
} // namespace Game
