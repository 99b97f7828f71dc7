#include "Runtime/Player/WebService/DataProducer.h"
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Player/WebService/DataBlockEvent.h"
#include "Runtime/Player/WebService/ICloudJobScheduler.h"
#include "Runtime/Player/WebService/IDataProducerListener.h"

using OrvexEngine::CloudWebService::kFileSystemJobQueue;

namespace
{
bool IsRunningState(int state)
{
    return state == DataProducer::kRunning || state == DataProducer::kRunningWithoutTimedFlush;
}
} // namespace

DataProducer::DataProducer() : m_Clock(&GetTimeSinceStartup)
{
    for (int i = 0; i < kBlockCount; ++i)
    {
        m_Blocks[i].owner = this;
        m_Blocks[i].slot = static_cast<uint16_t>(i);
    }
}

void DataProducer::Setup(const std::string& folder, int flushInterval,
                         OrvexEngine::CloudWebService::ICloudJobScheduler* scheduler,
                         OrvexEngine::CloudWebService::IDataProducerListener* listener)
{
    m_FlushInterval = flushInterval;
    m_Scheduler = scheduler;
    m_Listener = listener;
    for (DataBlock& block : m_Blocks)
        block.folder = folder;
}

void DataProducer::SetHeader(const std::string& header)
{
    std::lock_guard<std::mutex> lock(m_EventLock);
    m_Header = header;
}

void DataProducer::SetClock(ClockFunction clock)
{
    m_Clock = clock != nullptr ? clock : &GetTimeSinceStartup;
}

bool DataProducer::AddEvent(const std::string& text, uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_EventLock);
    int index = m_CurrentBlockIndex.load();
    if (index == kNoBlock)
    {
        for (int i = 0; i < kBlockCount && index == kNoBlock; ++i)
        {
            const DataBlock& block = m_Blocks[i];
            if (!block.inUse && !block.held && !block.flushRequested && block.events.empty())
                index = i;
        }
        if (index == kNoBlock)
            return false;
        DataBlock& block = m_Blocks[index];
        block.header = m_Header;
        block.inUse = 1;
        m_CurrentBlockIndex.store(index);
        if (m_Listener != nullptr)
            m_Listener->OnBlockStarted(block);
    }
    DataBlock& block = m_Blocks[index];
    block.events.Append(DataBlockEvent::Create(text, flags));
    block.dirty = 1;
    m_ChangeStamp.store((++m_ChangeSequence << 16) | static_cast<uint64_t>(index));
    m_Pending.store(1);
    return true;
}

void DataProducer::Update()
{
    if (m_State.load() != kRunning || m_Pending.load() == 0)
        return;
    const double now = m_Clock();
    const uint64_t stamp = m_ChangeStamp.load();
    if (stamp != m_LastStamp)
    {
        m_LastChangeTime = now;
        m_LastStamp = stamp;
    }
    if (static_cast<int64_t>(now - m_LastChangeTime) >= m_FlushInterval)
        Flush();
}

void DataProducer::Flush()
{
    int32_t pending = m_Pending.load();
    while (!m_Pending.compare_exchange_weak(pending, 0))
    {
    }
    const uint64_t index = m_LastStamp & 0xffff;
    if (index >= kBlockCount || m_Scheduler == nullptr)
        return;
    DataBlock& block = m_Blocks[index];
    block.flushRequested = 1;
    m_Scheduler->ScheduleJob(kFileSystemJobQueue, &WriteBlockJobEntry, &block);
}

void DataProducer::WriteBlockJobEntry(void* userData)
{
    WriteBlockJob(*static_cast<DataBlock*>(userData));
}

void DataProducer::WriteBlockJob(DataBlock& block)
{
    if (block.inUse && block.flushRequested && block.owner != nullptr && IsRunningState(block.owner->GetState()))
        CommitBlock(*block.owner, block);
}

void DataProducer::CommitBlock(DataProducer& producer, DataBlock& block)
{
    {
        std::lock_guard<std::mutex> lock(producer.m_EventLock);
        int32_t current = producer.m_CurrentBlockIndex.load();
        while (current == block.slot && !producer.m_CurrentBlockIndex.compare_exchange_weak(current, kNoBlock))
        {
        }
        block.inUse = 0;
        block.flushRequested = 0;
    }
    if (block.dirty)
        DataBlock::Write(block);
    if (producer.m_Listener != nullptr && IsRunningState(producer.GetState()))
        producer.m_Listener->OnBlockWritten(block);
    if (!block.held)
    {
        std::lock_guard<std::mutex> lock(producer.m_EventLock);
        DataBlock::Reset(block);
    }
}
