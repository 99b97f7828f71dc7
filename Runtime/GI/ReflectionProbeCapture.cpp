#include "Runtime/GI/ReflectionProbeCapture.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/ReflectionProbe.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
constexpr int kHiddenFlags = 61;
constexpr int kLinearColorSpace = 1;
constexpr int kCubeDimension = 4;
constexpr int k2DDimension = 2;
constexpr int kAllFaces = 63;
constexpr uint32_t kStandaloneRenderFlags = 2;

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Empties every cull result: a probe without a probe object shows the sky alone.
void CullEverything(const SceneNode*, const AABB*, IndexList& list, void*)
{
    list.count = 0;
}

// Swaps the quality level's shadow distance for the probe's while it renders.
class ShadowDistanceScope
{
public:
    explicit ShadowDistanceScope(float distance)
    {
        m_Settings = GetQualitySettingsPtr();
        if (m_Settings == nullptr)
            return;
        m_Saved = m_Settings->GetShadowDistance();
        m_Settings->SetShadowDistance(distance);
    }
    ~ShadowDistanceScope()
    {
        if (m_Settings != nullptr)
            m_Settings->SetShadowDistance(m_Saved);
    }
    ShadowDistanceScope(const ShadowDistanceScope&) = delete;
    ShadowDistanceScope& operator=(const ShadowDistanceScope&) = delete;

private:
    QualitySettings* m_Settings = nullptr;
    float m_Saved = 0.0f;
};

class ProbeRenderScope
{
public:
    ProbeRenderScope() { BeginReflectionProbeRender(); }
    ~ProbeRenderScope() { EndReflectionProbeRender(); }
    ProbeRenderScope(const ProbeRenderScope&) = delete;
    ProbeRenderScope& operator=(const ProbeRenderScope&) = delete;
};

void ApplyProbeView(Camera& camera, const ReflectionProbe& probe)
{
    camera.SetNear(probe.nearClip);
    camera.SetFar(probe.farClip);
    camera.SetClearFlags(probe.clearFlags);
    // Through 8-bit channels, as the colour is stored.
    const ColorRGBAf c = probe.backgroundColor;
    auto channel = [](float v) { return float(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)) / 255.0f; };
    camera.SetBackgroundColor(ColorRGBAf(channel(c.r), channel(c.g), channel(c.b), 1.0f));
    camera.SetCullingMask(probe.cullingMask);
    camera.SetOcclusionCulling(probe.occlusionCulling);
}

bool RenderCubeProbe(Camera& camera, RenderTexture* target, const ReflectionProbe* probe, int faceMask,
                     bool occlusionCulling)
{
    if (target == nullptr)
        return false;
    target->DiscardContents(faceMask == kAllFaces, true);
    Transform* transform = camera.GetGameObject().GetTransformPtr();
    if (transform != nullptr)
        transform->SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    camera.SetOrthographic(false);
    ProbeRenderScope rendering;
    if (probe == nullptr)
    {
        if (transform != nullptr)
            transform->SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
        camera.SetClearFlags(1);
        camera.SetAspect(1.0f);
        return camera.RenderToCubemap(target, faceMask, CullEverything, nullptr);
    }
    if (transform != nullptr)
        transform->SetPosition(probe->position);
    ShadowDistanceScope shadows(probe->shadowDistance);
    ApplyProbeView(camera, *probe);
    camera.SetAspect(1.0f);
    camera.SetOcclusionCulling(occlusionCulling && probe->occlusionCulling);
    return camera.RenderToCubemap(target, faceMask);
}

bool RenderPlanarProbe(Camera& camera, RenderTexture* target, const ReflectionProbe& probe, bool occlusionCulling)
{
    if (target == nullptr)
        return false;
    // The probe looks back along its facing axis from its near-clip distance in front.
    const Vector3f facing = RotateVectorByQuat(probe.rotation, Vector3f(0.0f, 0.0f, 1.0f));
    const Vector3f up = RotateVectorByQuat(probe.rotation, Vector3f(0.0f, 1.0f, 0.0f));
    Transform* transform = camera.GetGameObject().GetTransformPtr();
    if (transform != nullptr)
    {
        transform->SetPosition(probe.position + facing * probe.nearClip);
        Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
        QuaternionLookRotation(-facing, up, rotation);
        transform->SetRotation(rotation);
    }
    ShadowDistanceScope shadows(probe.shadowDistance);
    ApplyProbeView(camera, probe);
    camera.SetOcclusionCulling(occlusionCulling && probe.occlusionCulling);
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    camera.SetOrthographic(true);
    const float size = std::max(0.01f, probe.scale.y);
    camera.SetOrthographicSize(size);
    camera.SetAspect(std::max(0.01f, probe.scale.x) / size);
    camera.SetTargetTexture(target);
    ProbeRenderScope rendering;
    camera.StandaloneRender(kStandaloneRenderFlags, nullptr, "");
    camera.SetTargetTexture(nullptr);
    return true;
}
} // namespace

Hash128 ComputeProbeTextureKey(const ReflectionProbe& probe)
{
    // The device value is a query that answers false on every device of this engine.
    const uint32_t deviceValue = 0;
    const int32_t type = probe.type, resolution = probe.resolution, colorSpace = GetActiveColorSpace();
    const uint8_t hdr = probe.hdr ? 1 : 0;
    const uint8_t srgb = (colorSpace == kLinearColorSpace && !probe.hdr) ? 1 : 0;
    uint8_t bytes[4 + 4 + 4 + 1 + 4 + 1];
    size_t at = 0;
    auto put = [&](const void* value, size_t size) {
        std::memcpy(bytes + at, value, size);
        at += size;
    };
    put(&deviceValue, 4);
    put(&type, 4);
    put(&resolution, 4);
    put(&hdr, 1);
    put(&colorSpace, 4);
    put(&srgb, 1);
    Hash128 key;
    uint64_t h1 = 0, h2 = 0;
    SpookyHash128(bytes, at, &h1, &h2);
    key.hashData.u64[0] = h1;
    key.hashData.u64[1] = h2;
    return key;
}

RenderTexture* CreateProbeTexture(const ReflectionProbe& probe, const char* name)
{
    Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default);
    if (object == nullptr)
        return nullptr;
    RenderTexture* texture = static_cast<RenderTexture*>(object);
    texture->Reset();
    texture->SetHideFlags(kHiddenFlags);
    texture->SetName(name);
    texture->SetWidth(probe.resolution);
    texture->SetHeight(probe.resolution);
    GfxDevice* device = ActiveGraphicsDevice();
    const RenderTextureFormat format =
        device == nullptr ? kRTFormatARGB32 : (probe.hdr ? device->GetDefaultHDRRTFormat() : device->GetDefaultRTFormat());
    texture->SetColorFormat(format);
    texture->SetDepthFormat(0);
    texture->SetDimension(probe.type == 0 ? kCubeDimension : k2DDimension);
    texture->SetSRGBReadWrite(IsLinear() && !probe.hdr);
    const GraphicsCaps& caps = GetGraphicsCaps();
    texture->SetMipMap(caps.shaderLevel > 20 && caps.hasMipMappedRenderTextures &&
                       !(probe.type == 0 && caps.buggyMipmappedCubemaps));
    texture->SetGenerateMips(false);
    texture->AfterLoad(AfterLoadMode::Default);
    texture->Create();
    return texture;
}

Camera* CreateProbeCamera()
{
    Orvex::GameObject& object = CreateGameObjectWithComponents("Reflection Probes Camera", "Transform", "Camera", nullptr);
    object.SetHideFlags(kHiddenFlags);
    Camera* camera = static_cast<Camera*>(object.GetComponentByClassID(Camera::kClassID));
    if (camera != nullptr)
        camera->SetEnabled(false);
    return camera;
}

bool RenderProbe(Camera& camera, RenderTexture* target, const ReflectionProbe* probe, int faceMask,
                 bool occlusionCulling)
{
    if (probe == nullptr || probe->type == 0)
        return RenderCubeProbe(camera, target, probe, faceMask, occlusionCulling);
    return RenderPlanarProbe(camera, target, *probe, occlusionCulling);
}
