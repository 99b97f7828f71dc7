#include "Game/Gameplay/AnimationListenerEnemy.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/OpponentSounds.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
void AnimationListenerEnemy::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    parentEnemy = parent ? parent->GetComponent<Enemy>() : nullptr;
    childSpriteRenderer = GetComponentInChildren<OrvexEngine::SpriteRenderer>();
}

void AnimationListenerEnemy::PlaySound(EnemySound enemySound)
{
    const ScriptArray<Ref<OrvexEngine::AudioClip>>* lists[] = {&provokeOne,  &provokeTwo,  &provokeThree,
                                                               &provokeFour, &provokeFive, &provokeSix};
    const int32_t index = int32_t(enemySound);
    if (index < 0 || index >= 6 || !childSpriteRenderer || !childSpriteRenderer->get_isVisible())
        return;
    PlayRandomOpponentSound(*lists[index], volume);
}

void AnimationListenerEnemy::ForwardFallingAnimationFinished()
{
    if (parentEnemy)
        parentEnemy->FallingAnimationFinished();
}

void AnimationListenerEnemy::SetLandingFalseAfterInjuredLanding()
{
    if (parentEnemy)
        parentEnemy->SetLandingFalseAfterInjuredLanding();
}

void AnimationListenerEnemy::ForwardAttackAnimationFinished()
{
    Ref<EnemyHeavy> heavy(dynamic_cast<EnemyHeavy*>(parentEnemy.Get()));
    if (heavy && heavy->g_myAttack)
        heavy->g_myAttack->AttackAnimationFinished();
}

void AnimationListenerEnemy::StartJump()
{
    if (parentEnemy && parentEnemy->g_myMovement)
        parentEnemy->g_myMovement->StartJump();
}
} // namespace Game

using Game::AnimationListenerEnemy;
ORVEX_SCRIPT_ENUM(Game::AnimationListenerEnemy::EnemySound, kGameImageName, "", "AnimationListenerEnemy/EnemySound")
ORVEX_SCRIPT_CLASS(AnimationListenerEnemy, kGameImageName, "", "AnimationListenerEnemy", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(PlaySound);
    ORVEX_METHOD(ForwardFallingAnimationFinished);
    ORVEX_METHOD(SetLandingFalseAfterInjuredLanding);
    ORVEX_METHOD(ForwardAttackAnimationFinished);
    ORVEX_METHOD(StartJump);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(provokeOne);
    ORVEX_FIELD(provokeTwo);
    ORVEX_FIELD(provokeThree);
    ORVEX_FIELD(provokeFour);
    ORVEX_FIELD(provokeFive);
    ORVEX_FIELD(provokeSix);
}
