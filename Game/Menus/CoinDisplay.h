#pragma once
// The coin display: the player's coins (in a level, plus the coins collected in it) between
// a left and a right part that move apart by 0.4 units per extra digit, so the layout follows
// the number of digits, not the value.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"

class CCText;

namespace Game
{
class Positioning;

class CoinDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoinDisplay)
public:
    // How far each part moves per digit.
    static constexpr float kDigitWidth = 0.4f;

    void Awake();
    void Start();
    void Update();
    void UpdateCoinDisplay();

    Ref<OrvexEngine::GameObject> coinDisplayLeftPart;
    Ref<OrvexEngine::GameObject> coinDisplayRightPart;
    Ref<Positioning> positionCoinDisplay;
    OrvexEngine::Vector2 positionVector;
    Ref<CCText> coinDisplayNumber;
    int32_t lastPlayerCoins = 0;
    int32_t insgCoins = 0;

private:
    // The coins to show: the purse, plus the level's coins while a level is loaded.
    static int32_t ExpectedCoins();
};
} // namespace Game
