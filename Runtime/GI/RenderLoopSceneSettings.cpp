#include "Runtime/GI/RenderLoopSceneSettings.h"
#include "Runtime/GI/RenderSettings.h"

void SetupSceneAmbient()
{
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();
}

const float* GetSceneAmbientSH()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetFinalAmbientProbe().sh : nullptr;
}

bool GetSceneFogEnabled()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr && settings->GetUseFog();
}

void SetSceneFogEnabled(bool enabled)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetUseFog(enabled);
}
