#include "Game/Menus/MenuControllerParent.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ButtonLevelSelection.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Menus/ScrollSelection.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Services/Managed/Game/TutorialPopup.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PopupBase2.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstructions.h"

namespace Game
{
Ref<MenuControllerParent> MenuControllerParent::currentMenuController;

namespace
{
size_t Slot(MenuPopup kind)
{
    return size_t(kind);
}

const char* CloseHandlerOf(MenuPopup kind)
{
    switch (kind)
    {
    case MenuPopup::COINSHOP: return "DisableCoinShopPanel";
    case MenuPopup::HIGHSCORE: return "DisableHighscorePanel";
    case MenuPopup::OPTIONSGAMEPAD:
    case MenuPopup::OPTIONSTOUCH: return "DisableOptionsPanel";
    case MenuPopup::GAMEPADINFO: return "DisableGamepadInfoPopup";
    case MenuPopup::KEYBOARDINFO: return "DisableKeyboardInfoPopup";
    case MenuPopup::ANALYTICS: return "DisableAnalyticsPopup";
    case MenuPopup::NOTENOUGHMONEY: return "DisableNotEnoughMoney";
    case MenuPopup::TUTORIAL: return "DisableTutorialPopup";
    case MenuPopup::SOCIAL: return "DisableSocialPopup";
    case MenuPopup::GamepadSensitivity: return "DisableGamepadSensitivityPopup";
    default: return nullptr;
    }
}

bool InLevel()
{
    return GameController::get_currentGameState() == GameState::INGAME;
}

// In a level with its in-level menu: the in-level branches need the controller's state.
bool InLevelMenu()
{
    return InLevel() && IngameMenuController::instance;
}

bool InLevelState(IngameMenuState state)
{
    return InLevelMenu() && IngameMenuController::get_currentIngameMenuState() == state;
}

} // namespace

Ref<NormalCamera> MenuControllerParent::LevelCamera()
{
    const Ref<CameraController>& cameras = CameraController::instance;
    return cameras ? cameras->GetCameraBehaviour<NormalCamera>() : Ref<NormalCamera>();
}

void MenuControllerParent::SetPlusButtonActive(bool active)
{
    PurchasePlusButton::SetSceneButtonsBuyingActive(active);
}

bool MenuControllerParent::get_inTransition()
{
    return currentMenuController && currentMenuController->g_inTransition;
}

void MenuControllerParent::set_inTransition(bool value)
{
    if (!currentMenuController)
        throw NullReferenceException("There is no current menu controller.");
    currentMenuController->g_inTransition = value;
}

MenuPopup MenuControllerParent::get_currentPopupOpened()
{
    if (!currentMenuController || currentMenuController->popupHierarchy.empty())
        return MenuPopup::NONE;
    return currentMenuController->popupHierarchy.back();
}

void MenuControllerParent::OpenCoinshop(bool forceOpen)
{
    if (!currentMenuController)
        throw NullReferenceException("There is no current menu controller.");
    if (!forceOpen && get_inTransition())
        return;
    if (!forceOpen && InLevelState(IngameMenuState::FINISH))
        return;
    currentMenuController->ShowPopup(MenuPopup::COINSHOP, true);
}

ISelectableButton* MenuControllerParent::CheckGameObjectForISelectableButtonInterface(
    const Ref<OrvexEngine::GameObject>& goToCheck)
{
    if (!goToCheck)
        throw ArgumentNullException("goToCheck");
    ScriptArray<Ref<OrvexEngine::MonoBehaviour>> scripts = goToCheck->GetComponents<OrvexEngine::MonoBehaviour>();
    for (int32_t i = 0; i < scripts.Length(); ++i)
    {
        if (ISelectableButton* button = dynamic_cast<ISelectableButton*>(scripts.Get(i).Get()))
            return button;
    }
    DebugQRT::LogError("The gameobject that is choosen by gamepad/keyboard doesn't implement ISelectableButtonInterface.");
    return nullptr;
}

void MenuControllerParent::Start()
{
    popupInstance.assign(kMenuPopupSlots, nullptr);
    popupScript.assign(kMenuPopupSlots, nullptr);
    struct Made
    {
        MenuPopup kind;
        const Ref<OrvexEngine::GameObject>* guard;
        const Ref<OrvexEngine::GameObject>* prefab;
    };
    const Made made[] = {
        {MenuPopup::COINSHOP, &popupCoinShopPanelPrefab, &popupCoinShopPanelPrefab},
        {MenuPopup::HIGHSCORE, &popupHighscorePanelPrefab, &popupHighscorePanelPrefab},
        {MenuPopup::OPTIONSGAMEPAD, &popupOptionsGamepadPrefab,
         isVibrationSupportedOnThisDevice ? &popupOptionsGamepadPrefab : &popupOptionsGamepadPrefabNoVib},
        {MenuPopup::OPTIONSTOUCH, &popupOptionsTouchPrefab,
         isVibrationSupportedOnThisDevice ? &popupOptionsTouchPrefab : &popupOptionsTouchPrefabNoVib},
        {MenuPopup::GAMEPADINFO, &popupGamepadInfoPrefab, &popupGamepadInfoPrefab},
        {MenuPopup::KEYBOARDINFO, &popupKeyboardInfoPrefab, &popupKeyboardInfoPrefab},
        {MenuPopup::ANALYTICS, &popupAnalyticsPrefab, &popupAnalyticsPrefab},
        {MenuPopup::NOTENOUGHMONEY, &popupNotEnoughMoneyPrefab, &popupNotEnoughMoneyPrefab},
        {MenuPopup::TUTORIAL, &popupTutorialPrefab, &popupTutorialPrefab},
        {MenuPopup::SOCIAL, &popupSocialPrefab, &popupSocialPrefab},
        {MenuPopup::GamepadSensitivity, &popupGamepadSensitivityPrefab, &popupGamepadSensitivityPrefab},
    };
    for (const Made& m : made)
    {
        if (!*m.guard || !*m.prefab)
            continue;
        Ref<OrvexEngine::GameObject> popup;
        if (m.kind == MenuPopup::COINSHOP)
            popup = CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
                Ref<OrvexEngine::Object>(*m.prefab), OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Quaternion::get_identity()));
        else
        {
            popup = OrvexEngine::Object::Instantiate(*m.prefab);
            popup->get_transform()->set_parent(get_transform());
            if (m.kind == MenuPopup::HIGHSCORE)
                popup->get_transform()->set_localScale(OrvexEngine::Vector3(0.85f, 0.85f, 1.0f));
        }
        popupInstance[Slot(m.kind)] = popup;
    }
    for (size_t i = 0; i < popupInstance.size(); ++i)
    {
        if (!popupInstance[i])
            continue;
        popupScript[i] = popupInstance[i]->GetComponent<PopupBase2>();
        popupInstance[i]->SetActive(false);
    }
    Ref<OrvexEngine::GameObject> gui;
    if (menuConsistentGUIHolderPrefab)
    {
        gui = OrvexEngine::Object::Instantiate(menuConsistentGUIHolderPrefab);
        gui->get_transform()->set_parent(get_transform());
    }
    // A level's coin display is the HUD's, whether or not the shared GUI is given.
    if (InLevel())
    {
        Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
        if (Ref<OrvexEngine::Transform> coins =
                parent ? parent->Find("HudElements/CoinDisplayHolder/CoinDisplay") : Ref<OrvexEngine::Transform>())
            coinDisplay = coins->get_gameObject();
    }
    else if (gui)
    {
        if (Ref<OrvexEngine::Transform> coins = gui->get_transform()->Find("CoinDisplay"))
            coinDisplay = coins->get_gameObject();
    }
    if (gui)
    {
        if (Ref<OrvexEngine::Transform> cups = gui->get_transform()->Find("CupDisplay"))
            cupDisplay = cups->get_gameObject();
    }
    if (!coinShopButton && coinDisplay)
    {
        if (Ref<OrvexEngine::Transform> plus =
                coinDisplay->get_transform()->Find("CoinDisplayLeftPartHolder/CoinDisplayLeftPart/CoinPlus"))
            coinShopButton = plus->get_gameObject()->GetComponent<PurchasePlusButton>();
    }
    lastSelectedObject.clear();
}

Ref<PurchasePlusButton> MenuControllerParent::get_coinShopButton() const
{
    return coinShopButton;
}

void MenuControllerParent::set_coinShopButton(const Ref<PurchasePlusButton>& value)
{
    coinShopButton = value;
}

void MenuControllerParent::Update()
{
    const bool useGamepad = InputController::get_useGamepad();
    if (!gamePadConnected && useGamepad)
    {
        gamePadConnected = true;
        if (!usingKeyboard)
            GamepadButtonSelection();
    }
    else if (gamePadConnected && !useGamepad)
    {
        if (!usingKeyboard && selectedObject)
            UnselectCurrentObject();
        gamePadConnected = false;
    }
    if (!usingKeyboard)
    {
        static const int32_t kNavigationKeys[] = {27, 276, 275, 273, 274, 13};
        for (int32_t key : kNavigationKeys)
        {
            if (!OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode(key)))
                continue;
            usingKeyboard = true;
            if (GameController::instance)
                GameController::instance->usingKeyboardToControlMenu = true;
            if (!gamePadConnected)
                GamepadButtonSelection();
            break;
        }
    }
    if (gamePadConnected || usingKeyboard)
        CheckKeyNavigation();
    if (get_currentPopupOpened() != MenuPopup::NONE)
        PopupStateUpdate();
    else
        MenuRoomStateUpdate();
}

void MenuControllerParent::CheckKeyNavigation()
{
    if (!selectedObject || selectedObjectButtonInterface == nullptr)
        return;
    if (InputController::get_ControlDownWasReleased())
        nextSelect = selectedObjectButtonInterface->get_selectabelButton_nextSelDown();
    if (InputController::get_ControlUpWasReleased())
        nextSelect = selectedObjectButtonInterface->get_selectabelButton_nextSelUp();
    if (InputController::get_ControlRightWasReleased())
        nextSelect = selectedObjectButtonInterface->get_selectabelButton_nextSelRight();
    if (InputController::get_ControlLeftWasReleased())
        nextSelect = selectedObjectButtonInterface->get_selectabelButton_nextSelLeft();
    if (nextSelect)
    {
        // A locked level button is never focused.
        if (const Ref<ButtonLevelSelection> level = nextSelect->GetComponent<ButtonLevelSelection>();
            level && level->get_isLocked())
        {
            nextSelect = nullptr;
            return;
        }
        selectedObjectButtonInterface->set_selectabelButton_Selected(false);
        selectedObjectButtonInterface->SelectabelButton_OnButtonGamepadOrKeyboardDeselect();
        selectedObject = nextSelect;
        nextSelect = nullptr;
        selectedObjectButtonInterface = CheckGameObjectForISelectableButtonInterface(selectedObject);
        if (selectedObjectButtonInterface != nullptr)
        {
            selectedObjectButtonInterface->set_selectabelButton_Selected(true);
            selectedObjectButtonInterface->SelectabelButton_OnButtonGamepadOrKeyboardSelect();
        }
    }
    if (selectedObject && selectedObjectButtonInterface != nullptr)
    {
        if (InputController::get_ControlEnterDown())
            selectedObjectButtonInterface->SelectabelButton_OnEnterDown();
        if (InputController::get_ControlEnterUp())
            selectedObjectButtonInterface->SelectabelButton_OnEnterUp();
    }
}

void MenuControllerParent::SelectGameObject(const Ref<OrvexEngine::GameObject>& objectToSelect)
{
    selectedObjectButtonInterface = CheckGameObjectForISelectableButtonInterface(objectToSelect);
    selectedObject = objectToSelect;
    if (selectedObjectButtonInterface == nullptr)
        return;
    selectedObjectButtonInterface->set_selectabelButton_Selected(true);
    selectedObjectButtonInterface->SelectabelButton_OnButtonGamepadOrKeyboardSelect();
}

void MenuControllerParent::UnselectCurrentObject()
{
    if (selectedObjectButtonInterface != nullptr && selectedObject)
    {
        selectedObjectButtonInterface->SelectabelButton_OnButtonGamepadOrKeyboardDeselect();
        selectedObjectButtonInterface->set_selectabelButton_Selected(false);
    }
    selectedObjectButtonInterface = nullptr;
    selectedObject = nullptr;
}

void MenuControllerParent::GamepadButtonSelection()
{
    if (!gamePadConnected && !usingKeyboard)
        return;
    if (selectedObject)
        UnselectCurrentObject();
    if (!popupHierarchy.empty())
        GamepadButtonSelectionPopup();
    else
        GamepadButtonSelectionMenu();
}

void MenuControllerParent::GamepadButtonSelectionPopup()
{
    const size_t n = popupHierarchy.size();
    if (n < lastSelectedObject.size() && lastSelectedObject[n])
    {
        Ref<OrvexEngine::GameObject> remembered = lastSelectedObject[n];
        lastSelectedObject[n] = nullptr;
        SelectGameObject(remembered);
        return;
    }
    const MenuPopup top = popupHierarchy.back();
    const char* path = nullptr;
    switch (top)
    {
    case MenuPopup::OPTIONSGAMEPAD:
    case MenuPopup::OPTIONSTOUCH:
        path = gamePadConnected ? "Popup/ButtonToggleMusic" : usingKeyboard ? "Popup/ButtonToggleSound" : nullptr;
        break;
    case MenuPopup::ANALYTICS: path = "ButtonYes"; break;
    case MenuPopup::NOTENOUGHMONEY: path = "ButtonHolder/ButtonLeft"; break;
    case MenuPopup::SOCIAL: path = "Popup/Button_0"; break;
    case MenuPopup::GamepadSensitivity: path = "Popup/Slider"; break;
    default: break;
    }
    if (path == nullptr)
        return;
    const Ref<OrvexEngine::GameObject>& popup = popupInstance[Slot(top)];
    if (!popup)
        return;
    if (Ref<OrvexEngine::Transform> target = popup->get_transform()->Find(path))
        SelectGameObject(target->get_gameObject());
}

void MenuControllerParent::RememberFocus(size_t depth)
{
    if (lastSelectedObject.size() <= depth)
        lastSelectedObject.resize(depth + 1);
    lastSelectedObject[depth] = selectedObject;
}

void MenuControllerParent::ShowPopup(MenuPopup popupType, bool addToHierarchy)
{
    if (popupType == MenuPopup::OPTIONSGAMEPAD || popupType == MenuPopup::OPTIONSTOUCH)
        popupType = gamePadConnected ? MenuPopup::OPTIONSGAMEPAD : MenuPopup::OPTIONSTOUCH;
    if (!popupHierarchy.empty())
    {
        // Re-showing the top kind (after the popup above it closed) hides nothing.
        if (popupHierarchy.back() == popupType)
        {
            if (addToHierarchy)
                return;
        }
        else
            CloseLastPopup(false);
    }
    if (popupHierarchy.empty())
    {
        OverlayController::SetOverlayEnabled(true);
        DisableBackgroundButtons();
    }
    if (addToHierarchy)
    {
        RememberFocus(popupHierarchy.size());
        popupHierarchy.push_back(popupType);
    }
    switch (popupType)
    {
    case MenuPopup::COINSHOP:
        if (InLevelMenu())
        {
            if (HUDPanel::Instance)
                HUDPanel::SetVisibleCoinShop(true);
            if (!InLevelState(IngameMenuState::INTRO))
            {
                if (Ref<NormalCamera> camera = LevelCamera())
                {
                    camera->ResetScrollingTimer();
                    camera->DisableScrolling();
                }
                if (IngameMenuController::get_shouldStopTime())
                    GameController::StopTimeAndDisableElements();
                if (HUDPanel::Instance)
                    HUDPanel::SetVisible(false, false);
            }
        }
        // The plus button cannot open the shop a second time.
        SetPlusButtonActive(false);
        EnablePopup(popupType);
        break;
    case MenuPopup::HIGHSCORE:
        EnablePopup(popupType);
        if (InLevelMenu() && IngameMenuController::instance->highscorePanelScrollSelection && GameController::instance)
            IngameMenuController::instance->highscorePanelScrollSelection->ScrollToItem(
                GameController::instance->get_currentChapter() * 13 - 14, true);
        break;
    case MenuPopup::GAMEPADINFO:
        EnablePopup(popupType);
        if (InLevelState(IngameMenuState::NONE) && LevelControllerLink::current != nullptr)
            LevelControllerLink::current->SetState(LevelState::PAUSE);
        break;
    case MenuPopup::TUTORIAL:
        if (InLevelMenu() && !InLevelState(IngameMenuState::PAUSE))
        {
            SoccerUtilities::SetIngameHUDVisibility(false);
            if (LevelControllerLink::current != nullptr)
                LevelControllerLink::current->SetState(LevelState::PAUSE);
            SoccerUtilities::StopTime();
        }
        tutorialOpened = true;
        EnablePopup(popupType);
        break;
    default: EnablePopup(popupType); break;
    }
    GamepadButtonSelection();
}

void MenuControllerParent::EnablePopup(MenuPopup kind)
{
    if (Slot(kind) >= popupInstance.size())
        throw ArgumentOutOfRangeException("kind");
    DisableBackgroundButtons();
    if (const Ref<PopupBase2>& script = popupScript[Slot(kind)])
    {
        if (Ref<TweenScale> scale = script->get_scaleAnimation())
        {
            if (scale->onFinished.Count() > 0)
                scale->onFinished.RemoveAt(0);
        }
        if (script->get_gameObject()->get_activeSelf())
            script->RestartAnimation();
    }
    if (const Ref<OrvexEngine::GameObject>& popup = popupInstance[Slot(kind)])
        popup->SetActive(true);
}

void MenuControllerParent::CloseLastPopup(bool removeFromHierarchy)
{
    // Callers close only while a popup is open; an empty stack has nothing to close.
    if (popupHierarchy.empty())
        return;
    const MenuPopup top = popupHierarchy.back();
    switch (top)
    {
    case MenuPopup::OPTIONSGAMEPAD:
    case MenuPopup::OPTIONSTOUCH:
    {
        bool shown = false;
        for (MenuPopup kind : {MenuPopup::OPTIONSGAMEPAD, MenuPopup::OPTIONSTOUCH})
        {
            const Ref<PopupBase2>& script = popupScript[Slot(kind)];
            shown = shown || (script && script->get_gameObject()->get_activeInHierarchy());
        }
        if (shown)
            StartPopupEndAnimation(top);
        break;
    }
    case MenuPopup::GAMEPADINFO:
        StartPopupEndAnimation(top);
        if (InLevelState(IngameMenuState::NONE) && LevelControllerLink::current != nullptr)
            LevelControllerLink::current->SetLastState();
        break;
    case MenuPopup::TUTORIAL:
        StartPopupEndAnimation(top);
        tutorialOpened = false;
        break;
    default: StartPopupEndAnimation(top); break;
    }
    const bool removed = removeFromHierarchy || top == MenuPopup::NOTENOUGHMONEY;
    if (removed)
        popupHierarchy.pop_back();
    if (!popupHierarchy.empty())
    {
        if (removed)
            ShowPopup(popupHierarchy.back(), false);
        return;
    }
    OverlayController::SetOverlayEnabled(false);
    EnableBackgroundButtons();
    GamepadButtonSelection();
}

void MenuControllerParent::StartPopupEndAnimation(MenuPopup popup)
{
    set_inTransition(true);
    const Ref<PopupBase2>& script = Slot(popup) < popupScript.size() ? popupScript[Slot(popup)] : Ref<PopupBase2>();
    Ref<TweenScale> scale = script ? script->get_scaleAnimation() : Ref<TweenScale>();
    currentInTransitionTime = scale ? scale->duration : 0.0f;
    StartCoroutine(mSetInTransitionFalseAfterSeconds());
    if (scale)
        scale->PlayReverse();
    const char* handler = CloseHandlerOf(popup);
    if (handler == nullptr)
        DebugQRT::LogError("Error");
    if (scale)
        scale->onFinished.Add(EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(this),
                                                 ScriptString(handler != nullptr ? handler : "NoCloseHandler")));
}

void MenuControllerParent::SetInTransitionFalseAfterSeconds(float seconds)
{
    currentInTransitionTime = seconds;
    StartCoroutine(mSetInTransitionFalseAfterSeconds());
}

ScriptCoroutine MenuControllerParent::mSetInTransitionFalseAfterSeconds()
{
    const float start = OrvexEngine::Time::get_realtimeSinceStartup();
    while (OrvexEngine::Time::get_realtimeSinceStartup() < start + currentInTransitionTime)
        co_yield nullptr;
    set_inTransition(false);
}

Ref<OrvexEngine::GameObject> MenuControllerParent::GetPopupInstance(MenuPopup popupToReturn) const
{
    if (Slot(popupToReturn) >= popupInstance.size())
        throw ArgumentOutOfRangeException("popupToReturn");
    return popupInstance[Slot(popupToReturn)];
}

void MenuControllerParent::PressButtonAt(const char* path, Ref<ButtonBase>& cache)
{
    if (!cache)
    {
        Ref<OrvexEngine::GameObject> popup = popupInstance[Slot(MenuPopup::HIGHSCORE)];
        Ref<OrvexEngine::Transform> found = popup ? popup->get_transform()->Find(path) : Ref<OrvexEngine::Transform>();
        if (found)
            cache = found->get_gameObject()->GetComponent<ButtonBase>();
    }
    if (!cache)
        return;
    cache->OnEnterDown();
    cache->OnEnterUp();
}

void MenuControllerParent::PopupStateUpdate()
{
    const MenuPopup top = popupHierarchy.back();
    if (InputController::get_ControlBack() && top != MenuPopup::ANALYTICS && top != MenuPopup::TUTORIAL)
    {
        if (MenuEffectsLink::current != nullptr)
            MenuEffectsLink::current->PlaySound(buttonSoundPositive, 1.0f, true, 0, false);
        CloseLastPopup(true);
        return;
    }
    switch (top)
    {
    case MenuPopup::HIGHSCORE:
        if (InputController::get_MenuHighscoreButton())
        {
            Ref<OrvexEngine::GameObject> popup = popupInstance[Slot(MenuPopup::HIGHSCORE)];
            Ref<OrvexEngine::Transform> highscores = popup ? popup->get_transform()->Find("HighscorePanel") : nullptr;
            Ref<OrvexEngine::Transform> achievements = popup ? popup->get_transform()->Find("AchievementPanel") : nullptr;
            if (highscores && highscores->get_gameObject()->get_activeInHierarchy())
                PressButtonAt("HighscorePanel/ButtonHighscore/ButtonHighscoreHSPopup", buttonSocialHighscore);
            else if (achievements && achievements->get_gameObject()->get_activeInHierarchy())
                PressButtonAt("AchievementPanel/ButtonAchievementHolder/ButtonAchievementHSPopup", buttonSocialAchievements);
        }
        break;
    case MenuPopup::OPTIONSGAMEPAD:
    case MenuPopup::OPTIONSTOUCH:
    {
        const Ref<OrvexEngine::GameObject>& pad = popupInstance[Slot(MenuPopup::OPTIONSGAMEPAD)];
        const Ref<OrvexEngine::GameObject>& touch = popupInstance[Slot(MenuPopup::OPTIONSTOUCH)];
        if ((gamePadConnected && touch && touch->get_activeInHierarchy()) ||
            (!gamePadConnected && pad && pad->get_activeInHierarchy()))
            CloseLastPopup(true);
        break;
    }
    case MenuPopup::TUTORIAL:
        if (InputController::get_ControlBack() || InputController::get_ControlEnterDown())
        {
            const Ref<OrvexEngine::GameObject>& popup = popupInstance[Slot(MenuPopup::TUTORIAL)];
            const Ref<TutorialPopup> tutorial = popup ? popup->GetComponent<TutorialPopup>() : Ref<TutorialPopup>();
            if (tutorial && tutorial->get_canBeClosed())
                CloseLastPopup(true);
        }
        break;
    default: break;
    }
}

void MenuControllerParent::DisableHighscorePanel() { popupInstance[1]->SetActive(false); }
void MenuControllerParent::DisableOptionsPanel()
{
    for (size_t i : {size_t(2), size_t(3)})
        if (popupInstance[i])
            popupInstance[i]->SetActive(false);
}
void MenuControllerParent::DisableKeyboardInfoPopup() { popupInstance[5]->SetActive(false); }
void MenuControllerParent::DisableGamepadInfoPopup() { popupInstance[4]->SetActive(false); }
void MenuControllerParent::DisableGamepadSensitivityPopup() { popupInstance[10]->SetActive(false); }
void MenuControllerParent::DisableAnalyticsPopup() { popupInstance[6]->SetActive(false); }
void MenuControllerParent::DisableSocialPopup() { popupInstance[9]->SetActive(false); }

void MenuControllerParent::DisableCoinShopPanel()
{
    // The current controller's plus button, and in the intro the in-level one's: one button here.
    SetPlusButtonActive(true);
    popupInstance[0]->SetActive(false);
    if (InLevelMenu())
        BuyingPopupEndAction();
}

void MenuControllerParent::BuyingPopupEndAction()
{
    if (tutorialOpened || !IngameMenuController::instance)
        return;
    if (HUDPanel::Instance)
    {
        HUDPanel::SetVisible(IngameMenuController::get_hudVisible_general(), false);
        HUDPanel::SetVisibleCoinShop(IngameMenuController::get_hudVisible_purchasePlusButton());
    }
    if (IngameMenuController::get_shouldStopTime())
    {
        GameController::ReleaseTimeAndEnableElements();
        if (Ref<NormalCamera> camera = LevelCamera())
        {
            camera->ResetScrollingTimer();
            camera->EnableScrolling();
        }
    }
}

void MenuControllerParent::DisableTutorialPopup()
{
    if (popupHierarchy.empty())
    {
        SoccerUtilities::SetIngameHUDVisibility(true);
        if (LevelControllerLink::current != nullptr)
            LevelControllerLink::current->SetLastState();
        SoccerUtilities::ResumeTime();
    }
    popupInstance[8]->SetActive(false);
}

void MenuControllerParent::DisableNotEnoughMoney()
{
    popupInstance[7]->SetActive(false);
    if (InLevelMenu())
        BuyingPopupEndAction();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::MenuControllerParent;
ORVEX_SCRIPT_CLASS(MenuControllerParent, kGameImageName, "", "MenuControllerParent", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(DisableHighscorePanel);
    ORVEX_METHOD(DisableCoinShopPanel);
    ORVEX_METHOD(DisableOptionsPanel);
    ORVEX_METHOD(DisableKeyboardInfoPopup);
    ORVEX_METHOD(DisableGamepadInfoPopup);
    ORVEX_METHOD(DisableGamepadSensitivityPopup);
    ORVEX_METHOD(DisableAnalyticsPopup);
    ORVEX_METHOD(DisableSocialPopup);
    ORVEX_METHOD(DisableTutorialPopup);
    ORVEX_METHOD(DisableNotEnoughMoney);
    ORVEX_METHOD(NoCloseHandler);
    ORVEX_METHOD(mSetInTransitionFalseAfterSeconds);
    ORVEX_STATIC_FIELD(currentMenuController);
    ORVEX_FIELD(menuConsistentGUIHolderPrefab);
    ORVEX_FIELD(popupCoinShopPanelPrefab);
    ORVEX_FIELD(popupHighscorePanelPrefab);
    ORVEX_FIELD(popupOptionsTouchPrefab);
    ORVEX_FIELD(popupOptionsTouchPrefabNoVib);
    ORVEX_FIELD(popupOptionsGamepadPrefab);
    ORVEX_FIELD(popupOptionsGamepadPrefabNoVib);
    ORVEX_FIELD(popupGamepadSensitivityPrefab);
    ORVEX_FIELD(popupGamepadInfoPrefab);
    ORVEX_FIELD(popupKeyboardInfoPrefab);
    ORVEX_FIELD(popupAnalyticsPrefab);
    ORVEX_FIELD(popupNotEnoughMoneyPrefab);
    ORVEX_FIELD(popupTutorialPrefab);
    ORVEX_FIELD(popupSocialPrefab);
    ORVEX_FIELD(buttonSoundPositive);
    ORVEX_FIELD(buttonSoundNegative);
}
