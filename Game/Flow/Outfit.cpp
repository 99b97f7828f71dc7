#include "Game/Flow/Outfit.h"
#include <string>

namespace Game
{
namespace
{
const char* Numbered(int32_t value)
{
    thread_local std::string text;
    text = std::to_string(value);
    return text.c_str();
}
} // namespace

const char* OutfitName(Outfit outfit)
{
    static const char* const names[] = {"DEFAULT", "SECOND", "BUNNY", "HAWAII", "SUIT", "OKTOBERFEST",
                                        "HELLOWEEN_MUMMY", "HELLOWEEN_JACKOLANTERN", "HELLOWEEN_SKELETON"};
    int32_t value = static_cast<int32_t>(outfit);
    return value >= 0 && value < 9 ? names[value] : Numbered(value);
}

const char* BallTypeName(BallType type)
{
    static const char* const names[] = {"NORMAL", "TIME", "DECEPTION"};
    int32_t value = static_cast<int32_t>(type);
    return value >= 0 && value < 3 ? names[value] : Numbered(value);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_ENUM(Game::Outfit, kGameImageName, "", "Outfit")
ORVEX_SCRIPT_ENUM(Game::GameState, kGameImageName, "", "GameState")
ORVEX_SCRIPT_ENUM(Game::BallType, kGameImageName, "", "BallType")
