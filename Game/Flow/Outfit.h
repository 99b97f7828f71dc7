#pragma once
// The footballers' outfits, the game's state and the kinds of ball, as stored and logged.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace Game
{
enum class Outfit : int32_t
{
    DEFAULT = 0,
    SECOND = 1,
    BUNNY = 2,
    HAWAII = 3,
    SUIT = 4,
    OKTOBERFEST = 5,
    HELLOWEEN_MUMMY = 6,
    HELLOWEEN_JACKOLANTERN = 7,
    HELLOWEEN_SKELETON = 8,
};

enum class GameState : int32_t
{
    MENU = 0,
    INGAME = 1,
};

enum class BallType : int32_t
{
    NORMAL = 0,
    TIME = 1,
    DECEPTION = 2,
};

// The member's name ("HAWAII"), or its number for a value without one.
const char* OutfitName(Outfit outfit);
const char* BallTypeName(BallType type);
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::Outfit)
ORVEX_DECLARE_SCRIPT_ENUM(Game::GameState)
ORVEX_DECLARE_SCRIPT_ENUM(Game::BallType)
