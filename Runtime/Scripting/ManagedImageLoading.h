#pragma once
// Finding a loaded assembly by its file name, as the script manager opens its images.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

// The image of the assembly of that name among the runtime's loaded assemblies; null when
// the runtime does not know it.
ManagedImage OpenLoadedManagedImage(ManagedDomain domain, const char* assemblyName);
