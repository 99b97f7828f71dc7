#include "Game/Effects/Limb.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void LB_FadeOut::Start()
{
    mySpriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (childSpriteRenderer.IsNull() || childSpriteRenderer.Length() == 0)
        childSpriteRenderer = GetComponentsInChildren<OrvexEngine::SpriteRenderer>();
}

void LB_FadeOut::Update()
{
    if (!triggered)
        return;
    fadeTimer += OrvexEngine::Time::get_deltaTime();
    auto fade = [this](const Ref<OrvexEngine::SpriteRenderer>& sprite) {
        if (!sprite)
            return;
        OrvexEngine::Color color = sprite->get_color();
        color.a = currentAlpha;
        sprite->set_color(color);
    };
    fade(mySpriteRenderer);
    for (int32_t i = 0; i < childSpriteRenderer.Length(); ++i)
        fade(childSpriteRenderer.Get(i));
    // A fade time of 0 or less ends at once rather than dividing by it.
    currentAlpha = fadeTime > 0.0f ? OrvexEngine::Mathf::Lerp(1.0f, 0.0f, fadeTimer / fadeTime) : 0.0f;
    if (currentAlpha <= 0.0f)
        OrvexEngine::Object::Destroy(get_gameObject());
}

void Limb::Remove(Vector2 burstVelocity, Vector2 burstPosition)
{
    if (triggered)
        return;
    triggered = true;
    Ref<OrvexEngine::Transform> own = get_transform();
    if (!replacement)
    {
        limbInstance = get_gameObject();
        own->set_parent(nullptr);
    }
    else
    {
        limbInstance = replacement;
        Ref<OrvexEngine::Transform> flying = limbInstance->get_transform();
        flying->set_parent(nullptr);
        flying->set_position(own->get_position());
        flying->set_rotation(own->get_rotation());
    }
    limbInstance->SetActive(true);
    limb = limbInstance->GetComponent<Limb>();
    if (limb)
        limb->triggered = true;
    Ref<OrvexEngine::Rigidbody2D> body = limbInstance->GetComponent<OrvexEngine::Rigidbody2D>();
    if (!body)
        body = limbInstance->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_mass(10.0f);
    body->set_isKinematic(false);
    // Pushed away from just below the hit.
    SoccerUtilities::AddExplosionForce(limbInstance, burstVelocity.get_magnitude() * 200.0f,
                                       Vector3(burstPosition.x, burstPosition.y - 0.5f, 0.0f), 5.0f);
    body->set_interpolation(OrvexEngine::RigidbodyInterpolation2D::Interpolate);
    body->set_angularVelocity(OrvexEngine::Random::Range(-45.0f, 45.0f));
    limbBehaviour = GetComponent<LimbBehaviour>();
    if (limbBehaviour)
        limbBehaviour->TriggerBehaviour();
}
} // namespace Game

using Game::LB_FadeOut;
using Game::Limb;
using Game::LimbBehaviour;
ORVEX_SCRIPT_CLASS(LimbBehaviour, kGameImageName, "", "LimbBehaviour", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(TriggerBehaviour);
    ORVEX_FIELD(triggered);
}
ORVEX_SCRIPT_CLASS(LB_FadeOut, kGameImageName, "", "LB_FadeOut", Game::LimbBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(fadeTime);
}
ORVEX_SCRIPT_CLASS(Limb, kGameImageName, "", "Limb", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Remove);
    ORVEX_FIELD(replacement);
    ORVEX_FIELD(limbToRemove);
    ORVEX_FIELD(myBehaviour);
    ORVEX_FIELD(attachedEnemy);
}
