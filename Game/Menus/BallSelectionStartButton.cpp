#include "Game/Menus/BallSelectionStartButton.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/EventDelegate.h"

namespace Game
{
void BallSelectionStartButton::OnButtonUp()
{
    if (!ballSelection)
        throw NullReferenceException("The start button has no ball selection.");
    EventDelegate::New(ballSelection, "SelectBall")->Execute();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::BallSelectionStartButton;
ORVEX_SCRIPT_CLASS(BallSelectionStartButton, kGameImageName, "", "BallSelectionStartButton", Game::ButtonBase,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(ballScrollSelection);
    ORVEX_FIELD(ballSelection);
}
