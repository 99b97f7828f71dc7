#include "Platform/Http/HttpCallbackQueue.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

struct HttpCallbackQueue::Impl
{
    mutable std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> functions;
};

HttpCallbackQueue::HttpCallbackQueue() : m_Impl(new Impl) {}

HttpCallbackQueue::~HttpCallbackQueue() = default;

void HttpCallbackQueue::Post(std::function<void()> function)
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->functions.push_back(std::move(function));
    }
    m_Impl->posted.notify_all();
}

size_t HttpCallbackQueue::RunPending()
{
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        ready.swap(m_Impl->functions);
    }
    size_t count = 0;
    while (!ready.empty())
    {
        std::function<void()> function = std::move(ready.front());
        ready.pop_front();
        function();
        ++count;
    }
    return count;
}

bool HttpCallbackQueue::WaitForPending(double seconds)
{
    std::unique_lock<std::mutex> lock(m_Impl->mutex);
    return m_Impl->posted.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [this] { return !m_Impl->functions.empty(); });
}

size_t HttpCallbackQueue::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->functions.size();
}

HttpCallbackQueue& GetHttpMainQueue()
{
    static HttpCallbackQueue queue;
    return queue;
}
