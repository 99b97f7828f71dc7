#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"

#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
const char* const kDestroyingTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kGameObjectBeingActivated = "Cannot destroy GameObject while it is being activated or deactivated.";

bool StillNames(InstanceID instanceID, const Object* object)
{
    return Object::IDToPointer(instanceID) == object;
}

void DestroyComponentImmediate(Component& component, bool skipRemovalCheck)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroySingleObject(&component);
        return;
    }
    if (GetDisableImmediateDestruction())
    {
        ErrorStringObject("Destroying components immediately is not permitted during physics trigger/contact, "
                          "animation event callbacks or OnValidate. You must use Destroy instead.",
                          &component);
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyingTwice);
        return;
    }
    if (gameObject->IsActivating())
    {
        ErrorStringObject("Cannot destroy Component while GameObject is being activated or deactivated.", gameObject);
        return;
    }
    if (!skipRemovalCheck)
    {
        std::string error;
        if (!CanRemoveComponent(component, &error))
        {
            ErrorStringObject(error.c_str(), &component);
            return;
        }
    }
    if (component.GetClassID() == ClassID(RectTransform))
    {
        std::string message = "Can't destroy RectTransform component of '";
        message += gameObject->GetName();
        message += "'. If you want to destroy the game object, please call 'Destroy' on the game object instead. "
                   "Destroying the RectTransform component is not allowed.";
        ErrorStringObject(message.c_str(), &component);
        return;
    }

    // A callback may destroy the component; the instance ID tells.
    const InstanceID instanceID = component.GetInstanceID();
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(Orvex::kWillDestroySingleComponentDeactivate);
        if (!StillNames(instanceID, &component))
            return;
    }
    component.WillDestroyComponent();
    if (!StillNames(instanceID, &component))
        return;

    const int index = gameObject->GetComponentIndex(&component);
    if (index < 0)
    {
        ErrorString("Component Removing internal failure");
        return;
    }
    gameObject->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}

bool IsActivatingForDestroy(GameObject& gameObject)
{
    if (gameObject.IsActivating())
        return true;
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return false;
    GameObject* parent = transform->GetParent()->GetGameObjectPtr();
    return parent != nullptr && parent->IsActivating();
}

void DestroyGameObjectImmediate(GameObject& gameObject)
{
    if (GetDisableImmediateDestruction())
    {
        ErrorStringObject("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                          "animation event callbacks or OnValidate. You must use Destroy instead.",
                          &gameObject);
        return;
    }
    if (gameObject.IsDestroying())
    {
        ErrorString(kDestroyingTwice);
        return;
    }
    if (IsActivatingForDestroy(gameObject))
    {
        ErrorStringObject(kGameObjectBeingActivated, &gameObject);
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

void MarkForDestruction(GameObject& gameObject, int& count)
{
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectBeingActivated, &gameObject);
        return;
    }
    gameObject.WillDestroyGameObject();
    count += gameObject.GetComponentCount() + 1;
    if (Transform* transform = gameObject.GetTransformPtr())
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                MarkForDestruction(*child, count);
        }
    }
}

// Children first; each game object after its components, in component order.
void CollectForDeletion(GameObject& gameObject, std::vector<Object*>& queue)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectBeingActivated, &gameObject);
        if (transform != nullptr)
            transform->RemoveFromParent(true);
        return;
    }
    if (transform != nullptr)
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                CollectForDeletion(*child, queue);
        }
    }
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentPtrAtIndex(i))
            queue.push_back(component);
    }
    queue.push_back(&gameObject);
}

void GetComponentsInChildrenWalk(GameObject& gameObject, bool includeInactive, bool exact, int classID,
                                 dynamic_array<Component*>& output)
{
    if (exact || includeInactive || gameObject.IsActiveInHierarchy())
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentPtrAtIndex(i);
            if (component == nullptr)
                continue;
            const bool match = exact ? gameObject.GetComponentClassIDAtIndex(i) == classID
                                     : component->IsDerivedFrom(classID);
            if (match)
                output.push_back(component);
        }
    }
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
            GetComponentsInChildrenWalk(*child, includeInactive, exact, classID, output);
    }
}

void AppendPath(const GameObject& gameObject, std::string& path)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (transform != nullptr && transform->GetParent() != nullptr)
    {
        if (GameObject* parent = transform->GetParent()->GetGameObjectPtr())
        {
            AppendPath(*parent, path);
            path += '/';
        }
    }
    path += gameObject.GetName();
}
} // namespace

void DestroyObjectImmediate(Object* object, bool skipRemovalCheck)
{
    if (object == nullptr)
        return;
    if (object->IsDerivedFrom(ClassID(Component)))
    {
        DestroyComponentImmediate(*static_cast<Component*>(object), skipRemovalCheck);
        return;
    }
    if (object->IsDerivedFrom(ClassID(GameObject)))
    {
        DestroyGameObjectImmediate(*static_cast<GameObject*>(object));
        return;
    }
    if (object->IsDerivedFrom(ClassID(AssetBundle)))
    {
        ErrorStringObject(
            "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an AssetBundle.",
            object);
        return;
    }
    DestroySingleObject(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    if (gameObject.IsActiveInHierarchy())
        gameObject.Deactivate(Orvex::kWillDestroyGameObjectDeactivate);

    int count = 0;
    MarkForDestruction(gameObject, count);

    if (Transform* transform = gameObject.GetTransformPtr())
        transform->RemoveFromParent(true);

    if (count == 0)
        return;
    std::vector<Object*> queue;
    queue.reserve(size_t(count));
    CollectForDeletion(gameObject, queue);
    DeletionBatch batch;
    BeginDeletionBatch(batch, count);
    for (Object* object : queue)
        QueueForDeletion(object, batch);
    CommitDeletionBatch(batch);
}

void DestroyObjectDelayedCallback(Object* object, void*)
{
    DestroyObjectImmediate(object, false);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    const InstanceID instanceID = object != nullptr ? object->GetInstanceID() : 0;
    GetDelayedCallManager().ScheduleCall(&DestroyObjectDelayedCallback, instanceID, delay, nullptr, 0.0f, nullptr,
                                         DelayedCallManager::kDestroyObjectMode);
}

GameObject* FindGameObjectWithTag(int tag)
{
    Orvex::ActiveGameObjectNode* head = Orvex::GetActiveGameObjectList(GameObject::kTaggedActiveList);
    if (head == nullptr)
        return nullptr;
    for (Orvex::ActiveGameObjectNode* node = head->next; node != nullptr && node != head; node = node->next)
    {
        if (node->owner != nullptr && node->owner->GetTag() == tag)
            return node->owner;
    }
    return nullptr;
}

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID,
                             dynamic_array<Component*>& output)
{
    GetComponentsInChildrenWalk(gameObject, includeInactive, false, classID, output);
}

void GetComponentsInChildrenExact(GameObject& gameObject, int classID, dynamic_array<Component*>& output)
{
    GetComponentsInChildrenWalk(gameObject, true, true, classID, output);
}

Component* GetComponentInParents(GameObject& gameObject, int classID)
{
    GameObject* current = &gameObject;
    while (current != nullptr)
    {
        if (Component* found = current->GetComponentByExactClassID(classID))
            return found;
        Transform* transform = current->GetTransformPtr();
        if (transform == nullptr || transform->GetParent() == nullptr)
            return nullptr;
        current = transform->GetParent()->GetGameObjectPtr();
    }
    return nullptr;
}

std::string GetHierarchyPath(const Object* object)
{
    std::string path;
    if (object == nullptr)
        return path;
    const GameObject* gameObject = nullptr;
    if (object->IsDerivedFrom(ClassID(GameObject)))
        gameObject = static_cast<const GameObject*>(object);
    else if (object->IsDerivedFrom(ClassID(Component)))
        gameObject = static_cast<const Component*>(object)->GetGameObjectPtr();
    if (gameObject != nullptr)
        AppendPath(*gameObject, path);
    return path;
}

std::string FormatHierarchyPathForMessage(GameObject& gameObject)
{
    const std::string path = GetHierarchyPath(&gameObject);
    if (path.empty())
        return path;
    return "Scene hierarchy path \"" + path + "\"";
}

Object* GetObjectFromInstanceID(InstanceID instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* live = Object::IDToPointer(instanceID))
        return live;
    return PPtrToObject(instanceID);
}
