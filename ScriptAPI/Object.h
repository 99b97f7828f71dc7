#pragma once
// The base of every engine object seen from scripts: a handle whose header holds the native
// object (m_CachedPtr, cleared by the engine when the native object is destroyed) and its
// instance ID (m_InstanceID). A destroyed object compares equal to null but keeps its ID.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
struct Quaternion;
struct Vector3;

enum class HideFlags : int32_t
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontUnloadUnusedAsset = 16,
    DontSaveInBuild = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

class Object : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Object)
public:
    // Every instance member below that reaches the engine raises NullReferenceException
    // (empty message) for a destroyed object.
    ScriptString get_name() const;
    // A null name sets the empty name.
    void set_name(const ScriptString& value);
    void set_hideFlags(HideFlags value);

    // Also for a destroyed object.
    int32_t GetInstanceID() const { return ScriptingObject::GetInstanceID(); }
    int32_t GetHashCode() const { return ScriptingObject::GetInstanceID(); }
    // An argument that is not an Object counts as null.
    bool Equals(const Ref<ScriptingObject>& other) const;
    // "null" for a destroyed object, else "<name> (<type>)".
    ScriptString ToString() const;

    static bool op_Equality(const Ref<Object>& x, const Ref<Object>& y);
    static bool op_Inequality(const Ref<Object>& x, const Ref<Object>& y);
    // Not null and alive.
    static bool op_Implicit(const Ref<Object>& exists);

    // A copy named "<name>(Clone)". A null original raises ArgumentException "The thing you
    // want to instantiate is null."; a destroyed one NullReferenceException; a copy of another
    // class than T raises InvalidCastException.
    template <class T> static Ref<T> Instantiate(const Ref<T>& original);
    // The same, placed at the world position and then the world rotation.
    static Ref<Object> Instantiate(const Ref<Object>& original, const Vector3& position, const Quaternion& rotation);

    // Destruction after t seconds, carried out by the frame loop: the object stays alive for
    // the rest of the current call chain. With t not positive a behaviour, or every behaviour
    // of a game object and of its direct children, is disabled at once. Null and destroyed
    // objects are ignored.
    static void Destroy(const Ref<Object>& obj, float t);
    static void Destroy(const Ref<Object>& obj);
    // At once, subject to the engine's logged refusals; the flag makes no difference.
    static void DestroyImmediate(const Ref<Object>& obj, bool allowDestroyingAssets);
    static void DestroyImmediate(const Ref<Object>& obj);
    // The object survives the next scene loads; null and destroyed targets are ignored.
    static void DontDestroyOnLoad(const Ref<Object>& target);

    // Every live object of the type in the loaded scenes, by instance ID; null (after a logged
    // error) for a type that is none or not an engine object type.
    static ScriptArray<Ref<Object>> FindObjectsOfType(ScriptingClass* type);
    template <class T> static ScriptArray<Ref<T>> FindObjectsOfType();
    // The first of FindObjectsOfType, null when there is none; a bad type raises
    // NullReferenceException after the logged error.
    static Ref<Object> FindObjectOfType(ScriptingClass* type);
    template <class T> static Ref<T> FindObjectOfType();

    // Both null or dead, one null and the other dead, or the same instance ID.
    static bool CompareBaseObjects(const Object* lhs, const Object* rhs);

private:
    // o must not be null.
    static bool IsNativeObjectAlive(const Object* o);
    static Ref<Object> Internal_CloneSingle(const Ref<Object>& data);
    static Ref<Object> Internal_InstantiateSingle(const Ref<Object>& data, const Vector3& pos, const Quaternion& rot);
    static Ref<Object> INTERNAL_CALL_Internal_InstantiateSingle(const Ref<Object>& data, Vector3& pos, Quaternion& rot);
    // A null reference (a plain test: a destroyed object passes) raises ArgumentException.
    static void CheckNullArgument(const ScriptingObject* argument, const char* message);
};

// The checked conversion of the API: null stays null, another class raises
// InvalidCastException.
template <class T> Ref<T> CastObject(const Ref<ScriptingObject>& object);
// The same for every element, into a new T[]; null stays null.
template <class T> ScriptArray<Ref<T>> CastObjectArray(const ScriptArray<Ref<Object>>& objects);

[[noreturn]] void ThrowInvalidCast();

template <class T> Ref<T> CastObject(const Ref<ScriptingObject>& object)
{
    if (object.Get() == nullptr)
        return nullptr;
    T* cast = dynamic_cast<T*>(object.Get());
    if (cast == nullptr)
        ThrowInvalidCast();
    return Ref<T>(cast);
}

template <class T> ScriptArray<Ref<T>> CastObjectArray(const ScriptArray<Ref<Object>>& objects)
{
    if (objects.IsNull())
        return nullptr;
    ScriptArray<Ref<T>> result = ScriptArray<Ref<T>>::New(objects.Length());
    for (int32_t i = 0; i < objects.Length(); ++i)
        result.Set(i, CastObject<T>(objects.Get(i)));
    return result;
}

template <class T> Ref<T> Object::Instantiate(const Ref<T>& original)
{
    CheckNullArgument(original.Get(), "The thing you want to instantiate is null.");
    return CastObject<T>(Internal_CloneSingle(original));
}

template <class T> ScriptArray<Ref<T>> Object::FindObjectsOfType()
{
    return CastObjectArray<T>(FindObjectsOfType(T::StaticClass()));
}

template <class T> Ref<T> Object::FindObjectOfType()
{
    return CastObject<T>(FindObjectOfType(T::StaticClass()));
}

void DefineObjectClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::HideFlags)
