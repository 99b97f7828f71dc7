#pragma once
// In-level counters: the opponents still to knock out before the goal opens, and the
// footballers left. Each rewrites its label only when its number changed and switches its
// own object off once the goal has fallen.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

class CCText;

namespace Game
{
class EnemyToShootDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyToShootDisplay)
public:
    void Awake();
    void Start();
    void Update();
    void UpdateKilledEnemyNumber();

    Ref<CCText> currentEnemyDisplayNumber;
    int32_t requiredKillNumber = 0;
    int32_t lastEnemyNumber = 0;
};

class PlayersLeftDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayersLeftDisplay)
public:
    void Awake();
    void Start();
    void Update();
    void UpdatePlayerDisplayNumber();

    Ref<CCText> currentPlayersLeftDisplay;
    int32_t lastPlayerNumber = 0;
};
} // namespace Game
