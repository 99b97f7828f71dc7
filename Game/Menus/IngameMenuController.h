#pragma once
// The menu controller of a level: the versus popup with the ball choice at the start, no
// menu while playing, the pause menu, the finished and lost panels, the extra-time offer and
// the outro after the goal. Each state change stops or resumes the game time, hides or
// shows the HUD, banks the level's coins once and sets the gamepad focus; each panel opens
// and closes with its staggered menu animation.
#include <string>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Menus/MenuControllerParent.h"

class EventDelegate;

namespace Game
{
class MenuAnimation;
class ScrollSelection;

class IngameMenuController : public MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(IngameMenuController)
public:
    // ---- class-wide, on the live controller ----
    static void SetMenuState(IngameMenuState nextMenuState);
    static IngameMenuState get_currentIngameMenuState();
    static bool get_hudVisible_general();
    static bool get_hudVisible_purchasePlusButton();
    // The states in which no in-level menu has already stopped the game time.
    static bool get_shouldStopTime();
    // Straight to NONE without the work of SetMenuState (extra time was bought).
    static void HideAll();

    IngameMenuState GetCurrentMenu() const { return currentMenuState; }
    IngameMenuState GetLastMenu() const { return lastMenuState; }
    Ref<OrvexEngine::GameObject> GetExtraTimePanel() const { return ExtraTimePanel; }
    Ref<ScrollSelection> get_highscorePanelScrollSelection() const;

    // Targets of the scene's animation and tween events.
    void SetInTransitionTrue() { set_inTransition(true); }
    void SetInTransitionFalse() { set_inTransition(false); }
    void StartNewRecordIn();
    void StartNewChapterIn();
    void PlayFirstCupSound();
    void PlaySecondCupSound();
    void PlayFinalCupSound();
    void PlayNewRecordStampSound();
    void PlayNewChapterSound();
    void showRateMeDialog();
    void CloseExtraTime();
    void SetLevelLostEnabled() { EnableLevelLost(); }
    void SetLevelLostTriggers() {}
    void GotoMainMenuFromVsPopup();
    void GotoMainMenu();
    void GotoMainMenuWithShopScreen();
    void LoadMainMenu();

    // Panels; the reversed animations end in the Disable ones.
    void EnablePauseMenu();
    void DisablePauseMenu();
    void EnableLevelFinish();
    void EnableLevelLost();
    void DisableLevelFinish();
    void DisableLevelLost();
    void EnableExtraTime();
    void DisableExtraTime();
    void EnableHudState();

    // Plays the animation and arms `del` to run after its length in unscaled time; returns
    // that length.
    float StartMenuAnimation(const Ref<MenuAnimation>& menuAnimation, bool reversed, const Ref<EventDelegate>& del);
    // A new arming replaces a pending one.
    void CallEventDelegateAfterAnimationFinished(const Ref<EventDelegate>& del, float animationDuration);

    void Awake();
    void OnDestroy();
    void Start() override;
    void Update() override;
    void MenuRoomStateUpdate() override;
    void EnableBackgroundButtons() override { SetMenuButtonsActive(true); }
    void DisableBackgroundButtons() override { SetMenuButtonsActive(false); }
    void GamepadButtonSelectionMenu() override;

    static Ref<IngameMenuController> instance;

    IngameMenuState currentMenuState = IngameMenuState::INTRO;
    IngameMenuState lastMenuState = IngameMenuState::INTRO;
    Ref<OrvexEngine::AudioClip> normalCup;
    Ref<OrvexEngine::AudioClip> finalCup;
    Ref<OrvexEngine::AudioClip> newRedcordStamp;
    Ref<OrvexEngine::AudioClip> newChapterSound;
    Ref<OrvexEngine::MonoBehaviour> extraTimeController;
    Ref<OrvexEngine::GameObject> PauseMenuPanel;
    Ref<OrvexEngine::GameObject> ExtraTimePanel;
    Ref<OrvexEngine::GameObject> FinishPanel;
    Ref<OrvexEngine::GameObject> LostPanel;
    Ref<OrvexEngine::GameObject> panelVsPopup;
    Ref<OrvexEngine::GameObject> TutorialPopup;
    // The versus popup's child "BallSelection"; its component comes with the ball choice.
    Ref<OrvexEngine::GameObject> vsPopupBallSelection;
    std::vector<Ref<ButtonBase>> buttonsPauseMenu;
    std::vector<Ref<ButtonBase>> buttonsFinishMenu;
    std::vector<Ref<ButtonBase>> buttonsLost;
    std::vector<Ref<ButtonBase>> buttonsExtraTime;
    std::vector<Ref<ButtonBase>> buttonsVsPopup;
    Ref<MenuAnimation> menuAnimation_Pause;
    Ref<MenuAnimation> menuAnimation_ExtraTime;
    Ref<MenuAnimation> menuAnimation_LevelLost;
    Ref<MenuAnimation> menuAnimation_LevelFinished;
    Ref<EventDelegate> updateDelegate_call;
    float updateDelegate_time = 0.0f;
    float updateDelegate_timer = 0.0f;
    bool updateDelegate_isRunning = false;
    Ref<OrvexEngine::GameObject> newRecord;
    Ref<OrvexEngine::GameObject> newChapter;
    Ref<ScrollSelection> highscorePanelScrollSelection;

private:
    struct Pending
    {
        std::string method;
        float remaining = 0.0f;
    };
    void ChangeState(IngameMenuState next);
    void SetMenuButtonsActive(bool state);
    // The focus goes to the panel's child; the old focus loses its selected look first.
    void FocusPanelChild(const Ref<OrvexEngine::GameObject>& panel, const char* child, bool withNavigation);
    void BankCoins();
    void PlayCupSound(const Ref<OrvexEngine::AudioClip>& clip);
    void RestoreSoundEffects();
    void LeaveLevelPrepare(const char* jumper);
    // Calls the named method of this controller after that many seconds of unscaled time,
    // so that it runs while the game time is stopped.
    void CallAfter(const char* method, float seconds);
    void ReleaseButtonsAfter(float opening);
    void RunPending(float dt);
    std::vector<Pending> m_Pending;
};
} // namespace Game
