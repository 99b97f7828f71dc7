#include "Game/Input/GameInputRegistration.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/HudAnalogPadRelative_Scroll.h"
#include "Game/Input/InputController.h"
#include "Game/Input/ScreenInfo.h"

void RegisterGameInputLibrary()
{
    Game::InputController::StaticClass();
    Game::ScreenInfo::StaticClass();
    Game::GUICamera::StaticClass();
    Game::HudAnalogPadRelative::StaticClass();
    Game::HudAnalogPadRelative_Scroll::StaticClass();
}
