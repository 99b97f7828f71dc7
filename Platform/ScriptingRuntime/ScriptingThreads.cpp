#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include <atomic>
#include <mutex>
#include <pthread.h>

struct ScriptingThread
{
    pthread_t id;
};

constinit thread_local ScriptingThread* tCurrentScriptingThread = nullptr;

namespace
{

struct RuntimeState
{
    std::mutex mutex;
    ScriptingDomain domain{""};
    bool initialized = false;
    int argumentCount = 0;
    const char* const* arguments = nullptr;
};

RuntimeState& State()
{
    static RuntimeState state;
    return state;
}
} // namespace

ScriptingDomain* GetScriptingDomain()
{
    return &State().domain;
}

void InitializeScriptingRuntime(const char* domainName, int argumentCount, const char* const* arguments)
{
    RuntimeState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.initialized)
            return;
        state.initialized = true;
        state.domain.name = domainName != nullptr ? domainName : "";
        state.argumentCount = argumentCount;
        state.arguments = arguments;
    }
    AttachCurrentScriptingThread();
}

bool IsScriptingRuntimeInitialized()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.initialized;
}

int GetScriptingArgumentCount()
{
    return State().argumentCount;
}

const char* const* GetScriptingArguments()
{
    return State().arguments;
}

ScriptingThread* AttachCurrentScriptingThread()
{
    if (tCurrentScriptingThread == nullptr)
        tCurrentScriptingThread = new ScriptingThread{pthread_self()};
    return tCurrentScriptingThread;
}

bool DetachCurrentScriptingThread(ScriptingThread* thread)
{
    if (thread == nullptr || thread != tCurrentScriptingThread)
        return false;
    delete tCurrentScriptingThread;
    tCurrentScriptingThread = nullptr;
    return true;
}
