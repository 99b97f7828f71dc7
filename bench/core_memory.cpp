// Allocation and free through the memory manager beside the C heap, for small blocks:
// a default-routed label (ALLOC_DEFAULT), the global operator new (NewDelete) and TempAlloc
// (the thread's stack). Every block escapes to the optimiser, so no pair can be elided.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "Runtime/Core/Allocator/Memory.h"

namespace
{
constexpr int kBatch = 32;

// One allocation and its free, again and again.
template <class Allocate, class Free>
void RunPairs(benchmark::State& state, Allocate allocate, Free release)
{
    const size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* pointer = allocate(size);
        benchmark::DoNotOptimize(pointer);
        release(pointer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// kBatch allocations, then their frees in reverse order.
template <class Allocate, class Free>
void RunBatches(benchmark::State& state, Allocate allocate, Free release)
{
    const size_t size = static_cast<size_t>(state.range(0));
    void* pointers[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            pointers[i] = allocate(size);
            benchmark::DoNotOptimize(pointers[i]);
        }
        for (int i = kBatch - 1; i >= 0; --i)
            release(pointers[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void* MallocBlock(size_t size) { return std::malloc(size); }
void FreeBlock(void* pointer) { std::free(pointer); }
void* DefaultBlock(size_t size) { return AllocateWithLabel(size, kMemDefault, 16, __FILE__, __LINE__); }
void FreeDefault(void* pointer) { FreeWithLabel(pointer, kMemDefault); }
void* NewBlock(size_t size) { return ::operator new(size); }
void FreeNew(void* pointer) { ::operator delete(pointer); }
void* TempBlock(size_t size) { return AllocateWithLabel(size, kMemTempAlloc, 16, __FILE__, __LINE__); }
void FreeTemp(void* pointer) { FreeWithLabel(pointer, kMemTempAlloc); }

void BM_MallocFree_Pair(benchmark::State& state) { RunPairs(state, MallocBlock, FreeBlock); }
void BM_LabelDefault_Pair(benchmark::State& state) { RunPairs(state, DefaultBlock, FreeDefault); }
void BM_NewDelete_Pair(benchmark::State& state) { RunPairs(state, NewBlock, FreeNew); }
void BM_TempAlloc_Pair(benchmark::State& state) { RunPairs(state, TempBlock, FreeTemp); }
void BM_MallocFree_Batch(benchmark::State& state) { RunBatches(state, MallocBlock, FreeBlock); }
void BM_LabelDefault_Batch(benchmark::State& state) { RunBatches(state, DefaultBlock, FreeDefault); }
void BM_NewDelete_Batch(benchmark::State& state) { RunBatches(state, NewBlock, FreeNew); }
void BM_TempAlloc_Batch(benchmark::State& state) { RunBatches(state, TempBlock, FreeTemp); }
}

BENCHMARK(BM_MallocFree_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_LabelDefault_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_NewDelete_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_TempAlloc_Pair)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_MallocFree_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_LabelDefault_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_NewDelete_Batch)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(BM_TempAlloc_Batch)->RangeMultiplier(2)->Range(16, 256);
