#include "MenusSceneTestSupport.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ButtonLevelSelection.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PopupBase2.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/TutorialPopup.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
// A menu with one button of its own, recording what the base asks of it.
class StubMenu : public Game::MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(StubMenu)
public:
    void Awake() { currentMenuController = this; }
    void MenuRoomStateUpdate() override {}
    void EnableBackgroundButtons() override { buttonsEnabled = true; }
    void DisableBackgroundButtons() override { buttonsEnabled = false; }
    void GamepadButtonSelectionMenu() override
    {
        if (menuButton)
            SelectGameObject(menuButton);
    }
    bool buttonsEnabled = true;
    Ref<OrvexEngine::GameObject> menuButton;
};
} // namespace menutest

using menutest::StubMenu;
ORVEX_SCRIPT_CLASS(StubMenu, kGameImageName, "", "StubMenu", Game::MenuControllerParent, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}

namespace menutest
{
namespace
{
using Game::MenuPopup;

class PopupStackTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlayRenderer = overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        overlayRenderer->set_enabled(false);
        overlay->AddComponent<Game::OverlayController>();
    }
    void TearDown() override
    {
        Game::OverlayController::Destroy();
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::ButtonBase::set_buttonsAllowed(true);
        MenusSceneTest::TearDown();
    }
    // A stub popup: a scale tween of 0.1 s on its root and, where the kind has an initial
    // focus, a button at that path.
    Ref<OrvexEngine::GameObject> Prefab(const char* name, const char* focusPath = nullptr)
    {
        Ref<OrvexEngine::GameObject> root = New(name);
        root->SetActive(false);
        Ref<TweenScale> tween = Script<TweenScale>(root);
        tween->from = OrvexEngine::Vector3(0, 0, 1);
        tween->to = OrvexEngine::Vector3(1, 1, 1);
        tween->duration = 0.1f;
        Script<Game::PopupBase2>(root);
        if (focusPath != nullptr)
        {
            Ref<OrvexEngine::Transform> parent = root->get_transform();
            std::string path(focusPath);
            size_t start = 0;
            while (true)
            {
                const size_t slash = path.find('/', start);
                Ref<OrvexEngine::GameObject> child = New(path.substr(start, slash - start).c_str());
                child->get_transform()->set_parent(parent);
                parent = child->get_transform();
                if (slash == std::string::npos)
                {
                    Script<Game::ButtonBase>(child);
                    break;
                }
                start = slash + 1;
            }
        }
        return root;
    }
    Ref<StubMenu> MakeMenu()
    {
        Ref<OrvexEngine::GameObject> holder = New("Menu");
        holder->SetActive(false);
        Ref<StubMenu> menu = holder->AddComponent<StubMenu>();
        menu->popupHighscorePanelPrefab = Prefab("Highscore");
        menu->popupOptionsTouchPrefab = Prefab("OptionsTouch", "Popup/ButtonToggleSound");
        menu->popupOptionsGamepadPrefab = Prefab("OptionsGamepad", "Popup/ButtonToggleMusic");
        menu->popupNotEnoughMoneyPrefab = Prefab("NotEnoughMoney", "ButtonHolder/ButtonLeft");
        menu->popupSocialPrefab = Prefab("Social", "Popup/Button_0");
        menu->popupAnalyticsPrefab = Prefab("Analytics", "ButtonYes");
        menu->popupGamepadSensitivityPrefab = Prefab("Sensitivity", "Popup/Slider");
        Ref<OrvexEngine::GameObject> button = New("MenuButton");
        button->AddComponent<Game::ButtonBase>();
        menu->menuButton = button;
        holder->SetActive(true);
        Frame();
        return menu;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    static bool Shown(const Ref<StubMenu>& menu, MenuPopup kind) { return menu->GetPopupInstance(kind)->get_activeSelf(); }
    static Ref<OrvexEngine::GameObject> FocusOf(const Ref<StubMenu>& menu, MenuPopup kind, const char* path)
    {
        return menu->GetPopupInstance(kind)->get_transform()->Find(path)->get_gameObject();
    }

    Ref<OrvexEngine::SpriteRenderer> overlayRenderer;
};

TEST_F(PopupStackTest, APopupOverAnotherHidesItAndBackShowsItAgainUntilTheLastCloses)
{
    Ref<StubMenu> menu = MakeMenu();
    ASSERT_FALSE(Shown(menu, MenuPopup::HIGHSCORE));
    EXPECT_FLOAT_EQ(menu->GetPopupInstance(MenuPopup::HIGHSCORE)->get_transform()->get_localScale().x, 0.85f);

    menu->ShowPopup(MenuPopup::HIGHSCORE, true);
    EXPECT_TRUE(overlayRenderer->get_enabled());
    EXPECT_FALSE(menu->buttonsEnabled);
    EXPECT_TRUE(Shown(menu, MenuPopup::HIGHSCORE));
    Run(0.2f);

    menu->ShowPopup(MenuPopup::OPTIONSTOUCH, true);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), MenuPopup::OPTIONSTOUCH);
    EXPECT_TRUE(Game::MenuControllerParent::get_inTransition());
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed()) << "presses during a transition do nothing";
    Run(0.2f);
    EXPECT_FALSE(Shown(menu, MenuPopup::HIGHSCORE)) << "its close handler ran";
    EXPECT_FALSE(Game::MenuControllerParent::get_inTransition());
    EXPECT_EQ(menu->PopupDepth(), 2);

    menu->CloseLastPopup(true);
    EXPECT_TRUE(Shown(menu, MenuPopup::HIGHSCORE));
    Ref<TweenScale> highscoreTween = menu->GetPopupInstance(MenuPopup::HIGHSCORE)->GetComponent<TweenScale>();
    EXPECT_TRUE(highscoreTween->get_enabled()) << "its opening animation restarted";
    EXPECT_EQ(highscoreTween->get_direction(), UITweener::Direction::Forward);
    Run(0.2f);
    EXPECT_FALSE(Shown(menu, MenuPopup::OPTIONSTOUCH));
    EXPECT_TRUE(Shown(menu, MenuPopup::HIGHSCORE)) << "the old close handler was taken off";
    EXPECT_TRUE(overlayRenderer->get_enabled());

    menu->ShowPopup(MenuPopup::HIGHSCORE, true);
    EXPECT_EQ(menu->PopupDepth(), 1) << "the top kind again: nothing";
    EXPECT_FALSE(Game::MenuControllerParent::get_inTransition());

    menu->CloseLastPopup(true);
    EXPECT_FALSE(overlayRenderer->get_enabled());
    EXPECT_TRUE(menu->buttonsEnabled);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), MenuPopup::NONE);
    Run(0.2f);
    EXPECT_FALSE(Shown(menu, MenuPopup::HIGHSCORE));
}

TEST_F(PopupStackTest, NotEnoughMoneyLeavesTheStackEvenWhenOnlyHidden)
{
    Ref<StubMenu> menu = MakeMenu();
    menu->ShowPopup(MenuPopup::HIGHSCORE, true);
    menu->ShowPopup(MenuPopup::NOTENOUGHMONEY, true);
    ASSERT_EQ(menu->PopupDepth(), 2);
    menu->CloseLastPopup(false);
    EXPECT_EQ(menu->PopupDepth(), 1);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), MenuPopup::HIGHSCORE);
    EXPECT_TRUE(Shown(menu, MenuPopup::HIGHSCORE));
}

TEST_F(PopupStackTest, FivePopupsDeepEveryLevelGetsItsFocusBack)
{
    Ref<StubMenu> menu = MakeMenu();
    menu->usingKeyboard = true;
    menu->GamepadButtonSelection();
    ASSERT_EQ(menu->selectedObject.Get(), menu->menuButton.Get());
    const struct
    {
        MenuPopup kind;
        const char* focus;
    } stack[] = {
        {MenuPopup::SOCIAL, "Popup/Button_0"},
        {MenuPopup::ANALYTICS, "ButtonYes"},
        {MenuPopup::GamepadSensitivity, "Popup/Slider"},
        {MenuPopup::OPTIONSTOUCH, "Popup/ButtonToggleSound"},
        {MenuPopup::NOTENOUGHMONEY, "ButtonHolder/ButtonLeft"},
    };
    for (const auto& level : stack)
    {
        menu->ShowPopup(level.kind, true);
        Run(0.2f);
        ASSERT_EQ(menu->selectedObject.Get(), FocusOf(menu, level.kind, level.focus).Get()) << level.focus;
    }
    EXPECT_EQ(menu->PopupDepth(), 5);
    for (int i = 4; i > 0; --i)
    {
        menu->CloseLastPopup(true);
        Run(0.2f);
        EXPECT_EQ(menu->selectedObject.Get(), FocusOf(menu, stack[i - 1].kind, stack[i - 1].focus).Get()) << i;
    }
    menu->CloseLastPopup(true);
    EXPECT_EQ(menu->selectedObject.Get(), menu->menuButton.Get());
}

TEST_F(PopupStackTest, KeyNavigationTakesTheLastDirectionAndNeverFocusesALockedLevelButton)
{
    AddInputController();
    Ref<StubMenu> menu = MakeMenu();
    menu->usingKeyboard = true;
    menu->GamepadButtonSelection();
    const Ref<Game::ButtonBase> start = menu->menuButton->GetComponent<Game::ButtonBase>();
    Ref<OrvexEngine::GameObject> below = New("Below");
    below->AddComponent<Game::ButtonBase>();
    // A tile that is never woken: its lock stays as set here.
    Ref<OrvexEngine::GameObject> left = New("LockedLevel");
    left->SetActive(false);
    left->AddComponent<Game::ButtonLevelSelection>()->set_isLocked(true);
    start->onDown = below;
    start->onLeft = left;
    const auto release = [&](std::initializer_list<int> keys) {
        for (int key : keys)
            Key(key, true);
        Frame();
        for (int key : keys)
            Key(key, false);
        Frame();
    };
    constexpr int kDown = 274, kLeft = 276;
    release({kDown, kLeft});
    EXPECT_EQ(menu->selectedObject.Get(), menu->menuButton.Get()) << "left won and its level is locked";
    EXPECT_TRUE(start->get_Selected());
    EXPECT_FALSE(menu->nextSelect);
    release({kDown});
    EXPECT_EQ(menu->selectedObject.Get(), below.Get());
    EXPECT_FALSE(start->get_Selected());
    EXPECT_TRUE(below->GetComponent<Game::ButtonBase>()->get_Selected());
}

// Back and confirm close the tutorial popup, but only once its own component lets it close;
// other keys never do.
TEST_F(PopupStackTest, TheTutorialPopupClosesOnBackOrConfirmOnlyWhenItsComponentAllows)
{
    LogCapture log; // the popup made here has none of the tutorial's parts: what it misses is logged
    AddInputController();
    Ref<OrvexEngine::GameObject> holder = New("Menu");
    holder->SetActive(false);
    Ref<StubMenu> menu = holder->AddComponent<StubMenu>();
    Ref<OrvexEngine::GameObject> prefab = New("Tutorial");
    prefab->SetActive(false);
    Ref<TweenScale> tween = Script<TweenScale>(prefab);
    tween->duration = 0.1f;
    Script<Game::TutorialPopup>(prefab);
    menu->popupTutorialPrefab = prefab;
    holder->SetActive(true);
    Frame();
    const Ref<Game::TutorialPopup> tutorial =
        menu->GetPopupInstance(MenuPopup::TUTORIAL)->GetComponent<Game::TutorialPopup>();
    ASSERT_TRUE(tutorial);
    constexpr int kEscape = 27, kReturn = 13, kRight = 275;
    const struct
    {
        int key;
        bool closable;
        bool closes;
    } cases[] = {
        {kEscape, false, false}, {kReturn, false, false}, {kRight, true, false},
        {kEscape, true, true},   {kReturn, true, true},
    };
    for (const auto& c : cases)
    {
        if (Game::MenuControllerParent::get_currentPopupOpened() != MenuPopup::TUTORIAL)
            menu->ShowPopup(MenuPopup::TUTORIAL, true);
        Run(0.2f);
        tutorial->closeTimer = c.closable ? 0.0f : 10.0f;
        Key(c.key, true);
        Frame();
        Key(c.key, false);
        Frame();
        EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(),
                  c.closes ? MenuPopup::NONE : MenuPopup::TUTORIAL)
            << c.key << " " << c.closable;
        EXPECT_EQ(menu->tutorialOpened, !c.closes) << c.key << " " << c.closable;
    }
}

TEST_F(PopupStackTest, AKindWithoutPrefabLogsErrorWhenClosedAndTheOptionsFollowTheInput)
{
    Ref<StubMenu> menu = MakeMenu();
    menu->ShowPopup(MenuPopup::OPTIONSGAMEPAD, true);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), MenuPopup::OPTIONSTOUCH)
        << "without a gamepad the touch variant is used";
    menu->CloseLastPopup(true);
    Run(0.2f);
    EXPECT_THROW(menu->GetPopupInstance(MenuPopup::NONE), ArgumentOutOfRangeException);
    EXPECT_FALSE(menu->GetPopupInstance(MenuPopup::QUITQUESTION));
}
} // namespace
} // namespace menutest

#include "Game/Input/InputNeighbours.h"
#include "Game/Menus/MenuControls.h"

namespace menutest
{
namespace
{
TEST_F(PopupStackTest, TheInputLayersMenuControlsAreTheButtonGateAndTheCurrentController)
{
    Game::MenuControlsLink& controls = Game::MenuControls();
    EXPECT_FALSE(controls.HasCurrentMenuController());
    controls.ShowGamepadInfoPopup();
    Ref<StubMenu> menu = MakeMenu();
    EXPECT_TRUE(controls.HasCurrentMenuController());
    EXPECT_TRUE(controls.get_buttonsAllowed());
    menu->popupGamepadInfoPrefab = nullptr;
    controls.ShowGamepadInfoPopup();
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::GAMEPADINFO);
    Game::ButtonBase::set_buttonsAllowed(false);
    EXPECT_FALSE(controls.get_buttonsAllowed());
}
} // namespace
} // namespace menutest
