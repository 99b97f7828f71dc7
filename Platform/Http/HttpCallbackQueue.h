#pragma once
// Functions posted from any thread and run, in posting order, by the thread that drains
// the queue. The main queue is drained by the program's main loop.
#include <cstddef>
#include <functional>
#include <memory>

class HttpCallbackQueue
{
public:
    HttpCallbackQueue();
    ~HttpCallbackQueue();
    HttpCallbackQueue(const HttpCallbackQueue&) = delete;
    HttpCallbackQueue& operator=(const HttpCallbackQueue&) = delete;

    void Post(std::function<void()> function);
    // Runs what was queued when called (functions posted meanwhile wait for the next
    // call); answers how many ran.
    size_t RunPending();
    // Waits up to the given seconds for something to be queued; true when something is.
    bool WaitForPending(double seconds);
    size_t GetPendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

HttpCallbackQueue& GetHttpMainQueue();
