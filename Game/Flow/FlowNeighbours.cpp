#include "Game/Flow/FlowNeighbours.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace Game
{
bool LevelControllerLink::shuffleOpponentTeam = false;
LevelControllerLink* LevelControllerLink::current = nullptr;
MenusLink* MenusLink::current = nullptr;
bool LevelSceneLink::userHasNotBoughtExtratime = false;
LevelSceneLink* LevelSceneLink::current = nullptr;
GameServicesLink* GameServicesLink::current = nullptr;

Ref<OrvexEngine::Camera> LevelControllerLink::get_GUICamera() const { return nullptr; }
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_ENUM(Game::LevelState, kGameImageName, "", "LevelState")
ORVEX_SCRIPT_ENUM(Game::IngameMenuState, kGameImageName, "", "IngameMenuState")
