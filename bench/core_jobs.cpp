// A for-each of small range jobs through the job queue, beside the same ranges handed to a
// plain pool of std::thread workers that meet at barriers. Arguments: items, workers.
#include <benchmark/benchmark.h>
#include <atomic>
#include <barrier>
#include <cmath>
#include <thread>
#include <vector>
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Jobs/JobRange.h"

namespace
{
struct Work
{
    std::vector<float> input;
    std::vector<float> output;
    JobRange ranges[kMaxJobRanges];
    int rangeCount = 0;

    explicit Work(int items) : input(items), output(items)
    {
        for (int i = 0; i < items; ++i)
            input[i] = static_cast<float>(i % 1000) * 0.001f;
    }
};

void ProcessRange(Work& work, const JobRange& range)
{
    const float* in = work.input.data();
    float* out = work.output.data();
    for (int i = range.start; i < range.start + range.count; ++i)
    {
        float x = in[i];
        out[i] = x * x * 0.5f + x * 1.25f + std::sqrt(x + 1.0f);
    }
}

void RangeJob(void* userData, unsigned index)
{
    Work* work = static_cast<Work*>(userData);
    ProcessRange(*work, work->ranges[index]);
}

// Items as many ranges as the job queue would make for them with this many workers.
int MinItemsPerJob(int items)
{
    return items / kMaxJobRanges > 1 ? items / kMaxJobRanges : 1;
}

void BM_JobQueueForEach(benchmark::State& state)
{
    int items = static_cast<int>(state.range(0));
    int workers = static_cast<int>(state.range(1));
    CreateJobQueue(workers);
    Work work(items);
    work.rangeCount = SplitIntoJobRanges(work.ranges, items, MinItemsPerJob(items));
    for (auto _ : state)
    {
        JobFence fence;
        ScheduleJobForEach(fence, RangeJob, &work, work.rangeCount);
        SyncFence(fence);
        benchmark::DoNotOptimize(work.output.data());
    }
    DestroyJobQueue();
    state.counters["ranges"] = work.rangeCount;
    state.SetItemsProcessed(state.iterations() * items);
}

// The plain pool: the calling thread and the workers take ranges from a shared index between a
// start barrier and an end barrier.
class BarrierPool
{
public:
    explicit BarrierPool(int workers) : m_Start(workers + 1), m_End(workers + 1)
    {
        for (int i = 0; i < workers; ++i)
            m_Threads.emplace_back([this] { WorkerLoop(); });
    }

    ~BarrierPool()
    {
        m_Quit.store(true);
        m_Start.arrive_and_wait();
        for (std::thread& thread : m_Threads)
            thread.join();
    }

    void Run(Work& work)
    {
        m_Work = &work;
        m_Next.store(0, std::memory_order_relaxed);
        m_Start.arrive_and_wait();
        TakeRanges();
        m_End.arrive_and_wait();
    }

private:
    void WorkerLoop()
    {
        for (;;)
        {
            m_Start.arrive_and_wait();
            if (m_Quit.load())
                return;
            TakeRanges();
            m_End.arrive_and_wait();
        }
    }

    void TakeRanges()
    {
        for (;;)
        {
            int index = m_Next.fetch_add(1, std::memory_order_relaxed);
            if (index >= m_Work->rangeCount)
                return;
            ProcessRange(*m_Work, m_Work->ranges[index]);
        }
    }

    std::barrier<> m_Start;
    std::barrier<> m_End;
    std::vector<std::thread> m_Threads;
    std::atomic<bool> m_Quit{false};
    std::atomic<int> m_Next{0};
    Work* m_Work = nullptr;
};

void BM_StdThreadPoolForEach(benchmark::State& state)
{
    int items = static_cast<int>(state.range(0));
    int workers = static_cast<int>(state.range(1));
    Work work(items);
    // The same ranges the job queue makes with this many workers.
    CreateJobQueue(workers);
    work.rangeCount = SplitIntoJobRanges(work.ranges, items, MinItemsPerJob(items));
    DestroyJobQueue();
    BarrierPool pool(workers);
    for (auto _ : state)
    {
        pool.Run(work);
        benchmark::DoNotOptimize(work.output.data());
    }
    state.counters["ranges"] = work.rangeCount;
    state.SetItemsProcessed(state.iterations() * items);
}

void Arguments(benchmark::internal::Benchmark* benchmark)
{
    int defaultWorkers = GetProcessorCount() - 1;
    if (defaultWorkers < 1)
        defaultWorkers = 1;
    for (int workers : {defaultWorkers, 3})
        for (int items : {16384, 131072, 1048576})
            benchmark->Args({items, workers});
}
} // namespace

BENCHMARK(BM_JobQueueForEach)->Apply(Arguments)->UseRealTime();
BENCHMARK(BM_StdThreadPoolForEach)->Apply(Arguments)->UseRealTime();
