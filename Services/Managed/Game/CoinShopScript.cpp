#include "Services/Managed/Game/CoinShopScript.h"
#include <string>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
void CoinShopScript::Start()
{
    PopupBase2::Start();
    MakeListOfShopItems();
}

void CoinShopScript::MakeListOfShopItems()
{
    shopItems = {ShopItem{ScriptString("free")}, ShopItem{ScriptString("offerwall")}};
}

ScriptString CoinShopScript::GetShopItemID(int32_t i) const
{
    const int32_t index = i - kFirstItemId;
    if (index < 0 || index >= GetShopItemsCount())
    {
        DebugQRT::LogError(ScriptString("The coin shop has no item " + std::to_string(i)));
        return ScriptString("");
    }
    return shopItems[size_t(index)].itemID;
}
} // namespace Game

using Game::CoinShopScript;
ORVEX_SCRIPT_CLASS(CoinShopScript, kGameImageName, "", "CoinShopScript", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(MakeListOfShopItems);
    ORVEX_METHOD(GetShopItemsCount);
    ORVEX_METHOD(GetShopItemID);
}
