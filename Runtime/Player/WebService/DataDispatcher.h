#pragma once
// Posts stored data blocks to the service one after the other, in chunks of the configured
// number of events, and deletes a block's folder once the service has taken all its events.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include "Runtime/Player/WebService/DataBlock.h"
#include "Runtime/Player/WebService/IDataProducerListener.h"
#include "Runtime/Player/WebService/IWebRequestJobListener.h"
#include "Runtime/Player/WebService/WebRequestJob.h"

struct DispatchConfig;
struct WebRequestContext;

namespace OrvexEngine
{
namespace CloudWebService
{
class ICloudJobScheduler;

class DataDispatcher : public IDataProducerListener, public IWebRequestJobListener
{
public:
    DataDispatcher();
    ~DataDispatcher() override;
    DataDispatcher(const DataDispatcher&) = delete;
    DataDispatcher& operator=(const DataDispatcher&) = delete;

    // Start-up: the folder of the stored blocks, where posts go, and the collaborators.
    void Setup(const DispatchConfig* config, const std::string& folder, const std::string& url,
               ICloudJobScheduler* scheduler, WebRequestContext* context, char* readBuffer,
               uint32_t readBufferLength);
    void SetState(int state) { m_State.store(state); }
    int GetState() const { return m_State.load(); }

    void OnBlockStarted(DataBlock& block) override;
    void OnBlockWritten(DataBlock& block) override;
    void OnWebRequestJobDone(WebRequestJob& job) override;

    bool Dispatch(DataBlock& block);
    // Answers the number of events the post covers; 0 when there is nothing to post.
    uint32_t PostBlock(DataBlock& block);
    void FinishBlock(DataBlock& block);
    void DispatchNext();
    void AfterPost();
    void SaveRemaining(DataBlock& block);
    DataBlock* FindNextBlock();

    // DispatchNext on the file-system queue: sends what earlier runs left on disk.
    bool ScheduleDispatchNext();

    bool IsIdle() const { return m_Idle.load() != 0; }
    const std::string& GetFolder() const { return m_Folder; }

private:
    static void AfterPostEntry(void* userData);
    static void DispatchNextEntry(void* userData);
    bool IsRunningState() const;

    std::atomic<int32_t> m_State{0};
    const DispatchConfig* m_Config = nullptr;
    std::string m_Folder;
    ICloudJobScheduler* m_Scheduler = nullptr;
    std::string m_SkippedName;
    // The event path sets the skipped name while the file worker compares it.
    mutable std::mutex m_SkippedNameLock;
    std::atomic<uint8_t> m_Idle{1};
    char* m_ReadBuffer = nullptr;
    uint32_t m_ReadBufferLength = 0;
    uint32_t m_EventsInPost = 0;
    int32_t m_FlaggedInPost = 0;
    WebRequestContext* m_Context = nullptr;
    WebRequestJob m_PostJob;
    std::string m_PostBody;
    DataBlock* m_CurrentBlock = nullptr;
    DataBlock m_OwnBlock;
};
} // namespace CloudWebService
} // namespace OrvexEngine
