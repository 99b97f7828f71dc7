#pragma once
// A game script the tests add to a shipped level: once the level's actors have announced
// themselves it logs them, so that a player run shows what the level holds and where.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// After `frames` updates logs "LevelReport: <scene>, required <n>", where n is the opponents
// the level controller counts as needed for the goal, then, sorted, one line
// "LevelReport: <tag> <name> at <x> <y>" (two decimals) for every object tagged "Enemy",
// "Keeper" or "PlayerHolder" (the footballers). Then loads the scene named nextLevel, if one
// is given.
class LevelReport final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelReport)
public:
    void Update();

    int32_t frames = 5;
    ScriptString nextLevel;

private:
    int32_t m_Updates = 0;
};
} // namespace Game
