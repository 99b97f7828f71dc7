#include "Runtime/Core/Allocator/MemoryManager.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocator.h"
#include "Runtime/Core/Allocator/ReportText.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

// Defined beside the global operator new.
void LinkEngineOperatorNew();

namespace
{
typedef OrvexDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef DynamicHeapAllocator<LowLevelAllocator> FallbackAllocator;
typedef TLSAllocator<StackAllocator> ThreadTempAllocator;

constexpr uint32_t kFallbackPoolSize = 1048576;
constexpr size_t kMainThreadTempSize = 1048576;
constexpr size_t kThreadTempSize = 65536;
constexpr uint32_t kTempJobBlockSize = 262144;
constexpr int kTempJobMaxBlocks = 64;

// The manager and the built-in allocators live here, never on the heap they manage.
constexpr size_t kArenaSize = 32 * 1024;
alignas(64) unsigned char gArena[kArenaSize];
size_t gArenaUsed = 0;

void* ArenaAllocate(size_t size, size_t alignment)
{
    size_t start = (gArenaUsed + alignment - 1) & ~(alignment - 1);
    if (start + size > kArenaSize)
    {
        static const char message[] = "Memory manager: static allocator arena exhausted\n";
        ssize_t ignored = write(2, message, sizeof(message) - 1);
        (void)ignored;
        std::abort();
    }
    gArenaUsed = start + size;
    return gArena + start;
}

template <class T, class... Args>
T* ArenaNew(Args&&... args)
{
    return new (ArenaAllocate(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
}

template <class T>
void ArenaDelete(T* object)
{
    if (object)
        object->~T();
}

// Keeps a failing report from recursing when the log itself runs out of memory.
thread_local bool tReportingOutOfMemory = false;
}

MemoryManager::MemoryManager()
    : m_NumAllocators(0), m_Allocators(), m_NumRetiredAllocators(0), m_RetiredAllocators(),
      m_DefaultAllocatorsReady(false), m_IsInitialized(false),
      m_ThreadTempAllocator(nullptr), m_FallbackAllocator(nullptr), m_NextFreeCustomAllocator(0)
{
    m_FallbackAllocator = ArenaNew<FallbackAllocator>(kFallbackPoolSize, 0u, true, "ALLOC_FALLBACK");
    for (int i = 0; i < kMaxCustomAllocators; ++i)
        m_CustomAllocators[i].store(static_cast<uintptr_t>(i + 1), std::memory_order_relaxed);
    RouteEveryLabelToFallback();
}

void MemoryManager::RouteEveryLabelToFallback()
{
    for (MemoryLabel label = 0; label < kMemLabelCount; ++label)
        Route(label, m_FallbackAllocator, 0);
}

void MemoryManager::Route(MemoryLabel label, BaseAllocator* allocator, uint32_t flags)
{
    m_Labels[label] = {allocator, flags, allocator->GetSmallBlockHeap()};
}

std::atomic<MemoryManager*> gMemoryManager{nullptr};

MemoryManager& CreateMemoryManager()
{
    static MemoryManager* manager = ArenaNew<MemoryManager>();
    gMemoryManager.store(manager, std::memory_order_release);
    return *manager;
}

void MemoryManager::SetupDefaultAllocators()
{
    LinkEngineOperatorNew();
    DefaultAllocator* defaultAllocator = ArenaNew<DefaultAllocator>("ALLOC_DEFAULT");
    m_Allocators[m_NumAllocators++] = defaultAllocator;
    m_ThreadTempAllocator = ArenaNew<ThreadTempAllocator>("ALLOC_TEMP_THREAD");
    ThreadsafeLinearAllocator* tempJob =
        ArenaNew<ThreadsafeLinearAllocator>(kTempJobBlockSize, kTempJobMaxBlocks, "ALLOC_TEMP_JOB");
    m_Allocators[m_NumAllocators++] = tempJob;
    IphoneNewLabelAllocator* newDelete = ArenaNew<IphoneNewLabelAllocator>("IOS new_delete");
    m_Allocators[m_NumAllocators++] = newDelete;
    DefaultAllocator* gameObject = ArenaNew<DefaultAllocator>("ALLOC_GAMEOBJECT");
    m_Allocators[m_NumAllocators++] = gameObject;
    DefaultAllocator* gfx = ArenaNew<DefaultAllocator>("ALLOC_GFX");
    m_Allocators[m_NumAllocators++] = gfx;
    DefaultAllocator* profiler = ArenaNew<DefaultAllocator>("ALLOC_PROFILER");
    m_Allocators[m_NumAllocators++] = profiler;

    for (MemoryLabel label = 0; label < kMemLabelCount; ++label)
        Route(label, defaultAllocator, 0);
    Route(kMemTempAlloc, m_ThreadTempAllocator, kTemporaryLabelFlag);
    Route(kMemTempJobAlloc, tempJob, kTemporaryLabelFlag);
    Route(kMemTempOverflow, defaultAllocator, kTemporaryLabelFlag);
    Route(kMemNewDelete, newDelete, 0);
    Route(kMemBaseObject, gameObject, 0);
    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        Route(label, gfx, 0);
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        Route(label, profiler, 0);

    m_DefaultAllocatorsReady = true;
    m_IsInitialized = true;
}

void MemoryManager::Shutdown()
{
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->DetachThread();
    if (m_ThreadTempAllocator)
    {
        m_ThreadTempAllocator->DetachThread();
        // Threads still attached allocate through the manager from now on, which serves them from
        // the fallback heap.
        m_ThreadTempAllocator->CloseInlinePaths();
    }
    ThreadTempAllocator* threadTemp = m_ThreadTempAllocator;
    m_ThreadTempAllocator = nullptr;
    m_IsInitialized = false;
    ArenaDelete(threadTemp);
    RouteEveryLabelToFallback();
    // Not destroyed: blocks still live in them (static objects, the C++ runtime's own) are freed
    // after this point and must reach the C heap instead of leaking.
    for (int i = m_NumAllocators - 1; i >= 0; --i)
    {
        if (m_NumRetiredAllocators < kMaxAllocators)
            m_RetiredAllocators[m_NumRetiredAllocators++] = m_Allocators[i];
        m_Allocators[i] = nullptr;
    }
    m_NumAllocators = 0;
}

bool MemoryManager::IsTemporaryLabel(MemoryLabel label) const
{
    return label >= 0 && label < kMemLabelCount && (m_Labels[label].flags & kTemporaryLabelFlag) != 0;
}

BaseAllocator* MemoryManager::AllocatorForLabel(MemoryLabel label) const
{
    if (label >= 0 && label < kMemLabelCount)
        return m_Labels[label].allocator;
    int slot = label - kMemFirstCustomLabel;
    if (slot < 0 || slot >= kMaxCustomAllocators)
        return nullptr;
    uintptr_t value = m_CustomAllocators[slot].load(std::memory_order_acquire);
    return value > kMaxCustomAllocators ? reinterpret_cast<BaseAllocator*>(value) : nullptr;
}

MemoryLabel MemoryManager::AddCustomAllocator(BaseAllocator* allocator)
{
    if (allocator == nullptr)
        return -1;
    Mutex::AutoLock lock(m_CustomAllocatorMutex);
    int slot = m_NextFreeCustomAllocator;
    if (slot >= kMaxCustomAllocators)
        return -1;
    m_NextFreeCustomAllocator = static_cast<int>(m_CustomAllocators[slot].load(std::memory_order_relaxed));
    m_CustomAllocators[slot].store(reinterpret_cast<uintptr_t>(allocator), std::memory_order_release);
    return kMemFirstCustomLabel + slot;
}

void MemoryManager::RemoveCustomAllocator(MemoryLabel label)
{
    int slot = label - kMemFirstCustomLabel;
    if (slot < 0 || slot >= kMaxCustomAllocators)
        return;
    Mutex::AutoLock lock(m_CustomAllocatorMutex);
    if (m_CustomAllocators[slot].load(std::memory_order_relaxed) <= kMaxCustomAllocators)
        return;
    m_CustomAllocators[slot].store(static_cast<uintptr_t>(m_NextFreeCustomAllocator), std::memory_order_release);
    m_NextFreeCustomAllocator = slot;
}

BaseAllocator* MemoryManager::GetAllocator(int index) const
{
    return index >= 0 && index < m_NumAllocators ? m_Allocators[index] : nullptr;
}

BaseAllocator* MemoryManager::GetFallbackAllocator() const { return m_FallbackAllocator; }

BaseAllocator* MemoryManager::GetThreadTempAllocator() const { return m_ThreadTempAllocator; }

StackAllocator* MemoryManager::GetThreadStackAllocator() const
{
    return m_ThreadTempAllocator ? m_ThreadTempAllocator->GetCurrentAllocator() : nullptr;
}

// Inlined into the entry points below, and kept free of calls but the last: each call layer
// costs about as much as the stack allocation itself.
__attribute__((always_inline)) inline void* MemoryManager::Allocate(size_t size, size_t alignment, MemoryLabel label,
                                                                     int options, const char* file, int line)
{
    if (m_IsInitialized && static_cast<uint32_t>(label) < kMemLabelCount)
    {
        // TempAlloc that fits the calling thread's stack, and small blocks: the hot paths, kept small.
        if (label == kMemTempAlloc)
        {
            if (StackAllocator* stack = ThreadTempAllocator::GetCurrentAllocator())
            {
                if (void* pointer = stack->AllocateInBlock(size != 0 ? size : 1, RoundUpAlignment(alignment)))
                    return pointer;
            }
        }
        else if (SmallBlockHeap* heap = m_Labels[label].smallBlocks)
        {
            if (SmallBlockHeap::Serves(size, alignment))
            {
                if (void* pointer = heap->Allocate(size != 0 ? size : 1))
                    return pointer;
            }
        }
    }
    return AllocateSlow(size, alignment, label, options, file, line);
}

__attribute__((always_inline)) inline void* MemoryManager::AllocateSmallCached(size_t size, MemoryLabel label)
{
    if (m_IsInitialized && static_cast<uint32_t>(label) < kMemLabelCount)
    {
        // TempAlloc's entry has no small-block heap.
        if (SmallBlockHeap* heap = m_Labels[label].smallBlocks)
            return heap->AllocateCached(size);
    }
    return nullptr;
}

__attribute__((always_inline)) inline bool MemoryManager::FreeSmallCached(void* pointer, MemoryLabel label)
{
    if (m_IsInitialized && static_cast<uint32_t>(label) < kMemLabelCount)
    {
        SmallBlockHeap* heap = m_Labels[label].smallBlocks;
        return heap != nullptr && heap->FreeCached(pointer);
    }
    return false;
}

__attribute__((noinline)) void* MemoryManager::AllocateSlow(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                                  int line)
{
    // Six arguments, all in registers, so the entry points reach here by a jump.
    MemoryManager& manager = GetMemoryManager();
    if (manager.m_IsInitialized && static_cast<uint32_t>(label) < kMemLabelCount &&
        manager.m_Labels[label].flags == 0 && label != kMemTempAlloc)
    {
        // A fixed label: straight to its allocator.
        size = size != 0 ? size : 1;
        alignment = RoundUpAlignment(alignment);
        void* pointer = manager.m_Labels[label].allocator->Allocate(size, alignment);
        if (pointer == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            manager.ReportOutOfMemory(size, alignment, label, line, file);
        return pointer;
    }
    return manager.AllocateGeneral(size, alignment, label, options, file, line);
}

__attribute__((noinline)) void* MemoryManager::AllocateGeneral(size_t size, size_t alignment, MemoryLabel label,
                                                               int options, const char* file, int line)
{
    if (size == 0)
        size = 1;
    alignment = RoundUpAlignment(alignment);
    if (!m_IsInitialized)
        return m_FallbackAllocator->Allocate(size, alignment);

    if (label == kMemTempAlloc)
    {
        // The stack again, now with its overflow to TempJobAlloc.
        if (StackAllocator* stack = ThreadTempAllocator::GetCurrentAllocator())
        {
            if (void* pointer = stack->Allocate(size, alignment))
                return pointer;
        }
        // No stack on this thread, or its overflow failed.
        label = kMemDefault;
    }
    BaseAllocator* allocator = AllocatorForLabel(label);
    void* pointer = allocator ? allocator->Allocate(size, alignment) : nullptr;
    if (pointer == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
        ReportOutOfMemory(size, alignment, label, line, file);
    return pointer;
}

__attribute__((always_inline)) inline void MemoryManager::Deallocate(void* pointer, MemoryLabel label)
{
    if (m_IsInitialized && static_cast<uint32_t>(label) < kMemLabelCount)
    {
        // TempAlloc: the calling thread's stack first; small blocks: the label's heap. The hot paths.
        if (label == kMemTempAlloc)
        {
            StackAllocator* stack = ThreadTempAllocator::GetCurrentAllocator();
            if (stack != nullptr && stack->DeallocateIfOwned(pointer))
                return;
        }
        else if (SmallBlockHeap* heap = m_Labels[label].smallBlocks)
        {
            if (heap->Free(pointer))
                return;
        }
    }
    DeallocateGeneral(pointer, label);
}

__attribute__((noinline)) void MemoryManager::DeallocateGeneral(void* pointer, MemoryLabel label)
{
    if (pointer == nullptr)
        return;
    if (!m_IsInitialized)
    {
        DeallocateViaOwner(pointer, label);
        return;
    }
    // A TempAlloc pointer the stack did not take is retried under Default.
    MemoryLabel freeLabel = label == kMemTempAlloc ? kMemDefault : label;
    // Temporary labels too check ownership first: a stale or repeated free must not reach a heap.
    BaseAllocator* allocator = AllocatorForLabel(freeLabel);
    if (allocator != nullptr && allocator->DeallocateIfOwned(pointer))
        return;
    DeallocateViaOwner(pointer, label);
}

void MemoryManager::DeallocateViaOwner(void* pointer, MemoryLabel label)
{
    if (BaseAllocator* owner = FindOwningAllocator(pointer))
    {
        if (owner->DeallocateIfOwned(pointer))
            return;
    }
    // Nobody's pointer (or freed already): handing it to the C heap would corrupt it.
    if (m_IsInitialized)
        ReportForeignPointer("free", pointer, label);
}

void MemoryManager::ReportForeignPointer(const char* operation, const void* pointer, MemoryLabel label)
{
    char message[256];
    std::snprintf(message, sizeof(message),
                  "Memory manager: %s of a pointer that no allocator owns (freed already, or never allocated "
                  "here): %p, MemoryLabel: %s. The pointer is ignored.",
                  operation, pointer, GetMemoryLabelName(label));
    DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
}

BaseAllocator* MemoryManager::FindOwningAllocator(const void* pointer) const
{
    if (pointer == nullptr)
        return nullptr;
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsActive() && allocator->Owns(pointer))
            return allocator;
    }
    if (m_FallbackAllocator->Owns(pointer))
        return m_FallbackAllocator;
    {
        Mutex::AutoLock lock(m_CustomAllocatorMutex);
        for (const std::atomic<uintptr_t>& slot : m_CustomAllocators)
        {
            uintptr_t value = slot.load(std::memory_order_relaxed);
            if (value > kMaxCustomAllocators && reinterpret_cast<BaseAllocator*>(value)->Owns(pointer))
                return reinterpret_cast<BaseAllocator*>(value);
        }
    }
    if (m_ThreadTempAllocator && m_ThreadTempAllocator->Owns(pointer))
        return m_ThreadTempAllocator;
    for (int i = 0; i < m_NumRetiredAllocators; ++i)
    {
        if (m_RetiredAllocators[i]->Owns(pointer))
            return m_RetiredAllocators[i];
    }
    return nullptr;
}

void* MemoryManager::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                                const char* file, int line)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    if (size == 0)
    {
        Deallocate(pointer, label);
        return nullptr;
    }
    alignment = RoundUpAlignment(alignment);
    if (!m_IsInitialized)
        return m_FallbackAllocator->Reallocate(pointer, size, alignment);

    if (IsTemporaryLabel(label))
    {
        BaseAllocator* temporary = label == kMemTempAlloc ? m_ThreadTempAllocator : AllocatorForLabel(label);
        if (void* result = temporary->Reallocate(pointer, size, alignment))
            return result;
        label = kMemDefault;
    }

    BaseAllocator* allocator = AllocatorForLabel(label);
    if (allocator != nullptr && allocator->Owns(pointer))
    {
        void* result = allocator->Reallocate(pointer, size, alignment);
        if (result == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return result;
    }

    // Allocated under another label: move it.
    BaseAllocator* owner = FindOwningAllocator(pointer);
    if (owner == nullptr)
    {
        ReportForeignPointer("realloc", pointer, label);
        return nullptr;
    }
    size_t oldSize = owner->SizeOf(pointer);
    void* fresh = Allocate(size, alignment, label, options, file, line);
    if (fresh == nullptr)
        return nullptr;
    std::memcpy(fresh, pointer, std::min(oldSize, size));
    DeallocateViaOwner(pointer, label);
    return fresh;
}

void MemoryManager::AttachThread(size_t tempSize)
{
    size_t blockSize = tempSize != 0 ? tempSize : kThreadTempSize;
    if (!m_DefaultAllocatorsReady && Thread::CurrentThreadIsMainThread())
    {
        SetupDefaultAllocators();
        if (tempSize == 0)
            blockSize = kMainThreadTempSize;
    }
    // Before set-up, after shutdown, or a thread that has its stack already.
    if (m_ThreadTempAllocator == nullptr || m_ThreadTempAllocator->IsActive())
        return;
    void* memory = AllocateWithLabel(sizeof(StackAllocator), kMemManager, 16, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(blockSize, "ALLOC_TEMP_THREAD");
    m_ThreadTempAllocator->AttachThread(stack);
}

void MemoryManager::DetachThread()
{
    if (Thread::CurrentThreadIsMainThread())
    {
        if (m_IsInitialized)
            Shutdown();
        return;
    }
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->DetachThread();
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->DetachThread();
}

void MemoryManager::EndFrame(bool cleanup)
{
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->EndFrame(cleanup);
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->EndFrame(cleanup);
}

void MemoryManager::EndFrameForThread()
{
    if (m_ThreadTempAllocator)
        m_ThreadTempAllocator->EndFrame(false);
}

void MemoryManager::ResizeThreadTempBlock(size_t size)
{
    if (StackAllocator* stack = GetThreadStackAllocator())
        stack->ResizeBlock(size);
}

void MemoryManager::AppendMemoryOverview(ReportText& text) const
{
    text.AppendFormat("Memory overview\n\n");
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        const BaseAllocator* allocator = m_Allocators[i];
        text.AppendFormat("[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                          allocator->UsedBytes(), allocator->PeakUsedBytes(), allocator->ReservedBytes());
    }
}

void MemoryManager::ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    if (tReportingOutOfMemory)
        return;
    tReportingOutOfMemory = true;
    {
        // One report at a time, in a buffer that exists before memory runs out; the lock is
        // never destroyed, as a report may come from a static destructor.
        alignas(Mutex) static unsigned char mutexStorage[sizeof(Mutex)];
        static Mutex* reportMutex = new (mutexStorage) Mutex();
        static char storage[kOutOfMemoryReportCapacity + 1];
        Mutex::AutoLock lock(*reportMutex);
        ReportText text(storage, sizeof(storage));
        text.AppendFormat("Could not allocate memory: System out of memory!\n");
        text.AppendFormat("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                          static_cast<int>(alignment), GetMemoryLabelName(label));
        text.AppendFormat("Allocation happend at: Line:%d in %s\n", line, file ? file : "");
        AppendMemoryOverview(text);
        LogPrintf("%s", text.c_str());
        DebugLogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogModeError | kLogModeFatal | kLogModeReportBug);
    }
    tReportingOutOfMemory = false;
}

namespace
{
// TempAlloc's common cases, ahead of the manager's dispatch and free of calls, so that the entry
// points save no registers for them. A stack exists only on a thread the manager attached.
__attribute__((always_inline)) inline StackAllocator* ThreadStackIfManaged()
{
    MemoryManager* manager = gMemoryManager.load(std::memory_order_acquire);
    StackAllocator* stack = ThreadTempAllocator::GetCurrentAllocator();
    return manager != nullptr && manager->IsInitialized() ? stack : nullptr;
}

__attribute__((noinline)) void* AllocateTempGeneral(size_t size, size_t alignment, int options, const char* file,
                                                    int line)
{
    return GetMemoryManager().Allocate(size, alignment, kMemTempAlloc, options, file, line);
}

__attribute__((noinline)) void FreeTempGeneral(void* pointer) { GetMemoryManager().Deallocate(pointer, kMemTempAlloc); }

// Every other label, reached by a jump: inlined beside the TempAlloc case, its registers would be
// saved on that case's path too.
__attribute__((noinline)) void* AllocateOtherLabel(size_t size, size_t alignment, MemoryLabel label, int options,
                                                   const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

__attribute__((noinline)) void FreeOtherLabel(void* pointer, MemoryLabel label)
{
    GetMemoryManager().Deallocate(pointer, label);
}
}

// A cached small block, or a jump to the rest: with no call but in tail position, the common case
// saves no registers.
__attribute__((noinline)) void* AllocateWithNonTempLabel(size_t size, size_t alignment, MemoryLabel label,
                                                         int options, const char* file, int line)
{
    MemoryManager* manager = gMemoryManager.load(std::memory_order_acquire);
    if (manager == nullptr || !SmallBlockHeap::Serves(size, alignment))
        return AllocateOtherLabel(size, alignment, label, options, file, line);
    // The manager turns a size of 0 into 1 in any case.
    size = size != 0 ? size : 1;
    if (void* pointer = manager->AllocateSmallCached(size, label))
        return pointer;
    // Every alignment the small blocks serve rounds to the default: naming it here frees the
    // alignment's register for the cached case.
    return AllocateOtherLabel(size, kDefaultMemoryAlignment, label, options, file, line);
}

__attribute__((noinline)) void FreeWithNonTempLabel(void* pointer, MemoryLabel label)
{
    MemoryManager* manager = gMemoryManager.load(std::memory_order_acquire);
    if (manager != nullptr && manager->FreeSmallCached(pointer, label))
        return;
    FreeOtherLabel(pointer, label);
}

namespace
{
__attribute__((always_inline)) inline void* AllocateAnyLabel(size_t size, size_t alignment, MemoryLabel label,
                                                             int options, const char* file, int line)
{
    if (label == kMemTempAlloc)
    {
        // The default alignment as a constant folds the stack's alignment arithmetic away; larger
        // ones take the general path.
        StackAllocator* stack = ThreadStackIfManaged();
        if (stack != nullptr && alignment <= kDefaultMemoryAlignment)
        {
            if (void* pointer = stack->AllocateInBlock(size != 0 ? size : 1, kDefaultMemoryAlignment))
                return pointer;
        }
        return AllocateTempGeneral(size, alignment, options, file, line);
    }
    return AllocateWithNonTempLabel(size, alignment, label, options, file, line);
}
}

void* AllocateWithLabelOutOfLine(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return AllocateAnyLabel(size, alignment, label, kAllocateOptionNone, file, line);
}

void* AllocateWithLabelAndOptions(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                                  int line)
{
    return AllocateAnyLabel(size, alignment, label, options, file, line);
}

void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                          const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

// Not split into an inlinable head: callers elsewhere would reach the TempAlloc case through
// a second jump.
__attribute__((noinline)) void FreeWithLabelOutOfLine(void* pointer, MemoryLabel label)
{
    if (label == kMemTempAlloc)
    {
        StackAllocator* stack = ThreadStackIfManaged();
        if (stack == nullptr || !stack->DeallocateIfLast(pointer))
            FreeTempGeneral(pointer);
        return;
    }
    FreeWithNonTempLabel(pointer, label);
}

void FreeWithLabelNoThrow(void* pointer, MemoryLabel label) noexcept { FreeWithLabelOutOfLine(pointer, label); }
