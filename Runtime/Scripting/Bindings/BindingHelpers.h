#pragma once
// What every native of the scripting API does with what a script hands it.
//
// - The object an instance method is called on is converted first, with NativeOf or
//   NativeAs<T>: a null wrapper, one whose native object is gone, or one whose native object
//   is not of the class the call works on raises NullReferenceException with an empty message.
// - Other object arguments are read with ManagedObjectGetCachedPtr (null allowed) unless the
//   call needs them.
// - Strings cross as ScriptString (UTF-8); a null string counts as empty unless the call says
//   otherwise.
// - A System.Type crosses as its runtime class (ScriptingClass*, null for none); natives that
//   work through the host's type-based queries take its System.Type object with SystemTypeOf.
// - Native objects go back through their wrapper (WrapperOf): a native null gives null.
// - Value types cross by reference; a value result of an INTERNAL_CALL_ is written into the
//   caller's storage.
// - Developer errors are logged (LogBindingError) and the call returns without effect; misuse
//   that game code must not pass over raises NullReferenceException, ArgumentException or
//   OrvexException through the bridge's Raise... calls.
#include "Platform/ScriptingRuntime/Ref.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class Object;
class ScriptingObject;
class Transform;
namespace Orvex
{
class Component;
class GameObject;
} // namespace Orvex

// The native object behind a wrapper; raises NullReferenceException as described above.
Object& NativeOf(const ScriptingObject* self);
// The same, also refusing a native object that is not of the class or derived from it.
Object& NativeOfClass(const ScriptingObject* self, int classID);
template <class T> T& NativeAs(const ScriptingObject* self)
{
    return static_cast<T&>(NativeOfClass(self, T::kClassID));
}

// The conversions under their engine names.
Object* ScriptingObjectToObject(const ScriptingObject* self);
Orvex::Component* ScriptingObjectToComponent(const ScriptingObject* self);
Orvex::GameObject* ScriptingObjectToGameObject(const ScriptingObject* self);
Transform* ScriptingObjectToTransform(const ScriptingObject* self);

// The native object of an argument that may be null or dead: null then. An object of
// another class than asked counts as none too.
Object* OptionalNativeOf(const ScriptingObject* argument);
Object* OptionalNativeOfClass(const ScriptingObject* argument, int classID);

// The wrapper of a native object, made on first use; null for null.
Ref<ScriptingObject> WrapperOf(Object* native);

// The System.Type object of a class; null for null.
ManagedObject SystemTypeOf(ScriptingClass* klass);

// An error for the developer: logged with the error flags and no context.
void LogBindingError(const char* message);
