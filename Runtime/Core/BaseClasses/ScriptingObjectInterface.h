#pragma once
// What the object model needs of the scripting runtime to bind engine objects to their
// script-side objects. The scripting runtime installs itself here at start-up; with none
// installed there are no script objects and none can be bound.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;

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
};

// Null when no scripting runtime is installed.
ScriptingObjectInterface* GetScriptingObjectInterface();
void SetScriptingObjectInterface(ScriptingObjectInterface* scripting);
