#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/DebugSoccer.h"
#include "Game/Flow/Utilities/LegacyFile.h"

void RegisterGameFlowLibrary()
{
    Game::GameController::StaticClass();
    Game::CupTimeScript::StaticClass();
    Game::LevelInformation::StaticClass();
    Game::LevelTimes::StaticClass();
    Game::LevelSelection::StaticClass();
    Game::AchievementsController::StaticClass();
    Game::HighscoreController::StaticClass();
    Game::DebugSoccer::StaticClass();
    Game::LegacyFile::StaticClass();
    Game::CustomizationController::StaticClass();
    Game::PlayerAppearance::StaticClass();
    Game::CustomizablePart::StaticClass();
    Game::AnimatedCustomizablePart::StaticClass();
}
