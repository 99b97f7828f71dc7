#include "Runtime/Core/Threads/Thread.h"
#include "Platform/Posix/Atomic.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sched.h>

namespace
{
ThreadID gMainThreadID;
std::atomic<bool> gHasMainThreadID{false};

// Linux keeps 15 bytes of a thread name and refuses longer ones.
const size_t kMaxThreadNameLength = 15;

typedef int (*SetNameFunction)(pthread_t, const char*);

void NameCurrentThread(const char* name)
{
    SetNameFunction setName = reinterpret_cast<SetNameFunction>(dlsym(RTLD_DEFAULT, "pthread_setname_np"));
    if (setName == nullptr)
        return;
    char cut[kMaxThreadNameLength + 1];
    strncpy(cut, name, kMaxThreadNameLength);
    cut[kMaxThreadNameLength] = '\0';
    setName(pthread_self(), cut);
}

void LogThreadError(const char* message)
{
    DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
}

// An error whose text names the thread through one %s.
void LogNamedThreadError(const char* format, const char* name)
{
    char message[256];
    snprintf(message, sizeof(message), format, name != nullptr ? name : "");
    LogThreadError(message);
}

// The Thread object the calling thread runs for; cleared when that object is destroyed by its own
// thread, so the start routine no longer touches it.
thread_local Thread* tRunningFor = nullptr;
} // namespace

Thread::Thread()
    : m_Thread(), m_HasThread(false), m_CreationPriority(0), m_ProcessorMask(-1), m_UserData(nullptr),
      m_Entry(nullptr), m_Running(false), m_QuitRequested(false), m_Priority(kNormalPriority), m_Name(nullptr)
{
}

Thread::~Thread()
{
    if (!m_HasThread)
        return;
    if (pthread_equal(m_Thread, pthread_self()))
    {
        // Destroyed by its own entry: nobody is left to join it.
        tRunningFor = nullptr;
        pthread_detach(m_Thread);
        m_HasThread = false;
        return;
    }
    // The entry may be polling the quit flag; a thread outliving its object would write into freed memory.
    WaitForExit(true);
}

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processorMask)
{
    if (m_HasThread)
    {
        // A previous run: joined first if it has ended, else this run is refused.
        if (IsRunning() || pthread_equal(m_Thread, pthread_self()))
        {
            LogNamedThreadError("Thread '%s' is still running and cannot be run again", m_Name);
            return;
        }
        Join();
    }
    m_QuitRequested.store(false, std::memory_order_relaxed);
    m_UserData = userData;
    m_Entry = entry;
    m_ProcessorMask = processorMask;
    m_Running.store(true, std::memory_order_relaxed);
    MemoryBarrier();

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
    {
        // A request below the system's floor would make the creation fail.
        size_t size = stackSize < PTHREAD_STACK_MIN ? static_cast<size_t>(PTHREAD_STACK_MIN) : stackSize;
        pthread_attr_setstacksize(&attributes, size);
    }
    // The priority is settled before the thread starts: once it runs, its entry may destroy this
    // object, so nothing here may touch it after the creation. A new thread inherits its creator's
    // scheduling, which is therefore its creation priority.
    bool explicitScheduling = false;
    int policy;
    sched_param parameters;
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) == 0)
    {
        m_CreationPriority = parameters.sched_priority;
        int minimum = sched_get_priority_min(policy);
        int maximum = sched_get_priority_max(policy);
        if (m_Priority != kNormalPriority && minimum != -1 && maximum != -1)
        {
            parameters.sched_priority = SchedulingPriorityFor(m_Priority, m_CreationPriority, minimum, maximum);
            explicitScheduling = pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) == 0 &&
                                 pthread_attr_setschedpolicy(&attributes, policy) == 0 &&
                                 pthread_attr_setschedparam(&attributes, &parameters) == 0;
        }
    }
    // Set before the thread starts, so that its own entry can tell it is asking to join itself.
    m_HasThread = true;
    int result = pthread_create(&m_Thread, &attributes, StartRoutine, this);
    if (result != 0 && explicitScheduling)
    {
        // A priority the process may not ask for still leaves a thread to run at its creator's.
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        result = pthread_create(&m_Thread, &attributes, StartRoutine, this);
    }
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        m_HasThread = false;
        m_Running.store(false, std::memory_order_relaxed);
        MemoryBarrier();
        char message[256];
        snprintf(message, sizeof(message), "Failed to create thread '%s': %d",
                 m_Name != nullptr ? m_Name : "", result);
        LogThreadError(message);
    }
}

void* Thread::StartRoutine(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    tRunningFor = thread;
    GetMemoryManager().AttachThread(0);
    if (thread->m_Name != nullptr)
        NameCurrentThread(thread->m_Name);
    void* result = thread->m_Entry(thread->m_UserData);
    if (tRunningFor == thread)
    {
        thread->m_Running.store(false, std::memory_order_relaxed);
        MemoryBarrier();
    }
    tRunningFor = nullptr;
    GetMemoryManager().DetachThread();
    return result;
}

void Thread::SignalQuit()
{
    m_QuitRequested.store(true, std::memory_order_relaxed);
    MemoryBarrier();
}

void Thread::WaitForExit(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        SignalQuit();
    // A thread cannot wait for itself; leave it running and joinable by its owner.
    if (m_HasThread && pthread_equal(m_Thread, pthread_self()))
    {
        LogNamedThreadError("***Thread '%s' tried to join itself!***", m_Name);
        return;
    }
    Join();
    m_Running.store(false, std::memory_order_relaxed);
    MemoryBarrier();
}

void Thread::Join()
{
    if (!m_HasThread)
        return;
    int result = pthread_join(m_Thread, nullptr);
    if (result != 0)
    {
        char message[64];
        snprintf(message, sizeof(message), "Error joining threads: %d", result);
        LogThreadError(message);
    }
    m_HasThread = false;
}

void Thread::SetPriority(int priority)
{
    if (m_Priority == priority)
        return;
    m_Priority = priority;
    if (IsRunning())
        ApplyPriority();
}

int Thread::SchedulingPriorityFor(int priority, int creationPriority, int minimum, int maximum)
{
    switch (priority)
    {
    case kLowPriority:
        return minimum;
    case kBelowNormalPriority:
        // Integer division truncates toward zero, which rounds toward the minimum either way.
        return minimum + (creationPriority - minimum) / 2;
    case kNormalPriority:
        return creationPriority;
    case kHighPriority:
        return maximum;
    default:
        return minimum;
    }
}

void Thread::ApplyPriority()
{
    if (!m_HasThread)
        return;
    int policy;
    sched_param parameters;
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
        return;
    int minimum = sched_get_priority_min(policy);
    int maximum = sched_get_priority_max(policy);
    if (minimum == -1 || maximum == -1)
        return;
    int wanted = SchedulingPriorityFor(m_Priority, m_CreationPriority, minimum, maximum);
    if (m_Priority == kNormalPriority && parameters.sched_priority == wanted)
        return;
    parameters.sched_priority = wanted;
    pthread_setschedparam(m_Thread, policy, &parameters);
}

timespec Thread::SleepDuration(double seconds)
{
    timespec duration = {0, 0};
    if (!(seconds > 0.0))
        return duration;
    double whole = std::floor(seconds);
    // Far beyond any real wait; keeps the conversion defined.
    const double kLongest = static_cast<double>(INT_MAX);
    if (whole >= kLongest)
    {
        duration.tv_sec = INT_MAX;
        return duration;
    }
    long microseconds = static_cast<long>((seconds - whole) * 1000000.0);
    duration.tv_sec = static_cast<time_t>(whole);
    duration.tv_nsec = microseconds * 1000;
    return duration;
}

void Thread::Sleep(double seconds)
{
    if (seconds < 0.0 || std::isnan(seconds))
        return;
    timespec remaining = SleepDuration(seconds);
    // An interrupting signal does not cut the sleep short.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}

ThreadID Thread::GetCurrentThreadID()
{
    return pthread_self();
}

void Thread::SetMainThreadID(ThreadID id)
{
    gMainThreadID = id;
    gHasMainThreadID.store(true, std::memory_order_release);
}

ThreadID Thread::GetMainThreadID()
{
    return gMainThreadID;
}

bool Thread::CurrentThreadIsMainThread()
{
    return gHasMainThreadID.load(std::memory_order_acquire) && pthread_equal(gMainThreadID, pthread_self());
}

bool Thread::CurrentThreadIsOffMainThread()
{
    return gHasMainThreadID.load(std::memory_order_acquire) && !pthread_equal(gMainThreadID, pthread_self());
}
