#include "Runtime/Scripting/Bindings/GameObjectNatives.h"
#include <cstring>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/GameObject.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
// The tag number of a script's tag name; never -1.
int StringToTagChecked(const ScriptString& tag)
{
    if (tag.IsNull())
        RaiseNullReferenceException("Tag: tag name is null.");
    const TagManager* tags = static_cast<const TagManager*>(OptionalManagerByIndex(kTagManager));
    const int number = tags != nullptr ? tags->StringToTag(tag.CStr()) : -1;
    if (number == -1)
        RaiseOrvexException("Tag: %s is not defined.", tag.CStr());
    return number;
}

// The component's game object; a component that is not attached raises NullReferenceException.
GameObject& OwnerOf(const ScriptingObject* self)
{
    GameObject* owner = ScriptingObjectToComponent(self)->GetGameObjectPtr();
    if (owner == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    return *owner;
}

// The fast path's result goes one pointer before the address the script hands over.
void WriteResultSlot(void* oneFurtherThanResultValue, ScriptingObject* value)
{
    std::memcpy(static_cast<char*>(oneFurtherThanResultValue) - sizeof(ScriptingObject*), &value, sizeof(value));
}

void CheckResultSlot(void* oneFurtherThanResultValue)
{
    if (oneFurtherThanResultValue == nullptr)
        RaiseArgumentException("The result slot of a component lookup cannot be null.");
}

ScriptingObject* FindComponentFast(GameObject& gameObject, ScriptingClass* type)
{
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    return GetComponentOfClassFastPath(gameObject, type);
}

Ref<ScriptingObject> SearchComponents(GameObject& gameObject, ScriptingClass* type, bool singleResult, bool arrayOfType,
                                      bool recursive, bool includeInactive, bool reverse, ScriptingObject* resultList)
{
    if (type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    ComponentSearchRequest request;
    request.gameObject = &gameObject;
    request.systemType = SystemTypeOf(type);
    request.singleResult = singleResult;
    request.resultArrayOfType = arrayOfType;
    request.recurse = recursive;
    request.includeInactive = includeInactive;
    request.direction = reverse ? 1 : 0;
    request.resultList = resultList;
    return GetComponentsOfType(request);
}

// GameObject

void GameObjectCreate(ScriptingObject* mono, const ScriptString& name)
{
    // The handle is bound to what is made here; nothing is made for no handle.
    if (mono == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    GameObject& gameObject =
        CreateGameObjectWithComponents(name.IsNull() ? "New Game Object" : name.CStr(), "Transform", nullptr);
    BindManagedWrapper(mono, gameObject);
}

Ref<ScriptingObject> GameObjectGetTransform(const ScriptingObject* self)
{
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    return WrapperOf(gameObject.GetComponentCount() > 0 ? &gameObject.GetComponentAtIndex(0) : nullptr);
}

int32_t GameObjectGetLayer(const ScriptingObject* self)
{
    return int32_t(ScriptingObjectToGameObject(self)->GetLayer());
}

void GameObjectSetLayer(ScriptingObject* self, int32_t value)
{
    // Negative layers are out of range as unsigned numbers too.
    ScriptingObjectToGameObject(self)->SetLayer(uint32_t(value));
}

void GameObjectSetActive(ScriptingObject* self, bool value)
{
    ScriptingObjectToGameObject(self)->SetActive(value);
}

bool GameObjectGetActiveSelf(const ScriptingObject* self)
{
    return ScriptingObjectToGameObject(self)->IsSelfActive();
}

bool GameObjectGetActiveInHierarchy(const ScriptingObject* self)
{
    return ScriptingObjectToGameObject(self)->IsActiveInHierarchy();
}

ScriptString GameObjectGetTag(const ScriptingObject* self)
{
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    const TagManager* tags = static_cast<const TagManager*>(OptionalManagerByIndex(kTagManager));
    const char* name = tags != nullptr ? tags->TagToString(gameObject.GetTag()).c_str() : "";
    if (name[0] == '\0')
        RaiseOrvexException("GameObject has undefined tag!");
    return ScriptString(name);
}

void GameObjectSetTag(ScriptingObject* self, const ScriptString& value)
{
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    gameObject.SetTag(uint16_t(StringToTagChecked(value)));
}

bool GameObjectCompareTag(const ScriptingObject* self, const ScriptString& tag)
{
    const int number = StringToTagChecked(tag);
    return ScriptingObjectToGameObject(self)->GetTag() == number;
}

Ref<ScriptingObject> GameObjectFindWithTag(const ScriptString& tag)
{
    return WrapperOf(FindGameObjectWithTag(StringToTagChecked(tag)));
}

Ref<ScriptingObject> GameObjectFindAllWithTag(const ScriptString& tag)
{
    const int number = StringToTagChecked(tag);
    std::vector<GameObject*> found;
    if (Orvex::ActiveGameObjectNode* head = Orvex::GetActiveGameObjectList(GameObject::kTaggedActiveList))
    {
        for (Orvex::ActiveGameObjectNode* node = head->next; node != nullptr && node != head; node = node->next)
        {
            if (node->owner != nullptr && node->owner->GetTag() == number)
                found.push_back(node->owner);
        }
    }
    // Wrappers may be made below; each is kept by its game object.
    std::vector<ManagedObject> wrappers;
    for (GameObject* gameObject : found)
        wrappers.push_back(GetManagedWrapperOfObject(gameObject));
    return CreateManagedArrayFromObjects(wrappers.data(), int32_t(wrappers.size()), OrvexEngine::GameObject::StaticClass());
}

Ref<ScriptingObject> GameObjectFind(const ScriptString& name)
{
    Transform* found = FindGameObjectByPath(name.CStr());
    return WrapperOf(found != nullptr ? found->GetGameObjectPtr() : nullptr);
}

void GameObjectSendMessage(const ScriptingObject* self, const ScriptString& methodName, const ScriptValue& value, int32_t)
{
    SendMessageToGameObject(*ScriptingObjectToGameObject(self), methodName.CStr(), value);
}

Ref<ScriptingObject> GameObjectAddComponent(ScriptingObject* self, ScriptingClass* componentType)
{
    return Ref<ScriptingObject>(AddComponentFromScript(*ScriptingObjectToGameObject(self), componentType));
}

Ref<ScriptingObject> GameObjectGetComponent(const ScriptingObject* self, ScriptingClass* type)
{
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    return SearchComponents(gameObject, type, true, false, false, true, false, nullptr);
}

void GameObjectGetComponentFastPath(const ScriptingObject* self, ScriptingClass* type, void* oneFurtherThanResultValue)
{
    CheckResultSlot(oneFurtherThanResultValue);
    WriteResultSlot(oneFurtherThanResultValue, nullptr);
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    WriteResultSlot(oneFurtherThanResultValue, FindComponentFast(gameObject, type));
}

Ref<ScriptingObject> GameObjectGetComponentsInternal(const ScriptingObject* self, ScriptingClass* type,
                                                     bool useSearchTypeAsArrayReturnType, bool recursive,
                                                     bool includeInactive, bool reverse, ScriptingObject* resultList)
{
    GameObject& gameObject = *ScriptingObjectToGameObject(self);
    return SearchComponents(gameObject, type, false, useSearchTypeAsArrayReturnType, recursive, includeInactive, reverse,
                            resultList);
}

// Component

Ref<ScriptingObject> ComponentGetTransform(const ScriptingObject* self)
{
    GameObject* owner = ScriptingObjectToComponent(self)->GetGameObjectPtr();
    if (owner == nullptr)
        RaiseOrvexException("The component is not attached to any game object!");
    return WrapperOf(owner->GetComponentCount() > 0 ? &owner->GetComponentAtIndex(0) : nullptr);
}

Ref<ScriptingObject> ComponentGetGameObject(const ScriptingObject* self)
{
    return WrapperOf(ScriptingObjectToComponent(self)->GetGameObjectPtr());
}

bool ComponentCompareTag(const ScriptingObject* self, const ScriptString& tag)
{
    const int number = StringToTagChecked(tag);
    return OwnerOf(self).GetTag() == number;
}

void ComponentBroadcastMessage(const ScriptingObject* self, const ScriptString& methodName, const ScriptValue& parameter,
                               int32_t)
{
    BroadcastMessageToHierarchy(OwnerOf(self), methodName.CStr(), parameter);
}

void ComponentGetComponentFastPath(const ScriptingObject* self, ScriptingClass* type, void* oneFurtherThanResultValue)
{
    CheckResultSlot(oneFurtherThanResultValue);
    WriteResultSlot(oneFurtherThanResultValue, nullptr);
    GameObject& gameObject = OwnerOf(self);
    WriteResultSlot(oneFurtherThanResultValue, FindComponentFast(gameObject, type));
}
} // namespace

void RegisterGameObjectNatives()
{
    RegisterInternalCall("OrvexEngine.GameObject::Internal_CreateGameObject", &GameObjectCreate);
    RegisterInternalCall("OrvexEngine.GameObject::get_transform", &GameObjectGetTransform);
    RegisterInternalCall("OrvexEngine.GameObject::get_layer", &GameObjectGetLayer);
    RegisterInternalCall("OrvexEngine.GameObject::set_layer", &GameObjectSetLayer);
    RegisterInternalCall("OrvexEngine.GameObject::SetActive", &GameObjectSetActive);
    RegisterInternalCall("OrvexEngine.GameObject::get_activeSelf", &GameObjectGetActiveSelf);
    RegisterInternalCall("OrvexEngine.GameObject::get_activeInHierarchy", &GameObjectGetActiveInHierarchy);
    RegisterInternalCall("OrvexEngine.GameObject::get_tag", &GameObjectGetTag);
    RegisterInternalCall("OrvexEngine.GameObject::set_tag", &GameObjectSetTag);
    RegisterInternalCall("OrvexEngine.GameObject::CompareTag", &GameObjectCompareTag);
    RegisterInternalCall("OrvexEngine.GameObject::FindGameObjectWithTag", &GameObjectFindWithTag);
    RegisterInternalCall("OrvexEngine.GameObject::FindGameObjectsWithTag", &GameObjectFindAllWithTag);
    RegisterInternalCall("OrvexEngine.GameObject::Find", &GameObjectFind);
    RegisterInternalCall("OrvexEngine.GameObject::SendMessage", &GameObjectSendMessage);
    RegisterInternalCall("OrvexEngine.GameObject::Internal_AddComponentWithType", &GameObjectAddComponent);
    RegisterInternalCall("OrvexEngine.GameObject::GetComponent", &GameObjectGetComponent);
    RegisterInternalCall("OrvexEngine.GameObject::GetComponentFastPath", &GameObjectGetComponentFastPath);
    RegisterInternalCall("OrvexEngine.GameObject::GetComponentsInternal", &GameObjectGetComponentsInternal);
    RegisterInternalCall("OrvexEngine.Component::get_transform", &ComponentGetTransform);
    RegisterInternalCall("OrvexEngine.Component::get_gameObject", &ComponentGetGameObject);
    RegisterInternalCall("OrvexEngine.Component::CompareTag", &ComponentCompareTag);
    RegisterInternalCall("OrvexEngine.Component::BroadcastMessage", &ComponentBroadcastMessage);
    RegisterInternalCall("OrvexEngine.Component::GetComponentFastPath", &ComponentGetComponentFastPath);
}
