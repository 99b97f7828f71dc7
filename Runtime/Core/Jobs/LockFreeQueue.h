#pragma once
// A lock-free queue of group holders (the job queue's deferred groups), kept with a dummy node.
#include <atomic>
#include <cstdint>

struct AtomicWord128;
struct JobGroupHolder;

class LockFreeQueue
{
public:
    // dummy: the first node, owned by the queue from now on.
    explicit LockFreeQueue(JobGroupHolder* dummy);
    ~LockFreeQueue();
    LockFreeQueue(const LockFreeQueue&) = delete;
    LockFreeQueue& operator=(const LockFreeQueue&) = delete;

    void Enqueue(JobGroupHolder* holder) { EnqueueChain(holder, holder); }
    // Appends first..last (already linked through next) in one exchange.
    void EnqueueChain(JobGroupHolder* first, JobGroupHolder* last);
    // Answers a node carrying the oldest group (not the node that was enqueued: the payload
    // moves into the old dummy, and the dequeued node becomes the new dummy); null when empty.
    JobGroupHolder* Dequeue();
    bool IsEmpty() const;
    // The current dummy node, handed back at shutdown.
    JobGroupHolder* GetDummy() const;

private:
    AtomicWord128* m_Head; // {dummy node, update counter}
    std::atomic<JobGroupHolder*>* m_Tail;
};
