#include "Services/Managed/Game/TextSettingScript.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChildLookup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/CoinShopScript.h"
#include "Services/Managed/Game/ScrollSelectionCoinShop.h"
#include "Services/Managed/Game/ShopLanguage.h"
#include "Services/Managed/Game/TBLocalization.h"

namespace Game
{
namespace
{
template <class T> Ref<T> OnAncestor(const Ref<OrvexEngine::Transform>& from, int levels)
{
    Ref<OrvexEngine::Transform> at = from;
    for (int i = 0; i < levels && at; ++i)
        at = at->get_parent();
    return at ? at->get_gameObject()->GetComponent<T>() : Ref<T>();
}
} // namespace

void TextSettingScript::Start()
{
    DisableLocaleAdjustFor(textPreis, {"th", "es", "fr"});
    onlineShopData = OnAncestor<CoinShopScript>(get_transform(), 2);
    coinShopSwipeScript = OnAncestor<ScrollSelectionCoinShop>(get_transform(), 1);
    if (!coinShopSwipeScript)
        throw NullReferenceException("A coin shop item must sit in the coin shop's selection.");
    itemCostsDict = coinShopSwipeScript->GetItemCostsDict();
    coinsText = FindChildComponent<CCText>(get_gameObject(), "TextCoins");
    costText = FindChildComponent<CCText>(get_gameObject(), "TextPreis");
    if (Ref<SwipeSelectionItem> item = GetComponent<SwipeSelectionItem>())
        itemID = item->GetItemId();
    int32_t id = 0;
    if (ParseItemId(std::string(itemID.View()), id))
    {
        auto found = itemCostsDict.find(id);
        if (found != itemCostsDict.end())
            plusCoins = ScriptString(found->second);
    }
    if (coinsText)
        coinsText->set_Text(plusCoins);
}

void TextSettingScript::Update()
{
    if (settedPrices || !onlineShopData)
        return;
    if (onlineShopData->GetShopItemsCount() != int32_t(itemCostsDict.size()))
        return;
    setPrices();
    settedPrices = true;
}

void TextSettingScript::setPrices()
{
    const char* key = itemID.View() == "5" ? "T_LIKE_US" : itemID.View() == "6" ? "T_FREE" : nullptr;
    if (key != nullptr && costText)
        labelText = ScriptString(TBLocalization::get_Instance()->Get(key, costText, false));
    if (costText)
        costText->set_Text(labelText);
}
} // namespace Game

using Game::TextSettingScript;
ORVEX_SCRIPT_CLASS(TextSettingScript, kGameImageName, "", "TextSettingScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(setPrices);
    ORVEX_FIELD(itemID);
    ORVEX_FIELD(plusCoins);
    ORVEX_FIELD(coinsText);
    ORVEX_FIELD(costText);
    ORVEX_FIELD(onlineShopData);
    ORVEX_FIELD(coinShopSwipeScript);
    ORVEX_FIELD(settedPrices);
    ORVEX_FIELD(textPreis);
}
