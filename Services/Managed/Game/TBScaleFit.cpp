#include "Services/Managed/Game/TBScaleFit.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_CLASS(Game::TBScaleFit, "Game.dll", "Game", "TBScaleFit", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
