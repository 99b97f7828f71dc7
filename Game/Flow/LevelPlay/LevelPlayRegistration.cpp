#include "Game/Flow/LevelPlay/LevelPlayRegistration.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/LevelDisplays.h"
#include "Game/Flow/LevelPlay/LoadingScreen.h"
#include "Game/Flow/LevelPlay/SceneTutorials.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialFinger.h"
#include "Game/Flow/LevelPlay/TutorialShootTriggers.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"

void RegisterLevelPlayLibrary()
{
    Game::LevelController::StaticClass();
    Game::ExtraTimeController::StaticClass();
    Game::LoadingScreen::StaticClass();
    Game::Tutorial::StaticClass();
    Game::TutorialController::StaticClass();
    Game::TutorialBase::StaticClass();
    Game::Tutorial_Heavy::StaticClass();
    Game::Tutorial_Mascot::StaticClass();
    Game::Tutorial_4::StaticClass();
    Game::Tutorial_5::StaticClass();
    Game::Tutorial_7::StaticClass();
    Game::Tutorial_8::StaticClass();
    Game::Tutorial_1::StaticClass();
    Game::Tutorial_2::StaticClass();
    Game::TutorialFinger::StaticClass();
    Game::TutorialFingerGamepad::StaticClass();
    // The pick-ups reach the scene's power-up tutorials unless something else was put in their place.
    if (Game::PowerUpTutorialLink::current == nullptr)
        Game::PowerUpTutorialLink::current = &Game::SceneTutorials::Shared();
    // The level's displays and the ball choice reach the level controller through this.
    if (Game::LevelDisplaysLink::current == nullptr)
        Game::LevelDisplaysLink::current = &Game::LevelDisplays::Shared();
}
