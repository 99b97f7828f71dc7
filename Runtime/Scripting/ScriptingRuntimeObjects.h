#pragma once
// What the object model asks of the scripting runtime (GC handles of wrappers, their cached
// pointer and instance ID, the liveness walk), answered over the runtime layer. The script
// host derives from it for the script-component parts and installs one instance.
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"

class ScriptingRuntimeObjects : public ScriptingObjectInterface
{
public:
    ScriptingRuntimeObjects();
    ~ScriptingRuntimeObjects() override;

    uint32_t ManagedGCHandleNewPinned(ScriptingObjectPtr object) override;
    void ManagedGCHandleFree(uint32_t handle) override;
    void SetCachedPtr(ScriptingObjectPtr object, Object* cachedPtr) override;
    void SetInstanceID(ScriptingObjectPtr object, InstanceID instanceID) override;

    // Reports the instance ID of every live engine wrapper reachable from what is walked, over
    // the runtime bridge's one heap walk.
    bool BeginLivenessWalk(size_t objectCount, ScriptLivenessCallback callback, void* userData) override;
    void WalkLivenessFromStaticFields() override;
    void EndLivenessWalk() override;

protected:
    // For the script host's walks from script components and their coroutines.
    void WalkLivenessFrom(ScriptingObjectPtr root);
    // Reports one engine object as held, during a walk.
    void ReportLive(InstanceID instanceID);

private:
    static void ReportWrapper(ScriptingObject* wrapper, void* self);
    ScriptLivenessCallback m_Callback;
    void* m_UserData;
};
