#pragma once
// One outfit of the jersey page: its picture for the current team, its price (or "free")
// and a tick once bought. Centring it dresses the player's footballers; pressing it buys it
// when the coins suffice (the coins and the outfit are saved together in one write), opens
// the not-enough-money popup when not, and moves the menu on once it is owned.
#include <string>
#include "Game/Flow/Outfit.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ScrollSelection.h"

class CCText;

namespace Game
{
class JerseyShopButton : public ButtonBase, public ISwipeSelectionButton
{
    ORVEX_SCRIPT_CLASS_BODY(JerseyShopButton)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void OnButtonSwipeSelected() override;
    void OnButtonClick();
    void ApplyCurrentShopOutfit();
    void UpdateStatus();
    void SetPurchased(bool owned);
    void OnDestroy();

    // The outfit picture's page and sprite name for a team.
    static const char* ShopOutfitPage(int32_t team, Outfit outfit);
    static std::string ShopOutfitSpriteName(int32_t team, Outfit outfit);
    static void ApplyShopOutfit(const Ref<OrvexEngine::SpriteRenderer>& renderer, int32_t team, Outfit outfit);

    Ref<OrvexEngine::Sprite> spriteNotBought;
    Ref<OrvexEngine::Sprite> spriteBought;
    Outfit outfit = Outfit::DEFAULT;
    Ref<CCText> priceText;
    Ref<OrvexEngine::GameObject> iconCoin;
    Ref<OrvexEngine::SpriteRenderer> tickIconSpriteRenderer;
    int32_t price = 0;
    bool applyTeamSprite = false;
    bool purchased = false;
    bool shared = false;
    Ref<OrvexEngine::AudioClip> audioLocked;
    Ref<OrvexEngine::AudioClip> audioUnlock;
    Ref<OrvexEngine::AudioClip> audioUnlocked;
    Ref<OrvexEngine::SpriteRenderer> shopOutfitRenderer;

private:
    void FindParts();
    bool m_Subscribed = false;
};
} // namespace Game
