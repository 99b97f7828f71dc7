#include "Runtime/Player/WebService/DataDispatcher.h"
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Player/WebService/DispatchConfig.h"
#include "Runtime/Player/WebService/ICloudJobScheduler.h"
#include "Runtime/Player/WebService/WebRequestRunner.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
const char* const kDataBlockIdHeader = "data_block_id";

std::string PostBodyIdentifier(const std::string& body)
{
    Hash128 hash;
    SpookyHash128(body.data(), body.size(), &hash.hashData.u64[0], &hash.hashData.u64[1]);
    return Hash128ToString(hash);
}
} // namespace

DataDispatcher::DataDispatcher()
{
    m_PostJob.listener = this;
}

DataDispatcher::~DataDispatcher() = default;

void DataDispatcher::Setup(const DispatchConfig* config, const std::string& folder, const std::string& url,
                           ICloudJobScheduler* scheduler, WebRequestContext* context, char* readBuffer,
                           uint32_t readBufferLength)
{
    m_Config = config;
    m_Folder = folder;
    m_OwnBlock.folder = folder;
    m_Scheduler = scheduler;
    m_Context = context;
    m_ReadBuffer = readBuffer;
    m_ReadBufferLength = readBufferLength;
    m_PostJob.url = url;
    m_PostJob.context = context;
    m_PostJob.retryDelays = config != nullptr ? &config->retryDelays : nullptr;
}

bool DataDispatcher::IsRunningState() const
{
    const int state = m_State.load();
    return state == 1 || state == 2;
}

void DataDispatcher::OnBlockStarted(DataBlock& block)
{
    std::lock_guard<std::mutex> lock(m_SkippedNameLock);
    m_SkippedName = block.name;
}

void DataDispatcher::OnBlockWritten(DataBlock& block)
{
    {
        std::lock_guard<std::mutex> lock(m_SkippedNameLock);
        m_SkippedName.clear();
    }
    if (m_Idle.load())
        Dispatch(block);
}

bool DataDispatcher::Dispatch(DataBlock& block)
{
    if (!IsRunningState())
        return false;
    m_Idle.store(0);
    block.inDispatch = 1;
    block.held = 1;
    m_CurrentBlock = &block;
    if (PostBlock(block) != 0)
        return true;
    FinishBlock(block);
    return false;
}

uint32_t DataDispatcher::PostBlock(DataBlock& block)
{
    const size_t perPost = m_Config != nullptr ? m_Config->eventsPerPost : 1;
    const size_t count = perPost < block.events.size() ? perPost : block.events.size();
    m_EventsInPost = static_cast<uint32_t>(count);
    if (count == 0)
        return 0;
    static const std::string kDefaultHeaderName = "header";
    static const std::string kDefaultEventsName = "events";
    DataBlock::BuildPostBody(block, count, m_Config != nullptr ? m_Config->headerName : kDefaultHeaderName,
                             m_Config != nullptr ? m_Config->eventsName : kDefaultEventsName, m_PostBody,
                             m_FlaggedInPost);
    m_PostJob.body = m_PostBody.data();
    m_PostJob.bodyLength = static_cast<uint32_t>(m_PostBody.size());
    m_PostJob.requestHeaders[kDataBlockIdHeader] = PostBodyIdentifier(m_PostBody);
    if (m_Context != nullptr)
        ScheduleWebRequestJob(*m_Context, m_PostJob);
    return m_EventsInPost;
}

void DataDispatcher::OnWebRequestJobDone(WebRequestJob& job)
{
    if (IsRunningState() && !job.failed && m_Scheduler != nullptr)
        m_Scheduler->ScheduleJob(kFileSystemJobQueue, &AfterPostEntry, this);
}

void DataDispatcher::AfterPostEntry(void* userData)
{
    static_cast<DataDispatcher*>(userData)->AfterPost();
}

void DataDispatcher::DispatchNextEntry(void* userData)
{
    static_cast<DataDispatcher*>(userData)->DispatchNext();
}

bool DataDispatcher::ScheduleDispatchNext()
{
    return m_Scheduler != nullptr && m_Scheduler->ScheduleJob(kFileSystemJobQueue, &DispatchNextEntry, this);
}

void DataDispatcher::AfterPost()
{
    if (DataBlock* current = m_CurrentBlock)
    {
        DataBlock::RemoveFirstEvents(*current, m_EventsInPost);
        if (!IsRunningState())
        {
            SaveRemaining(*current);
            return;
        }
        if (PostBlock(*current) != 0)
            return;
        FinishBlock(*current);
    }
    DispatchNext();
}

void DataDispatcher::FinishBlock(DataBlock& block)
{
    DeleteFileOrDirectory(PathAppendComponent(m_Folder, block.name), true);
    DataBlock::Reset(block);
    m_CurrentBlock = nullptr;
    m_Idle.store(1);
}

void DataDispatcher::SaveRemaining(DataBlock& block)
{
    if (!block.dirty)
        return;
    if (block.events.empty())
    {
        FinishBlock(block);
        return;
    }
    DataBlock::Write(block);
    DataBlock::Reset(block);
    m_CurrentBlock = nullptr;
    m_Idle.store(1);
}

void DataDispatcher::DispatchNext()
{
    for (;;)
    {
        if (m_CurrentBlock != nullptr)
            return;
        DataBlock* next = IsRunningState() ? FindNextBlock() : nullptr;
        if (next == nullptr)
        {
            m_Idle.store(1);
            return;
        }
        Dispatch(*next);
    }
}

DataBlock* DataDispatcher::FindNextBlock()
{
    for (;;)
    {
        std::string name;
        if (!FirstSubfolderName(m_Folder, name))
            return nullptr;
        if (!IsRunningState())
            return nullptr;
        {
            std::lock_guard<std::mutex> lock(m_SkippedNameLock);
            if (name == m_SkippedName)
                return nullptr;
        }
        if (DataBlock::Load(m_OwnBlock, name, m_ReadBuffer, m_ReadBufferLength))
            return &m_OwnBlock;
        DeleteFileOrDirectory(PathAppendComponent(m_Folder, name), true);
        DataBlock::Reset(m_OwnBlock);
    }
}
} // namespace CloudWebService
} // namespace OrvexEngine
