#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/PlayerHandleCollisions.h"
#include "Game/Gameplay/PlayerTouchArea.h"
#include "Game/Gameplay/Stone.h"

void RegisterGameplayLibrary()
{
    Game::BallBase::StaticClass();
    Game::NormalBall::StaticClass();
    Game::Stone::StaticClass();
    Game::PlayerController::StaticClass();
    Game::PlayerHandleCollisions::StaticClass();
    Game::PlayerTouchArea::StaticClass();
    Game::PlayerAnimation::StaticClass();
    Game::Goal::StaticClass();
}
