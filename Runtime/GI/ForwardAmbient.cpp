#include "Runtime/GI/ForwardAmbient.h"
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
