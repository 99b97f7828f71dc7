#include <string>
#include <vector>
#include "MainWidgetsTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/JerseyShopButton.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Game/Menus/TeamSelectionWidgets.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::MenuState;
using Game::TeamSelectionFlag;

class TeamSelectionTest : public MainWidgetsTest
{
protected:
    void SetUp() override
    {
        MainWidgetsTest::SetUp();
        click = NewClip();
    }
    // The team page: the flags row "TeamFlags" and the title beside it.
    void MakePage(const std::vector<const char*>& codes)
    {
        panel = New("TeamSelectionPanel");
        panel->SetActive(false);
        Ref<OrvexEngine::GameObject> holder = Under(panel, "TeamFlags");
        row = holder->AddComponent<Game::ScrollSelectionHorizontal>();
        row->useScaleMiddleObject = true;
        for (const char* code : codes)
        {
            Ref<OrvexEngine::GameObject> flag = Under(holder, std::string("Flag") + code);
            flag->AddComponent<OrvexEngine::SpriteRenderer>();
            flag->AddComponent<Game::SwipeSelectionItem>()->itemID = ScriptString(code);
            Ref<TeamSelectionFlag> script = flag->AddComponent<TeamSelectionFlag>();
            script->clickSound = click;
            flags.push_back(script);
            row->AddItem(flag);
        }
        title = Under(panel, "TeamName")->AddComponent<CCText>();
        titleScript = title->get_gameObject()->AddComponent<Game::TeamSelectionTextDisplay>();
        panel->SetActive(true);
        Frame();
        Frame();
    }
    Ref<TeamSelectionFlag> Centred() const
    {
        for (const Ref<TeamSelectionFlag>& flag : flags)
            if (row->get_selectedItem() && flag->get_gameObject().Get() == row->get_selectedItem().Get())
                return flag;
        return nullptr;
    }

    Ref<OrvexEngine::AudioClip> click;
    Ref<OrvexEngine::GameObject> panel;
    Ref<Game::ScrollSelection> row;
    std::vector<Ref<TeamSelectionFlag>> flags;
    Ref<CCText> title;
    Ref<Game::TeamSelectionTextDisplay> titleScript;
};

TEST_F(TeamSelectionTest, OnlyTheCentredFlagIsFullyOpaque)
{
    MakePage({"BRA", "GER", "ARG"});
    Ref<TeamSelectionFlag> centred = Centred();
    ASSERT_TRUE(centred);
    for (const Ref<TeamSelectionFlag>& flag : flags)
    {
        const OrvexEngine::Color tint = flag->sRenderer->get_color();
        EXPECT_EQ(tint, OrvexEngine::Color(255.0f, 255.0f, 255.0f, flag.Get() == centred.Get() ? 1.0f : 0.5f));
    }
}

TEST_F(TeamSelectionTest, CentringAFlagMakesItsTeamThePlayersAndNamesIt)
{
    MakePage({"BRA", "GER", "ARG"});
    Ref<TeamSelectionFlag> centred = Centred();
    ASSERT_TRUE(centred);
    const std::string code(centred->GetComponent<Game::SwipeSelectionItem>()->GetItemId().View());
    EXPECT_EQ(Text(title), "<T_TEAM_" + code + ">");
    EXPECT_EQ(game->get_currentTeam(), Game::TeamSelectionTextDisplay::TeamOfCode(ScriptString(code)));

    row->ScrollToItem(2, true);
    Frame();
    EXPECT_EQ(Text(title), "<T_TEAM_ARG>");
    EXPECT_EQ(game->get_currentTeam(), 3);
    row->ScrollToItem(0, true);
    Frame();
    EXPECT_EQ(game->get_currentTeam(), 1);
}

TEST_F(TeamSelectionTest, AnUnknownCodeLeavesLabelAndTeamAsTheyAre)
{
    MakePage({"BRA"});
    game->set_currentTeam(7);
    title->set_Text("kept");
    for (const ScriptString& code : {ScriptString("XYZ"), ScriptString(), ScriptString("ALL"), ScriptString("bra")})
    {
        titleScript->UpdateText(code);
        EXPECT_EQ(Text(title), "kept");
        EXPECT_EQ(game->get_currentTeam(), 7);
    }
    EXPECT_EQ(Game::TeamSelectionTextDisplay::TeamOfCode(ScriptString("BHI")), 32);
    EXPECT_EQ(Game::TeamSelectionTextDisplay::TeamOfCode(ScriptString("CRC")), 22);
}

TEST_F(TeamSelectionTest, EveryCentredFlagRedressesTheMenuFootballerInThePlayersTeam)
{
    // A kit maker whose three teams each have one person of a skin of their own.
    Ref<Game::CustomizationController> kits = New("Customization")->AddComponent<Game::CustomizationController>();
    kits->teams.clear();
    const std::pair<Game::TeamID, int32_t> skins[] = {{Game::TeamID::BRA, 1}, {Game::TeamID::GER, 2}, {Game::TeamID::ARG, 3}};
    for (const auto& [team, skin] : skins)
    {
        Game::TeamInfo info;
        info.players.push_back(Game::PlayerInfo{7, skin, 1, 1, 1, 1});
        kits->teams[team] = info;
    }
    Ref<Game::PlayerAppearance> footballer = New("PlayerMenu")->AddComponent<Game::PlayerAppearance>();
    auto skin = [&]() { return footballer->customizationData ? footballer->customizationData->skinColor : -1; };

    MakePage({"BRA", "GER", "ARG"});
    EXPECT_EQ(skin(), game->get_currentTeam());
    row->ScrollToItem(2, true);
    Frame();
    EXPECT_EQ(skin(), 3);
    row->ScrollToItem(1, true);
    Frame();
    EXPECT_EQ(skin(), 2);
    // An unknown code keeps the team but still dresses the footballer in it.
    footballer->customizationData = nullptr;
    titleScript->UpdateText(ScriptString("XYZ"));
    EXPECT_EQ(skin(), 2);
}

TEST_F(TeamSelectionTest, OnlyAQuickTapOnTheCentredFlagOfTheTeamPageConfirms)
{
    MakePage({"BRA", "GER", "ARG"});
    Ref<TeamSelectionFlag> centred = Centred();
    ASSERT_TRUE(centred);
    Ref<TeamSelectionFlag> other = centred.Get() == flags[0].Get() ? flags[1] : flags[0];
    const struct
    {
        const char* what;
        int frames;
        bool pressOnCentred;
        bool clickable;
        MenuState page;
        bool confirms;
    } cases[] = {
        {"quick tap", 2, true, true, MenuState::TEAMSELECTION, true},
        {"slow tap", 6, true, true, MenuState::TEAMSELECTION, false},
        {"press began on another flag", 1, false, true, MenuState::TEAMSELECTION, false},
        {"not clickable", 1, true, false, MenuState::TEAMSELECTION, false},
        {"jersey page", 1, true, true, MenuState::JERSEYSELECTION, false},
    };
    for (const auto& c : cases)
    {
        Game::MenuController::MenuForwardButtonPressed = false;
        sounds.played.clear();
        MenuOn(c.page);
        centred->isClickable = c.clickable;
        (c.pressOnCentred ? centred : other)->OnMouseDown();
        for (int i = 0; i < c.frames; ++i)
            Frame(0.02);
        centred->OnMouseUpAsButton();
        EXPECT_EQ(Game::MenuController::MenuForwardButtonPressed, c.confirms) << c.what;
        EXPECT_EQ(Played(click), c.confirms ? 1 : 0) << c.what;
        EXPECT_FALSE(centred->isClicked) << c.what;
        EXPECT_EQ(centred->isClickedTimer, 0.0f) << c.what;
        centred->isClickable = true;
    }
}

TEST_F(TeamSelectionTest, TheItemsLinkSwitchesAFlagsTaps)
{
    MakePage({"BRA"});
    Game::MainMenuItemsLink::current->SetClickable(flags[0]->get_gameObject(), false);
    EXPECT_FALSE(flags[0]->isClickable);
    Game::MainMenuItemsLink::current->SetClickable(flags[0]->get_gameObject(), true);
    EXPECT_TRUE(flags[0]->isClickable);
}

TEST_F(TeamSelectionTest, ThePlayButtonMovesOnFromTheFlagsAndPressesTheCentredJerseyAfter)
{
    // The jersey row with one jersey, centred.
    Ref<OrvexEngine::GameObject> jerseyRow = New("ScrollJerseys");
    Ref<Game::ScrollSelectionJersey> jerseys = jerseyRow->AddComponent<Game::ScrollSelectionJersey>();
    Ref<OrvexEngine::GameObject> item = Under(jerseyRow, "Jersey0");
    Ref<OrvexEngine::GameObject> button = Under(item, "Button");
    button->SetActive(false);
    for (const char* part : {"CoinText", "CoinIcon", "Tick", "ShopOutfit"})
        Under(button, part);
    Under(button, "CoinText")->AddComponent<CCText>();
    Ref<Game::JerseyShopButton> jersey = button->AddComponent<Game::JerseyShopButton>();
    jersey->outfit = Game::Outfit::SECOND;
    button->SetActive(true);
    Frame();
    jerseys->set_selectedItem(item);

    Ref<OrvexEngine::GameObject> playObject = New("ButtonPlay");
    Ref<Game::ButtonTeamSelectionPlay> play = playObject->AddComponent<Game::ButtonTeamSelectionPlay>();
    Frame();

    MenuOn(MenuState::TEAMSELECTION);
    Frame();
    EXPECT_TRUE(play->playSound);
    play->OnButtonUp();
    EXPECT_TRUE(Game::MenuController::MenuForwardButtonPressed);
    EXPECT_FALSE(jersey->purchased);

    Game::MenuController::MenuForwardButtonPressed = false;
    game->set_PlayerCoins(1000);
    MenuOn(MenuState::JERSEYSELECTION);
    Frame();
    EXPECT_FALSE(play->playSound) << "the jersey plays its own sounds";
    play->OnButtonUp();
    EXPECT_TRUE(jersey->purchased);
    EXPECT_EQ(game->get_PlayerCoins(), 0);
}
} // namespace
} // namespace menutest
