#include <gtest/gtest.h>
#include <string>
#include "ShopTestSupport.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Game/CoinShopScript.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/NotEnoughMoneyPopup.h"
#include "Services/Managed/Game/PopupTeaserController.h"

namespace servicestest
{
namespace
{
class NotEnoughMoneyTest : public ShopSceneTest
{
protected:
    void SetUp() override
    {
        ShopSceneTest::SetUp();
        AddInputController();
        game = &StartController();
        ClearOpenedURLs();
    }
    void TearDown() override
    {
        ClearOpenedURLs();
        Game::FlowSettings::Reset();
        ShopSceneTest::TearDown();
    }
    // The left button of the popup with its two faces.
    Ref<Game::NEM_package> LeftButton()
    {
        Ref<OrvexEngine::GameObject> button = New("ButtonLeft");
        button->SetActive(false);
        Ref<Game::NEM_package> package = Script<Game::NEM_package>(button);
        package->LeftB_standard = Under(button, "standard");
        package->LeftB_free = Under(button, "free");
        button->SetActive(true);
        return package;
    }

    Game::GameController* game = nullptr;
};

TEST_F(NotEnoughMoneyTest, HidingSlidesThePopupToTheMiddleOnlyOnTheSecondStart)
{
    for (int32_t starts : {1, 2, 3})
    {
        game->set_appStartCount(starts);
        Ref<OrvexEngine::GameObject> popup = New("NotEnoughMoney");
        Script<TweenScale>(popup)->duration = 0.1f;
        Ref<Game::Positioning> positioning = Script<Game::Positioning>(popup);
        Ref<Game::TweenPositioningScript> slide = Script<Game::TweenPositioningScript>(popup);
        slide->duration = 0.1f;
        slide->set_enabled(false);
        Ref<Game::NEM_Script> nem = Script<Game::NEM_Script>(popup);
        nem->posTween = slide;
        Settle(1);
        positioning->OnlySetFactor(OrvexEngine::Vector2(0.2f, 0.9f));
        nem->Hide();
        EXPECT_FALSE(nem->get_isVisible());
        EXPECT_EQ(slide->get_enabled(), starts == 2) << starts;
        Settle(10);
        const OrvexEngine::Vector2 factors = positioning->GetPositionFactors();
        EXPECT_FLOAT_EQ(factors.x, starts == 2 ? 0.5f : 0.2f) << starts;
        EXPECT_FLOAT_EQ(factors.y, starts == 2 ? 0.5f : 0.9f) << starts;
        OrvexEngine::Object::DestroyImmediate(popup);
    }
}

TEST_F(NotEnoughMoneyTest, TheLikeFaceShowsUntilTheLikeIsGivenAndPaysOnce)
{
    Game::FlowSettings::likeUsAddress = "https://social.example/page";
    game->set_PlayerCoins(100);
    Ref<Game::NEM_package> package = LeftButton();
    EXPECT_TRUE(package->LeftB_free->get_activeSelf());
    EXPECT_FALSE(package->LeftB_standard->get_activeSelf());
    Settle(1);
    package->OnButtonUp();
    EXPECT_EQ(game->get_PlayerCoins(), 200);
    EXPECT_TRUE(game->get_GetLikedUsStatus());
    EXPECT_FALSE(package->LeftB_free->get_activeSelf());
    EXPECT_TRUE(package->LeftB_standard->get_activeSelf());
    EXPECT_TRUE(package->get_Selected());
    EXPECT_EQ(GetOpenedURLs(), (std::vector<std::string>{"https://social.example/page"}));
    package->OnButtonUp();
    EXPECT_EQ(game->get_PlayerCoins(), 200);

    // A later popup shows the given like.
    Ref<Game::NEM_package> later = LeftButton();
    EXPECT_TRUE(later->facebookUsed);
    EXPECT_FALSE(later->LeftB_free->get_activeSelf());
    EXPECT_TRUE(later->LeftB_standard->get_activeSelf());
}

// Over a level, the like that pays the coins also gives the extra-time offer its full time
// again; a press once the like was given does not.
TEST_F(NotEnoughMoneyTest, InALevelTheLikeRestartsTheExtraTimeOffer)
{
    Game::FlowSettings::likeUsAddress = "https://social.example/page";
    const Game::LevelState levelState = Game::LevelController::get_CurrentState();
    Game::GameController::set_currentGameState(Game::GameState::INGAME);
    Ref<OrvexEngine::GameObject> panel = New("ExtraTimePanel");
    Ref<Game::ExtraTimeController> extraTime = Script<Game::ExtraTimeController>(panel);
    ASSERT_EQ(Game::ExtraTimeController::instance.Get(), extraTime.Get());
    Ref<Game::NEM_package> package = LeftButton();
    extraTime->timeToBuyLeftTimer = 1.0f;
    package->OnButtonUp();
    EXPECT_FLOAT_EQ(extraTime->timeToBuyLeftTimer, Game::ExtraTimeController::TIME_TO_BUY_EXTRATIME);
    extraTime->timeToBuyLeftTimer = 1.0f;
    package->OnButtonUp();
    EXPECT_FLOAT_EQ(extraTime->timeToBuyLeftTimer, 1.0f);
    OrvexEngine::Object::DestroyImmediate(panel);
    Game::GameController::set_currentGameState(Game::GameState::MENU);
    Game::LevelController::SetState(levelState);
}

// The popup made by a menu scene started on its own, without the boot scene's game: its
// left button wakes with its faces as the scene has them, raising nothing.
TEST_F(NotEnoughMoneyTest, WithoutAGameControllerTheLeftButtonKeepsItsFaces)
{
    const Ref<Game::GameController> started = Game::GameController::instance;
    Game::GameController::instance = nullptr;
    Ref<Game::NEM_package> package = LeftButton();
    Game::GameController::instance = started;
    EXPECT_FALSE(package->facebookUsed);
    EXPECT_TRUE(package->LeftB_free->get_activeSelf());
    EXPECT_TRUE(package->LeftB_standard->get_activeSelf());
}

TEST_F(NotEnoughMoneyTest, TheFreeFaceReadsTheShortLikeTextInRussianOnly)
{
    kvutil::Language::LoadFromText("\"T_LIKE_US\" = \"Like us\";\n\"T_FACEBOOK_LIKE_SHORT\" = \"Like\";");
    struct Case
    {
        const char* language;
        const char* text;
        bool adjusted;
    };
    for (const Case& c : {Case{"ru", "Like", false}, Case{"ja", "Like us", false}, Case{"en", "Like us", true}})
    {
        UseLanguage(c.language, "");
        Ref<OrvexEngine::GameObject> button = New("ButtonLeft");
        button->SetActive(false);
        Ref<Game::NEM_package> package = Script<Game::NEM_package>(button);
        package->LeftB_standard = Under(button, "standard");
        package->LeftB_free = Under(button, "free");
        Ref<CCText> label = TextBox(package->LeftB_free, "TextPreis");
        Ref<CCText> price = TextBox(button, "Price");
        package->textPreis = price->get_gameObject();
        price->get_gameObject()->AddComponent<Game::TBLocaleAdjust>();
        button->SetActive(true);
        Settle(1);
        EXPECT_EQ(std::string(label->get_Text().View()), c.text) << c.language;
        EXPECT_EQ(price->get_gameObject()->GetComponent<Game::TBLocaleAdjust>()->get_enabled(), c.adjusted) << c.language;
        OrvexEngine::Object::DestroyImmediate(button);
    }
}

TEST_F(NotEnoughMoneyTest, TheShopButtonClosesThePopupAndOpensTheCoinShopOnItsSecondItem)
{
    Ref<OrvexEngine::GameObject> overlay = New("ScreenOverlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
    overlay->AddComponent<Game::OverlayController>();
    Ref<OrvexEngine::GameObject> nemPrefab = New("NotEnoughMoneyPrefab");
    nemPrefab->SetActive(false);
    Script<Game::NEM_Script>(nemPrefab);
    Ref<OrvexEngine::GameObject> shopPrefab = New("CoinShopPrefab");
    shopPrefab->SetActive(false);
    Script<Game::CoinShopScript>(shopPrefab);
    Ref<OrvexEngine::GameObject> menuObject = New("Menu");
    menuObject->SetActive(false);
    Ref<OrvexEngine::GameObject> buttons = Under(Under(menuObject, "Panel"), "Buttons");
    Script<Game::ButtonBase>(Under(buttons, "ButtonYes"));
    Script<Game::ButtonBase>(Under(buttons, "ButtonNo"));
    Ref<Game::PopupTeaserController> menu = Script<Game::PopupTeaserController>(menuObject);
    menu->popupNotEnoughMoneyPrefab = nemPrefab;
    menu->popupCoinShopPanelPrefab = shopPrefab;
    menuObject->SetActive(true);
    Settle(1);
    menu->ShowPopup(Game::MenuPopup::NOTENOUGHMONEY, true);
    Settle(10);
    Ref<Game::NEM_ShopButton> shopButton = Script<Game::NEM_ShopButton>(New("ShopButton"));
    Settle(1);
    shopButton->OnButtonUp();
    EXPECT_EQ(Game::GameController::GetScrollToItemCoinShop(), 1);
    EXPECT_EQ(menu->PopupDepth(), 1);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::COINSHOP);
}
} // namespace
} // namespace servicestest
