#pragma once
// A job queue with one named worker thread that runs its jobs one after the other, in the
// order they were queued.
#include <memory>

class SerialJobQueue
{
public:
    typedef void (*JobFunction)(void* userData);

    enum ShutdownMode
    {
        // The worker leaves at once; queued jobs are dropped.
        kStopNow = 1,
        // The worker runs what is still queued, then leaves.
        kStopWhenEmpty = 2,
    };

    // The name is the worker thread's name; it must outlive the queue.
    explicit SerialJobQueue(const char* threadName);
    // Stops with kStopNow when still running.
    ~SerialJobQueue();
    SerialJobQueue(const SerialJobQueue&) = delete;
    SerialJobQueue& operator=(const SerialJobQueue&) = delete;

    void SetThreadPriority(int priority);
    // False once the queue is shut down.
    bool ScheduleJob(JobFunction function, void* userData);
    // Waits for the worker thread to end.
    void Shutdown(ShutdownMode mode);

private:
    struct Impl;
    Impl* m_Impl;
};
