#include "Runtime/Scripting/ScriptingRuntimeObjects.h"
#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include "Platform/ScriptingRuntime/ScriptingHeapWalk.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

ScriptingRuntimeObjects::ScriptingRuntimeObjects() : m_Walk(nullptr), m_Callback(nullptr), m_UserData(nullptr) {}

ScriptingRuntimeObjects::~ScriptingRuntimeObjects()
{
    delete m_Walk;
}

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
    delete m_Walk;
    m_Callback = callback;
    m_UserData = userData;
    m_Walk = new ScriptingHeapWalk(nullptr, objectCount, &ReportWrapper, this);
    return true;
}

void ScriptingRuntimeObjects::WalkLivenessFromStaticFields()
{
    if (m_Walk != nullptr)
        m_Walk->WalkStaticFields();
}

void ScriptingRuntimeObjects::WalkLivenessFrom(ScriptingObjectPtr root)
{
    if (m_Walk != nullptr)
        m_Walk->WalkFrom(root);
}

void ScriptingRuntimeObjects::EndLivenessWalk()
{
    delete m_Walk;
    m_Walk = nullptr;
    m_Callback = nullptr;
    m_UserData = nullptr;
}
