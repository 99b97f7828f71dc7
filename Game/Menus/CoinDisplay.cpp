#include "Game/Menus/CoinDisplay.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
int32_t Digits(int32_t value)
{
    return int32_t(std::to_string(value).size());
}

void MoveAlongX(const Ref<OrvexEngine::GameObject>& part, float dx)
{
    if (!part)
        return;
    Ref<OrvexEngine::Transform> t = part->get_transform();
    OrvexEngine::Vector3 p = t->get_localPosition();
    p.x += dx;
    t->set_localPosition(p);
}

bool LevelLoaded()
{
    return LevelControllerLink::current != nullptr;
}

// The coins collected in the loaded level; 0 without one.
int32_t CoinsCurrentLevel()
{
    return LevelLoaded() ? LevelControllerLink::current->GetCoinsCurrentLevel() : 0;
}
} // namespace

int32_t CoinDisplay::ExpectedCoins()
{
    const int32_t coins = GameController::instance->get_PlayerCoins();
    return LevelLoaded() ? coins + CoinsCurrentLevel() : coins;
}

void CoinDisplay::Awake()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    coinDisplayLeftPart = FindChildObject(self, "CoinDisplayLeftPartHolder/CoinDisplayLeftPart");
    coinDisplayRightPart = FindChildObject(self, "CoinDisplayRightPartHolder/CoinDisplayRightPart");
    coinDisplayNumber = coinDisplayRightPart ? coinDisplayRightPart->GetComponentInChildren<CCText>() : Ref<CCText>();
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (LevelLoaded() && parent)
        positionCoinDisplay = parent->GetComponent<Positioning>();
    else
        positionCoinDisplay = GetComponent<Positioning>();
    if (positionCoinDisplay)
        positionVector = positionCoinDisplay->GetPositionFactors();
}

void CoinDisplay::Start()
{
    // A level scene run on its own has no game controller: there are no coins to show.
    if (GameController::instance)
        UpdateCoinDisplay();
}

void CoinDisplay::Update()
{
    // A scene loaded without the boot scene has no game controller and so no coins to show.
    if (!GameController::instance)
        return;
    if (lastPlayerCoins != ExpectedCoins())
        UpdateCoinDisplay();
}

void CoinDisplay::UpdateCoinDisplay()
{
    if (!GameController::instance)
        return;
    const int32_t coins = GameController::instance->get_PlayerCoins();
    if (coinDisplayNumber && coinDisplayNumber->get_enabled())
        coinDisplayNumber->set_Text(std::to_string(ExpectedCoins()).c_str());
    insgCoins = GameController::get_currentGameState() == GameState::INGAME ? coins + CoinsCurrentLevel() : coins;
    const int32_t before = Digits(lastPlayerCoins);
    const int32_t after = Digits(insgCoins);
    if (after != before)
    {
        const float dx = -kDigitWidth * float(after - before);
        MoveAlongX(coinDisplayLeftPart, dx);
        MoveAlongX(coinDisplayRightPart, dx);
    }
    lastPlayerCoins = insgCoins;
}
} // namespace Game

using Game::CoinDisplay;
ORVEX_SCRIPT_CLASS(CoinDisplay, kGameImageName, "", "CoinDisplay", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateCoinDisplay);
}
