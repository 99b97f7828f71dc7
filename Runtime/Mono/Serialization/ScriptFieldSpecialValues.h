#pragma once
// The four API classes that script fields store as values although they are objects
// (AnimationCurve, Gradient, RectOffset, GUIStyle): their values moved between the native
// object a managed one owns and a native temporary the passes transfer.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

template <class T> class AnimationCurveTpl;
class Gradient;
struct StoredGUIStyle;
struct StoredRectOffset;

// Copy the managed object's value into the temporary. A null object is first replaced by a
// new object of the class (its constructor run), whose value is the default; the caller
// decides whether that object is stored. An object whose native is gone leaves the
// temporary as it is.
void GetNativeCurveFromManaged(ManagedClass klass, ManagedObjectRef& object, AnimationCurveTpl<float>& out);
void GetNativeGradientFromManaged(ManagedClass klass, ManagedObjectRef& object, Gradient& out);
void GetNativeRectOffsetFromManaged(ManagedClass klass, ManagedObjectRef& object, StoredRectOffset& out);
void GetNativeGUIStyleFromManaged(ManagedClass klass, ManagedObjectRef& object, StoredGUIStyle& out);

// The stored members of a new native style.
void GetNativeGUIStyleDefaults(StoredGUIStyle& out);

// Copy the value into the managed object's native object, made first when null.
void SetManagedCurveFromNative(ManagedClass klass, const AnimationCurveTpl<float>& value, ManagedObjectRef& object);
void SetManagedGradientFromNative(ManagedClass klass, const Gradient& value, ManagedObjectRef& object);
void SetManagedRectOffsetFromNative(ManagedClass klass, const StoredRectOffset& value, ManagedObjectRef& object);
void SetManagedGUIStyleFromNative(ManagedClass klass, const StoredGUIStyle& value, ManagedObjectRef& object);

// Calls "InternalOnAfterDeserialize" (any parameter count, found on the style's class and
// its bases) on the style; nothing when the style is null or the method does not exist.
void CallGUIStyleAfterDeserialize(ManagedObject style);
