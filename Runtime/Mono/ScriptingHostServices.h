#pragma once
// Installs the script host into the engine's hooks for it: the object model's scripting
// interface, the player module's scripting services and the loader's execution order.
void InstallScriptingHostServices();
void RemoveScriptingHostServices();
