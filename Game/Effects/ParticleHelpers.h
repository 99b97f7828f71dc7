#pragma once
// Small helpers around particle systems: gone or hidden after one lifetime, drawn in a sorting
// layer, played at real-time speed in slow motion, bursting on a hard collision.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/OrvexString.h"

namespace OrvexEngine
{
class Collision2D;
}

namespace Game
{
class AutoDestroyParticleSystem : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AutoDestroyParticleSystem)
public:
    void Awake();
};

class AutoDisableParticleSystem : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AutoDisableParticleSystem)
public:
    void OnEnable();
    void Update();
    void OnDisable() { active = false; }

    bool active = false;
    float disbaleTimer = 0.0f;
};

class ParticleSortLayer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ParticleSortLayer)
public:
    void Start();

    int32_t order = 0;
    ScriptString sortingLayer = ScriptString("Particles");
};

class ParticleTimscale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ParticleTimscale)
public:
    void Start();
    void Update();
};

class EmitParticleOnCollision2D : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EmitParticleOnCollision2D)
public:
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
};
} // namespace Game
