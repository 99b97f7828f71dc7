#include "Game/Gameplay/PlayerController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BalancingScript.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/AudioClip.h"

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void IgnoreDeath(Ref<GameObject>) {}

LevelState CurrentLevelState()
{
    return LevelControllerLink::current != nullptr ? LevelControllerLink::current->get_currentState() : LevelState::INTRO;
}
} // namespace

PlayerAction PlayerController::OnDeath;

void PlayerController::Awake()
{
    OnDeath.Clear();
    static const PlayerAction::Handler shared = PlayerAction::Of<&IgnoreDeath>();
    OnDeath.Add(shared);
}

void PlayerController::Start()
{
    myTransform = get_transform();
    Ref<Transform> parent = myTransform->get_parent();
    myRigidbody = parent ? parent->GetComponent<OrvexEngine::Rigidbody2D>() : nullptr;
    playerAnimation = GetComponentInChildren<PlayerAnimation>();
    currentBall = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_ball() : nullptr;
    Ref<Transform> fx = myTransform->FindChild("HitImpactFX");
    hitImpactFX = fx ? fx->get_gameObject() : nullptr;
    if (EffectsLink::current != nullptr)
        myLimbs = EffectsLink::current->FindLimbs(get_gameObject());
}

void PlayerController::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (keepingBall || !col->CompareTag("Ball"))
        return;
    if (playerAnimation)
        playerAnimation->PickupFoot();
    TakeBall(col->get_gameObject());
}

void PlayerController::TakeBall(const Ref<GameObject>& m_ball)
{
    const LevelState state = CurrentLevelState();
    if (keepingBall || state == LevelState::GOAL)
        return;
    Ref<BallBase> ballScript = m_ball ? m_ball->GetComponent<BallBase>() : nullptr;
    if (ballScript && ballScript->ballIsSpiked)
        return;
    ball = m_ball;
    if (ballScript && ballScript->get_ballType() == BallType::DECEPTION &&
        ballScript->powerupType == PowerUpType::T_POWERUP_DESTRUCTION)
    {
        if (Ref<OrvexEngine::CircleCollider2D> circle = m_ball->GetComponent<OrvexEngine::CircleCollider2D>())
            circle->set_enabled(false);
    }
    if (state == LevelState::GAMEOVER || !m_ball)
        return;
    keepingBall = true;
    if (OpponentsLink::current != nullptr)
        OpponentsLink::current->ResetKilledOneShot();
    if (state != LevelState::INTRO && state != LevelState::TUTORIAL && LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetState(LevelState::IDLE);
    const float side = OrvexEngine::Mathf::Sign(myTransform->get_position().x - m_ball->get_transform()->get_position().x);
    myTransform->set_localScale(side == 1.0f ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
    if (Ref<OrvexEngine::Rigidbody2D> ballBody = m_ball->GetComponent<OrvexEngine::Rigidbody2D>())
        ballBody->set_velocity(Vector2::get_zero());
    if (ballScript)
        ballScript->keeperBounce = false;
    ChangeBallKeepingPosition();
    if (playerAnimation)
        playerAnimation->PickupFoot();
    if (LevelPlayLink* level = LevelPlayLink::current)
    {
        const int32_t before = level->GetLastPlayerID();
        level->SetCurrentPlayer(playerId);
        if (before != playerId)
            InputController::ResetGamePadPosition();
    }
}

void PlayerController::ChangeBallKeepingPosition()
{
    if (!ball)
        return;
    Ref<BallBase> ballScript = ball->GetComponent<BallBase>();
    if (!ballScript)
        return;
    Vector3 keep = myTransform->get_position();
    const bool facingLeft = myTransform->get_localScale().x == -1.0f;
    keep.x += facingLeft ? ballKeepPositionOffset.x : -ballKeepPositionOffset.x;
    keep.y += ballKeepPositionOffset.y;
    keep.z += ballKeepPositionOffset.z;
    ballScript->KeepBallInPosition(true, keep);
}

void PlayerController::ChangeBallKeepingPosition(bool) { ChangeBallKeepingPosition(); }

void PlayerController::FaceAim()
{
    Vector3 aim;
    if (InputController::get_useGamepad() || InputController::get_useAnalogPad() ||
        InputController::CompareControlState(ControlState::MOUSE_RELATIVE))
    {
        aim = InputController::get_IngamePadPosition();
    }
    else if (InputController::CompareControlState(ControlState::DIRECT))
    {
        const Vector2 world =
            SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(), InputController::TouchPosition(0));
        aim = Vector3(world.x, world.y, 0.0f);
    }
    else
    {
        return;
    }
    const Vector3 scale = myTransform->get_localScale();
    if (aim.x > myTransform->get_position().x)
    {
        if (scale.x != 1.0f)
            myTransform->set_localScale(Vector3(1.0f, scale.y, scale.z));
    }
    else if (scale.x != -1.0f)
    {
        myTransform->set_localScale(Vector3(-1.0f, scale.y, scale.z));
    }
}

void PlayerController::LateUpdate()
{
    if (isOnPlatform && myRigidbody && myRigidbody->get_velocity().y < -0.5f)
        isOnPlatform = false;
    if (die)
    {
        const Vector3 position = myTransform->get_position();
        Die(Vector3::get_zero(), Vector2(position.x, position.y));
        return;
    }
    if (keepingBall)
    {
        InputController::UpdateGamePadPosition();
        const bool idleInput = !InputController::TouchDown(0) && !InputController::Touching(0) &&
                               !InputController::get_useGamepad() &&
                               !InputController::CompareControlState(ControlState::MOUSE_RELATIVE);
        if (!idleInput && CurrentLevelState() == LevelState::DRAG && LevelInformation::instance &&
            LevelInformation::instance->GetCurrentGametimeAsFloat() > 0.0f)
            FaceAim();
        ChangeBallKeepingPosition(true);
    }
    if (mIsGettingAttacked)
    {
        isGettingAttackedTimer += OrvexEngine::Time::get_deltaTime();
        if (isGettingAttackedTimer > kAttackFlagSeconds)
            mIsGettingAttacked = false;
    }
}

void PlayerController::ResetAfterShot()
{
    if (CurrentLevelState() == LevelState::GOAL)
        return;
    if (LevelPlayLink::current != nullptr)
        LevelPlayLink::current->ClearCurrentPlayer();
    keepingBall = false;
    if (playerAnimation)
        playerAnimation->ResetPickupFoot();
    if (ball)
    {
        if (Ref<BallBase> ballScript = ball->GetComponent<BallBase>())
            ballScript->KeepBallInPosition(false, myTransform->get_position() + ballKeepPositionOffset);
    }
}

void PlayerController::Die(Vector3 burstVelocity, Vector2 burstPoint)
{
    // Once only: the body goes at the end of the frame, and a second hit in it finds him gone.
    if (m_Dead)
        return;
    m_Dead = true;
    die = false;
    Ref<GameObject> self = get_gameObject();
    LeaveBalancingPlatform();
    OnDeath.Invoke(self);
    if (hitImpactFX)
    {
        hitImpactFX->SetActive(true);
        hitImpactFX->get_transform()->set_parent(nullptr);
    }
    if (EffectsLink::current != nullptr)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& limb : myLimbs)
        {
            if (!limb)
                continue;
            limb->get_gameObject()->set_layer(15);
            EffectsLink::current->RemoveLimb(limb, Vector2(burstVelocity.x, burstVelocity.y), burstPoint);
        }
    }
    LevelPlayLink* level = LevelPlayLink::current;
    if (level != nullptr)
        level->RemovePlayerFromList(playerId);
    if (keepingBall)
    {
        keepingBall = false;
        if (level != nullptr)
            level->ResetBall();
        InputController::ResetGamePadPosition();
        if (Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::instance)
            pad->ResetPad();
        if (level != nullptr)
            level->DragOnPlayer(level->GetCurrentPlayer());
    }
    Ref<Transform> parent = myTransform->get_parent();
    OrvexEngine::Object::Destroy(parent ? parent->get_gameObject() : self);
}

// His weight leaves the see-saw with him: the platform carries the body, or the controller
// itself when it stands there without one.
void PlayerController::LeaveBalancingPlatform()
{
    Ref<Transform> parent = myTransform->get_parent();
    if (!get_gameObject()->CompareTag("Player"))
    {
        if (Ref<BalancingScript> platform = parent ? parent->GetComponent<BalancingScript>() : nullptr)
            platform->UnregisterGameObjectOnBalancePlatform(get_gameObject());
        return;
    }
    Ref<Transform> grandparent = parent ? parent->get_parent() : nullptr;
    if (Ref<BalancingScript> platform = grandparent ? grandparent->GetComponent<BalancingScript>() : nullptr)
        platform->UnregisterGameObjectOnBalancePlatform(parent->get_gameObject());
}

void PlayerController::GetBanned()
{
    if (playerAnimation)
        playerAnimation->Ban();
}

void PlayerController::CancelBan(const Ref<GameObject>&)
{
    if (playerAnimation)
        playerAnimation->CancelBan();
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->CancelRefereeCamera();
}

Ref<PlayerAnimation> PlayerController::GetAnimation() const { return playerAnimation; }

bool PlayerController::CheckFalling() const { return playerAnimation && playerAnimation->CheckFalling(); }

void PlayerController::Strike()
{
    if (!CheckFalling())
        StartCoroutine(WaitForEnemyBursted());
}

ScriptCoroutine PlayerController::WaitForEnemyBursted()
{
    co_yield ::WaitForSeconds{kStrikeDelay};
    if (playerAnimation)
        playerAnimation->Strike();
}

void PlayerController::UpdateArrowStatus(bool value)
{
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->ShowArrow(get_gameObject(), !value);
}

void PlayerController::set_isGettingAttacked(bool value)
{
    if (value && !mIsGettingAttacked)
        isGettingAttackedTimer = 0.0f;
    mIsGettingAttacked = value;
}
} // namespace Game

using Game::PlayerController;
ORVEX_SCRIPT_CLASS(PlayerController, kGameImageName, "", "PlayerController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(TakeBall);
    ORVEX_METHOD(ResetAfterShot);
    ORVEX_METHOD_OVERLOAD(ChangeBallKeepingPosition, void (PlayerController::*)());
    ORVEX_METHOD_OVERLOAD(ChangeBallKeepingPosition, void (PlayerController::*)(bool));
    ORVEX_METHOD(Die);
    ORVEX_METHOD(GetBanned);
    ORVEX_METHOD(CancelBan);
    ORVEX_METHOD(Strike);
    ORVEX_METHOD(WaitForEnemyBursted);
    ORVEX_METHOD(CheckFalling);
    ORVEX_METHOD(GetAnimation);
    ORVEX_METHOD(getKeepingBall);
    ORVEX_METHOD(GetPlayerId);
    ORVEX_METHOD(SetPlayerId);
    ORVEX_METHOD(UpdateArrowStatus);
    ORVEX_METHOD(get_isGettingAttacked);
    ORVEX_METHOD(set_isGettingAttacked);
    ORVEX_METHOD(get_isOnPlatform);
    ORVEX_METHOD(set_isOnPlatform);
    ORVEX_METHOD(SetPlayerIsOnPlatform);
    ORVEX_METHOD(get_BallKeepPositionOffset);
    ORVEX_METHOD(set_BallKeepPositionOffset);
    ORVEX_FIELD(playerId);
    ORVEX_FIELD(kickSounds);
    ORVEX_FIELD(ballKeepPositionOffset);
    ORVEX_FIELD(die);
}
