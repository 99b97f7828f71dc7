#include "Game/Gameplay/Referee.h"
#include <cmath>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/OpponentSounds.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

} // namespace

Referee::Referee() : hit(ScriptArray<OrvexEngine::RaycastHit2D>::New(kViewHits)) {}

Referee::~Referee() = default;

bool Referee::CardShown(const char* card) const
{
    return refereeAnimator && refereeAnimator->GetBool(card);
}

bool Referee::get_shouldLookAtBall() const
{
    return lookAtBall && !CardShown("redCard") && !CardShown("yellowCard");
}

float Referee::get_hitAnimationDuration() const
{
    if (CardShown("yellowCard"))
        return kYellowCardSeconds;
    if (CardShown("redCard"))
        return kRedCardSeconds;
    if (g_myMovement && g_myMovement->get_moveState() != MoveState::NONE)
        DebugQRT::LogError(ScriptString("Enemy Ref returning default value"));
    return kHitAnimationDuration;
}

void Referee::Start()
{
    Enemy::Start();
    refereeAnimator = GetComponentInChildren<OrvexEngine::Animator>();
}

void Referee::Update()
{
    Enemy::Update();
    for (int32_t i = 0; i < hit.Length(); ++i)
        hit.Set(i, OrvexEngine::RaycastHit2D());
    const Vector3 p = get_transform()->get_position();
    const float facing = get_transform()->get_localScale().x;
    OrvexEngine::Physics2D::LinecastNonAlloc(Vector2(p.x, p.y + kViewHeight),
                                             Vector2(p.x + kViewLength * facing, p.y + kViewHeight), hit, enemyLayers);
}

void Referee::InformEnemyKilled(const Ref<Enemy>& _enemy)
{
    if (!_enemy)
        return;
    for (int32_t i = 0; i < hit.Length(); ++i)
    {
        Ref<OrvexEngine::Transform> seen = hit.Get(i).get_transform();
        if (!seen || seen->GetComponent<Enemy>().Get() != _enemy.Get())
            continue;
        if (!CardShown("redCard"))
            BanPlayer();
    }
}

void Referee::BanPlayer()
{
    LevelPlayLink* level = LevelPlayLink::current;
    if (level == nullptr || level->GetFirstPlayerID() == level->GetLastPlayerID())
        return;
    if (ball && ball->get_ballType() == BallType::DECEPTION)
        return;
    // Every footballer has left play: nobody to ban, nothing to show.
    Ref<PlayerController> footballer = level->get_lastPlayer();
    if (!footballer)
        return;
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->SwitchCameraType(kRefereeCameraType);
    if (OpponentCameraLink::current != nullptr)
        OpponentCameraLink::current->StartRefereeCamera(this, footballer);
    SaveMoveState();
    TurnToPlayer(footballer);
    if (refereeAnimator)
    {
        refereeAnimator->SetBool("redCard", true);
        refereeAnimator->SetBool("yellowCard", false);
    }
    SetHitAnimationRunning();
    footballer->GetBanned();
}

void Referee::TurnToPlayer(const Ref<PlayerController>& _player)
{
    if (!_player || !myFollowPosition)
        return;
    Ref<OrvexEngine::Transform> body = myFollowPosition->get_transform();
    const Vector3 scale = body->get_localScale();
    const float playerX = _player->get_transform()->get_position().x;
    const float bodyX = body->get_position().x;
    if (playerX < bodyX && scale.x != -1.0f)
        body->set_localScale(Vector3(-1.0f, scale.y, scale.z));
    else if (playerX > bodyX && scale.x != 1.0f)
        body->set_localScale(Vector3(1.0f, scale.y, scale.z));
}

void Referee::SaveMoveState()
{
    if (CardShown("redCard") || CardShown("yellowCard"))
        return;
    lastMoveState = g_myMovement ? g_myMovement->get_moveState() : MoveState::NONE;
}

void Referee::SetShootThroughAble(bool _state)
{
    if (Ref<OrvexEngine::BoxCollider2D> box = FigureCollider())
        box->set_isTrigger(_state);
}

void Referee::BallCollision(const Ref<OrvexEngine::GameObject>& _hitObject)
{
    Ref<BallBase> hitBall = _hitObject ? _hitObject->GetComponent<BallBase>() : nullptr;
    const bool destruction = myHitType == HitType::BALL && hitBall &&
                             hitBall->powerupType == PowerUpType::T_POWERUP_DESTRUCTION;
    if (myHitType == HitType::STONE || destruction)
    {
        if (Ref<OrvexEngine::BoxCollider2D> box = FigureCollider())
            box->set_isTrigger(true);
        Ref<OrvexEngine::Rigidbody2D> body = _hitObject->GetComponent<OrvexEngine::Rigidbody2D>();
        Burst(body ? body->get_velocity() : Vector2::get_zero(), _hitObject);
        return;
    }
    if (LevelPlayLink::current != nullptr)
        TurnToPlayer(LevelPlayLink::current->get_lastPlayer());
    SaveMoveState();
    if (refereeAnimator && !CardShown("redCard"))
        refereeAnimator->SetBool("yellowCard", true);
    if (hitBall && hitBall->powerupType == PowerUpType::T_POWERUP_NONE)
    {
        DebugQRT::Log(ScriptValue(ScriptString("Spiked Ball!")));
        SetHitAnimationRunning();
        hitBall->SpikedBall();
    }
}

void Referee::Die(Vector3 burstVelocity, Vector3 burstPosition)
{
    if (dead)
        return;
    LevelPlayLink* level = LevelPlayLink::current;
    if (level != nullptr)
        level->RemoveRefereeFromList(this);
    Enemy::Die(burstVelocity, burstPosition);
    if (level != nullptr)
    {
        for (const Ref<PlayerController>& footballer : level->GetAllPlayers())
        {
            if (footballer)
                footballer->CancelBan(get_gameObject());
        }
    }
    GameController::UpdateLocalAchievementProgress(ScriptString("ownrules"), 1.0f);
    if (OpponentCameraLink* cameras = OpponentCameraLink::current)
    {
        if (cameras->RefereeCameraActive())
            cameras->EndRefereeCamera();
    }
}

// ---- the referee's animation events and view field ----

void RefereeAnimation::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    attachedReferee = parent ? parent->GetComponent<Referee>() : nullptr;
    animator = GetComponent<OrvexEngine::Animator>();
}

void RefereeAnimation::RedCardAnimationFinished()
{
    if (animator)
        animator->SetBool("redCard", false);
    if (attachedReferee)
        attachedReferee->DisableHitAnimationRunning();
}

void RefereeAnimation::YellowCardAnimationFinished()
{
    if (animator)
        animator->SetBool("yellowCard", false);
}

void RefereeAnimation::ForwardFallingAnimationFinished()
{
    if (attachedReferee)
        attachedReferee->FallingAnimationFinished();
}

void RefereeAnimation::PlaySound(RefereeSound sound)
{
    PlayOpponentSound(sound == RefereeSound::WHISTLE ? whistle : grumple, volume);
}

void AnimationListenerReferee::PlaySound(RefereeSound sound)
{
    if (sound == RefereeSound::WHISTLE)
        PlayRandomOpponentSound(whistle, volume);
}

void RefereeViewField::Start() { myRenderer = GetComponent<OrvexEngine::SpriteRenderer>(); }

void RefereeViewField::Update()
{
    if (myRenderer)
        myRenderer->set_sortingOrder(-1);
    timer += 2.0f * OrvexEngine::Time::get_deltaTime();
    const Vector3 angles = get_transform()->get_localEulerAngles();
    get_transform()->set_localEulerAngles(Vector3(angles.x, angles.y, kSwayDegrees * std::sin(timer)));
}

void RefereeViewField::RedCardOverlay()
{
    if (!myRenderer)
        return;
    const OrvexEngine::Color old = myRenderer->get_color();
    myRenderer->set_color(OrvexEngine::Color(old.r, old.b * 0.5f, old.g * 0.5f, 1.0f));
}
} // namespace Game

using Game::AnimationListenerReferee;
using Game::Referee;
using Game::RefereeAnimation;
using Game::RefereeViewField;
ORVEX_SCRIPT_ENUM(Game::RefereeAnimation::RefereeSound, kGameImageName, "", "RefereeAnimation/RefereeSound")
ORVEX_SCRIPT_ENUM(Game::AnimationListenerReferee::RefereeSound, kGameImageName, "", "AnimationListenerReferee/RefereeSound")
ORVEX_SCRIPT_CLASS(Referee, kGameImageName, "", "Referee", Game::Enemy, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(InformEnemyKilled);
    ORVEX_METHOD(SaveMoveState);
    ORVEX_METHOD(SetLastMoveState);
    ORVEX_METHOD(BanPlayer);
    ORVEX_METHOD(TurnToPlayer);
    ORVEX_FIELD(enemyLayers);
    ORVEX_FIELD(refereeAnimator);
    ORVEX_FIELD(lastMoveState);
}
ORVEX_SCRIPT_CLASS(RefereeAnimation, kGameImageName, "", "RefereeAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(RedCardAnimationFinished);
    ORVEX_METHOD(YellowCardAnimationFinished);
    ORVEX_METHOD(ForwardFallingAnimationFinished);
    ORVEX_METHOD(PlaySound);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(grumple);
    ORVEX_FIELD(whistle);
}
ORVEX_SCRIPT_CLASS(AnimationListenerReferee, kGameImageName, "", "AnimationListenerReferee", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(PlaySound);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(whistle);
}
ORVEX_SCRIPT_CLASS(RefereeViewField, kGameImageName, "", "RefereeViewField", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(RedCardOverlay);
    ORVEX_FIELD(timer);
}
