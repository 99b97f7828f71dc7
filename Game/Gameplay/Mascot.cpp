#include "Game/Gameplay/Mascot.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Time.h"

namespace Game
{
void Mascot::Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition)
{
    const bool alreadyDead = dead;
    Enemy::Die(burstVelocity, burstPosition);
    if (!alreadyDead && LevelInformation::instance)
        LevelInformation::instance->AddToGameTime(kKillPenalty);
}

void MascotAnimationController::Start()
{
    animator = GetComponent<OrvexEngine::Animator>();
    ResetMascotAnimationTimer();
}

void MascotAnimationController::Update()
{
    mascotRandomAnimationTimer -= OrvexEngine::Time::get_deltaTime();
    if (mascotRandomAnimationTimer > 0.0f)
        return;
    if (animator)
        animator->SetTrigger("idleWave");
    ResetMascotAnimationTimer();
}

void MascotAnimationController::ResetMascotAnimationTimer()
{
    mascotRandomAnimationTimer = OrvexEngine::Random::Range(kWaveMin, kWaveMax);
}

void MascotAnimationController::Celebrate()
{
    if (alreadyCelebrating)
        return;
    if (attachedMascot)
        attachedMascot->celebrating = true;
    alreadyCelebrating = true;
    if (animator)
        animator->SetTrigger("celebrate");
}

void MascotAnimationController::ForwardFallingAnimationFinished()
{
    if (attachedMascot)
        attachedMascot->FallingAnimationFinished();
}

void MascotAnimationController::StartJump()
{
    if (attachedMascot && attachedMascot->g_myMovement)
        attachedMascot->g_myMovement->StartJump();
}
} // namespace Game

using Game::Mascot;
using Game::MascotAnimationController;
ORVEX_SCRIPT_CLASS(Mascot, kGameImageName, "", "Mascot", Game::Enemy, kTypeAttributePublic)
{
    ORVEX_METHOD(StopMovingForCelebration);
    ORVEX_FIELD(celebrating);
    ORVEX_FIELD(starFX);
    ORVEX_FIELD(lookAtBallAtStart);
}
ORVEX_SCRIPT_CLASS(MascotAnimationController, kGameImageName, "", "MascotAnimationController",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Celebrate);
    ORVEX_METHOD(ResetMascotAnimationTimer);
    ORVEX_METHOD(ForwardFallingAnimationFinished);
    ORVEX_METHOD(StartJump);
    ORVEX_FIELD(mascotRandomAnimationTimer);
    ORVEX_FIELD(animator);
    ORVEX_FIELD(attachedMascot);
    ORVEX_FIELD(alreadyCelebrating);
}
