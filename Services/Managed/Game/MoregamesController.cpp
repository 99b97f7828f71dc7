#include "Services/Managed/Game/MoregamesController.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Game/BackendInit.h"

namespace Game
{
void MoregamesController::Update()
{
    if (!InputController::get_ControlBack() && !InputController::get_ControlEnterUp())
        return;
    if (GameController::instance)
        GameController::instance->OnPlayButtonClicked(ScriptString(BackendInit::kMoreGamesModule));
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::MoregamesController, "Game.dll", "Game", "MoregamesController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}
