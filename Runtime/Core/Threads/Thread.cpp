// Bootstrap: only the main-thread record, until the thread object lands.
#include "Runtime/Core/Threads/Thread.h"

static ThreadID gMainThreadID;
static bool gHasMainThreadID = false;

ThreadID Thread::GetCurrentThreadID() { return pthread_self(); }
void Thread::SetMainThreadID(ThreadID id)
{
    gMainThreadID = id;
    gHasMainThreadID = true;
}
ThreadID Thread::GetMainThreadID() { return gMainThreadID; }
bool Thread::CurrentThreadIsMainThread()
{
    return gHasMainThreadID && pthread_equal(gMainThreadID, pthread_self());
}
