#include "Runtime/Core/GameObjects/FindMainCamera.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace
{
constexpr int kMainCameraTag = 5;

bool IsBehaviourClass(int classID)
{
    for (int id = classID; id > 0; id = Object::GetSuperClassID(id))
    {
        if (id == ClassID(Behaviour))
            return true;
    }
    return false;
}
} // namespace

Orvex::Behaviour* FindEnabledBehaviourWithTag(int tag, int classID)
{
    if (!IsBehaviourClass(classID))
        return nullptr;
    Orvex::ActiveGameObjectNode* head = Orvex::GetActiveGameObjectList(Orvex::GameObject::kTaggedActiveList);
    if (head == nullptr)
        return nullptr;
    for (Orvex::ActiveGameObjectNode* node = head->next; node != nullptr && node != head; node = node->next)
    {
        Orvex::GameObject* gameObject = node->owner;
        if (gameObject == nullptr || gameObject->GetTag() != tag)
            continue;
        Orvex::Component* component = gameObject->GetComponentByExactClassID(classID);
        if (component == nullptr)
            continue;
        Orvex::Behaviour* behaviour = static_cast<Orvex::Behaviour*>(component);
        if (behaviour->GetEnabled())
            return behaviour;
    }
    return nullptr;
}

Orvex::Behaviour* FindMainCamera()
{
    return FindEnabledBehaviourWithTag(kMainCameraTag, ClassID(Camera));
}
