#include <string>
#include "MainWidgetsTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Outfit.h"
#include "Game/Menus/CoinDisplay.h"
#include "Game/Menus/JerseyShopButton.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/Positioning.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace menutest
{
namespace
{
using Game::JerseyShopButton;
using Game::Outfit;

class JerseyShopTest : public MainWidgetsTest
{
protected:
    void SetUp() override
    {
        MainWidgetsTest::SetUp();
        locked = NewClip();
        unlock = NewClip();
        unlocked = NewClip();
        game->set_currentTeam(5);
    }
    void TearDown() override
    {
        Game::CustomizationController::set_myTeamOutfit(Outfit::DEFAULT);
        Game::MenuController::OnGoingToJerseySelection = Game::GotoJerseyMenuAction();
        MainWidgetsTest::TearDown();
    }
    // A jersey as the jersey page's prefab has it, started.
    Ref<JerseyShopButton> Jersey(Outfit outfit, bool shared = false)
    {
        Ref<OrvexEngine::GameObject> go = New("Jersey");
        go->SetActive(false);
        go->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(go, "CoinText")->AddComponent<CCText>();
        Under(go, "CoinIcon");
        Under(go, "Tick")->AddComponent<OrvexEngine::SpriteRenderer>();
        Under(go, "ShopOutfit")->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<JerseyShopButton> button = go->AddComponent<JerseyShopButton>();
        button->outfit = outfit;
        button->shared = shared;
        button->spriteBought = sprites.Of("test", "bought");
        button->spriteNotBought = sprites.Of("test", "notbought");
        button->audioLocked = locked;
        button->audioUnlock = unlock;
        button->audioUnlocked = unlocked;
        go->SetActive(true);
        Frame();
        return button;
    }
    static bool Shown(const Ref<OrvexEngine::GameObject>& go) { return go->get_activeSelf(); }
    bool Logged(const std::string& call) const
    {
        for (const std::string& made : services.calls)
            if (made == call)
                return true;
        return false;
    }

    Ref<OrvexEngine::AudioClip> locked, unlock, unlocked;
};

TEST_F(JerseyShopTest, PayingExactlyThePriceSavesCoinsAndOutfitInOneWriteAndMovesOn)
{
    game->set_PlayerCoins(1000);
    Ref<JerseyShopButton> jersey = Jersey(Outfit::SECOND);
    ASSERT_EQ(jersey->price, 1000);
    ASSERT_FALSE(jersey->purchased);
    EXPECT_EQ(Text(jersey->priceText), "1000");
    EXPECT_TRUE(Shown(jersey->iconCoin));
    EXPECT_FALSE(Shown(jersey->tickIconSpriteRenderer->get_gameObject()));

    const int before = saves;
    jersey->OnButtonClick();
    EXPECT_EQ(saves - before, 1);
    EXPECT_EQ(game->get_PlayerCoins(), 0);
    EXPECT_TRUE(jersey->purchased);
    EXPECT_TRUE(Shown(jersey->tickIconSpriteRenderer->get_gameObject()));
    EXPECT_FALSE(Shown(jersey->priceText->get_gameObject()));
    EXPECT_FALSE(Shown(jersey->iconCoin));
    EXPECT_EQ(jersey->myRenderer->get_sprite().Get(), jersey->spriteBought.Get());
    EXPECT_TRUE(Game::MenuController::MenuForwardButtonPressed);
    EXPECT_EQ(Played(unlock), 1);
    EXPECT_EQ(sounds.played.size(), 1u) << "the button's own click stays off";
    EXPECT_TRUE(Logged("LogEvent JERSEY"));

    // The one write holds both: a new run reads no coins and the outfit owned.
    game->set_PlayerCoins(77);
    game->LoadSaveGame();
    EXPECT_EQ(game->get_PlayerCoins(), 0);
    EXPECT_TRUE(game->IsOutfitUnlocked(5, int32_t(Outfit::SECOND)));
    EXPECT_FALSE(game->IsOutfitUnlocked(6, int32_t(Outfit::SECOND)));
}

TEST_F(JerseyShopTest, OneCoinShortOpensTheNotEnoughMoneyPopupAndKeepsTheCoins)
{
    MenuWithPopupStack(Game::MenuState::JERSEYSELECTION);
    game->set_PlayerCoins(999);
    Ref<JerseyShopButton> jersey = Jersey(Outfit::SECOND);
    const int before = saves;
    jersey->OnButtonClick();
    EXPECT_EQ(game->get_PlayerCoins(), 999);
    EXPECT_EQ(saves, before);
    EXPECT_FALSE(jersey->purchased);
    ASSERT_FALSE(menu->popupHierarchy.empty());
    EXPECT_EQ(menu->popupHierarchy.back(), Game::MenuPopup::NOTENOUGHMONEY);
    EXPECT_EQ(Played(locked), 1);
    EXPECT_FALSE(Game::MenuController::MenuForwardButtonPressed);
}

TEST_F(JerseyShopTest, AnOwnedOutfitOnlyConfirmsAndASharedOneIsOwnedByEveryTeam)
{
    game->set_PlayerCoins(6000);
    Ref<JerseyShopButton> bunny = Jersey(Outfit::BUNNY, true);
    bunny->OnButtonClick();
    EXPECT_EQ(game->get_PlayerCoins(), 0);
    EXPECT_TRUE(game->IsOutfitUnlocked(0, int32_t(Outfit::BUNNY)));
    game->set_currentTeam(9);
    Ref<JerseyShopButton> again = Jersey(Outfit::BUNNY, true);
    EXPECT_TRUE(again->purchased);
    Game::MenuController::MenuForwardButtonPressed = false;
    const int before = saves;
    again->OnButtonClick();
    EXPECT_EQ(saves, before);
    EXPECT_EQ(Played(unlocked), 1);
    EXPECT_TRUE(Game::MenuController::MenuForwardButtonPressed);
}

TEST_F(JerseyShopTest, AFreeOutfitShowsTheFreeTextAndNoCoinIcon)
{
    Ref<JerseyShopButton> jersey = Jersey(Outfit::DEFAULT);
    EXPECT_EQ(jersey->price, 0);
    EXPECT_EQ(Text(jersey->priceText), "<T_FREE>");
    EXPECT_FALSE(Shown(jersey->iconCoin));
    EXPECT_TRUE(Shown(jersey->priceText->get_gameObject()));
}

TEST_F(JerseyShopTest, TheOutfitPictureComesFromTheTeamsPage)
{
    const struct
    {
        int32_t team;
        Outfit outfit;
        const char* page;
        const char* name;
    } cases[] = {
        {18, Outfit::SECOND, "shop_outfits_2", "shopoutfit_18_2"},
        {18, Outfit::DEFAULT, "shop_outfits_1", "shopoutfit_18"},
        {19, Outfit::DEFAULT, "shop_outfits_2", "shopoutfit_19"},
        {3, Outfit::HELLOWEEN_SKELETON, "shop_outfits_1", "shopoutfit_3_9"},
    };
    Ref<OrvexEngine::SpriteRenderer> renderer = New("Picture")->AddComponent<OrvexEngine::SpriteRenderer>();
    for (const auto& c : cases)
    {
        JerseyShopButton::ApplyShopOutfit(renderer, c.team, c.outfit);
        EXPECT_EQ(renderer->get_sprite().Get(), sprites.Of(c.page, c.name).Get()) << c.name;
    }
}

TEST_F(JerseyShopTest, GoingToTheJerseyPageRedrawsForTheTeamAndADestroyedButtonIsNotCalled)
{
    game->set_PlayerCoins(5000);
    Ref<JerseyShopButton> jersey = Jersey(Outfit::SECOND);
    jersey->applyTeamSprite = true;
    EXPECT_EQ(Game::MenuController::OnGoingToJerseySelection.GetCount(), 1u);
    game->set_currentTeam(20);
    game->UnlockOutfit(20, int32_t(Outfit::SECOND));
    Game::MenuController::OnGoingToJerseySelection();
    EXPECT_EQ(jersey->shopOutfitRenderer->get_sprite().Get(), sprites.Of("shop_outfits_2", "shopoutfit_20_2").Get());
    EXPECT_TRUE(jersey->purchased);

    OrvexEngine::Object::DestroyImmediate(jersey->get_gameObject());
    EXPECT_TRUE(Game::MenuController::OnGoingToJerseySelection.IsEmpty());
}

TEST_F(JerseyShopTest, CentringAJerseyDressesThePlayersTeamInIt)
{
    Ref<JerseyShopButton> jersey = Jersey(Outfit::HAWAII);
    jersey->OnButtonSwipeSelected();
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::HAWAII);
}

TEST_F(JerseyShopTest, TheItemsLinkClicksTheJerseyUnderTheItem)
{
    game->set_PlayerCoins(1000);
    Ref<JerseyShopButton> jersey = Jersey(Outfit::SECOND);
    Ref<OrvexEngine::GameObject> item = New("JerseyItem");
    jersey->get_transform()->set_parent(item->get_transform());
    Game::MainMenuItemsLink::current->ClickJerseyShopButton(item);
    EXPECT_TRUE(jersey->purchased);
    EXPECT_EQ(game->get_PlayerCoins(), 0);
}

class CoinDisplayTest : public MainWidgetsTest
{
protected:
    Ref<Game::CoinDisplay> Display()
    {
        Ref<OrvexEngine::GameObject> go = New("CoinDisplay");
        go->SetActive(false);
        go->AddComponent<Game::Positioning>();
        left = Under(go, "CoinDisplayLeftPartHolder/CoinDisplayLeftPart");
        right = Under(go, "CoinDisplayRightPartHolder/CoinDisplayRightPart");
        number = Under(right, "Number")->AddComponent<CCText>();
        Ref<Game::CoinDisplay> display = go->AddComponent<Game::CoinDisplay>();
        go->SetActive(true);
        Frame();
        return display;
    }
    float LeftX() const { return left->get_transform()->get_localPosition().x; }
    float RightX() const { return right->get_transform()->get_localPosition().x; }

    Ref<OrvexEngine::GameObject> left, right;
    Ref<CCText> number;
};

TEST_F(CoinDisplayTest, EachExtraDigitMovesBothPartsByFourTenthsOnce)
{
    game->set_PlayerCoins(999);
    Ref<Game::CoinDisplay> display = Display();
    EXPECT_EQ(Text(number), "999");
    EXPECT_NEAR(LeftX(), -0.8f, 1e-5f);
    EXPECT_NEAR(RightX(), -0.8f, 1e-5f);

    game->set_PlayerCoins(1000);
    Frame();
    EXPECT_EQ(Text(number), "1000");
    EXPECT_NEAR(LeftX(), -1.2f, 1e-5f);
    EXPECT_NEAR(RightX(), -1.2f, 1e-5f);
    Frame();
    EXPECT_NEAR(LeftX(), -1.2f, 1e-5f);

    // Same digits, new value: text only.
    game->set_PlayerCoins(4321);
    Frame();
    EXPECT_EQ(Text(number), "4321");
    EXPECT_NEAR(RightX(), -1.2f, 1e-5f);

    game->set_PlayerCoins(999);
    Frame();
    EXPECT_NEAR(LeftX(), -0.8f, 1e-5f);
    EXPECT_NEAR(RightX(), -0.8f, 1e-5f);
    EXPECT_EQ(display->lastPlayerCoins, 999);
}

class LevelCoinsDouble : public flowtest::LevelControllerDouble
{
public:
    int32_t GetCoinsCurrentLevel() const override { return coins; }
    int32_t coins = 0;
};

TEST_F(CoinDisplayTest, InALevelTheLevelsCoinsAreAddedAndThePlacementIsTheParents)
{
    LevelCoinsDouble level;
    level.coins = 7;
    Game::LevelControllerLink* previous = Game::LevelControllerLink::current;
    Game::LevelControllerLink::current = &level;
    Game::GameController::set_currentGameState(Game::GameState::INGAME);
    game->set_PlayerCoins(995);
    Ref<OrvexEngine::GameObject> holder = New("CoinDisplayHolder");
    Ref<Game::Positioning> placement = holder->AddComponent<Game::Positioning>();
    placement->OnlySetFactor(OrvexEngine::Vector2(0.25f, 0.75f));
    Ref<Game::CoinDisplay> display = Display();
    display->get_transform()->set_parent(holder->get_transform());
    display->Awake();
    EXPECT_EQ(display->positionCoinDisplay.Get(), placement.Get());
    EXPECT_EQ(display->positionVector, OrvexEngine::Vector2(0.25f, 0.75f));
    Frame();
    EXPECT_EQ(Text(number), "1002");
    EXPECT_EQ(display->insgCoins, 1002);
    EXPECT_NEAR(LeftX(), -1.2f, 1e-5f);
    level.coins = 8;
    Frame();
    EXPECT_EQ(Text(number), "1003");
    EXPECT_NEAR(LeftX(), -1.2f, 1e-5f);
    Game::GameController::set_currentGameState(Game::GameState::MENU);
    Game::LevelControllerLink::current = previous;
}

TEST_F(CoinDisplayTest, ADisabledNumberKeepsItsTextButTheLayoutStillFollows)
{
    game->set_PlayerCoins(5);
    Display();
    number->set_enabled(false);
    game->set_PlayerCoins(50);
    Frame();
    EXPECT_EQ(Text(number), "5");
    EXPECT_NEAR(LeftX(), -0.4f, 1e-5f);
}
} // namespace
} // namespace menutest
