#pragma once
// The buttons around the coin shop: the plus beside the coin display that opens it, the
// social page, closing, and a debug button that adds coins.
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ScreenButtons.h"

namespace OrvexEngine
{
class SpriteRenderer;
}

namespace Game
{
class PurchasePlusButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(PurchasePlusButton)
public:
    void OnButtonStart() override;
    void OnButtonUpdate() override;
    void OnButtonUp() override;
    // Shows or hides the button and its gamepad hint.
    void SetButtonBuyingActive(bool state);
    // The scene's coin display has one plus button; the menus and the HUD tell whichever is
    // loaded.
    static void SetSceneButtonsBuyingActive(bool state);
    bool get_isButtonClickable() const { return isButtonClickable; }
    void set_isButtonClickable(bool value) { isButtonClickable = value; }

    Ref<OrvexEngine::SpriteRenderer> spriteRendererGamepadButton;
    bool inited = false;

private:
    bool isButtonClickable = false;
};

class Button_Facebook_CoinShop : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(Button_Facebook_CoinShop)
public:
    void OnButtonUp() override;
};

class ButtonCShopClose : public ButtonClosePopup2
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonCShopClose)
public:
    void OnButtonStart() override {}
    void OnButtonUp() override { ButtonClosePopup2::OnButtonUp(); }
};

// Fewer than 20 coins become 20, more are multiplied by ten, up to the counter's largest value.
class DebugMoneyMakerButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(DebugMoneyMakerButton)
public:
    void OnButtonUp() override;
    static int32_t AddedCoins(int32_t coins);
};
} // namespace Game
