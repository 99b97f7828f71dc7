#pragma once
// A lock-free stack of intrusive nodes: the ready jobs of the job queue and its free lists.
#include <atomic>
#include <cstdint>

struct AtomicWord128;

// Nodes of the lock-free stack and queue begin with their link.
struct LockFreeNode
{
    std::atomic<LockFreeNode*> next{nullptr};
};

class LockFreeStack
{
public:
    LockFreeStack();
    ~LockFreeStack();
    LockFreeStack(const LockFreeStack&) = delete;
    LockFreeStack& operator=(const LockFreeStack&) = delete;

    void Push(LockFreeNode* node) { PushChain(node, node); }
    // Pushes first..last (already linked through next) in one step; first becomes the top.
    void PushChain(LockFreeNode* first, LockFreeNode* last);
    // Null when empty.
    LockFreeNode* Pop();
    bool IsEmpty() const;

private:
    // {top node, update counter}; the counter makes a stale compare-and-swap fail when a popped
    // node comes back to the top.
    AtomicWord128* m_Head;
};
