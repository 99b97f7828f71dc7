#include "Runtime/Player/WebService/CloudJobScheduler.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Player/WebService/SerialJobQueue.h"

namespace OrvexEngine
{
namespace CloudWebService
{
const char* const CloudJobScheduler::kQueueNames[kCloudJobQueueCount] = {
    "CloudJobScheduler::FileSystemJobQueue", "CloudJobScheduler::WWWJobQueue"};

CloudJobScheduler::~CloudJobScheduler()
{
    Shutdown();
}

bool CloudJobScheduler::Initialize()
{
    if (m_Started)
        return false;
    for (int i = 0; i < kCloudJobQueueCount; ++i)
    {
        m_Queues[i] = ORVEX_NEW(SerialJobQueue, kMemCloudService)(kQueueNames[i]);
        m_Queues[i]->SetThreadPriority(kBelowNormalPriority);
    }
    m_Started = 1;
    return true;
}

bool CloudJobScheduler::Shutdown()
{
    if (!m_Started)
        return false;
    // Jobs of one queue may schedule into the other until both workers have ended, so the
    // queues are freed only after both have stopped (a stopped queue refuses new jobs).
    for (int i = 0; i < kCloudJobQueueCount; ++i)
        m_Queues[i]->Shutdown(SerialJobQueue::kStopWhenEmpty);
    for (int i = 0; i < kCloudJobQueueCount; ++i)
    {
        SerialJobQueue* queue = m_Queues[i];
        m_Queues[i] = nullptr;
        ORVEX_DELETE(queue, kMemCloudService);
    }
    m_Started = 0;
    return true;
}

bool CloudJobScheduler::ScheduleJob(int queueIndex, CloudJobFunction function, void* userData)
{
    if (queueIndex < 0 || queueIndex >= kCloudJobQueueCount || m_Queues[queueIndex] == nullptr)
        return false;
    return m_Queues[queueIndex]->ScheduleJob(function, userData);
}
} // namespace CloudWebService
} // namespace OrvexEngine
