#include "Runtime/Scripting/Bindings/ObjectNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Serialize/CloneObject.h"

namespace
{
ScriptString ObjectGetName(const ScriptingObject* self)
{
    return ScriptString(NativeOf(self).GetName());
}

void ObjectSetName(ScriptingObject* self, const ScriptString& value)
{
    NativeOf(self).SetName(value.CStr());
}

void ObjectSetHideFlags(ScriptingObject* self, int32_t value)
{
    // A game object passes the flags on to its components itself.
    NativeOf(self).SetHideFlags(value & int(Object::kHideFlagsMask));
}

ScriptString ObjectToString(const ScriptingObject* self)
{
    Object* native = OptionalNativeOf(self);
    if (native == nullptr)
        return ScriptString("null");
    std::string text = native->GetName();
    text += " (";
    ManagedClass script = native->GetClassID() == ClassID(MonoBehaviour)
                              ? static_cast<const MonoBehaviour*>(native)->GetManagedClass()
                              : nullptr;
    if (script != nullptr)
    {
        const char* ns = ManagedClassGetNamespace(script);
        if (ns[0] != '\0')
            (text += ns) += ".";
        text += ManagedClassGetName(script);
    }
    else
    {
        text += "OrvexEngine.";
        text += Object::ClassIDToString(native->GetClassID());
    }
    text += ")";
    return ScriptString(std::string_view(text));
}

Ref<ScriptingObject> ObjectCloneSingle(ScriptingObject* data)
{
    return WrapperOf(CloneObject(NativeOf(data)));
}

Ref<ScriptingObject> ObjectInstantiateSingle(ScriptingObject* data, const Vector3f* position, const Quaternionf* rotation)
{
    Object& original = NativeOf(data);
    if (position == nullptr || rotation == nullptr)
        RaiseArgumentException("Instantiate needs a position and a rotation.");
    return WrapperOf(InstantiateObject(original, *position, *rotation));
}

void ObjectDestroy(ScriptingObject* object, float t)
{
    DestroyObjectFromScript(ManagedObjectGetInstanceID(object), t);
}

void ObjectDestroyImmediate(ScriptingObject* object, bool)
{
    // The assets flag is not passed on: the player never destroys assets this way.
    DestroyObjectImmediateFromScript(OptionalNativeOf(object));
}

void ObjectDontDestroyOnLoad(ScriptingObject* target)
{
    if (Object* native = OptionalNativeOf(target))
        KeepObjectAcrossLoads(native);
}

Ref<ScriptingObject> ObjectFindObjectsOfType(ScriptingClass* type)
{
    return FindObjectsOfTypeImpl(SystemTypeOf(type), kFindSceneObjects);
}
} // namespace

void RegisterObjectNatives()
{
    RegisterInternalCall("OrvexEngine.Object::get_name", &ObjectGetName);
    RegisterInternalCall("OrvexEngine.Object::set_name", &ObjectSetName);
    RegisterInternalCall("OrvexEngine.Object::set_hideFlags", &ObjectSetHideFlags);
    RegisterInternalCall("OrvexEngine.Object::ToString", &ObjectToString);
    RegisterInternalCall("OrvexEngine.Object::Internal_CloneSingle", &ObjectCloneSingle);
    RegisterInternalCall("OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", &ObjectInstantiateSingle);
    RegisterInternalCall("OrvexEngine.Object::Destroy", &ObjectDestroy);
    RegisterInternalCall("OrvexEngine.Object::DestroyImmediate", &ObjectDestroyImmediate);
    RegisterInternalCall("OrvexEngine.Object::DontDestroyOnLoad", &ObjectDontDestroyOnLoad);
    RegisterInternalCall("OrvexEngine.Object::FindObjectsOfType", &ObjectFindObjectsOfType);
}
