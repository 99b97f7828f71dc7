#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include <atomic>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

HLRTThreadGroup* CreateHLRTThreadGroup(int32_t threadCount)
{
    return ORVEX_NEW(HLRTThreadGroup, kMemGI)(threadCount);
}

HLRTThreadGroup::HLRTThreadGroup(int32_t threadCount)
    : m_ThreadCount(threadCount < 0 ? 0 : threadCount), m_Threads(kMemGI), m_Slots(kMemGI)
{
}

HLRTThreadGroup::~HLRTThreadGroup()
{
    Stop();
}

void HLRTThreadGroup::Release()
{
    Stop();
    m_Threads.clear();
    m_Slots.clear();
    HLRTThreadGroup* self = this;
    ORVEX_DELETE(self, kMemGI);
}

void HLRTThreadGroup::Start()
{
    Stop();
    m_Threads.resize(size_t(m_ThreadCount), nullptr);
    m_Slots.resize(size_t(m_ThreadCount), nullptr);
    for (int32_t i = 0; i < m_ThreadCount; ++i)
    {
        m_Threads[i] = ORVEX_NEW(Thread, kMemGI)();
        WorkerSlot* slot = ORVEX_NEW(WorkerSlot, kMemGI)();
        slot->thread = nullptr;
        slot->work = nullptr;
        slot->wake = nullptr;
        slot->done = nullptr;
        DispatchSemaphoreCreate(&slot->wake);
        DispatchSemaphoreCreate(&slot->done);
        m_Slots[i] = slot;
    }
    LogPrintf("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);
    for (int32_t i = 0; i < m_ThreadCount; ++i)
    {
        WorkerSlot* slot = m_Slots[i];
        slot->work = nullptr;
        slot->thread = m_Threads[i];
        DispatchSemaphoreReset(&slot->wake);
        m_Threads[i]->SetName("EnlightenWorker");
        m_Threads[i]->Run(WorkerEntry, slot, 0, -1);
    }
}

void* HLRTThreadGroup::WorkerEntry(void* data)
{
    WorkerSlot* slot = static_cast<WorkerSlot*>(data);
    Thread* thread = slot->thread;
    thread->SetPriority(kBelowNormalPriority);
    LogPrintf("  Thread -> id: %lx -> priority: %d \n", (unsigned long)Thread::GetCurrentThreadID(),
              thread->GetPriority());
    while (!thread->IsQuitSignaled())
    {
        DispatchSemaphoreWait(&slot->wake);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (thread->IsQuitSignaled())
            break;
        if (slot->work)
            Enlighten::RunThreadWork(*slot->work);
        slot->work = nullptr;
        // The caller resets done before it wakes us; wake is ours to reset.
        DispatchSemaphoreReset(&slot->wake);
        std::atomic_thread_fence(std::memory_order_release);
        DispatchSemaphoreSignal(&slot->done);
    }
    return nullptr;
}

void HLRTThreadGroup::Execute(Enlighten::ThreadWork* items)
{
    for (int32_t i = 0; i < GetNumThreads() && i < int32_t(m_Slots.size()); ++i)
    {
        WorkerSlot* slot = m_Slots[i];
        slot->work = &items[i];
        DispatchSemaphoreReset(&slot->done);
        std::atomic_thread_fence(std::memory_order_release);
        DispatchSemaphoreSignal(&slot->wake);
    }
    for (int32_t i = 0; i < GetNumThreads() && i < int32_t(m_Slots.size()); ++i)
        DispatchSemaphoreWait(&m_Slots[i]->done);
}

void HLRTThreadGroup::Stop()
{
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        if (!m_Threads[i])
            continue;
        m_Threads[i]->SignalQuit();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_Slots[i])
            DispatchSemaphoreSignal(&m_Slots[i]->wake);
        m_Threads[i]->WaitForExit(true);
    }
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        ORVEX_DELETE(m_Threads[i], kMemGI);
        m_Threads[i] = nullptr;
    }
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (!m_Slots[i])
            continue;
        DispatchSemaphoreRelease(&m_Slots[i]->wake);
        DispatchSemaphoreRelease(&m_Slots[i]->done);
        ORVEX_DELETE(m_Slots[i], kMemGI);
        m_Slots[i] = nullptr;
    }
}

int32_t HLRTThreadGroup::RunningThreads() const
{
    int32_t running = 0;
    for (size_t i = 0; i < m_Threads.size(); ++i)
        running += m_Threads[i] && m_Threads[i]->IsRunning();
    return running;
}
