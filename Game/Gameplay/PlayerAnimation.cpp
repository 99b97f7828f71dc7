#include "Game/Gameplay/PlayerAnimation.h"
#include <cmath>
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void PlayerAnimation::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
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
    if (!alreadyFalling && vy < -1.0f)
    {
        alreadyFalling = true;
        fallTimer = 1.0f;
    }
    if (!alreadyFalling)
        return;
    if (fallTimer > 0.0f)
        fallTimer -= OrvexEngine::Time::get_deltaTime();
    else if (vy >= -1.0f)
    {
        fallTimer = 0.0f;
        alreadyFalling = false;
    }
}

void PlayerAnimation::Update()
{
    if (!playerController)
        return;
    Ref<OrvexEngine::Rigidbody2D> body = playerController->myRigidbody;
    if (body)
        DetectFall(body->get_velocity().y);
}

void PlayerAnimation::StartMoving()
{
    startMovingFlag = true;
    disabled = false;
}

void PlayerAnimation::StartShooting() { ++shootingTriggers; }

void PlayerAnimation::startShoot()
{
    animationDone = true;
    startMovingFlag = false;
    if (playerController && EffectsLink::current != nullptr)
    {
        const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips = playerController->kickSounds;
        if (!clips.IsNull() && clips.Length() > 0)
            EffectsLink::current->PlaySound(clips.Get(OrvexEngine::Random::Range(0, clips.Length())), 1.0f, true, 0, false);
    }
    ResetVariables();
}

void PlayerAnimation::AbortAnimation()
{
    shootingTriggers = 0;
    startMovingFlag = false;
    disabled = true;
}

void PlayerAnimation::Celebrate()
{
    if (celebrate)
        return;
    rnd = OrvexEngine::Random::Range(0.0f, 5.99f);
    if (parentTransform && parentTransform->get_position().y > 0.5f)
        rnd = OrvexEngine::Random::Range(0, 2) == 0 ? 0.5f : 3.5f;
    startedCelebrating = true;
    celebrate = true;
    xMoveSpeed = rnd > 1.0f && rnd < 2.0f ? 7.0f : 5.0f;
    direction = parentTransform && parentTransform->get_localScale().x == startXScale ? 1 : -1;
    const float width = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_LevelWidth() : 0.0f;
    levelBoundaries = Vector2(0.0f, width);
}

void PlayerAnimation::Depression() { ++depressionTriggers; }

void PlayerAnimation::Ban() { gettingBanned = true; }

void PlayerAnimation::CancelBan() { gettingBanned = false; }

void PlayerAnimation::Strike() { ++strikeTriggers; }

void PlayerAnimation::Die()
{
    if (playerController)
    {
        const Vector3 position = playerController->get_transform()->get_position();
        playerController->Die(Vector3(0.0f, 12.5f, 0.0f), Vector2(position.x, position.y));
    }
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
    ORVEX_FIELD(animationDone);
}
