#pragma once
// The engine's reflection-probe manager: the scene's default reflection and the per-frame
// probe update the camera manager runs between the off-screen and the screen cameras. The
// render settings' class creates it at start-up and frees it at shutdown. There are no
// probe components yet: the update has nothing to schedule, and renderers take the default
// reflection.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class Cubemap;

class ReflectionProbes
{
public:
    ReflectionProbes();

    // Once per frame, after the off-screen cameras.
    void Update();
    // The cubemap (null for none) and the intensity the default reflection uses.
    void SetDefaultReflection(Cubemap* cubemap, float intensity);
    Cubemap* GetDefaultReflectionCubemap() const;
    float GetDefaultReflectionIntensity() const { return m_DefaultIntensity; }
    // Frames updated since creation.
    int GetUpdateCount() const { return m_UpdateCount; }

private:
    InstanceID m_DefaultCubemap;
    float m_DefaultIntensity;
    int m_UpdateCount;
};

void CreateReflectionProbes();
void DestroyReflectionProbes();
ReflectionProbes& GetReflectionProbes();
// Null outside CreateReflectionProbes and DestroyReflectionProbes.
ReflectionProbes* GetReflectionProbesPtr();

// Counts the probe cube-map renders in progress (they nest); while one runs, skies leave the
// sun's colour out of what the probe captures.
void BeginReflectionProbeRender();
void EndReflectionProbeRender();
bool IsRenderingReflectionProbe();
