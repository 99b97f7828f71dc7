#pragma once
// A knocked-out opponent's head: prepared hidden with its burst effect, and once shown it
// bursts a few real seconds later and takes its whole object tree with it.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class EnemyHead : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyHead)
public:
    static constexpr float kBurstLead = 0.1f;

    void Awake();
    void Update();

    float destroyTime = 4.0f;
    Ref<OrvexEngine::GameObject> destroyedParticleSystem;
    float timer = 0.0f;
    bool particlesCreated = false;
    Ref<OrvexEngine::GameObject> createdPartSystem;

private:
    void CreateParticleSystem();
};
} // namespace Game
