#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(AudioBehaviour)

namespace
{
constexpr int kRigidbodyClassID = 54;
} // namespace

AudioBehaviour::AudioBehaviour(MemoryLabel label) : Orvex::Behaviour(label) {}

bool AudioBehaviour::IsActiveAndEnabled() const
{
    Orvex::GameObject* object = GetGameObjectPtr();
    return GetEnabled() && object != nullptr && object->IsActiveInHierarchy();
}

Vector3f AudioBehaviour::GetTransformPosition() const
{
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object ? object->GetTransformPtr() : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

int AudioBehaviour::DecideVelocityUpdateMode() const
{
    Orvex::GameObject* object = GetGameObjectPtr();
    for (Transform* t = object ? object->GetTransformPtr() : nullptr; t; t = t->GetParent())
        if (t->GetGameObjectPtr() && t->GetGameObjectPtr()->GetComponentByClassID(kRigidbodyClassID))
            return 1;
    return 2;
}
