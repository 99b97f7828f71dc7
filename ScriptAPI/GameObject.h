#pragma once
// Game objects and the components they carry, seen from scripts. A game object's first
// component is always its Transform.
//
// A System.Type is passed as the class's runtime class (T::StaticClass()). The generic
// lookups return the C++ type asked for: a match that is not a T in C++ (a script found
// through an interface that only the class table records) raises InvalidCastException; the
// lookups by type return it as a Component.
#include "ScriptAPI/Object.h"

class ScriptValue;

namespace OrvexEngine
{
class Component;
class GameObject;
class Transform;

enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

// The generic fast lookup's result slot: the native writes the result one pointer before
// the address of onePointerFurtherThanT, that is into t.
template <class T> struct CastHelper
{
    ScriptingObject* t;
    intptr_t onePointerFurtherThanT;
};

// GetComponent<T> of a game object or component: a zeroed slot, the fast path, then the
// checked conversion of what it found.
template <class T, class Owner> Ref<T> GetComponentThroughFastPath(const Owner& owner)
{
    CastHelper<T> helper{};
    owner.GetComponentFastPath(T::StaticClass(), &helper.onePointerFurtherThanT);
    return CastObject<T>(Ref<ScriptingObject>(helper.t));
}

class Component : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Component)
public:
    // Not attached: OrvexException "The component is not attached to any game object!".
    Ref<Transform> get_transform() const;
    // Null when not attached.
    Ref<GameObject> get_gameObject() const;
    // Through the game object: raise NullReferenceException when there is none.
    ScriptString get_tag() const;
    void set_tag(const ScriptString& value) const;
    bool CompareTag(const ScriptString& tag) const;

    // The game object's receivers, then its children's, depth first; options change nothing.
    void BroadcastMessage(const ScriptString& methodName, const ScriptValue& parameter, SendMessageOptions options) const;
    void BroadcastMessage(const ScriptString& methodName, SendMessageOptions options) const;

    void GetComponentFastPath(ScriptingClass* type, void* oneFurtherThanResultValue) const;
    template <class T> Ref<T> GetComponent() const;
    Ref<Component> GetComponentInChildren(ScriptingClass* t) const;
    template <class T> Ref<T> GetComponentInChildren() const;
    ScriptArray<Ref<Component>> GetComponentsInChildren(ScriptingClass* t, bool includeInactive) const;
    template <class T> ScriptArray<Ref<T>> GetComponentsInChildren(bool includeInactive) const;
    template <class T> ScriptArray<Ref<T>> GetComponentsInChildren() const;
    template <class T> ScriptArray<Ref<T>> GetComponents() const;
};

class GameObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(GameObject)
public:
    // An unbound handle: what the engine makes for a native game object it hands out.
    GameObject() = default;
    // Script code's `new GameObject(name)`, made with NewScriptObject (the native object then
    // holds the handle): creates the native game object with a Transform and binds this handle
    // to it. A null name gives "New Game Object".
    explicit GameObject(const ScriptString& name);

    Ref<Transform> get_transform() const;
    Ref<GameObject> get_gameObject() const;
    int32_t get_layer() const;
    // Outside 0-31: logged, the layer is kept.
    void set_layer(int32_t value);
    void SetActive(bool value);
    bool get_activeSelf() const;
    bool get_activeInHierarchy() const;
    // Tags: a null name raises NullReferenceException "Tag: tag name is null.", an undefined
    // one OrvexException "Tag: %s is not defined."; a game object whose tag has no name
    // raises OrvexException "GameObject has undefined tag!" from get_tag.
    ScriptString get_tag() const;
    void set_tag(const ScriptString& value);
    bool CompareTag(const ScriptString& tag) const;
    static Ref<GameObject> FindGameObjectWithTag(const ScriptString& tag);
    static Ref<GameObject> FindWithTag(const ScriptString& tag);
    static ScriptArray<Ref<GameObject>> FindGameObjectsWithTag(const ScriptString& tag);
    // The active game object at a "/"-separated path ("/" first: among roots only).
    static Ref<GameObject> Find(const ScriptString& name);

    // Every script component of this game object with such a method, when it is active in
    // the hierarchy; options change nothing and nobody receiving is no error.
    void SendMessage(const ScriptString& methodName, const ScriptValue& value, SendMessageOptions options) const;
    void SendMessage(const ScriptString& methodName, SendMessageOptions options) const;

    // The new component, or null after a logged refusal.
    Ref<Component> AddComponent(ScriptingClass* componentType);
    template <class T> Ref<T> AddComponent();

    // Null type: ArgumentException "Type cannot be null.".
    Ref<Component> GetComponent(ScriptingClass* type) const;
    void GetComponentFastPath(ScriptingClass* type, void* oneFurtherThanResultValue) const;
    // Found whatever the game object's activity.
    template <class T> Ref<T> GetComponent() const;
    // This game object when active in the hierarchy, then its children depth first, each
    // searched only when active.
    Ref<Component> GetComponentInChildren(ScriptingClass* type) const;
    template <class T> Ref<T> GetComponentInChildren() const;
    // Never null: empty when nothing matches.
    template <class T> ScriptArray<Ref<T>> GetComponents() const;
    ScriptArray<Ref<Component>> GetComponentsInChildren(ScriptingClass* type, bool includeInactive) const;
    template <class T> ScriptArray<Ref<T>> GetComponentsInChildren(bool includeInactive) const;
    template <class T> ScriptArray<Ref<T>> GetComponentsInChildren() const;

private:
    static void Internal_CreateGameObject(GameObject* mono, const ScriptString& name);
    Ref<Component> Internal_AddComponentWithType(ScriptingClass* componentType);
    // With resultList (a List of the element type) the list is filled and null returned.
    Ref<ScriptingObject> GetComponentsInternal(ScriptingClass* type, bool useSearchTypeAsArrayReturnType, bool recursive,
                                               bool includeInactive, bool reverse,
                                               const Ref<ScriptingObject>& resultList) const;
    template <class T> ScriptArray<Ref<T>> SearchComponents(bool recursive, bool includeInactive) const;
};

template <class T> Ref<T> Component::GetComponent() const
{
    return GetComponentThroughFastPath<T>(*this);
}

template <class T> Ref<T> Component::GetComponentInChildren() const
{
    return CastObject<T>(GetComponentInChildren(T::StaticClass()));
}

template <class T> ScriptArray<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const
{
    return get_gameObject()->template GetComponentsInChildren<T>(includeInactive);
}

template <class T> ScriptArray<Ref<T>> Component::GetComponentsInChildren() const
{
    return GetComponentsInChildren<T>(false);
}

template <class T> ScriptArray<Ref<T>> Component::GetComponents() const
{
    return get_gameObject()->template GetComponents<T>();
}

template <class T> Ref<T> GameObject::AddComponent()
{
    Ref<Component> added = AddComponent(T::StaticClass());
    return Ref<T>(dynamic_cast<T*>(added.Get()));
}

template <class T> Ref<T> GameObject::GetComponent() const
{
    return GetComponentThroughFastPath<T>(*this);
}

template <class T> Ref<T> GameObject::GetComponentInChildren() const
{
    return CastObject<T>(GetComponentInChildren(T::StaticClass()));
}

template <class T> ScriptArray<Ref<T>> GameObject::SearchComponents(bool recursive, bool includeInactive) const
{
    Ref<ScriptingObject> found = GetComponentsInternal(T::StaticClass(), true, recursive, includeInactive, false, nullptr);
    ScriptArray<Ref<Object>> objects(dynamic_cast<ScriptingArray*>(found.Get()));
    return CastObjectArray<T>(objects);
}

template <class T> ScriptArray<Ref<T>> GameObject::GetComponents() const
{
    return SearchComponents<T>(false, true);
}

template <class T> ScriptArray<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    return SearchComponents<T>(true, includeInactive);
}

template <class T> ScriptArray<Ref<T>> GameObject::GetComponentsInChildren() const
{
    return GetComponentsInChildren<T>(false);
}

void DefineGameObjectClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::SendMessageOptions)
