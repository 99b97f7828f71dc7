#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "ShopTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PopupBase2.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/PopupShopTeaser.h"
#include "Services/Managed/Game/PopupTeaserController.h"

namespace servicestest
{
namespace
{
using Game::Outfit;
using Game::PopupShopTeaser;

const char* const kNextLevel = "Chapter_1_Level_4";

// The screen fades the teaser scene asks of the menus' fade overlay.
class FadeDouble : public Game::MainMenuEffectsLink
{
public:
    Ref<Game::TweenAlphaSprite> FadeTween() override { return nullptr; }
    void FadeOut(float duration) override { calls.push_back("out " + std::to_string(duration).substr(0, 4)); }
    void FadeIn(float duration) override { calls.push_back("in " + std::to_string(duration).substr(0, 4)); }
    void SetFadeValue(float) override {}
    Ref<OrvexEngine::Behaviour> FollowPositionOf(const Ref<OrvexEngine::GameObject>&) override { return nullptr; }
    std::vector<std::string> calls;
};

class TeaserTest : public ShopSceneTest
{
protected:
    void SetUp() override
    {
        ShopSceneTest::SetUp();
        m_PreviousFade = Game::MainMenuEffectsLink::current;
        Game::MainMenuEffectsLink::current = &fade;
        AddInputController();
        game = &StartController();
        game->levelAfterShopScreen = ScriptString(kNextLevel);
        // The kit maker without its team files: the outfit is what the teaser sets.
        Ref<OrvexEngine::GameObject> kits = New("Customization");
        kits->SetActive(false);
        kits->AddComponent<Game::CustomizationController>()->isInitialized = true;
        kits->SetActive(true);
        Ref<OrvexEngine::GameObject> screenOverlay = New("ScreenOverlay");
        screenOverlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
        screenOverlay->AddComponent<Game::OverlayController>();
    }
    // Every outfit bought but these.
    void Lock(const std::set<Outfit>& locked)
    {
        for (int32_t outfit = 0; outfit < Game::GameController::GetOutfitCount(); ++outfit)
            if (!locked.count(Outfit(outfit)))
                game->UnlockOutfit(outfit == 1 ? game->get_currentTeam() : 0, outfit);
    }
    // The teaser scene: the controller with the teaser popup, its panel with the price and the
    // coin icon, and the yes and no buttons.
    void MakeScene()
    {
        root = New("PopupTeaser");
        Ref<OrvexEngine::GameObject> panel = Under(root, "Panel");
        Ref<TweenScale> scale = Script<TweenScale>(panel);
        scale->from = OrvexEngine::Vector3(0, 0, 1);
        scale->to = OrvexEngine::Vector3(1, 1, 1);
        scale->duration = 0.1f;
        scale->set_enabled(false);
        Ref<OrvexEngine::GameObject> overlay = Under(root, "Overlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>();
        Script<Game::TweenAlphaSprite>(overlay)->set_enabled(false);
        Ref<OrvexEngine::GameObject> content = Under(panel, "Content");
        price = Under(content, "PriceText")->AddComponent<CCText>();
        Under(content, "CoinIcon");
        enough = Under(root, "LabelEnough");
        notEnough = Under(root, "LabelNotEnough");
        Ref<OrvexEngine::GameObject> buttons = Under(panel, "Buttons");
        yes = Script<Game::PopupShopButtonYes>(Under(buttons, "ButtonYes"));
        no = Script<Game::PopupShopButtonNo>(Under(buttons, "ButtonNo"));
        Ref<OrvexEngine::GameObject> nemPrefab = New("NotEnoughMoney");
        nemPrefab->SetActive(false);
        Script<Game::PopupBase2>(nemPrefab);
        menu = Script<Game::PopupTeaserController>(root);
        menu->popupNotEnoughMoneyPrefab = nemPrefab;
        teaser = Script<PopupShopTeaser>(root);
        teaser->labelEnoughMoney = enough;
        teaser->labelNotEnoughMoney = notEnough;
        menu->teaser = teaser;
        yes->teaser = teaser;
        Frame();
    }
    void TearDown() override
    {
        Game::MainMenuEffectsLink::current = m_PreviousFade;
        ShopSceneTest::TearDown();
    }
    std::string NextScene() const { return std::string(game->get_GetNextScene().View()); }

    Game::GameController* game = nullptr;
    Ref<OrvexEngine::GameObject> root;
    Ref<CCText> price;
    Ref<OrvexEngine::GameObject> enough;
    Ref<OrvexEngine::GameObject> notEnough;
    Ref<Game::PopupShopButtonYes> yes;
    Ref<Game::PopupShopButtonNo> no;
    Ref<Game::PopupTeaserController> menu;
    Ref<PopupShopTeaser> teaser;
    FadeDouble fade;

private:
    Game::MainMenuEffectsLink* m_PreviousFade = nullptr;
};

struct Choice
{
    int32_t coins;
    std::set<Outfit> locked;
    Outfit shown;
};

class TeaserChoiceTest : public TeaserTest, public ::testing::WithParamInterface<Choice>
{
};

TEST_P(TeaserChoiceTest, ShowsTheDearestLockedOutfitTheCoinsBuyTheFirstOfEqualPrices)
{
    const Choice choice = GetParam();
    game->set_PlayerCoins(choice.coins);
    Lock(choice.locked);
    Game::InterstitialController::interstitialCanBeShownInNextLoadingScreen = true;
    MakeScene();
    EXPECT_EQ(teaser->get_outfit(), choice.shown);
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), choice.shown);
    EXPECT_EQ(teaser->get_outfitPrice(), Game::GameController::GetOutFitPrice(choice.shown));
    EXPECT_EQ(std::string(price->get_Text().View()), std::to_string(teaser->get_outfitPrice()));
    EXPECT_TRUE(enough->get_activeSelf());
    EXPECT_FALSE(notEnough->get_activeSelf());
    EXPECT_FALSE(Game::InterstitialController::interstitialCanBeShownInNextLoadingScreen);
    EXPECT_EQ(game->get_PlayerCoins(), choice.coins);
    EXPECT_EQ(fade.calls, std::vector<std::string>{"in 0.40"});
    Wait(0.5);
    EXPECT_TRUE(teaser->GetShow()) << "the popup shows after its fade-in";
}

INSTANTIATE_TEST_SUITE_P(Prices, TeaserChoiceTest,
                         ::testing::Values(Choice{4500, {Outfit::HAWAII, Outfit::SUIT, Outfit::BUNNY}, Outfit::SUIT},
                                           Choice{3000, {Outfit::HAWAII, Outfit::SUIT}, Outfit::HAWAII},
                                           Choice{8000,
                                                  {Outfit::HELLOWEEN_MUMMY, Outfit::HELLOWEEN_JACKOLANTERN,
                                                   Outfit::HELLOWEEN_SKELETON, Outfit::OKTOBERFEST},
                                                  Outfit::HELLOWEEN_MUMMY}));

TEST_F(TeaserTest, TooFewCoinsShowAnyLockedOutfitAndYesOpensTheNotEnoughMoneyPopup)
{
    game->set_PlayerCoins(100);
    const std::set<Outfit> locked = {Outfit::HAWAII, Outfit::SUIT};
    Lock(locked);
    MakeScene();
    EXPECT_TRUE(locked.count(teaser->get_outfit()));
    EXPECT_FALSE(enough->get_activeSelf());
    EXPECT_TRUE(notEnough->get_activeSelf());
    Wait(0.5);
    yes->OnButtonUp();
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::NOTENOUGHMONEY);
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"sound 1 multi 0"}));
    EXPECT_EQ(game->get_PlayerCoins(), 100);
    EXPECT_FALSE(game->IsOutfitUnlocked(0, int32_t(teaser->get_outfit())));
    EXPECT_TRUE(NextScene().empty());
    // Coins won meanwhile switch the labels once they reach the price.
    game->set_PlayerCoins(teaser->get_outfitPrice() - 1);
    Frame();
    EXPECT_TRUE(notEnough->get_activeSelf());
    game->set_PlayerCoins(teaser->get_outfitPrice());
    Frame();
    EXPECT_TRUE(enough->get_activeSelf());
    EXPECT_FALSE(notEnough->get_activeSelf());
}

TEST_F(TeaserTest, APurchaseIsSavedWholeByYesAndTheNextLevelFollowsASecondLater)
{
    game->set_PlayerCoins(4500);
    Lock({Outfit::HAWAII, Outfit::SUIT});
    MakeScene();
    ASSERT_EQ(teaser->get_outfit(), Outfit::SUIT);
    yes->OnButtonUp();
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_EQ(game->get_PlayerCoins(), 500);
    // What a run killed right after Yes would find.
    const std::string saved = ReadFile(SavePath());
    Wait(0.8);
    EXPECT_TRUE(NextScene().empty());
    Wait(0.4);
    EXPECT_EQ(NextScene(), kNextLevel);
    OrvexEngine::Object::DestroyImmediate(root);
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::SUIT) << "a bought outfit stays on";

    WriteFile(SavePath(), saved);
    NewRun();
    Game::GameController& next = StartController();
    EXPECT_EQ(next.get_PlayerCoins(), 500) << saved;
    EXPECT_TRUE(next.IsOutfitUnlocked(0, int32_t(Outfit::SUIT)));
    EXPECT_FALSE(next.IsOutfitUnlocked(0, int32_t(Outfit::HAWAII)));
}

TEST_F(TeaserTest, NotBuyingPutsTheOldOutfitBackAndContinues)
{
    game->set_PlayerCoins(4500);
    Lock({Outfit::SUIT});
    Game::CustomizationController::set_myTeamOutfit(Outfit::HAWAII);
    MakeScene();
    ASSERT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::SUIT);
    Wait(0.5);
    teaser->NotBoughtButtonAction();
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"fade out 0.35"}));
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::HAWAII);
    EXPECT_TRUE(NextScene().empty());
    Wait(0.4);
    EXPECT_EQ(NextScene(), kNextLevel);
    EXPECT_EQ(game->get_PlayerCoins(), 4500);
}

TEST_F(TeaserTest, LeavingTheSceneAnyOtherWayPutsTheOldOutfitBack)
{
    game->set_PlayerCoins(100);
    Lock({Outfit::BUNNY});
    Game::CustomizationController::set_myTeamOutfit(Outfit::SECOND);
    MakeScene();
    ASSERT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::BUNNY);
    OrvexEngine::Object::DestroyImmediate(root);
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::SECOND);
}

TEST_F(TeaserTest, WithEveryOutfitBoughtTheNextLevelLoadsAtOnce)
{
    // The free outfit counts as bought whether a record holds it or not (a fresh save holds none).
    for (const std::set<Outfit>& locked : {std::set<Outfit>{Outfit::DEFAULT}, std::set<Outfit>{}})
    {
        SCOPED_TRACE(locked.size());
        Lock(locked);
        MakeScene();
        EXPECT_EQ(NextScene(), kNextLevel);
        Wait(0.5);
        EXPECT_FALSE(teaser->GetShow());
        EXPECT_TRUE(fade.calls.empty());
        game->nextScene = ScriptString("");
        OrvexEngine::Object::DestroyImmediate(root);
    }
}

TEST_F(TeaserTest, TheFreeOutfitIsNeverOfferedEvenWithoutCoins)
{
    // Too few coins show a random locked outfit: never the free one the player already wears.
    Lock({Outfit::DEFAULT, Outfit::HAWAII});
    for (int run = 0; run < 24; ++run)
    {
        SCOPED_TRACE(run);
        MakeScene();
        EXPECT_EQ(teaser->get_outfit(), Outfit::HAWAII);
        EXPECT_EQ(std::string(price->get_Text().View()), "3000");
        OrvexEngine::Object::DestroyImmediate(root);
    }
}

TEST_F(TeaserTest, TheSceneControllerRestartsTheShopCountAndTakesBackAsNo)
{
    game->set_PlayerCoins(4500);
    Lock({Outfit::SUIT});
    game->levelPlayedSinceLastShopScreen = 3;
    MakeScene();
    EXPECT_EQ(game->levelPlayedSinceLastShopScreen, 0);
    ASSERT_EQ(menu->backgroundButtons.size(), 2u);
    EXPECT_EQ(menu->backgroundButtons[0], yes.Get());
    EXPECT_EQ(menu->backgroundButtons[1], no.Get());
    menu->DisableBackgroundButtons();
    EXPECT_FALSE(yes->getEnabled());
    EXPECT_FALSE(no->getEnabled());
    menu->EnableBackgroundButtons();
    EXPECT_TRUE(yes->getEnabled() && no->getEnabled());
    menu->GamepadButtonSelectionMenu();
    EXPECT_EQ(menu->selectedObject, yes->get_gameObject());
    Wait(0.5);

    // Back while another popup is open does nothing here.
    menu->ShowPopup(Game::MenuPopup::NOTENOUGHMONEY, true);
    Key(27, true);
    Frame();
    Key(27, false);
    Frame();
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::SUIT);
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    menu->CloseLastPopup(true);
    Wait(0.6);
    Key(27, true);
    Frame();
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::DEFAULT);
    EXPECT_FALSE(Game::ButtonBase::get_buttonsAllowed());
}
} // namespace
// The teaser's scene started on its own, without the boot scene's game controller: both the
// controller and the teaser say what they lack, and nothing shows (the scene raises nothing).
TEST_F(TeaserTest, WithoutTheBootScenesGameControllerTheSceneSaysSoAndShowsNothing)
{
    const Ref<Game::GameController> started = Game::GameController::instance;
    Game::GameController::instance = nullptr;
    Logged("");
    MakeScene();
    Settle(30);
    EXPECT_EQ(2, Logged("of the boot scene"));
    EXPECT_FALSE(teaser->GetShow());
    EXPECT_EQ(Game::CustomizationController::get_myTeamOutfit(), Outfit::DEFAULT);
    Game::GameController::instance = started;
}

} // namespace servicestest
