#include "Runtime/GI/LightManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GI/Light.h"

namespace
{
LightManager* gLightManager = nullptr;
} // namespace

Light* LightManager::iterator::operator*() const
{
    return static_cast<Light*>(m_Node);
}

LightManager::LightManager()
{
    m_Sentinel.MakeSentinel();
}

LightManager::~LightManager()
{
    while (!IsEmpty())
        m_Sentinel.GetNext()->RemoveFromList();
    m_Sentinel.RemoveFromList();
}

void LightManager::AddLight(Light* light)
{
    static_cast<ListElement*>(light)->InsertBefore(m_Sentinel);
}

void LightManager::RemoveLight(Light* light)
{
    static_cast<ListElement*>(light)->RemoveFromList();
}

size_t LightManager::GetLightCount() const
{
    size_t count = 0;
    for (const ListElement* node = m_Sentinel.GetNext(); node != &m_Sentinel; node = node->GetNext())
        ++count;
    return count;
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

bool ShouldRenderLight(const Light& light, unsigned cullingMask)
{
    if (light.GetType() == kLightKindArea)
        return false;
    if (light.GetActuallyLightmapped() && light.GetLightmapping() != 1)
        return false;
    if ((light.GetCullingMask() & cullingMask) == 0)
        return false;
    if (!(light.GetIntensity() >= 0.001f))
        return false;
    return light.IsValidToRender();
}

int FindMainLight(Light* const* lights, int count)
{
    int best = -1;
    float bestScore = -1.0f;
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *lights[i];
        if (light.GetRenderMode() == kLightRenderModeNotImportant)
            continue;
        float score = light.GetLuminance();
        if (light.GetShadows() != 0)
            score *= 16.0f;
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

Light* FindBrightestDirectionalLight(int mode)
{
    if (gLightManager == nullptr)
        return nullptr;
    dynamic_array<Light*> directional(kMemTempAlloc);
    for (Light* light : *gLightManager)
    {
        if (light->GetType() != kLightKindDirectional)
            continue;
        if (mode == 1 && !ShouldRenderLight(*light, 0xFFFFFFFFu))
            continue;
        directional.push_back(light);
    }
    const int index = FindMainLight(directional.data(), int(directional.size()));
    return index >= 0 ? directional[index] : nullptr;
}
