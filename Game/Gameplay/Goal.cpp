#include "Game/Gameplay/Goal.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
namespace
{
constexpr int32_t kGoalCameraType = 1;

void Play(const Ref<OrvexEngine::AudioClip>& clip, float volume)
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(clip, volume, true, 0, false);
}
} // namespace

void Goal::Start()
{
    animator = GetComponent<OrvexEngine::Animator>();
    confettiFX = OrvexEngine::GameObject::Find("ConfettiFX");
    if (confettiFX)
        confettiFX->SetActive(false);
}

void Goal::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider)
{
    if (LevelInformation::instance && LevelInformation::instance->GetCurrentGametimeAsFloat() < 0.0f)
        return;
    if (!collider->CompareTag("Ball"))
        return;
    // A ball held at a footballer's foot is no shot: his run or slide carrying it past the
    // keeper would win a level whose required opponents still stand.
    if (Ref<BallBase> held = collider->get_gameObject()->GetComponent<BallBase>(); held && held->keepBallInPosition)
        return;
    if (LevelControllerLink::current != nullptr &&
        LevelControllerLink::current->get_currentState() == LevelState::GAMEOVER)
        return;
    TriggerGoal(collider);
}

void Goal::TriggerGoal(const Ref<OrvexEngine::Collider2D>& collider)
{
    if (triggered)
        return;
    triggered = true;
    Invoke("KillBall", 1.0f);
    Ref<OrvexEngine::Rigidbody2D> body = collider->get_attachedRigidbody();
    if (body)
        body->set_drag(body->get_drag() * 10.0f);
    SoccerUtilities::PlayVibration(76);
    Play(cheerSound, 0.35f);
    Play(fireworkSound, 1.0f);
    Play(goalMusic, 0.5f);
    const float speed = body ? body->get_velocity().get_magnitude() : 0.0f;
    const int32_t count = objectsToActivate.IsNull() ? 0 : objectsToActivate.Length();
    for (int32_t i = 0; i < count; ++i)
    {
        if ((i < 2 || speed > kFastBallSpeed) && objectsToActivate.Get(i))
            objectsToActivate.Get(i)->SetActive(true);
    }
    if (confettiFX)
        confettiFX->SetActive(true);
    if (speed > kFastBallSpeed && animator)
        animator->set_enabled(true);
    if (LevelPlayLink::current != nullptr && OpponentsLink::current != nullptr)
    {
        if (Ref<OrvexEngine::MonoBehaviour> keeper = LevelPlayLink::current->get_keeper())
        {
            const OrvexEngine::Vector3 position = keeper->get_transform()->get_position();
            OpponentsLink::current->KeeperDie(keeper, OrvexEngine::Vector3(-5.0f, -5.0f, 0.0f),
                                              OrvexEngine::Vector2(position.x, position.y));
        }
    }
    if (LevelHudLink::current != nullptr)
    {
        LevelHudLink::current->SwitchCameraType(kGoalCameraType);
        LevelHudLink::current->StartGoalCamera();
    }
    if (MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::OUTRO);
    if (EffectsLink::current != nullptr)
        EffectsLink::current->LetterBoxMoveIn();
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetState(LevelState::GOAL);
}

void Goal::KillBall()
{
    Ref<BallBase> ball = BallBase::ballInstance;
    if (!ball)
        return;
    ball->BallFX();
    ball->get_gameObject()->SetActive(false);
}

void Goal::DisableAnimatorOnWobbleFinished()
{
    if (animator)
        animator->set_enabled(false);
}
} // namespace Game

using Game::Goal;
ORVEX_SCRIPT_CLASS(Goal, kGameImageName, "", "Goal", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(TriggerGoal);
    ORVEX_METHOD(KillBall);
    ORVEX_METHOD(DisableAnimatorOnWobbleFinished);
    ORVEX_FIELD(goalMusic);
    ORVEX_FIELD(cameraOffset);
    ORVEX_FIELD(objectsToActivate);
    ORVEX_FIELD(cheerSound);
    ORVEX_FIELD(fireworkSound);
    ORVEX_FIELD(triggered);
}
