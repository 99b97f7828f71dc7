#include "Game/Menus/JerseyShopButton.h"
#include <string>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"

namespace Game
{
namespace
{
void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}

void Play(const Ref<OrvexEngine::AudioClip>& clip)
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(clip, 1.0f, false, 0, false);
}

// The team that owns an outfit once bought: shared outfits belong to all teams (team 0).
int32_t OwnerTeam(bool shared)
{
    return shared ? 0 : GameController::instance->get_currentTeam();
}
} // namespace

const char* JerseyShopButton::ShopOutfitPage(int32_t team, Outfit outfit)
{
    return team > 18 || (team == 18 && outfit != Outfit::DEFAULT) ? "shop_outfits_2" : "shop_outfits_1";
}

std::string JerseyShopButton::ShopOutfitSpriteName(int32_t team, Outfit outfit)
{
    std::string name = "shopoutfit_" + std::to_string(team);
    if (outfit != Outfit::DEFAULT)
        name += "_" + std::to_string(int32_t(outfit) + 1);
    return name;
}

void JerseyShopButton::ApplyShopOutfit(const Ref<OrvexEngine::SpriteRenderer>& renderer, int32_t team, Outfit outfit)
{
    if (renderer)
        renderer->set_sprite(MenuSpritesLink::Find(ShopOutfitPage(team, outfit), ShopOutfitSpriteName(team, outfit).c_str()));
}

void JerseyShopButton::FindParts()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    priceText = FindChildComponent<CCText>(self, "CoinText");
    iconCoin = FindChildObject(self, "CoinIcon");
    tickIconSpriteRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "Tick");
    shopOutfitRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "ShopOutfit");
}

void JerseyShopButton::OnButtonStart()
{
    FindParts();
    UpdateStatus();
    if (!m_Subscribed)
    {
        MenuController::add_OnGoingToJerseySelection(
            GotoJerseyMenuAction::Of<&JerseyShopButton::ApplyCurrentShopOutfit>(this));
        m_Subscribed = true;
    }
}

void JerseyShopButton::OnDestroy()
{
    if (!m_Subscribed)
        return;
    MenuController::remove_OnGoingToJerseySelection(
        GotoJerseyMenuAction::Of<&JerseyShopButton::ApplyCurrentShopOutfit>(this));
    m_Subscribed = false;
}

void JerseyShopButton::UpdateStatus()
{
    GameController& game = *GameController::instance;
    price = GameController::GetOutFitPrice(outfit);
    const bool unlocked = game.IsOutfitUnlocked(game.get_currentTeam(), int32_t(outfit));
    if (priceText)
    {
        if (price == 0)
        {
            const std::string key = "T_FREE";
            priceText->set_Text(
                (HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, priceText, false) : key).c_str());
        }
        else
            priceText->set_Text(std::to_string(price).c_str());
    }
    playSound = false;
    SetPurchased(unlocked);
}

void JerseyShopButton::SetPurchased(bool owned)
{
    if (!myRenderer)
        myRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (myRenderer)
        myRenderer->set_sprite(owned ? spriteBought : spriteNotBought);
    if (priceText)
        priceText->get_gameObject()->SetActive(!owned);
    SetActive(iconCoin, !owned && price != 0);
    if (tickIconSpriteRenderer)
        tickIconSpriteRenderer->get_gameObject()->SetActive(owned);
    purchased = owned;
}

void JerseyShopButton::OnButtonUp()
{
    GameController& game = *GameController::instance;
    if (purchased)
    {
        Play(audioUnlocked);
        MenuController::MenuForwardButtonPressed = true;
        return;
    }
    if (game.get_PlayerCoins() < price)
    {
        if (MenuControllerParent::currentMenuController)
            MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::NOTENOUGHMONEY, true);
        Play(audioLocked);
        return;
    }
    // Coins and outfit go into the save file together: unlocking writes it once, so a stop
    // in between cannot take the coins without the outfit.
    game.set_PlayerCoins(game.get_PlayerCoins() - price);
    game.UnlockOutfit(OwnerTeam(shared), int32_t(outfit));
    SetPurchased(true);
    Play(audioUnlock);
    MenuController::MenuForwardButtonPressed = true;
    SoccerUtilities::AnalyticsLogJerseyBoughtEvent(outfit);
}

void JerseyShopButton::OnButtonSwipeSelected()
{
    CustomizationController::SetMyTeamOutfit(outfit);
    if (Ref<CustomizationController> customization = CustomizationController::get_Instance())
        customization->ReapplyCurrentTeam(true, false);
}

void JerseyShopButton::OnButtonClick()
{
    OnMouseUpAsButton();
}

void JerseyShopButton::ApplyCurrentShopOutfit()
{
    if (applyTeamSprite)
        ApplyShopOutfit(shopOutfitRenderer, GameController::instance->get_currentTeam(), outfit);
    UpdateStatus();
}
} // namespace Game

using Game::JerseyShopButton;
ORVEX_SCRIPT_CLASS(JerseyShopButton, kGameImageName, "", "JerseyShopButton", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(OnButtonSwipeSelected);
    ORVEX_METHOD(OnButtonClick);
    ORVEX_METHOD(ApplyCurrentShopOutfit);
    ORVEX_METHOD(UpdateStatus);
    ORVEX_METHOD(SetPurchased);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(spriteNotBought);
    ORVEX_FIELD(spriteBought);
    ORVEX_FIELD(outfit);
    ORVEX_FIELD(applyTeamSprite);
    ORVEX_FIELD(shared);
    ORVEX_FIELD(audioLocked);
    ORVEX_FIELD(audioUnlock);
    ORVEX_FIELD(audioUnlocked);
}
