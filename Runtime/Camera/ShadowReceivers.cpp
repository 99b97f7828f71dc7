#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"

void PrepareLightShadowMap(CameraRenderLoop& context, const CulledLight& culled, ShadowReceiverRecord& receiver)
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
    const MinMaxAABB bounds(Vector3f(receiver.receiverBounds[0], receiver.receiverBounds[1], receiver.receiverBounds[2]),
                            Vector3f(receiver.receiverBounds[3], receiver.receiverBounds[4], receiver.receiverBounds[5]));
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
    receiver.shadowMap = map;
    receiver.worldToShadow = matrices[0];
    if (light.GetType() == kLightKindDirectional)
        SetShadowCascadeShaderParams(matrices, record, GetGlobalShaderState());
    if (context.shadowMapCache != nullptr)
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
    SetShadowKeywords(passContext, light.GetType(), light.GetShadows(), false, AreSoftShadowsEnabled());
    if (passContext.properties != nullptr)
    {
        SetSheetTexture(*passContext.properties, GetShadowMapTexturePropertyName(), receiver.shadowMap);
    }
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    builtins.SetMatrixParam(kShadowMatWorldToShadow0, receiver.worldToShadow);
    if (context.camera != nullptr)
    {
        Vector4f center;
        float shadowDistance = 0.0f, fadeDistance = 0.0f;
        GetShadowFadeCenterAndType(*context.camera, center, shadowDistance, fadeDistance);
        builtins.SetVectorParam(kShadowVecFadeCenterAndType, center);
        Vector4f fade;
        CalculateLightShadowFade(*context.camera, light.GetShadowStrength(), shadowDistance, fadeDistance, fade);
        builtins.SetVectorParam(kShadowVecLightShadowData, fade);
    }
}
