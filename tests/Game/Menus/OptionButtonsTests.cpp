#include <string>
#include <vector>
#include "MainWidgetsTestSupport.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/IngameMenuLinks.h"
#include "Game/Menus/OptionButtons.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
class MuteDouble : public Game::EffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>&, float, bool, int32_t, bool) override {}
    void Mute(bool muted, int32_t category) override
    {
        calls.push_back(std::string(muted ? "mute " : "unmute ") + std::to_string(category));
    }
    void MuteAll(bool) override {}
    void FadeIn(float) override {}
    void FadeOut(float) override {}
    void SetFadeValue(float) override {}
    void LetterBoxMoveIn() override {}
    void FlushSpriteLoader() override {}
    void GenerateClouds() override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<OrvexEngine::GameObject>&) const override { return {}; }
    void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>&, OrvexEngine::Vector2, OrvexEngine::Vector2) override {}
    std::vector<std::string> calls;
};

class VibraDouble : public Game::OptionsServicesLink
{
public:
    bool IsVibraSupported() const override { return supported; }
    bool supported = true;
};

class DialogsDouble : public flowtest::ServicesDouble
{
public:
    void RequestDialog(int32_t kind, const std::string& module) override
    {
        dialogs.push_back(std::to_string(kind) + " " + module);
    }
    std::vector<std::string> dialogs;
};

class OptionButtonsTest : public MainWidgetsTest
{
protected:
    void SetUp() override
    {
        MainWidgetsTest::SetUp();
        m_PreviousEffects = Game::EffectsLink::current;
        m_PreviousVibra = Game::OptionsServicesLink::current;
        m_PreviousServices = Game::GameServicesLink::current;
        m_PreviousLevel = Game::LevelControllerLink::current;
        Game::EffectsLink::current = &mutes;
        Game::OptionsServicesLink::current = &vibra;
        Game::GameServicesLink::current = &dialogs;
        click = NewClip();
    }
    void TearDown() override
    {
        Game::EffectsLink::current = m_PreviousEffects;
        Game::OptionsServicesLink::current = m_PreviousVibra;
        Game::GameServicesLink::current = m_PreviousServices;
        Game::LevelControllerLink::current = m_PreviousLevel;
        Game::InputController::set_useGamepad(false);
        MainWidgetsTest::TearDown();
    }
    // A button of the options popup with its off marker and icon, started.
    template <class T> Ref<T> Button()
    {
        Ref<OrvexEngine::GameObject> go = New("Button");
        go->SetActive(false);
        go->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(go, "ToggleOff")->AddComponent<OrvexEngine::SpriteRenderer>()->set_color(OrvexEngine::Color(0.1f, 0.2f, 0.3f, 1.0f));
        Ref<OrvexEngine::GameObject> icon = Under(go, "Icon");
        icon->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<T> button = go->AddComponent<T>();
        button->IconHolder = icon;
        button->clickSound = click;
        go->SetActive(true);
        Frame();
        return button;
    }
    static bool MarkerShown(const Ref<OrvexEngine::SpriteRenderer>& marker) { return marker->get_enabled(); }

    MuteDouble mutes;
    VibraDouble vibra;
    DialogsDouble dialogs;
    Ref<OrvexEngine::AudioClip> click;

private:
    Game::EffectsLink* m_PreviousEffects = nullptr;
    Game::OptionsServicesLink* m_PreviousVibra = nullptr;
    Game::GameServicesLink* m_PreviousServices = nullptr;
    Game::LevelControllerLink* m_PreviousLevel = nullptr;
};

TEST_F(OptionButtonsTest, MusicOffAndOnWritesTheSaveEachTimeAndMutesTheMusicAtOnce)
{
    game->SetMusicEnabled(true);
    Ref<Game::ButtonOptionsToggleMusic> music = Button<Game::ButtonOptionsToggleMusic>();
    EXPECT_FALSE(MarkerShown(music->toggleOffRenderer));
    EXPECT_EQ(music->selectedIcon.Get(), sprites.Of("button_elements", "screens_icon_music_sel").Get());
    EXPECT_EQ(music->normalBackground.Get(), sprites.Of("button_elements", "screens_button_unsel").Get());
    const int before = saves;
    music->OnMouseUpAsButton();
    EXPECT_EQ(saves - before, 1);
    EXPECT_FALSE(game->musicEnabled);
    EXPECT_TRUE(MarkerShown(music->toggleOffRenderer));
    music->OnMouseUpAsButton();
    EXPECT_EQ(saves - before, 2);
    EXPECT_TRUE(game->musicEnabled);
    EXPECT_FALSE(MarkerShown(music->toggleOffRenderer));
    EXPECT_EQ(mutes.calls, (std::vector<std::string>{"mute 1", "unmute 1"}));
    // The base's click follows each press.
    EXPECT_EQ(Played(click), 2);

    // A new run reads the setting back.
    game->musicEnabled = false;
    game->LoadSaveGame();
    EXPECT_TRUE(game->musicEnabled);
}

// A menu scene started on its own has no game controller: the switches wake showing their
// settings on, raising nothing.
TEST_F(OptionButtonsTest, WithoutAGameControllerTheSwitchesWakeShowingOn)
{
    const Ref<Game::GameController> started = Game::GameController::instance;
    Game::GameController::instance = nullptr;
    Ref<Game::ButtonOptionsToggleMusic> music = Button<Game::ButtonOptionsToggleMusic>();
    Ref<Game::ButtonOptionsToggleSound> sound = Button<Game::ButtonOptionsToggleSound>();
    Game::GameController::instance = started;
    EXPECT_TRUE(music->musicEnabled);
    EXPECT_FALSE(MarkerShown(music->toggleOffRenderer));
    EXPECT_TRUE(sound->soundEnabled);
    EXPECT_FALSE(MarkerShown(sound->toggleOffRenderer));
}

TEST_F(OptionButtonsTest, SwitchingSoundOnPlaysOneUnmutableClickAndOffPlaysNothing)
{
    game->SetSoundEnabled(false);
    Ref<Game::ButtonOptionsToggleSound> sound = Button<Game::ButtonOptionsToggleSound>();
    EXPECT_TRUE(MarkerShown(sound->toggleOffRenderer));
    EXPECT_FALSE(sound->playSound);
    sound->OnMouseUpAsButton();
    EXPECT_TRUE(game->soundEnabled);
    EXPECT_FALSE(MarkerShown(sound->toggleOffRenderer));
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].clip.Get(), click.Get());
    EXPECT_EQ(sounds.played[0].category, 2);
    EXPECT_EQ(sounds.played[0].volume, 1.0f);
    sound->OnMouseUpAsButton();
    EXPECT_FALSE(game->soundEnabled);
    EXPECT_TRUE(MarkerShown(sound->toggleOffRenderer));
    EXPECT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(mutes.calls, (std::vector<std::string>{"unmute 0", "mute 0"}));
    // A switch without its icon is a configuration error, reported before anything changes.
    sound->IconHolder = nullptr;
    EXPECT_THROW(sound->OnButtonUp(), OrvexEngine::UnassignedReferenceException);
    EXPECT_FALSE(game->soundEnabled);
}

TEST_F(OptionButtonsTest, WithoutVibrationTheSwitchShowsOffSavesOffAndIgnoresPresses)
{
    game->SetVibrationEnabled(true);
    vibra.supported = false;
    Ref<Game::ButtonOptionsToggleVibration> vibration = Button<Game::ButtonOptionsToggleVibration>();
    EXPECT_FALSE(game->vibrationEnabled);
    EXPECT_TRUE(MarkerShown(vibration->toggleOffRenderer));
    EXPECT_FALSE(vibration->isVibrationSupportedOnThisDevice);
    const int before = saves;
    vibration->OnMouseDown();
    vibration->OnMouseUpAsButton();
    EXPECT_FALSE(game->vibrationEnabled);
    EXPECT_EQ(saves, before);

    vibra.supported = true;
    Ref<Game::ButtonOptionsToggleVibration> working = Button<Game::ButtonOptionsToggleVibration>();
    EXPECT_TRUE(MarkerShown(working->toggleOffRenderer)) << "vibration is off";
    working->OnMouseUpAsButton();
    EXPECT_TRUE(game->vibrationEnabled);
    EXPECT_FALSE(MarkerShown(working->toggleOffRenderer));
}

TEST_F(OptionButtonsTest, TheMarkerTakesTheSelectionColourWhileSelected)
{
    Ref<Game::ButtonOptionsToggleMusic> music = Button<Game::ButtonOptionsToggleMusic>();
    music->toggleOffSelectedColor = OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    music->set_Selected(true);
    EXPECT_EQ(music->toggleOffRenderer->get_color(), music->toggleOffSelectedColor);
    music->set_Selected(false);
    EXPECT_EQ(music->toggleOffRenderer->get_color(), OrvexEngine::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(OptionButtonsTest, AGeneralSwitchDrawsItsMarkerExactlyWhenOn)
{
    Ref<Game::ButtonToggle> toggle = Button<Game::ButtonToggle>();
    Ref<OrvexEngine::SpriteRenderer> marker = toggle->toggleOffRenderer;
    ASSERT_TRUE(marker);
    toggle->OnToggle(true);
    EXPECT_TRUE(MarkerShown(marker));
    toggle->OnToggle(false);
    EXPECT_FALSE(MarkerShown(marker));
}

TEST_F(OptionButtonsTest, PopupButtonsOpenTheirPopupsAndTheGamepadOnesOnlyWhenAllowed)
{
    MenuWithPopupStack(Game::MenuState::MAIN);
    Ref<Game::ButtonOptionsGamepad> gamepad = Button<Game::ButtonOptionsGamepad>();
    Ref<Game::ButtonOptionsGamepadSensitivity> sensitivity = Button<Game::ButtonOptionsGamepadSensitivity>();
    Ref<Game::ButtonOptionsKeyboard> keyboard = Button<Game::ButtonOptionsKeyboard>();
    Game::InputController::set_useGamepad(false);
    gamepad->OnButtonUp();
    sensitivity->OnButtonUp();
    EXPECT_TRUE(menu->popupHierarchy.empty());
    keyboard->OnButtonUp();
    ASSERT_EQ(menu->popupHierarchy.size(), 1u);
    EXPECT_EQ(menu->popupHierarchy.back(), Game::MenuPopup::KEYBOARDINFO);

    Game::InputController::set_useGamepad(true);
    gamepad->OnButtonUp();
    EXPECT_EQ(menu->popupHierarchy.back(), Game::MenuPopup::GAMEPADINFO);
    sensitivity->OnButtonUp();
    EXPECT_EQ(menu->popupHierarchy.back(), Game::MenuPopup::GamepadSensitivity);
}

TEST_F(OptionButtonsTest, TheInfoButtonBlocksTheButtonsUntilTheDialogAnswers)
{
    flowtest::LevelControllerDouble level;
    const struct
    {
        bool mainMenu;
        Game::LevelState after;
    } cases[] = {{true, Game::LevelState::BALLMOVING}, {false, Game::LevelState::PAUSE}};
    for (const auto& c : cases)
    {
        level.state = Game::LevelState::BALLMOVING;
        Game::LevelControllerLink::current = &level;
        Game::MenuController::instance = nullptr;
        menu = nullptr;
        if (c.mainMenu)
            MenuOn(Game::MenuState::MAIN);
        dialogs.dialogs.clear();
        Ref<Game::ButtonOptionsInfo> info = Button<Game::ButtonOptionsInfo>();
        EXPECT_EQ(info->inMainMenu, c.mainMenu);
        EXPECT_EQ(info->selectedIcon.Get(), sprites.Of("button_elements", "screens_icon_info_sel").Get());
        info->OnMouseUpAsButton();
        EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed()) << c.mainMenu;
        EXPECT_EQ(dialogs.dialogs, std::vector<std::string>{"0 MyInfoDialog"});
        EXPECT_EQ(level.state, c.after) << c.mainMenu;
        // The dialog's answer reaches the game controller, which lets the menus' buttons work
        // again through the menus' own link.
        Game::MenusLink* recording = Game::MenusLink::current;
        Game::MenusLink::current = &Game::MenusOfGame();
        game->OnDialogButtonPressed(ScriptString("MyInfoDialog"), 1);
        Game::MenusLink::current = recording;
        EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed()) << c.mainMenu;
    }
}

TEST_F(OptionButtonsTest, WithoutTheDialogServiceTheInfoButtonLeavesTheButtonsWorking)
{
    MenuOn(Game::MenuState::MAIN);
    Game::GameServicesLink::current = nullptr;
    Ref<Game::ButtonOptionsInfo> info = Button<Game::ButtonOptionsInfo>();
    info->OnMouseUpAsButton();
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
}
} // namespace
} // namespace menutest
