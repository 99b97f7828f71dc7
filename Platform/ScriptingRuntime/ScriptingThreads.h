#pragma once
// The runtime's domain and the threads attached to it. The thread that initialises the
// runtime is attached for the whole run; any other thread runs script code only between an
// attach and its detach, and the runtime refuses calls from a thread that is not attached.

struct ScriptingDomain
{
    const char* name;
};

struct ScriptingThread;

// Made on first use.
ScriptingDomain* GetScriptingDomain();
// Names the domain, keeps the process arguments for scripts and attaches the calling thread.
// Later calls change nothing.
void InitializeScriptingRuntime(const char* domainName, int argumentCount, const char* const* arguments);
bool IsScriptingRuntimeInitialized();
int GetScriptingArgumentCount();
const char* const* GetScriptingArguments();

// Every script call asks this, so it is one read of the thread's own slot; constant-
// initialised, the read needs no initialisation check.
extern constinit thread_local ScriptingThread* tCurrentScriptingThread;
// Null when the calling thread is not attached.
inline ScriptingThread* GetCurrentScriptingThread()
{
    return tCurrentScriptingThread;
}
// The calling thread's attachment; the same one again while it lasts.
ScriptingThread* AttachCurrentScriptingThread();
// Ends the attachment when it belongs to the calling thread; false otherwise.
bool DetachCurrentScriptingThread(ScriptingThread* thread);
