#pragma once
// The one memory manager: owns the built-in allocators, routes each label to one of them, gives
// every engine thread a temporary stack and finds the owner of a pointer freed under the wrong
// label. Before the runtime is up every request is served by a small fallback heap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Threads/Mutex.h"

class BaseAllocator;
class SmallBlockHeap;
class StackAllocator;
class ReportText;
template <class StackType>
class TLSAllocator;
struct LowLevelAllocator;
template <class LLAllocator>
class DynamicHeapAllocator;

class MemoryManager
{
public:
    enum
    {
        kMaxAllocators = 16,
        kMaxCustomAllocators = 512,
        // Flag of a label entry: freeing trusts the label's temporary allocator first.
        kTemporaryLabelFlag = 2,
    };
    // Characters reserved for the out-of-memory report.
    static constexpr size_t kOutOfMemoryReportCapacity = 30720;

    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                     const char* file, int line);
    void Deallocate(void* pointer, MemoryLabel label);
    // The small-block case of Allocate (a size from 1 that the small blocks serve, at an alignment
    // of at most 16) and Deallocate from the calling thread's cache, making no call: null (false), touching
    // nothing, for whatever needs more.
    void* AllocateSmallCached(size_t size, MemoryLabel label);
    bool FreeSmallCached(void* pointer, MemoryLabel label);

    // Gives the calling thread its temporary stack (65,536 bytes for 0); the main thread's first
    // call sets the default allocators up and takes 1,048,576 bytes.
    void AttachThread(size_t tempSize = 0);
    // Releases the calling thread's stack; on the main thread shuts the manager down: every label
    // goes back to the fallback heap and the registered allocators are retired.
    void DetachThread();
    void EndFrame(bool cleanup);
    void EndFrameForThread();
    void ResizeThreadTempBlock(size_t size);

    BaseAllocator* AllocatorForLabel(MemoryLabel label) const;
    BaseAllocator* FindOwningAllocator(const void* pointer) const;

    // Custom labels: a slot claimed for an allocator answers its label (-1 when all are taken).
    MemoryLabel AddCustomAllocator(BaseAllocator* allocator);
    void RemoveCustomAllocator(MemoryLabel label);

    void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);
    void AppendMemoryOverview(ReportText& text) const;

    bool IsInitialized() const { return m_IsInitialized; }
    bool IsTemporaryLabel(MemoryLabel label) const;
    int GetAllocatorCount() const { return m_NumAllocators; }
    BaseAllocator* GetAllocator(int index) const;
    BaseAllocator* GetFallbackAllocator() const;
    BaseAllocator* GetThreadTempAllocator() const;
    // The calling thread's stack, or null.
    StackAllocator* GetThreadStackAllocator() const;

private:
    struct LabelEntry
    {
        BaseAllocator* allocator;
        uint32_t flags;
        // The allocator's small-block heap, reached without a virtual call; null when it has none.
        SmallBlockHeap* smallBlocks;
    };
    void Route(MemoryLabel label, BaseAllocator* allocator, uint32_t flags);

    static void* AllocateSlow(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                              int line);
    void* AllocateGeneral(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void DeallocateGeneral(void* pointer, MemoryLabel label);
    void SetupDefaultAllocators();
    void Shutdown();
    void RouteEveryLabelToFallback();
    void DeallocateViaOwner(void* pointer, MemoryLabel label);
    void ReportForeignPointer(const char* operation, const void* pointer, MemoryLabel label);

    int m_NumAllocators;
    BaseAllocator* m_Allocators[kMaxAllocators];
    // Allocators of a finished run: they serve no request but still take back their blocks, so
    // memory freed after shutdown (static destructors) returns to the system.
    int m_NumRetiredAllocators;
    BaseAllocator* m_RetiredAllocators[kMaxAllocators];
    bool m_DefaultAllocatorsReady;
    bool m_IsInitialized;
    TLSAllocator<StackAllocator>* m_ThreadTempAllocator;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator;
    mutable Mutex m_CustomAllocatorMutex;
    // A free slot holds the index of the next free slot; a used one an allocator pointer.
    std::atomic<uintptr_t> m_CustomAllocators[kMaxCustomAllocators];
    int m_NextFreeCustomAllocator;
    LabelEntry m_Labels[kMemLabelCount];
};

// The manager is made on first use, which may be a static constructor before main.
extern std::atomic<MemoryManager*> gMemoryManager;
MemoryManager& CreateMemoryManager();
inline MemoryManager& GetMemoryManager()
{
    MemoryManager* manager = gMemoryManager.load(std::memory_order_acquire);
    return manager != nullptr ? *manager : CreateMemoryManager();
}
