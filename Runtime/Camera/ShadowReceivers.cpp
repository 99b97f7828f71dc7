#include "Runtime/Camera/ShadowReceivers.h"
#include <algorithm>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ShadowScreenSpace.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
const int kShadowFarPlane = 5; // of the shadow culling planes
}

bool IsShadowReceiverInVolume(const ShadowCullingData& culling, const AABB& bounds)
{
    if (!culling.useSphereCulling)
        return IntersectAABBPlaneBounds(bounds, &culling.shadowCullPlanes[kShadowFarPlane], 1);
    if (SqrMagnitude(bounds.m_Center - culling.cullSphereCenter) < culling.cullSphereSqrRadius)
        return true;
    return IntersectAABBSphere(bounds, Sphere(culling.cullSphereCenter, culling.cullSphereRadius));
}

void GrowShadowReceiverBounds(ShadowReceiverRecord& record, const AABB& bounds)
{
    GrowShadowReceiverBounds(record.receiverBounds, bounds);
}

void GrowShadowReceiverBounds(float b[6], const AABB& bounds)
{
    const Vector3f lo = bounds.m_Center - bounds.m_Extent;
    const Vector3f hi = bounds.m_Center + bounds.m_Extent;
    for (int i = 0; i < 3; ++i)
    {
        b[i] = std::min(b[i], lo[i]);
        b[i + 3] = std::max(b[i + 3], hi[i]);
    }
}

void AddShadowReceiverBounds(const AABB& bounds, const CulledLight& light, const Matrix4x4f& worldToCamera,
                             float shadowDistance, dynamic_array<ShadowReceiverRecord>& records)
{
    for (ShadowReceiverRecord& record : records)
        if (record.light == &light)
        {
            GrowShadowReceiverBounds(record, bounds);
            return;
        }
    if (light.type != kLightKindDirectional)
    {
        const Vector3f position(light.position[0], light.position[1], light.position[2]);
        const float depth = -worldToCamera.MultiplyPoint3(position).z - light.range;
        if (shadowDistance < depth)
            return;
    }
    ShadowReceiverRecord record;
    record.light = &light;
    const Vector3f lo = bounds.m_Center - bounds.m_Extent;
    const Vector3f hi = bounds.m_Center + bounds.m_Extent;
    const float b[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
    std::copy(b, b + 6, record.receiverBounds);
    records.push_back(record);
}

void PrepareLightShadowMap(CameraRenderLoop& context, const CulledLight& culled, ShadowReceiverRecord& receiver,
                           bool keepInCache)
{
    receiver.shadowMap = nullptr;
    receiver.worldToShadow = Matrix4x4f::identity;
    if (culled.light == nullptr || culled.shadowedEntry == nullptr || context.shadowCullData == nullptr)
        return;
    Light& light = *culled.light;
    if (context.shadowMapCache != nullptr)
        if (const CachedShadowMap* cached = ShadowMapCacheFind(*context.shadowMapCache, &light))
        {
            receiver.shadowMap = cached->texture;
            receiver.worldToShadow = cached->worldToShadow;
            return;
        }

    LightShadowRecord record;
    record.culling = *context.shadowCullData;
    // A little room round the receivers keeps their edges inside the map.
    const float* b = receiver.receiverBounds;
    const Vector3f margin(0.01f, 0.01f, 0.01f);
    const MinMaxAABB bounds(Vector3f(b[0], b[1], b[2]) - margin, Vector3f(b[3], b[4], b[5]) + margin);
    Matrix4x4f matrices[4];
    for (Matrix4x4f& m : matrices)
        m.SetIdentity();
    RenderTexture* map =
        RenderShadowMap(record, light, culled, *culled.shadowedEntry, bounds, GetGlobalShaderState(), matrices);
    // The maps draw into their own target with their own view; the camera's come back for the
    // objects.
    if (context.camera != nullptr)
        context.camera->SetupRender(GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    if (map == nullptr)
        return;
    receiver.worldToShadow = matrices[0];
    if (light.GetType() == kLightKindDirectional)
    {
        SetShadowCascadeShaderParams(matrices, record, GetGlobalShaderState());
        // Devices that collect cascades into a screen texture hand receivers that instead.
        if (GetGraphicsCaps().hasScreenSpaceShadows && context.camera != nullptr)
        {
            GlobalShaderState& passContext = GetGlobalShaderState();
            GetBuiltinShaderValues().SetMatrixParam(kShadowMatWorldToShadow0, matrices[0]);
            SetShadowKeywords(passContext, kLightKindDirectional, light.GetShadows(), false, AreSoftShadowsEnabled());
            RenderTexture* screen =
                CollectScreenSpaceShadows(*context.camera, light, map, light.GetShadows(), passContext);
            ClearShadowKeywords(passContext);
            context.camera->SetupRender(passContext, kRenderFlagSetRenderTarget);
            // Without the collection shader or a texture the map itself stays with its owner.
            if (screen != nullptr)
                map = screen;
        }
    }
    receiver.shadowMap = map;
    if (context.shadowMapCache != nullptr && keepInCache)
    {
        CachedShadowMap entry;
        entry.texture = map;
        entry.worldToShadow = matrices[0];
        ShadowMapCacheInsert(*context.shadowMapCache, entry, &light);
    }
    else
    {
        receiver.releaseAfterUse = 1;
    }
}

void SetupShadowReceiver(CameraRenderLoop& context, const ShadowReceiverRecord& receiver,
                         GlobalShaderState& passContext)
{
    if (receiver.shadowMap == nullptr || receiver.light == nullptr || receiver.light->light == nullptr)
    {
        ClearShadowKeywords(passContext);
        return;
    }
    const Light& light = *receiver.light->light;
    const int type = light.GetType();
    SetShadowKeywords(passContext, type, light.GetShadows(), type == kLightKindDirectional, AreSoftShadowsEnabled());
    if (passContext.properties != nullptr)
    {
        SetSheetTexture(*passContext.properties, GetShadowMapTexturePropertyName(), receiver.shadowMap);
    }
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    builtins.SetMatrixParam(kShadowMatWorldToShadow0, receiver.worldToShadow);
    if (type == kLightKindPoint)
    {
        const CulledLight& culled = *receiver.light;
        const float range = culled.range != 0.0f ? culled.range : 1.0f;
        builtins.SetVectorParam(kShadowVecLightPositionRange,
                                Vector4f(culled.position[0], culled.position[1], culled.position[2], 1.0f / range));
    }
    const float w = 0.5f / float(std::max(1, receiver.shadowMap->GetWidth()));
    const float h = 0.5f / float(std::max(1, receiver.shadowMap->GetHeight()));
    const Vector4f offsets[4] = {Vector4f(-w, -h, 0, 0), Vector4f(w, -h, 0, 0), Vector4f(-w, h, 0, 0),
                                 Vector4f(w, h, 0, 0)};
    for (int i = 0; i < 4; ++i)
        builtins.SetVectorParam(kShadowVecShadowOffsets0 + i, offsets[i]);
    if (context.camera != nullptr)
    {
        Vector4f center;
        float shadowDistance = 0.0f, fadeDistance = 0.0f;
        GetShadowFadeCenterAndType(*context.camera, center, shadowDistance, fadeDistance);
        builtins.SetVectorParam(kShadowVecFadeCenterAndType, center);
        Vector4f fade;
        CalculateLightShadowFade(*context.camera, light.GetShadowStrength(), shadowDistance, fadeDistance, fade);
        builtins.SetVectorParam(kShadowVecLightmapFade, fade);
        builtins.SetVectorParam(kShadowVecLightShadowData, fade);
    }
}
