#pragma once
// The opponent's animation events: taunt sounds while the figure is visible, and the steps
// its clips hand back to the figure and its body.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class AudioClip;
class SpriteRenderer;
}

namespace Game
{
class Enemy;

class AnimationListenerEnemy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationListenerEnemy)
public:
    enum class EnemySound : int32_t
    {
        PROVOKE_ONE = 0,
        PROVOKE_TWO = 1,
        PROVOKE_THREE = 2,
        PROVOKE_FOUR = 3,
        PROVOKE_FIVE = 4,
        PROVOKE_SIX = 5,
    };

    void Start();
    void PlaySound(EnemySound enemySound);
    void ForwardFallingAnimationFinished();
    void SetLandingFalseAfterInjuredLanding();
    void ForwardAttackAnimationFinished();
    void StartJump();

    float volume = 1.0f;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeOne;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeTwo;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeThree;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeFour;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeFive;
    ScriptArray<Ref<OrvexEngine::AudioClip>> provokeSix;
    Ref<Enemy> parentEnemy;
    Ref<OrvexEngine::SpriteRenderer> childSpriteRenderer;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::AnimationListenerEnemy::EnemySound)
