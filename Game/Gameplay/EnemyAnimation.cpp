#include "Game/Gameplay/EnemyAnimation.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Time.h"

namespace Game
{
// Hashed on first use: the animator's hashing is bound at start-up.
int32_t EnemyAnimation::moveState = 0;

void EnemyAnimation::Start()
{
    if (moveState == 0)
        moveState = OrvexEngine::Animator::StringToHash("Base Layer.Heavy@FallingLanding");
    animator = GetComponent<OrvexEngine::Animator>();
    useTimer = false;
}

void EnemyAnimation::Update()
{
    if (useTimer)
    {
        fallTimer -= OrvexEngine::Time::get_deltaTime();
        if (fallTimer > 0.0f)
            return;
        fallTimer = 0.0f;
        useTimer = false;
        FallingAnimationFinished();
        return;
    }
    if (animator && animator->GetCurrentAnimatorStateInfo(0).get_fullPathHash() == moveState)
    {
        animator->SetBool("landing", false);
        fallTimer = kFallSeconds;
        useTimer = true;
    }
}
} // namespace Game

using Game::EnemyAnimation;
ORVEX_SCRIPT_CLASS(EnemyAnimation, kGameImageName, "", "EnemyAnimation", Game::Enemy, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_STATIC_FIELD(moveState);
    ORVEX_FIELD(animationDone);
    ORVEX_FIELD(fallTimer);
    ORVEX_FIELD(useTimer);
}
