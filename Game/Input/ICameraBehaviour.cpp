#include "Game/Input/ICameraBehaviour.h"

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ICameraBehaviour;
ORVEX_SCRIPT_CLASS(ICameraBehaviour, kGameImageName, "", "ICameraBehaviour", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
}
