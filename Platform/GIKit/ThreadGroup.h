#pragma once
// How the kit spreads its work over threads the host owns: the host's thread group runs one
// work item per thread; each item runs the kit worker's tasks for its thread index until none
// is left or the item's stop check says stop.
#include <cstdint>

namespace Geo
{
class IGeoReleasable
{
public:
    // Destroys and frees the object.
    virtual void Release() = 0;

protected:
    virtual ~IGeoReleasable() {}
};
} // namespace Geo

namespace Enlighten
{
class IThreadWorker
{
public:
    // Runs the next task for the thread; false when there was none. Safe to call from every
    // thread of the group at once.
    virtual bool ExecuteTask(int32_t threadIndex) = 0;

protected:
    virtual ~IThreadWorker() {}
};

class ITaskStopCheck
{
public:
    virtual bool ShouldStop() = 0;

protected:
    virtual ~ITaskStopCheck() {}
};

struct ThreadWork
{
    IThreadWorker* worker;
    ITaskStopCheck* stopCheck; // may be null
    int32_t threadIndex;
};

// Runs an item's tasks on the calling thread.
inline void RunThreadWork(const ThreadWork& work)
{
    bool ran = true;
    while (ran)
    {
        ran = work.worker->ExecuteTask(work.threadIndex);
        if (work.stopCheck && work.stopCheck->ShouldStop())
            break;
    }
}

class IThreadGroup : public Geo::IGeoReleasable
{
public:
    ~IThreadGroup() override {}
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int32_t GetNumThreads() const = 0;
    // One item per thread (GetNumThreads items); returns when all are done.
    virtual void Execute(ThreadWork* items) = 0;
};
} // namespace Enlighten
