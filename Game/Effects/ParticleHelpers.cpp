#include "Game/Effects/ParticleHelpers.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kCollisionParticles = 20;
}

void AutoDestroyParticleSystem::Awake()
{
    Ref<OrvexEngine::ParticleSystem> system = GetComponent<OrvexEngine::ParticleSystem>();
    OrvexEngine::Object::Destroy(get_gameObject(), system ? system->get_startLifetime() : 0.0f);
}

void AutoDisableParticleSystem::OnEnable()
{
    active = true;
    Ref<OrvexEngine::ParticleSystem> system = GetComponent<OrvexEngine::ParticleSystem>();
    disbaleTimer = system ? system->get_startLifetime() : 0.0f;
}

void AutoDisableParticleSystem::Update()
{
    if (!active)
        return;
    disbaleTimer -= OrvexEngine::Time::get_deltaTime();
    if (disbaleTimer <= 0.0f)
    {
        active = false;
        get_gameObject()->SetActive(false);
    }
}

void ParticleSortLayer::Start()
{
    if (Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>())
    {
        renderer->set_sortingLayerName(sortingLayer);
        renderer->set_sortingOrder(order);
    }
}

void ParticleTimscale::Start()
{
    if (!GetComponent<OrvexEngine::ParticleSystem>())
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
}

void ParticleTimscale::Update()
{
    const float scale = OrvexEngine::Time::get_timeScale();
    if (scale == 0.0f)
        return;
    if (Ref<OrvexEngine::ParticleSystem> system = GetComponent<OrvexEngine::ParticleSystem>())
        system->set_playbackSpeed(1.0f / scale);
}

void EmitParticleOnCollision2D::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<OrvexEngine::ParticleSystem> system = GetComponent<OrvexEngine::ParticleSystem>();
    if (!system || !col || col->get_relativeVelocity().get_magnitude() <= 1.0f)
        return;
    DebugQRT::Log(ScriptString("COLLISION"));
    system->Emit(kCollisionParticles);
}
} // namespace Game

using Game::AutoDestroyParticleSystem;
using Game::AutoDisableParticleSystem;
using Game::EmitParticleOnCollision2D;
using Game::ParticleSortLayer;
using Game::ParticleTimscale;
ORVEX_SCRIPT_CLASS(AutoDestroyParticleSystem, kGameImageName, "", "AutoDestroyParticleSystem",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}
ORVEX_SCRIPT_CLASS(AutoDisableParticleSystem, kGameImageName, "", "AutoDisableParticleSystem",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDisable);
}
ORVEX_SCRIPT_CLASS(ParticleSortLayer, kGameImageName, "", "ParticleSortLayer", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(order);
    ORVEX_FIELD(sortingLayer);
}
ORVEX_SCRIPT_CLASS(ParticleTimscale, kGameImageName, "", "ParticleTimscale", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(EmitParticleOnCollision2D, kGameImageName, "", "EmitParticleOnCollision2D",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter2D);
}
