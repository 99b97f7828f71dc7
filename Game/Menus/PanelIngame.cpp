#include "Game/Menus/PanelIngame.h"

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PanelIngame;
ORVEX_SCRIPT_CLASS(PanelIngame, kGameImageName, "", "PanelIngame", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnDestroy);
}
