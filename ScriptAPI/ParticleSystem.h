#pragma once
// A particle system as scripts see it: playback, emission rate, start values, clearing (of one
// system or of it with its particle-system children) and bursts; and the legacy particle record.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Transform;

class ParticleSystem : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(ParticleSystem)
public:
    // Every call on a destroyed system raises NullReferenceException.
    void set_playbackSpeed(float value);
    float get_emissionRate() const;
    void set_emissionRate(float value);
    void set_startSpeed(float value);
    float get_startLifetime() const;
    void set_gravityModifier(float value);
    bool get_isPlaying() const;
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    void Emit(int32_t count);
    void Clear();
    void Clear(bool withChildren);

    // The root, then its particle-system descendants depth first, reaching only through
    // children that carry one; null for a null or destroyed root.
    static ScriptArray<Ref<ParticleSystem>> GetParticleSystems(const Ref<ParticleSystem>& root);

private:
    void Internal_Clear();
    void Internal_Play();
    void Internal_Stop();
    static void INTERNAL_CALL_Emit(const Ref<ParticleSystem>& self, int32_t count);
};

// The legacy particle record.
struct Particle
{
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Size = 0.0f;
    float m_Rotation = 0.0f;
    float m_AngularVelocity = 0.0f;
    float m_Energy = 0.0f;
    float m_StartEnergy = 0.0f;
    Color m_Color;

    Vector3 get_position() const { return m_Position; }
    void set_position(const Vector3& value) { m_Position = value; }
    Vector3 get_velocity() const { return m_Velocity; }
    void set_velocity(const Vector3& value) { m_Velocity = value; }
    float get_size() const { return m_Size; }
    void set_size(float value) { m_Size = value; }
    float get_rotation() const { return m_Rotation; }
    void set_rotation(float value) { m_Rotation = value; }
    float get_angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    float get_energy() const { return m_Energy; }
    void set_energy(float value) { m_Energy = value; }
    float get_startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float value) { m_StartEnergy = value; }
    Color get_color() const { return m_Color; }
    void set_color(const Color& value) { m_Color = value; }
};

void DefineParticleSystemClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Particle)
