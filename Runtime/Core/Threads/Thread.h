#pragma once
// Engine threads over POSIX threads: start routine, names, priorities, quit flag.
#include <pthread.h>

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
    // Does not stop the thread.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processorMask = -1);
    void SignalQuit();
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int priority);
    // The name is not copied; cut to the platform's 15 bytes when applied.
    void SetName(const char* name) { m_Name = name; }

    bool IsRunning() const;
    bool IsQuitSignaled() const;
    int GetPriority() const { return m_Priority; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();

    // The main thread is the thread that started the engine runtime.
    static void SetMainThreadID(ThreadID id);
    static ThreadID GetMainThreadID();
    static bool CurrentThreadIsMainThread();

private:
    static void* StartRoutine(void* self);
    void ApplyPriority();

    pthread_t m_Thread;
    bool m_HasThread;
    int m_CreationPriority;
    int m_ProcessorMask;
    void* m_UserData;
    EntryFunction m_Entry;
    void* m_Result;
    volatile bool m_Running;
    volatile bool m_QuitRequested;
    int m_Priority;
    const char* m_Name;
};
