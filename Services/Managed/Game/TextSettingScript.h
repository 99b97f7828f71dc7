#pragma once
// The texts of one coin shop item: its coins and, once the shop's entries are made, its
// label in the current language.
#include <cstdint>
#include <map>
#include <string>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

class CCText;

namespace Game
{
class CoinShopScript;
class ScrollSelectionCoinShop;

class TextSettingScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextSettingScript)
public:
    void Start();
    void Update();
    void setPrices();

    ScriptString itemID;
    std::map<int32_t, std::string> itemCostsDict;
    ScriptString plusCoins;
    ScriptString labelText;
    Ref<CCText> coinsText;
    Ref<CCText> costText;
    Ref<CoinShopScript> onlineShopData;
    Ref<ScrollSelectionCoinShop> coinShopSwipeScript;
    bool settedPrices = false;
    Ref<OrvexEngine::GameObject> textPreis;
};
} // namespace Game
