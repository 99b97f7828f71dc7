#pragma once
// The coin shop popup: a scrolling selection of ways to get coins outside play, here the
// like-us reward (item id 5) and the offer wall (item id 6).
#include <cstdint>
#include <vector>
#include "Game/Menus/PopupBase2.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace Game
{
struct ShopItem
{
    ScriptString itemID;
};

class CoinShopScript : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(CoinShopScript)
public:
    // The item id of the first entry; the others follow in order.
    static constexpr int32_t kFirstItemId = 5;

    void Start() override;
    void MakeListOfShopItems();
    int32_t GetShopItemsCount() const { return int32_t(shopItems.size()); }
    // The shop id of an item id; "" and an error line for an id the shop lacks.
    ScriptString GetShopItemID(int32_t i) const;

    std::vector<ShopItem> shopItems;
};
} // namespace Game
