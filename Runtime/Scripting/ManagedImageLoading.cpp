#include "Runtime/Scripting/ManagedImageLoading.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

ManagedImage OpenLoadedManagedImage(ManagedDomain, const char* assemblyName)
{
    // One domain holds every loaded assembly.
    return assemblyName != nullptr ? FindScriptingImage(assemblyName) : nullptr;
}
