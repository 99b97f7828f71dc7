#include "Runtime/ParticleSystem/ParticleCollisionEvents.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

namespace
{
Orvex::GameObject* GameObjectOfInstance(int32_t instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        return nullptr;
    if (object->GetClassID() == ClassID(GameObject))
        return static_cast<Orvex::GameObject*>(object);
    if (object->IsDerivedFrom(ClassID(Component)))
        return static_cast<Orvex::Component*>(object)->GetGameObjectPtr();
    return nullptr;
}
} // namespace

ParticleCollisionEvents::ParticleCollisionEvents()
    : m_Events{dynamic_array<ParticleCollisionEvent>(kMemParticles), dynamic_array<ParticleCollisionEvent>(kMemParticles)},
      m_Current(0)
{
}

void ParticleCollisionEvents::Sort()
{
    dynamic_array<ParticleCollisionEvent>& events = m_Events[m_Current];
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.bodyInstanceID < b.bodyInstanceID;
    });
}

void ParticleCollisionEvents::Swap()
{
    m_Current = 1 - m_Current;
    m_Events[m_Current].clear();
}

void ParticleCollisionEvents::Send(Orvex::GameObject& systemObject) const
{
    // Sending runs scripts, which may add or destroy objects: work on a copy of the IDs.
    const dynamic_array<ParticleCollisionEvent>& events = GetPrevious();
    dynamic_array<int32_t> bodies(kMemTempAlloc);
    for (const ParticleCollisionEvent& event : events)
        bodies.push_back(event.bodyInstanceID);
    const InstanceID systemID = systemObject.GetInstanceID();
    int32_t last = -1;
    for (int32_t body : bodies)
    {
        if (body == last)
            continue;
        Orvex::GameObject* other = GameObjectOfInstance(body);
        Orvex::GameObject* self = static_cast<Orvex::GameObject*>(Object::IDToPointer(systemID));
        if (other == nullptr || self == nullptr)
            continue;
        last = body;
        MessageData toSelf;
        toSelf.SetPointer(ClassID(GameObject), other);
        self->SendMessageToComponents(kParticleCollision, toSelf);
        // The first message may have destroyed either side.
        other = GameObjectOfInstance(body);
        self = static_cast<Orvex::GameObject*>(Object::IDToPointer(systemID));
        if (other == nullptr || self == nullptr)
            continue;
        MessageData toOther;
        toOther.SetPointer(ClassID(GameObject), self);
        other->SendMessageToComponents(kParticleCollision, toOther);
    }
}

void ParticleCollisionEvents::Free()
{
    m_Events[0].clear();
    m_Events[1].clear();
}
