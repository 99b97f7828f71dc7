#include "Services/Managed/Game/ButtonVSSuperSonic.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/EventDelegate.h"

namespace Game
{
void ButtonVSSuperSonic::OnButtonStart()
{
    maxScale = 0.9f;
    targetScale = 0.9f;
}

void ButtonVSSuperSonic::OnButtonUp()
{
    if (CallOnButtonClick)
        CallOnButtonClick->Execute();
    buttonIsEnabled = false;
}
} // namespace Game

using Game::ButtonVSSuperSonic;
ORVEX_SCRIPT_CLASS(ButtonVSSuperSonic, kGameImageName, "", "ButtonVSSuperSonic", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(CallOnButtonClick);
}
