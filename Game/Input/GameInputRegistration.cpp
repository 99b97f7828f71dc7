#include "Game/Input/GameInputRegistration.h"
#include "Game/Input/InputController.h"

void RegisterGameInputLibrary()
{
    Game::InputController::StaticClass();
}
