#include "Runtime/Core/Jobs/LockFreeQueue.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/AtomicHead.h"
#include "Runtime/Core/Jobs/JobGroup.h"

LockFreeQueue::LockFreeQueue(JobGroupHolder* dummy)
{
    dummy->next.store(nullptr, std::memory_order_relaxed);
    m_Head = static_cast<AtomicWord128*>(ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(AtomicWord128), 16));
    m_Head->low = reinterpret_cast<uint64_t>(dummy);
    m_Head->high = 0;
    void* tail = ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(std::atomic<JobGroupHolder*>), 16);
    m_Tail = new (tail) std::atomic<JobGroupHolder*>(dummy);
    MemoryBarrier();
}

LockFreeQueue::~LockFreeQueue()
{
    ORVEX_FREE(kMemThread, m_Head);
    ORVEX_FREE(kMemThread, m_Tail);
}

void LockFreeQueue::EnqueueChain(JobGroupHolder* first, JobGroupHolder* last)
{
    last->next.store(nullptr, std::memory_order_relaxed);
    MemoryBarrier();
    JobGroupHolder* previous = m_Tail->exchange(last, std::memory_order_seq_cst);
    // Until this store the chain is not reachable: dequeuers see the queue end at previous.
    previous->next.store(first, std::memory_order_seq_cst);
}

JobGroupHolder* LockFreeQueue::Dequeue()
{
    AtomicWord128 head = LoadHeadHalves(m_Head);
    for (;;)
    {
        JobGroupHolder* dummy = reinterpret_cast<JobGroupHolder*>(head.low);
        JobGroupHolder* next = static_cast<JobGroupHolder*>(dummy->next.load(std::memory_order_seq_cst));
        if (next == nullptr)
        {
            // Empty, unless the head moved since it was read.
            AtomicWord128 again = LoadHeadHalves(m_Head);
            if (SameHead(again, head))
                return nullptr;
            head = again;
            continue;
        }
        JobGroup* payload = next->group.load(std::memory_order_relaxed);
        AtomicWord128 desired = {reinterpret_cast<uint64_t>(next), head.high + 1};
        AtomicWord128 seen = CompareAndSwapHead(m_Head, head, desired);
        if (SameHead(seen, head))
        {
            dummy->group.store(payload, std::memory_order_relaxed);
            dummy->next.store(nullptr, std::memory_order_relaxed);
            return dummy;
        }
        head = seen;
    }
}

JobGroupHolder* LockFreeQueue::GetDummy() const
{
    return reinterpret_cast<JobGroupHolder*>(__atomic_load_n(&m_Head->low, __ATOMIC_ACQUIRE));
}

bool LockFreeQueue::IsEmpty() const
{
    return GetDummy()->next.load(std::memory_order_acquire) == nullptr;
}
