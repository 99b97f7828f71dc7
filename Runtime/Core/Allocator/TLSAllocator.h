#pragma once
// Dispatches TempAlloc to the calling thread's stack ("ALLOC_TEMP_THREAD"). There is one
// instance: the thread's stack lives in a thread-local slot shared by every instance.
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/StackTop.h"

class StackAllocator;

template <class StackType>
class TLSAllocator final : public BaseAllocator
{
public:
    enum
    {
        kMaxThreads = 128
    };

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t SizeOf(const void* pointer) const override;
    // True when the calling thread has a stack.
    bool IsActive() const override;

    size_t UsedBytes() const override;
    size_t ReservedBytes() const override;
    size_t OverheadBytes() const override;

    // A stack the table counts is opened to the inline entry points; one past a full table is not,
    // as shutdown closes only the counted ones.
    void AttachThread(StackAllocator* stackAllocator) override;
    // Destroys the calling thread's stack.
    void DetachThread() override;
    void EndFrame(bool cleanup) override;
    // Closes every counted stack to the inline entry points: after this their TempAlloc goes
    // through the manager.
    void CloseInlinePaths();

    // The calling thread's stack, or null.
    static StackType* GetCurrentAllocator()
    {
        StackTop* top = tThreadStackTop;
        return top != &gNoThreadStack ? static_cast<StackType*>(top) : nullptr;
    }

private:
    StackType* m_ThreadAllocators[kMaxThreads];
};

extern template class TLSAllocator<StackAllocator>;
