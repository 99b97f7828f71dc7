#pragma once
// The options popups' buttons: the music, sound and vibration switches (each flips its
// setting, writes the save file and shows an off marker while off), a general switch whose
// marker is driven from outside, the buttons that open the gamepad, sensitivity and
// keyboard popups, and the information button that opens the framework's info dialog.
#include "Game/Menus/ButtonBase.h"
#include "ScriptAPI/Math/Color.h"

namespace Game
{
class MenuController;

// What the options use of the online-services framework, as their tests fake it: whether
// the device can vibrate. None set: it can.
class OptionsServicesLink
{
public:
    virtual ~OptionsServicesLink() = default;
    virtual bool IsVibraSupported() const = 0;
    static OptionsServicesLink* current;
};

// The off marker shared by the three switches: the child "ToggleOff", tinted while the
// switch has the gamepad selection.
class ButtonOptionsToggle : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsToggle)
public:
    void OnButtonSelect() override;
    void OnButtonDeselect() override;

    Ref<OrvexEngine::GameObject> deactivateIndicator;
    Ref<OrvexEngine::SpriteRenderer> toggleOffRenderer;
    OrvexEngine::Color toggleOffNormalColor;
    OrvexEngine::Color toggleOffSelectedColor;

protected:
    void FindIndicator();
    void ShowOffMarker(bool shown);
};

class ButtonOptionsToggleMusic : public ButtonOptionsToggle
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsToggleMusic)
public:
    void OnButtonAwake() override;
    void OnButtonUp() override;
    bool musicEnabled = false;
};

class ButtonOptionsToggleSound : public ButtonOptionsToggle
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsToggleSound)
public:
    void OnButtonAwake() override;
    void OnButtonUp() override;
    bool soundEnabled = false;
};

class ButtonOptionsToggleVibration : public ButtonOptionsToggle
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsToggleVibration)
public:
    void OnButtonAwake() override;
    void OnButtonUp() override;
    bool isVibrationSupportedOnThisDevice = true;
};

class ButtonToggle : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonToggle)
public:
    void OnButtonAwake() override;
    void OnToggle(bool on);

    Ref<OrvexEngine::SpriteRenderer> toggleOffRenderer;
    OrvexEngine::Color toggleOffNormalColor;
    OrvexEngine::Color toggleOffSelectedColor;

protected:
    bool activated = false;
};

class ButtonOptionsInfo : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsInfo)
public:
    static constexpr const char* kInfoDialogModule = "MyInfoDialog";

    void OnButtonAwake() override;
    void OnButtonStart() override;
    void OnButtonUp() override;
    void DeactivateButtons();

    bool inMainMenu = false;
    Ref<MenuController> menuHolder;
};

class ButtonOptionsGamepad : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsGamepad)
public:
    void OnButtonUp() override;
};

class ButtonOptionsGamepadSensitivity : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsGamepadSensitivity)
public:
    void OnButtonUp() override;
};

class ButtonOptionsKeyboard : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOptionsKeyboard)
public:
    void OnButtonUp() override;
};
} // namespace Game
