#include "Game/Menus/OptionButtons.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
OptionsServicesLink* OptionsServicesLink::current = nullptr;

namespace
{
// The sound helper's categories; kind 2 is silenced by neither switch.
constexpr int32_t kSoundEffects = 0;
constexpr int32_t kMusic = 1;
constexpr int32_t kUnmutable = 2;

void Mute(bool muted, int32_t category)
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->Mute(muted, category);
}

// A button's look with an icon, from the page "button_elements".
void SetSprites(ButtonBase& button, const char* iconName)
{
    button.selectedIcon = MenuSpritesLink::Find("button_elements", iconName);
    button.selectedBackground = MenuSpritesLink::Find("button_elements", "screens_button_sel");
    button.normalBackground = MenuSpritesLink::Find("button_elements", "screens_button_unsel");
}

void ShowPopup(MenuPopup popup)
{
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->ShowPopup(popup, true);
}
} // namespace

void ButtonOptionsToggle::FindIndicator()
{
    deactivateIndicator = FindChildObject(get_gameObject(), "ToggleOff");
    toggleOffRenderer = deactivateIndicator ? deactivateIndicator->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
    if (toggleOffRenderer)
        toggleOffNormalColor = toggleOffRenderer->get_color();
}

void ButtonOptionsToggle::ShowOffMarker(bool shown)
{
    if (toggleOffRenderer)
        toggleOffRenderer->set_enabled(shown);
}

void ButtonOptionsToggle::OnButtonSelect()
{
    if (toggleOffRenderer)
        toggleOffRenderer->set_color(toggleOffSelectedColor);
}

void ButtonOptionsToggle::OnButtonDeselect()
{
    if (toggleOffRenderer)
        toggleOffRenderer->set_color(toggleOffNormalColor);
}

void ButtonOptionsToggleMusic::OnButtonAwake()
{
    FindIndicator();
    // A menu scene started on its own (without the boot scene's game) shows the defaults.
    musicEnabled = GameController::instance ? bool(GameController::instance->musicEnabled) : true;
    ShowOffMarker(!musicEnabled);
    SetSprites(*this, "screens_icon_music_sel");
}

void ButtonOptionsToggleMusic::OnButtonUp()
{
    musicEnabled = !musicEnabled;
    GameController::instance->SetMusicEnabled(musicEnabled);
    ShowOffMarker(!musicEnabled);
    Mute(!musicEnabled, kMusic);
}

void ButtonOptionsToggleSound::OnButtonAwake()
{
    FindIndicator();
    soundEnabled = GameController::instance ? bool(GameController::instance->soundEnabled) : true;
    ShowOffMarker(!soundEnabled);
    SetSprites(*this, "screens_icon_sounds_sel");
    playSound = false;
}

void ButtonOptionsToggleSound::OnButtonUp()
{
    DebugCheckForStuffNull();
    soundEnabled = !soundEnabled;
    GameController::instance->SetSoundEnabled(soundEnabled);
    ShowOffMarker(!soundEnabled);
    Mute(!soundEnabled, kSoundEffects);
    if (soundEnabled && MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(clickSound, 1.0f, false, kUnmutable, false);
}

void ButtonOptionsToggleVibration::OnButtonAwake()
{
    FindIndicator();
    GameController& game = *GameController::instance;
    ShowOffMarker(!game.vibrationEnabled);
    isVibrationSupportedOnThisDevice =
        OptionsServicesLink::current == nullptr || OptionsServicesLink::current->IsVibraSupported();
    if (!isVibrationSupportedOnThisDevice)
    {
        game.SetVibrationEnabled(false);
        ShowOffMarker(!game.vibrationEnabled);
        buttonIsEnabled = false;
    }
}

void ButtonOptionsToggleVibration::OnButtonUp()
{
    GameController& game = *GameController::instance;
    game.SetVibrationEnabled(!game.vibrationEnabled);
    ShowOffMarker(!game.vibrationEnabled);
}

void ButtonToggle::OnButtonAwake()
{
    ButtonBase::OnButtonAwake();
    toggleOffRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(get_gameObject(), "ToggleOff");
    if (toggleOffRenderer)
        toggleOffNormalColor = toggleOffRenderer->get_color();
}

void ButtonToggle::OnToggle(bool on)
{
    activated = on;
    if (toggleOffRenderer)
        toggleOffRenderer->set_enabled(on);
}

void ButtonOptionsInfo::OnButtonAwake()
{
    SetSprites(*this, "screens_icon_info_sel");
}

void ButtonOptionsInfo::OnButtonStart()
{
    inMainMenu = bool(MenuController::instance);
}

void ButtonOptionsInfo::DeactivateButtons()
{
    ButtonBase::set_buttonsAllowed(false);
}

void ButtonOptionsInfo::OnButtonUp()
{
    // The dialog's answer reaches the game controller, which allows the menus' buttons again.
    // Without the services no dialog can open, so nothing would ever allow them: keep them.
    GameServicesLink* services = GameServicesLink::current;
    if (services == nullptr)
        return;
    ButtonBase::set_buttonsAllowed(false);
    if (inMainMenu)
        DeactivateButtons();
    else
        GameController::instance->StopTimeAndDisableElements();
    services->RequestDialog(0, kInfoDialogModule);
}

void ButtonOptionsGamepad::OnButtonUp()
{
    if (InputController::get_useGamepadAllowed())
        ShowPopup(MenuPopup::GAMEPADINFO);
}

void ButtonOptionsGamepadSensitivity::OnButtonUp()
{
    if (InputController::get_useGamepadAllowed())
        ShowPopup(MenuPopup::GamepadSensitivity);
}

void ButtonOptionsKeyboard::OnButtonUp()
{
    ShowPopup(MenuPopup::KEYBOARDINFO);
}
} // namespace Game

using Game::ButtonOptionsToggle;
using Game::ButtonOptionsToggleMusic;
using Game::ButtonOptionsToggleSound;
using Game::ButtonOptionsToggleVibration;
using Game::ButtonToggle;
using Game::ButtonOptionsInfo;
using Game::ButtonOptionsGamepad;
using Game::ButtonOptionsGamepadSensitivity;
using Game::ButtonOptionsKeyboard;
ORVEX_SCRIPT_CLASS(ButtonOptionsToggle, kGameImageName, "", "ButtonOptionsToggle", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(toggleOffSelectedColor);
}
ORVEX_SCRIPT_CLASS(ButtonOptionsToggleMusic, kGameImageName, "", "ButtonOptionsToggleMusic", Game::ButtonOptionsToggle,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOptionsToggleSound, kGameImageName, "", "ButtonOptionsToggleSound", Game::ButtonOptionsToggle,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOptionsToggleVibration, kGameImageName, "", "ButtonOptionsToggleVibration",
                   Game::ButtonOptionsToggle, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonToggle, kGameImageName, "", "ButtonToggle", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(OnToggle);
    ORVEX_FIELD(toggleOffSelectedColor);
}
ORVEX_SCRIPT_CLASS(ButtonOptionsInfo, kGameImageName, "", "ButtonOptionsInfo", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(DeactivateButtons);
    ORVEX_FIELD(inMainMenu);
}
ORVEX_SCRIPT_CLASS(ButtonOptionsGamepad, kGameImageName, "", "ButtonOptionsGamepad", Game::ButtonBase,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOptionsGamepadSensitivity, kGameImageName, "", "ButtonOptionsGamepadSensitivity",
                   Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOptionsKeyboard, kGameImageName, "", "ButtonOptionsKeyboard", Game::ButtonBase,
                   kTypeAttributePublic) {}
