#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Gameplay/AnimationListenerEnemy.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/BalancePlatforms.h"
#include "Game/Gameplay/BalancingCollider.h"
#include "Game/Gameplay/BalancingScript.h"
#include "Game/Gameplay/BalloonWobble.h"
#include "Game/Gameplay/Collectable.h"
#include "Game/Gameplay/DestroyablePlatform.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAnimation.h"
#include "Game/Gameplay/EnemyAttachment.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyHead.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/EnemyOutIndicator.h"
#include "Game/Gameplay/CollisionDetectionWithPlayer.h"
#include "Game/Gameplay/CollisionDetectionWithTile.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/InertiaCalculator.h"
#include "Game/Gameplay/InfluenceablePlatform.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/Mascot.h"
#include "Game/Gameplay/MoveFollowers.h"
#include "Game/Gameplay/MovingPlatform.h"
#include "Game/Gameplay/Platform.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/PlayerHandleCollisions.h"
#include "Game/Gameplay/PlayerTouchArea.h"
#include "Game/Gameplay/PowerUp.h"
#include "Game/Gameplay/Referee.h"
#include "Game/Gameplay/SceneCloseUpCameras.h"
#include "Game/Gameplay/SceneOpponents.h"
#include "Game/Gameplay/ScenePlatforms.h"
#include "Game/Gameplay/RandomHeadAnimation.h"
#include "Game/Gameplay/Rigidbody2DSleeping.h"
#include "Game/Gameplay/SpikeCollision.h"
#include "Game/Gameplay/Stone.h"
#include "Game/Gameplay/Tile.h"
#include "Game/Gameplay/TriggerAnimation.h"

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
    Game::Enemy::StaticClass();
    Game::EnemyHeavy::StaticClass();
    Game::Mascot::StaticClass();
    Game::MascotAnimationController::StaticClass();
    Game::Keeper::StaticClass();
    Game::AnimationListenerGoalie::StaticClass();
    Game::KeeperForwardAnimation::StaticClass();
    Game::Referee::StaticClass();
    Game::RefereeAnimation::StaticClass();
    Game::AnimationListenerReferee::StaticClass();
    Game::RefereeViewField::StaticClass();
    Game::EnemyMovement::StaticClass();
    Game::EnemyFollowPosition::StaticClass();
    Game::EnemyAttack::StaticClass();
    Game::AnimationListenerEnemy::StaticClass();
    Game::EnemyAnimation::StaticClass();
    Game::RandomHelmet::StaticClass();
    Game::EnemyAttachment::StaticClass();
    Game::HelmetAttachment::StaticClass();
    Game::EnemyHead::StaticClass();
    Game::EnemyOutIndicator::StaticClass();
    Game::InertiaCalculator::StaticClass();
    Game::CollisionDetectionWithPlayer::StaticClass();
    Game::CollisionDetectionWithTile::StaticClass();
    Game::RandomHeadAnimation::StaticClass();
    Game::Rigidbody2DSleeping::StaticClass();
    Game::Tile::StaticClass();
    Game::TriggerAnimation::StaticClass();
    Game::PowerUp::StaticClass();
    Game::Collectable::StaticClass();
    Game::BalloonWobble::StaticClass();
    Game::BalancePlatforms::StaticClass();
    Game::BalancingScript::StaticClass();
    Game::BalancingCollider::StaticClass();
    Game::MovingPlatform::StaticClass();
    Game::QRT::Platform::StaticClass();
    Game::MoveWithBall::StaticClass();
    Game::MoveWithEnemy::StaticClass();
    Game::QRT::InfluenceablePlatform::StaticClass();
    Game::QRT::InflPlatform_Collider::StaticClass();
    Game::SpikeCollision::StaticClass();
    Game::DestroyablePlatform::StaticClass();
    Game::DestroyablePlatformColliderHolder::StaticClass();
    // The level's opponents are the scene's own unless something else was put in their place.
    if (Game::OpponentsLink::current == nullptr)
        Game::OpponentsLink::current = &Game::SceneOpponents::Shared();
    if (Game::OpponentCameraLink::current == nullptr)
        Game::OpponentCameraLink::current = &Game::SceneCloseUpCameras::Shared();
    if (Game::OpponentPlatformsLink::current == nullptr)
        Game::OpponentPlatformsLink::current = &Game::ScenePlatforms::Shared();
}
