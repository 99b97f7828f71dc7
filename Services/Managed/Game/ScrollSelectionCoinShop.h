#pragma once
// The coin shop's scrolling selection: drops the items that no longer apply (the like-us
// reward once given, the offer wall when it is off), scrolls to the starting item once per
// opening, and acts on a tap or confirm on the selected item.
#include <cstdint>
#include <map>
#include <string>
#include "Game/Menus/ScrollSelectionHorizontal.h"

namespace Game
{
class CoinShopScript;
class SwipeSelectionItem;

class ScrollSelectionCoinShop : public ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionCoinShop)
public:
    ScrollSelectionCoinShop();

    void Awake() override;
    void OnEnable();
    void ClickedOnSelection() override;
    void ScrollSelectionUpdate() override;
    void OnClickEvent();
    // Removes every item whose id is the one listed against that coins text.
    void SetInstallation(const std::string& _value);
    const std::map<int32_t, std::string>& GetItemCostsDict() const { return itemCostsDict; }
    static bool GetOfferWallStatus() { return offerwallEnable; }
    static Ref<ScrollSelectionCoinShop> get_instance() { return s_Instance; }
    static void set_instance(const Ref<ScrollSelectionCoinShop>& value) { s_Instance = value; }
    void Destroy() { s_Instance = nullptr; }

    std::map<int32_t, std::string> itemCostsDict;
    Ref<CoinShopScript> coinShop;
    Ref<OrvexEngine::GameObject> itemButton;
    Ref<SwipeSelectionItem> itemScript;
    bool awakeFirst = false;
    static bool offerwallEnable;

private:
    void RemoveItemsThatNoLongerApply();
    void ScrollToStartItem();
    static Ref<ScrollSelectionCoinShop> s_Instance;
};

// An item id as the selection stores it, parsed as an integer; nothing for any other text.
bool ParseItemId(const std::string& text, int32_t& id);
} // namespace Game
