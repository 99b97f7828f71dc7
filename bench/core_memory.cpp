// Allocation and free through the memory manager beside the C heap, for small blocks:
// a default-routed label (ALLOC_DEFAULT), the global operator new (NewDelete) and TempAlloc
// (the thread's stack). Every block escapes to the optimiser, so no pair can be elided. Each
// side is called as its callers call it, not through a function pointer: the C heap by a direct
// call, the engine's entry points as they expand where they are written (TempAlloc's inline).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "Runtime/Core/Allocator/Memory.h"

namespace
{
constexpr int kBatch = 32;

// One allocation and its free, again and again.
template <class Side>
void RunPairs(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* pointer = Side::Allocate(size);
        benchmark::DoNotOptimize(pointer);
        Side::Free(pointer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// kBatch allocations, then their frees in reverse order.
template <class Side>
void RunBatches(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    void* pointers[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            // Escaped as a local, then stored: g++ 12 can drop the store of an array element it
            // kept in a register across DoNotOptimize, and the frees then read garbage.
            void* pointer = Side::Allocate(size);
            benchmark::DoNotOptimize(pointer);
            pointers[i] = pointer;
        }
        for (int i = kBatch - 1; i >= 0; --i)
            Side::Free(pointers[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

struct Malloc
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* pointer) { std::free(pointer); }
};
struct LabelDefault
{
    static void* Allocate(size_t size) { return AllocateWithLabel(size, kMemDefault, 16, __FILE__, __LINE__); }
    static void Free(void* pointer) { FreeWithLabel(pointer, kMemDefault); }
};
struct NewDelete
{
    static void* Allocate(size_t size) { return ::operator new(size); }
    static void Free(void* pointer) { ::operator delete(pointer); }
};
struct TempAlloc
{
    static void* Allocate(size_t size) { return AllocateWithLabel(size, kMemTempAlloc, 16, __FILE__, __LINE__); }
    static void Free(void* pointer) { FreeWithLabel(pointer, kMemTempAlloc); }
};

void BM_MallocFree_Pair(benchmark::State& state) { RunPairs<Malloc>(state); }
void BM_LabelDefault_Pair(benchmark::State& state) { RunPairs<LabelDefault>(state); }
void BM_NewDelete_Pair(benchmark::State& state) { RunPairs<NewDelete>(state); }
void BM_TempAlloc_Pair(benchmark::State& state) { RunPairs<TempAlloc>(state); }
void BM_MallocFree_Batch(benchmark::State& state) { RunBatches<Malloc>(state); }
void BM_LabelDefault_Batch(benchmark::State& state) { RunBatches<LabelDefault>(state); }
void BM_NewDelete_Batch(benchmark::State& state) { RunBatches<NewDelete>(state); }
void BM_TempAlloc_Batch(benchmark::State& state) { RunBatches<TempAlloc>(state); }
}

BENCHMARK(BM_MallocFree_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_LabelDefault_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_NewDelete_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_TempAlloc_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_MallocFree_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_LabelDefault_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_NewDelete_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_TempAlloc_Batch)->RangeMultiplier(2)->Range(16, 256);
