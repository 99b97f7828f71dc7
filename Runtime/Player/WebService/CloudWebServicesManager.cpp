#include "Runtime/Player/WebService/CloudWebServicesManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/WebService/CloudServiceHandlerBehaviour.h"

IMPLEMENT_CLASS(CloudWebServicesManager)

namespace
{
void UpdateHandlersHook()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerIfExists())
        manager->UpdateHandlers();
}

void ShutdownAllHandlersHook()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerIfExists())
        manager->ShutdownAllHandlers();
}
} // namespace

CloudWebServicesManager::CloudWebServicesManager(MemoryLabel label) : GlobalGameManager(label)
{
    GetGlobalCallbacks().notRun17.Register(&ShutdownAllHandlersHook);
    GetGlobalCallbacks().notRun1.Register(&ShutdownAllHandlersHook);
    GetPlayerLoopCallbacks().WebServicesUpdate = &UpdateHandlersHook;
}

CloudWebServicesManager::~CloudWebServicesManager()
{
    GetGlobalCallbacks().notRun17.Unregister(&ShutdownAllHandlersHook);
    GetGlobalCallbacks().notRun1.Unregister(&ShutdownAllHandlersHook);
}

void CloudWebServicesManager::UpdateHandlers()
{
    for (std::list<CloudServiceHandlerBehaviour*>::iterator it = m_ActiveHandlers.begin();
         it != m_ActiveHandlers.end();)
    {
        if ((*it)->ServiceUpdate() == 1)
            it = m_ActiveHandlers.erase(it);
        else
            ++it;
    }
}

void CloudWebServicesManager::ShutdownAllHandlers()
{
    for (auto& entry : m_Handlers)
        entry.second->Shutdown();
}

void CloudWebServicesManager::AddHandler(CloudServiceHandlerBehaviour& handler)
{
    m_Handlers[handler.GetServiceKey()] = &handler;
    AddActiveHandler(handler);
}

void CloudWebServicesManager::AddActiveHandler(CloudServiceHandlerBehaviour& handler)
{
    m_ActiveHandlers.push_back(&handler);
}

void CloudWebServicesManager::UnregisterHandler(CloudServiceHandlerBehaviour& handler)
{
    m_Handlers.erase(handler.GetServiceKey());
}

void CloudWebServicesManager::RemoveActiveHandler(CloudServiceHandlerBehaviour& handler)
{
    m_ActiveHandlers.remove(&handler);
}

CloudWebServicesManager& GetCloudWebServicesManager()
{
    return *static_cast<CloudWebServicesManager*>(ManagerByIndex(kCloudWebServicesManager));
}

CloudWebServicesManager* GetCloudWebServicesManagerIfExists()
{
    Object* manager = OptionalManagerByIndex(kCloudWebServicesManager);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(CloudWebServicesManager)))
        return nullptr;
    return static_cast<CloudWebServicesManager*>(manager);
}
