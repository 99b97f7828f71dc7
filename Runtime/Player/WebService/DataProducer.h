#pragma once
// Collects usage events into four in-memory blocks and, on the main thread, decides when the
// block being filled is flushed to disk (after the flush interval without new events).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include "Runtime/Player/WebService/DataBlock.h"

namespace OrvexEngine
{
namespace CloudWebService
{
class ICloudJobScheduler;
class IDataProducerListener;
} // namespace CloudWebService
} // namespace OrvexEngine

class DataProducer
{
public:
    enum State
    {
        kStopped = 0,
        kRunning = 1,
        kRunningWithoutTimedFlush = 2,
    };
    enum
    {
        kBlockCount = 4,
        kNoBlock = 4,
    };
    typedef double (*ClockFunction)();

    DataProducer();
    DataProducer(const DataProducer&) = delete;
    DataProducer& operator=(const DataProducer&) = delete;

    // Start-up: the blocks' folder, owner and slot, and the collaborators.
    void Setup(const std::string& folder, int flushInterval,
               OrvexEngine::CloudWebService::ICloudJobScheduler* scheduler,
               OrvexEngine::CloudWebService::IDataProducerListener* listener);
    void SetState(int state) { m_State.store(state); }
    int GetState() const { return m_State.load(); }
    // The header text given to each block the event path starts.
    void SetHeader(const std::string& header);
    // Null restores the engine's real-time clock.
    void SetClock(ClockFunction clock);

    // The event path: adds the event to the block being filled, starting one in a free slot
    // when there is none. False when every slot is busy (the event is dropped).
    bool AddEvent(const std::string& text, uint32_t flags);

    void Update();
    void Flush();
    static void WriteBlockJob(DataBlock& block);
    static void CommitBlock(DataProducer& producer, DataBlock& block);

    DataBlock& GetBlock(int slot) { return m_Blocks[slot]; }
    int GetCurrentBlockIndex() const { return m_CurrentBlockIndex.load(); }
    int GetPending() const { return m_Pending.load(); }

private:
    static void WriteBlockJobEntry(void* userData);

    std::atomic<int32_t> m_State{kStopped};
    int32_t m_FlushInterval = 0;
    OrvexEngine::CloudWebService::ICloudJobScheduler* m_Scheduler = nullptr;
    OrvexEngine::CloudWebService::IDataProducerListener* m_Listener = nullptr;
    DataBlock m_Blocks[kBlockCount];
    std::atomic<int32_t> m_CurrentBlockIndex{kNoBlock};
    std::atomic<int32_t> m_Pending{0};
    std::atomic<uint64_t> m_ChangeStamp{kNoBlock};
    uint64_t m_LastStamp = kNoBlock;
    double m_LastChangeTime = 0.0;
    // Keeps the event path off a block while the file worker takes it over.
    std::mutex m_EventLock;
    std::string m_Header;
    uint64_t m_ChangeSequence = 0;
    ClockFunction m_Clock;
};
