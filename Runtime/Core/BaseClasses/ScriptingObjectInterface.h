#pragma once
// What the object model needs of the scripting runtime to bind engine objects to their
// script-side objects. The scripting runtime installs itself here at start-up; with none
// installed there are no script objects and none can be bound.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;

// Called once for each engine object the script side holds during a liveness walk.
typedef void (*ScriptLivenessCallback)(InstanceID instanceID, void* userData);

class ScriptingObjectInterface
{
public:
    virtual ~ScriptingObjectInterface() {}

    // A strong handle that keeps the script object alive and in place.
    virtual uint32_t ManagedGCHandleNewPinned(ScriptingObjectPtr object) = 0;
    virtual void ManagedGCHandleFree(uint32_t handle) = 0;
    // The script object's m_CachedPtr and m_InstanceID fields.
    virtual void SetCachedPtr(ScriptingObjectPtr object, Object* cachedPtr) = 0;
    virtual void SetInstanceID(ScriptingObjectPtr object, InstanceID instanceID) = 0;

    // The unused-asset collector's walk over what script code holds. A runtime that cannot
    // walk answers false from the begin call and the collector works without it.
    virtual bool BeginLivenessWalk(size_t /*objectCount*/, ScriptLivenessCallback /*callback*/,
                                   void* /*userData*/)
    {
        return false;
    }
    // Reports every engine object reachable from the static fields of scripts.
    virtual void WalkLivenessFromStaticFields() {}
    // Reports the script of a script component, what its script-side object reaches and what
    // the enumerators of its running coroutines reach.
    virtual void WalkLivenessFromScriptComponent(Object& /*scriptComponent*/) {}
    // Reports the object, and what its script-side object reaches, when script code holds a
    // reference to that script-side object beyond the one the engine keeps.
    virtual void WalkLivenessFromScriptHeldObject(Object& /*object*/) {}
    virtual void EndLivenessWalk() {}
    // The script side's own cleanup for a script component about to be unloaded as unused.
    virtual void RunUnloadCallbacks(Object& /*scriptComponent*/) {}
    // A script component just produced from a stored file, before its data is read: its
    // script reference takes the script's instance ID, and it is bound to the script's class.
    // The script object is null when it is not in memory (it is not loaded for this).
    virtual void BindScriptComponentToScript(Object& /*scriptComponent*/, InstanceID /*scriptInstanceID*/,
                                             Object* /*script*/)
    {
    }
    // A script component just produced as the clone of another, before any data is copied:
    // it takes the source's script (its asset, else its class), so that references of the
    // other clones find its instance whichever is copied first.
    virtual void BindClonedScriptComponent(Object& /*clone*/, const Object& /*source*/) {}
};

// Null when no scripting runtime is installed.
ScriptingObjectInterface* GetScriptingObjectInterface();
void SetScriptingObjectInterface(ScriptingObjectInterface* scripting);
