#include "Game/Gameplay/PlayerAnimation.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Animator;
using OrvexEngine::Time;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

int32_t Hash(const char* name) { return Animator::StringToHash(ScriptString(name)); }
} // namespace

int32_t PlayerAnimation::runState() { static const int32_t h = Hash("Foreground.Run"); return h; }
int32_t PlayerAnimation::jumpState() { static const int32_t h = Hash("Foreground.Jump"); return h; }
int32_t PlayerAnimation::fallingState() { static const int32_t h = Hash("Foreground.Falling"); return h; }
int32_t PlayerAnimation::walkState() { static const int32_t h = Hash("Foreground.Walk"); return h; }
int32_t PlayerAnimation::kickGroundState() { static const int32_t h = Hash("Foreground.Ground Slide Kick"); return h; }
int32_t PlayerAnimation::celebrateRunState() { static const int32_t h = Hash("Base.Celebrate Run"); return h; }
int32_t PlayerAnimation::celebrateJumpState() { static const int32_t h = Hash("Base.Celebrate Jump"); return h; }
int32_t PlayerAnimation::celebrateSlideStartState()
{
    static const int32_t h = Hash("Base.Celebrate Slide Start");
    return h;
}
int32_t PlayerAnimation::celebrateSlideRunState() { static const int32_t h = Hash("Base.Celebrate Slide Run"); return h; }
int32_t PlayerAnimation::celebrateSlideState() { static const int32_t h = Hash("Base.Celebrate Slide"); return h; }
int32_t PlayerAnimation::idleSlideTransition()
{
    static const int32_t h = Hash("Foreground.Celebrate -> Foreground.Celebrate Slide Start");
    return h;
}

Ref<Animator> PlayerAnimation::get_animator() const { return m_Animator; }

void PlayerAnimation::set_animator(const Ref<Animator>& value) { m_Animator = value; }

void PlayerAnimation::Start()
{
    m_Animator = GetComponent<Animator>();
    Ref<Transform> parent = get_transform()->get_parent();
    playerController = parent ? parent->GetComponent<PlayerController>() : nullptr;
    Ref<OrvexEngine::GameObject> ballObject = OrvexEngine::GameObject::FindWithTag("Ball");
    ball = ballObject ? ballObject->get_transform() : nullptr;
    Ref<OrvexEngine::GameObject> border = OrvexEngine::GameObject::Find("BottomLevelBorder");
    bottomLevelBorder = border ? border->get_transform() : nullptr;
    parentTransform = parent;
    disabled = true;
    startXScale = parent ? std::fabs(parent->get_localScale().x) : 1.0f;
    ResetVariables();
}

void PlayerAnimation::ResetVariables()
{
    jumpTeleportTimer = kJumpTeleportDelay;
    runTeleportTimer = kRunTeleportDelay;
}

void PlayerAnimation::DetectFall(float vy)
{
    if (alreadyFalling)
    {
        if (vy >= 0.0f)
            m_Animator->SetBool("landing", true);
    }
    else if (vy < -1.0f)
    {
        m_Animator->SetBool("landing", false);
        m_Animator->SetBool("falling", true);
        alreadyFalling = true;
        fallTimer = 1.0f;
    }
    if (!alreadyFalling)
        return;
    if (fallTimer > 0.0f)
    {
        fallTimer -= Time::get_deltaTime();
    }
    else if (vy >= -1.0f)
    {
        fallTimer = 0.0f;
        m_Animator->SetBool("landing", true);
        alreadyFalling = false;
    }
}

void PlayerAnimation::Update()
{
    if (!playerController || !m_Animator)
        return;
    Ref<OrvexEngine::Rigidbody2D> body = playerController->myRigidbody;
    DetectFall(body ? body->get_velocity().y : 0.0f);
    const Vector3 root = parentTransform->get_position();
    const float ballY = ball ? ball->get_position().y : root.y;
    m_Animator->SetFloat("yDistanceToBall", std::fabs(playerController->ballKeepPositionOffset.y + root.y - ballY));
    m_Animator->SetInteger("randomIdle", OrvexEngine::Random::Range(0, 3));
    if (LevelControllerLink::current != nullptr && LevelControllerLink::current->get_currentState() == LevelState::PAUSE)
        return;
    if (celebrate)
        CelebrationStep();
    if (disabled || !ball)
        return;
    currentBaseState = m_Animator->GetCurrentAnimatorStateInfo(0).get_nameHash();
    const Vector3 own = get_transform()->get_position();
    const Vector3 ballPosition = ball->get_position();
    xDistanceToBall = own.x - ballPosition.x;
    xDistanceToBallAbs = std::fabs(xDistanceToBall);
    yDistanceToBall = ballPosition.y - own.y;
    yDistanceToFloor = root.y - (bottomLevelBorder ? bottomLevelBorder->get_position().y : 0.0f);
    m_Animator->SetFloat("xDistanceToBall", xDistanceToBall);
    m_Animator->SetFloat("xDistanceToBallAbs", xDistanceToBallAbs);
    m_Animator->SetFloat("yDistanceToFloor", yDistanceToFloor);
    m_Animator->SetBool("isFacingTheBall",
                        ballPosition.x > root.x && parentTransform->get_localScale().x == 1.0f);
    if (currentBaseState == runState() || currentBaseState == walkState())
        RunStep(currentBaseState == walkState());
    else if (currentBaseState == jumpState())
        JumpStep();
    else if (currentBaseState == fallingState())
        FallStep();
    else if (currentBaseState == kickGroundState())
        SlideKickStep();
    else
        ReturnToStandStep();
}

void PlayerAnimation::MoveParentRight(float distance) { parentTransform->Translate(Vector3(distance, 0.0f, 0.0f)); }

// His run and slide move his transform, through bodies: while the keeper still guards the
// goal they stop where the ball at his foot stays clear of the keeper's solid box. Carried
// past it, the ball would be shot into the locked goal from behind the keeper.
float PlayerAnimation::LockedGoalLimit() const
{
    constexpr float kNone = std::numeric_limits<float>::infinity();
    LevelPlayLink* level = LevelPlayLink::current;
    if (level == nullptr)
        return kNone;
    const Ref<OrvexEngine::MonoBehaviour> guard = level->get_keeper();
    const Ref<Keeper> keeper(dynamic_cast<Keeper*>(guard.Get()));
    if (!keeper || keeper->GetGoalUnlocked() || !keeper->stabilisationCol || !keeper->stabilisationCol->get_enabled())
        return kNone;
    float reach = std::fabs(playerController->ballKeepPositionOffset.x);
    if (ball)
        if (Ref<OrvexEngine::Collider2D> round = ball->GetComponent<OrvexEngine::Collider2D>())
            reach += round->get_bounds().get_extents().x;
    return keeper->stabilisationCol->get_bounds().get_min().x - reach;
}

// A move towards the ball; one towards the goal ends at the locked keeper's limit.
void PlayerAnimation::MoveTowardsBall(float distance)
{
    if (distance > 0.0f)
    {
        const float x = parentTransform->get_position().x;
        distance = std::min(distance, std::max(0.0f, LockedGoalLimit() - x));
    }
    MoveParentRight(distance);
}

void PlayerAnimation::RunStep(bool walking)
{
    xMoveSpeed = walking ? 3.0f : 7.0f;
    direction = ball->get_position().x < parentTransform->get_position().x ? -1 : 1;
    if (xDistanceToBallAbs < kCloseEnough)
        return;
    if (xDistanceToBallAbs >= kCatchUpDistance && !InputController::Touching(0))
    {
        if (runTeleportTimer > 0.0f)
            runTeleportTimer -= Time::get_deltaTime();
        else
            // Straight to the gap, whatever the frame time: the run step below then closes in.
            MoveTowardsBall((xDistanceToBallAbs - kCatchUpGap) * float(direction));
    }
    MoveTowardsBall(xMoveSpeed * float(direction) * Time::get_deltaTime());
    const Vector3 scale = parentTransform->get_localScale();
    parentTransform->set_localScale(Vector3(startXScale * float(direction), scale.y, scale.z));
}

void PlayerAnimation::JumpStep()
{
    // The held ball is pinned below his foot: reaching down to it would sink him a foot a
    // frame, through the ground and out of the level.
    if (playerController->getKeepingBall())
        return;
    // One catch-up per run-up: he is lifted in the frame the delay runs out. A ball resting
    // out of his reach would otherwise lift him again each time he came back into this
    // state, over and over until the ball was reset.
    if (std::fabs(yDistanceToBall) >= 2.5f && jumpTeleportTimer > 0.0f)
    {
        jumpTeleportTimer -= Time::get_deltaTime();
        if (jumpTeleportTimer <= 0.0f)
        {
            jumpTeleportTimer = -1.0f;
            const float lower = m_Animator->GetInteger("shootDirection") == -1 ? 1.0f : 0.0f;
            parentTransform->Translate(Vector3(0.0f, yDistanceToBall - lower, 0.0f));
            return;
        }
    }
    // His try is spent: the jump no longer holds him up under a ball he missed.
    if (jumpTeleportTimer == -1.0f)
    {
        ReturnToStandStep();
        return;
    }
    float aimX = parentTransform->get_position().x;
    if (Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main())
    {
        Vector3 screen = InputController::TouchPrevPosition(0);
        const Vector3 cameraPosition = camera->get_transform()->get_position();
        screen.x -= cameraPosition.x;
        screen.z = -cameraPosition.z;
        aimX = camera->ScreenToWorldPoint(screen).x;
    }
    parentTransform->Translate(Vector3(0.0f, std::clamp(Time::get_deltaTime() * 10.0f, 0.0f, 0.2f), 0.0f));
    const Vector3 p = parentTransform->get_position();
    if (p.y > ball->get_position().y)
        parentTransform->set_position(Vector3(p.x, ball->get_position().y, 0.0f));
    const bool ballLeftOfAim = ball->get_position().x < aimX;
    const bool facingStart = parentTransform->get_localScale().x == startXScale;
    m_Animator->SetInteger("shootDirection", ballLeftOfAim != facingStart ? -1 : 1);
}

void PlayerAnimation::FallStep()
{
    parentTransform->Translate(Vector3(0.0f, -std::clamp(Time::get_deltaTime() * 10.0f, 0.0f, 0.2f), 0.0f));
    if (!bottomLevelBorder)
        return;
    const Vector3 p = parentTransform->get_position();
    const float floor = bottomLevelBorder->get_position().y;
    if (p.y < floor)
        parentTransform->set_position(Vector3(p.x, floor, 0.0f));
}

// Nothing else brings him down after a jump (his body stays on the ground): in a state that
// does not move him he sinks back to it, as in the fall, and no lower.
void PlayerAnimation::ReturnToStandStep()
{
    const Vector3 local = parentTransform->get_localPosition();
    if (local.y <= 0.0f)
        return;
    const float step = std::clamp(Time::get_deltaTime() * 10.0f, 0.0f, 0.2f);
    parentTransform->set_localPosition(Vector3(local.x, std::max(0.0f, local.y - step), local.z));
}

void PlayerAnimation::SlideKickStep()
{
    xMoveSpeed -= Time::get_deltaTime();
    MoveTowardsBall(xMoveSpeed * float(direction) * Time::get_deltaTime());
}

void PlayerAnimation::CelebrationStep()
{
    const float step = float(direction) * xMoveSpeed * Time::get_deltaTime();
    const float next = parentTransform->get_position().x + step;
    if (!(next > levelBoundaries.x && next < levelBoundaries.y))
    {
        direction = -direction;
        const Vector3 scale = parentTransform->get_localScale();
        parentTransform->set_localScale(Vector3(-scale.x, 1.0f, 1.0f));
        return;
    }
    const int32_t state = m_Animator->GetCurrentAnimatorStateInfo(0).get_nameHash();
    const bool sliding = state == celebrateSlideRunState() || state == celebrateSlideStartState() ||
                         m_Animator->GetAnimatorTransitionInfo(0).get_nameHash() == idleSlideTransition();
    if (state == celebrateRunState())
    {
        MoveParentRight(step);
        disabled = true;
    }
    else if (state == celebrateJumpState())
    {
        disabled = true;
    }
    else if (sliding)
    {
        MoveParentRight(step);
        disabled = true;
        if (xMoveSpeed > 0.0f)
            xMoveSpeed = std::max(0.0f, xMoveSpeed - 5.0f * Time::get_deltaTime());
        if (xMoveSpeed == 0.0f)
        {
            m_Animator->SetBool("slideReset", true);
            slidingResetTimer = 1.5f;
            xMoveSpeed = 5.0f;
        }
    }
    else if (state == celebrateSlideState())
    {
        xMoveSpeed = 5.0f;
        MoveParentRight(float(direction) * xMoveSpeed * Time::get_deltaTime());
        slidingResetTimer -= Time::get_deltaTime();
        if (slidingResetTimer <= 0.0f)
            m_Animator->SetBool("slideReset", false);
    }
}

void PlayerAnimation::StartMoving()
{
    if (m_Animator)
        m_Animator->SetBool("startMoving", true);
    disabled = false;
}

void PlayerAnimation::StartShooting()
{
    if (m_Animator)
        m_Animator->SetTrigger("startShooting");
}

void PlayerAnimation::startShoot()
{
    animationDone = true;
    if (m_Animator)
        m_Animator->SetBool("startMoving", false);
    if (playerController && EffectsLink::current != nullptr)
    {
        const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips = playerController->kickSounds;
        if (!clips.IsNull() && clips.Length() > 0)
            EffectsLink::current->PlaySound(clips.Get(OrvexEngine::Random::Range(0, clips.Length())), 1.0f, true, 0,
                                            false);
    }
    ResetVariables();
}

void PlayerAnimation::AbortAnimation()
{
    if (m_Animator)
    {
        m_Animator->ResetTrigger("startShooting");
        m_Animator->SetBool("startMoving", false);
    }
    disabled = true;
}

void PlayerAnimation::Celebrate()
{
    if (celebrate || !parentTransform)
        return;
    rnd = OrvexEngine::Random::Range(0.0f, 5.99f);
    if (parentTransform->get_position().y > 0.5f)
        rnd = OrvexEngine::Random::Range(0, 2) == 0 ? 0.5f : 3.5f;
    if (m_Animator)
    {
        m_Animator->SetFloat("random", rnd);
        m_Animator->SetBool("startCelebrating", true);
    }
    celebrate = true;
    xMoveSpeed = rnd > 1.0f && rnd < 2.0f ? 7.0f : 5.0f;
    direction = parentTransform->get_localScale().x == startXScale ? 1 : -1;
    const float width = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_LevelWidth() : 0.0f;
    levelBoundaries = Vector2(0.0f, width);
}

void PlayerAnimation::Depression()
{
    if (m_Animator)
        m_Animator->SetTrigger("startDepression");
}

void PlayerAnimation::PickupFoot()
{
    if (m_Animator)
        m_Animator->SetBool("pickupFoot", true);
}

void PlayerAnimation::ResetPickupFoot()
{
    if (m_Animator)
        m_Animator->SetBool("pickupFoot", false);
}

void PlayerAnimation::Ban()
{
    if (!m_Animator)
        return;
    m_Animator->SetTrigger("ban");
    m_Animator->SetBool("gettingBanned", true);
}

void PlayerAnimation::CancelBan()
{
    if (!m_Animator)
        return;
    m_Animator->SetBool("ban", false);
    m_Animator->SetTrigger("cancelBan");
}

void PlayerAnimation::Strike()
{
    if (!m_Animator)
        return;
    m_Animator->SetInteger("randomStrike", OrvexEngine::Random::Range(1, 5));
    m_Animator->SetTrigger("startStrike");
}

void PlayerAnimation::Die()
{
    if (!playerController)
        return;
    const Vector3 position = playerController->get_transform()->get_position();
    playerController->Die(Vector3(0.0f, 12.5f, 0.0f), Vector2(position.x, position.y));
}
} // namespace Game

using Game::PlayerAnimation;
ORVEX_SCRIPT_CLASS(PlayerAnimation, kGameImageName, "", "PlayerAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(StartMoving);
    ORVEX_METHOD(StartShooting);
    ORVEX_METHOD(startShoot);
    ORVEX_METHOD(ResetAnimationDone);
    ORVEX_METHOD(AbortAnimation);
    ORVEX_METHOD(Celebrate);
    ORVEX_METHOD(Depression);
    ORVEX_METHOD(PickupFoot);
    ORVEX_METHOD(ResetPickupFoot);
    ORVEX_METHOD(Ban);
    ORVEX_METHOD(CancelBan);
    ORVEX_METHOD(Strike);
    ORVEX_METHOD(CheckFalling);
    ORVEX_METHOD(ForwardFallingAnimationFinished);
    ORVEX_METHOD(Die);
    ORVEX_METHOD(PickupJump);
    ORVEX_METHOD(ResetVariables);
    ORVEX_METHOD(get_animator);
    ORVEX_METHOD(set_animator);
    ORVEX_FIELD(animationDone);
}
