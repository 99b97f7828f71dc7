#pragma once
// Start-up of the scripting runtime, once from the program entry before the application
// starts: every internal call is registered, the runtime is initialised with its domain and
// the process arguments, and every declared binding is checked, each unresolved one logged
// by name. Returns the number of unresolved bindings.
int ScriptingRuntimeStartup(int argumentCount, const char* const* arguments);

// Removes the log hook of script stack traces; the runtime itself lives to the process end.
void ShutdownScriptingRuntime();
