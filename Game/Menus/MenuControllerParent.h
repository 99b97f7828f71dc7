#pragma once
// The base of the menu controllers (main menu, in-level menus, shop teaser): the thirteen
// popups made once from prefabs, the popup stack of which only the top is shown (the first
// darkens the screen and disables the menu's buttons, closing the last undoes both), the
// transition flag that blocks every button while a popup closes, and the gamepad and
// keyboard focus, remembered for each covered level of the stack.
#include <vector>
#include "Game/Menus/MenuPopup.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/PopupBase2.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class ButtonBase;
class ISelectableButton;
class NormalCamera;
class PopupBase2;

class MenuControllerParent : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MenuControllerParent)
public:
    static bool get_inTransition();
    // Without a current controller, raises NullReferenceException.
    static void set_inTransition(bool value);
    static MenuPopup get_currentPopupOpened();
    static void OpenCoinshop(bool forceOpen);
    // The object's first script component that is a selectable button; null after a log.
    static ISelectableButton* CheckGameObjectForISelectableButtonInterface(const Ref<OrvexEngine::GameObject>& goToCheck);

    void ShowPopup(MenuPopup popupType, bool addToHierarchy);
    void CloseLastPopup(bool removeFromHierarchy);
    // ArgumentOutOfRangeException outside 0 to 12.
    Ref<OrvexEngine::GameObject> GetPopupInstance(MenuPopup popupToReturn) const;
    void SelectGameObject(const Ref<OrvexEngine::GameObject>& objectToSelect);
    void UnselectCurrentObject();
    void SetInTransitionFalseAfterSeconds(float seconds);
    void GamePadButtonSelectionOnStart() { GamepadButtonSelectionMenu(); }
    void GamepadButtonSelection();
    // The plus button beside the coin display that opens the coin shop.
    Ref<PurchasePlusButton> get_coinShopButton() const;
    void set_coinShopButton(const Ref<PurchasePlusButton>& value);
    // The number of popups on the stack.
    int32_t PopupDepth() const { return int32_t(popupHierarchy.size()); }

    virtual void Start();
    virtual void Update();
    virtual void MenuRoomStateUpdate() = 0;
    virtual void EnableBackgroundButtons() = 0;
    virtual void DisableBackgroundButtons() = 0;
    virtual void GamepadButtonSelectionMenu() = 0;

    // Close handlers, run by name when a popup's closing animation ends.
    void DisableHighscorePanel();
    void DisableCoinShopPanel();
    void DisableOptionsPanel();
    void DisableKeyboardInfoPopup();
    void DisableGamepadInfoPopup();
    void DisableGamepadSensitivityPopup();
    void DisableAnalyticsPopup();
    void DisableSocialPopup();
    void DisableTutorialPopup();
    void DisableNotEnoughMoney();
    // Restores the level after the coin shop or the not-enough-money popup.
    void BuyingPopupEndAction();
    // A close handler for a kind without one.
    void NoCloseHandler() {}

    static Ref<MenuControllerParent> currentMenuController;

    std::vector<MenuPopup> popupHierarchy;
    Ref<OrvexEngine::GameObject> menuConsistentGUIHolderPrefab;
    Ref<OrvexEngine::GameObject> popupCoinShopPanelPrefab;
    Ref<OrvexEngine::GameObject> popupHighscorePanelPrefab;
    Ref<OrvexEngine::GameObject> popupOptionsTouchPrefab;
    Ref<OrvexEngine::GameObject> popupOptionsTouchPrefabNoVib;
    Ref<OrvexEngine::GameObject> popupOptionsGamepadPrefab;
    Ref<OrvexEngine::GameObject> popupOptionsGamepadPrefabNoVib;
    Ref<OrvexEngine::GameObject> popupGamepadSensitivityPrefab;
    Ref<OrvexEngine::GameObject> popupGamepadInfoPrefab;
    Ref<OrvexEngine::GameObject> popupKeyboardInfoPrefab;
    Ref<OrvexEngine::GameObject> popupAnalyticsPrefab;
    Ref<OrvexEngine::GameObject> popupNotEnoughMoneyPrefab;
    Ref<OrvexEngine::GameObject> popupTutorialPrefab;
    Ref<OrvexEngine::GameObject> popupSocialPrefab;
    bool tutorialOpened = false;
    bool g_inTransition = false;
    Ref<OrvexEngine::GameObject> coinDisplay;
    Ref<OrvexEngine::GameObject> cupDisplay;
    std::vector<Ref<OrvexEngine::GameObject>> popupInstance;
    std::vector<Ref<PopupBase2>> popupScript;
    Ref<OrvexEngine::GameObject> selectedObject;
    Ref<OrvexEngine::GameObject> nextSelect;
    ISelectableButton* selectedObjectButtonInterface = nullptr;
    // The focus of each covered stack level; grows with the stack.
    std::vector<Ref<OrvexEngine::GameObject>> lastSelectedObject;
    bool gamePadConnected = false;
    bool usingKeyboard = false;
    Ref<ButtonBase> buttonSocialHighscore;
    Ref<ButtonBase> buttonSocialAchievements;
    Ref<OrvexEngine::AudioClip> buttonSoundPositive;
    Ref<OrvexEngine::AudioClip> buttonSoundNegative;
    bool isVibrationSupportedOnThisDevice = true;
    float currentInTransitionTime = 0.0f;
    Ref<PurchasePlusButton> coinShopButton;

protected:
    // The level camera's scrolling behaviour; null outside a level.
    static Ref<NormalCamera> LevelCamera();
    // The plus button beside the coin display.
    static void SetPlusButtonActive(bool active);
    void PopupStateUpdate();
    void CheckKeyNavigation();
    void GamepadButtonSelectionPopup();
    void EnablePopup(MenuPopup kind);
    void StartPopupEndAnimation(MenuPopup popup);
    ScriptCoroutine mSetInTransitionFalseAfterSeconds();

private:
    void PressButtonAt(const char* path, Ref<ButtonBase>& cache);
    void RememberFocus(size_t depth);
};
} // namespace Game
