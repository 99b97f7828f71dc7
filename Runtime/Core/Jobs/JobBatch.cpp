#include "Runtime/Core/Jobs/JobBatch.h"
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"

JobBatch::JobBatch(int flags, int batchSize)
    : m_FirstGroup(nullptr), m_LastGroup(nullptr), m_BatchSize(batchSize), m_GroupCount(0)
{
    if (m_BatchSize == kBatchSizeWorkerCount)
    {
        int workers = GetJobQueueThreadCount();
        m_BatchSize = workers > 1 ? workers : 1;
    }
    JobQueue* queue = GetJobQueue();
    if (queue != nullptr && !(flags & kJobFlagNoDefaultDependency))
        m_DefaultDependency = queue->GetRootFence();
}

JobBatch::~JobBatch()
{
    Kick();
}

void JobBatch::ScheduleJobDepends(JobFence& fence, JobFunc* function, void* userData, const JobFence& dependsOn)
{
    JobFence dependency = dependsOn.group != nullptr ? dependsOn : m_DefaultDependency;
    SyncFence(fence);
    JobQueue* queue = GetJobQueue();
    if (queue == nullptr)
    {
        ErrorString("Jobs were scheduled while no job queue exists");
        return;
    }
    JobGroup* group = queue->CreateGroup(1, dependency);
    JobNode* node = queue->GetFirstJob(group);
    node->function.job = function;
    node->userData = userData;
    node->index = 0;

    // Deferred from now on: a thread that waits for the fence before the kick starts it itself.
    group->remaining.store(static_cast<int32_t>(1u | kDeferredGroupBit), std::memory_order_relaxed);
    fence.group = group;
    fence.version = GetGroupVersion(group) + 2;

    if (m_LastGroup == nullptr)
        m_FirstGroup = group;
    else
        m_LastGroup->holder->next.store(group->holder, std::memory_order_relaxed);
    m_LastGroup = group;
    ++m_GroupCount;
    if (m_BatchSize > 0 && m_GroupCount >= m_BatchSize)
        Kick();
}

void JobBatch::Kick()
{
    if (m_GroupCount == 0)
        return;
    JobQueue* queue = GetJobQueue();
    if (queue != nullptr)
        queue->ScheduleGroupChain(m_FirstGroup->holder, m_LastGroup->holder);
    m_FirstGroup = nullptr;
    m_LastGroup = nullptr;
    m_GroupCount = 0;
}
