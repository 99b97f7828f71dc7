#pragma once
// Removable parts an opponent wears: an attachment rides on a bone until a hit knocks it
// off, then bursts and goes a few real seconds later. The helmet picks one of its looks and
// flies off as a small physics body, showing the bare head under it.
#include <cstdint>
#include <vector>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class GameObject;
class Sprite;
class Transform;
}

namespace Game
{
class Enemy;

// The frame's time in real seconds: slow motion does not lengthen what counts in them.
float RealFrameSeconds();

struct Helmet
{
    Ref<OrvexEngine::Sprite> sprite;
    OrvexEngine::Vector2 colliderCenter;
    float colliderRadius = 0.0f;
};

class RandomHelmet : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomHelmet)
public:
    std::vector<Helmet> helmets;
};

class EnemyAttachment : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyAttachment)
public:
    static constexpr float kSameRotation = 0.999999f;
    static constexpr float kBurstLead = 0.1f;

    virtual void Remove(OrvexEngine::Vector2) {}
    int32_t GetRemoveAtHints() const { return 1; }
    void Update();

    Ref<OrvexEngine::Transform> target;
    float destroyTime = 4.0f;
    Ref<OrvexEngine::GameObject> destroyedParticleSystem;
    float timer = 0.0f;
    bool triggered = false;
    bool particlesCreated = false;
    Ref<OrvexEngine::GameObject> createdPartSystem;
};

class HelmetAttachment : public EnemyAttachment
{
    ORVEX_SCRIPT_CLASS_BODY(HelmetAttachment)
public:
    static constexpr float kMass = 1.5f;
    static constexpr float kDrag = 1.0f;
    static constexpr float kPush = -50.0f;

    void Start();
    void Remove(OrvexEngine::Vector2 burstVelocity) override;
    // The chosen look; none when the helmet has no looks.
    const Helmet* Chosen() const;

    std::vector<Helmet> helmets;
    int32_t random = -1;
    Ref<Enemy> attachedEnemy;
};
} // namespace Game
