#include "Game/Menus/IngameMenuController.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuAnimation.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/PopupBase.h"
#include "Game/Menus/ScrollSelection.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace Game
{
Ref<IngameMenuController> IngameMenuController::instance;

namespace
{
Ref<OrvexEngine::GameObject> ChildOf(const Ref<OrvexEngine::GameObject>& parent, const char* path)
{
    if (!parent)
        return nullptr;
    Ref<OrvexEngine::Transform> found = parent->get_transform()->Find(path);
    return found ? found->get_gameObject() : Ref<OrvexEngine::GameObject>();
}

Ref<OrvexEngine::GameObject> ChildOf(const Ref<OrvexEngine::Transform>& parent, const char* path)
{
    return parent ? ChildOf(parent->get_gameObject(), path) : Ref<OrvexEngine::GameObject>();
}

std::vector<Ref<ButtonBase>> ButtonsOf(const Ref<OrvexEngine::GameObject>& panel, std::initializer_list<const char*> paths)
{
    // Positions count (the focus takes the third versus-popup button): a missing one stays empty.
    std::vector<Ref<ButtonBase>> buttons;
    for (const char* path : paths)
    {
        Ref<OrvexEngine::GameObject> child = ChildOf(panel, path);
        buttons.push_back(child ? child->GetComponent<ButtonBase>() : Ref<ButtonBase>());
    }
    return buttons;
}

// The HUD panel is scene data; a level without one shows and hides nothing.
void SetHudVisible(bool visible, bool includeCoinDisplay)
{
    if (HUDPanel::Instance)
        HUDPanel::SetVisible(visible, includeCoinDisplay);
}

void SetCoinDisplayVisible(bool visible)
{
    if (HUDPanel::Instance)
        HUDPanel::SetVisibleCoinShop(visible);
}

void FadeOut(float duration)
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->FadeOut(duration);
}

void MergeAchievements()
{
    if (AchievementsController::instance)
        AchievementsController::instance->UpdateWithOnlineAchievements();
}

void CountInterstitialLevel()
{
    ++InterstitialController::levelsPlayedSinceLastInterstitial;
}
} // namespace

// ---- class-wide ----

void IngameMenuController::SetMenuState(IngameMenuState nextMenuState)
{
    if (instance)
        instance->ChangeState(nextMenuState);
}

IngameMenuState IngameMenuController::get_currentIngameMenuState()
{
    return instance->currentMenuState;
}

bool IngameMenuController::get_hudVisible_general()
{
    return instance->currentMenuState == IngameMenuState::NONE;
}

bool IngameMenuController::get_hudVisible_purchasePlusButton()
{
    const IngameMenuState state = instance->currentMenuState;
    return state == IngameMenuState::INTRO || state == IngameMenuState::NONE || state == IngameMenuState::EXTRATIME;
}

bool IngameMenuController::get_shouldStopTime()
{
    const IngameMenuState state = instance->currentMenuState;
    return state == IngameMenuState::INTRO || state == IngameMenuState::NONE || state == IngameMenuState::OUTRO;
}

void IngameMenuController::HideAll()
{
    if (!instance)
        return;
    if (instance->selectedObject)
        instance->UnselectCurrentObject();
    instance->currentMenuState = IngameMenuState::NONE;
}

Ref<ScrollSelection> IngameMenuController::get_highscorePanelScrollSelection() const
{
    return highscorePanelScrollSelection;
}

// ---- life ----

void IngameMenuController::Awake()
{
    instance = Ref<IngameMenuController>(this);
    currentMenuController = Ref<MenuControllerParent>(this);
}

void IngameMenuController::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void IngameMenuController::Start()
{
    MenuControllerParent::Start();
    currentMenuState = IngameMenuState::INTRO;
    lastMenuState = IngameMenuState::INTRO;
    Ref<OrvexEngine::GameObject> self = get_gameObject();
    PauseMenuPanel = ChildOf(self, "PauseMenuPanel");
    ExtraTimePanel = ChildOf(self, "ExtraTimePanel");
    FinishPanel = ChildOf(self, "LevelFinishPanel");
    LostPanel = ChildOf(self, "LevelLostPanel");
    panelVsPopup = ChildOf(get_transform()->get_parent(), "VSPopup");
    vsPopupBallSelection = ChildOf(panelVsPopup, "BallSelection");
    if (Ref<OrvexEngine::GameObject> highscores =
            ChildOf(popupInstance[size_t(MenuPopup::HIGHSCORE)], "HighscorePanel/HighscoreScrollHolder"))
        highscorePanelScrollSelection = highscores->GetComponent<ScrollSelection>();
    // The level's tutorial controller shows its entries in the menus' tutorial popup.
    if (OrvexEngine::GameObject::Find("Tutorial"))
        TutorialPopup = popupInstance[size_t(MenuPopup::TUTORIAL)];
    if (GameController::instance)
        usingKeyboard = GameController::instance->usingKeyboardToControlMenu;
    if (MainMenuServicesLink::current != nullptr)
        MainMenuServicesLink::current->EnterView("Ingame", "MyAnalytics");
    buttonsPauseMenu = ButtonsOf(PauseMenuPanel, {"ButtonLocalHighscore/ButtonLocalHighscore", "ButtonMainMenu",
                                                  "ButtonOptions", "ButtonRestart", "ButtonPlay"});
    buttonsFinishMenu = ButtonsOf(FinishPanel, {"ButtonMainMenu", "ButtonRestart", "ButtonPlay",
                                                "ButtonLocalHighscore/ButtonLocalHighscore"});
    buttonsLost = ButtonsOf(LostPanel, {"ButtonMainMenu", "ButtonRestart", "ButtonLocalHighscore/ButtonLocalHighscore",
                                        "ButtonPlay"});
    buttonsExtraTime = ButtonsOf(ExtraTimePanel, {"Popup/ButtonGetIt"});
    buttonsVsPopup = ButtonsOf(panelVsPopup, {"StartButtonHolder/StartButton", "BallSelection/BallShopButton0",
                                              "BallSelection/BallShopButton1", "BallSelection/BallShopButton2",
                                              "LevelSelectionButtonHolder/LevelSelectionButton",
                                              "ButtonHolder_ButtonSuperSonic/ButtonSuperSonic/"
                                              "SuperSonicTweenAnimationHolder/SuperSonicBox"});
    // The buttons wait for the level's opening sequence to clear this.
    set_inTransition(true);
}

void IngameMenuController::Update()
{
    MenuControllerParent::Update();
    const float dt = OrvexEngine::Time::get_unscaledDeltaTime();
    RunPending(dt);
    if (!updateDelegate_isRunning)
        return;
    updateDelegate_timer += dt;
    if (updateDelegate_timer < updateDelegate_time)
        return;
    updateDelegate_isRunning = false;
    // The call may arm the next one.
    Ref<EventDelegate> call = updateDelegate_call;
    if (call)
        call->Execute();
}

void IngameMenuController::CallAfter(const char* method, float seconds)
{
    m_Pending.push_back(Pending{method, seconds});
}

// Not through the animation callback: a lost level's panel opens while the extra-time panel's
// closing still waits for its own, which would be replaced and leave that panel up for good.
void IngameMenuController::ReleaseButtonsAfter(float opening)
{
    CallAfter("SetInTransitionFalse", opening);
}

void IngameMenuController::RunPending(float dt)
{
    std::vector<Pending> due;
    for (auto it = m_Pending.begin(); it != m_Pending.end();)
    {
        it->remaining -= dt;
        if (it->remaining <= 1e-6f)
        {
            due.push_back(*it);
            it = m_Pending.erase(it);
        }
        else
            ++it;
    }
    for (const Pending& call : due)
        EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(this), ScriptString(call.method))->Execute();
}

// ---- animations ----

float IngameMenuController::StartMenuAnimation(const Ref<MenuAnimation>& menuAnimation, bool reversed,
                                               const Ref<EventDelegate>& del)
{
    const float total = menuAnimation ? menuAnimation->Play(reversed) : 0.0f;
    if (del)
        CallEventDelegateAfterAnimationFinished(del, total);
    return total;
}

void IngameMenuController::CallEventDelegateAfterAnimationFinished(const Ref<EventDelegate>& del, float animationDuration)
{
    updateDelegate_call = del;
    updateDelegate_time = animationDuration;
    updateDelegate_timer = 0.0f;
    updateDelegate_isRunning = true;
}

// ---- states ----

void IngameMenuController::ChangeState(IngameMenuState next)
{
    if (next == currentMenuState)
        return;
    lastMenuState = currentMenuState;
    currentMenuState = next;
    Ref<OrvexEngine::MonoBehaviour> self(this);
    GameController* game = GameController::instance.Get();
    switch (next)
    {
    case IngameMenuState::INTRO: break;
    case IngameMenuState::NONE:
        SetPlusButtonActive(true);
        if (lastMenuState == IngameMenuState::PAUSE)
        {
            CallAfter("EnableHudState", 0.3f);
            StartMenuAnimation(menuAnimation_Pause, true, EventDelegate::New(self, "DisablePauseMenu"));
            if (Ref<NormalCamera> camera = LevelCamera())
                camera->EnableScrolling();
        }
        else
            SetHudVisible(true, true);
        break;
    case IngameMenuState::PAUSE:
        SetPlusButtonActive(false);
        SoccerUtilities::StopTime();
        SetHudVisible(get_hudVisible_general(), false);
        SetCoinDisplayVisible(get_hudVisible_purchasePlusButton());
        StartMenuAnimation(menuAnimation_Pause, false, nullptr);
        if (LevelControllerLink::current != nullptr)
            LevelControllerLink::current->SetState(LevelState::PAUSE);
        EnablePauseMenu();
        break;
    case IngameMenuState::FINISH:
        set_inTransition(true);
        EnableLevelFinish();
        // The buttons wait for the panel's opening; the scene's own events may clear it too.
        ReleaseButtonsAfter(StartMenuAnimation(menuAnimation_LevelFinished, false, nullptr));
        CountInterstitialLevel();
        if (game != nullptr)
        {
            ++game->shopScreenCounter;
            ++game->levelPlayedSinceLastShopScreen;
        }
        BankCoins();
        MergeAchievements();
        break;
    case IngameMenuState::LOST:
        set_inTransition(true);
        EnableLevelLost();
        ReleaseButtonsAfter(StartMenuAnimation(menuAnimation_LevelLost, false, nullptr));
        SetHudVisible(false, true);
        SetCoinDisplayVisible(false);
        CountInterstitialLevel();
        InputController::ResetGamePadPosition();
        SoccerUtilities::AnalyticsLogEventWithLevelIdentifier("LEVEL_GAMEOVER");
        BankCoins();
        MergeAchievements();
        break;
    case IngameMenuState::EXTRATIME:
        if (Ref<HudAnalogPadRelative> pad = OrvexEngine::Object::FindObjectOfType<HudAnalogPadRelative>())
            pad->ResetPad();
        SetHudVisible(false, true);
        SetCoinDisplayVisible(true);
        SoccerUtilities::StopTime();
        EnableExtraTime();
        StartMenuAnimation(menuAnimation_ExtraTime, false, EventDelegate::New(self, "SetInTransitionFalse"));
        break;
    case IngameMenuState::OUTRO: SetPlusButtonActive(false); break;
    }
    if (get_currentPopupOpened() != MenuPopup::NONE)
        DisableBackgroundButtons();
    GamepadButtonSelection();
}

void IngameMenuController::BankCoins()
{
    GameController* game = GameController::instance.Get();
    LevelControllerLink* level = LevelControllerLink::current;
    if (game == nullptr || level == nullptr)
        return;
    game->set_PlayerCoins(game->get_PlayerCoins() + level->GetCoinsCurrentLevel());
    level->SetCoinsCurrentLevel(0);
    game->WriteSaveGame();
}

// ---- panels ----

void IngameMenuController::FocusPanelChild(const Ref<OrvexEngine::GameObject>& panel, const char* child,
                                           bool withNavigation)
{
    if (selectedObject && selectedObjectButtonInterface != nullptr)
        selectedObjectButtonInterface->set_selectabelButton_Selected(false);
    if (!withNavigation || (!gamePadConnected && !usingKeyboard))
        return;
    if (Ref<OrvexEngine::GameObject> target = ChildOf(panel, child))
        SelectGameObject(target);
}

void IngameMenuController::EnablePauseMenu()
{
    if (PauseMenuPanel)
        PauseMenuPanel->SetActive(true);
    FocusPanelChild(PauseMenuPanel, "ButtonPlay", true);
    EnableBackgroundButtons();
}

void IngameMenuController::DisablePauseMenu()
{
    if (PauseMenuPanel)
        PauseMenuPanel->SetActive(false);
    SetHudVisible(true, true);
    SoccerUtilities::ResumeTime();
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetLastState();
}

void IngameMenuController::EnableLevelFinish()
{
    if (FinishPanel)
        FinishPanel->SetActive(true);
    SetHudVisible(false, true);
    FocusPanelChild(FinishPanel, "ButtonPlay", true);
}

void IngameMenuController::EnableLevelLost()
{
    if (LostPanel)
        LostPanel->SetActive(true);
    FocusPanelChild(LostPanel, "ButtonRestart", true);
}

void IngameMenuController::DisableLevelFinish()
{
    if (FinishPanel)
        FinishPanel->SetActive(false);
    SetHudVisible(true, true);
}

void IngameMenuController::DisableLevelLost()
{
    if (LostPanel)
        LostPanel->SetActive(false);
    SetHudVisible(true, true);
}

void IngameMenuController::EnableExtraTime()
{
    set_inTransition(true);
    if (ExtraTimePanel)
        ExtraTimePanel->SetActive(true);
}

void IngameMenuController::DisableExtraTime()
{
    if (ExtraTimePanel)
        ExtraTimePanel->SetActive(false);
}

void IngameMenuController::CloseExtraTime()
{
    StartMenuAnimation(menuAnimation_ExtraTime, true,
                       EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(this), "DisableExtraTime"));
}

void IngameMenuController::EnableHudState()
{
    SetHudVisible(true, true);
}

void IngameMenuController::StartNewRecordIn()
{
    if (newRecord)
        newRecord->SetActive(true);
}

void IngameMenuController::StartNewChapterIn()
{
    if (newChapter)
        newChapter->SetActive(true);
}

// ---- buttons and focus ----

void IngameMenuController::SetMenuButtonsActive(bool state)
{
    std::vector<Ref<ButtonBase>>* buttons = nullptr;
    switch (currentMenuState)
    {
    case IngameMenuState::INTRO: buttons = &buttonsVsPopup; break;
    case IngameMenuState::PAUSE: buttons = &buttonsPauseMenu; break;
    case IngameMenuState::FINISH: buttons = &buttonsFinishMenu; break;
    case IngameMenuState::LOST: buttons = &buttonsLost; break;
    case IngameMenuState::EXTRATIME: buttons = &buttonsExtraTime; break;
    default: return;
    }
    for (const Ref<ButtonBase>& button : *buttons)
        if (button)
            button->setEnabled(state);
}

void IngameMenuController::GamepadButtonSelectionMenu()
{
    const bool navigating = gamePadConnected || usingKeyboard;
    Ref<OrvexEngine::GameObject> target;
    switch (currentMenuState)
    {
    case IngameMenuState::INTRO:
        if (navigating && buttonsVsPopup.size() > 2 && buttonsVsPopup[2])
            target = buttonsVsPopup[2]->get_gameObject();
        break;
    case IngameMenuState::PAUSE:
        // The button that opened a popup keeps the focus while it is remembered.
        if (!lastSelectedObject.empty() && lastSelectedObject[0])
            target = lastSelectedObject[0];
        else
            target = ChildOf(PauseMenuPanel, "ButtonPlay");
        break;
    case IngameMenuState::FINISH: target = ChildOf(FinishPanel, "ButtonPlay"); break;
    case IngameMenuState::LOST: target = ChildOf(LostPanel, "ButtonRestart"); break;
    case IngameMenuState::EXTRATIME: target = ChildOf(ExtraTimePanel, "Popup/ButtonGetIt"); break;
    default: break;
    }
    if (target)
        SelectGameObject(target);
}

void IngameMenuController::MenuRoomStateUpdate()
{
    switch (currentMenuState)
    {
    case IngameMenuState::INTRO:
        if (InputController::get_ControlBack())
        {
            FadeOut(0.45f);
            CallAfter("GotoMainMenuFromVsPopup", 0.5f);
        }
        if (InputController::get_MenuHighscoreButton() && buttonsVsPopup.size() > 5 && buttonsVsPopup[5])
        {
            buttonsVsPopup[5]->OnEnterDown();
            buttonsVsPopup[5]->OnEnterUp();
        }
        break;
    case IngameMenuState::NONE:
    {
        const GameController* game = GameController::instance.Get();
        if (game != nullptr && game->get_currentChapter() == 1 && game->get_currentLevel() == 1 && TutorialPopup)
        {
            Ref<PopupBase> tutorial = TutorialPopup->GetComponent<PopupBase>();
            if (tutorial && tutorial->GetShow())
                return;
        }
        if (!InputController::get_GamepadPauseButton())
            return;
        if (ExtraTimePanel && ExtraTimePanel->get_activeInHierarchy())
            return;
        const LevelState level =
            LevelControllerLink::current != nullptr ? LevelControllerLink::current->get_currentState() : LevelState::INTRO;
        if (level == LevelState::PAUSE || level == LevelState::INTRO)
            return;
        SetMenuState(IngameMenuState::PAUSE);
        break;
    }
    case IngameMenuState::PAUSE:
        if (InputController::get_ControlBack())
        {
            SetMenuState(IngameMenuState::NONE);
            return;
        }
        if (InputController::get_MenuHighscoreButton())
            ShowPopup(MenuPopup::HIGHSCORE, true);
        break;
    case IngameMenuState::FINISH:
    case IngameMenuState::LOST:
        if (InputController::get_MenuHighscoreButton())
        {
            ShowPopup(MenuPopup::HIGHSCORE, true);
            return;
        }
        if (InputController::get_ControlBack())
            GotoMainMenu();
        break;
    default: break;
    }
}

// ---- finished panel ----

void IngameMenuController::PlayCupSound(const Ref<OrvexEngine::AudioClip>& clip)
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(clip, 1.0f, true, 0, false);
}

namespace
{
int32_t CurrentCups()
{
    return LevelInformation::instance ? LevelInformation::instance->GetCurrentCups() : 0;
}
} // namespace

void IngameMenuController::PlayFirstCupSound()
{
    if (CurrentCups() >= 1)
        PlayCupSound(normalCup);
}

void IngameMenuController::PlaySecondCupSound()
{
    if (CurrentCups() >= 2)
        PlayCupSound(normalCup);
}

void IngameMenuController::PlayFinalCupSound()
{
    if (CurrentCups() == 3)
        PlayCupSound(finalCup);
    CallAfter("showRateMeDialog", 2.0f);
}

void IngameMenuController::PlayNewRecordStampSound() { PlayCupSound(newRedcordStamp); }
void IngameMenuController::PlayNewChapterSound() { PlayCupSound(newChapterSound); }

void IngameMenuController::showRateMeDialog()
{
    if (GameController::instance && GameController::instance->get_currentLevel() == 5)
        GameController::instance->onDefaultRequestClicked();
}

// ---- leaving the level ----

void IngameMenuController::RestoreSoundEffects()
{
    if (EffectsLink::current != nullptr && GameController::instance)
        EffectsLink::current->Mute(!GameController::instance->soundEnabled, 0);
}

void IngameMenuController::LeaveLevelPrepare(const char* jumper)
{
    SoccerUtilities::ResumeTime();
    RestoreSoundEffects();
    if (GameController::instance)
        GameController::instance->mainMenuJumper = ScriptString(jumper);
    SoccerUtilities::ResetPhysic2DLayers();
}

void IngameMenuController::GotoMainMenu()
{
    const bool newChapterUnlocked =
        LevelControllerLink::current != nullptr && LevelControllerLink::current->get_newChapterUnlocked();
    LeaveLevelPrepare(newChapterUnlocked ? "ChapterSelection" : "LevelSelection");
    const char* step = "LoadMainMenu";
    GameController* game = GameController::instance.Get();
    if (game != nullptr && game->shopScreenCounter >= 5 && game->levelPlayedSinceLastShopScreen >= 3)
    {
        game->shopScreenCounter = 0;
        step = "GotoMainMenuWithShopScreen";
    }
    FadeOut(0.45f);
    CallAfter(step, 0.5f);
}

void IngameMenuController::GotoMainMenuWithShopScreen()
{
    if (GameController::instance)
        GameController::instance->ShowShopTeaser("MainMenu");
}

void IngameMenuController::LoadMainMenu()
{
    SoccerUtilities::LoadLevel("MainMenu", true);
}

void IngameMenuController::GotoMainMenuFromVsPopup()
{
    LeaveLevelPrepare("LevelSelection");
    SoccerUtilities::LoadLevel("MainMenu", true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::IngameMenuController;
ORVEX_SCRIPT_CLASS(IngameMenuController, kGameImageName, "", "IngameMenuController", Game::MenuControllerParent,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetInTransitionTrue);
    ORVEX_METHOD(SetInTransitionFalse);
    ORVEX_METHOD(StartNewRecordIn);
    ORVEX_METHOD(StartNewChapterIn);
    ORVEX_METHOD(PlayFirstCupSound);
    ORVEX_METHOD(PlaySecondCupSound);
    ORVEX_METHOD(PlayFinalCupSound);
    ORVEX_METHOD(PlayNewRecordStampSound);
    ORVEX_METHOD(PlayNewChapterSound);
    ORVEX_METHOD(showRateMeDialog);
    ORVEX_METHOD(CloseExtraTime);
    ORVEX_METHOD(SetLevelLostEnabled);
    ORVEX_METHOD(SetLevelLostTriggers);
    ORVEX_METHOD(GotoMainMenuFromVsPopup);
    ORVEX_METHOD(GotoMainMenu);
    ORVEX_METHOD(GotoMainMenuWithShopScreen);
    ORVEX_METHOD(LoadMainMenu);
    ORVEX_METHOD(EnablePauseMenu);
    ORVEX_METHOD(DisablePauseMenu);
    ORVEX_METHOD(EnableLevelFinish);
    ORVEX_METHOD(EnableLevelLost);
    ORVEX_METHOD(DisableLevelFinish);
    ORVEX_METHOD(DisableLevelLost);
    ORVEX_METHOD(EnableExtraTime);
    ORVEX_METHOD(DisableExtraTime);
    ORVEX_METHOD(EnableHudState);
    ORVEX_METHOD(HideAll);
    ORVEX_STATIC_FIELD(instance);
    ORVEX_FIELD(normalCup);
    ORVEX_FIELD(finalCup);
    ORVEX_FIELD(newRedcordStamp);
    ORVEX_FIELD(newChapterSound);
    ORVEX_FIELD(extraTimeController);
    ORVEX_FIELD(menuAnimation_Pause);
    ORVEX_FIELD(menuAnimation_ExtraTime);
    ORVEX_FIELD(menuAnimation_LevelLost);
    ORVEX_FIELD(menuAnimation_LevelFinished);
    ORVEX_FIELD(newRecord);
    ORVEX_FIELD(newChapter);
}
