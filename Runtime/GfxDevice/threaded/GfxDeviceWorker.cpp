#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include <cstdio>
#include "Platform/Posix/Atomic.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

namespace
{
std::atomic<uint32_t> gLastCommand{0};
}

uint32_t GetLastExecutedGfxCommand()
{
    return gLastCommand.load(std::memory_order_relaxed);
}

GfxDeviceWorker::GfxDeviceWorker(int maxDepth, CommandStreamBuffer* mainStream)
    : m_Device(nullptr), m_Thread(nullptr), m_MainStream(mainStream), m_MaxDepth(maxDepth > 0 ? maxDepth : 1),
      m_FencesPassed(0), m_LastPresented(0), m_OwnsDevice(true), m_Quit(false), m_StreamStopped(false)
{
    InitExecution(m_Worker);
    InitExecution(m_Direct);
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->WaitForExit(true);
        ORVEX_DELETE(m_Thread, kMemGfxThread);
        m_Thread = nullptr;
    }
    if (m_Device != nullptr)
    {
        // Fills still running write into buffers the device is about to delete.
        m_Device->WaitAllBufferFillJobs();
        for (FillJob& job : m_FillJobs)
            ORVEX_FREE(kMemGfxThread, job.request);
        m_FillJobs.clear();
        SetRealGraphicsDevice(m_Device);
        DestroyRealGraphicsDevice();
        m_Device = nullptr;
    }
    FreeExecution(m_Worker);
    FreeExecution(m_Direct);
}

void GfxDeviceWorker::InitExecution(Execution& execution)
{
    execution.currentStream = m_MainStream;
    execution.listStreams = static_cast<CommandStreamBuffer**>(
        ORVEX_MALLOC_ALIGNED(kMemGfxThread, sizeof(CommandStreamBuffer*) * m_MaxDepth, 16));
    execution.listStack = static_cast<ThreadedDisplayList**>(
        ORVEX_MALLOC_ALIGNED(kMemGfxThread, sizeof(ThreadedDisplayList*) * m_MaxDepth, 16));
    for (int i = 0; i < m_MaxDepth; ++i)
    {
        execution.listStreams[i] = ORVEX_NEW(CommandStreamBuffer, kMemGfxThread)();
        execution.listStack[i] = nullptr;
    }
    execution.depth = 0;
}

void GfxDeviceWorker::FreeExecution(Execution& execution)
{
    // Lists still entered (a stopped stream) keep the references their calls added.
    while (execution.depth > 0)
        PopDisplayList(execution);
    for (int i = 0; i < m_MaxDepth; ++i)
        ORVEX_DELETE(execution.listStreams[i], kMemGfxThread);
    ORVEX_FREE(kMemGfxThread, execution.listStreams);
    ORVEX_FREE(kMemGfxThread, execution.listStack);
    execution.listStreams = nullptr;
    execution.listStack = nullptr;
    execution.tempData.clear();
}

GfxThreadableDevice* GfxDeviceWorker::Startup(GfxDeviceRenderer renderer, bool threaded, bool forceReference,
                                              RealGfxDeviceFactory* factory)
{
    GfxDevice* created = (factory != nullptr ? factory : CreateRealGfxDevice)(renderer, forceReference);
    if (created == nullptr)
        return nullptr;
    GfxThreadableDevice* device = dynamic_cast<GfxThreadableDevice*>(created);
    if (device == nullptr)
    {
        ErrorString("The graphics device cannot be driven from a render thread");
        ORVEX_DELETE(created, kMemGfxDevice);
        return nullptr;
    }
    m_Device = device;
    SetRealGraphicsDevice(device);
    if (threaded)
    {
        m_Thread = ORVEX_NEW(Thread, kMemGfxThread)();
        m_Thread->SetName("OrvexGfxDeviceWorker");
        m_Device->ReleaseThreadOwnership();
        m_Thread->SetPriority(GetThreadPriority());
        m_Thread->Run(ThreadEntry, this, 0, GetThreadProcessor());
    }
    return device;
}

void* GfxDeviceWorker::ThreadEntry(void* self)
{
    GfxDeviceWorker& worker = *static_cast<GfxDeviceWorker*>(self);
    worker.m_Device->AcquireThreadOwnership();
    SetRealGraphicsDevice(worker.m_Device);
    worker.m_Device->OnClientAttached(true);
    worker.RunCommandLoop();
    return nullptr;
}

void GfxDeviceWorker::RunCommandLoop()
{
    while (!m_Quit.load(std::memory_order_acquire))
    {
        if (m_StreamStopped.load(std::memory_order_acquire))
            DrainStoppedStream();
        else
            Execute(m_Worker);
    }
    // A drain that read the written total before the client's last words came leaves them
    // unreleased; with the ring nearly full, the word that wakes us would then wait forever.
    if (m_StreamStopped.load(std::memory_order_acquire))
    {
        m_MainStream->SkipWritten();
        m_MainStream->ReleaseRead();
    }
}

void GfxDeviceWorker::ExecuteCommand()
{
    Execute(m_Worker);
}

void GfxDeviceWorker::ExecuteDisplayListNow(ThreadedDisplayList* list)
{
    list->AddRef();
    const int startDepth = m_Direct.depth;
    PushDisplayList(m_Direct, list);
    while (m_Direct.depth > startDepth)
        Execute(m_Direct);
}

void GfxDeviceWorker::WaitForFence(uint32_t fence)
{
    while (int32_t(GetFencesPassed() - fence) < 0 && !IsStreamStopped())
        m_FenceSemaphore.WaitForSignal();
}

void GfxDeviceWorker::WaitForPresent()
{
    if (!IsStreamStopped())
        m_PresentSemaphore.WaitForSignal();
}

void GfxDeviceWorker::WaitForReply()
{
    if (!IsStreamStopped())
        m_ReplySemaphore.WaitForSignal();
}

void GfxDeviceWorker::RequestQuitAfterStop()
{
    m_Quit.store(true, std::memory_order_release);
}

void GfxDeviceWorker::CopyStatsSnapshot(GfxDeviceStats& destination)
{
    Mutex::AutoLock lock(m_StatsMutex);
    destination = m_StatsSnapshot;
}

void GfxDeviceWorker::HandleUnknownCommand(uint32_t previous, uint32_t identifier, CommandStreamBuffer&)
{
    char message[128];
    std::snprintf(message, sizeof(message), "Gfx command not handled: %d (Last command: %d)", int(identifier),
                  int(previous));
    DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
}

void GfxDeviceWorker::Execute(Execution& execution)
{
    CommandStreamBuffer& stream = *execution.currentStream;
    const uint32_t identifier = ReadStreamValue<uint32_t>(stream);
    if (!IsKnownGfxCommand(identifier))
    {
        HandleUnknownCommand(gLastCommand.load(std::memory_order_relaxed), identifier, stream);
        // The payload's length is unknown: what follows cannot be read in step.
        StopStream(execution);
        return;
    }
    Perform(execution, stream, identifier);
    gLastCommand.store(identifier, std::memory_order_relaxed);
    if (&stream == m_MainStream && ++execution.sinceRelease >= kGfxReleaseInterval)
    {
        execution.sinceRelease = 0;
        stream.ReleaseRead();
    }
}

void GfxDeviceWorker::StopStream(Execution& execution)
{
    if (execution.depth > 0)
    {
        // Only the list is unreadable; the stream that called it continues after the call.
        PopDisplayList(execution);
        return;
    }
    m_StreamStopped.store(true, std::memory_order_seq_cst);
    execution.currentStream->ReleaseRead();
    // Whoever waits for an answer gets one: none will come from a stopped stream.
    m_ReplySemaphore.Signal();
    m_PresentSemaphore.Signal();
    m_FenceSemaphore.Signal();
}

void GfxDeviceWorker::DrainStoppedStream()
{
    // Consumes whatever is written so the client never blocks on a full ring. Waiting for a word
    // sleeps while nothing comes; the rest goes in one step, not a word at a time.
    ReadStreamValue<uint32_t>(*m_MainStream);
    m_MainStream->SkipWritten();
    m_MainStream->ReleaseRead();
}

void GfxDeviceWorker::PushDisplayList(Execution& execution, ThreadedDisplayList* list)
{
    if (execution.depth >= m_MaxDepth)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Display list calls nest deeper than %d levels; the call is skipped",
                      m_MaxDepth);
        ErrorString(message);
        return;
    }
    const DisplayListData& recorded = list->GetRecorded();
    execution.listStack[execution.depth] = list;
    CommandStreamBuffer* view = execution.listStreams[execution.depth];
    view->CreateReadOnly(recorded.bytes.data(), uint32_t(recorded.bytes.size()));
    execution.currentStream = view;
    ++execution.depth;
}

void GfxDeviceWorker::PopDisplayList(Execution& execution)
{
    if (execution.depth <= 0)
    {
        ErrorString("Display list end without a display list");
        return;
    }
    --execution.depth;
    ThreadedDisplayList* list = execution.listStack[execution.depth];
    execution.listStack[execution.depth] = nullptr;
    execution.listStreams[execution.depth]->Destroy();
    execution.currentStream = execution.depth == 0 ? m_MainStream : execution.listStreams[execution.depth - 1];
    // Only a list entered from the stream itself came with a reference of its own.
    if (execution.depth == 0)
        list->Unref();
}

const void* GfxDeviceWorker::ReadLargeBlock(Execution& execution, CommandStreamBuffer& stream, uint32_t size)
{
    execution.tempData.resize_uninitialized(size);
    stream.ReadLargeData(execution.tempData.data(), size, 4, kGfxLargeDataPieceSize);
    return execution.tempData.data();
}

const void* GfxDeviceWorker::ReadDataBlock(Execution& execution, CommandStreamBuffer& stream, uint32_t size,
                                           bool byPointer)
{
    if (byPointer)
    {
        const void* data = ReadStreamValue<const void*>(stream);
        stream.ReleaseRead();
        return data;
    }
    if (size > kGfxDataChunkSize && execution.depth <= 0)
        return ReadLargeBlock(execution, stream, size);
    stream.ReleaseRead();
    return size != 0 ? ReadStreamBytes(stream, size) : nullptr;
}

void GfxDeviceWorker::FreeTempData(Execution& execution)
{
    execution.tempData.clear();
}

void GfxDeviceWorker::Perform(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier)
{
    if (PerformState(execution, stream, identifier))
        return;
    if (PerformResources(execution, stream, identifier))
        return;
    if (PerformDrawing(execution, stream, identifier))
        return;
    if (PerformFrame(execution, stream, identifier))
        return;
    if (PerformCompute(execution, stream, identifier))
        return;
    if (PerformImmediate(execution, stream, identifier))
        return;
    // A known identifier this build has no reader for: as unknown, the stream cannot go on.
    HandleUnknownCommand(gLastCommand.load(std::memory_order_relaxed), identifier, stream);
    StopStream(execution);
}
