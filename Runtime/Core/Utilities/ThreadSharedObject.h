#pragma once
// Base of objects shared between threads: an atomic reference count that starts at 1.
// The holder that drops the last reference destroys the object.
#include <atomic>
#include "Runtime/Core/Allocator/MemoryLabels.h"

class ThreadSharedObject
{
public:
    ThreadSharedObject() : m_RefCount(1) {}
    virtual ~ThreadSharedObject() {}

    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // Drops one reference; the last one runs the destructor and frees the object under the
    // label it was made with.
    void Release(MemoryLabel label);
    // Drops one reference; the last one deletes the object with the global delete.
    void Unref();

    int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_RefCount;
};
