#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Core/Allocator/Memory.h"

void ThreadSharedObject::Release(MemoryLabel label)
{
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        // Free the whole object, which need not start at this base.
        void* block = dynamic_cast<void*>(this);
        this->~ThreadSharedObject();
        FreeWithLabel(block, label);
    }
}

void ThreadSharedObject::Unref()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}
