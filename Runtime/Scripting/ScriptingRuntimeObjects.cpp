#include "Runtime/Scripting/ScriptingRuntimeObjects.h"
#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

ScriptingRuntimeObjects::ScriptingRuntimeObjects() : m_Callback(nullptr), m_UserData(nullptr) {}

ScriptingRuntimeObjects::~ScriptingRuntimeObjects() = default;

uint32_t ScriptingRuntimeObjects::ManagedGCHandleNewPinned(ScriptingObjectPtr object)
{
    return NewScriptingGCHandle(object);
}

void ScriptingRuntimeObjects::ManagedGCHandleFree(uint32_t handle)
{
    FreeScriptingGCHandle(handle);
}

void ScriptingRuntimeObjects::SetCachedPtr(ScriptingObjectPtr object, Object* cachedPtr)
{
    if (object != nullptr)
        object->SetCachedPtr(cachedPtr);
}

void ScriptingRuntimeObjects::SetInstanceID(ScriptingObjectPtr object, InstanceID instanceID)
{
    if (object != nullptr)
        object->SetInstanceID(instanceID);
}

void ScriptingRuntimeObjects::ReportWrapper(ScriptingObject* wrapper, void* self)
{
    ScriptingRuntimeObjects* objects = static_cast<ScriptingRuntimeObjects*>(self);
    if (objects->m_Callback != nullptr)
        objects->m_Callback(wrapper->GetInstanceID(), objects->m_UserData);
}

bool ScriptingRuntimeObjects::BeginLivenessWalk(size_t objectCount, ScriptLivenessCallback callback, void* userData)
{
    m_Callback = callback;
    m_UserData = userData;
    return ManagedHeapWalkBegin(nullptr, objectCount, &ReportWrapper, this);
}

void ScriptingRuntimeObjects::WalkLivenessFromStaticFields()
{
    ManagedHeapWalkFromStaticFields();
}

void ScriptingRuntimeObjects::WalkLivenessFrom(ScriptingObjectPtr root)
{
    ManagedHeapWalkFromObject(root);
}

void ScriptingRuntimeObjects::ReportLive(InstanceID instanceID)
{
    if (m_Callback != nullptr && instanceID != 0)
        m_Callback(instanceID, m_UserData);
}

void ScriptingRuntimeObjects::EndLivenessWalk()
{
    ManagedHeapWalkEnd();
    m_Callback = nullptr;
    m_UserData = nullptr;
}
