#pragma once
// The goal: a trigger behind the keeper. The ball entering it while the level runs scores
// once: the ball slows, the celebration plays and the level enters its goal state.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Animator;
class AudioClip;
class Collider2D;
class GameObject;
}

namespace Game
{
class Goal : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Goal)
public:
    static constexpr float kFastBallSpeed = 7.0f;

    void Start();
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider);
    void TriggerGoal(const Ref<OrvexEngine::Collider2D>& collider);
    void KillBall();
    void DisableAnimatorOnWobbleFinished();

    Ref<OrvexEngine::AudioClip> goalMusic;
    OrvexEngine::Vector3 cameraOffset;
    ScriptArray<Ref<OrvexEngine::GameObject>> objectsToActivate;
    Ref<OrvexEngine::AudioClip> cheerSound;
    Ref<OrvexEngine::AudioClip> fireworkSound;
    bool triggered = false;
    // The net's wobble; enabled only for a fast ball.
    Ref<OrvexEngine::Animator> animator;
    Ref<OrvexEngine::GameObject> confettiFX;
};
} // namespace Game
