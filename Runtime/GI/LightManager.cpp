#include "Runtime/GI/LightManager.h"
#include "Runtime/Core/Allocator/Memory.h"

namespace
{
LightManager* gLightManager = nullptr;
} // namespace

LightManager::LightManager() : m_Lights(kMemRenderer) {}

LightManager::~LightManager() = default;

void LightManager::AddLight(Light* light)
{
    for (Light* listed : m_Lights)
        if (listed == light)
            return;
    m_Lights.push_back(light);
}

void LightManager::RemoveLight(Light* light)
{
    for (size_t i = 0; i < m_Lights.size(); ++i)
    {
        if (m_Lights[i] == light)
        {
            m_Lights.erase(m_Lights.begin() + i);
            return;
        }
    }
}

void InitializeLightManager()
{
    if (gLightManager == nullptr)
        gLightManager = ORVEX_NEW(LightManager, kMemRenderer)();
}

void CleanupLightManager()
{
    ORVEX_DELETE(gLightManager, kMemRenderer);
    gLightManager = nullptr;
}

LightManager& GetLightManager()
{
    return *gLightManager;
}

LightManager* GetLightManagerPtr()
{
    return gLightManager;
}

Light* FindBrightestDirectionalLight(int)
{
    // Lights join the list only once the light component is in the build; until then there
    // is no directional light to choose.
    return nullptr;
}
