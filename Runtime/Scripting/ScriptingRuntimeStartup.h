#pragma once
// Start-up of the scripting runtime, once from the program entry before the application
// starts: every internal call is registered, the runtime is initialised with its domain and
// the process arguments, and every declared binding is checked, each unresolved one logged
// by name. Returns the number of unresolved bindings. Tools that run no script code (the data
// builder writes script objects only) link without the player's natives and pass
// logUnresolved false: they are still counted.
int ScriptingRuntimeStartup(int argumentCount, const char* const* arguments, bool logUnresolved = true);

// Removes the log hook of script stack traces; the runtime itself lives to the process end.
void ShutdownScriptingRuntime();
