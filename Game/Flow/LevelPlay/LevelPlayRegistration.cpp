#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/LoadingScreen.h"

void RegisterLevelPlayLibrary()
{
    Game::LevelController::StaticClass();
    Game::ExtraTimeController::StaticClass();
    Game::LoadingScreen::StaticClass();
}
