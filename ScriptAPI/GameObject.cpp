#include "ScriptAPI/GameObject.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Transform.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_GAME_OBJECT_CALL(name) "OrvexEngine.GameObject::" name
#define ORVEX_COMPONENT_CALL(name) "OrvexEngine.Component::" name

typedef Ref<ScriptingObject> ObjectResult;

InternalCallBinding<void(GameObject*, const ScriptString&)> gCreateGameObject(
    ORVEX_GAME_OBJECT_CALL("Internal_CreateGameObject(OrvexEngine.GameObject,System.String)"));
InternalCallBinding<ObjectResult(const ScriptingObject*)> gGameObjectTransform(ORVEX_GAME_OBJECT_CALL("get_transform()"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetLayer(ORVEX_GAME_OBJECT_CALL("get_layer()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetLayer(ORVEX_GAME_OBJECT_CALL("set_layer(System.Int32)"));
InternalCallBinding<void(ScriptingObject*, bool)> gSetActive(ORVEX_GAME_OBJECT_CALL("SetActive(System.Boolean)"));
InternalCallBinding<bool(const ScriptingObject*)> gActiveSelf(ORVEX_GAME_OBJECT_CALL("get_activeSelf()"));
InternalCallBinding<bool(const ScriptingObject*)> gActiveInHierarchy(ORVEX_GAME_OBJECT_CALL("get_activeInHierarchy()"));
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetTag(ORVEX_GAME_OBJECT_CALL("get_tag()"));
InternalCallBinding<void(ScriptingObject*, const ScriptString&)> gSetTag(ORVEX_GAME_OBJECT_CALL("set_tag(System.String)"));
InternalCallBinding<bool(const ScriptingObject*, const ScriptString&)> gGameObjectCompareTag(
    ORVEX_GAME_OBJECT_CALL("CompareTag(System.String)"));
// FindWithTag shares this binding.
InternalCallBinding<ObjectResult(const ScriptString&)> gFindWithTag(ORVEX_GAME_OBJECT_CALL("FindGameObjectWithTag(System.String)"));
InternalCallBinding<ObjectResult(const ScriptString&)> gFindAllWithTag(
    ORVEX_GAME_OBJECT_CALL("FindGameObjectsWithTag(System.String)"));
InternalCallBinding<ObjectResult(const ScriptString&)> gFind(ORVEX_GAME_OBJECT_CALL("Find(System.String)"));
InternalCallBinding<void(const ScriptingObject*, const ScriptString&, const ScriptValue&, int32_t)> gSendMessage(
    ORVEX_GAME_OBJECT_CALL("SendMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)"));
InternalCallBinding<ObjectResult(ScriptingObject*, ScriptingClass*)> gAddComponent(
    ORVEX_GAME_OBJECT_CALL("Internal_AddComponentWithType(System.Type)"));
InternalCallBinding<ObjectResult(const ScriptingObject*, ScriptingClass*)> gGetComponent(
    ORVEX_GAME_OBJECT_CALL("GetComponent(System.Type)"));
InternalCallBinding<void(const ScriptingObject*, ScriptingClass*, void*)> gGameObjectFastPath(
    ORVEX_GAME_OBJECT_CALL("GetComponentFastPath(System.Type,System.IntPtr)"));
InternalCallBinding<ObjectResult(const ScriptingObject*, ScriptingClass*, bool, bool, bool, bool, ScriptingObject*)>
    gGetComponentsInternal(ORVEX_GAME_OBJECT_CALL(
        "GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean,System.Object)"));

InternalCallBinding<ObjectResult(const ScriptingObject*)> gComponentTransform(ORVEX_COMPONENT_CALL("get_transform()"));
InternalCallBinding<ObjectResult(const ScriptingObject*)> gComponentGameObject(ORVEX_COMPONENT_CALL("get_gameObject()"));
InternalCallBinding<bool(const ScriptingObject*, const ScriptString&)> gComponentCompareTag(
    ORVEX_COMPONENT_CALL("CompareTag(System.String)"));
InternalCallBinding<void(const ScriptingObject*, const ScriptString&, const ScriptValue&, int32_t)> gBroadcastMessage(
    ORVEX_COMPONENT_CALL("BroadcastMessage(System.String,System.Object,OrvexEngine.SendMessageOptions)"));
InternalCallBinding<void(const ScriptingObject*, ScriptingClass*, void*)> gComponentFastPath(
    ORVEX_COMPONENT_CALL("GetComponentFastPath(System.Type,System.IntPtr)"));

template <class T> Ref<T> As(const ObjectResult& object)
{
    return Ref<T>(static_cast<T*>(object.Get()));
}

ScriptArray<Ref<Component>> ComponentArray(const ObjectResult& array)
{
    return CastObjectArray<Component>(ScriptArray<Ref<Object>>(dynamic_cast<ScriptingArray*>(array.Get())));
}

Ref<Component> FirstOf(const ScriptArray<Ref<Component>>& components)
{
    return components.IsNull() || components.Length() == 0 ? nullptr : components.Get(0);
}
} // namespace

// Component

Ref<Transform> Component::get_transform() const
{
    return As<Transform>(gComponentTransform(this));
}

Ref<GameObject> Component::get_gameObject() const
{
    return As<GameObject>(gComponentGameObject(this));
}

ScriptString Component::get_tag() const
{
    return get_gameObject()->get_tag();
}

void Component::set_tag(const ScriptString& value) const
{
    get_gameObject()->set_tag(value);
}

bool Component::CompareTag(const ScriptString& tag) const
{
    return gComponentCompareTag(this, tag);
}

void Component::BroadcastMessage(const ScriptString& methodName, const ScriptValue& parameter,
                                 SendMessageOptions options) const
{
    gBroadcastMessage(this, methodName, parameter, static_cast<int32_t>(options));
}

void Component::BroadcastMessage(const ScriptString& methodName, SendMessageOptions options) const
{
    gBroadcastMessage(this, methodName, ScriptValue(), static_cast<int32_t>(options));
}

void Component::GetComponentFastPath(ScriptingClass* type, void* oneFurtherThanResultValue) const
{
    gComponentFastPath(this, type, oneFurtherThanResultValue);
}

Ref<Component> Component::GetComponentInChildren(ScriptingClass* t) const
{
    return get_gameObject()->GetComponentInChildren(t);
}

ScriptArray<Ref<Component>> Component::GetComponentsInChildren(ScriptingClass* t, bool includeInactive) const
{
    return get_gameObject()->GetComponentsInChildren(t, includeInactive);
}

// GameObject

GameObject::GameObject(const ScriptString& name)
{
    Internal_CreateGameObject(this, name);
}

void GameObject::Internal_CreateGameObject(GameObject* mono, const ScriptString& name)
{
    gCreateGameObject(mono, name);
}

Ref<Transform> GameObject::get_transform() const
{
    return As<Transform>(gGameObjectTransform(this));
}

Ref<GameObject> GameObject::get_gameObject() const
{
    return Ref<GameObject>(const_cast<GameObject*>(this));
}

int32_t GameObject::get_layer() const
{
    return gGetLayer(this);
}

void GameObject::set_layer(int32_t value)
{
    gSetLayer(this, value);
}

void GameObject::SetActive(bool value)
{
    gSetActive(this, value);
}

bool GameObject::get_activeSelf() const
{
    return gActiveSelf(this);
}

bool GameObject::get_activeInHierarchy() const
{
    return gActiveInHierarchy(this);
}

ScriptString GameObject::get_tag() const
{
    return gGetTag(this);
}

void GameObject::set_tag(const ScriptString& value)
{
    gSetTag(this, value);
}

bool GameObject::CompareTag(const ScriptString& tag) const
{
    return gGameObjectCompareTag(this, tag);
}

Ref<GameObject> GameObject::FindGameObjectWithTag(const ScriptString& tag)
{
    return As<GameObject>(gFindWithTag(tag));
}

Ref<GameObject> GameObject::FindWithTag(const ScriptString& tag)
{
    return As<GameObject>(gFindWithTag(tag));
}

ScriptArray<Ref<GameObject>> GameObject::FindGameObjectsWithTag(const ScriptString& tag)
{
    return ScriptArray<Ref<GameObject>>(dynamic_cast<ScriptingArray*>(gFindAllWithTag(tag).Get()));
}

Ref<GameObject> GameObject::Find(const ScriptString& name)
{
    return As<GameObject>(gFind(name));
}

void GameObject::SendMessage(const ScriptString& methodName, const ScriptValue& value, SendMessageOptions options) const
{
    gSendMessage(this, methodName, value, static_cast<int32_t>(options));
}

void GameObject::SendMessage(const ScriptString& methodName, SendMessageOptions options) const
{
    gSendMessage(this, methodName, ScriptValue(), static_cast<int32_t>(options));
}

Ref<Component> GameObject::AddComponent(ScriptingClass* componentType)
{
    return Internal_AddComponentWithType(componentType);
}

Ref<Component> GameObject::Internal_AddComponentWithType(ScriptingClass* componentType)
{
    return As<Component>(gAddComponent(this, componentType));
}

Ref<Component> GameObject::GetComponent(ScriptingClass* type) const
{
    return As<Component>(gGetComponent(this, type));
}

void GameObject::GetComponentFastPath(ScriptingClass* type, void* oneFurtherThanResultValue) const
{
    gGameObjectFastPath(this, type, oneFurtherThanResultValue);
}

Ref<Component> GameObject::GetComponentInChildren(ScriptingClass* type) const
{
    // The first match of the pre-order walk over the game objects active in the hierarchy:
    // an inactive game object hides its whole subtree.
    return FirstOf(ComponentArray(GetComponentsInternal(type, false, true, false, false, nullptr)));
}

ScriptArray<Ref<Component>> GameObject::GetComponentsInChildren(ScriptingClass* type, bool includeInactive) const
{
    return ComponentArray(GetComponentsInternal(type, false, true, includeInactive, false, nullptr));
}

Ref<ScriptingObject> GameObject::GetComponentsInternal(ScriptingClass* type, bool useSearchTypeAsArrayReturnType,
                                                       bool recursive, bool includeInactive, bool reverse,
                                                       const Ref<ScriptingObject>& resultList) const
{
    return gGetComponentsInternal(this, type, useSearchTypeAsArrayReturnType, recursive, includeInactive, reverse,
                                  resultList.Get());
}

ORVEX_SCRIPT_CLASS(Component, "OrvexEngine.dll", "OrvexEngine", "Component", Object, kTypeAttributePublic)
{
    ORVEX_METHOD(get_transform);
    ORVEX_METHOD(get_gameObject);
    ORVEX_METHOD(get_tag);
    ORVEX_METHOD(set_tag);
    ORVEX_METHOD(CompareTag);
    ORVEX_METHOD_OVERLOAD(BroadcastMessage,
                          void (Component::*)(const ScriptString&, const ScriptValue&, SendMessageOptions) const);
    ORVEX_METHOD_OVERLOAD(BroadcastMessage, void (Component::*)(const ScriptString&, SendMessageOptions) const);
}

ORVEX_SCRIPT_CLASS(GameObject, "OrvexEngine.dll", "OrvexEngine", "GameObject", Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_transform);
    ORVEX_METHOD(get_gameObject);
    ORVEX_METHOD(get_layer);
    ORVEX_METHOD(set_layer);
    ORVEX_METHOD(SetActive);
    ORVEX_METHOD(get_activeSelf);
    ORVEX_METHOD(get_activeInHierarchy);
    ORVEX_METHOD(get_tag);
    ORVEX_METHOD(set_tag);
    ORVEX_METHOD(CompareTag);
    ORVEX_METHOD(FindGameObjectWithTag);
    ORVEX_METHOD(FindWithTag);
    ORVEX_METHOD(FindGameObjectsWithTag);
    ORVEX_METHOD(Find);
    ORVEX_METHOD_OVERLOAD(SendMessage,
                          void (GameObject::*)(const ScriptString&, const ScriptValue&, SendMessageOptions) const);
    ORVEX_METHOD_OVERLOAD(SendMessage, void (GameObject::*)(const ScriptString&, SendMessageOptions) const);
}

void DefineGameObjectClasses()
{
    Component::StaticClass();
    GameObject::StaticClass();
    ScriptEnumClassOf<SendMessageOptions>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::SendMessageOptions, "OrvexEngine.dll", "OrvexEngine", "SendMessageOptions")
