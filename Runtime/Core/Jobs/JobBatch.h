#pragma once
// Collects one-job groups and hands them to the job queue together, batchSize at a time.
#include <cstdint>
#include "Runtime/Core/Jobs/JobFence.h"

class JobBatch
{
public:
    enum
    {
        kBatchSizeUnlimited = -1,
        // The number of workers, at least 1.
        kBatchSizeWorkerCount = -2,
    };

    // flags: kJobFlagNoDefaultDependency makes jobs without a dependency depend on nothing.
    explicit JobBatch(int flags = 0, int batchSize = kBatchSizeWorkerCount);
    // Kicks what is left.
    ~JobBatch();
    JobBatch(const JobBatch&) = delete;
    JobBatch& operator=(const JobBatch&) = delete;

    // Adds one job behind the batch's last group and fills the fence (waiting first for what it
    // held); kicks the batch once it holds batchSize groups.
    void ScheduleJobDepends(JobFence& fence, JobFunc* function, void* userData, const JobFence& dependsOn);
    // Hands every collected group to the queue's deferred-group queue.
    void Kick();

    int GetBatchSize() const { return m_BatchSize; }
    int GetGroupCount() const { return m_GroupCount; }

private:
    JobGroup* m_FirstGroup;
    JobGroup* m_LastGroup;
    JobFence m_DefaultDependency;
    int32_t m_BatchSize;
    int32_t m_GroupCount;
};
