#include "Tools/PlayerDataBuilder/GraphicsSettingsAuthoring.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

void AuthorGraphicsSettings(GraphicsSettings& settings, const ScriptMapper& builtinShaders)
{
    if (Shader* lighting = builtinShaders.FindShader("Hidden/Internal-PrePassLighting"))
        settings.GetLegacyDeferred().m_Shader = PPtr<Shader>(lighting);
    if (Shader* shading = builtinShaders.FindShader("Hidden/Internal-DeferredShading"))
        settings.GetDeferred().m_Shader = PPtr<Shader>(shading);
}
