#pragma once
// The localized full name and the flag of the player's team, or of the level's opponent team.
#include <cstdint>
#include <string>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class CCText;

namespace Game
{
class Flag : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Flag)
public:
    // Outside a level, or with a team id that has no flag, name and flag stay as the scene set them.
    void Start();
    // "" outside ids 1 to 32.
    std::string GetTeamName(int32_t teamID, const Ref<CCText>& text) const;
    // IndexOutOfRangeException outside 1 to the number of flags.
    Ref<OrvexEngine::Sprite> GetFlag(int32_t teamID) const;

    // The flag of team id n at index n - 1.
    ScriptArray<Ref<OrvexEngine::Sprite>> teamFlag;
    bool isPlayer = true;
};
} // namespace Game
