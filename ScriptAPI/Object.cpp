#include "ScriptAPI/Object.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetName("OrvexEngine.Object::get_name()");
InternalCallBinding<void(ScriptingObject*, const ScriptString&)> gSetName("OrvexEngine.Object::set_name(System.String)");
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetHideFlags(
    "OrvexEngine.Object::set_hideFlags(OrvexEngine.HideFlags)");
InternalCallBinding<ScriptString(const ScriptingObject*)> gToString("OrvexEngine.Object::ToString()");
InternalCallBinding<Ref<ScriptingObject>(ScriptingObject*)> gCloneSingle(
    "OrvexEngine.Object::Internal_CloneSingle(OrvexEngine.Object)");
// Instantiate with a place and its INTERNAL_CALL_ helper share this one.
InternalCallBinding<Ref<ScriptingObject>(ScriptingObject*, Vector3*, Quaternion*)> gInstantiateSingle(
    "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(OrvexEngine.Object,OrvexEngine.Vector3&,"
    "OrvexEngine.Quaternion&)");
// Both overloads of each share one binding.
InternalCallBinding<void(ScriptingObject*, float)> gDestroy("OrvexEngine.Object::Destroy(OrvexEngine.Object,System.Single)");
InternalCallBinding<void(ScriptingObject*, bool)> gDestroyImmediate(
    "OrvexEngine.Object::DestroyImmediate(OrvexEngine.Object,System.Boolean)");
InternalCallBinding<void(ScriptingObject*)> gDontDestroyOnLoad("OrvexEngine.Object::DontDestroyOnLoad(OrvexEngine.Object)");
InternalCallBinding<Ref<ScriptingObject>(ScriptingClass*)> gFindObjectsOfType(
    "OrvexEngine.Object::FindObjectsOfType(System.Type)");
} // namespace

void ThrowInvalidCast()
{
    throw InvalidCastException("Specified cast is not valid.");
}

ScriptString Object::get_name() const
{
    return gGetName(this);
}

void Object::set_name(const ScriptString& value)
{
    gSetName(this, value);
}

void Object::set_hideFlags(HideFlags value)
{
    gSetHideFlags(this, static_cast<int32_t>(value));
}

bool Object::Equals(const Ref<ScriptingObject>& other) const
{
    return CompareBaseObjects(this, dynamic_cast<const Object*>(other.Get()));
}

ScriptString Object::ToString() const
{
    return gToString(this);
}

bool Object::op_Equality(const Ref<Object>& x, const Ref<Object>& y)
{
    return CompareBaseObjects(x.Get(), y.Get());
}

bool Object::op_Inequality(const Ref<Object>& x, const Ref<Object>& y)
{
    return !CompareBaseObjects(x.Get(), y.Get());
}

bool Object::op_Implicit(const Ref<Object>& exists)
{
    return exists.Get() != nullptr && IsNativeObjectAlive(exists.Get());
}

bool Object::CompareBaseObjects(const Object* lhs, const Object* rhs)
{
    // The same rule as Ref's ==, so script code gets one answer whichever it uses.
    return ScriptObjectsEqual(lhs, rhs);
}

bool Object::IsNativeObjectAlive(const Object* o)
{
    if (o == nullptr)
        ThrowScriptNullReference();
    return o->GetCachedPtr() != nullptr;
}

Ref<Object> Object::Internal_CloneSingle(const Ref<Object>& data)
{
    return RefCast<Object>(gCloneSingle(data.Get()));
}

Ref<Object> Object::Instantiate(const Ref<Object>& original, const Vector3& position, const Quaternion& rotation)
{
    CheckNullArgument(original.Get(), "The thing you want to instantiate is null.");
    return Internal_InstantiateSingle(original, position, rotation);
}

Ref<Object> Object::Internal_InstantiateSingle(const Ref<Object>& data, const Vector3& pos, const Quaternion& rot)
{
    Vector3 position = pos;
    Quaternion rotation = rot;
    return INTERNAL_CALL_Internal_InstantiateSingle(data, position, rotation);
}

Ref<Object> Object::INTERNAL_CALL_Internal_InstantiateSingle(const Ref<Object>& data, Vector3& pos, Quaternion& rot)
{
    return RefCast<Object>(gInstantiateSingle(data.Get(), &pos, &rot));
}

void Object::CheckNullArgument(const ScriptingObject* argument, const char* message)
{
    if (argument == nullptr)
        throw ArgumentException(message);
}

void Object::Destroy(const Ref<Object>& obj, float t)
{
    gDestroy(obj.Get(), t);
}

void Object::Destroy(const Ref<Object>& obj)
{
    gDestroy(obj.Get(), 0.0f);
}

void Object::DestroyImmediate(const Ref<Object>& obj, bool allowDestroyingAssets)
{
    gDestroyImmediate(obj.Get(), allowDestroyingAssets);
}

void Object::DestroyImmediate(const Ref<Object>& obj)
{
    gDestroyImmediate(obj.Get(), false);
}

void Object::DontDestroyOnLoad(const Ref<Object>& target)
{
    gDontDestroyOnLoad(target.Get());
}

ScriptArray<Ref<Object>> Object::FindObjectsOfType(ScriptingClass* type)
{
    Ref<ScriptingObject> found = gFindObjectsOfType(type);
    return ScriptArray<Ref<Object>>(dynamic_cast<ScriptingArray*>(found.Get()));
}

Ref<Object> Object::FindObjectOfType(ScriptingClass* type)
{
    ScriptArray<Ref<Object>> found = FindObjectsOfType(type);
    // A bad type gave null, already logged: reading its length raises.
    if (found.Length() == 0)
        return nullptr;
    return found.Get(0);
}

ORVEX_SCRIPT_CLASS_KINDS(Object, "OrvexEngine.dll", "OrvexEngine", "Object", ScriptingObject, kTypeAttributePublic,
                         kClassKindEngineObject)
{
    ORVEX_METHOD(get_name);
    ORVEX_METHOD(set_name);
    ORVEX_METHOD(set_hideFlags);
    ORVEX_METHOD(GetInstanceID);
    ORVEX_METHOD(GetHashCode);
    ORVEX_METHOD(Equals);
    ORVEX_METHOD(ToString);
    ORVEX_METHOD(op_Equality);
    ORVEX_METHOD(op_Inequality);
    ORVEX_METHOD(op_Implicit);
    ORVEX_METHOD_OVERLOAD(Destroy, void (*)(const Ref<Object>&, float));
    ORVEX_METHOD_OVERLOAD(Destroy, void (*)(const Ref<Object>&));
    ORVEX_METHOD_OVERLOAD(DestroyImmediate, void (*)(const Ref<Object>&, bool));
    ORVEX_METHOD_OVERLOAD(DestroyImmediate, void (*)(const Ref<Object>&));
    ORVEX_METHOD(DontDestroyOnLoad);
    ORVEX_METHOD_OVERLOAD(Instantiate, Ref<Object> (*)(const Ref<Object>&, const Vector3&, const Quaternion&));
}

void DefineObjectClasses()
{
    Object::StaticClass();
    ScriptEnumClassOf<HideFlags>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::HideFlags, "OrvexEngine.dll", "OrvexEngine", "HideFlags")
