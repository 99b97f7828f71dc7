#include "ScriptAPI/ParticleSystem.h"
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Transform.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(ScriptingObject*, float)> gSetPlaybackSpeed(
    "OrvexEngine.ParticleSystem::set_playbackSpeed(System.Single)");
InternalCallBinding<float(const ScriptingObject*)> gGetEmissionRate("OrvexEngine.ParticleSystem::get_emissionRate()");
InternalCallBinding<void(ScriptingObject*, float)> gSetEmissionRate(
    "OrvexEngine.ParticleSystem::set_emissionRate(System.Single)");
InternalCallBinding<void(ScriptingObject*, float)> gSetStartSpeed(
    "OrvexEngine.ParticleSystem::set_startSpeed(System.Single)");
InternalCallBinding<float(const ScriptingObject*)> gGetStartLifetime(
    "OrvexEngine.ParticleSystem::get_startLifetime()");
InternalCallBinding<void(ScriptingObject*, float)> gSetGravityModifier(
    "OrvexEngine.ParticleSystem::set_gravityModifier(System.Single)");
InternalCallBinding<bool(const ScriptingObject*)> gGetIsPlaying("OrvexEngine.ParticleSystem::get_isPlaying()");
InternalCallBinding<void(ScriptingObject*)> gClear("OrvexEngine.ParticleSystem::Internal_Clear()");
InternalCallBinding<void(ScriptingObject*)> gPlay("OrvexEngine.ParticleSystem::Internal_Play()");
InternalCallBinding<void(ScriptingObject*)> gStop("OrvexEngine.ParticleSystem::Internal_Stop()");
InternalCallBinding<void(ScriptingObject*, int32_t)> gEmit(
    "OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit(OrvexEngine.ParticleSystem,System.Int32)");

void GetDirectParticleSystemChildrenRecursive(const Ref<Transform>& transform,
                                              std::vector<Ref<ParticleSystem>>& particleSystems)
{
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = transform->GetChild(i);
        Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>();
        // The descent stops at a child without a system.
        if (!system)
            continue;
        particleSystems.push_back(system);
        GetDirectParticleSystemChildrenRecursive(child, particleSystems);
    }
}
} // namespace

void ParticleSystem::set_playbackSpeed(float value)
{
    gSetPlaybackSpeed(this, value);
}

float ParticleSystem::get_emissionRate() const
{
    return gGetEmissionRate(this);
}

void ParticleSystem::set_emissionRate(float value)
{
    gSetEmissionRate(this, value);
}

void ParticleSystem::set_startSpeed(float value)
{
    gSetStartSpeed(this, value);
}

float ParticleSystem::get_startLifetime() const
{
    return gGetStartLifetime(this);
}

void ParticleSystem::set_gravityModifier(float value)
{
    gSetGravityModifier(this, value);
}

bool ParticleSystem::get_isPlaying() const
{
    return gGetIsPlaying(this);
}

void ParticleSystem::Play()
{
    Internal_Play();
}

void ParticleSystem::Stop()
{
    Internal_Stop();
}

void ParticleSystem::Emit(int32_t count)
{
    INTERNAL_CALL_Emit(Ref<ParticleSystem>(this), count);
}

void ParticleSystem::Clear()
{
    Clear(true);
}

void ParticleSystem::Clear(bool withChildren)
{
    if (!withChildren)
    {
        Internal_Clear();
        return;
    }
    ScriptArray<Ref<ParticleSystem>> systems = GetParticleSystems(Ref<ParticleSystem>(this));
    // A destroyed system gives no array: the error is the null array's.
    if (systems.IsNull())
        ThrowScriptNullReference();
    for (int32_t i = 0; i < systems.Length(); ++i)
        systems.Get(i)->Internal_Clear();
}

ScriptArray<Ref<ParticleSystem>> ParticleSystem::GetParticleSystems(const Ref<ParticleSystem>& root)
{
    if (!root)
        return nullptr;
    std::vector<Ref<ParticleSystem>> list{root};
    GetDirectParticleSystemChildrenRecursive(root->get_transform(), list);
    ScriptArray<Ref<ParticleSystem>> result = ScriptArray<Ref<ParticleSystem>>::New(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        result.Set(int32_t(i), list[i]);
    return result;
}

void ParticleSystem::Internal_Clear()
{
    gClear(this);
}

void ParticleSystem::Internal_Play()
{
    gPlay(this);
}

void ParticleSystem::Internal_Stop()
{
    gStop(this);
}

void ParticleSystem::INTERNAL_CALL_Emit(const Ref<ParticleSystem>& self, int32_t count)
{
    gEmit(self.Get(), count);
}

void DefineParticleSystemClasses()
{
    ParticleSystem::StaticClass();
    ScriptStructClassOf<Particle>();
}

ORVEX_SCRIPT_CLASS(ParticleSystem, "OrvexEngine.dll", "OrvexEngine", "ParticleSystem", Component,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Play);
    ORVEX_METHOD(Stop);
    ORVEX_METHOD(get_isPlaying);
    ORVEX_METHOD(Emit);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Particle, "OrvexEngine.dll", "OrvexEngine", "Particle")
{
    ORVEX_PRIVATE_FIELD(m_Position);
    ORVEX_PRIVATE_FIELD(m_Velocity);
    ORVEX_PRIVATE_FIELD(m_Size);
    ORVEX_PRIVATE_FIELD(m_Rotation);
    ORVEX_PRIVATE_FIELD(m_AngularVelocity);
    ORVEX_PRIVATE_FIELD(m_Energy);
    ORVEX_PRIVATE_FIELD(m_StartEnergy);
    ORVEX_PRIVATE_FIELD(m_Color);
}
