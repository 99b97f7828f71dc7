#include "Runtime/Core/Jobs/JobFenceList.h"
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"

struct JobFenceList
{
    int count;
    int capacity;
    JobFence* Fences() { return reinterpret_cast<JobFence*>(this + 1); }
};

namespace
{
void SyncFenceListJob(void* userData)
{
    JobFenceList* list = static_cast<JobFenceList*>(userData);
    JobFence* fences = list->Fences();
    for (int i = 0; i < list->count; ++i)
        SyncFence(fences[i]);
    FreeWithLabel(list, kMemTempJobAlloc);
}
} // namespace

void BeginFenceList(JobFenceListHolder& holder, int capacity)
{
    if (holder.list != nullptr)
        EndFenceList(holder, 0);
    if (capacity < 0)
        capacity = 0;
    size_t size = sizeof(JobFenceList) + sizeof(JobFence) * static_cast<size_t>(capacity);
    JobFenceList* list = static_cast<JobFenceList*>(ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, size, 16));
    if (list == nullptr)
        return;
    list->count = 0;
    list->capacity = capacity;
    JobFence* fences = list->Fences();
    for (int i = 0; i < capacity; ++i)
        new (&fences[i]) JobFence();
    holder.list = list;
}

void AddJobForEachToFenceList(JobFenceListHolder& holder, JobForEachFunc* function, void* userData, int count,
                              const JobFence& dependsOn, JobFunc* combine, int flags)
{
    JobFenceList* list = holder.list;
    if (list == nullptr || list->count >= list->capacity)
    {
        // Nowhere to keep the fence: the work still happens, before the call returns.
        ErrorString(list == nullptr ? "A job was added to a fence list that was not begun"
                                    : "A job was added to a fence list beyond its capacity");
        JobFence fence;
        ScheduleJobForEachDepends(fence, function, userData, count, dependsOn, combine, flags);
        SyncFence(fence);
        return;
    }
    ScheduleJobForEachDepends(list->Fences()[list->count], function, userData, count, dependsOn, combine, flags);
    ++list->count;
}

void EndFenceList(JobFenceListHolder& holder, int flags)
{
    JobFenceList* list = holder.list;
    if (list == nullptr)
        return;
    holder.list = nullptr;
    ScheduleJob(holder, SyncFenceListJob, list, flags);
}
