#pragma once
// The main menu scene's controller: main menu, team and jersey selection (one panel),
// chapter and level selection, and back. Screens change behind a short fade to black; the
// five footballer figures stand on screen exactly while the team panel is shown. Buttons and
// carousels move the flow on through the two class-wide flags, which act in the controller's
// next update and are cleared at its end.
#include <vector>
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Animator;
class Behaviour;
} // namespace OrvexEngine

namespace Game
{
class ScrollSelection;
class SocialCubeItem;

enum class MenuState : int32_t
{
    NONE = 0,
    MAIN = 1,
    TEAMSELECTION = 2,
    JERSEYSELECTION = 3,
    CHAPTERSELECTION = 4,
    LEVELSELECTION = 5
};

const char* MenuStateName(MenuState state);

typedef ScriptDelegate<void()> GotoJerseyMenuAction;

class MenuController : public MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(MenuController)
public:
    static void SetMenuState(MenuState nextMenuState, bool fade);
    MenuState get_currentMenuState() const { return currentMenuState; }
    MenuState GetCurrentMenu() const { return currentMenuState; }
    MenuState GetLastMenu() const { return lastMenuState; }
    static void add_OnGoingToJerseySelection(const GotoJerseyMenuAction::Handler& handler);
    static void remove_OnGoingToJerseySelection(const GotoJerseyMenuAction::Handler& handler);

    void EnableMainMenuPanel();
    void EnableTeamSelectionPanel();
    void EnableChapterSelectionPanel();
    void EnableLevelSelectionMenuPanel();
    void DisablePanelOnFadeFinish();
    void CheckForGamepad() { GamepadButtonSelection(); }
    void LevelSelectionPanelButtonSelection();
    void CheckIfPlayersInMenuResize();

    void Awake();
    void Start() override;
    void Update() override;
    void OnDestroy();
    void MenuRoomStateUpdate() override;
    void EnableBackgroundButtons() override { SetMenuButtonsActive(true); }
    void DisableBackgroundButtons() override { SetMenuButtonsActive(false); }
    void GamepadButtonSelectionMenu() override;

    static Ref<MenuController> instance;
    static bool MenuBackButtonPressed;
    static bool MenuForwardButtonPressed;
    static GotoJerseyMenuAction OnGoingToJerseySelection;

    Ref<OrvexEngine::GameObject> playerMenuPrefab;
    std::vector<Ref<OrvexEngine::GameObject>> playerMenu;
    Ref<OrvexEngine::AudioClip> backgroundMusic;
    MenuState lastMenuState = MenuState::NONE;
    Ref<OrvexEngine::GameObject> MainMenuPanel;
    Ref<OrvexEngine::GameObject> TeamSelectionPanel;
    Ref<OrvexEngine::GameObject> ChapterSelectionPanel;
    Ref<OrvexEngine::GameObject> LevelSelectionPanel;
    std::vector<Ref<ButtonBase>> MainMenuButtons;
    std::vector<Ref<ButtonBase>> TeamSelectionButtons;
    std::vector<Ref<ButtonBase>> ChapterSelectionButtons;
    std::vector<Ref<ButtonBase>> LevelSelectionNavigationButtons;
    std::vector<Ref<ButtonBase>> LevelSelectionButtons;
    Ref<ScrollSelection> TeamSelectionPanelSwipeSelection;
    Ref<ScrollSelection> ChapterSelectionPanelSwipeSelection;
    Ref<ScrollSelection> JerseySwipeSelection;
    OrvexEngine::Vector3 playerHolderOrigPosition;
    OrvexEngine::Vector3 playerHolderOffscreenPosition;
    Ref<OrvexEngine::GameObject> playerHolder;
    Ref<OrvexEngine::Behaviour> playerHolderFollowPositionScript;
    Ref<OrvexEngine::Animator> MenuAnimator;
    MenuState currentMenuState = MenuState::NONE;
    // The game's social links, shown by the social cube and its popup.
    ScriptArray<Ref<SocialCubeItem>> socialCubeItems;

private:
    void SetMenuButtonsActive(bool state);
    void PlaySoundIfNotButtonPressed(bool flag, const Ref<OrvexEngine::AudioClip>& sound);
    void Trigger(const char* name);
    void SetSwipe(const Ref<ScrollSelection>& selection, bool enabled);
    void MoveHolder(const OrvexEngine::Vector3& position, bool follow);
    void PlaceFigures();
    bool m_ResizeSubscribed = false;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::MenuState)
