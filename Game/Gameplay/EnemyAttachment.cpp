#include "Game/Gameplay/EnemyAttachment.h"
#include "Game/Gameplay/Enemy.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

float RealFrameSeconds()
{
    const float scale = OrvexEngine::Time::get_timeScale();
    return scale > 0.0f ? OrvexEngine::Time::get_deltaTime() / scale : 0.0f;
}

void EnemyAttachment::Update()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    if (!triggered)
    {
        if (!target)
            return;
        if ((own->get_position() - target->get_position()).get_sqrMagnitude() >= 1e-10f)
            own->set_position(target->get_position());
        if (Quaternion::Dot(own->get_rotation(), target->get_rotation()) <= kSameRotation)
            own->set_rotation(target->get_rotation());
        return;
    }
    timer += RealFrameSeconds();
    if (timer > destroyTime - kBurstLead)
    {
        if (!particlesCreated)
        {
            particlesCreated = true;
            if (destroyedParticleSystem)
                createdPartSystem = OrvexEngine::CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
                    destroyedParticleSystem, own->get_position(), Quaternion::get_identity()));
        }
        if (createdPartSystem)
            createdPartSystem->get_transform()->set_position(own->get_position());
    }
    if (timer > destroyTime)
        OrvexEngine::Object::Destroy(get_gameObject());
}

const Helmet* HelmetAttachment::Chosen() const
{
    return random >= 0 && random < int32_t(helmets.size()) ? &helmets[size_t(random)] : nullptr;
}

void HelmetAttachment::Start()
{
    // No looks: no helmet to choose or show.
    random = helmets.empty() ? -1 : OrvexEngine::Random::Range(0, int32_t(helmets.size()));
    const Helmet* look = Chosen();
    if (look == nullptr)
        return;
    if (Ref<OrvexEngine::SpriteRenderer> renderer = GetComponent<OrvexEngine::SpriteRenderer>())
        renderer->set_sprite(look->sprite);
}

void HelmetAttachment::Remove(Vector2 burstVelocity)
{
    if (triggered)
        return;
    Ref<OrvexEngine::Transform> own = get_transform();
    own->set_parent(nullptr);
    Ref<OrvexEngine::CircleCollider2D> circle = get_gameObject()->AddComponent<OrvexEngine::CircleCollider2D>();
    if (const Helmet* look = Chosen())
    {
        circle->set_radius(look->colliderRadius);
        circle->set_offset(look->colliderCenter);
    }
    Ref<OrvexEngine::Rigidbody2D> body = get_gameObject()->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_mass(kMass);
    body->set_drag(kDrag);
    body->set_isKinematic(false);
    body->AddForce(burstVelocity * kPush);
    if (target)
    {
        if (Ref<OrvexEngine::Renderer> bareHead = target->GetComponent<OrvexEngine::Renderer>())
            bareHead->set_enabled(true);
    }
    triggered = true;
    own->set_localScale(own->get_root()->get_localScale().x < 0.0f ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
    if (target)
        own->set_rotation(Quaternion::Inverse(target->get_rotation()));
}
} // namespace Game

using Game::EnemyAttachment;
using Game::HelmetAttachment;
using Game::RandomHelmet;
ORVEX_SCRIPT_CLASS(RandomHelmet, kGameImageName, "", "RandomHelmet", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(EnemyAttachment, kGameImageName, "", "EnemyAttachment", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Remove);
    ORVEX_METHOD(GetRemoveAtHints);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(target);
    ORVEX_FIELD(destroyTime);
    ORVEX_FIELD(destroyedParticleSystem);
    ORVEX_FIELD(timer);
    ORVEX_FIELD(triggered);
    ORVEX_FIELD(particlesCreated);
}
ORVEX_SCRIPT_CLASS(HelmetAttachment, kGameImageName, "", "HelmetAttachment", Game::EnemyAttachment,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(random);
    ORVEX_FIELD(attachedEnemy);
}
