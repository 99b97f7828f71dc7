#include "Runtime/Player/WebService/SerialJobQueue.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
struct QueuedJob
{
    SerialJobQueue::JobFunction function;
    void* userData;
};
} // namespace

struct SerialJobQueue::Impl
{
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::deque<QueuedJob, STLAllocator<QueuedJob, kMemCloudService>> jobs;
    // 0 running, else the shutdown mode.
    int quit = 0;
    Thread thread;

    static void* Entry(void* self)
    {
        static_cast<Impl*>(self)->Loop();
        return nullptr;
    }

    void Loop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            wakeUp.wait(lock, [this] { return quit != 0 || !jobs.empty(); });
            if (quit == kStopNow || (quit == kStopWhenEmpty && jobs.empty()))
                return;
            QueuedJob job = jobs.front();
            jobs.pop_front();
            lock.unlock();
            job.function(job.userData);
            lock.lock();
        }
    }
};

SerialJobQueue::SerialJobQueue(const char* threadName) : m_Impl(ORVEX_NEW(Impl, kMemCloudService)())
{
    m_Impl->thread.SetName(threadName);
    m_Impl->thread.Run(&Impl::Entry, m_Impl);
}

SerialJobQueue::~SerialJobQueue()
{
    Shutdown(kStopNow);
    ORVEX_DELETE(m_Impl, kMemCloudService);
}

void SerialJobQueue::SetThreadPriority(int priority)
{
    m_Impl->thread.SetPriority(priority);
}

bool SerialJobQueue::ScheduleJob(JobFunction function, void* userData)
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        if (m_Impl->quit != 0 || !m_Impl->thread.IsRunning())
            return false;
        m_Impl->jobs.push_back(QueuedJob{function, userData});
    }
    m_Impl->wakeUp.notify_one();
    return true;
}

void SerialJobQueue::Shutdown(ShutdownMode mode)
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        if (m_Impl->quit == 0)
            m_Impl->quit = mode;
    }
    m_Impl->wakeUp.notify_all();
    // Joined even when it has left already: a worker that ended on its own is still to be reaped.
    m_Impl->thread.WaitForExit(false);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->jobs.clear();
}
