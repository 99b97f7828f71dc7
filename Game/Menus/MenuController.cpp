#include "Game/Menus/MenuController.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuWidgetSettings.h"
#include "Game/Menus/PlacementCamera.h"
#include "Game/Menus/PositioningPlayerInMenu.h"
#include "Game/Menus/ScrollSelection.h"
#include "Game/Menus/SocialCubeItem.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include <string>

namespace Game
{
Ref<MenuController> MenuController::instance;
bool MenuController::MenuBackButtonPressed = false;
bool MenuController::MenuForwardButtonPressed = false;
GotoJerseyMenuAction MenuController::OnGoingToJerseySelection;

namespace
{
constexpr float kScreenFade = 0.35f;

struct Figure
{
    float x, y, rotation, scale, factorX, factorY;
    int32_t sortingRaise;
};
// Negative scales mirror figures 0 to 2; figure 3, the largest, is drawn in front.
constexpr Figure kFigures[5] = {
    {-5.683f, -4.1393f, 6.0f, -2.4f, 0.18f, 0.25f, 400},   {5.3069f, -2.5787f, -2.0f, -1.95f, 0.86f, 0.334f, 200},
    {-3.5143f, -2.0385f, 7.0f, -1.85f, 0.34f, 0.37f, 100}, {-0.4551f, -5.4297f, 0.0f, 2.75f, 0.5f, 0.22f, 500},
    {2.3658f, -3.8092f, -5.0f, 2.25f, 0.7f, 0.285f, 300},
};

const char* const kMainMenuButtons[] = {"ButtonFacebook",  "ButtonLocalHighscore/ButtonLocalHighscore",
                                        "ButtonOptions",   "ButtonPlay",
                                        "ButtonHolder_SocialCube/SocialCube", "ButtonGPGSLogin"};
const char* const kTeamSelectionButtons[] = {"ButtonBack", "ButtonPlay"};
const char* const kChapterSelectionButtons[] = {"ButtonBack/ButtonBack", "ButtonLocalHighscore/ButtonLocalHighscore",
                                                "ButtonPlay", "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"};
const char* const kLevelSelectionNavigationButtons[] = {
    "ButtonBack/ButtonBack", "ButtonLocalHighscore/ButtonLocalHighscore",
    "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"};

template <size_t N>
std::vector<Ref<ButtonBase>> ButtonsAt(const Ref<OrvexEngine::GameObject>& panel, const char* const (&paths)[N])
{
    std::vector<Ref<ButtonBase>> buttons;
    for (const char* path : paths)
        buttons.push_back(FindChildComponent<ButtonBase>(panel, path));
    return buttons;
}

void EnableAll(const std::vector<Ref<ButtonBase>>& buttons, bool state)
{
    for (const Ref<ButtonBase>& button : buttons)
        if (button)
            button->setEnabled(state);
}

void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}

bool ActiveInHierarchy(const Ref<OrvexEngine::GameObject>& go)
{
    return go && go->get_activeInHierarchy();
}

Ref<EventDelegate> FadeHandler(MenuController* self)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString("DisablePanelOnFadeFinish"));
}

void LogNoFunction(MenuState state)
{
    DebugQRT::LogError(ScriptString(std::string("No Function is implemented for the menu state: ") + MenuStateName(state)));
}
} // namespace

const char* MenuStateName(MenuState state)
{
    switch (state)
    {
    case MenuState::NONE: return "NONE";
    case MenuState::MAIN: return "MAIN";
    case MenuState::TEAMSELECTION: return "TEAMSELECTION";
    case MenuState::JERSEYSELECTION: return "JERSEYSELECTION";
    case MenuState::CHAPTERSELECTION: return "CHAPTERSELECTION";
    case MenuState::LEVELSELECTION: return "LEVELSELECTION";
    }
    return "UNKNOWN";
}

void MenuController::add_OnGoingToJerseySelection(const GotoJerseyMenuAction::Handler& handler)
{
    OnGoingToJerseySelection.Add(handler);
}

void MenuController::remove_OnGoingToJerseySelection(const GotoJerseyMenuAction::Handler& handler)
{
    OnGoingToJerseySelection.Remove(handler);
}

void MenuController::Awake()
{
    instance = this;
    currentMenuController = this;
    // The links' addresses are settings: a link keeps its stored one only where none is set.
    for (int32_t i = 0; !socialCubeItems.IsNull() && i < socialCubeItems.Length(); ++i)
        if (const Ref<SocialCubeItem> link = socialCubeItems.Get(i); link && !link->id.IsNull())
            if (const std::string* address = MenuWidgetSettings::SocialLinkAddress(std::string(link->id.View())))
                link->url = ScriptString(*address);
}

void MenuController::Start()
{
    MenuControllerParent::Start();
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    MainMenuPanel = FindChildObject(self, "MainMenuPanel");
    TeamSelectionPanel = FindChildObject(self, "TeamSelectionPanel");
    ChapterSelectionPanel = FindChildObject(self, "ChapterSelectionPanel");
    LevelSelectionPanel = FindChildObject(self, "LevelSelectionPanel");
    TeamSelectionPanelSwipeSelection = FindChildComponent<ScrollSelection>(TeamSelectionPanel, "TeamFlags");
    ChapterSelectionPanelSwipeSelection = FindChildComponent<ScrollSelection>(ChapterSelectionPanel, "ChapterSelection");
    JerseySwipeSelection = FindChildComponent<ScrollSelection>(TeamSelectionPanel, "ScrollJerseys");
    MenuAnimator = GetComponent<OrvexEngine::Animator>();
    currentMenuState = MenuState::NONE;
    lastMenuState = MenuState::NONE;
    if (backgroundMusic && MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(backgroundMusic, 1.0f, false, 0, false);
    GameController* game = GameController::instance.Get();
    if (game != nullptr)
        usingKeyboard = game->usingKeyboardToControlMenu;
    const std::string jumper = game != nullptr ? std::string(game->mainMenuJumper.View()) : std::string();
    if (jumper == "ChapterSelection")
        SetMenuState(MenuState::CHAPTERSELECTION, true);
    else if (jumper == "LevelSelection")
        SetMenuState(MenuState::LEVELSELECTION, true);
    else
    {
        EnableMainMenuPanel();
        SetMenuState(MenuState::MAIN, true);
    }
    if (MainMenuServicesLink::current != nullptr)
        MainMenuServicesLink::current->EnterView("MainMenu", "MyAnalytics");
    MainMenuButtons = ButtonsAt(MainMenuPanel, kMainMenuButtons);
    TeamSelectionButtons = ButtonsAt(TeamSelectionPanel, kTeamSelectionButtons);
    ChapterSelectionButtons = ButtonsAt(ChapterSelectionPanel, kChapterSelectionButtons);
    LevelSelectionNavigationButtons = ButtonsAt(LevelSelectionPanel, kLevelSelectionNavigationButtons);
    if (!GameController::adsAway)
        GameController::InitAd();
    if (playerHolder)
    {
        if (MainMenuEffectsLink::current != nullptr)
            playerHolderFollowPositionScript = MainMenuEffectsLink::current->FollowPositionOf(playerHolder);
        if (playerHolderFollowPositionScript)
            playerHolderFollowPositionScript->set_enabled(false);
        playerHolderOrigPosition = playerHolder->get_transform()->get_position();
        PlaceFigures();
        playerHolder->get_transform()->set_parent(Ref<OrvexEngine::Transform>());
    }
    playerHolderOffscreenPosition = OrvexEngine::Vector3(-100.0f, -100.0f, 1.0f);
    if (playerHolder)
        playerHolder->get_transform()->set_position(playerHolderOffscreenPosition);
    if (MainMenuEffectsLink::current != nullptr)
    {
        MainMenuEffectsLink::current->FadeOut(0.0001f);
        MainMenuEffectsLink::current->SetFadeValue(1.0f);
    }
    if (MainMenuServicesLink::current != nullptr)
        MainMenuServicesLink::current->SetInterstitialCanBeShownInNextLoadingScreen(false);
    SubscribeOnce<&MenuController::CheckIfPlayersInMenuResize>(GameController::OnResize, this, m_ResizeSubscribed);
}

void MenuController::PlaceFigures()
{
    playerMenu.assign(5, nullptr);
    if (!playerMenuPrefab)
        return;
    for (int32_t i = 0; i < 5; ++i)
    {
        const Figure& f = kFigures[i];
        Ref<OrvexEngine::GameObject> figure = CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
            Ref<OrvexEngine::Object>(playerMenuPrefab), OrvexEngine::Vector3(f.x, f.y, 0.0f),
            OrvexEngine::Quaternion::Euler(0.0f, 0.0f, f.rotation)));
        figure->get_transform()->set_localScale(OrvexEngine::Vector3(f.scale, std::abs(f.scale), 1.0f));
        if (Ref<PositioningPlayerInMenu> placement = figure->GetComponent<PositioningPlayerInMenu>())
            placement->SetPositionFactors(f.factorX, f.factorY);
        const ScriptArray<Ref<OrvexEngine::SpriteRenderer>> renderers =
            figure->GetComponentsInChildren<OrvexEngine::SpriteRenderer>(true);
        for (int32_t r = 0; r < renderers.Length(); ++r)
            renderers.Get(r)->set_sortingOrder(renderers.Get(r)->get_sortingOrder() + f.sortingRaise);
        playerMenu[size_t(i)] = figure;
    }
    for (const Ref<OrvexEngine::GameObject>& figure : playerMenu)
        figure->get_transform()->set_parent(playerHolder->get_transform());
    for (const Ref<OrvexEngine::GameObject>& figure : playerMenu)
        if (Ref<PositioningPlayerInMenu> placement = figure->GetComponent<PositioningPlayerInMenu>())
            placement->Start();
}

void MenuController::OnDestroy()
{
    Unsubscribe<&MenuController::CheckIfPlayersInMenuResize>(GameController::OnResize, this, m_ResizeSubscribed);
    if (instance.Get() == this)
        instance = nullptr;
}

void MenuController::Update()
{
    MenuControllerParent::Update();
    if (MenuAnimator)
        MenuAnimator->SetBool(ScriptString("useGamepad"), gamePadConnected);
    MenuBackButtonPressed = false;
    MenuForwardButtonPressed = false;
}

void MenuController::Trigger(const char* name)
{
    if (MenuAnimator)
        MenuAnimator->SetTrigger(ScriptString(name));
}

void MenuController::SetSwipe(const Ref<ScrollSelection>& selection, bool enabled)
{
    if (selection)
        selection->SetSwipeEnabled(enabled);
}

void MenuController::MoveHolder(const OrvexEngine::Vector3& position, bool follow)
{
    if (playerHolderFollowPositionScript)
        playerHolderFollowPositionScript->set_enabled(follow);
    if (playerHolder)
        playerHolder->get_transform()->set_position(position);
}

void MenuController::SetMenuState(MenuState nextMenuState, bool fade)
{
    MenuController* self = instance.Get();
    if (self == nullptr)
        return;
    self->lastMenuState = self->currentMenuState;
    self->currentMenuState = nextMenuState;
    switch (nextMenuState)
    {
    case MenuState::MAIN: self->Trigger("MainMenu"); break;
    case MenuState::TEAMSELECTION: self->Trigger("TeamSelection"); break;
    case MenuState::JERSEYSELECTION:
        self->Trigger("Jersey");
        // Without a jersey shop button listening there is nobody to tell.
        if (!OnGoingToJerseySelection.IsEmpty())
            OnGoingToJerseySelection();
        break;
    case MenuState::CHAPTERSELECTION: self->Trigger("ChapterSelection"); break;
    case MenuState::LEVELSELECTION: self->Trigger("LevelSelection"); break;
    case MenuState::NONE: break;
    }
    switch (self->lastMenuState)
    {
    case MenuState::NONE:
        if (nextMenuState != MenuState::MAIN)
        {
            SetActive(self->coinDisplay, true);
            SetActive(self->cupDisplay, true);
        }
        break;
    case MenuState::MAIN:
    case MenuState::JERSEYSELECTION:
    case MenuState::CHAPTERSELECTION:
        if (nextMenuState == MenuState::TEAMSELECTION && self->JerseySwipeSelection)
            self->JerseySwipeSelection->ScrollToItem(4, true);
        break;
    case MenuState::LEVELSELECTION: self->UnselectCurrentObject(); break;
    case MenuState::TEAMSELECTION: break;
    }
    if (!fade)
    {
        self->GamepadButtonSelection();
        return;
    }
    Ref<TweenAlphaSprite> tween =
        MainMenuEffectsLink::current != nullptr ? MainMenuEffectsLink::current->FadeTween() : Ref<TweenAlphaSprite>();
    if (!tween)
    {
        // Without a fade the panels change at once.
        self->DisablePanelOnFadeFinish();
        return;
    }
    tween->AddOnFinished(FadeHandler(self));
    MainMenuEffectsLink::current->FadeOut(kScreenFade);
}

void MenuController::DisablePanelOnFadeFinish()
{
    switch (lastMenuState)
    {
    case MenuState::MAIN: SetActive(MainMenuPanel, false); break;
    case MenuState::TEAMSELECTION:
    case MenuState::JERSEYSELECTION:
        MoveHolder(playerHolderOffscreenPosition, false);
        SetActive(TeamSelectionPanel, false);
        break;
    case MenuState::CHAPTERSELECTION:
        SetActive(ChapterSelectionPanel, false);
        SetSwipe(ChapterSelectionPanelSwipeSelection, false);
        break;
    case MenuState::LEVELSELECTION: SetActive(LevelSelectionPanel, false); break;
    case MenuState::NONE: break;
    default: LogNoFunction(lastMenuState); break;
    }
    switch (currentMenuState)
    {
    case MenuState::MAIN: EnableMainMenuPanel(); break;
    case MenuState::TEAMSELECTION: EnableTeamSelectionPanel(); break;
    case MenuState::CHAPTERSELECTION: EnableChapterSelectionPanel(); break;
    case MenuState::LEVELSELECTION: EnableLevelSelectionMenuPanel(); break;
    default: LogNoFunction(currentMenuState); break;
    }
    if (MainMenuEffectsLink::current != nullptr)
    {
        MainMenuEffectsLink::current->FadeIn(kScreenFade);
        if (Ref<TweenAlphaSprite> tween = MainMenuEffectsLink::current->FadeTween())
            tween->RemoveOnFinished(FadeHandler(this));
    }
    GamepadButtonSelection();
}

void MenuController::EnableMainMenuPanel()
{
    SetActive(MainMenuPanel, true);
    SetActive(coinDisplay, false);
    SetActive(cupDisplay, false);
}

void MenuController::EnableTeamSelectionPanel()
{
    SetActive(TeamSelectionPanel, true);
    SetSwipe(TeamSelectionPanelSwipeSelection, true);
    SetActive(coinDisplay, true);
    SetActive(cupDisplay, true);
    MoveHolder(playerHolderOrigPosition, true);
    if (Ref<CustomizationController> customization = CustomizationController::get_Instance())
        customization->ReapplyCurrentTeam(false, false);
    if (GameController::instance && GameController::instance->get_appStartCount() == 2)
        ShowPopup(MenuPopup::NOTENOUGHMONEY, true);
}

void MenuController::EnableChapterSelectionPanel()
{
    SetActive(ChapterSelectionPanel, true);
    SetSwipe(ChapterSelectionPanelSwipeSelection, true);
}

void MenuController::EnableLevelSelectionMenuPanel()
{
    SetActive(LevelSelectionPanel, true);
    LevelSelectionPanelButtonSelection();
    if (LevelSelectionButtons.empty())
    {
        if (Ref<OrvexEngine::GameObject> levels = FindChildObject(LevelSelectionPanel, "LevelButtons"))
        {
            const ScriptArray<Ref<ButtonBase>> buttons = levels->GetComponentsInChildren<ButtonBase>(true);
            for (int32_t i = 0; i < buttons.Length(); ++i)
                LevelSelectionButtons.push_back(buttons.Get(i));
        }
    }
}

void MenuController::PlaySoundIfNotButtonPressed(bool flag, const Ref<OrvexEngine::AudioClip>& sound)
{
    // The on-screen button plays its own click.
    if (!flag && MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(sound, 1.0f, true, 0, false);
}

void MenuController::MenuRoomStateUpdate()
{
    const bool back = InputController::get_ControlBack() || MenuBackButtonPressed;
    const bool confirm = InputController::get_ControlEnterUp();
    const bool forward = MenuForwardButtonPressed;
    const bool highscore = InputController::get_MenuHighscoreButton();
    GameController* game = GameController::instance.Get();
    switch (currentMenuState)
    {
    case MenuState::MAIN:
        if (forward)
        {
            SetMenuState(MenuState::TEAMSELECTION, true);
            return;
        }
        if (highscore)
            ShowPopup(MenuPopup::HIGHSCORE, true);
        break;
    case MenuState::TEAMSELECTION:
        if (back && ActiveInHierarchy(TeamSelectionPanel))
        {
            if (game != nullptr)
                game->WriteSaveGame();
            SetSwipe(TeamSelectionPanelSwipeSelection, false);
            SetMenuState(MenuState::MAIN, true);
            PlaySoundIfNotButtonPressed(MenuBackButtonPressed, buttonSoundPositive);
        }
        if (confirm || forward)
        {
            if (game != nullptr)
                game->WriteSaveGame();
            SetSwipe(TeamSelectionPanelSwipeSelection, false);
            SetSwipe(JerseySwipeSelection, true);
            SetMenuState(MenuState::JERSEYSELECTION, false);
            PlaySoundIfNotButtonPressed(MenuForwardButtonPressed, buttonSoundPositive);
        }
        break;
    case MenuState::JERSEYSELECTION:
        if (back && ActiveInHierarchy(TeamSelectionPanel))
        {
            SetSwipe(JerseySwipeSelection, false);
            SetSwipe(TeamSelectionPanelSwipeSelection, true);
            SetMenuState(MenuState::TEAMSELECTION, false);
            PlaySoundIfNotButtonPressed(MenuBackButtonPressed, buttonSoundPositive);
        }
        if (confirm && JerseySwipeSelection && MainMenuItemsLink::current != nullptr)
        {
            if (Ref<OrvexEngine::GameObject> item = JerseySwipeSelection->get_selectedItem())
                MainMenuItemsLink::current->ClickJerseyShopButton(item);
        }
        if (forward)
        {
            SetSwipe(JerseySwipeSelection, false);
            SetMenuState(MenuState::CHAPTERSELECTION, true);
        }
        break;
    case MenuState::CHAPTERSELECTION:
        if (back && ActiveInHierarchy(ChapterSelectionPanel))
        {
            SetSwipe(ChapterSelectionPanelSwipeSelection, false);
            SetMenuState(MenuState::TEAMSELECTION, true);
            CustomizationController::set_myTeamOutfit(Outfit::DEFAULT);
            if (Ref<CustomizationController> customization = CustomizationController::get_Instance())
                customization->ReapplyCurrentTeam(true, false);
            PlaySoundIfNotButtonPressed(MenuBackButtonPressed, buttonSoundPositive);
            return;
        }
        if (highscore)
        {
            ShowPopup(MenuPopup::HIGHSCORE, true);
            return;
        }
        if (confirm || forward)
        {
            Ref<OrvexEngine::GameObject> item =
                ChapterSelectionPanelSwipeSelection ? ChapterSelectionPanelSwipeSelection->get_selectedItem()
                                                    : Ref<OrvexEngine::GameObject>();
            if (item && MainMenuItemsLink::current != nullptr && MainMenuItemsLink::current->IsChapterLocked(item))
                MainMenuItemsLink::current->PlayLockedSound(item);
            else
            {
                SetSwipe(ChapterSelectionPanelSwipeSelection, false);
                SetMenuState(MenuState::LEVELSELECTION, true);
                PlaySoundIfNotButtonPressed(MenuForwardButtonPressed, buttonSoundPositive);
            }
        }
        break;
    case MenuState::LEVELSELECTION:
        if (back && ActiveInHierarchy(LevelSelectionPanel))
        {
            SetMenuState(MenuState::CHAPTERSELECTION, true);
            if (MenuEffectsLink::current != nullptr)
                MenuEffectsLink::current->PlaySound(buttonSoundPositive, 1.0f, true, 0, false);
            return;
        }
        if (highscore)
            ShowPopup(MenuPopup::HIGHSCORE, true);
        break;
    case MenuState::NONE: break;
    }
}

void MenuController::GamepadButtonSelectionMenu()
{
    if (currentMenuState == MenuState::MAIN)
    {
        if (!lastSelectedObject.empty() && lastSelectedObject[0])
        {
            SelectGameObject(lastSelectedObject[0]);
            lastSelectedObject[0] = nullptr;
        }
        else
            SelectGameObject(FindChildObject(MainMenuPanel, "ButtonPlay"));
    }
    else if (currentMenuState == MenuState::LEVELSELECTION)
        LevelSelectionPanelButtonSelection();
}

void MenuController::LevelSelectionPanelButtonSelection()
{
    if (!ActiveInHierarchy(LevelSelectionPanel))
        return;
    if (!lastSelectedObject.empty() && lastSelectedObject[0])
    {
        SelectGameObject(lastSelectedObject[0]);
        lastSelectedObject[0] = nullptr;
        return;
    }
    Ref<OrvexEngine::GameObject> levels = FindChildObject(LevelSelectionPanel, "LevelButtons");
    Ref<OrvexEngine::GameObject> target;
    if (GameController* game = GameController::instance.Get())
    {
        const int32_t chapter = game->get_currentChapter();
        const int32_t last = game->GetLastUnlockedLevel(chapter);
        if (last >= 1)
            target = FindChildObject(levels, ("ButtonLevel_" + std::to_string(last)).c_str());
        else if (game->IsLevelCompleted(chapter, 10))
            target = selectedObject;
        else
            target = FindChildObject(levels, "ButtonLevel_10");
    }
    if (!target)
        target = FindChildObject(levels, "ButtonLevel_1");
    SelectGameObject(target);
}

void MenuController::SetMenuButtonsActive(bool state)
{
    // Disabled, not hidden: a hidden plus button would still take clicks.
    if (coinShopButton)
        coinShopButton->setEnabled(state);
    MainMenuItemsLink* items = MainMenuItemsLink::current;
    switch (currentMenuState)
    {
    case MenuState::MAIN: EnableAll(MainMenuButtons, state); break;
    case MenuState::TEAMSELECTION:
        EnableAll(TeamSelectionButtons, state);
        SetSwipe(TeamSelectionPanelSwipeSelection, state);
        if (items != nullptr && TeamSelectionPanelSwipeSelection && TeamSelectionPanelSwipeSelection->get_selectedItem())
            items->SetClickable(TeamSelectionPanelSwipeSelection->get_selectedItem(), state);
        break;
    case MenuState::JERSEYSELECTION:
        EnableAll(TeamSelectionButtons, state);
        SetSwipe(JerseySwipeSelection, state);
        break;
    case MenuState::CHAPTERSELECTION:
        EnableAll(ChapterSelectionButtons, state);
        if (items != nullptr && ChapterSelectionPanelSwipeSelection &&
            ChapterSelectionPanelSwipeSelection->get_selectedItem())
            items->SetClickable(ChapterSelectionPanelSwipeSelection->get_selectedItem(), state);
        SetSwipe(ChapterSelectionPanelSwipeSelection, state);
        break;
    case MenuState::LEVELSELECTION:
        EnableAll(LevelSelectionNavigationButtons, state);
        EnableAll(LevelSelectionButtons, state);
        break;
    case MenuState::NONE: break;
    }
    if (!state && selectedObjectButtonInterface != nullptr && selectedObject)
        selectedObjectButtonInterface->set_selectabelButton_Selected(false);
}

void MenuController::CheckIfPlayersInMenuResize()
{
    if (currentMenuState == MenuState::TEAMSELECTION || currentMenuState == MenuState::JERSEYSELECTION)
        GameController::CallResizePlayersInMenu();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

ORVEX_SCRIPT_ENUM(Game::MenuState, kGameImageName, "", "MenuState")

using Game::MenuController;
ORVEX_SCRIPT_CLASS(MenuController, kGameImageName, "", "MenuController", Game::MenuControllerParent, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(DisablePanelOnFadeFinish);
    ORVEX_METHOD(EnableMainMenuPanel);
    ORVEX_METHOD(EnableTeamSelectionPanel);
    ORVEX_METHOD(EnableChapterSelectionPanel);
    ORVEX_METHOD(EnableLevelSelectionMenuPanel);
    ORVEX_METHOD(CheckForGamepad);
    ORVEX_STATIC_FIELD(instance);
    ORVEX_STATIC_FIELD(MenuBackButtonPressed);
    ORVEX_STATIC_FIELD(MenuForwardButtonPressed);
    ORVEX_FIELD(playerMenuPrefab);
    ORVEX_FIELD(backgroundMusic);
    ORVEX_FIELD(playerHolder);
    ORVEX_FIELD(socialCubeItems);
}
