#include "Game/Menus/Flag.h"
#include "Game/Gameplay/LevelDisplaysLink.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
void Flag::Start()
{
    LevelDisplaysLink* level = LevelDisplaysLink::current;
    if (level == nullptr)
        return;
    const int32_t teamID = isPlayer ? level->get_currentPlayerTeam() : level->get_currentEnemyTeam();
    const int32_t flags = teamFlag.IsNull() ? 0 : teamFlag.Length();
    // Ids are 1-based: 0 names no team and has no flag.
    if (teamID < 1 || teamID > flags)
        return;
    Ref<CCText> text = get_gameObject()->GetComponentInChildren<CCText>();
    text->set_Text(GetTeamName(teamID, text).c_str());
    get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>()->set_sprite(GetFlag(teamID));
}

std::string Flag::GetTeamName(int32_t teamID, const Ref<CCText>& text) const
{
    const std::string key = HUDScore::FullNameKey(teamID);
    if (key.empty() || HudServicesLink::current == nullptr)
        return key;
    return HudServicesLink::current->Get(key, text, false);
}

Ref<OrvexEngine::Sprite> Flag::GetFlag(int32_t teamID) const
{
    if (teamFlag.IsNull() || teamID < 1 || teamID > teamFlag.Length())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return teamFlag.Get(teamID - 1);
}
} // namespace Game

using Game::Flag;
ORVEX_SCRIPT_CLASS(Flag, kGameImageName, "", "Flag", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(GetFlag);
    ORVEX_FIELD(teamFlag);
    ORVEX_FIELD(isPlayer);
}
