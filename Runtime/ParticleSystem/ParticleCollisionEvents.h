#pragma once
// Collision events reach scripts a frame late through a double buffer: a system's update
// appends to the current array; on the main thread the arrays are swapped and the previous
// one is sent as "OnParticleCollision" messages, once per body hit.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex
{
class GameObject;
}

struct ParticleCollisionEvent
{
    Vector3f position;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};
static_assert(sizeof(ParticleCollisionEvent) == 44, "the collision event record is 44 bytes");

class ParticleCollisionEvents
{
public:
    ParticleCollisionEvents();

    void Add(const ParticleCollisionEvent& event) { m_Events[m_Current].push_back(event); }
    // The current array by body, ascending.
    void Sort();
    // The other array becomes current, emptied.
    void Swap();
    // Messages for the array that is not current: to the system's object and to each body's.
    void Send(Orvex::GameObject& systemObject) const;
    void Free();

    const dynamic_array<ParticleCollisionEvent>& GetCurrent() const { return m_Events[m_Current]; }
    const dynamic_array<ParticleCollisionEvent>& GetPrevious() const { return m_Events[1 - m_Current]; }

private:
    dynamic_array<ParticleCollisionEvent> m_Events[2];
    int m_Current;
};
