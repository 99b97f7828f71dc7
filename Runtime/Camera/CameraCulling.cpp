// The camera's side of culling: the request, the viewport test, the callbacks before culling,
// and the parameters handed to scene culling.
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace
{
constexpr float kValidViewportEpsilon = 0.00001f;
constexpr float kValidProjectionEpsilon = 0.000001f;

bool IsActiveAndEnabled(Camera& camera)
{
    Orvex::GameObject* object = camera.GetGameObjectPtr();
    return object != nullptr && object->IsActiveInHierarchy() && camera.GetEnabled();
}
} // namespace

void SetReplacementShaderRequest(CullingRequest& request, Shader* shader, const char* replacementTag)
{
    request.replacementShader = shader;
    request.replacementTag = -1;
    if (shader != nullptr && replacementTag != nullptr && replacementTag[0] != '\0')
        request.replacementTag = GetShaderTagID(replacementTag);
}

bool IsValidToRender(const Camera& camera)
{
    const Rectf& viewport = camera.GetNormalizedViewportRect();
    if (viewport.width <= kValidViewportEpsilon || viewport.height <= kValidViewportEpsilon)
        return false;
    if (viewport.x >= 1.0f || viewport.x + viewport.width <= 0.0f)
        return false;
    if (viewport.y >= 1.0f || viewport.y + viewport.height <= 0.0f)
        return false;
    if (camera.GetNear() >= camera.GetFar())
        return false;
    if (!camera.GetOrthographic() && camera.GetNear() <= 0.0f)
        return false;
    const float extent = camera.GetOrthographic() ? camera.GetOrthographicSize() : camera.GetFieldOfView();
    if (std::fabs(extent) < kValidProjectionEpsilon)
        return false;
    return true;
}

void Camera::Cull(CameraCullingResults& results)
{
    CullingRequest request;
    request.camera = this;
    request.flags = kCullFlagNeedsLighting | (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    CustomCull(request, results);
}

void Camera::CullWithReplacement(Shader* shader, const char* replacementTag, CameraCullingResults& results)
{
    CullingRequest request;
    request.camera = this;
    request.flags = kCullFlagForceEvenIfCameraIsNotActive | kCullFlagNeedsLighting |
                    (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    SetReplacementShaderRequest(request, shader, replacementTag);
    CustomCull(request, results);
}

void Camera::CustomCull(const CullingRequest& request, CameraCullingResults& results)
{
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", this);
        return;
    }
    if (!IsValidToRender(*this))
        return;

    // The callbacks before culling count as part of the cull: one that culls this camera again
    // is refused instead of recursing without end.
    m_IsCulling = true;
    MessageData none;
    SendMessage(kPreCull, none);
    FireCameraScriptEvent(kCameraScriptPreCull, *this);

    if (!IsActiveAndEnabled(*this) && (request.flags & kCullFlagForceEvenIfCameraIsNotActive) == 0)
    {
        m_IsCulling = false;
        return;
    }
    // No culling module exists in this player, so it is told nothing and adds no renderers.
    GetRendererScene().UpdateDirtyBounds();
    const int renderingPath = CalculateRenderingPath(*this);
    const bool usableFrustum = PrepareCullingParameters(request, renderingPath, results);

    if (request.replacementShader != nullptr)
    {
        results.replacementShader = request.replacementShader;
        results.replacementTag = request.replacementTag;
    }
    else if (Shader* own = PPtrToShader(m_ReplacementShader))
    {
        results.replacementShader = own;
        results.replacementTag = m_ReplacementTag.empty() ? -1 : GetShaderTagID(m_ReplacementTag.c_str());
    }

    // Lights and shadow casters are culled once lights exist; until then the view has none and
    // no shadow culling record is made.
    // A frustum with a plane that has no direction culls nothing meaningful: the results stay
    // invalid and nothing renders from them.
    if (usableFrustum)
    {
        CullScene(results.sceneCullingParameters, results);
        results.isValid = 1;
    }
    m_IsCulling = false;
}

bool Camera::PrepareCullingParameters(const CullingRequest& request, int renderingPath, CameraCullingResults& results)
{
    RendererScene& scene = GetRendererScene();
    const void* occlusionData = (request.flags & kCullFlagOcclusionCull) != 0 ? scene.GetOcclusionData() : nullptr;
    SceneCullingParameters& parameters = results.sceneCullingParameters;

    scene.GetCullData(parameters.renderers[kCullListStatic], parameters.renderers[kCullListDynamic]);
    GetIntermediateRendererCullData(GetSceneIntermediateRenderers(), parameters.renderers[kCullListGlobalIntermediate]);
    GetIntermediateRendererCullData(*m_IntermediateRenderers, parameters.renderers[kCullListCameraIntermediate]);
    parameters.renderers[kCullListModule] = RendererCullData();

    results.InitVisibility(occlusionData);
    parameters.visibleIndices = results.visibleIndices;
    const bool usable = SetupSceneCullingParameters(parameters);

    parameters.occlusionData = occlusionData;
    parameters.sceneOcclusionState = scene.GetOcclusionState();
    parameters.cullLights = (request.flags & kCullFlagNeedsLighting) != 0 ? 1 : 0;
    parameters.renderingPath = renderingPath;
    results.useOcclusionCulling = occlusionData != nullptr ? 1 : 0;
    // The lightmap-settings query behind this flag answers false in this player.
    parameters.lightmapFlag = renderingPath == kRenderPathForward ? 1 : 0;
    parameters.requestWord0 = request.requestWord0;
    parameters.requestWord1 = request.requestWord1;

    dynamic_array<LODGroupManager*> managers(kMemTempAlloc);
    GetLODGroupManagersForCamera(*this, managers, false);
    results.lodData.resize(managers.size());
    const TimeSourceInterface* time = GetTimeSource();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (size_t i = 0; i < managers.size(); ++i)
    {
        if (managers[i] == nullptr)
            continue;
        managers[i]->UpdateCamera(results.lodData[i], parameters, *this, deltaTime);
        managers[i]->ExpireCameraStates();
    }
    parameters.lodData = results.lodData.data();
    parameters.lodDataCount = int32_t(results.lodData.size());
    return usable;
}

bool Camera::SetupSceneCullingParameters(SceneCullingParameters& parameters) const
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    Plane planes[6];
    float baseDistance = 0.0f;
    const bool usable = CalculateFrustumPlanes(planes, worldToClip, m_FarClip, baseDistance, false);
    SetupLODParameters(parameters, planes, 6);
    if (m_LayerCullSpherical)
    {
        for (int i = 0; i < kLayerCount; ++i)
            parameters.layerCullDistances[i] = m_LayerCullDistances[i];
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int i = 0; i < kLayerCount; ++i)
        {
            const float distance = m_LayerCullDistances[i] != 0.0f ? m_LayerCullDistances[i] : m_FarClip;
            parameters.layerCullDistances[i] = baseDistance + distance;
        }
        parameters.layerCullMode = kLayerCullPlanar;
    }
    return usable;
}

void Camera::SetupLODParameters(SceneCullingParameters& parameters, const Plane* planes, int planeCount) const
{
    const Vector3f position = GetPosition();
    parameters.isOrthographic = m_Orthographic ? 1 : 0;
    parameters.lodPosition[0] = position.x;
    parameters.lodPosition[1] = position.y;
    parameters.lodPosition[2] = position.z;
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthographicSize = m_OrthographicSize;
    parameters.cameraPixelHeight = int32_t(GetScreenViewportRect(false).height);
    SetCullingPlanes(parameters, planes, planeCount);
    parameters.layerCullMode = kLayerCullNone;
    parameters.cullingMask = m_CullingMask;
    parameters.worldToClipMatrix = GetWorldToClipMatrix();
    parameters.position[0] = position.x;
    parameters.position[1] = position.y;
    parameters.position[2] = position.z;
    // The camera looks down its local -z axis.
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    parameters.lightCulling.forward[0] = -worldToCamera[2];
    parameters.lightCulling.forward[1] = -worldToCamera[6];
    parameters.lightCulling.forward[2] = -worldToCamera[10];
    parameters.lightCulling.nearClip = m_NearClip;
    parameters.lightCulling.farClip = m_FarClip;
    const QualitySettings* quality = GetQualitySettingsPtr();
    parameters.lightCulling.shadowDistance = std::min(quality != nullptr ? quality->GetShadowDistance() : 0.0f, m_FarClip);
}

bool Camera::CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farDistance,
                                    float& baseDistance, bool forceRebuild) const
{
    const bool usable = ExtractProjectionPlanes(worldToClip, planes);
    if (!m_ImplicitWorldToCamera && !forceRebuild)
    {
        baseDistance = planes[5].d - farDistance;
        return usable;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Vector3f d(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10]);
    const float length = Magnitude(d);
    d = length > 0.00001f ? d / length : Vector3f(0.0f, 0.0f, 1.0f);
    const Vector3f p(cameraToWorld[12], cameraToWorld[13], cameraToWorld[14]);
    const float dp = Dot(d, p);
    planes[4] = Plane(-d, dp - m_NearClip);
    planes[5] = Plane(d, -dp + farDistance);
    baseDistance = -dp;
    return usable;
}
