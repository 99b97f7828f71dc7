#include "Runtime/Camera/FlareRendering.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/FlareManager.h"
#include "Runtime/GI/LightHaloFlare.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr float kDirectionalRayLength = 10000.0f;

FlareAssetResolver gResolver = nullptr;
InstanceID gFlareMaterial = 0;

int32_t FlareTextureName()
{
    static const int32_t name = PropertyNameToIndex("_FlareTexture");
    return name;
}

Material* FlareMaterial()
{
    return GetHiddenMaterial(gFlareMaterial, "Hidden/Internal-Flare");
}

VertexDeclaration* FlareDeclaration(const ChannelAssigns& channels)
{
    static MeshVertexFormat* format = nullptr;
    if (format == nullptr)
    {
        VertexChannelsLayout layout;
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
        layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, kChannelFormatFloat, 2};
        format = GetMeshVertexFormatManager().GetOrCreateFormat(layout);
    }
    return format != nullptr ? format->GetVertexDeclaration(channels.GetSourceMap() & format->GetAvailableChannels(),
                                                            nullptr)
                             : nullptr;
}

uint8_t ToByte(float c)
{
    if (!(c > 0.0f))
        return 0;
    return uint8_t(std::lround(std::min(c, 1.0f) * 255.0f));
}

bool InsideViewport(const Vector3f& viewport)
{
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

float DeltaTime()
{
    if (!IsPlaying())
        return 1.0f;
    const TimeSourceInterface* time = GetTimeSource();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

void DrawFlare(FlareAsset& flare, const Vector3f& position, float intensity, const FlareEntry& entry,
               const ChannelAssigns& channels)
{
    if (flare.halfTexel.x == -1.0f)
    {
        const Texture* texture = PPtr<Texture>(flare.texture).Get();
        flare.halfTexel = texture != nullptr
                              ? Vector2f(texture->GetTexelSizeX() * 0.5f, texture->GetTexelSizeY() * 0.5f)
                              : Vector2f(0.0f, 0.0f);
    }
    if (flare.useFog)
    {
        const RenderSettings* settings = GetRenderSettingsPtr();
        if (settings != nullptr)
            intensity *= 1.0f - settings->GetFogAmount(position.z);
    }
    GfxDevice* device = ActiveGraphicsDevice();
    const uint32_t vertexCount = uint32_t(4 * flare.elements.size());
    if (vertexCount == 0)
        return;
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    if (!vbo.GetChunk(sizeof(FlareVertex), vertexCount, 0, kPrimitiveQuads, &vertices, nullptr))
        return;
    BuildFlareQuads(flare, position, intensity, entry.color, IsLinearColorSpaceActive(),
                    static_cast<FlareVertex*>(vertices));
    vbo.ReleaseChunk(vertexCount, 0);
    vbo.DrawChunk(channels, FlareDeclaration(channels));
}

int HookAddFlare()
{
    return GetFlareManager().AddFlare();
}

bool HookIsFlare(InstanceID flare)
{
    return ResolveFlareAsset(flare) != nullptr;
}

void HookUpdateFlare(int handle, InstanceID flare, const Vector3f& position, bool directional, float strength,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t, uint32_t ignoredLayers)
{
    GetFlareManager().UpdateFlare(handle, flare, position, directional, strength, color, fadeSpeed, ignoredLayers);
}

void HookDeleteFlare(int handle)
{
    GetFlareManager().DeleteFlare(handle);
}
} // namespace

void SetFlareAssetResolver(FlareAssetResolver resolver)
{
    gResolver = resolver;
}

FlareAsset* ResolveFlareAsset(InstanceID flare)
{
    return gResolver != nullptr && flare != 0 ? gResolver(flare) : nullptr;
}

FlareImageRect GetFlareImageRect(int32_t layout, int32_t index, const Vector2f& halfTexel)
{
    const float hx = halfTexel.x, hy = halfTexel.y;
    if (layout == 0)
    {
        if (index <= 0)
            return {hx, hy, 1.0f - hx, 0.5f - hy};
        const float col = float((index - 1) & 1), row = float((index - 1) >> 1);
        return {col * 0.5f + hx, 0.5f + row * 0.25f + hy, (col + 1.0f) * 0.5f - hx, 0.5f + (row + 1.0f) * 0.25f - hy};
    }
    if (layout == 1)
    {
        if (index <= 0)
            return {0.0f, 0.0f, 1.0f - hx, 0.5f - hy};
        if (index == 1)
            return {0.0f, 0.5f, 0.5f - hx, 0.75f - hy};
        if (index == 2)
            return {0.0f, 0.75f, 0.5f - hx, 1.0f - hy};
        const float col = float((index - 3) & 1), row = float((index - 3) >> 1);
        return {0.5f + col * 0.25f + hx, 0.5f + row * 0.125f + hy, 0.5f + (col + 1.0f) * 0.25f - hx,
                0.5f + (row + 1.0f) * 0.125f - hy};
    }
    // A negative layout has no images per row; it is read as one.
    const int32_t perRow = std::max(layout - 1, 1);
    const int32_t safeIndex = std::max(index, 0);
    const float n = float(perRow), col = float(safeIndex % perRow), row = float(safeIndex / perRow);
    return {col / n + hx, row / n + hy, (col + 1.0f) / n - hx, (row + 1.0f) / n - hy};
}

float FlareBrightness(float intensity)
{
    if (!(intensity > 0.0f))
        return 0.0f;
    if (intensity <= 0.0031308f)
        return 12.92f * intensity;
    if (intensity < 1.0f)
        return 1.055f * std::pow(intensity, 0.41666f) - 0.055f;
    return std::pow(intensity, 0.4545f);
}

void BuildFlareQuads(const FlareAsset& flare, const Vector3f& p, float intensity, const ColorRGBAf& lightColor,
                     bool linearColorSpace, FlareVertex* output)
{
    Vector2f d(1.0f, 0.0f);
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 0.00001f)
    {
        const float length = std::sqrt(lengthSquared);
        d = Vector2f(p.x / length, p.y / length);
    }
    const float brightness = FlareBrightness(intensity);
    for (const FlareElement& element : flare.elements)
    {
        const FlareImageRect image = GetFlareImageRect(flare.textureLayout, element.imageIndex, flare.halfTexel);
        float s = element.size * p.z * 0.01f;
        if (element.zoom)
            s *= intensity;
        const Vector3f c((1.0f - element.position) * p.x, (1.0f - element.position) * p.y, p.z);
        const float a = element.rotate ? d.y * s * 1.4f : s;
        const float e = element.rotate ? d.x * s * 1.4f : s;
        ColorRGBAf color = element.color;
        if (element.useLightColor)
        {
            color = ColorRGBAf(color.r * lightColor.r, color.g * lightColor.g, color.b * lightColor.b,
                               color.a * lightColor.a);
            if (element.fade)
                color = color * brightness;
        }
        else
            color = color * brightness;
        ColorRGBA32 bytes(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        if (linearColorSpace)
            bytes = ColorRGBA32(GammaToLinearSpaceByte(bytes.r), GammaToLinearSpaceByte(bytes.g), GammaToLinearSpaceByte(bytes.b),
                                bytes.a);
        *output++ = FlareVertex{Vector3f(c.x - e, c.y - a, c.z), bytes, Vector2f(image.uMax, 1.0f - image.vMin)};
        *output++ = FlareVertex{Vector3f(c.x + a, c.y - e, c.z), bytes, Vector2f(image.uMin, 1.0f - image.vMin)};
        *output++ = FlareVertex{Vector3f(c.x + e, c.y + a, c.z), bytes, Vector2f(image.uMin, 1.0f - image.vMax)};
        *output++ = FlareVertex{Vector3f(c.x - a, c.y + e, c.z), bytes, Vector2f(image.uMax, 1.0f - image.vMax)};
    }
}

float ComputeFlareTarget(const Camera& camera, const FlareEntry& entry)
{
    const Vector3f origin = camera.GetPosition();
    Vector3f direction;
    float length;
    if (entry.directional)
    {
        if (!InsideViewport(camera.WorldToViewportPoint(origin + entry.position)))
            return 0.0f;
        direction = -entry.position;
        length = kDirectionalRayLength;
    }
    else
    {
        const Vector3f viewport = camera.WorldToViewportPoint(entry.position);
        if (!(viewport.z < camera.GetFar()) || !InsideViewport(viewport))
            return 0.0f;
        const Vector3f toLight = entry.position - origin;
        length = std::sqrt(toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z);
        direction = length > 0.0f ? toLight * (1.0f / length) : Vector3f(0.0f, 0.0f, 1.0f);
    }
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr || length <= 0.0f)
        return 1.0f;
    RaycastHit hit;
    return raycast->Raycast(origin, direction, length, ~entry.ignoreLayers, hit) ? 0.0f : 1.0f;
}

void UpdateFlareVisibility(const Camera& camera)
{
    FlareManager& manager = GetFlareManager();
    const std::vector<FlareEntry>& entries = manager.GetEntries();
    if (manager.GetVisibility(camera) == nullptr || entries.empty())
        return;
    std::vector<float> targets(entries.size(), 0.0f);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].inUse)
            targets[i] = ComputeFlareTarget(camera, entries[i]);
    manager.StepVisibility(camera, targets, DeltaTime());
}

void RenderFlares(const Camera& camera)
{
    Material* material = FlareMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (shader == nullptr || !HasActiveGraphicsDevice())
        return;
    const int subShader = shader->GetActiveSubShaderIndex();
    UpdateFlareVisibility(camera);
    FlareManager& manager = GetFlareManager();
    const std::vector<float>* visibility = manager.GetVisibility(camera);
    if (visibility == nullptr)
        return;
    GfxDevice* device = ActiveGraphicsDevice();
    const Matrix4x4f world = device->GetWorldMatrix();
    const Matrix4x4f view = device->GetViewMatrix();
    device->SetViewMatrix(Matrix4x4f::identity);
    // The quads are in camera space: the last renderer's world matrix must not move them.
    device->SetWorldMatrix(Matrix4x4f::identity);
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const std::vector<FlareEntry>& entries = manager.GetEntries();
    const Texture* previous = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (size_t i = 0; i < entries.size() && i < visibility->size(); ++i)
    {
        const FlareEntry& entry = entries[i];
        const float value = (*visibility)[i];
        FlareAsset* flare = entry.inUse && value > 0.0f ? ResolveFlareAsset(entry.flare) : nullptr;
        if (flare == nullptr)
            continue;
        const Vector3f position = entry.directional
                                      ? -worldToCamera.MultiplyVector3(entry.position * (2.0f * camera.GetNear()))
                                      : worldToCamera.MultiplyPoint3(entry.position);
        Texture* texture = PPtr<Texture>(flare->texture).Get();
        if (texture == nullptr)
            continue;
        if (texture != previous)
        {
            if (Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties)
                sheet->SetTexture(FlareTextureName(), GetTexEnvTextureForTexture(texture));
            channels = material->SetPassWithShader(0, shader, GetGlobalShaderState(), subShader);
            previous = texture;
        }
        if (channels != nullptr)
            DrawFlare(*flare, position, value * entry.strength, entry, *channels);
    }
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
}

void CleanupFlareMaterial()
{
    DestroyHiddenMaterial(gFlareMaterial);
}

void SetFlareHooks(bool installed)
{
    LightHaloFlareManagers managers = GetLightHaloFlareManagers();
    managers.isFlare = installed ? HookIsFlare : nullptr;
    managers.addFlare = installed ? HookAddFlare : nullptr;
    managers.updateFlare = installed ? HookUpdateFlare : nullptr;
    managers.deleteFlare = installed ? HookDeleteFlare : nullptr;
    SetLightHaloFlareManagers(&managers);
}
