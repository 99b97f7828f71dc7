#include "Game/Gameplay/Enemy.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/EnemyAttachment.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/OpponentSounds.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/Referee.h"
#include "Game/Gameplay/Stone.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void IgnoreEnemy(Ref<GameObject>) {}
void IgnoreState(bool) {}

bool LevelIsOver()
{
    if (LevelControllerLink::current == nullptr)
        return false;
    const LevelState state = LevelControllerLink::current->get_currentState();
    return state == LevelState::GOAL || state == LevelState::GAMEOVER;
}

Ref<GameObject> Child(const Ref<Transform>& parent, const char* name)
{
    Ref<Transform> child = parent ? parent->Find(name) : nullptr;
    return child ? child->get_gameObject() : nullptr;
}

void Detach(const Ref<GameObject>& object)
{
    if (object)
        object->get_transform()->set_parent(nullptr);
}
} // namespace

int32_t Enemy::timeBonus[5] = {3, 5, 0, 0, -5};
uint8_t Enemy::enemysKilledOneShot = 0;
EnemyAction Enemy::OnStaticDeath;
EnemyStateAction Enemy::OnCreate;

Enemy::Enemy() = default;

Enemy::~Enemy() = default;

Ref<EnemyMovement> Enemy::get_myMovement() const { return g_myMovement; }

Ref<EnemyAttack> Enemy::get_myAttack() const { return g_myAttack; }

bool Enemy::get_isStunned() const
{
    return hitAnimationRunning || (myFollowPosition && myFollowPosition->get_currentlyFalling());
}

float Enemy::get_stunnedTimeAfterLanding() const
{
    return enemyType == EnemyType::HEAVY || enemyType == EnemyType::REFEREE ? 1.1f : 1.0f;
}

int8_t Enemy::get_lookDirection() const
{
    if (!myFollowPosition)
        return -1;
    return myFollowPosition->get_transform()->get_localScale().x > 0.0f ? 1 : -1;
}

Ref<OrvexEngine::BoxCollider2D> Enemy::FigureCollider() const
{
    return GetComponent<OrvexEngine::BoxCollider2D>();
}

// ---- engine callbacks ----

void Enemy::Awake()
{
    myTransform = get_transform();
    animator = nullptr;
    if (Ref<GameObject> holder = Child(myTransform, "PlayerHolder"))
        animator = holder->GetComponent<OrvexEngine::Animator>();
    // Subscribers come after every opponent's Awake: the level controller in its Start.
    static const EnemyAction::Handler noDeath = EnemyAction::Of<&IgnoreEnemy>();
    static const EnemyStateAction::Handler noCreate = EnemyStateAction::Of<&IgnoreState>();
    OnStaticDeath.Clear();
    OnStaticDeath.Add(noDeath);
    OnCreate.Clear();
    OnCreate.Add(noCreate);
}

void Enemy::Start()
{
    MoveMyHeadOutside();
    SetEnemyType();
    canFall = true;
    EffectsLink* effects = EffectsLink::current;
    myLimbs = effects != nullptr ? effects->FindLimbs(get_gameObject()) : std::vector<Ref<OrvexEngine::MonoBehaviour>>{};
    attachments.clear();
    const ScriptArray<Ref<EnemyAttachment>> parts = GetComponentsInChildren<EnemyAttachment>();
    for (int32_t i = 0; i < parts.Length(); ++i)
        attachments.push_back(parts.Get(i));
    if (Ref<Transform> parent = myTransform->get_parent())
    {
        g_myMovement = parent->GetComponent<EnemyMovement>();
        g_myAttack = parent->GetComponent<EnemyAttack>();
    }
    hitImpactFX = Child(myTransform, "HitImpactFX");
    const bool hasPopup = !IsKind(EnemyType::REFEREE) && !IsKind(EnemyType::KEEPER);
    if (hasPopup && timePopup_prefab)
    {
        timePopup = OrvexEngine::Object::Instantiate(timePopup_prefab);
        if (Ref<GameObject> holder = Child(myTransform, "TimePopupHolder"))
            timePopup->get_transform()->set_parent(holder->get_transform());
        timePopup->get_transform()->set_localPosition(Vector3::get_zero());
        if (OpponentHudLink::current != nullptr)
            OpponentHudLink::current->SetPopupTime(timePopup, enemyType);
    }
    LevelPlayLink* level = LevelPlayLink::current;
    ball = level != nullptr ? level->get_ball() : nullptr;
    if (OpponentEffectsLink* opponentEffects = OpponentEffectsLink::current)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& limb : myLimbs)
            opponentEffects->SetLimbEnemy(limb, this);
    }
    if (ball)
        ball->add_OnEnemyCollidersOff(NotifyCollidersDelegate::Of<&Enemy::OnCollidersOff>(this));
    if (!OnCreate.IsEmpty())
        OnCreate(requiredForGoal);
    if (hasPopup && timePopup)
    {
        Ref<GameObject> text = Child(timePopup->get_transform(), "TimeText");
        timePopupText = text ? text->GetComponent<CCText>() : nullptr;
    }
    InitFollowPosition();
}

void Enemy::MoveMyHeadOutside()
{
    if (!myHead)
        return;
    const int32_t spot = LevelPlayLink::current != nullptr ? LevelPlayLink::current->AddEnemyHeadTransform() : 1;
    Ref<Transform> head = myHead->get_transform();
    head->set_position(Vector3(-float(spot), 0.0f, 0.0f));
    head->set_parent(nullptr);
}

void Enemy::InitFollowPosition()
{
    if (IsKind(EnemyType::KEEPER))
        return;
    if (!myFollowPosition)
    {
        DebugQRT::LogError(ScriptString("The Enemy: " + std::string(get_gameObject()->get_name().View()) +
                                        " has not followPosition GameObject attached. Please fix."));
        return;
    }
    myFollowPosition->myEnemy = this;
    myFollowPosition->Init();
    myFollowPosition->get_transform()->set_parent(nullptr);
    myTransform->set_parent(nullptr);
}

void Enemy::Update()
{
    if (IsKind(EnemyType::NORMAL) && animator)
        animator->SetInteger("provokeState", OrvexEngine::Random::Range(0, 6));
    if (hitAnimationRunning)
    {
        hitAnimationTimer -= OrvexEngine::Time::get_deltaTime();
        if (hitAnimationTimer <= 0.0f)
            HitAnimationRunningFinished();
    }
}

void Enemy::LateUpdate()
{
    if (hitCooldown > 0.0f)
        hitCooldown -= 1.0f;
    if (hitCooldown <= 0.0f && !canHit)
        canHit = true;
    if (IsKind(EnemyType::KEEPER) || !myFollowPosition)
        return;
    Ref<Transform> body = myFollowPosition->get_transform();
    const Vector3 target = body->get_position();
    if ((myTransform->get_position() - target).get_sqrMagnitude() >= 1e-10f)
        myTransform->set_position(target);
    const float bodyScale = body->get_localScale().x;
    const Vector3 own = myTransform->get_localScale();
    if (own.x != bodyScale)
        myTransform->set_localScale(Vector3(bodyScale, own.y, 1.0f));
}

void Enemy::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    if (col)
        HandleHit(col->get_collider());
}

void Enemy::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col) { HandleHit(col); }

void Enemy::OnDestroy()
{
    // Gone without dying (the scene ends): the ball no longer calls on it.
    if (ball && !dead)
        ball->remove_OnEnemyCollidersOff(NotifyCollidersDelegate::Of<&Enemy::OnCollidersOff>(this));
    if (IsKind(EnemyType::KEEPER) || !myFollowPosition)
        return;
    // The body may already be gone with the scene.
    if (Ref<GameObject> body = myFollowPosition->get_gameObject())
        OrvexEngine::Object::Destroy(body);
}

// ---- hits ----

void Enemy::HandleHit(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!canHit || !col)
        return;
    Ref<GameObject> other = col->get_gameObject();
    if (!other)
        return;
    const bool isBall = other->CompareTag("Ball");
    if (!isBall && !other->CompareTag("Stone"))
        return;
    if (!other->GetComponent<OrvexEngine::Rigidbody2D>())
        return;
    if (isBall)
    {
        Ref<BallBase> hitBall = other->GetComponent<BallBase>();
        if ((hitBall && hitBall->keeperBounce) || (!hitBall && ball && ball->keeperBounce))
            return;
    }
    myHitType = isBall ? HitType::BALL : HitType::STONE;
    if (!isBall && !IsKind(EnemyType::KEEPER))
    {
        if (Ref<Stone> stone = other->GetComponent<Stone>())
            stone->SetValuesForCol();
    }
    BallCollision(other);
}

void Enemy::BallCollision(const Ref<GameObject>& _hitObject)
{
    canHit = false;
    hitCooldown = float(kHitCooldownFrames);
    Ref<OrvexEngine::Rigidbody2D> body = _hitObject ? _hitObject->GetComponent<OrvexEngine::Rigidbody2D>() : nullptr;
    const Vector2 velocity = body ? body->get_velocity() : Vector2::get_zero();
    if (myHitType == HitType::BALL && !(velocity.get_magnitude() > burstThreshold))
        return;
    SoccerUtilities::PlayVibration(kVibrationId);
    if (hitImpactFX)
        hitImpactFX->SetActive(true);
    const HitType hitBy = myHitType;
    Burst(velocity, _hitObject);
    if (hitPoints > 0)
        return;
    if (hitBy == HitType::BALL && LevelPlayLink::current != nullptr)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& watcher : LevelPlayLink::current->get_referees())
        {
            if (Ref<Referee> referee{dynamic_cast<Referee*>(watcher.Get())})
                referee->InformEnemyKilled(this);
        }
    }
    if (hitImpactFX)
    {
        if (OpponentEffectsLink::current != nullptr)
            OpponentEffectsLink::current->DestroyWobbleAtEnd(hitImpactFX);
        Detach(hitImpactFX);
    }
    if (!LevelIsOver() && !IsKind(EnemyType::REFEREE) && !IsKind(EnemyType::KEEPER))
        ReleaseTimePopup();
    if (body)
    {
        if (hitBy == HitType::STONE)
            body->set_velocity(velocity * 0.95f);
        else if (!IsKind(EnemyType::KEEPER))
            body->set_velocity(velocity * 0.7f);
    }
}

void Enemy::Burst(Vector2 burstVelocity, const Ref<GameObject>& burstObject)
{
    if (myHitType == HitType::BALL)
    {
        Ref<BallBase> hitBall = burstObject ? burstObject->GetComponent<BallBase>() : nullptr;
        if (!hitBall)
            hitBall = ball;
        const bool destruction = hitBall && hitBall->powerupType == PowerUpType::T_POWERUP_DESTRUCTION;
        if (!destruction)
            --hitPoints;
        else if (!IsKind(EnemyType::KEEPER))
            hitPoints = 0;
        else
        {
            LevelPlayLink* level = LevelPlayLink::current;
            if (level != nullptr && level->GetKillCounter() == level->GetRequiredKills())
                hitPoints = 0;
            else
                --hitPoints;
        }
    }
    else if (myHitType == HitType::STONE)
    {
        hitPoints = 0;
        for (const Ref<EnemyAttachment>& part : attachments)
        {
            if (part)
                part->Remove(-burstVelocity);
        }
        attachments.clear();
    }
    if (hitPoints < 1)
    {
        if (myHitType == HitType::BALL && LevelPlayLink::current != nullptr)
        {
            if (Ref<PlayerController> last = LevelPlayLink::current->get_lastPlayer())
                last->Strike();
        }
        const Vector3 at = burstObject ? burstObject->get_transform()->get_position() : myTransform->get_position();
        Die(Vector3(burstVelocity.x, burstVelocity.y, 0.0f), at);
        PlayOpponentSound(dieSound, 0.5f);
        return;
    }
    if (hitPoints == 1)
        EnemyAlmostDeadAction();
    if (!attachments.empty())
    {
        if (attachments.front())
            attachments.front()->Remove(burstVelocity);
        attachments.erase(attachments.begin());
    }
    PlayOpponentSound(hitSound, 1.0f);
    if (animator)
        animator->SetTrigger("hit");
    SetHitAnimationRunning();
}

void Enemy::EnemyAlmostDeadAction()
{
    if (Ref<OrvexEngine::BoxCollider2D> box = FigureCollider())
        box->set_isTrigger(true);
}

void Enemy::SetShootThroughAble(bool _state)
{
    if (hitPoints < 2)
        return;
    if (Ref<OrvexEngine::BoxCollider2D> box = FigureCollider())
        box->set_isTrigger(_state);
}

void Enemy::ReleaseTimePopup()
{
    if (!timePopup)
        return;
    timePopup->SetActive(true);
    if (OpponentHudLink::current != nullptr)
        OpponentHudLink::current->EnablePopup(timePopup);
    Detach(timePopup);
}

void Enemy::Die(Vector3 burstVelocity, Vector3 burstPosition)
{
    if (dead)
        return;
    if (animator)
        animator->SetTrigger("dead");
    if (Ref<OrvexEngine::BoxCollider2D> box = FigureCollider())
        box->set_enabled(false);
    if (requiredForGoal && LevelPlayLink::current != nullptr)
        LevelPlayLink::current->AddKill(this);
    if (!OnDeath.IsEmpty())
        OnDeath(get_gameObject());
    // The crowd cheers every knock-out.
    if (!OnStaticDeath.IsEmpty())
        OnStaticDeath(get_gameObject());
    if (!IsKind(EnemyType::REFEREE) && !IsKind(EnemyType::KEEPER) && !LevelIsOver())
    {
        if (timePopup)
        {
            timePopup->SetActive(true);
            ExtraTimeBallTime();
            if (OpponentHudLink::current != nullptr)
                OpponentHudLink::current->EnablePopup(timePopup);
            Detach(timePopup);
        }
        if (!IsKind(EnemyType::MASCOT))
        {
            GameController::UpdateLocalAchievementProgress(ScriptString("99problems"), 1.0f);
            const uint8_t before = enemysKilledOneShot++;
            if (before == 4 && myHitType == HitType::BALL)
                GameController::UpdateLocalAchievementProgress(ScriptString("luckystrike"), 1.0f);
        }
    }
    if (EffectsLink::current != nullptr)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& limb : myLimbs)
        {
            if (limb)
                EffectsLink::current->RemoveLimb(limb, Vector2(burstVelocity), Vector2(burstPosition));
        }
    }
    if (ball)
        ball->remove_OnEnemyCollidersOff(NotifyCollidersDelegate::Of<&Enemy::OnCollidersOff>(this));
    dead = true;
    OrvexEngine::Object::Destroy(get_gameObject());
}

void Enemy::ExtraTimeBallTime()
{
    if (!ball || ball->get_ballType() != BallType::TIME || IsKind(EnemyType::MASCOT) || !timePopupText)
        return;
    const int32_t bonus = timeBonus[int32_t(enemyType)] * 2;
    timePopupText->set_Text(ScriptString((bonus >= 0 ? "+" : "") + std::to_string(bonus)));
}

// ---- state steps ----

void Enemy::SetIsOnPlatform(bool onPlatform)
{
    if (onPlatform && !isOnPlatform && g_myMovement)
        g_myMovement->ResetPatrolLength();
    isOnPlatform = onPlatform;
}

void Enemy::UpdateArrowStatus(bool disableAll)
{
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->ShowArrow(get_gameObject(), !disableAll);
}

void Enemy::FallingAnimationFinished()
{
    alreadyFalling = false;
    if (animator)
        animator->SetBool("landing", false);
    Invoke("LandingAnimationFinished", get_stunnedTimeAfterLanding());
}

void Enemy::LandingAnimationFinished()
{
    if (myFollowPosition)
        myFollowPosition->LandingAnimationFinished();
}

void Enemy::SetHitAnimationRunning()
{
    if (hitAnimationRunning)
        return;
    hitAnimationRunning = true;
    hitAnimationTimer = get_hitAnimationDuration();
}

void Enemy::DisableHitAnimationRunning()
{
    hitAnimationTimer = 0.0f;
    hitAnimationRunning = false;
}
} // namespace Game

using Game::Enemy;
ORVEX_SCRIPT_ENUM(Game::HitType, kGameImageName, "", "HitType")
ORVEX_SCRIPT_ENUM(Game::EnemyType, kGameImageName, "", "EnemyType")
ORVEX_SCRIPT_CLASS(Enemy, kGameImageName, "", "Enemy", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(get_shouldLookAtBall);
    ORVEX_METHOD(get_isStunned);
    ORVEX_METHOD(get_hitAnimationDuration);
    ORVEX_METHOD(SetEnemyType);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(HitAnimationRunningFinished);
    ORVEX_METHOD(EnemyAlmostDeadAction);
    ORVEX_METHOD(SetShootThroughAble);
    ORVEX_METHOD(BallCollision);
    ORVEX_METHOD(Die);
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(HandleHit);
    ORVEX_METHOD(Burst);
    ORVEX_METHOD(OnCollidersOff);
    ORVEX_METHOD(SetIsOnPlatform);
    ORVEX_METHOD(UpdateArrowStatus);
    ORVEX_METHOD(FallingAnimationFinished);
    ORVEX_METHOD(LandingAnimationFinished);
    ORVEX_METHOD(SetLandingFalseAfterInjuredLanding);
    ORVEX_METHOD(SetHitAnimationRunning);
    ORVEX_METHOD(DisableHitAnimationRunning);
    ORVEX_METHOD(ExtraTimeBallTime);
    ORVEX_METHOD(SetStandingOnGround);
    ORVEX_METHOD(get_stunnedTimeAfterLanding);
    ORVEX_METHOD(get_lookDirection);
    ORVEX_METHOD(IsFalling);
    ORVEX_METHOD(get_myMovement);
    ORVEX_METHOD(get_myAttack);
    ORVEX_FIELD(myHitType);
    ORVEX_FIELD(canFall);
    ORVEX_FIELD(burstThreshold);
    ORVEX_FIELD(hitSound);
    ORVEX_FIELD(dieSound);
    ORVEX_FIELD(lookAtBall);
    ORVEX_FIELD(hitPoints);
    ORVEX_FIELD(requiredForGoal);
    ORVEX_FIELD(alreadyFalling);
    ORVEX_FIELD(canHit);
    ORVEX_FIELD(hitCooldown);
    ORVEX_FIELD(timePopup_prefab);
    ORVEX_FIELD(dead);
    ORVEX_FIELD(myFollowPosition);
    ORVEX_FIELD(hitAnimationTimer);
    ORVEX_FIELD(myHead);
    ORVEX_FIELD(enemyType);
    ORVEX_FIELD(isOnPlatform);
    ORVEX_FIELD(hitAnimationRunning);
    ORVEX_FIELD(jumping);
    ORVEX_FIELD(groundLayers);
    ORVEX_FIELD(provokeState);
    ORVEX_FIELD(fallingSpeed);
    ORVEX_FIELD(colliderUnderMe);
    ORVEX_FIELD(standingOnGround);
}
