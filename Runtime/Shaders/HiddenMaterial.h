#pragma once
// Materials the engine makes for its own drawing (halos, flares) from a shader the script
// mapper knows by name, hidden from scenes and kept by instance ID, so a material destroyed
// with its scene is simply made again.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class Material;

// The cached material, else a new one of the named shader; null when the shader is missing.
Material* GetHiddenMaterial(InstanceID& cache, const char* shaderName);
// Destroys the cached material, if it still exists, and forgets it.
void DestroyHiddenMaterial(InstanceID& cache);
