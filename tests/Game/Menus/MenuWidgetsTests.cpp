#include <set>
#include <string>
#include <vector>
#include "MenusSceneTestSupport.h"
#include "AnimatorTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/MainMenuBackgroundScale.h"
#include "Game/Menus/MainMenuButtons.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuWidgetSettings.h"
#include "Game/Menus/PlayerInMenu.h"
#include "Game/Menus/ScrollSelectionVertical.h"
#include "Game/Menus/Scrollbar.h"
#include "Game/Menus/TabScript.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/iOS/DeviceServices.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"
#include "tests/TestSupport/LogCapture.h"

namespace menutest
{
namespace
{
using OrvexEngine::Vector3;

// Script errors carry their stack after the message.
bool Logged(const LogCapture& log, const std::string& message)
{
    for (const std::string& entry : log.messages)
        if (entry.rfind(message, 0) == 0)
            return true;
    return false;
}

class MenuWidgetsTest : public MenusSceneTest
{
protected:
    void SetUp() override
    {
        MenusSceneTest::SetUp();
        AddInputController();
        Game::ScreenInfo::InitCameras();
    }
    void TearDown() override
    {
        for (int32_t id : m_Sprites)
            DestroyObjectImmediate(Object::IDToPointer(id));
        Game::ScreenInfo::mainCam = nullptr;
        Game::MenuController::MenuForwardButtonPressed = false;
        Game::MenuWidgetSettings::Reset();
        ClearOpenedURLs();
        MenusSceneTest::TearDown();
    }
    // A sprite `width` by `height` world units.
    Ref<OrvexEngine::Sprite> NewSprite(float width, float height)
    {
        ::Object* made = ::Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        static_cast<::Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, 32.0f * width, 32.0f * height));
        static_cast<::Sprite*>(made)->SetPixelsToUnits(32.0f);
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Sprites.push_back(made->GetInstanceID());
        return Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made)));
    }
    Ref<Game::MainMenuBackgroundScale> Background(float size, bool inUpdate, const Vector3& startScale)
    {
        Ref<OrvexEngine::GameObject> go = New("Background");
        go->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(4.0f, 2.0f));
        go->get_transform()->set_localScale(startScale);
        Ref<Game::MainMenuBackgroundScale> background = go->AddComponent<Game::MainMenuBackgroundScale>();
        background->size = size;
        background->inUpdate = inUpdate;
        return background;
    }
    static void ExpectScale(const Ref<OrvexEngine::Component>& c, const Vector3& expected)
    {
        const Vector3 scale = c->get_transform()->get_localScale();
        EXPECT_NEAR(scale.x, expected.x, 1e-3f);
        EXPECT_NEAR(scale.y, expected.y, 1e-3f);
        EXPECT_EQ(scale.z, expected.z);
    }

private:
    std::vector<int32_t> m_Sprites;
};

TEST_F(MenuWidgetsTest, TheBackgroundCoversTheVisibleAreaTimesItsSize)
{
    const float w = Game::ScreenInfo::GetScreenWidth();
    const float h = Game::ScreenInfo::GetScreenHeight();
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(h, 0.0f);
    struct Case
    {
        float size;
        Vector3 start;
    };
    // A 4 x 2 sprite; a scale already on the object counts in its bounds and in the result.
    for (const Case& c : {Case{1.0f, Vector3(1, 1, 1)}, Case{1.2f, Vector3(1, 1, 1)}, Case{1.0f, Vector3(2, 3, 5)}})
    {
        SCOPED_TRACE(c.size);
        Ref<Game::MainMenuBackgroundScale> background = Background(c.size, false, c.start);
        Frame();
        ExpectScale(background, Vector3(c.size * w / 4.0f, c.size * h / 2.0f, 1.0f));
        background->get_gameObject()->SetActive(false);
    }
}

TEST_F(MenuWidgetsTest, TheBackgroundRescalesAtStartAndOnResizeOnlyUnlessEveryFrame)
{
    const float w = Game::ScreenInfo::GetScreenWidth();
    Ref<Game::MainMenuBackgroundScale> onEvents = Background(1.0f, false, Vector3(1, 1, 1));
    Ref<Game::MainMenuBackgroundScale> everyFrame = Background(1.0f, true, Vector3(1, 1, 1));
    Frame();
    ExpectScale(onEvents, Vector3(w / 4.0f, Game::ScreenInfo::GetScreenHeight() / 2.0f, 1.0f));
    // Knocked out of shape: only the every-frame one comes back on its own.
    for (const Ref<Game::MainMenuBackgroundScale>& b : {onEvents, everyFrame})
        b->get_transform()->set_localScale(Vector3(1, 1, 1));
    Frame();
    ExpectScale(onEvents, Vector3(1, 1, 1));
    EXPECT_NEAR(everyFrame->get_transform()->get_localScale().x, w / 4.0f, 1e-3f);

    everyFrame->get_transform()->set_localScale(Vector3(1, 1, 1));
    Game::GameController::OnResize();
    EXPECT_NEAR(onEvents->get_transform()->get_localScale().x, w / 4.0f, 1e-3f);
    // The every-frame one leaves resize events to its next frame.
    ExpectScale(everyFrame, Vector3(1, 1, 1));

    // Destroyed, it no longer listens.
    const size_t listeners = Game::GameController::OnResize.GetCount();
    DestroyObjectImmediate(Object::IDToPointer(onEvents->get_gameObject()->GetInstanceID()));
    EXPECT_EQ(listeners - 1, Game::GameController::OnResize.GetCount());
}

class ScrollbarTest : public MenuWidgetsTest
{
protected:
    // A page with a vertical carousel of five items and the scroll bar beside it.
    void MakePage(bool withCarousel)
    {
        page = New("Page");
        if (withCarousel)
        {
            Ref<OrvexEngine::GameObject> holder = New("Carousel");
            holder->get_transform()->set_parent(page->get_transform());
            carousel = holder->AddComponent<Game::ScrollSelectionVertical>();
        }
        Ref<OrvexEngine::GameObject> bar = New("Scrollbar");
        bar->get_transform()->set_parent(page->get_transform());
        knob = New("Scrollbar_Front");
        knob->get_transform()->set_parent(bar->get_transform());
        knob->get_transform()->set_localPosition(Vector3(0.25f, 7.0f, 3.0f));
        scrollbar = bar->AddComponent<Game::Scrollbar>();
    }
    Vector3 Knob() const { return knob->get_transform()->get_localPosition(); }

    Ref<OrvexEngine::GameObject> page;
    Ref<OrvexEngine::GameObject> knob;
    Ref<Game::ScrollSelectionVertical> carousel;
    Ref<Game::Scrollbar> scrollbar;
};

TEST_F(ScrollbarTest, TheKnobFollowsTheCarouselsScrollPercent)
{
    MakePage(true);
    carousel->set_enabled(false);
    Frame();
    ASSERT_EQ(scrollbar->scrollSelection.Get(), static_cast<Game::ScrollSelection*>(carousel.Get()));
    ASSERT_EQ(scrollbar->scroller.Get(), knob.Get());
    // At 0 the bar starts where it is: nothing moves while the percent stays the same.
    EXPECT_EQ(Vector3(0.25f, 7.0f, 3.0f), Knob());

    struct Case
    {
        float percent;
        float y;
    };
    for (const Case& c : {Case{0.5f, 0.0f}, Case{1.0f, -1.95f}, Case{0.0f, 1.95f}, Case{0.25f, 0.975f}})
    {
        carousel->set_scrollPercent(c.percent);
        Frame();
        EXPECT_NEAR(Knob().y, c.y, 1e-5f) << c.percent;
        EXPECT_EQ(Knob().x, 0.25f);
        EXPECT_EQ(Knob().z, 0.0f);
    }
    // Moved by hand and the percent unchanged: left alone.
    knob->get_transform()->set_localPosition(Vector3(0.25f, 5.0f, 0.0f));
    Frame();
    EXPECT_EQ(5.0f, Knob().y);
}

TEST_F(ScrollbarTest, WithoutACarouselItLogsAndDoesNothing)
{
    LogCapture log;
    MakePage(false);
    Frame();
    EXPECT_TRUE(Logged(log, "scrollSelection is null (Scrollbar , Line: 16)"));
    EXPECT_EQ(Vector3(0.25f, 7.0f, 3.0f), Knob());

    // A carousel that arrives later is found on request.
    Ref<OrvexEngine::GameObject> holder = New("Carousel");
    holder->get_transform()->set_parent(page->get_transform());
    carousel = holder->AddComponent<Game::ScrollSelectionVertical>();
    carousel->set_enabled(false);
    scrollbar->SetNewSelection();
    carousel->set_scrollPercent(0.5f);
    Frame();
    EXPECT_NEAR(Knob().y, 0.0f, 1e-5f);
}

TEST_F(MenuWidgetsTest, ATabClickSwitchesPagesOnThenOthersOff)
{
    Ref<OrvexEngine::GameObject> a = New("A");
    Ref<OrvexEngine::GameObject> b = New("B");
    Ref<OrvexEngine::GameObject> both = New("Both");
    Ref<OrvexEngine::GameObject> off = New("Off");
    a->SetActive(false);
    both->SetActive(false);
    Ref<Game::TabScript> tab = New("Tab")->AddComponent<Game::TabScript>();
    tab->tabsToActivate = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
    tab->tabsToActivate.Set(0, a);
    tab->tabsToActivate.Set(1, both);
    tab->tabsToDeactivate = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
    tab->tabsToDeactivate.Set(0, b);
    tab->tabsToDeactivate.Set(1, both);
    tab->tabsToDeactivate.Set(2, off);
    off->SetActive(false);
    tab->OnMouseUpAsButton();
    EXPECT_TRUE(a->get_activeSelf());
    EXPECT_FALSE(b->get_activeSelf());
    EXPECT_FALSE(both->get_activeSelf());
    EXPECT_FALSE(off->get_activeSelf());

    // Empty arrays and empty slots are nothing to switch.
    Ref<Game::TabScript> bare = New("Bare")->AddComponent<Game::TabScript>();
    bare->OnMouseUpAsButton();
}

class MenuFootballerTest : public MenuWidgetsTest
{
protected:
    Ref<OrvexEngine::Animator> Figure(const char* name)
    {
        using namespace controllertest;
        ControllerRows rows;
        rows.parameters = {{"Random", kIntType}, {"idleWarmup", kTriggerType}, {"idleBored", kTriggerType}};
        StateMachineRow machine;
        machine.states = {StateRow("Idle")};
        rows.machines = {machine};
        rows.layers = {LayerRow{}};
        figure = New(name);
        return animators.Attach(figure, rows);
    }
    void TearDown() override
    {
        if (figure)
            DestroyObjectImmediate(Object::IDToPointer(figure->GetInstanceID()));
        MenuWidgetsTest::TearDown();
    }

    leveltest::TestAnimators animators;
    Ref<OrvexEngine::GameObject> figure;
};

TEST_F(MenuFootballerTest, TheMenuFigureDrawsANewRandomParameterEveryFrame)
{
    Ref<OrvexEngine::Animator> animator = Figure("PlayerMenu");
    Ref<Game::PlayerInMenu> player = figure->AddComponent<Game::PlayerInMenu>();
    std::vector<int32_t> drawn;
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        EXPECT_EQ(player->animator.Get(), animator.Get());
        EXPECT_EQ(player->randomValue, animator->GetInteger(ScriptString("Random")));
        drawn.push_back(player->randomValue);
    }
    for (int32_t value : drawn)
    {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 2500);
    }
    EXPECT_GT(std::set<int32_t>(drawn.begin(), drawn.end()).size(), 30u);
}

TEST_F(MenuFootballerTest, TheSnappedViewFigureReactsToTapsOnly)
{
    Ref<OrvexEngine::Animator> animator = Figure("PlayerSnap");
    Ref<Game::PlayerInSnapView> player = figure->AddComponent<Game::PlayerInSnapView>();
    const ScriptString warmup("idleWarmup");
    const ScriptString bored("idleBored");
    Frame();
    player->randomValue = -1;
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(-1, player->randomValue);
    EXPECT_FALSE(animator->GetBool(warmup));
    EXPECT_FALSE(animator->GetBool(bored));

    std::set<int32_t> seen;
    for (int tap = 0; tap < 60; ++tap)
    {
        animator->ResetTrigger(warmup);
        animator->ResetTrigger(bored);
        HostTouchRef finger = Down(320.0f, 480.0f);
        Frame();
        Up(finger);
        Frame();
        const int32_t pick = player->randomValue;
        seen.insert(pick);
        EXPECT_EQ(pick == 1, animator->GetBool(warmup)) << pick;
        EXPECT_EQ(pick == 0, animator->GetBool(bored)) << pick;
    }
    EXPECT_EQ((std::set<int32_t>{0, 1, 2}), seen);
}

TEST_F(MenuFootballerTest, TheSnappedViewFigureIsDressedInThePlayersTeamWhenShown)
{
    Game::GameController& game = StartController();
    game.set_currentTeam(int32_t(Game::TeamID::GER));
    // The player's team has the five appearance variants, each of a skin of its own.
    Ref<Game::CustomizationController> kits = New("Customization")->AddComponent<Game::CustomizationController>();
    kits->teams.clear();
    Game::TeamInfo team;
    for (int32_t variant = 0; variant < 5; ++variant)
        team.players.push_back(Game::PlayerInfo{variant, 10 + variant, 1, 1, 1, 1});
    kits->teams[Game::TeamID::GER] = team;
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 2, "PlayerInSnapView");

    Figure("PlayerSnap");
    figure->set_tag(ScriptString("PlayerInSnapView"));
    Ref<Game::PlayerAppearance> person = figure->AddComponent<Game::PlayerAppearance>();
    figure->SetActive(false);
    figure->AddComponent<Game::PlayerInSnapView>();
    std::set<int32_t> skins;
    for (int shown = 0; shown < 40; ++shown)
    {
        person->customizationData = nullptr;
        figure->SetActive(true);
        ASSERT_NE(person->customizationData, nullptr);
        skins.insert(person->customizationData->skinColor);
        figure->SetActive(false);
    }
    EXPECT_EQ(skins, (std::set<int32_t>{10, 11, 12, 13, 14})) << "a random variant of the five each time";
}

TEST_F(MenuWidgetsTest, PlayMovesOnOnlyOnceAnalyticsConsentWasAsked)
{
    Game::GameController& game = StartController();
    Ref<Game::ButtonMainMenuPlay> play = New("ButtonPlay")->AddComponent<Game::ButtonMainMenuPlay>();
    game.SetAnalyticsAsked(false);
    play->OnButtonUp();
    EXPECT_FALSE(Game::MenuController::MenuForwardButtonPressed);
    game.SetAnalyticsAsked(true);
    play->OnButtonUp();
    EXPECT_TRUE(Game::MenuController::MenuForwardButtonPressed);
}

TEST_F(MenuWidgetsTest, TheSocialButtonClearsTheJumperAndOpensThePageOfTheSetting)
{
    Game::GameController& game = StartController();
    game.mainMenuJumper = ScriptString("levels");
    Ref<Game::ButtonMainMenuFacebook> social = New("ButtonFacebook")->AddComponent<Game::ButtonMainMenuFacebook>();
    ClearOpenedURLs();
    Game::MenuWidgetSettings::socialPageAddress = "https://social.example/our-game";
    social->OnButtonUp();
    EXPECT_EQ("", std::string(game.mainMenuJumper.View()));
    EXPECT_EQ((std::vector<std::string>{"https://social.example/our-game"}), GetOpenedURLs());

    LogCapture log;
    Game::MenuWidgetSettings::socialPageAddress.clear();
    social->OnButtonUp();
    EXPECT_EQ(1u, GetOpenedURLs().size());
    EXPECT_TRUE(log.Contains("No social page address is set"));
}
} // namespace
} // namespace menutest
