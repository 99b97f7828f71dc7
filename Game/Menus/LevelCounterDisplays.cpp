#include "Game/Menus/LevelCounterDisplays.h"
#include <string>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Menus/ChildLookup.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
void WriteNumber(const Ref<CCText>& label, int32_t number)
{
    if (label && label->get_enabled())
        label->set_Text(std::to_string(number).c_str());
}

// Once the goal has fallen the counters have nothing left to count.
bool SwitchedOffAtGoal(OrvexEngine::MonoBehaviour& display)
{
    if (LevelController::get_CurrentState() != LevelState::GOAL)
        return false;
    display.get_gameObject()->SetActive(false);
    return true;
}
} // namespace

void EnemyToShootDisplay::Awake()
{
    currentEnemyDisplayNumber = FindChildComponent<CCText>(get_gameObject(), "EnemyDisplayNumber");
}

void EnemyToShootDisplay::Start()
{
    UpdateKilledEnemyNumber();
}

void EnemyToShootDisplay::UpdateKilledEnemyNumber()
{
    // Outside a level there are no opponents to count.
    if (!LevelController::instance)
        return;
    const int32_t killed = LevelController::instance->GetKillCounter();
    WriteNumber(currentEnemyDisplayNumber, requiredKillNumber - killed);
    lastEnemyNumber = killed;
}

void EnemyToShootDisplay::Update()
{
    if (!LevelController::instance || SwitchedOffAtGoal(*this))
        return;
    if (requiredKillNumber != LevelController::instance->GetRequiredKills())
    {
        requiredKillNumber = LevelController::instance->GetRequiredKills();
        UpdateKilledEnemyNumber();
    }
    if (lastEnemyNumber != LevelController::instance->GetKillCounter())
        UpdateKilledEnemyNumber();
}

void PlayersLeftDisplay::Awake()
{
    currentPlayersLeftDisplay = FindChildComponent<CCText>(get_gameObject(), "PlayerDisplayNumber");
}

void PlayersLeftDisplay::Start()
{
    if (!LevelController::instance)
        return;
    UpdatePlayerDisplayNumber();
    lastPlayerNumber = LevelController::instance->GetPlayerNumber();
}

void PlayersLeftDisplay::UpdatePlayerDisplayNumber()
{
    if (!LevelController::instance)
        return;
    lastPlayerNumber = LevelController::instance->GetPlayerNumber();
    WriteNumber(currentPlayersLeftDisplay, lastPlayerNumber);
}

void PlayersLeftDisplay::Update()
{
    if (!LevelController::instance || SwitchedOffAtGoal(*this))
        return;
    if (lastPlayerNumber != LevelController::instance->GetPlayerNumber())
        UpdatePlayerDisplayNumber();
}
} // namespace Game

using Game::EnemyToShootDisplay;
using Game::PlayersLeftDisplay;
ORVEX_SCRIPT_CLASS(EnemyToShootDisplay, kGameImageName, "", "EnemyToShootDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateKilledEnemyNumber);
}
ORVEX_SCRIPT_CLASS(PlayersLeftDisplay, kGameImageName, "", "PlayersLeftDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdatePlayerDisplayNumber);
}
