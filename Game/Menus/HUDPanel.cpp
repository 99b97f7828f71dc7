#include "Game/Menus/HUDPanel.h"
#include <algorithm>
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Game/CoinShopButtons.h"

namespace Game
{
Ref<HUDPanel> HUDPanel::Instance;

void HUDElement::Start()
{
    tween = get_gameObject()->GetComponent<UITweener>();
}

void HUDElement::MoveIn()
{
    if (!tween || isShown)
        return;
    isShown = true;
    tween->PlayForward();
}

void HUDElement::MoveOut()
{
    if (!tween || !isShown)
        return;
    isShown = false;
    tween->PlayReverse();
}

void HUDPanel::Awake()
{
    Instance = Ref<HUDPanel>(this);
}

void HUDPanel::OnDestroy()
{
    // A newer panel that replaced this one stays.
    if (Instance.Get() == this)
        Instance = nullptr;
}

void HUDPanel::Start()
{
    ScriptArray<Ref<HUDElement>> all = OrvexEngine::Object::FindObjectsOfType<HUDElement>();
    for (int32_t i = 0; i < all.Length(); ++i)
        hudElements.push_back(all.Get(i));
    coinDisplayHudThings.clear();
    // The coin display's elements move only with the coin display.
    if (Ref<OrvexEngine::GameObject> coins = OrvexEngine::GameObject::Find("CoinDisplay"))
    {
        ScriptArray<Ref<HUDElement>> own = coins->GetComponentsInChildren<HUDElement>();
        for (int32_t i = 0; i < own.Length(); ++i)
            coinDisplayHudThings.push_back(own.Get(i));
    }
    for (const Ref<HUDElement>& coin : coinDisplayHudThings)
        hudElements.erase(std::remove(hudElements.begin(), hudElements.end(), coin), hudElements.end());
}

void HUDPanel::SetVisible(bool state, bool includeCoinHud)
{
    HUDPanel& panel = *Instance;
    if (state == panel.isVisible)
        return;
    if (state)
    {
        panel.Show();
        if (includeCoinHud)
            panel.ShowCoinDisplay();
    }
    else
    {
        panel.Hide();
        if (includeCoinHud)
            panel.HideCoinDisplay();
    }
}

void HUDPanel::SetVisibleCoinShop(bool state)
{
    if (state)
        Instance->ShowCoinDisplay();
    else
        Instance->HideCoinDisplay();
}

bool HUDPanel::get_plusButtonShouldBeShow()
{
    return MenuControllerParent::get_currentPopupOpened() != MenuPopup::COINSHOP;
}

void HUDPanel::Show()
{
    HUDPanel& panel = *Instance;
    panel.isVisible = true;
    for (const Ref<HUDElement>& element : panel.hudElements)
        element->MoveIn();
}

void HUDPanel::Hide()
{
    HUDPanel& panel = *Instance;
    panel.isVisible = false;
    for (const Ref<HUDElement>& element : panel.hudElements)
        element->MoveOut();
}

namespace
{
void TellPlusButton()
{
    PurchasePlusButton::SetSceneButtonsBuyingActive(HUDPanel::get_plusButtonShouldBeShow());
}
} // namespace

void HUDPanel::ShowCoinDisplay()
{
    for (const Ref<HUDElement>& element : Instance->coinDisplayHudThings)
        element->MoveIn();
    TellPlusButton();
}

void HUDPanel::HideCoinDisplay()
{
    for (const Ref<HUDElement>& element : Instance->coinDisplayHudThings)
        element->MoveOut();
    TellPlusButton();
}
} // namespace Game

using Game::HUDElement;
using Game::HUDPanel;
ORVEX_SCRIPT_CLASS(HUDElement, kGameImageName, "", "HUDElement", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(MoveIn);
    ORVEX_METHOD(MoveOut);
    ORVEX_METHOD(get_isShown);
    ORVEX_METHOD(set_isShown);
}
ORVEX_SCRIPT_CLASS(HUDPanel, kGameImageName, "", "HUDPanel", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(SetVisible);
    ORVEX_METHOD(SetVisibleCoinShop);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(ShowCoinDisplay);
    ORVEX_METHOD(HideCoinDisplay);
}
