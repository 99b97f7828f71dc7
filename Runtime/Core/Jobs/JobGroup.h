#pragma once
// The job queue's records: job nodes, groups and the holders that carry groups through queues.
#include <atomic>
#include <cstdint>
#include "Platform/Posix/Atomic.h"
#include "Runtime/Core/Jobs/JobFence.h"
#include "Runtime/Core/Jobs/LockFreeStack.h"

struct JobGroupHolder;

// Bit 31 of a job's index marks a for-each job (called with its index); it is cleared for the call.
enum : uint32_t
{
    kForEachJobBit = 0x80000000u,
    // Set in a group's remaining count while its holder sits in the deferred-group queue.
    kDeferredGroupBit = 0x80000000u,
};

struct alignas(16) JobNode : LockFreeNode
{
    union
    {
        JobFunc* job;
        JobForEachFunc* forEach;
    } function;
    void* userData;
    uint32_t index;
    JobGroup* group;
    // Every node the queue allocated, so that shutdown frees also those still queued.
    JobNode* allocatedNext;
};

struct alignas(16) JobGroup
{
    // {first job node not yet taken, version}: changed as one word.
    AtomicWord128 head;
    // Jobs not yet finished, plus kDeferredGroupBit while deferred.
    std::atomic<int32_t> remaining;
    JobNode* lastNode;
    JobFunc* completion;
    void* completionUserData;
    JobGroupHolder* holder;
    JobFence dependency;
    JobGroup* allocatedNext;
};

// Carries a group through the deferred-group queue, a batch, or the free list.
struct alignas(16) JobGroupHolder : LockFreeNode
{
    std::atomic<JobGroup*> group{nullptr};
    JobGroupHolder* allocatedNext;
};

inline int32_t GetGroupVersion(const JobGroup* group)
{
    return static_cast<int32_t>(static_cast<uint32_t>(__atomic_load_n(&group->head.high, __ATOMIC_ACQUIRE)));
}
