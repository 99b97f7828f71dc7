#include "Runtime/Core/Jobs/LockFreeStack.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/AtomicHead.h"

LockFreeStack::LockFreeStack()
{
    m_Head = static_cast<AtomicWord128*>(ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(AtomicWord128), 16));
    m_Head->low = 0;
    m_Head->high = 0;
}

LockFreeStack::~LockFreeStack()
{
    ORVEX_FREE(kMemThread, m_Head);
}

void LockFreeStack::PushChain(LockFreeNode* first, LockFreeNode* last)
{
    AtomicWord128 top = LoadHeadHalves(m_Head);
    for (;;)
    {
        last->next.store(reinterpret_cast<LockFreeNode*>(top.low), std::memory_order_relaxed);
        MemoryBarrier();
        AtomicWord128 desired = {reinterpret_cast<uint64_t>(first), top.high + 1};
        AtomicWord128 seen = CompareAndSwapHead(m_Head, top, desired);
        if (SameHead(seen, top))
            return;
        top = seen;
    }
}

LockFreeNode* LockFreeStack::Pop()
{
    AtomicWord128 top = LoadHeadHalves(m_Head);
    for (;;)
    {
        LockFreeNode* node = reinterpret_cast<LockFreeNode*>(top.low);
        if (node == nullptr)
            return nullptr;
        // The node may have been popped and reused meanwhile; its memory stays valid and the
        // counter makes the swap below fail in that case.
        LockFreeNode* next = node->next.load(std::memory_order_relaxed);
        AtomicWord128 desired = {reinterpret_cast<uint64_t>(next), top.high + 1};
        AtomicWord128 seen = CompareAndSwapHead(m_Head, top, desired);
        if (SameHead(seen, top))
            return node;
        top = seen;
    }
}

bool LockFreeStack::IsEmpty() const
{
    return __atomic_load_n(&m_Head->low, __ATOMIC_ACQUIRE) == 0;
}
