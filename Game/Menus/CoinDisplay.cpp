#include "Game/Menus/CoinDisplay.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Platform/TextMeshKit/CCText.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<OrvexEngine::Object> LevelController(ScriptingClass** klass = nullptr)
{
    ScriptingImage* image = FindScriptingImage(kGameImageName);
    ScriptingClass* level = image != nullptr ? image->FindClass("", "LevelController") : nullptr;
    if (klass != nullptr)
        *klass = level;
    return level != nullptr ? OrvexEngine::Object::FindObjectOfType(level) : Ref<OrvexEngine::Object>();
}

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
} // namespace

bool LevelLoaded()
{
    return bool(LevelController());
}

int32_t CoinsCurrentLevel()
{
    ScriptingClass* klass = nullptr;
    Ref<OrvexEngine::Object> level = LevelController(&klass);
    ScriptingMethod* coins = klass != nullptr ? klass->FindMethod("GetCoinsCurrentLevel", 0) : nullptr;
    if (!level || coins == nullptr)
        return 0;
    return coins->Invoke(level.Get(), nullptr).AsInt32();
}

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
    UpdateCoinDisplay();
}

void CoinDisplay::Update()
{
    if (lastPlayerCoins != ExpectedCoins())
        UpdateCoinDisplay();
}

void CoinDisplay::UpdateCoinDisplay()
{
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
