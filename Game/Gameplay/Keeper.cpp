#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/OpponentSounds.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void IgnoreShot(bool) {}
} // namespace

KeeperAction Keeper::OnKeeperGotShot;

void Keeper::Awake()
{
    Enemy::Awake();
    static const KeeperAction::Handler noShot = KeeperAction::Of<&IgnoreShot>();
    OnKeeperGotShot.Clear();
    OnKeeperGotShot.Add(noShot);
}

void Keeper::Start()
{
    Enemy::Start();
    const ScriptArray<Ref<OrvexEngine::BoxCollider2D>> boxes = GetComponents<OrvexEngine::BoxCollider2D>();
    if (boxes.Length() >= 2)
    {
        const bool firstWatches = boxes.Get(0)->get_isTrigger();
        detectionObject = boxes.Get(firstWatches ? 0 : 1);
        stabilisationCol = boxes.Get(firstWatches ? 1 : 0);
    }
}

void Keeper::Update()
{
    if (ball && ball->GetBallBurning() && !goalUnlocked)
        UnlockGoal();
}

void Keeper::UnlockGoal()
{
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->ShowBar(RadialBarKind::KEEPER, false);
    goalUnlocked = true;
    if (animator)
        animator->SetBool("noBlock", true);
    if (detectionObject)
        detectionObject->set_enabled(false);
    if (stabilisationCol)
    {
        stabilisationCol->set_isTrigger(true);
        stabilisationCol->set_size(Vector2(stabilisationCol->get_size().x, kOpenBoxHeight));
        stabilisationCol->set_offset(Vector2(stabilisationCol->get_offset().x, kOpenBoxOffset));
    }
}

Vector3 Keeper::PredictRigidbody2DPosition(const Ref<OrvexEngine::Rigidbody2D>& ridBoy, int32_t framesInAdvance) const
{
    const Vector3 position = ridBoy->get_transform()->get_position();
    const Vector2 v = ridBoy->get_velocity();
    return position + Vector3(v.x, v.y, 0.0f) * (OrvexEngine::Time::get_deltaTime() * float(framesInAdvance));
}

void Keeper::OnTriggerStay2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (!col || !col->CompareTag("Ball"))
        return;
    Ref<OrvexEngine::Rigidbody2D> body = col->get_gameObject()->GetComponent<OrvexEngine::Rigidbody2D>();
    if (!body)
        return;
    const Vector2 velocity = body->get_velocity();
    if (velocity.x == 0.0f && velocity.y == 0.0f)
        ballTargetPosition = Vector2::get_zero();
    if (velocity.x <= 0.0f)
    {
        ballTargetPosition = Vector2::get_zero();
        return;
    }
    const Vector3 k = get_transform()->get_position();
    const Vector2 step = velocity.get_normalized() * (velocity.get_magnitude() * OrvexEngine::Time::get_deltaTime());
    const Vector2 next = Vector2(body->get_transform()->get_position()) + step;
    if (ballTargetPosition.x == 0.0f && ballTargetPosition.y == 0.0f)
    {
        Vector3 predicted;
        for (int32_t n = 1; n <= kPredictionFrames; ++n)
        {
            predicted = PredictRigidbody2DPosition(body, n);
            if (predicted.x >= k.x)
                break;
        }
        ballTargetPosition = Vector2(predicted.x, predicted.y);
    }
    if (goalUnlocked || !animator)
        return;
    const float t = ballTargetPosition.y;
    const float s2 = step.x * step.x;
    if (t > k.y - 2.0f && t < k.y + 0.9f)
    {
        if (next.x > k.x - 1.0f - 15.0f * s2)
            animator->SetTrigger("kickBlock");
    }
    else if (t > k.y - 2.0f && t < k.y + 1.5f)
    {
        if (next.x > k.x - 1.0f - 5.0f * s2)
            animator->SetTrigger("punchBlock");
    }
    else if (t < k.y + 3.3f)
    {
        const float factor = t < k.y - 2.0f ? 25.0f : 35.0f;
        if (next.x > k.x - 1.0f - factor * s2)
            animator->SetTrigger("jumpBlock");
    }
}

void Keeper::BounceBackBall()
{
    if (ballTargetPosition.y < get_transform()->get_position().y + kBounceBackHeight)
        ballTargetPosition = Vector2::get_zero();
}

void Keeper::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (stabilisationCol && stabilisationCol->get_isTrigger())
        HandleHit(col);
}

void Keeper::BallCollision(const Ref<OrvexEngine::GameObject>& _ball)
{
    const bool unlocked = LevelPlayLink::current != nullptr && LevelPlayLink::current->GetGoalUnlocked();
    OnKeeperGotShot(unlocked);
    if (unlocked)
        Enemy::BallCollision(_ball);
}

void AnimationListenerGoalie::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    parentKeeper = parent ? parent->GetComponent<Keeper>() : nullptr;
}

void AnimationListenerGoalie::PlaySound(RefereeSound sound)
{
    PlayRandomOpponentSound(sound == RefereeSound::JUMPBLOCK ? jumpBlock : block, volume);
}

void AnimationListenerGoalie::BounceBallBack()
{
    if (parentKeeper && !parentKeeper->goalUnlocked)
        parentKeeper->BounceBackBall();
}

void AnimationListenerGoalie::startShoot() { BounceBallBack(); }
} // namespace Game

using Game::AnimationListenerGoalie;
using Game::Keeper;
using Game::KeeperForwardAnimation;
// Class-scoped: three listeners each have their own sound list of this name.
ORVEX_SCRIPT_ENUM(Game::AnimationListenerGoalie::RefereeSound, kGameImageName, "", "AnimationListenerGoalie/RefereeSound")
ORVEX_SCRIPT_CLASS(Keeper, kGameImageName, "", "Keeper", Game::Enemy, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnTriggerStay2D);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(GetGoalUnlocked);
    ORVEX_METHOD(UnlockGoal);
    ORVEX_METHOD(BounceBackBall);
    ORVEX_METHOD(PredictRigidbody2DPosition);
    ORVEX_FIELD(detectionObject);
    ORVEX_FIELD(stabilisationCol);
    ORVEX_FIELD(ballTargetPosition);
    ORVEX_FIELD(goalUnlocked);
}
ORVEX_SCRIPT_CLASS(AnimationListenerGoalie, kGameImageName, "", "AnimationListenerGoalie", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(PlaySound);
    ORVEX_METHOD(BounceBallBack);
    ORVEX_METHOD(startShoot);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(jumpBlock);
    ORVEX_FIELD(block);
}
ORVEX_SCRIPT_CLASS(KeeperForwardAnimation, kGameImageName, "", "KeeperForwardAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
