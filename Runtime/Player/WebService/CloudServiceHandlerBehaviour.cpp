#include "Runtime/Player/WebService/CloudServiceHandlerBehaviour.h"
#include <exception>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/WebService/CloudWebServicesManager.h"
#include "Runtime/Player/WebService/CreateDirectoryRecursive.h"
#include "Runtime/Player/WebService/DownloadJob.h"
#include "Runtime/Player/WebService/HeaderLookup.h"
#include "Runtime/Player/WebService/HttpWebRequestClient.h"
#include "Runtime/Player/WebService/WebRequestRunner.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"

IMPLEMENT_CLASS(CloudServiceHandlerBehaviour)

namespace
{
// The configuration string that names the download folder.
const int kDownloadFolderString = 3;
} // namespace

CloudServiceHandlerBehaviour::CloudServiceHandlerBehaviour(MemoryLabel label) : Orvex::Behaviour(label) {}

CloudServiceHandlerBehaviour::~CloudServiceHandlerBehaviour()
{
    Shutdown();
}

void CloudServiceHandlerBehaviour::CleanupBeforeDelete()
{
    Shutdown();
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerIfExists())
        manager->UnregisterHandler(*this);
    Orvex::Behaviour::CleanupBeforeDelete();
}

bool CloudServiceHandlerBehaviour::Initialize(const CloudServiceHandlerSetup& setup)
{
    WebRequestClient* client = setup.client;
    if (IsInitialized() || setup.eventsURL.empty() || !CreateDirectoryRecursive(setup.dataFolder))
    {
        if (client != nullptr)
            ORVEX_DELETE(client, kMemCloudService);
        return false;
    }
    if (client == nullptr)
        client = ORVEX_NEW(HttpWebRequestClient, kMemCloudService)();
    m_ServiceKey = setup.serviceKey;
    m_ConfigStrings[kDownloadFolderString] = setup.downloadFolder;
    m_Client = client;
    m_ReadBuffer = static_cast<char*>(ORVEX_MALLOC(kMemCloudService, setup.readBufferLength));

    m_Context.scheduler = &m_Scheduler;
    m_Context.client = m_Client;
    m_Context.lastReachability = 0;
    m_Context.reachability = GetPlatformInternetReachability();
    m_Context.runState.store(WebRequestContext::kRunning);
    m_Scheduler.Initialize();

    m_Producer.Setup(setup.dataFolder, setup.flushInterval, &m_Scheduler, &m_Dispatcher);
    m_Dispatcher.Setup(&m_DispatchConfig, setup.dataFolder, setup.eventsURL, &m_Scheduler, &m_Context, m_ReadBuffer,
                       setup.readBufferLength);
    m_Producer.SetState(DataProducer::kRunning);
    m_Dispatcher.SetState(DataProducer::kRunning);
    m_Initialized.store(1);
    GetCloudWebServicesManager().AddHandler(*this);
    m_Dispatcher.ScheduleDispatchNext();
    return true;
}

bool CloudServiceHandlerBehaviour::QueueDownload(const std::string& url, const std::string& fileName,
                                                 const std::string& ifNoneMatch, IDownloadTarget* target,
                                                 const std::string& methodName)
{
    if (!IsInitialized())
        return false;
    DownloadJob* job = ORVEX_NEW(DownloadJob, kMemCloudService)();
    job->listener = this;
    job->url = url;
    job->retryDelays = &m_DispatchConfig.retryDelays;
    if (!ifNoneMatch.empty())
        job->requestHeaders["If-None-Match"] = ifNoneMatch;
    job->fileName = fileName;
    job->target = target;
    job->methodName = methodName;
    if (!ScheduleWebRequestJob(m_Context, *job))
    {
        ORVEX_DELETE(job, kMemCloudService);
        return false;
    }
    m_PendingDownloads.push_back(job);
    return true;
}

bool CloudServiceHandlerBehaviour::AddEvent(const std::string& text, uint32_t flags)
{
    return IsInitialized() && m_Producer.AddEvent(text, flags);
}

int CloudServiceHandlerBehaviour::ServiceUpdate()
{
    if (!IsInitialized())
        return 1;
    DeliverFinishedDownloads();
    m_Producer.Update();
    return 0;
}

bool CloudServiceHandlerBehaviour::Shutdown()
{
    int32_t initialized = 1;
    if (!m_Initialized.compare_exchange_strong(initialized, 0))
        return false;
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerIfExists())
        manager->RemoveActiveHandler(*this);
    m_Context.runState.store(0);
    m_Producer.SetState(DataProducer::kStopped);
    m_Dispatcher.SetState(DataProducer::kStopped);
    m_Scheduler.Shutdown();
    ORVEX_DELETE(m_Client, kMemCloudService);
    ORVEX_FREE(kMemCloudService, m_ReadBuffer);
    m_Client = nullptr;
    m_ReadBuffer = nullptr;
    m_Context.client = nullptr;
    for (DownloadJob* job : m_PendingDownloads)
        ORVEX_DELETE(job, kMemCloudService);
    m_PendingDownloads.clear();
    return true;
}

void CloudServiceHandlerBehaviour::OnWebRequestJobDone(WebRequestJob& webRequestJob)
{
    DownloadJob& job = static_cast<DownloadJob&>(webRequestJob);
    uint8_t stored = 0;
    if (!job.failed)
    {
        std::string requestTag;
        const bool hasTag = GetResponseHeader(job, "ETag", job.etag);
        const bool unchanged = hasTag && GetRequestHeader(job, "If-None-Match", requestTag) && requestTag == job.etag;
        if (!unchanged)
            stored = SaveDownload(job.fileName, job.responseBody, job.responseLength) ? 1 : 0;
    }
    job.stored = stored;
    int32_t expected = job.done.load();
    while (!job.done.compare_exchange_weak(expected, 1))
    {
    }
}

bool CloudServiceHandlerBehaviour::SaveDownload(const std::string& fileName, const void* body, uint32_t length)
{
    if (!IsInitialized())
        return false;
    const std::string path = PathAppendComponent(m_ConfigStrings[kDownloadFolderString], fileName);
    return WriteWholeFile(path, body, length);
}

void CloudServiceHandlerBehaviour::DeliverFinishedDownloads()
{
    for (std::list<DownloadJob*>::iterator it = m_PendingDownloads.begin(); it != m_PendingDownloads.end();)
    {
        DownloadJob* job = *it;
        int32_t flag = job->done.load();
        while (!job->done.compare_exchange_weak(flag, 0))
        {
        }
        if (flag == 0)
        {
            ++it;
            continue;
        }
        it = m_PendingDownloads.erase(it);
        if (job->target != nullptr && !job->methodName.empty())
        {
            try
            {
                job->target->InvokeMethod(job->methodName, job->fileName, job->etag, job->stored != 0, job->statusCode);
            }
            catch (const std::exception& exception)
            {
                ErrorString(exception.what());
            }
            catch (...)
            {
                ErrorString("An exception was thrown by a download callback");
            }
        }
        ORVEX_DELETE(job, kMemCloudService);
    }
}
