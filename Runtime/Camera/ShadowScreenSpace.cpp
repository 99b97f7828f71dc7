#include "Runtime/Camera/ShadowScreenSpace.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace
{
enum
{
    kLightEventBeforeScreenspaceMask = 2,
    kLightEventAfterScreenspaceMask = 3,
};

const char kCollectionShaderName[] = "Hidden/Internal-PrePassCollectShadows";
InstanceID gCollectionMaterial = InstanceID();

// Kept by instance ID and made again when destroyed or when the script mapper's shader of that
// name is no longer the one it was made from (built-in resources loaded again).
Material* GetCollectionMaterial()
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kCollectionShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = GetHiddenMaterial(gCollectionMaterial, kCollectionShaderName);
    if (material != nullptr && material->GetShader() != shader)
    {
        DestroyHiddenMaterial(gCollectionMaterial);
        material = GetHiddenMaterial(gCollectionMaterial, kCollectionShaderName);
    }
    return material;
}

int CollectionSubShader(const Material& material, int shadowType)
{
    if (shadowType != 2 || !AreSoftShadowsEnabled() || GetGraphicsCaps().shaderCaps < 30)
        return 0;
    const Shader* shader = material.GetShader();
    if (shader == nullptr)
        return 0;
    const int filtered = shader->FindSubShaderWithTagValue(GetShaderTagID("ShadowmapFilter"), GetShaderTagID("PCF_5x5"));
    return filtered > 0 ? filtered : 0;
}
} // namespace

RenderTexture* CollectScreenSpaceShadows(Camera& camera, Light& light, RenderTexture* shadowMap, int shadowType,
                                         GlobalShaderState& passContext)
{
    GfxDevice* device = ActiveGraphicsDevice();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    Material* material = GetCollectionMaterial();
    if (device == nullptr || pool == nullptr || material == nullptr)
        return nullptr;
    SetShadowKeywords(passContext, 1, shadowType, false, false);
    RenderTexture* target = pool->GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0,
                                                kTempBufferReadWriteDefault, 1);
    if (target == nullptr)
        return nullptr;
    target->SetName("Screenspace ShadowMap");
    RenderTexture::SetActive(target, 0, -1, 0);
    device->Clear(kGfxClearColor, ColorRGBAf(1.0f, 0.0f, 1.0f, 0.0f), 1.0f, 0);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, *device);
    material->SetTexture(GetShadowMapTexturePropertyName(), shadowMap);
    light.GetCommandBuffers().ExecuteEvent(kLightEventBeforeScreenspaceMask, passContext);

    const int subShader = CollectionSubShader(*material, shadowType);
    const ChannelAssigns* channels = material->SetPass(0, passContext, subShader);
    const float farPlane = camera.GetProjectionFar();
    Matrix4x4f view;
    view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    view.MultiplyInPlace(camera.GetWorldToCameraMatrix());
    if (channels != nullptr)
    {
        static const float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        device->ImmediateBegin(kPrimitiveQuads, channels);
        for (const auto& c : kCorners)
        {
            const Vector3f ray = view.MultiplyPoint3(camera.ViewportToWorldPoint(Vector3f(c[0], c[1], farPlane)));
            device->ImmediateTexCoord(0, c[0], c[1], 0.0f);
            device->ImmediateNormal(ray.x, ray.y, ray.z);
            device->ImmediateVertex(c[0], c[1], 0.1f);
        }
        device->ImmediateEnd();
    }
    if (!camera.GetStereoEnabled())
        pool->ReleaseTempBuffer(shadowMap);
    SetShadowKeywords(passContext, 1, shadowType, true, true);
    light.GetCommandBuffers().ExecuteEvent(kLightEventAfterScreenspaceMask, passContext);
    return target;
}
