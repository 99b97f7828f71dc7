#include "Runtime/Camera/ShadowMaps.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCasterDrawing.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Camera/ShadowMapSize.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/FindReplacementSubShader.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

bool IsEmpty(const MinMaxAABB& box)
{
    return (box.m_Min.x == kInfinity && box.m_Min.y == kInfinity && box.m_Min.z == kInfinity) ||
           (box.m_Max.x == -kInfinity && box.m_Max.y == -kInfinity && box.m_Max.z == -kInfinity);
}

void Clear(GfxDevice& device)
{
    device.Clear(kGfxClearAll, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);
}

void SetProjectionParams(GlobalShaderState& context, float nearPlane, float farPlane)
{
    if (context.properties != nullptr)
        context.properties->SetVector(GetShadowProjectionParamsPropertyName(), 0.0f, nearPlane, farPlane, 0.0f);
}

void TextureBias(Matrix4x4f& m)
{
    m.SetIdentity();
    m.Get(0, 0) = m.Get(1, 1) = m.Get(2, 2) = 0.5f;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.5f;
}

// The casters' shadow-caster passes, once per map.
bool GatherCasters(const LightShadowRecord& record, bool directional, ShadowedLightEntry& entry,
                   dynamic_array<ShadowCasterRecord>& casters, dynamic_array<ShadowCasterDrawItem>& items,
                   MinMaxAABB& visibleCasterBounds)
{
    const ShadowCullingData& culling = record.culling;
    const SceneCullingParameters& parameters = entry.cullingParameters;
    for (int list = 0; list < kCullListCount; ++list)
    {
        const IndexList& indices = entry.casterLists[list];
        const RendererCullData& renderers = parameters.renderers[list];
        for (int k = 0; k < indices.count; ++k)
        {
            const int index = indices.indices[k];
            const SceneNode& node = renderers.nodes[index];
            const AABB& bounds = renderers.bounds[index];
            BaseRenderer* renderer = node.renderer;
            if (renderer == nullptr)
                continue;
            const bool visibleInCamera = directional && IntersectAABBPlaneBounds(bounds, culling.cameraCullPlanes, 6);
            const int32_t first = int32_t(items.size());
            const int materialCount = renderer->GetMaterialCount();
            for (int m = 0; m < materialCount; ++m)
            {
                Material* material = renderer->GetMaterialReference(m).Get();
                if (material == nullptr)
                    continue;
                Shader* shader = material->GetShader();
                if (shader == nullptr)
                    continue;
                Shader* effective = culling.replacementShader != nullptr ? culling.replacementShader : shader;
                const int tagValue = culling.replacementShader != nullptr && culling.replacementTag >= 0
                                         ? material->GetTag(culling.replacementTag)
                                         : -1;
                const int subShader =
                    FindReplacementSubShader(shader, culling.replacementShader, culling.replacementTag, tagValue);
                if (subShader < 0)
                    continue;
                int passIndex = -1;
                if (effective->GetShadowCasterPass(subShader, passIndex) == nullptr)
                    continue;
                ShadowCasterDrawItem item;
                item.subsetIndex = renderer->GetSubsetIndex(m);
                item.subShaderIndex = subShader;
                item.shader = effective;
                item.material = material;
                items.push_back(item);
            }
            if (int32_t(items.size()) == first)
                continue;
            ShadowCasterRecord caster;
            caster.node = &node;
            caster.bounds = &bounds;
            caster.firstItem = first;
            caster.endItem = int32_t(items.size());
            caster.cascadeMask = 1;
            // Under the light's own LOD parameters, as its caster culling chose the levels.
            caster.lodFade = GetNodeLODFade(node, parameters);
            casters.push_back(caster);
            if (visibleInCamera)
            {
                visibleCasterBounds.Encapsulate(bounds.m_Center - bounds.m_Extent);
                visibleCasterBounds.Encapsulate(bounds.m_Center + bounds.m_Extent);
            }
        }
    }
    return !casters.empty();
}

void RenderDirectional(LightShadowRecord& record, Light& light, RenderTexture& map, int width, int height,
                       const ShadowLightAxes& axes, const MinMaxAABB& casterBounds, const MinMaxAABB& shadowBounds,
                       dynamic_array<ShadowCasterRecord>& casters, const dynamic_array<ShadowCasterDrawItem>& items,
                       GlobalShaderState& passContext, Matrix4x4f outMatrices[4])
{
    GfxDevice& device = *ActiveGraphicsDevice();
    BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();
    builtins.SetVectorParam(kShadowVecWorldSpaceLightPos0, Vector4f(axes.forward.x, axes.forward.y, axes.forward.z, 0.0f));
    RenderTexture::SetActive(&map, 0, -1, 12);
    Clear(device);
    light.GetCommandBuffers().ExecuteEvent(0, passContext);

    const int cascadeCount = record.cascades.cascadeCount;
    const int columns = cascadeCount == 2 || cascadeCount == 4 ? 2 : 1;
    const int rows = cascadeCount == 4 ? 2 : 1;
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;

    ShadowCascadeFit fits[kMaxShadowCascades];
    for (int i = 0; i < cascadeCount; ++i)
    {
        fits[i] = ShadowCascadeFit();
        FitShadowCascade(record, i, fits[i], axes, casterBounds, shadowBounds, float(cellWidth), float(cellHeight));
        record.cascades.splitSpheres[i] = Vector4f(fits[i].sphereCenter.x, fits[i].sphereCenter.y,
                                                   fits[i].sphereCenter.z, fits[i].sphereRadius * fits[i].sphereRadius);
    }
    CalculateCasterCascadeMasks(casters.data(), int(casters.size()), fits, cascadeCount, axes, record);

    const ShadowSettings& settings = light.GetShadowSettings();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool softScale = settings.m_Type == 2 && caps.shaderCaps >= 30 && caps.hasScreenSpaceShadows &&
                           AreSoftShadowsEnabled();
    const float normalBias = settings.m_NormalBias * (softScale ? 2.5f : 1.0f);
    int firstRendered = -1;
    for (int i = 0; i < cascadeCount; ++i)
    {
        const ShadowCascadeFit& fit = fits[i];
        if (!fit.rendered)
        {
            outMatrices[i].SetIdentity();
            continue;
        }
        if (firstRendered < 0)
            firstRendered = i;
        const int column = i % columns;
        const int row = i / columns;
        device.SetProjectionMatrix(fit.projectionMatrix);
        device.SetViewMatrix(fit.viewMatrix);
        const float m22 = device.GetDeviceProjectionMatrix().Get(2, 2);
        builtins.SetVectorParam(kShadowVecLightShadowBias,
                                Vector4f(-(settings.m_Bias * m22), 1.0f,
                                         normalBias * std::max(fit.texelSizeX, fit.texelSizeY), 0.0f));
        SetProjectionParams(passContext, fit.projectionNear, fit.projectionFar);
        Matrix4x4f cell;
        cell.SetIdentity();
        cell.Get(0, 0) = 1.0f / float(columns);
        cell.Get(1, 1) = 1.0f / float(rows);
        cell.Get(0, 3) = float(column) / float(columns);
        cell.Get(1, 3) = float(row) / float(rows);
        MultiplyMatrices4x4(&cell, &fit.shadowMatrix, &outMatrices[i]);
        if (cascadeCount > 1)
            device.SetViewport(RectInt{column * cellWidth, row * cellHeight, cellWidth, cellHeight});
        else
            device.SetViewport(RectInt{1, 1, width - 2, height - 2});
        RenderShadowCasters(i, casters, items, record, passContext);
    }
    if (firstRendered >= 0)
        for (int i = 0; i < cascadeCount; ++i)
            if (!fits[i].rendered)
                outMatrices[i] = outMatrices[firstRendered];
}

void RenderPoint(LightShadowRecord& record, Light& light, RenderTexture& map,
                 dynamic_array<ShadowCasterRecord>& casters, const dynamic_array<ShadowCasterDrawItem>& items,
                 GlobalShaderState& passContext)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    builtins.SetVectorParam(kShadowVecLightPositionRange, Vector4f(position.x, position.y, position.z, 1.0f / range));
    builtins.SetVectorParam(kShadowVecWorldSpaceLightPos0, Vector4f(position.x, position.y, position.z, 1.0f));
    const float nearPlane = std::min(0.01f, 0.01f * range);
    const float farPlane = 1.01f * range;
    SetProjectionParams(passContext, nearPlane, farPlane);
    static const float kFaceRows[6][3][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&map, 0, face, 12);
        Clear(device);
        if (face == 0)
            light.GetCommandBuffers().ExecuteEvent(0, passContext);
        Matrix4x4f axes, translate, view, projection, viewProjection;
        axes.SetIdentity();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                axes.Get(r, c) = kFaceRows[face][r][c];
        translate.SetTranslate(-position);
        MultiplyMatrices4x4(&axes, &translate, &view);
        projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        MultiplyMatrices4x4(&projection, &view, &viewProjection);
        Plane planes[6];
        ExtractProjectionPlanes(viewProjection, planes);
        for (ShadowCasterRecord& caster : casters)
            caster.cascadeMask = IntersectAABBPlaneBoundsMasked(*caster.bounds, planes, 15) ? 1u : 0u;
        RenderShadowCasters(0, casters, items, record, passContext);
    }
}

void RenderSpot(LightShadowRecord& record, Light& light, RenderTexture& map,
                dynamic_array<ShadowCasterRecord>& casters, const dynamic_array<ShadowCasterDrawItem>& items,
                GlobalShaderState& passContext, Matrix4x4f outMatrices[4])
{
    GfxDevice& device = *ActiveGraphicsDevice();
    BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();
    const Vector3f position = light.GetWorldPosition();
    builtins.SetVectorParam(kShadowVecWorldSpaceLightPos0, Vector4f(position.x, position.y, position.z, 1.0f));
    RenderTexture::SetActive(&map, 0, -1, 12);
    Clear(device);
    light.GetCommandBuffers().ExecuteEvent(0, passContext);
    const float range = light.GetRange();
    Matrix4x4f view, projection, viewProjection, bias;
    view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    view.MultiplyInPlace(light.GetWorldToLocalMatrix());
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.04f * range, range);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    builtins.SetVectorParam(kShadowVecLightShadowBias, Vector4f(2.0f * light.GetShadowBias(), 0.0f, 0.0f, 0.0f));
    TextureBias(bias);
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    MultiplyMatrices4x4(&bias, &viewProjection, &outMatrices[0]);
    SetProjectionParams(passContext, 0.04f * range, range);
    for (ShadowCasterRecord& caster : casters)
        caster.cascadeMask = 1;
    RenderShadowCasters(0, casters, items, record, passContext);
}
} // namespace

RenderTexture* RenderShadowMap(LightShadowRecord& record, Light& light, const CulledLight& culled,
                               ShadowedLightEntry& entry, const MinMaxAABB& shadowBounds,
                               GlobalShaderState& passContext, Matrix4x4f outMatrices[4])
{
    GfxDevice* device = ActiveGraphicsDevice();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (device == nullptr || pool == nullptr || IsEmpty(shadowBounds))
        return nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int type = light.GetType();
    ShadowCullingData& culling = record.culling;
    ShadowCascadeInfo& cascades = record.cascades;
    cascades.resolutionShift = 3 - std::clamp(light.GetShadowResolution(), 0, 3);

    const bool perspective = culling.camera != nullptr && !culling.camera->GetOrthographic();
    if (type == kLightKindDirectional && perspective)
    {
        const QualitySettings* quality = GetQualitySettingsPtr();
        const int wanted = caps.hasScreenSpaceShadows && quality != nullptr ? quality->GetCurrent().shadowCascades : 1;
        cascades.cascadeCount = ValidShadowCascadeCount(wanted);
        CalculateShadowCascadeSplits(culling.camera->GetNear(), culling.shadowDistance, cascades.cascadeCount,
                                     cascades.splitDistances, cascades.splitFractions);
    }
    else
    {
        cascades.cascadeCount = 1;
        cascades.splitDistances[0] = culling.camera != nullptr ? culling.camera->GetNear() : 0.0f;
        cascades.splitDistances[1] = culling.shadowDistance;
        cascades.splitFractions[0] = 0.0f;
        cascades.splitFractions[1] = 1.0f;
    }
    for (int i = cascades.cascadeCount + 1; i <= kMaxShadowCascades; ++i)
    {
        cascades.splitDistances[i] = cascades.splitDistances[i - 1] * 1.01f;
        cascades.splitFractions[i] = cascades.splitFractions[i - 1] * 1.01f;
    }
    for (Vector4f& sphere : cascades.splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -kInfinity);
    for (int i = cascades.cascadeCount; i < 4; ++i)
        std::fill(outMatrices[i].GetPtr(), outMatrices[i].GetPtr() + 16, 0.0f);

    const int size = CalculateShadowMapSize(type, culling.viewWidth, culling.viewHeight, culled.screenRect[2],
                                            culled.screenRect[3], cascades.resolutionShift);
    int width = size;
    int height = type == kLightKindDirectional && cascades.cascadeCount == 2 ? size / 2 : size;

    RenderTextureFormat format;
    const bool cube = type == kLightKindPoint;
    if (cube)
    {
        if (!caps.hasRenderToCubemap)
            return nullptr;
        if (caps.useRGBACubeShadowMaps)
        {
            if (!caps.supportsRenderTextureFormat[kRTFormatARGB32])
                return nullptr;
            format = kRTFormatARGB32;
        }
        else if (caps.supportsRenderTextureFormat[kRTFormatRFloat])
            format = kRTFormatRFloat;
        else if (caps.supportsRenderTextureFormat[kRTFormatRGFloat])
            format = kRTFormatRGFloat;
        else if (caps.supportsRenderTextureFormat[kRTFormatRHalf])
            format = kRTFormatRHalf;
        else
            return nullptr;
    }
    else
    {
        format = caps.hasNativeShadowMap ? kRTFormatShadowMap : kRTFormatDepth;
    }

    const GfxDeviceStats& stats = device->GetFrameStats();
    if (!FitShadowMapToMemoryBudget(width, height, format, cube, int64_t(stats.GetRenderTextureBytes())))
        return nullptr;

    RenderTexture* map = pool->GetTempBuffer(width, height, kDepthFormat16, format, cube ? kTempBufferCubemap : 0u,
                                             kTempBufferReadWriteLinear, 1);
    if (map == nullptr)
        return nullptr;
    map->SetName("Shadowmap");
    const bool filter = format == kRTFormatShadowMap &&
                        (caps.alwaysFilterNativeShadowMaps ||
                         ((caps.hasScreenSpaceShadows || light.GetShadows() == 2) && !caps.noShadowMapFiltering));
    map->SetFilterMode(filter ? 1 : 0);
    map->ApplySettings();
    if (!map->Create())
    {
        pool->ReleaseTempBuffer(map);
        return nullptr;
    }

    // The casters' lists are written by the light's culling jobs. What the camera's culling
    // tells its after-culling callbacks it tells them of the casters too: a renderer that only
    // throws a shadow into the view counts as visible.
    SyncFence(entry.jobFence);
    GetGlobalCallbacks().afterCulling.Invoke(entry.casterLists, entry.cullingParameters.renderers);
    dynamic_array<ShadowCasterRecord> casters(kMemTempAlloc);
    dynamic_array<ShadowCasterDrawItem> items(kMemTempAlloc);
    casters.reserve(64);
    items.reserve(64);
    MinMaxAABB visibleCasterBounds;
    if (!GatherCasters(record, type == kLightKindDirectional, entry, casters, items, visibleCasterBounds))
    {
        pool->ReleaseTempBuffer(map);
        return nullptr;
    }

    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);
    if (IsEmpty(visibleCasterBounds))
        visibleCasterBounds = shadowBounds;
    const Matrix4x4f& worldToLocal = light.GetWorldToLocalMatrix();
    Matrix4x4f localToWorld;
    InvertMatrix4x4Full(worldToLocal.GetPtr(), localToWorld.GetPtr());
    ShadowLightAxes axes;
    axes.right = Normalize(localToWorld.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f)));
    axes.up = Normalize(localToWorld.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f)));
    axes.forward = Normalize(localToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f)));
    // A cube map camera renders with backfaces flipped; its shadow maps must give that back.
    const bool userBackface = device->GetUserBackfaceMode();
    device->SetUserBackfaceMode(cube);

    if (type == kLightKindDirectional)
        RenderDirectional(record, light, *map, width, height, axes, visibleCasterBounds, shadowBounds, casters, items,
                          passContext, outMatrices);
    else if (type == kLightKindPoint)
        RenderPoint(record, light, *map, casters, items, passContext);
    else
        RenderSpot(record, light, *map, casters, items, passContext, outMatrices);

    device->SetUserBackfaceMode(userBackface);
    light.GetCommandBuffers().ExecuteEvent(1, passContext);
    device->SetWireframe(wireframe);
    return map;
}
