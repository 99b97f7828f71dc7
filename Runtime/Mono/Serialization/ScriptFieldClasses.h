#pragma once
// The managed classes the script-field serializer tests fields against, found by name in
// the engine's assembly and the class library when a command list is first built.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

struct ScriptFieldClasses
{
    ManagedClass monoBehaviour = nullptr;
    ManagedClass scriptableObject = nullptr;
    ManagedClass systemObject = nullptr;
    ManagedClass multicastDelegate = nullptr;
    ManagedClass engineObject = nullptr;
    ManagedClass serializeField = nullptr;
    ManagedClass serializePrivateVariables = nullptr;
    ManagedClass serializationCallbackReceiver = nullptr;
    ManagedMethod onBeforeSerialize = nullptr;
    ManagedMethod onAfterDeserialize = nullptr;
    ManagedClass vector2 = nullptr;
    ManagedClass vector3 = nullptr;
    ManagedClass vector4 = nullptr;
    ManagedClass rect = nullptr;
    ManagedClass quaternion = nullptr;
    ManagedClass matrix4x4 = nullptr;
    ManagedClass bounds = nullptr;
    ManagedClass color = nullptr;
    ManagedClass color32 = nullptr;
    ManagedClass layerMask = nullptr;
    ManagedClass animationCurve = nullptr;
    ManagedClass gradient = nullptr;
    ManagedClass rectOffset = nullptr;
    ManagedClass guiStyle = nullptr;
};

// Fills the table by name; an entry that is not found stays null and matches no field.
void FindScriptFieldClasses(ScriptFieldClasses& classes);

// Classes that stand in for the API's value classes until those are registered (tests): a
// non-null entry of the table replaces the class found by name. Null restores the lookup.
void SetScriptFieldClassOverrides(const ScriptFieldClasses* overrides);
