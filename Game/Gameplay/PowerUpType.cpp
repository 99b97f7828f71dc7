#include "Game/Gameplay/PowerUpType.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
const char* PowerUpTypeName(PowerUpType type)
{
    switch (type)
    {
        case PowerUpType::T_POWERUP_INVINCIBILITY: return "T_POWERUP_INVINCIBILITY";
        case PowerUpType::T_POWERUP_DESTRUCTION: return "T_POWERUP_DESTRUCTION";
        case PowerUpType::T_POWERUP_NONE: return "T_POWERUP_NONE";
    }
    return "";
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::PowerUpType, kGameImageName, "", "PowerUpType")
