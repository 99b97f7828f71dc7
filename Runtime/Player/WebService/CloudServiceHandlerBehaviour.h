#pragma once
// One connection to the usage-data service: downloads resources into a local folder with
// ETag revalidation, and owns the producer, dispatcher and job queues that store usage
// events in blocks on disk and post them.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Player/WebService/CloudJobScheduler.h"
#include "Runtime/Player/WebService/DataDispatcher.h"
#include "Runtime/Player/WebService/DataProducer.h"
#include "Runtime/Player/WebService/DispatchConfig.h"
#include "Runtime/Player/WebService/IWebRequestJobListener.h"
#include "Runtime/Player/WebService/WebRequestContext.h"

struct DownloadJob;
class IDownloadTarget;
class WebRequestClient;

// What starting a handler needs. An empty events URL starts nothing: no handler sends
// anything unless it was configured to.
struct CloudServiceHandlerSetup
{
    int32_t serviceKey = 0;
    std::string eventsURL;
    // The folder of the stored blocks (created when missing) and the download folder.
    std::string dataFolder;
    std::string downloadFolder;
    int32_t flushInterval = 10;
    uint32_t readBufferLength = 4096;
    // Owned by the handler from then on; null: the HTTP client.
    WebRequestClient* client = nullptr;
};

class CloudServiceHandlerBehaviour : public Orvex::Behaviour,
                                     public OrvexEngine::CloudWebService::IWebRequestJobListener
{
    REGISTER_DERIVED_CLASS(CloudServiceHandlerBehaviour, Orvex::Behaviour)
public:
    explicit CloudServiceHandlerBehaviour(MemoryLabel label);
    ~CloudServiceHandlerBehaviour() override;

    void CleanupBeforeDelete() override;
    void Reset() override {}
    // The handler is in no update list: the manager gives it its turn.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The start-up: sets everything up, starts the job queues, registers with the manager
    // and queues the post of what earlier runs left on disk. False when not configured,
    // already initialised or the data folder cannot be made.
    bool Initialize(const CloudServiceHandlerSetup& setup);
    // Queues a download; ifNoneMatch (when not empty) is sent as "If-None-Match".
    bool QueueDownload(const std::string& url, const std::string& fileName, const std::string& ifNoneMatch,
                       IDownloadTarget* target, const std::string& methodName);
    // The event path; false when the handler is not initialised.
    bool AddEvent(const std::string& text, uint32_t flags);

    int ServiceUpdate();
    bool Shutdown();
    void OnWebRequestJobDone(WebRequestJob& job) override;
    bool SaveDownload(const std::string& fileName, const void* body, uint32_t length);
    void DeliverFinishedDownloads();

    int32_t GetServiceKey() const { return m_ServiceKey; }
    bool IsInitialized() const { return m_Initialized.load() != 0; }
    DispatchConfig& GetDispatchConfig() { return m_DispatchConfig; }
    DataProducer& GetProducer() { return m_Producer; }
    OrvexEngine::CloudWebService::DataDispatcher& GetDispatcher() { return m_Dispatcher; }
    WebRequestContext& GetWebRequestContext() { return m_Context; }
    size_t GetPendingDownloadCount() const { return m_PendingDownloads.size(); }

private:
    int32_t m_ServiceKey = 0;
    std::string m_ConfigStrings[5];
    DispatchConfig m_DispatchConfig;
    OrvexEngine::CloudWebService::CloudJobScheduler m_Scheduler;
    DataProducer m_Producer;
    OrvexEngine::CloudWebService::DataDispatcher m_Dispatcher;
    WebRequestContext m_Context;
    std::map<std::string, std::string> m_Strings;
    WebRequestClient* m_Client = nullptr;
    char* m_ReadBuffer = nullptr;
    std::atomic<int32_t> m_Initialized{0};
    std::list<DownloadJob*> m_PendingDownloads;
};
