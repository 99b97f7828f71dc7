#pragma once
// Engine threads over POSIX threads: start routine, names, priorities, quit flag.
#include <atomic>
#include <pthread.h>
#include <time.h>

typedef pthread_t ThreadID;

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    Thread();
    // Signals quit and joins a thread still held; a thread destroying its own object detaches itself.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // A failed creation is logged and leaves the thread not running. A previous run that has ended
    // is joined first; one still running makes this call log an error and do nothing.
    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processorMask = -1);
    void SignalQuit();
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int priority);
    // The name is not copied; cut to the platform's 15 bytes when applied.
    void SetName(const char* name) { m_Name = name; }

    bool IsRunning() const { return m_Running.load(std::memory_order_relaxed); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_relaxed); }
    int GetPriority() const { return m_Priority; }
    const char* GetName() const { return m_Name; }
    int GetProcessorMask() const { return m_ProcessorMask; }

    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();

    // The main thread is the thread that started the engine runtime.
    static void SetMainThreadID(ThreadID id);
    static ThreadID GetMainThreadID();
    static bool CurrentThreadIsMainThread();
    // True only once a main thread is registered and the caller is another thread.
    static bool CurrentThreadIsOffMainThread();

    // The scheduling priority a priority value stands for, between the policy's minimum and maximum.
    static int SchedulingPriorityFor(int priority, int creationPriority, int minimum, int maximum);
    // What Sleep hands to nanosleep: whole seconds and whole microseconds of the fraction.
    static timespec SleepDuration(double seconds);

private:
    static void* StartRoutine(void* self);
    void ApplyPriority();
    void Join();

    pthread_t m_Thread;
    bool m_HasThread;
    int m_CreationPriority;
    int m_ProcessorMask;
    void* m_UserData;
    EntryFunction m_Entry;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    int m_Priority;
    const char* m_Name;
};
