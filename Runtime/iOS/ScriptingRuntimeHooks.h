#pragma once
// How the shell starts and stops the scripting runtime. The runtime installs its
// operations when it is linked in; without one the launch has no runtime to start.
typedef bool (*ScriptingRuntimeInitialize)(const char* managedFolder);
typedef void (*ScriptingRuntimeOperation)();

struct ScriptingRuntimeHooks
{
    // False when the runtime cannot start from the managed folder.
    ScriptingRuntimeInitialize initializeRuntime = nullptr;
    ScriptingRuntimeOperation initializeRootDomain = nullptr;
    ScriptingRuntimeOperation cleanupRuntime = nullptr;
};

void SetScriptingRuntimeHooks(const ScriptingRuntimeHooks& hooks);
const ScriptingRuntimeHooks& GetScriptingRuntimeHooks();
