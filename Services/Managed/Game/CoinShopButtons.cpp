#include "Services/Managed/Game/CoinShopButtons.h"
#include <cstdint>
#include <limits>
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
void PurchasePlusButton::OnButtonStart()
{
    if (inited)
        return;
    inited = true;
    scaleSpeed = 0.0f;
    isButtonClickable = true;
    spriteRendererGamepadButton = FindChildComponent<OrvexEngine::SpriteRenderer>(get_gameObject(), "ButtonA");
}

void PurchasePlusButton::OnButtonUpdate()
{
    if (InputController::get_GamepadYButton())
        OnMouseUpAsButton();
}

void PurchasePlusButton::SetButtonBuyingActive(bool state)
{
    if (!inited)
        OnButtonStart();
    if (Ref<OrvexEngine::SpriteRenderer> own = GetComponent<OrvexEngine::SpriteRenderer>())
        own->set_enabled(state);
    if (spriteRendererGamepadButton)
        spriteRendererGamepadButton->set_enabled(state);
}

void PurchasePlusButton::SetSceneButtonsBuyingActive(bool state)
{
    ScriptArray<Ref<PurchasePlusButton>> buttons = OrvexEngine::Object::FindObjectsOfType<PurchasePlusButton>();
    for (int32_t i = 0; !buttons.IsNull() && i < buttons.Length(); ++i)
        if (Ref<PurchasePlusButton> button = buttons.Get(i))
            button->SetButtonBuyingActive(state);
}

void PurchasePlusButton::OnButtonUp()
{
    GameController::SetScrollToItemCoinShop(1);
    const bool inShopScreen = OrvexEngine::Application::get_loadedLevelName().View() == "ShopPopupScreen";
    MenuControllerParent::OpenCoinshop(inShopScreen);
}

void Button_Facebook_CoinShop::OnButtonUp()
{
    if (FlowSettings::likeUsAddress.empty())
    {
        DebugQRT::LogError(ScriptString("No like-us address is set"));
        return;
    }
    OrvexEngine::Application::OpenURL(ScriptString(FlowSettings::likeUsAddress));
}

int32_t DebugMoneyMakerButton::AddedCoins(int32_t coins)
{
    if (coins < 20)
        return 20;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    return coins > kMax / 10 ? kMax : coins * 10;
}

void DebugMoneyMakerButton::OnButtonUp()
{
    if (!GameController::instance)
        throw NullReferenceException("There is no game controller.");
    GameController& game = *GameController::instance;
    game.set_PlayerCoins(AddedCoins(game.get_PlayerCoins()));
    game.SavePlayerCoins();
}
} // namespace Game

using Game::Button_Facebook_CoinShop;
using Game::ButtonCShopClose;
using Game::DebugMoneyMakerButton;
using Game::PurchasePlusButton;
ORVEX_SCRIPT_CLASS(PurchasePlusButton, kGameImageName, "", "PurchasePlusButton", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(SetButtonBuyingActive);
    ORVEX_METHOD(get_isButtonClickable);
    ORVEX_FIELD(spriteRendererGamepadButton);
    ORVEX_FIELD(inited);
}
ORVEX_SCRIPT_CLASS(Button_Facebook_CoinShop, kGameImageName, "", "Button_Facebook_CoinShop", Game::ButtonBase,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ButtonCShopClose, kGameImageName, "", "ButtonCShopClose", Game::ButtonClosePopup2, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(DebugMoneyMakerButton, kGameImageName, "", "DebugMoneyMakerButton", Game::ButtonBase,
                   kTypeAttributePublic)
{
}
