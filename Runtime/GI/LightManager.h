#pragma once
// The list of enabled lights that cameras cull. The render settings' class creates it at
// start-up and frees it at shutdown. Lights join it as they are enabled; until lights are
// built the list stays empty, so culling finds no active lights.
#include "Runtime/Core/Containers/dynamic_array.h"

class Light;

class LightManager
{
public:
    LightManager();
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Appends the light once; removing a light that is not listed does nothing.
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    const dynamic_array<Light*>& GetAllLights() const { return m_Lights; }

private:
    dynamic_array<Light*> m_Lights;
};

void InitializeLightManager();
void CleanupLightManager();
LightManager& GetLightManager();
// Null outside InitializeLightManager and CleanupLightManager.
LightManager* GetLightManagerPtr();

// The brightest enabled directional light, or null; the render settings take it as the sun
// when none is set.
Light* FindBrightestDirectionalLight(int mode);
