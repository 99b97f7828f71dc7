#pragma once
// A job queue with a chosen number of workers for the length of a test.
#include <gtest/gtest.h>
#include "Runtime/Core/Jobs/JobQueue.h"

class ScopedJobQueue
{
public:
    explicit ScopedJobQueue(int workerCount)
    {
        EXPECT_EQ(GetJobQueue(), nullptr) << "a job queue was left behind";
        CreateJobQueue(workerCount);
    }
    ~ScopedJobQueue() { DestroyJobQueue(); }
    ScopedJobQueue(const ScopedJobQueue&) = delete;
    ScopedJobQueue& operator=(const ScopedJobQueue&) = delete;
};

// Workers counts every queue test runs with, whatever the machine.
class JobQueueWorkersTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { m_Queue = new ScopedJobQueue(GetParam()); }
    void TearDown() override { delete m_Queue; }

private:
    ScopedJobQueue* m_Queue = nullptr;
};
