#pragma once
// An operation of the preload manager: its worker part runs on the preload thread, its
// main-thread part in time slices inside the frame loop and never before the worker part
// has finished.
#include <atomic>
#include "Runtime/Serialize/AsyncOperation.h"

class PreloadManagerOperation : public AsyncOperation
{
public:
    enum Status
    {
        kQueued = 0,
        kPerformed = 1,
        kDone = 2,
    };

    bool IsDone() override { return m_Status.load() == kDone; }
    float GetProgress() override { return m_Progress.load(); }
    int GetPriority() override { return m_Priority.load(); }
    void SetPriority(int priority) override { m_Priority.store(priority); }

    // Worker thread.
    virtual void Perform() = 0;
    // A budget that integrates whatever the worker queued, waiting for the queue's lock.
    enum
    {
        kIntegrateAll = -1,
    };
    // Main thread; true when its share is complete.
    virtual bool IntegrateTimeSliced(int budgetMilliseconds);
    virtual void IntegrateMainThread() {}
    virtual bool MustCompleteNextFrame() { return false; }
    // False holds the worker back until IntegrateMainThread has run.
    virtual bool LetsWorkerContinue() { return true; }

    int GetStatus() const { return m_Status.load(); }
    // Published after a full barrier.
    void SetStatus(int status) { m_Status.store(status, std::memory_order_seq_cst); }
    std::atomic<float>& ProgressValue() { return m_Progress; }

protected:
    std::atomic<int> m_Status{kQueued};
    std::atomic<int> m_Priority{0};
    std::atomic<float> m_Progress{0.0f};
};
