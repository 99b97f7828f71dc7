#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Outfit.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Game/Menus/PopupBase2.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
// Stands in for the holder's follow script: only its enabled flag counts.
class FollowStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FollowStandIn)
};
} // namespace menutest

using menutest::FollowStandIn;
ORVEX_SCRIPT_CLASS(FollowStandIn, kGameImageName, "", "FollowStandIn", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}

namespace menutest
{
namespace
{
using Game::MenuController;
using Game::MenuState;

constexpr int kEscape = 27;
constexpr int kReturn = 13;

class SoundsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                   bool loop) override
    {
        played.push_back(clip);
        arguments.push_back(std::to_string(volume) + (allowMultiple ? " multiple " : " once ") +
                            std::to_string(category) + (loop ? " loop" : " no loop"));
    }
    void FadeOut(float) override {}
    std::vector<Ref<OrvexEngine::AudioClip>> played;
    std::vector<std::string> arguments;
};

// The game's fade as the real one runs it: one alpha tween played forward to black and back.
class FadeDouble : public Game::MainMenuEffectsLink
{
public:
    Ref<Game::TweenAlphaSprite> FadeTween() override { return tween; }
    void FadeOut(float duration) override
    {
        calls.push_back("out " + std::to_string(duration));
        tween->duration = duration;
        tween->PlayForward();
    }
    void FadeIn(float duration) override
    {
        calls.push_back("in " + std::to_string(duration));
        tween->duration = duration;
        tween->PlayReverse();
    }
    void SetFadeValue(float value) override { tween->set_value(value); }
    Ref<OrvexEngine::Behaviour> FollowPositionOf(const Ref<OrvexEngine::GameObject>& holder) override
    {
        if (!holder)
            return nullptr;
        return Ref<OrvexEngine::Behaviour>(holder->GetComponent<FollowStandIn>().Get());
    }
    Ref<Game::TweenAlphaSprite> tween;
    std::vector<std::string> calls;
};

class ServicesDouble : public Game::MainMenuServicesLink
{
public:
    void EnterView(const char* view, const char* module) override { calls.push_back(std::string(view) + " " + module); }
    void SetInterstitialCanBeShownInNextLoadingScreen(bool value) override
    {
        calls.push_back(value ? "interstitial on" : "interstitial off");
    }
    std::vector<std::string> calls;
};

class ItemsDouble : public Game::MainMenuItemsLink
{
public:
    bool IsChapterLocked(const Ref<OrvexEngine::GameObject>& item) override
    {
        return std::string(item->get_name().View()) == lockedItem;
    }
    void PlayLockedSound(const Ref<OrvexEngine::GameObject>& item) override
    {
        calls.push_back("locked " + std::string(item->get_name().View()));
    }
    void SetClickable(const Ref<OrvexEngine::GameObject>& item, bool clickable) override
    {
        calls.push_back(std::string(clickable ? "clickable " : "not clickable ") + std::string(item->get_name().View()));
    }
    void ClickJerseyShopButton(const Ref<OrvexEngine::GameObject>& item) override
    {
        calls.push_back("jersey " + std::string(item->get_name().View()));
    }
    std::string lockedItem;
    std::vector<std::string> calls;
};

class MenuControllerTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
        game = &StartController();
        m_PreviousSounds = Game::MenuEffectsLink::current;
        m_PreviousFade = Game::MainMenuEffectsLink::current;
        m_PreviousServices = Game::MainMenuServicesLink::current;
        m_PreviousItems = Game::MainMenuItemsLink::current;
        Game::MenuEffectsLink::current = &sounds;
        Game::MainMenuEffectsLink::current = &fade;
        Game::MainMenuServicesLink::current = &services;
        Game::MainMenuItemsLink::current = &items;
        Ref<OrvexEngine::GameObject> overlay = New("Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        fade.tween = Script<Game::TweenAlphaSprite>(overlay);
        fade.tween->from = 0.0f;
        fade.tween->to = 1.0f;
        fade.tween->set_enabled(false);
    }
    void TearDown() override
    {
        Game::MenuEffectsLink::current = m_PreviousSounds;
        Game::MainMenuEffectsLink::current = m_PreviousFade;
        Game::MainMenuServicesLink::current = m_PreviousServices;
        Game::MainMenuItemsLink::current = m_PreviousItems;
        MenuController::MenuBackButtonPressed = false;
        MenuController::MenuForwardButtonPressed = false;
        MenuController::OnGoingToJerseySelection = Game::GotoJerseyMenuAction();
        MenuController::instance = nullptr;
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::CustomizationController::set_myTeamOutfit(Game::Outfit::DEFAULT);
        Game::ButtonBase::set_buttonsAllowed(true);
        MenusSceneTest::TearDown();
    }
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const std::string& path)
    {
        Ref<OrvexEngine::Transform> at = parent->get_transform();
        size_t start = 0;
        while (true)
        {
            const size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash - start);
            Ref<OrvexEngine::Transform> found = at->Find(ScriptString(name));
            if (!found)
            {
                Ref<OrvexEngine::GameObject> child = New(name.c_str());
                child->get_transform()->set_parent(at);
                found = child->get_transform();
            }
            at = found;
            if (slash == std::string::npos)
                return at->get_gameObject();
            start = slash + 1;
        }
    }
    Ref<OrvexEngine::GameObject> Button(const Ref<OrvexEngine::GameObject>& parent, const std::string& path)
    {
        Ref<OrvexEngine::GameObject> button = Under(parent, path);
        button->AddComponent<Game::ButtonBase>();
        return button;
    }
    template <class T> Ref<T> Row(const Ref<OrvexEngine::GameObject>& panel, const char* name, const char* itemPrefix)
    {
        Ref<OrvexEngine::GameObject> holder = Under(panel, name);
        Ref<T> row = holder->AddComponent<T>();
        row->useScaleMiddleObject = true;
        for (int i = 0; i < 5; ++i)
        {
            Ref<OrvexEngine::GameObject> item = Under(holder, itemPrefix + std::to_string(i));
            row->AddItem(item);
        }
        return row;
    }
    // The main menu scene as the data builder writes it, started with the given jumper.
    Ref<MenuController> MakeMenu(const char* jumper = "",
                                 const std::function<void(const Ref<MenuController>&)>& beforeStart = {})
    {
        game->mainMenuJumper = ScriptString(jumper);
        root = New("MainMenu");
        root->SetActive(false);
        for (const char* panel : {"MainMenuPanel", "TeamSelectionPanel", "ChapterSelectionPanel", "LevelSelectionPanel"})
            Under(root, panel)->SetActive(false);
        Ref<OrvexEngine::GameObject> mainPanel = Under(root, "MainMenuPanel");
        for (const char* path : {"ButtonFacebook", "ButtonLocalHighscore/ButtonLocalHighscore", "ButtonOptions",
                                 "ButtonPlay", "ButtonHolder_SocialCube/SocialCube", "ButtonGPGSLogin"})
            Button(mainPanel, path);
        Ref<OrvexEngine::GameObject> teamPanel = Under(root, "TeamSelectionPanel");
        Button(teamPanel, "ButtonBack");
        Button(teamPanel, "ButtonPlay");
        teamFlags = Row<Game::ScrollSelectionTeamFlags>(teamPanel, "TeamFlags", "Flag");
        jerseys = Row<Game::ScrollSelectionJersey>(teamPanel, "ScrollJerseys", "Jersey");
        Ref<OrvexEngine::GameObject> chapterPanel = Under(root, "ChapterSelectionPanel");
        for (const char* path : {"ButtonBack/ButtonBack", "ButtonLocalHighscore/ButtonLocalHighscore", "ButtonPlay",
                                 "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"})
            Button(chapterPanel, path);
        chapters = Row<Game::ScrollSelectionChapterPanels>(chapterPanel, "ChapterSelection", "Chapter");
        Ref<OrvexEngine::GameObject> levelPanel = Under(root, "LevelSelectionPanel");
        for (const char* path : {"ButtonBack/ButtonBack", "ButtonLocalHighscore/ButtonLocalHighscore",
                                 "ButtonBack/ButtonLocalHighscore/ButtonLocalHighscore"})
            Button(levelPanel, path);
        for (int level = 1; level <= 10; ++level)
            Button(levelPanel, "LevelButtons/ButtonLevel_" + std::to_string(level));

        holder = Under(root, "PlayerHolder");
        holder->get_transform()->set_position(OrvexEngine::Vector3(1.0f, 2.0f, 0.0f));
        holder->AddComponent<FollowStandIn>();
        figure = New("PlayerMenu");
        figure->SetActive(false);
        figure->AddComponent<OrvexEngine::SpriteRenderer>()->set_sortingOrder(3);
        Ref<OrvexEngine::GameObject> hidden = Under(figure, "Arm");
        hidden->AddComponent<OrvexEngine::SpriteRenderer>()->set_sortingOrder(1);
        hidden->SetActive(false);

        Ref<MenuController> menu = root->AddComponent<MenuController>();
        menu->playerHolder = holder;
        menu->playerMenuPrefab = figure;
        if (beforeStart)
            beforeStart(menu);
        root->SetActive(true);
        Run(1.0f);
        return menu;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            Frame(0.02);
    }
    // One frame with the flag set as a button sets it, then time for any fade.
    void Press(bool& flag)
    {
        flag = true;
        Run(1.0f);
    }
    void PressKey(int code)
    {
        Key(code, true);
        Frame();
        Key(code, false);
        Run(1.0f);
    }
    bool Shown(const char* panel) const
    {
        return root->get_transform()->Find(ScriptString(panel))->get_gameObject()->get_activeSelf();
    }
    std::string ShownPanels() const
    {
        std::string shown;
        for (const char* panel : {"MainMenuPanel", "TeamSelectionPanel", "ChapterSelectionPanel", "LevelSelectionPanel"})
            if (Shown(panel))
                shown += std::string(shown.empty() ? "" : " ") + panel;
        return shown;
    }
    std::string Focus(const Ref<MenuController>& menu) const
    {
        return menu->selectedObject ? std::string(menu->selectedObject->get_name().View()) : std::string();
    }
    // Log lines carry the script stack after the message.
    bool Logged(const std::string& message) const
    {
        for (const std::string& text : log.messages)
            if (text.compare(0, message.size(), message) == 0 &&
                (text.size() == message.size() || text[message.size()] == '\n'))
                return true;
        return false;
    }
    // The scene has no background music: every sound is the menu's click.
    int MenuSounds() const { return int(sounds.played.size()); }

    // The scene has no customisation controller: each re-dressing of the figures logs that.
    LogCapture log;
    Game::GameController* game = nullptr;
    SoundsDouble sounds;
    FadeDouble fade;
    ServicesDouble services;
    ItemsDouble items;
    Ref<OrvexEngine::GameObject> root;
    Ref<OrvexEngine::GameObject> holder;
    Ref<OrvexEngine::GameObject> figure;
    Ref<Game::ScrollSelection> teamFlags;
    Ref<Game::ScrollSelection> jerseys;
    Ref<Game::ScrollSelection> chapters;

private:
    Game::MenuEffectsLink* m_PreviousSounds = nullptr;
    Game::MainMenuEffectsLink* m_PreviousFade = nullptr;
    Game::MainMenuServicesLink* m_PreviousServices = nullptr;
    Game::MainMenuItemsLink* m_PreviousItems = nullptr;
};

TEST_F(MenuControllerTest, TheJumperChoosesTheFirstScreenBehindTheFade)
{
    const struct
    {
        const char* jumper;
        MenuState state;
        const char* panel;
        bool displays;
    } cases[] = {
        {"", MenuState::MAIN, "MainMenuPanel", false},
        {"ChapterSelection", MenuState::CHAPTERSELECTION, "ChapterSelectionPanel", true},
        {"LevelSelection", MenuState::LEVELSELECTION, "LevelSelectionPanel", true},
    };
    for (const auto& c : cases)
    {
        fade.calls.clear();
        services.calls.clear();
        Ref<OrvexEngine::GameObject> gui = New("GUI");
        Ref<OrvexEngine::GameObject> coins = Under(gui, "CoinDisplay");
        Ref<OrvexEngine::GameObject> cups = Under(gui, "CupDisplay");
        Ref<MenuController> menu = MakeMenu(c.jumper);
        EXPECT_EQ(menu->get_currentMenuState(), c.state) << c.jumper;
        EXPECT_EQ(menu->GetLastMenu(), MenuState::NONE) << c.jumper;
        EXPECT_EQ(ShownPanels(), c.panel) << c.jumper;
        // Black at once, then the first screen fades in.
        const std::vector<std::string> expected = {"out 0.350000", "out 0.000100", "in 0.350000"};
        EXPECT_EQ(fade.calls, expected) << c.jumper;
        const std::vector<std::string> told = {"MainMenu MyAnalytics", "interstitial off"};
        EXPECT_EQ(services.calls, told) << c.jumper;
        EXPECT_EQ(MenuController::instance.Get(), menu.Get());
        root->SetActive(false);
        OrvexEngine::Object::Destroy(root);
        Frame();
    }
    Game::OverlayController::Destroy();
}

TEST_F(MenuControllerTest, ComingBackToTheLevelPageFocusesTheLastUnlockedLevel)
{
    const struct
    {
        int unlockedUpTo;
        bool tenCompleted;
        const char* focus;
    } cases[] = {
        {3, false, "ButtonLevel_3"},
        {10, false, "ButtonLevel_10"},
        {10, true, "ButtonLevel_1"},
    };
    int chapter = 2;
    for (const auto& c : cases)
    {
        game->set_currentChapter(chapter);
        for (int level = 1; level <= c.unlockedUpTo; ++level)
            game->UnlockLevel(chapter, level, false);
        if (c.tenCompleted)
            game->SaveLevel(chapter, 10, 3, 20.0f);
        Ref<MenuController> menu = MakeMenu("LevelSelection");
        EXPECT_EQ(Focus(menu), c.focus) << c.unlockedUpTo << c.tenCompleted;
        EXPECT_EQ(menu->LevelSelectionButtons.size(), 10u);
        root->SetActive(false);
        OrvexEngine::Object::Destroy(root);
        Frame();
        ++chapter;
    }
}

TEST_F(MenuControllerTest, FiveFiguresStandWhereTheTableSaysOffScreenUntilTheTeamPage)
{
    Ref<MenuController> menu = MakeMenu();
    const struct
    {
        float x, y, rotation, scale;
        int sorting;
    } table[] = {
        {-5.683f, -4.1393f, 6.0f, -2.4f, 400}, {5.3069f, -2.5787f, -2.0f, -1.95f, 200},
        {-3.5143f, -2.0385f, 7.0f, -1.85f, 100}, {-0.4551f, -5.4297f, 0.0f, 2.75f, 500},
        {2.3658f, -3.8092f, -5.0f, 2.25f, 300},
    };
    ASSERT_EQ(menu->playerMenu.size(), 5u);
    const OrvexEngine::Vector3 away = holder->get_transform()->get_position();
    EXPECT_EQ(away, OrvexEngine::Vector3(-100.0f, -100.0f, 1.0f));
    EXPECT_FALSE(holder->get_transform()->get_parent());
    for (int i = 0; i < 5; ++i)
    {
        Ref<OrvexEngine::Transform> t = menu->playerMenu[size_t(i)]->get_transform();
        EXPECT_EQ(t->get_parent().Get(), holder->get_transform().Get()) << i;
        EXPECT_EQ(holder->get_transform()->GetChild(i).Get(), t.Get());
        // Placed relative to the holder's start (1, 2, 0).
        EXPECT_NEAR(t->get_position().x - away.x, table[i].x - 1.0f, 1e-3f) << i;
        EXPECT_NEAR(t->get_position().y - away.y, table[i].y - 2.0f, 1e-3f) << i;
        EXPECT_NEAR(t->get_localScale().x, table[i].scale, 1e-5f) << i;
        EXPECT_NEAR(t->get_localScale().y, std::fabs(table[i].scale), 1e-5f) << i;
        float angle = t->get_rotation().get_eulerAngles().z;
        if (angle > 180.0f)
            angle -= 360.0f;
        EXPECT_NEAR(angle, table[i].rotation, 1e-3f) << i;
        const ScriptArray<Ref<OrvexEngine::SpriteRenderer>> renderers =
            menu->playerMenu[size_t(i)]->GetComponentsInChildren<OrvexEngine::SpriteRenderer>(true);
        ASSERT_EQ(renderers.Length(), 2) << i;
        EXPECT_EQ(renderers.Get(0)->get_sortingOrder(), 3 + table[i].sorting) << i;
        EXPECT_EQ(renderers.Get(1)->get_sortingOrder(), 1 + table[i].sorting) << i;
    }

    Press(MenuController::MenuForwardButtonPressed);
    ASSERT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
    EXPECT_EQ(holder->get_transform()->get_position(), OrvexEngine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(menu->playerHolderFollowPositionScript->get_enabled());
}

TEST_F(MenuControllerTest, TheWalkFromMainMenuToTheLevelsAndBack)
{
    Ref<OrvexEngine::GameObject> gui = New("GUI");
    Ref<MenuController> menu = MakeMenu();
    int jerseyEntries = 0;
    MenuController::add_OnGoingToJerseySelection(
        Game::GotoJerseyMenuAction::OfCallable([&jerseyEntries] { ++jerseyEntries; }));
    items.lockedItem = "none";

    struct Step
    {
        const char* what;
        int key;     // 0: the forward flag, -1: the back flag
        MenuState state;
        const char* panels;
        bool figuresShown;
    };
    const Step steps[] = {
        {"play", 0, MenuState::TEAMSELECTION, "TeamSelectionPanel", true},
        {"team chosen", kReturn, MenuState::JERSEYSELECTION, "TeamSelectionPanel", true},
        {"back to the teams", -1, MenuState::TEAMSELECTION, "TeamSelectionPanel", true},
        {"team chosen again", 0, MenuState::JERSEYSELECTION, "TeamSelectionPanel", true},
        {"jersey chosen", 0, MenuState::CHAPTERSELECTION, "ChapterSelectionPanel", false},
        {"chapter", 0, MenuState::LEVELSELECTION, "LevelSelectionPanel", false},
        {"back to the chapters", kEscape, MenuState::CHAPTERSELECTION, "ChapterSelectionPanel", false},
        {"back to the teams", -1, MenuState::TEAMSELECTION, "TeamSelectionPanel", true},
        {"back to the main menu", kEscape, MenuState::MAIN, "MainMenuPanel", false},
    };
    for (const Step& s : steps)
    {
        if (s.key == 0)
            Press(MenuController::MenuForwardButtonPressed);
        else if (s.key == -1)
            Press(MenuController::MenuBackButtonPressed);
        else
            PressKey(s.key);
        EXPECT_EQ(menu->get_currentMenuState(), s.state) << s.what;
        EXPECT_EQ(ShownPanels(), s.panels) << s.what;
        EXPECT_EQ(holder->get_transform()->get_position().x == -100.0f, !s.figuresShown) << s.what;
        EXPECT_FALSE(MenuController::MenuForwardButtonPressed) << s.what;
        EXPECT_FALSE(MenuController::MenuBackButtonPressed) << s.what;
    }
    EXPECT_EQ(jerseyEntries, 2);
    EXPECT_FALSE(jerseys->get_swipeEnabled());
}

TEST_F(MenuControllerTest, ALockedChapterPlaysItsLockedSoundAndStays)
{
    Ref<MenuController> menu = MakeMenu("ChapterSelection");
    ASSERT_TRUE(chapters->get_selectedItem());
    items.lockedItem = std::string(chapters->get_selectedItem()->get_name().View());
    PressKey(kReturn);
    EXPECT_EQ(menu->get_currentMenuState(), MenuState::CHAPTERSELECTION);
    EXPECT_EQ(items.calls, std::vector<std::string>{"locked " + items.lockedItem});
    EXPECT_EQ(ShownPanels(), "ChapterSelectionPanel");

    // Back to the teams resets the outfit and re-dresses the figures.
    Game::CustomizationController::set_myTeamOutfit(Game::Outfit::SECOND);
    PressKey(kEscape);
    EXPECT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Game::Outfit::DEFAULT);
}

TEST_F(MenuControllerTest, OnScreenButtonsPlayTheirOwnClickAndOnlyTheLevelPageBackAlwaysSounds)
{
    const struct
    {
        const char* jumper;
        bool onScreen;
        int sounds;
    } cases[] = {
        {"ChapterSelection", true, 0},
        {"ChapterSelection", false, 1},
        {"LevelSelection", true, 1},
        {"LevelSelection", false, 1},
    };
    for (const auto& c : cases)
    {
        Ref<MenuController> menu = MakeMenu(c.jumper);
        sounds.played.clear();
        if (c.onScreen)
            Press(MenuController::MenuBackButtonPressed);
        else
            PressKey(kEscape);
        EXPECT_EQ(MenuSounds(), c.sounds) << c.jumper << c.onScreen;
        EXPECT_NE(menu->get_currentMenuState(), menu->GetLastMenu());
        root->SetActive(false);
        OrvexEngine::Object::Destroy(root);
        Frame();
    }
    Game::OverlayController::Destroy();
}

TEST_F(MenuControllerTest, AFlagActsOnlyInTheControllersNextUpdate)
{
    Ref<MenuController> menu = MakeMenu();
    // Cleared at the end of the update: a flag raised earlier in that update's frame and
    // cleared before it acted would be lost; one raised between updates acts once.
    MenuController::MenuForwardButtonPressed = true;
    Frame();
    EXPECT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
    EXPECT_FALSE(MenuController::MenuForwardButtonPressed);
    Run(1.0f);
    EXPECT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
}

TEST_F(MenuControllerTest, AStateWithoutAScreenLogsAndStillFadesBackIn)
{
    Ref<MenuController> menu = MakeMenu();
    fade.calls.clear();
    MenuController::SetMenuState(MenuState::JERSEYSELECTION, true);
    Run(1.0f);
    EXPECT_TRUE(Logged("No Function is implemented for the menu state: JERSEYSELECTION"));
    EXPECT_EQ(fade.calls, (std::vector<std::string>{"out 0.350000", "in 0.350000"}));
    // The main panel was put away; no panel stands for the jersey state.
    EXPECT_EQ(ShownPanels(), "");
}

TEST_F(MenuControllerTest, BackgroundButtonsFollowTheScreenShown)
{
    Ref<MenuController> menu = MakeMenu("ChapterSelection");
    menu->DisableBackgroundButtons();
    for (const Ref<Game::ButtonBase>& button : menu->ChapterSelectionButtons)
        EXPECT_FALSE(button->getEnabled());
    for (const Ref<Game::ButtonBase>& button : menu->MainMenuButtons)
        EXPECT_TRUE(button->getEnabled());
    EXPECT_FALSE(chapters->get_swipeEnabled());
    ASSERT_TRUE(chapters->get_selectedItem());
    const std::string item(chapters->get_selectedItem()->get_name().View());
    EXPECT_EQ(items.calls, std::vector<std::string>{"not clickable " + item});
    menu->EnableBackgroundButtons();
    for (const Ref<Game::ButtonBase>& button : menu->ChapterSelectionButtons)
        EXPECT_TRUE(button->getEnabled());
    EXPECT_TRUE(chapters->get_swipeEnabled());
}

TEST_F(MenuControllerTest, ATapInTheMiddleOfTheTeamOrChapterRowMovesTheMenuOn)
{
    // Screen pixels: 640 wide, the middle band is 288 to 352 exclusive.
    const struct
    {
        float x;
        bool forward;
    } cases[] = {{320.0f, true}, {350.0f, true}, {380.0f, false}, {100.0f, false}};
    const auto tapAll = [&](const Ref<Game::ScrollSelection>& row, const char* what) {
        row->shouldBeScrolledByClick = false;
        for (const auto& c : cases)
        {
            MousePosition(c.x, 480.0f);
            Frame();
            MenuController::MenuForwardButtonPressed = false;
            row->OnMouseDown();
            row->OnMouseUp();
            EXPECT_EQ(MenuController::MenuForwardButtonPressed, c.forward) << what << " " << c.x;
            MenuController::MenuForwardButtonPressed = false;
        }
    };
    Ref<MenuController> menu = MakeMenu("ChapterSelection");
    tapAll(chapters, "chapters");
    root->SetActive(false);
    OrvexEngine::Object::Destroy(root);
    Frame();

    menu = MakeMenu();
    Press(MenuController::MenuForwardButtonPressed);
    ASSERT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
    tapAll(teamFlags, "team flags");
    EXPECT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);

    // The jersey row's middle tap clicks the selected jersey's shop button instead.
    PressKey(kReturn);
    ASSERT_EQ(menu->get_currentMenuState(), MenuState::JERSEYSELECTION);
    ASSERT_TRUE(jerseys->get_selectedItem());
    jerseys->shouldBeScrolledByClick = false;
    for (float x : {380.0f, 320.0f})
    {
        items.calls.clear();
        MousePosition(x, 480.0f);
        Frame();
        jerseys->OnMouseDown();
        jerseys->OnMouseUp();
        const std::vector<std::string> expected =
            x == 320.0f ? std::vector<std::string>{"jersey " + std::string(jerseys->get_selectedItem()->get_name().View())}
                        : std::vector<std::string>{};
        EXPECT_EQ(items.calls, expected) << x;
        EXPECT_FALSE(MenuController::MenuForwardButtonPressed);
    }
}
TEST_F(MenuControllerTest, ScreenButtonsMoveTheFlowInTheControllersNextUpdate)
{
    Ref<MenuController> menu = MakeMenu("ChapterSelection");
    Ref<OrvexEngine::GameObject> buttons = New("Buttons");
    Ref<Game::ButtonBack> back = buttons->AddComponent<Game::ButtonBack>();
    Ref<Game::ButtonChapterSelectionPlay> play = buttons->AddComponent<Game::ButtonChapterSelectionPlay>();
    Ref<Game::ButtonAchievementAccept> accept = buttons->AddComponent<Game::ButtonAchievementAccept>();
    const struct
    {
        const char* what;
        Ref<Game::ButtonBase> button;
        MenuState state;
        int sounds;
    } steps[] = {
        {"play", play, MenuState::LEVELSELECTION, 0},
        {"back", back, MenuState::CHAPTERSELECTION, 1},
        {"back again", back, MenuState::TEAMSELECTION, 0},
        {"achievement accept", accept, MenuState::MAIN, 0},
    };
    for (const auto& s : steps)
    {
        sounds.played.clear();
        s.button->OnButtonUp();
        Run(1.0f);
        EXPECT_EQ(menu->get_currentMenuState(), s.state) << s.what;
        EXPECT_EQ(MenuSounds(), s.sounds) << s.what;
    }
    // The accept returns without a fade: the team panel stays until a faded change.
    EXPECT_EQ(ShownPanels(), "TeamSelectionPanel");
}
TEST_F(MenuControllerTest, AResizeReachesTheFiguresOnlyOnTheTeamScreensAndStopsWithTheScene)
{
    const Game::OnResizeEvent saved = Game::GameController::OnResizePlayersInMenu;
    int resized = 0;
    Game::GameController::OnResizePlayersInMenu.Add(Game::OnResizeEvent::OfCallable([&resized] { ++resized; }));
    const size_t before = Game::GameController::OnResize.GetCount();
    Ref<MenuController> menu = MakeMenu();
    EXPECT_EQ(Game::GameController::OnResize.GetCount(), before + 1);
    const struct
    {
        const char* what;
        int key; // 0: none, -1: the forward flag
        bool resized;
    } steps[] = {
        {"main menu", 0, false},
        {"team", -1, true},
        {"jersey", kReturn, true},
        {"chapter", -1, false},
    };
    for (const auto& s : steps)
    {
        if (s.key == -1)
            Press(MenuController::MenuForwardButtonPressed);
        else if (s.key != 0)
            PressKey(s.key);
        resized = 0;
        Game::GameController::OnResize();
        EXPECT_EQ(resized, s.resized ? 1 : 0) << s.what;
    }
    OrvexEngine::Object::Destroy(root);
    Frame();
    EXPECT_EQ(Game::GameController::OnResize.GetCount(), before);
    Game::GameController::OnResizePlayersInMenu = saved;
}

TEST_F(MenuControllerTest, TheSecondStartOfTheGameShowsTheNotEnoughMoneyPopupOverTheTeams)
{
    Ref<OrvexEngine::GameObject> overlay = New("PopupOverlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
    overlay->AddComponent<Game::OverlayController>();
    for (int starts : {1, 2, 3})
    {
        game->set_appStartCount(starts);
        Ref<OrvexEngine::GameObject> prefab = New("NotEnoughMoney");
        prefab->SetActive(false);
        Script<Game::PopupBase2>(prefab);
        game->mainMenuJumper = ScriptString("");
        root = New("MainMenu");
        root->SetActive(false);
        Under(root, "MainMenuPanel");
        Under(root, "TeamSelectionPanel")->SetActive(false);
        Ref<MenuController> menu = root->AddComponent<MenuController>();
        menu->popupNotEnoughMoneyPrefab = prefab;
        root->SetActive(true);
        Run(1.0f);
        Press(MenuController::MenuForwardButtonPressed);
        ASSERT_EQ(menu->get_currentMenuState(), MenuState::TEAMSELECTION);
        EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened() == Game::MenuPopup::NOTENOUGHMONEY, starts == 2)
            << starts;
        EXPECT_EQ(menu->PopupDepth(), starts == 2 ? 1 : 0) << starts;
        OrvexEngine::Object::Destroy(root);
        Frame();
    }
    Game::OverlayController::Destroy();
}

TEST_F(MenuControllerTest, TheMenuMusicPlaysOnceAtStartAsASoundThatIsNotRepeated)
{
    const Ref<OrvexEngine::AudioClip> music = NewClip();
    MakeMenu("", [&](const Ref<MenuController>& menu) { menu->backgroundMusic = music; });
    ASSERT_FALSE(sounds.played.empty());
    EXPECT_EQ(sounds.played[0].Get(), music.Get());
    EXPECT_EQ(sounds.arguments[0], std::to_string(1.0f) + " once 0 no loop");
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), music), 1);
}

// The plus button beside the coin display takes no click while a popup covers the page: the
// menu disables it with its own buttons, and enables it again when the last popup closes.
TEST_F(MenuControllerTest, WhileAPopupIsOpenThePlusButtonOpensNoCoinShop)
{
    const auto popupPrefab = [&](const char* name) {
        Ref<OrvexEngine::GameObject> prefab = New(name);
        prefab->SetActive(false);
        Script<Game::PopupBase2>(prefab);
        return prefab;
    };
    Ref<OrvexEngine::GameObject> gui = New("MenuGUI");
    gui->SetActive(false);
    Ref<OrvexEngine::GameObject> plusPrefab = Under(gui, "CoinDisplay/CoinDisplayLeftPartHolder/CoinDisplayLeftPart/CoinPlus");
    plusPrefab->AddComponent<OrvexEngine::SpriteRenderer>();
    Script<Game::PurchasePlusButton>(plusPrefab);
    Under(gui, "CupDisplay");
    Ref<OrvexEngine::GameObject> overlay = New("PopupOverlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
    overlay->AddComponent<Game::OverlayController>();
    Ref<MenuController> menu = MakeMenu("ChapterSelection", [&](const Ref<MenuController>& m) {
        m->menuConsistentGUIHolderPrefab = gui;
        m->popupCoinShopPanelPrefab = popupPrefab("CoinShop");
        m->popupOptionsTouchPrefab = popupPrefab("OptionsTouch");
    });
    // The copy of the menu's GUI, shown as the shipped one is.
    ASSERT_TRUE(menu->coinDisplay);
    menu->coinDisplay->get_transform()->get_parent()->get_gameObject()->SetActive(true);
    Run(0.2f);
    const Ref<Game::PurchasePlusButton> plus = menu->get_coinShopButton();
    ASSERT_TRUE(plus);
    ASSERT_NE(plus.Get(), plusPrefab->GetComponent<Game::PurchasePlusButton>().Get());
    ASSERT_TRUE(plus->get_gameObject()->get_activeInHierarchy());

    const auto click = [&] {
        plus->OnMouseDown();
        plus->OnMouseUpAsButton();
        Run(0.2f);
    };
    menu->ShowPopup(Game::MenuPopup::OPTIONSTOUCH, true);
    Run(0.2f);
    EXPECT_FALSE(plus->getEnabled());
    click();
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::OPTIONSTOUCH);
    EXPECT_EQ(menu->PopupDepth(), 1);

    menu->CloseLastPopup(true);
    Run(0.2f);
    EXPECT_TRUE(plus->getEnabled());
    click();
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::COINSHOP);
    Game::OverlayController::Destroy();
}
} // namespace
} // namespace menutest
