#include "Runtime/Scripting/Bindings/ParticleSystemNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"

namespace
{
// The live system, with the frame's particle jobs finished so none touches it meanwhile.
ParticleSystem& SyncedSystem(const ScriptingObject* self)
{
    ParticleSystem& system = NativeAs<ParticleSystem>(self);
    ParticleSystem::SyncJobs();
    return system;
}

// Values a script changes make the closed-form catch-up unusable until the next restart.
ParticleSystem& SystemToChange(ScriptingObject* self)
{
    ParticleSystem& system = SyncedSystem(self);
    system.GetStateForChange().invalidateProcedural = true;
    return system;
}

void SetPlaybackSpeed(ScriptingObject* self, float value)
{
    SyncedSystem(self).GetMainSettings().speed = value;
}

float GetEmissionRate(const ScriptingObject* self)
{
    return SyncedSystem(self).GetEmissionModule().GetRate().scalar;
}

void SetEmissionRate(ScriptingObject* self, float value)
{
    MinMaxCurve& rate = SystemToChange(self).GetEmissionModule().GetRate();
    rate.scalar = value;
    rate.BuildFastCurves();
}

void SetStartSpeed(ScriptingObject* self, float value)
{
    MinMaxCurve& speed = SystemToChange(self).GetInitialModule().startSpeed;
    speed.scalar = value;
    speed.BuildFastCurves();
}

float GetStartLifetime(const ScriptingObject* self)
{
    return SyncedSystem(self).GetInitialModule().startLifetime.scalar;
}

void SetGravityModifier(ScriptingObject* self, float value)
{
    SystemToChange(self).GetInitialModule().gravityModifier = value;
}

bool GetIsPlaying(const ScriptingObject* self)
{
    return SyncedSystem(self).IsPlaying();
}

void Clear(ScriptingObject* self)
{
    SyncedSystem(self).Clear(true);
}

void Play(ScriptingObject* self)
{
    SyncedSystem(self).Play(true);
}

void Stop(ScriptingObject* self)
{
    SyncedSystem(self).Stop();
}

void Emit(ScriptingObject* self, int32_t count)
{
    SyncedSystem(self).Emit(count);
}
} // namespace

void RegisterParticleSystemNatives()
{
    RegisterInternalCall("OrvexEngine.ParticleSystem::set_playbackSpeed", &SetPlaybackSpeed);
    RegisterInternalCall("OrvexEngine.ParticleSystem::get_emissionRate", &GetEmissionRate);
    RegisterInternalCall("OrvexEngine.ParticleSystem::set_emissionRate", &SetEmissionRate);
    RegisterInternalCall("OrvexEngine.ParticleSystem::set_startSpeed", &SetStartSpeed);
    RegisterInternalCall("OrvexEngine.ParticleSystem::get_startLifetime", &GetStartLifetime);
    RegisterInternalCall("OrvexEngine.ParticleSystem::set_gravityModifier", &SetGravityModifier);
    RegisterInternalCall("OrvexEngine.ParticleSystem::get_isPlaying", &GetIsPlaying);
    RegisterInternalCall("OrvexEngine.ParticleSystem::Internal_Clear", &Clear);
    RegisterInternalCall("OrvexEngine.ParticleSystem::Internal_Play", &Play);
    RegisterInternalCall("OrvexEngine.ParticleSystem::Internal_Stop", &Stop);
    RegisterInternalCall("OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit", &Emit);
}
