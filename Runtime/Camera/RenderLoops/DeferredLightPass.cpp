#include "Runtime/Camera/RenderLoops/DeferredLightPass.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/Camera/ShadowScreenSpace.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
enum
{
    kCameraEventBeforeLighting = 6,
    kCameraEventAfterLighting = 7,
    kBuiltinLightBuffer = 8,
    kCompareEqual = 3,
    kCompareLessEqual = 4,
    kCompareGreater = 5,
    kCompareAlways = 8,
    kStencilKeep = 0,
    kStencilZero = 1,
    kStencilInvert = 5,
    // The built-in light matrix slot, as the forward light set-up writes it.
    kMatLightMatrix0 = 14,
};

// Kept by instance ID so a material destroyed elsewhere is made again, never used dangling.
InstanceID gLightMaterial = InstanceID();

Material* LightMaterial()
{
    Object* object = gLightMaterial != InstanceID() ? Object::IDToPointer(gLightMaterial) : nullptr;
    return object != nullptr ? static_cast<Material*>(object) : nullptr;
}
const char* const kVolumeMeshNames[3] = {"icosphere.fbx", "icosahedron.fbx", "pyramid.fbx"};
InstanceID gVolumeMeshes[3] = {};

Mesh* ResolveVolumeMesh(int index)
{
    Object* object = gVolumeMeshes[index] != InstanceID() ? Object::IDToPointer(gVolumeMeshes[index]) : nullptr;
    return object != nullptr ? static_cast<Mesh*>(object) : nullptr;
}

// A stored reference that no longer resolves is looked up again; a missing mesh stays empty.
void LoadLightVolumeMeshes()
{
    for (int i = 0; i < 3; ++i)
        if (ResolveVolumeMesh(i) == nullptr)
        {
            Mesh* mesh = GetBuiltinResourceManager().GetResource<Mesh>(kVolumeMeshNames[i]);
            gVolumeMeshes[i] = mesh != nullptr ? mesh->GetInstanceID() : InstanceID();
        }
}

RenderTexture* MakeLightBuffer(int size, bool hdr, const char* name)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    GfxDevice* device = ActiveGraphicsDevice();
    if (pool == nullptr || device == nullptr)
        return nullptr;
    const RenderTextureFormat format = hdr ? device->GetDefaultHDRRTFormat() : kRTFormatARGB32;
    RenderTexture* texture = pool->GetTempBuffer(size, size, 0, format, 0, kTempBufferReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetFilterMode(0);
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

// Non-HDR buffers hold 2^-light and multiply, so an unlit buffer is white.
void ClearLightBuffer(GfxDevice& device, bool hdr)
{
    const float v = hdr ? 0.0f : 1.0f;
    device.Clear(kGfxClearColor, ColorRGBAf(v, v, v, v), 1.0f, 0);
}

void BindLightBuffer(RenderTexture* lightBuffer, RenderTexture* target)
{
    RenderSurfaceBase* color = lightBuffer->GetColorSurface();
    RenderSurfaceBase* depth = target != nullptr ? target->GetDepthSurface() : ActiveGraphicsDevice()->GetBackBufferDepthSurface();
    RenderTexture::SetActiveSurfaces(1, &color, depth, lightBuffer);
}

struct LightPassStates
{
    DeviceStencilState* Stencil(GfxDevice& device, uint8_t readMask, uint8_t writeMask, uint8_t func, uint8_t pass,
                                uint8_t fail, uint8_t depthFail)
    {
        GfxStencilState s;
        s.stencilEnable = 1;
        s.readMask = readMask;
        s.writeMask = writeMask;
        s.stencilFuncFront = s.stencilFuncBack = func;
        s.stencilPassOpFront = s.stencilPassOpBack = pass;
        s.stencilFailOpFront = s.stencilFailOpBack = fail;
        s.stencilZFailOpFront = s.stencilZFailOpBack = depthFail;
        return device.CreateStencilState(s);
    }
};

void DrawLightQuad(GfxDevice& device, const Camera& camera, const ChannelAssigns& channels, const float rect[4],
                   float depth)
{
    DeviceViewProjMatricesSaver saver(device);
    const float x0 = rect[0], x1 = rect[0] + rect[2], y0 = rect[1], y1 = rect[1] + rect[3];
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vector3f points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = camera.ViewportToCameraPoint(Vector3f(corners[i][0], corners[i][1], depth));
    LoadFullScreenOrthoMatrix(0.0f, camera.GetProjectionFar(), true, device);
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (int i = 0; i < 4; ++i)
    {
        device.ImmediateNormal(points[i].x, points[i].y, points[i].z);
        device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
    }
    device.ImmediateEnd();
}

void DrawLightVolume(GfxDevice& device, const Camera& camera, const CulledLight& entry, const Light& light,
                     bool drawAsQuad, const ChannelAssigns& channels)
{
    const LightVolumeMesh volume = ChooseLightVolume(entry, drawAsQuad);
    const float r = light.GetRange();
    if (volume == kLightVolumeQuad)
    {
        DrawLightQuad(device, camera, channels, entry.screenRect, camera.GetNear() * 1.001f);
        return;
    }
    Mesh* mesh = ResolveVolumeMesh(int(volume));
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    const Vector3f& p = light.GetWorldPosition();
    if (volume == kLightVolumePyramid)
    {
        const float cot = light.GetCotanHalfSpotAngle();
        Matrix4x4f scale;
        scale.SetScale(Vector3f(r / cot, r / cot, r));
        Transform* transform = light.GetGameObject().GetTransformPtr();
        if (transform == nullptr)
            return;
        const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrixNoScale();
        MultiplyMatrices4x4(&localToWorld, &scale, &matrix);
    }
    else
    {
        matrix.SetScale(Vector3f(r, r, r));
        matrix.Get(0, 3) = p.x;
        matrix.Get(1, 3) = p.y;
        matrix.Get(2, 3) = p.z;
    }
    DrawMeshNow(channels, *mesh, matrix, -1);
}

// Where the lights go: the pre-pass loop's light buffer, made on the first light, or the
// deferred shading loop's given accumulation target.
struct LightAccumulation
{
    RenderTexture* buffer = nullptr;
    bool shading = false;
};

// What every light of one call shares.
struct LightPassShared
{
    DeviceStencilState* disabledStencil = nullptr;
    Matrix4x4f savedView = Matrix4x4f::identity;
    Matrix4x4f savedProjection = Matrix4x4f::identity;
    // The quality level's shadows: 0 off, 1 hard only, 2 all.
    int qualityShadows = 0;
    const DeferredShadowState* shadows = nullptr;
};

// Kept by instance ID: a default cookie destroyed with its scene's settings is fetched again.
InstanceID gDefaultSpotCookie = InstanceID();

Texture* DefaultSpotCookie()
{
    Object* object = gDefaultSpotCookie != InstanceID() ? Object::IDToPointer(gDefaultSpotCookie) : nullptr;
    if (object == nullptr)
    {
        Texture2D* cookie = GetDefaultSpotCookie();
        gDefaultSpotCookie = cookie != nullptr ? cookie->GetInstanceID() : InstanceID();
        return cookie;
    }
    return static_cast<Texture*>(object);
}

int LightTexture0Name()
{
    static const int name = PropertyNameToIndex("_LightTexture0");
    return name;
}

// The light-space matrix the light shaders read cookies with: a point light's cube direction,
// a directional cookie's tiling, a spot light's cone projected onto [0, 1] (w is minus the
// distance along the light's axis, so points in front have w < 0).
Matrix4x4f DeferredLightMatrix(const Light& light)
{
    const Matrix4x4f& worldToLight = light.GetWorldToLocalMatrix();
    Matrix4x4f half;
    half.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
    Matrix4x4f out = worldToLight;
    if (light.GetType() == kLightKindDirectional)
    {
        const float inv = light.GetCookieSize() > 0.0f ? 1.0f / light.GetCookieSize() : 0.0f;
        Matrix4x4f scale, scaled;
        scale.SetScale(Vector3f(inv, inv, 0.0f));
        MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
        MultiplyMatrices4x4(&half, &scaled, &out);
    }
    else if (light.GetType() == kLightKindSpot)
    {
        Matrix4x4f scale, projection, scaled, projected;
        scale.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0f, light.GetRange());
        MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
        MultiplyMatrices4x4(&projection, &scaled, &projected);
        MultiplyMatrices4x4(&half, &projected, &out);
    }
    return out;
}

// A spot light without a cookie of its own takes the scene's default one; other lights without
// one leave the material as it is.
void SetLightCookie(const Light& light, Material& material)
{
    Texture* cookie = light.GetCookie();
    if (cookie == nullptr && light.GetType() == kLightKindSpot)
        cookie = DefaultSpotCookie();
    if (cookie != nullptr)
        material.SetTexture(LightTexture0Name(), cookie);
}

// The light's shadow map or screen-space shadow texture, with the receivers' values and
// keywords set; null (keywords cleared) when the light draws without shadows. Textures this
// light alone uses go into temporaries.
RenderTexture* SetupDeferredLightShadows(CameraRenderLoop& context, GfxDevice& device, GlobalShaderState& passContext,
                                         RenderTexture* target, const LightAccumulation& accumulation,
                                         const CulledLight& entry, const LightPassShared& shared,
                                         Material& lightMaterial, RenderTexture* temporaries[2])
{
    const DeferredShadowState& shadows = *shared.shadows;
    Light& light = *entry.light;
    Camera& camera = *context.camera;
    if (entry.shadowedEntry == nullptr || !shadows.HasReceivers() || shared.qualityShadows == 0)
    {
        ClearShadowKeywords(passContext);
        return nullptr;
    }
    const int type = light.GetType();
    const bool stereo = camera.GetStereoEnabled();
    const bool screenCaps = GetGraphicsCaps().hasScreenSpaceShadows;
    const int shadowType = shared.qualityShadows == 1 && light.GetShadows() > 1 ? 1 : light.GetShadows();
    const bool softAllowed = light.GetShadows() > 1 && AreSoftShadowsEnabled();
    SetShadowKeywords(passContext, type, shadowType, false, softAllowed);
    device.SetViewMatrix(context.worldToCamera);
    device.SetStencilState(shared.disabledStencil, 0);

    const bool fresh =
        context.shadowMapCache == nullptr || ShadowMapCacheFind(*context.shadowMapCache, &light) == nullptr;
    // Only the forward loop's objects read a map again; a directional map that this device
    // cannot hand to them as a screen texture is of no use after this light.
    const bool temporary =
        (!stereo && type == kLightKindDirectional && !screenCaps) || !shadows.fallbackReceivesShadows;
    ShadowReceiverRecord record;
    record.light = &entry;
    std::copy(shadows.receiverBounds, shadows.receiverBounds + 6, record.receiverBounds);
    PrepareLightShadowMap(context, entry, record, !temporary);
    RenderTexture* map = record.shadowMap;
    if (map != nullptr && record.releaseAfterUse)
        temporaries[0] = map;

    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    if (map != nullptr)
    {
        builtins.SetVectorParam(kShadowVecLightShadowData, Vector4f(1.0f - light.GetShadowStrength(), 0, 0, 0));
        if (type == kLightKindSpot || type == kLightKindDirectional)
            builtins.SetMatrixParam(kShadowMatWorldToShadow0, record.worldToShadow);
        else if (type == kLightKindPoint)
        {
            // Where the cube's distances are measured from; later maps' casters moved it.
            const float range = entry.range != 0.0f ? entry.range : 1.0f;
            builtins.SetVectorParam(kShadowVecLightPositionRange, Vector4f(entry.position[0], entry.position[1],
                                                                           entry.position[2], 1.0f / range));
        }
        bool screen = type == kLightKindDirectional && screenCaps;
        if (type == kLightKindDirectional && !screenCaps && (fresh || stereo))
        {
            RenderTexture* collected = CollectScreenSpaceShadows(camera, light, map, shadowType, passContext);
            if (collected != nullptr)
            {
                // The collection gave a mono camera's map back to the pool.
                if (!stereo && temporaries[0] == map)
                    temporaries[0] = nullptr;
                temporaries[1] = collected;
                map = collected;
                screen = true;
            }
        }
        // A directional light is read from its screen texture; without one it has no shadows here.
        if (type == kLightKindDirectional && !screen)
            map = nullptr;
        if (map != nullptr)
        {
            SetShadowKeywords(passContext, type, shadowType, screen, softAllowed);
            const float w = 1.0f / float(std::max(1, map->GetWidth()));
            const float h = 1.0f / float(std::max(1, map->GetHeight()));
            const Vector4f offsets[4] = {Vector4f(-0.5f * w, -0.5f * h, 0, 0), Vector4f(0.5f * w, -0.5f * h, 0, 0),
                                         Vector4f(-0.5f * w, 0.5f * h, 0, 0), Vector4f(0.5f * w, 0.5f * h, 0, 0)};
            for (int i = 0; i < 4; ++i)
                builtins.SetVectorParam(kShadowVecShadowOffsets0 + i, offsets[i]);
            lightMaterial.SetTexture(GetShadowMapTexturePropertyName(), map);
        }
    }
    if (map == nullptr)
        ClearShadowKeywords(passContext);
    // Rendering the map moved the target and the matrices.
    if (fresh || stereo)
    {
        RenderTexture* accumulationTarget = accumulation.buffer != nullptr ? accumulation.buffer : target;
        if (accumulationTarget != nullptr)
            BindLightBuffer(accumulationTarget, target);
        else
            RenderTexture::SetActive(nullptr);
    }
    device.SetProjectionMatrix(shared.savedProjection);
    device.SetViewMatrix(shared.savedView);
    DeviceFrustumPlanesUpdate(device);
    device.SetOddNegativeScale(false);
    return map;
}

void RenderDeferredLight(CameraRenderLoop& context, GfxDevice& device, GlobalShaderState& passContext,
                         RenderTexture* target, LightAccumulation& accumulation, const CulledLight& entry,
                         const LightLayerStencilTable& table, LightPassStates& states, const LightPassShared& shared,
                         Material& lightMaterial)
{
    Camera& camera = *context.camera;
    const Light& light = *entry.light;
    const bool hdr = camera.GetUsingHDR();
    const int kind = light.GetType() == kLightKindArea ? 2 : entry.bakeMode < 0 || entry.bakeMode > 2 ? 0 : entry.bakeMode;
    RenderTexture*& lightBuffer = accumulation.buffer;
    if (!accumulation.shading && lightBuffer == nullptr)
    {
        lightBuffer = MakeLightBuffer(-1, hdr, "Light Buffer");
        if (lightBuffer == nullptr)
            return;
        BindLightBuffer(lightBuffer, target);
        ClearLightBuffer(device, hdr);
    }

    light.SetLightKeyword(passContext);
    const ColorRGBAf& color = light.GetConvertedFinalColor();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (light.GetType() != kLightKindArea)
        values.SetMatrixParam(kMatLightMatrix0, DeferredLightMatrix(light));
    SetLightCookie(light, lightMaterial);

    const bool spotOrPoint = light.GetType() == kLightKindSpot || light.GetType() == kLightKindPoint;
    const bool drawAsQuad = light.GetType() == kLightKindDirectional || (entry.intersectsNear && entry.intersectsFar);
    Veltrace::PropertySheet& globals = *passContext.properties;
    const Vector3f& p = light.GetWorldPosition();
    const float range = light.GetRange();
    const Vector3f dir = light.GetForward();
    globals.SetFloat(PropertyNameToIndex("_LightAsQuad"), drawAsQuad ? 1.0f : 0.0f);
    globals.SetVector(PropertyNameToIndex("_LightPos"), p.x, p.y, p.z, range > 0.0f ? 1.0f / (range * range) : 0.0f);
    globals.SetVector(PropertyNameToIndex("_LightDir"), dir.x, dir.y, dir.z, 0.0f);
    globals.SetVector(PropertyNameToIndex("_LightColor"), color.r, color.g, color.b, color.a);
    lightMaterial.SetTexture(PropertyNameToIndex("_LightTextureB0"), GetBuiltinAttenuationTexture());

    RenderTexture* temporaries[2] = {nullptr, nullptr};
    SetupDeferredLightShadows(context, device, passContext, target, accumulation, entry, shared, lightMaterial,
                              temporaries);
    // The shading loop's G-buffer (or the map's target) may still be active.
    if (accumulation.shading && lightBuffer != nullptr && RenderTexture::GetActive() != lightBuffer)
        BindLightBuffer(lightBuffer, target);

    const uint32_t excluded = GetLightStencilExcludeBits(light, table);
    const bool marked = kind == 0 && spotOrPoint && !entry.intersectsNear && !entry.intersectsFar;
    if (marked)
    {
        // Marks the pixels inside the volume: the scratch bit flips on each depth-failing face.
        const ChannelAssigns* blank = lightMaterial.SetPass(0, passContext);
        GfxBlendState noColor;
        noColor.renderTargetWriteMask = 0;
        device.SetBlendState(device.CreateBlendState(noColor), 0.0f);
        GfxRasterState raster;
        raster.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(raster));
        GfxDepthState depth;
        depth.depthWrite = 0;
        depth.depthFunc = kCompareLessEqual;
        device.SetDepthState(device.CreateDepthState(depth));
        device.SetStencilState(states.Stencil(device, 0xff, kPrePassStencilVolumeScratch,
                                              excluded != 0 ? 6 : kCompareAlways, kStencilKeep, kStencilKeep,
                                              kStencilInvert),
                               int(excluded | 0xc0));
        if (blank != nullptr)
            DrawLightVolume(device, camera, entry, light, false, *blank);
    }

    static const int kMasks[3][2] = {{0x00, -1}, {0x40, -1}, {0x40, 0x00}};
    const float* sd = shared.shadows->shadowData;
    for (int d = 0; d < 2 && kMasks[kind][d] >= 0; ++d)
    {
        // Unlit-by-lightmap pixels fade the real-time shadow out; lightmapped ones fade the
        // lightmap in instead.
        const bool first = kind == 0 || d == 0;
        values.SetVectorParam(kShadowVecLightmapFade,
                              Vector4f(sd[0], sd[1], first ? 0.0f : sd[2], first ? 0.0f : sd[3]));
        values.SetVectorParam(kShadowVecLightShadowData, Vector4f(1.0f - light.GetShadowStrength(), sd[1],
                                                                  first ? sd[2] : 0.0f, first ? sd[3] : 0.0f));
        if (Texture* cookie = lightMaterial.GetTexture(LightTexture0Name()))
        {
            cookie->GetSettings().m_MipBias = -8.0f;
            cookie->NotifyTexEnvUsersOfMipBias();
        }
        if (accumulation.shading)
        {
            // Multiplied into the encoded buffer, or added to the HDR camera target.
            lightMaterial.SetFloat(PropertyNameToIndex("_SrcBlend"), hdr ? 1.0f : 2.0f);
            lightMaterial.SetFloat(PropertyNameToIndex("_DstBlend"), hdr ? 1.0f : 0.0f);
        }
        const ChannelAssigns* binding = lightMaterial.SetPass(accumulation.shading || !hdr ? 0 : 1, passContext);
        if (binding == nullptr)
            continue;
        uint8_t readMask = uint8_t((kind == 1 ? 0xc0 : 0x80) | excluded);
        uint8_t writeMask = 0xff;
        int ref = kMasks[kind][d] + 0x80;
        uint8_t op = kStencilKeep;
        if (marked)
        {
            readMask |= kPrePassStencilVolumeScratch;
            writeMask = kPrePassStencilVolumeScratch;
            op = kStencilZero;
            ref |= kPrePassStencilVolumeScratch;
        }
        device.SetStencilState(states.Stencil(device, readMask, writeMask, kCompareEqual, op, op, op),
                               ref);
        const bool inside = entry.intersectsNear && !entry.intersectsFar && spotOrPoint;
        GfxRasterState raster;
        raster.cullMode = inside ? kCullFront : kCullBack;
        device.SetRasterState(device.CreateRasterState(raster));
        GfxDepthState depth;
        depth.depthWrite = 0;
        depth.depthFunc = inside ? kCompareGreater : kCompareLessEqual;
        device.SetDepthState(device.CreateDepthState(depth));
        DrawLightVolume(device, camera, entry, light, drawAsQuad, *binding);
    }
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        for (RenderTexture* texture : temporaries)
            if (texture != nullptr)
                pool->ReleaseTempBuffer(texture);
}
} // namespace

LightVolumeMesh ChooseLightVolume(const CulledLight& entry, bool drawAsQuad)
{
    const int type = entry.light != nullptr ? entry.light->GetType() : entry.type;
    if (drawAsQuad || (type != kLightKindPoint && type != kLightKindSpot))
        return kLightVolumeQuad;
    if (type == kLightKindSpot)
        return kLightVolumePyramid;
    return entry.screenRect[3] > 0.25f ? kLightVolumeIcosphere : kLightVolumeIcosahedron;
}

uint32_t GetLightStencilExcludeBits(const Light& light, const LightLayerStencilTable& table)
{
    const uint32_t mask = light.GetCullingMask();
    if (mask == 0xFFFFFFFFu)
        return 0;
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((mask & (1u << layer)) == 0 && table.stencilBitPerLayer[layer] >= 0)
            bits |= 1u << table.stencilBitPerLayer[layer];
    return bits;
}

namespace
{
void DrawLights(CameraRenderLoop& context, GfxDevice& device, const CulledLightList& activeLights,
                RenderTexture* target, LightAccumulation& accumulation, const LightLayerStencilTable& table,
                const DeferredShadowState& shadows, Material& material)
{
    GlobalShaderState& passContext = GetGlobalShaderState();
    Camera& camera = *context.camera;
    LoadLightVolumeMeshes();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetOddNegativeScale(false);
    LightPassStates states;
    GfxStencilState disabled;
    DeviceStencilState* disabledState = device.CreateStencilState(disabled);
    {
        DeviceMVPMatricesSaver saver(device);
        LightPassShared shared;
        shared.disabledStencil = disabledState;
        shared.savedView = device.GetViewMatrix();
        shared.savedProjection = device.GetProjectionMatrix();
        const QualitySettings* quality = GetQualitySettingsPtr();
        shared.qualityShadows = quality != nullptr ? quality->GetCurrent().shadows : 0;
        shared.shadows = &shadows;
        device.SetWorldMatrix(Matrix4x4f::identity);
        camera.GetCommandBuffers().ExecuteEvent(kCameraEventBeforeLighting, passContext);

        // The main light last, the others in their order.
        const size_t count = activeLights.lights.size();
        const size_t first = activeLights.hasMainLight ? 1 : 0;
        for (size_t i = first; i < count; ++i)
            if (activeLights.lights[i].visibleFlag && activeLights.lights[i].light != nullptr)
                RenderDeferredLight(context, device, passContext, target, accumulation, activeLights.lights[i], table,
                                    states, shared, material);
        if (first == 1 && count > 0 && activeLights.lights[0].visibleFlag && activeLights.lights[0].light != nullptr)
            RenderDeferredLight(context, device, passContext, target, accumulation, activeLights.lights[0], table,
                                states, shared, material);

        ClearShadowKeywords(passContext);
        const float* sd = shadows.shadowData;
        GetBuiltinShaderValues().SetVectorParam(kShadowVecLightmapFade, Vector4f(sd[0], sd[1], 1.0f, 1.0f));
        device.SetStencilState(disabledState, 0);
        if (!accumulation.shading)
        {
            RenderTexture*& lightBuffer = accumulation.buffer;
            if (lightBuffer == nullptr)
            {
                lightBuffer = MakeLightBuffer(16, camera.GetUsingHDR(), "Fake Light Buffer");
                if (lightBuffer != nullptr)
                {
                    RenderTexture::SetActive(lightBuffer);
                    ClearLightBuffer(device, camera.GetUsingHDR());
                }
            }
            if (lightBuffer != nullptr)
                context.SetBuiltinTexture(kBuiltinLightBuffer, lightBuffer);
        }
        camera.GetCommandBuffers().ExecuteEvent(kCameraEventAfterLighting, passContext);
    }
    device.SetWireframe(wireframe);
}
} // namespace

void RenderDeferredLights(CameraRenderLoop& context, const CulledLightList& activeLights, RenderTexture* target,
                          RenderTexture* normalsTexture, RenderTexture*& lightBuffer,
                          const LightLayerStencilTable& table, const DeferredShadowState& shadows)
{
    GfxDevice* device = ActiveGraphicsDevice();
    GraphicsSettings* settings = GetGraphicsSettingsPtr();
    if (device == nullptr || context.camera == nullptr || settings == nullptr)
        return;
    Material* lightMaterial = LightMaterial();
    LoadCustomRenderPathShader(settings->GetLegacyDeferred(), lightMaterial, 2);
    if (lightMaterial == nullptr)
        return;
    gLightMaterial = lightMaterial->GetInstanceID();
    GlobalShaderState& passContext = GetGlobalShaderState();
    // The camera target's own depth, sampled where the device can.
    if (GetGraphicsCaps().hasDepthTextures && target != nullptr && target->GetSecondaryTextureID() != 0 &&
        normalsTexture != nullptr)
    {
        const int w = normalsTexture->GetWidth(), h = normalsTexture->GetHeight();
        passContext.properties->SetTextureByID(PropertyNameToIndex("_CameraDepthTexture"),
                                               target->GetSecondaryTextureID(), w, h, 1.0f / float(w),
                                               1.0f / float(h), 1.0f, 1.0f);
    }
    if (normalsTexture != nullptr)
        passContext.properties->SetTexture(PropertyNameToIndex("_CameraNormalsTexture"),
                                           GetTexEnvTextureForTexture(normalsTexture));
    LightAccumulation accumulation;
    accumulation.buffer = lightBuffer;
    DrawLights(context, *device, activeLights, target, accumulation, table, shadows, *lightMaterial);
    lightBuffer = accumulation.buffer;
}

void RenderDeferredShadingLights(CameraRenderLoop& context, const CulledLightList& activeLights, RenderTexture* target,
                                 RenderTexture* normalsTexture, RenderTexture* accumulationTarget,
                                 const LightLayerStencilTable& table, const DeferredShadowState& shadows,
                                 Material& shadingMaterial)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || context.camera == nullptr)
        return;
    if (normalsTexture != nullptr)
        GetGlobalShaderState().properties->SetTexture(PropertyNameToIndex("_CameraNormalsTexture"),
                                                      GetTexEnvTextureForTexture(normalsTexture));
    LightAccumulation accumulation;
    accumulation.buffer = accumulationTarget;
    accumulation.shading = true;
    // The G-buffer targets are active: the lights draw into the accumulation target alone.
    if (accumulationTarget != nullptr)
        BindLightBuffer(accumulationTarget, target);
    DrawLights(context, *device, activeLights, target, accumulation, table, shadows, shadingMaterial);
}

void CleanupDeferredLightMaterial()
{
    if (Material* material = LightMaterial())
        DestroySingleObject(material);
    gLightMaterial = InstanceID();
    gDefaultSpotCookie = InstanceID();
}

namespace
{
// At runtime stop, with the engine's other hidden materials, so no stale identifier outlives the run.
StaticInitCleanupRegistration gMaterialCleanup(nullptr, [](void*) { CleanupDeferredLightMaterial(); }, 100);
} // namespace
