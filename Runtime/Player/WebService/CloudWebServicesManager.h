#pragma once
// Knows the web-service handlers of the run and gives the active ones their turn each frame.
#include <cstdint>
#include <list>
#include <map>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"

class CloudServiceHandlerBehaviour;

class CloudWebServicesManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(CloudWebServicesManager, GlobalGameManager)
public:
    explicit CloudWebServicesManager(MemoryLabel label);
    ~CloudWebServicesManager() override;

    void UpdateHandlers();
    void ShutdownAllHandlers();
    // Registers the handler under its key and adds it to the active list.
    void AddHandler(CloudServiceHandlerBehaviour& handler);
    void AddActiveHandler(CloudServiceHandlerBehaviour& handler);
    void UnregisterHandler(CloudServiceHandlerBehaviour& handler);
    void RemoveActiveHandler(CloudServiceHandlerBehaviour& handler);

    size_t GetActiveHandlerCount() const { return m_ActiveHandlers.size(); }
    size_t GetRegisteredHandlerCount() const { return m_Handlers.size(); }

private:
    std::map<int32_t, CloudServiceHandlerBehaviour*> m_Handlers;
    std::list<CloudServiceHandlerBehaviour*> m_ActiveHandlers;
};

CloudWebServicesManager& GetCloudWebServicesManager();
CloudWebServicesManager* GetCloudWebServicesManagerIfExists();
