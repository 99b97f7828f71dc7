#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>
#include "ShopTestSupport.h"
#include "Game/Menus/ChildLookup.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/OverlayController.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/TextSettingScript.h"
#include "Services/Managed/Game/CoinShopScript.h"
#include "Services/Managed/Game/PopupTeaserController.h"
#include "Services/Managed/Game/ScrollSelectionCoinShop.h"
#include "Game/Menus/ShopItemPoints.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"

namespace servicestest
{
namespace
{
using Game::ScrollSelectionCoinShop;
using Game::ShopItemPoints;
using Game::SpinnerDisplayLoading;

class CoinShopTest : public ShopSceneTest
{
protected:
    void SetUp() override
    {
        ShopSceneTest::SetUp();
        AddInputController();
        game = &StartController();
        Ref<OrvexEngine::GameObject> spinnerObject = New("Spinner");
        spinner = Script<SpinnerDisplayLoading>(spinnerObject);
        spinnerObject->SetActive(false);
    }
    void TearDown() override
    {
        SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = false;
        ScrollSelectionCoinShop::set_instance(nullptr);
        Game::GameController::set_currentGameState(Game::GameState::MENU);
        for (int32_t id : sprites)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        ShopSceneTest::TearDown();
    }
    // A sprite of width x height world units, centred.
    Ref<OrvexEngine::Sprite> NewSprite(float width, float height)
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        static_cast<Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, 32.0f * width, 32.0f * height));
        static_cast<Sprite*>(made)->SetPixelsToUnits(32.0f);
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        sprites.push_back(made->GetInstanceID());
        return Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made)));
    }
    // The coin shop popup with its selection of the like-us and offer-wall items, each with a
    // 1 x 0.5 background, and a dots row; awake when made.
    void MakeShop(bool withDots = true, bool withTexts = false)
    {
        shop = New("CoinShop");
        shop->SetActive(false);
        Script<TweenScale>(shop)->set_enabled(false);
        shopScript = Script<Game::CoinShopScript>(shop);
        Ref<OrvexEngine::GameObject> row = Under(shop, "Selection");
        selection = Script<ScrollSelectionCoinShop>(row);
        selection->useScaleMiddleObject = true;
        for (const char* id : {"5", "6"})
        {
            Ref<OrvexEngine::GameObject> item = Under(row, (std::string("Item") + id).c_str());
            Script<Game::SwipeSelectionItem>(item)->itemID = ScriptString(id);
            if (withTexts)
            {
                TextBox(item, "TextCoins");
                Ref<CCText> label = TextBox(item, "TextPreis");
                label->get_gameObject()->AddComponent<Game::TBLocaleAdjust>();
                Ref<Game::TextSettingScript> texts = Script<Game::TextSettingScript>(item);
                texts->textPreis = label->get_gameObject();
            }
            Under(item, "ItemBackground")->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(NewSprite(1.0f, 0.5f));
            selection->AddItem(item);
        }
        if (withDots)
        {
            Ref<OrvexEngine::GameObject> dotsObject = Under(shop, "Dots");
            dots = Script<ShopItemPoints>(dotsObject);
            Ref<OrvexEngine::GameObject> dot = New("Dot");
            dot->AddComponent<OrvexEngine::SpriteRenderer>();
            dots->pointPrefab = dot;
            selection->itemPoints = dots;
        }
        shop->SetActive(true);
        Frame();
    }
    std::vector<std::string> ItemIds() const
    {
        std::vector<std::string> ids;
        for (int32_t i = 0; i < selection->get_countItems(); ++i)
            ids.emplace_back(selection->Item(i)->GetComponent<Game::SwipeSelectionItem>()->GetItemId().View());
        return ids;
    }
    void TapAt(float x, float y)
    {
        HostTouchRef touch = Down(x, y);
        Frame();
        selection->ClickedOnSelection();
        Up(touch);
        Frame();
    }

    Game::GameController* game = nullptr;
    Ref<SpinnerDisplayLoading> spinner;
    Ref<OrvexEngine::GameObject> shop;
    Ref<Game::CoinShopScript> shopScript;
    Ref<ScrollSelectionCoinShop> selection;
    Ref<ShopItemPoints> dots;
    std::vector<int32_t> sprites;
};

TEST_F(CoinShopTest, APlayerWhoLikedThePageSeesOnlyTheOfferWallWithOneDot)
{
    MakeShop();
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(dots->itemPoints.size(), 2u);
    OrvexEngine::Object::DestroyImmediate(shop);

    game->SetLikedUs(true);
    ScrollSelectionCoinShop::set_instance(nullptr);
    MakeShop();
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"6"}));
    EXPECT_EQ(dots->itemPoints.size(), 1u);
    EXPECT_EQ(std::string(shopScript->GetShopItemID(6).View()), "offerwall");
    EXPECT_EQ(std::string(shopScript->GetShopItemID(5).View()), "free");
    EXPECT_TRUE(std::string(shopScript->GetShopItemID(7).View()).empty());
}

// A scene started on its own has no game controller: the shop wakes with all its items and
// dots, saying why it could not look up the like, instead of failing its wake-up.
TEST_F(CoinShopTest, WithoutTheBootScenesGameControllerTheShopWakesWithAllItsItems)
{
    const Ref<Game::GameController> kept = Game::GameController::instance;
    Game::GameController::instance = nullptr;
    Logged("");
    MakeShop();
    Game::GameController::instance = kept;
    // Once at the wake-up and once at the enable that follows it, which look again.
    EXPECT_EQ(2, Logged("The coin shop needs the game controller of the boot scene."));
    EXPECT_EQ(0, Logged("Exception"));
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(dots->itemPoints.size(), 2u);
}

TEST_F(CoinShopTest, TheShopOpensOnItsTargetOrItsLastItemAndScrollsOncePerOpening)
{
    MakeShop();
    EXPECT_FALSE(selection->awakeFirst) << "the enable right after the wake-up does not scroll again";
    Settle(30);
    EXPECT_EQ(selection->get_selectedItem(), selection->Item(1)) << "no target: the last item";
    EXPECT_EQ(ScrollSelectionCoinShop::get_instance(), selection.Get());
    Game::GameController::SetScrollToItemCoinShop(7);
    EXPECT_EQ(Game::GameController::GetScrollToItemCoinShop(), -1) << "other values change nothing";

    // Closed on the first item, opened again: back on the target.
    selection->ScrollToItem(0, true);
    Settle(30);
    ASSERT_EQ(selection->get_selectedItem(), selection->Item(0));
    shop->SetActive(false);
    Game::GameController::SetScrollToItemCoinShop(1);
    shop->SetActive(true);
    Settle(30);
    EXPECT_EQ(selection->get_selectedItem(), selection->Item(1));
}

TEST_F(CoinShopTest, OverALevelATapChoosesOnlyInTheMiddleOfTheScreen)
{
    MakeShop();
    Settle(30);
    Game::GameController::set_currentGameState(Game::GameState::INGAME);
    struct Tap
    {
        float x, y;
        bool chosen;
    };
    for (const Tap& tap : {Tap{0.6f, 0.4f, false}, Tap{0.5f, 0.25f, false}, Tap{0.5f, 0.4f, true}})
    {
        game->allMuted = false;
        TapAt(640.0f * tap.x, 960.0f * tap.y);
        EXPECT_EQ(SpinnerDisplayLoading::spinnerDisplayCurrentlyActive, tap.chosen) << tap.x << ", " << tap.y;
        EXPECT_EQ(game->allMuted, tap.chosen) << "the offer wall opens, muting the game";
    }
    EXPECT_TRUE(spinner->get_gameObject()->get_activeSelf());
    Game::VirtualCurrencyController::instance->OnOfferwallClosed(Game::VirtualCurrencyController::kModule);
    EXPECT_FALSE(SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
    EXPECT_FALSE(spinner->get_gameObject()->get_activeSelf());
}

TEST_F(CoinShopTest, InTheMenusATapOnTheEdgeOfTheItemDoesNotChoose)
{
    MakeShop();
    Settle(30);
    // The selected item's background, drawn larger, with its right edge on the middle of the screen.
    const float width = Game::FindChildComponent<OrvexEngine::Renderer>(selection->get_selectedItem(), "ItemBackground")
                            ->get_bounds()
                            .get_size()
                            .x;
    ASSERT_GT(width, 1.0f);
    selection->get_transform()->set_position(OrvexEngine::Vector3(-0.5f * width, 0.0f, 0.0f));
    Settle(2);
    TapAt(320.0f, 480.0f);
    EXPECT_FALSE(SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
    TapAt(318.0f, 480.0f);
    EXPECT_TRUE(SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
}

TEST_F(CoinShopTest, ChoosingTheLikeItemPaysOnceShowsNoSpinnerAndDropsTheItem)
{
    const int32_t before = game->get_PlayerCoins();
    MakeShop();
    selection->ScrollToItem(0, true);
    Settle(30);
    ASSERT_EQ(selection->get_selectedItem(), selection->Item(0));
    selection->OnClickEvent();
    EXPECT_FALSE(SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
    EXPECT_EQ(game->get_PlayerCoins(), before + 100);
    EXPECT_TRUE(game->get_GetLikedUsStatus());
    Settle(2);
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"6"}));
    EXPECT_EQ(dots->itemPoints.size(), 1u);
    EXPECT_NE(ReadFile(SavePath()).find(std::to_string(before + 100)), std::string::npos);
}

TEST_F(CoinShopTest, ItemsShowTheirCoinsAndTheirLabelsInTheLanguage)
{
    kvutil::Language::LoadFromText("\"T_LIKE_US\" = \"Aime-nous\";\n\"T_FREE\" = \"Gratuit\";");
    struct Case
    {
        const char* language;
        bool adjusted;
    };
    for (const Case& c : {Case{"fr", false}, Case{"de", true}, Case{"th", false}, Case{"es", false}})
    {
        UseLanguage(c.language, "");
        if (shop)
            OrvexEngine::Object::DestroyImmediate(shop);
        ScrollSelectionCoinShop::set_instance(nullptr);
        MakeShop(false, true);
        Settle(2);
        const auto text = [&](int item, const char* box) {
            return std::string(Game::FindChildComponent<CCText>(selection->Item(item), box)->get_Text().View());
        };
        EXPECT_EQ(text(0, "TextCoins"), "100");
        EXPECT_EQ(text(1, "TextCoins"), "offerwall");
        EXPECT_EQ(text(0, "TextPreis"), "Aime-nous");
        EXPECT_EQ(text(1, "TextPreis"), "Gratuit");
        Ref<Game::TBLocaleAdjust> adjust = Game::FindChildComponent<Game::TBLocaleAdjust>(selection->Item(0), "TextPreis");
        EXPECT_EQ(adjust->get_enabled(), c.adjusted) << c.language;
    }
}

TEST_F(CoinShopTest, TheDotsAreSpacedAroundTheRowAndShrinkFromTheEnd)
{
    struct Row
    {
        float x;
        std::vector<float> dots;
    };
    for (const Row& row : {Row{0.0f, {-0.7f, 0.0f, 0.7f}}, Row{1.0f, {0.3f, 1.0f, 1.7f}}})
    {
        Ref<OrvexEngine::GameObject> holder = New("Dots");
        holder->get_transform()->set_position(OrvexEngine::Vector3(row.x, 0.0f, 0.0f));
        holder->get_transform()->set_localScale(OrvexEngine::Vector3(2.0f, 2.0f, 1.0f));
        Ref<ShopItemPoints> points = Script<ShopItemPoints>(holder);
        Ref<OrvexEngine::GameObject> dot = New("Dot");
        dot->AddComponent<OrvexEngine::SpriteRenderer>();
        points->pointPrefab = dot;
        points->SetNewItemCount(3);
        ASSERT_EQ(points->itemPoints.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(points->itemPoints[i]->get_transform()->get_localPosition().x, row.dots[i], 1e-5f) << row.x;
            EXPECT_EQ(std::string(points->itemPoints[i]->get_gameObject()->get_name().View()), std::to_string(i));
        }
        EXPECT_FLOAT_EQ(holder->get_transform()->get_localScale().x, 2.0f) << "the row's scale is kept";
        Ref<OrvexEngine::SpriteRenderer> first = points->itemPoints[0];
        points->SetNewItemCount(1);
        Settle(1);
        ASSERT_EQ(points->itemPoints.size(), 1u);
        EXPECT_EQ(points->itemPoints[0], first);
        EXPECT_NEAR(first->get_transform()->get_localPosition().x, row.x, 1e-5f);
    }
}

TEST_F(CoinShopTest, TheCurrentDotIsWhiteAndTheOthersGrey)
{
    MakeShop();
    Ref<OrvexEngine::Sprite> on = NewSprite(0.1f, 0.1f);
    Ref<OrvexEngine::Sprite> off = NewSprite(0.1f, 0.1f);
    dots->selectedPoint = on;
    dots->unselectedPoint = off;
    dots->SetPointSelected(1);
    EXPECT_EQ(dots->itemPoints[1]->get_sprite(), on);
    EXPECT_EQ(dots->itemPoints[0]->get_sprite(), off);
    EXPECT_FLOAT_EQ(dots->itemPoints[1]->get_color().r, 1.0f);
    EXPECT_FLOAT_EQ(dots->itemPoints[0]->get_color().r, 0.5f);
}

TEST_F(CoinShopTest, ASecondSpinnerIsRefused)
{
    ASSERT_EQ(SpinnerDisplayLoading::instance, spinner);
    Logged("");
    Ref<SpinnerDisplayLoading> second = Script<SpinnerDisplayLoading>(New("Spinner2"));
    EXPECT_EQ(Logged("Two Spinner display loading? WTF?"), 1);
    EXPECT_EQ(SpinnerDisplayLoading::instance, spinner);
    SpinnerDisplayLoading::SetSpinnerEnabled(true);
    EXPECT_TRUE(spinner->get_gameObject()->get_activeSelf());
    OrvexEngine::Object::DestroyImmediate(spinner->get_gameObject());
    EXPECT_FALSE(SpinnerDisplayLoading::instance);
}

TEST_F(CoinShopTest, TheSpinnerFollowsTheSpinnerCameraOnTheLevelPlane)
{
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 2, "SpinnerCam");
    Ref<OrvexEngine::GameObject> holder = New("SpinnerCamera");
    holder->set_tag(ScriptString("SpinnerCam"));
    holder->get_transform()->set_position(OrvexEngine::Vector3(4.0f, -2.0f, -10.0f));
    Ref<OrvexEngine::Camera> camera = holder->AddComponent<OrvexEngine::Camera>();
    SpinnerDisplayLoading::SetSpinnerEnabled(true);
    Settle(1);
    EXPECT_EQ(spinner->targetCam, camera);
    const OrvexEngine::Vector3 at = spinner->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, -2.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    holder->get_transform()->set_position(OrvexEngine::Vector3(1.0f, 1.0f, -10.0f));
    Settle(1);
    EXPECT_FLOAT_EQ(spinner->get_transform()->get_position().x, 1.0f);
}

// The social-network button opens the game's page, and nothing while no page is set.
TEST_F(CoinShopTest, TheSocialButtonOpensTheGamesPage)
{
    ClearOpenedURLs();
    Ref<Game::Button_Facebook_CoinShop> button = Script<Game::Button_Facebook_CoinShop>(New("Facebook"));
    Game::FlowSettings::likeUsAddress = "";
    button->OnButtonUp();
    EXPECT_TRUE(GetOpenedURLs().empty());
    Game::FlowSettings::likeUsAddress = "https://social.example/page";
    button->OnButtonUp();
    EXPECT_EQ(GetOpenedURLs(), std::vector<std::string>{"https://social.example/page"});
    Game::FlowSettings::Reset();
    ClearOpenedURLs();
}

TEST_F(CoinShopTest, TheDebugButtonMakesTwentyThenMultipliesByTenAndSaturates)
{
    Ref<Game::DebugMoneyMakerButton> button = Script<Game::DebugMoneyMakerButton>(New("DebugMoney"));
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (auto [coins, expected] : {std::pair{5, 20}, {20, 200}, {0, 20}, {-3, 20}, {kMax / 10, kMax / 10 * 10},
                                   {kMax / 10 + 1, kMax}, {kMax, kMax}})
    {
        game->set_PlayerCoins(coins);
        button->OnButtonUp();
        EXPECT_EQ(game->get_PlayerCoins(), expected) << coins;
    }
    NewRun();
    EXPECT_EQ(StartController().get_PlayerCoins(), kMax) << "the coins are saved";
}

TEST_F(CoinShopTest, ThePlusButtonOpensTheShopOnItsSecondItem)
{
    Ref<OrvexEngine::GameObject> overlay = New("ScreenOverlay");
    overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
    overlay->AddComponent<Game::OverlayController>();
    Ref<OrvexEngine::GameObject> shopPrefab = New("CoinShopPrefab");
    shopPrefab->SetActive(false);
    Script<Game::CoinShopScript>(shopPrefab);
    Ref<OrvexEngine::GameObject> menuObject = New("Menu");
    menuObject->SetActive(false);
    Ref<OrvexEngine::GameObject> buttons = Under(Under(menuObject, "Panel"), "Buttons");
    Script<Game::ButtonBase>(Under(buttons, "ButtonYes"));
    Script<Game::ButtonBase>(Under(buttons, "ButtonNo"));
    Ref<Game::PopupTeaserController> menu = Script<Game::PopupTeaserController>(menuObject);
    menu->popupCoinShopPanelPrefab = shopPrefab;
    menuObject->SetActive(true);

    Ref<OrvexEngine::GameObject> plusObject = New("Plus");
    Ref<OrvexEngine::SpriteRenderer> own = plusObject->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::SpriteRenderer> hint = Under(plusObject, "ButtonA")->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::PurchasePlusButton> plus = Script<Game::PurchasePlusButton>(plusObject);
    plus->SetButtonBuyingActive(false);
    EXPECT_TRUE(plus->get_isButtonClickable());
    EXPECT_FALSE(own->get_enabled());
    EXPECT_FALSE(hint->get_enabled());
    plus->SetButtonBuyingActive(true);
    EXPECT_TRUE(own->get_enabled() && hint->get_enabled());
    // The menus and the HUD tell the scene's plus button, whichever is loaded.
    Game::PurchasePlusButton::SetSceneButtonsBuyingActive(false);
    EXPECT_FALSE(own->get_enabled() || hint->get_enabled());
    Game::PurchasePlusButton::SetSceneButtonsBuyingActive(true);
    EXPECT_TRUE(own->get_enabled() && hint->get_enabled());
    Frame();
    // The gamepad's Y button clicks it.
    HostGamepadState pressed;
    pressed.buttonY.value = 1.0f;
    pressed.buttonY.pressed = true;
    Pad().SetState(pressed);
    Frame();
    Pad().SetState(HostGamepadState());
    EXPECT_FALSE(menu->backgroundButtons[0]->getEnabled()) << "the menu behind the shop is switched off";
    EXPECT_EQ(Game::GameController::GetScrollToItemCoinShop(), 1);
    EXPECT_EQ(Game::MenuControllerParent::get_currentPopupOpened(), Game::MenuPopup::COINSHOP);
}
} // namespace
} // namespace servicestest
