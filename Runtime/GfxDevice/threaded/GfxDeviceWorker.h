#pragma once
// The reading end of the threaded device: owns the real device, optionally runs the render
// thread, and performs the command stream on the real device one command at a time. Without
// a render thread it still owns the real device and runs display lists on the calling thread.
#include <atomic>
#include <cstdint>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class CommandStreamBuffer;
class GfxDevice;
class GfxThreadableDevice;
class Thread;
class ThreadedDisplayList;
struct GfxBufferFillRequest;
typedef void JobFunc(void* userData);
typedef JobFunc BufferFillJobFunc;

// Makes the real device for a renderer value (CreateRealGfxDevice, or a test's own).
typedef GfxDevice* RealGfxDeviceFactory(GfxDeviceRenderer renderer, bool forceReference);

class GfxDeviceWorker
{
public:
    enum
    {
        kDefaultMaxDepth = 4,
    };

    GfxDeviceWorker(int maxDepth, CommandStreamBuffer* mainStream);
    virtual ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates and registers the real device (null when it cannot be made or is not threadable)
    // and, when threaded, starts the render thread, which takes the device over.
    GfxThreadableDevice* Startup(GfxDeviceRenderer renderer, bool threaded, bool forceReference,
                                 RealGfxDeviceFactory* factory);

    // Reads one command of the stream the worker is at and performs it.
    void ExecuteCommand();
    // Runs a display list now, on the calling thread (the client does not stream).
    void ExecuteDisplayListNow(ThreadedDisplayList* list);

    // Buffer fills on the real device under the client's fill-job IDs; the requests name
    // client buffers and are copied, so the caller's array may go at once.
    void ScheduleBufferFills(BufferFillJobFunc* job, const GfxBufferFillRequest* requests, int count);
    void WaitBufferFill(uint32_t clientJobID);
    void WaitAllBufferFills();

    void WaitForFence(uint32_t fence);
    void WaitForPresent();
    void WaitForReply();
    void CopyStatsSnapshot(GfxDeviceStats& destination);

    GfxThreadableDevice* GetRealDevice() const { return m_Device; }
    bool IsThreaded() const { return m_Thread != nullptr; }
    uint32_t GetFencesPassed() const { return m_FencesPassed.load(std::memory_order_acquire); }
    int32_t GetLastPresented() const { return m_LastPresented.load(std::memory_order_acquire); }
    // A command the worker could not decode stopped the main stream: nothing after it runs,
    // and every wait returns at once.
    bool IsStreamStopped() const { return m_StreamStopped.load(std::memory_order_acquire); }
    // After a stop, ends the loop that consumes the stopped stream at its next word.
    void RequestQuitAfterStop();

protected:
    virtual void HandleUnknownCommand(uint32_t previous, uint32_t identifier, CommandStreamBuffer& stream);
    virtual int GetThreadProcessor() const { return -1; }
    virtual int GetThreadPriority() const { return 2; }
    virtual void RunCommandLoop();

private:
    // Where commands are read from: the main stream, or a display list at each nesting level.
    // The render thread and a caller running a list directly each have their own.
    struct Execution
    {
        CommandStreamBuffer* currentStream = nullptr;
        CommandStreamBuffer** listStreams = nullptr;
        ThreadedDisplayList** listStack = nullptr;
        int depth = 0;
        // Main-stream commands performed since the last release of their space.
        uint32_t sinceRelease = 0;
        dynamic_array<uint8_t> tempData{kMemGfxThread};
    };

    static void* ThreadEntry(void* self);
    void InitExecution(Execution& execution);
    void FreeExecution(Execution& execution);
    void Execute(Execution& execution);
    void Perform(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformState(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformResources(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformFrame(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformCompute(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformDrawing(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    bool PerformImmediate(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier);
    // Reads a data block as the writer sent it; the result stays valid until the next read.
    const void* ReadDataBlock(Execution& execution, CommandStreamBuffer& stream, uint32_t size, bool byPointer);
    const void* ReadLargeBlock(Execution& execution, CommandStreamBuffer& stream, uint32_t size);
    void FreeTempData(Execution& execution);
    // A list entered at depth 0 carries a reference of its own, dropped when it is left; lists
    // called from inside a list are held by that list.
    void PushDisplayList(Execution& execution, ThreadedDisplayList* list);
    void PopDisplayList(Execution& execution);
    // Stops the stream the execution is at after a command that cannot be decoded.
    void StopStream(Execution& execution);
    void DrainStoppedStream();

    Semaphore m_PresentSemaphore;
    Semaphore m_FenceSemaphore;
    Semaphore m_ReplySemaphore;
    Mutex m_StatsMutex;
    GfxDeviceStats m_StatsSnapshot;
    GfxThreadableDevice* m_Device;
    Thread* m_Thread;
    CommandStreamBuffer* m_MainStream;
    int m_MaxDepth;
    Execution m_Worker;
    Execution m_Direct;
    std::atomic<uint32_t> m_FencesPassed;
    std::atomic<int32_t> m_LastPresented;
    bool m_OwnsDevice;
    std::atomic<bool> m_Quit;
    std::atomic<bool> m_StreamStopped;

    // Buffer fills in flight: the client's fill-job ID to the real device's, with the request
    // the job reads until it is waited for.
    struct FillJob
    {
        uint32_t clientID;
        uint32_t realID;
        GfxBufferFillRequest* request;
    };
    std::vector<FillJob> m_FillJobs;
};

// The identifier of the last command any worker executed.
uint32_t GetLastExecutedGfxCommand();
