#include "tests/Classes/PlayerTestScripts/RadialBarFillScript.h"
#include "Game/Menus/RadialBar.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace Game
{
void RadialBarFill::Start()
{
    GetComponent<RadialBar>()->SetPercentage(fill);
}

ORVEX_SCRIPT_CLASS(RadialBarFill, kGameImageName, "Game", "RadialBarFill", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(fill);
}
} // namespace Game
