#include "Runtime/Core/Allocator/TLSAllocator.h"
#include <atomic>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
std::atomic<int> gTLSAllocatorInstances{0};

// Never destroyed: threads may detach while static objects are being torn down.
Mutex& ThreadTableMutex()
{
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}
}

constinit StackTop gNoThreadStack;
constinit thread_local StackTop* tThreadStackTop = &gNoThreadStack;

template <class StackType>
TLSAllocator<StackType>::TLSAllocator(const char* name) : BaseAllocator(name), m_ThreadAllocators()
{
    if (gTLSAllocatorInstances.fetch_add(1) != 0)
        DebugLogMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0,
                        __FILE__, __LINE__, kLogModeError);
}

template <class StackType>
TLSAllocator<StackType>::~TLSAllocator()
{
    gTLSAllocatorInstances.fetch_sub(1);
}

template <class StackType>
void* TLSAllocator<StackType>::Allocate(size_t size, size_t alignment)
{
    StackType* stack = GetCurrentAllocator();
    return stack ? stack->Allocate(size, alignment) : nullptr;
}

template <class StackType>
void* TLSAllocator<StackType>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    StackType* stack = GetCurrentAllocator();
    return stack ? stack->Reallocate(pointer, size, alignment) : nullptr;
}

template <class StackType>
void TLSAllocator<StackType>::Deallocate(void* pointer)
{
    if (StackType* stack = GetCurrentAllocator())
        stack->DeallocateIfOwned(pointer);
}

template <class StackType>
bool TLSAllocator<StackType>::DeallocateIfOwned(void* pointer)
{
    StackType* stack = GetCurrentAllocator();
    return stack ? stack->DeallocateIfOwned(pointer) : false;
}

template <class StackType>
bool TLSAllocator<StackType>::Owns(const void* pointer) const
{
    StackType* stack = GetCurrentAllocator();
    return stack ? stack->Owns(pointer) : false;
}

template <class StackType>
size_t TLSAllocator<StackType>::SizeOf(const void* pointer) const
{
    StackType* stack = GetCurrentAllocator();
    return stack ? stack->SizeOf(pointer) : 0;
}

template <class StackType>
bool TLSAllocator<StackType>::IsActive() const
{
    return GetCurrentAllocator() != nullptr;
}

template <class StackType>
size_t TLSAllocator<StackType>::UsedBytes() const
{
    Mutex::AutoLock lock(ThreadTableMutex());
    size_t total = 0;
    for (StackType* stack : m_ThreadAllocators)
        if (stack)
            total += stack->UsedBytes();
    return total;
}

template <class StackType>
size_t TLSAllocator<StackType>::ReservedBytes() const
{
    Mutex::AutoLock lock(ThreadTableMutex());
    size_t total = 0;
    for (StackType* stack : m_ThreadAllocators)
        if (stack)
            total += stack->ReservedBytes();
    return total;
}

template <class StackType>
size_t TLSAllocator<StackType>::OverheadBytes() const
{
    Mutex::AutoLock lock(ThreadTableMutex());
    size_t total = 0;
    for (StackType* stack : m_ThreadAllocators)
        if (stack)
            total += stack->OverheadBytes();
    return total;
}

template <class StackType>
void TLSAllocator<StackType>::AttachThread(StackAllocator* stackAllocator)
{
    tThreadStackTop = stackAllocator;
    Mutex::AutoLock lock(ThreadTableMutex());
    for (StackType*& entry : m_ThreadAllocators)
    {
        if (entry == nullptr)
        {
            entry = static_cast<StackType*>(stackAllocator);
            entry->SetInlinePathOpen(true);
            return;
        }
    }
    // A full table: the stack serves its thread but is not counted.
}

template <class StackType>
void TLSAllocator<StackType>::CloseInlinePaths()
{
    Mutex::AutoLock lock(ThreadTableMutex());
    for (StackType* stack : m_ThreadAllocators)
        if (stack)
            stack->SetInlinePathOpen(false);
}

template <class StackType>
void TLSAllocator<StackType>::DetachThread()
{
    StackType* stack = GetCurrentAllocator();
    if (stack == nullptr)
        return;
    tThreadStackTop = &gNoThreadStack;
    {
        Mutex::AutoLock lock(ThreadTableMutex());
        for (StackType*& entry : m_ThreadAllocators)
            if (entry == stack)
                entry = nullptr;
    }
    stack->~StackType();
    FreeWithLabel(stack, kMemManager);
}

template <class StackType>
void TLSAllocator<StackType>::EndFrame(bool cleanup)
{
    if (StackType* stack = GetCurrentAllocator())
        stack->EndFrame(cleanup);
}

template class TLSAllocator<StackAllocator>;
