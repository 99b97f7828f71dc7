#pragma once
// The ball's power-up: what a pick-up gives it. The member names are also language keys.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace Game
{
enum class PowerUpType : int32_t
{
    T_POWERUP_INVINCIBILITY = 0,
    T_POWERUP_DESTRUCTION = 1,
    T_POWERUP_NONE = 2,
};

// The member's name ("T_POWERUP_NONE"), or "" for a value without one.
const char* PowerUpTypeName(PowerUpType type);
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::PowerUpType)
