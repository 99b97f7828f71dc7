// The camera's skybox: which material, and the events around drawing it.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/SkyboxRendering.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"

Material* Camera::GetSkyboxMaterial() const
{
    // No skybox component class is in this player, so the render settings decide.
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kClearSkybox)
        return;
    Material* material = GetSkyboxMaterial();
    if (material == nullptr)
        return;
    GlobalShaderState& context = GetGlobalShaderState();
    m_RenderEvents->ExecuteEvent(kCameraEventBeforeSkybox, context);
    ::RenderSkybox(material, *this);
    m_RenderEvents->ExecuteEvent(kCameraEventAfterSkybox, context);
}
