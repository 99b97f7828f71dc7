#pragma once
// The shop teaser between two levels: dresses the player's footballer in a locked outfit
// (the dearest the coins buy, else a random one), shows its price and whether the coins
// suffice. Yes buys it with coins; the not-bought action puts the old outfit back and
// continues. Leaving the scene any other way also puts the old outfit back.
#include <cstdint>
#include "Game/Flow/Outfit.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/PopupBase.h"

class CCText;
class EventDelegate;

namespace OrvexEngine
{
class AudioClip;
}

namespace Game
{
class PopupShopTeaser : public PopupBase
{
    ORVEX_SCRIPT_CLASS_BODY(PopupShopTeaser)
public:
    void PopupStart() override;
    void PopupUpdate() override;
    // Without a customization controller, nothing.
    void ApplyOutfit(Outfit outfitToApply, bool _outfitSetCheck);
    void OutfitNotBoughtAction();
    void NotBoughtButtonAction();
    void LoadNextScene();
    void CheckTextUpdate();
    void SetOutfitChecked(bool value) { outfitSetCheck = value; }
    void OnDestroy();

    Outfit get_previousOutfit() const { return previousOutfit; }
    void set_previousOutfit(Outfit value) { previousOutfit = value; }
    int32_t get_outfitPrice() const { return outfitPrice; }
    void set_outfitPrice(int32_t value) { outfitPrice = value; }
    Outfit get_outfit() const { return outfit; }
    void set_outfit(Outfit value) { outfit = value; }

    Ref<CCText> textBoxPrice;
    Ref<OrvexEngine::GameObject> coinIcon;
    Ref<OrvexEngine::GameObject> labelNotEnoughMoney;
    Ref<OrvexEngine::GameObject> labelEnoughMoney;
    Outfit outfitBefore = Outfit::DEFAULT;
    bool outfitSetCheck = false;
    int32_t coinsLastStep = 0;

private:
    void ShowEnoughMoney(bool enough);
    Outfit previousOutfit = Outfit::DEFAULT;
    int32_t outfitPrice = 0;
    Outfit outfit = Outfit::DEFAULT;
};

class PopupShopButtonYes : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(PopupShopButtonYes)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void LoadLevelAfterBuySoundFinish();

    Ref<OrvexEngine::AudioClip> lockedSound;
    Ref<OrvexEngine::AudioClip> buySound;
    Ref<PopupShopTeaser> teaser;
};

class PopupShopButtonNo : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(PopupShopButtonNo)
public:
    void OnButtonUp() override;

    Ref<EventDelegate> ButtonPressAction;
};
} // namespace Game
