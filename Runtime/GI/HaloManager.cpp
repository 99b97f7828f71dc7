#include "Runtime/GI/HaloManager.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/LightHaloFlare.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(HaloManager, &HaloManager::InitializeClass, nullptr,
                                          &HaloManager::CleanupClass)

namespace
{
constexpr int kHaloQueue = 3000;
// Position, colour and texture coordinate 0.
constexpr uint32_t kHaloChannelMask = 13;

InstanceID gHaloMaterial = 0;

ColorRGBA32 HaloColor(const Halo& halo, float depth, bool linear)
{
    ColorRGBA32 color = halo.color;
    if (depth > -2.0f * halo.size)
    {
        // Fades out as it nears the camera: 255 at two sizes away, 0 at one.
        const int k = int(std::lround(255.0f * (-depth / halo.size - 1.0f)));
        const uint32_t scale = uint32_t(std::max(k, 0) + 1);
        color = ColorRGBA32(uint8_t((color.r * scale) >> 8), uint8_t((color.g * scale) >> 8),
                            uint8_t((color.b * scale) >> 8), uint8_t((color.a * scale) >> 8));
    }
    if (linear)
        color = ColorRGBA32(GammaToLinearSpaceByte(color.r), GammaToLinearSpaceByte(color.g), GammaToLinearSpaceByte(color.b), color.a);
    return color;
}

Material* HaloMaterial()
{
    return GetHiddenMaterial(gHaloMaterial, "Hidden/Internal-Halo");
}

int HookAddHalo()
{
    HaloManager* manager = GetHaloManagerPtr();
    return manager != nullptr ? manager->AddHalo() : 0;
}

void HookUpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers)
{
    if (HaloManager* manager = GetHaloManagerPtr())
        manager->UpdateHalo(handle, position, color, size, layers);
}

void HookDeleteHalo(int handle)
{
    if (HaloManager* manager = GetHaloManagerPtr())
        manager->DeleteHalo(handle);
}
// The flare hooks stay as they are.
void SetHaloHooks(bool installed)
{
    LightHaloFlareManagers managers = GetLightHaloFlareManagers();
    managers.addHalo = installed ? HookAddHalo : nullptr;
    managers.updateHalo = installed ? HookUpdateHalo : nullptr;
    managers.deleteHalo = installed ? HookDeleteHalo : nullptr;
    SetLightHaloFlareManagers(&managers);
}
} // namespace

int BuildHaloStrip(const Halo* halos, int count, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   bool linearColorSpace, HaloVertex* out)
{
    count = std::min(count, kMaxHalosDrawn);
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const Halo& halo = halos[i];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        if (p.z > -halo.size || (halo.layers & cullingMask) == 0)
            continue;
        const ColorRGBA32 color = HaloColor(halo, p.z, linearColorSpace);
        const float s = halo.size;
        const HaloVertex centre{Vector3f(p.x, p.y, p.z + s * 0.333f), color, {0.5f, 0.5f}};
        const HaloVertex rim[8] = {
            {Vector3f(p.x - s, p.y, p.z), color, {0.0f, 0.5f}},     {Vector3f(p.x - s, p.y - s, p.z), color, {0.0f, 0.0f}},
            {Vector3f(p.x, p.y - s, p.z), color, {0.5f, 0.0f}},     {Vector3f(p.x + s, p.y - s, p.z), color, {1.0f, 0.0f}},
            {Vector3f(p.x + s, p.y, p.z), color, {1.0f, 0.5f}},     {Vector3f(p.x + s, p.y + s, p.z), color, {1.0f, 1.0f}},
            {Vector3f(p.x, p.y + s, p.z), color, {0.5f, 1.0f}},     {Vector3f(p.x - s, p.y + s, p.z), color, {0.0f, 1.0f}},
        };
        // C, C, then rim and centre in turn around the disc back to L, C, C: a fan in the strip,
        // the doubled centres joining halos with degenerate triangles.
        HaloVertex* v = out + size_t(written) * kHaloVerticesPerHalo;
        *v++ = centre;
        for (int r = 0; r < 9; ++r)
        {
            *v++ = centre;
            *v++ = rim[r % 8];
        }
        *v++ = centre;
        *v++ = centre;
        ++written;
    }
    return written;
}

HaloManager::HaloManager(MemoryLabel label) : LevelGameManager(label), m_Halos(kMemRenderer) {}

void HaloManager::InitializeClass()
{
    SetHaloHooks(true);
}

void HaloManager::CleanupClass()
{
    SetHaloHooks(false);
    CleanupHaloMaterial();
}

void HaloManager::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    CameraManager* cameras = GetCameraManagerPtr();
    if (cameras != nullptr && !m_Registered)
    {
        cameras->AddRenderable(this, kHaloQueue);
        m_Registered = true;
    }
}

void HaloManager::CleanupBeforeDelete()
{
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->RemoveRenderable(this);
    m_Registered = false;
    Super::CleanupBeforeDelete();
}

int HaloManager::AddHalo()
{
    Halo halo;
    halo.position = Vector3f(0, 0, 0);
    halo.color = ColorRGBA32(0, 0, 0, 255);
    halo.size = 1.0f;
    halo.layers = 1;
    halo.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers)
{
    for (Halo& halo : m_Halos)
        if (halo.handle == handle)
        {
            halo.position = position;
            halo.color = color;
            halo.size = size;
            halo.layers = layers;
            return;
        }
}

void HaloManager::DeleteHalo(int handle)
{
    for (size_t i = 0; i < m_Halos.size(); ++i)
        if (m_Halos[i].handle == handle)
        {
            for (size_t j = i + 1; j < m_Halos.size(); ++j)
                m_Halos[j - 1] = m_Halos[j];
            m_Halos.pop_back();
            return;
        }
}

void HaloManager::Render(const CameraCullingResults& cullResults, GlobalShaderState& shaderState)
{
    if (m_Halos.empty() || cullResults.replacementShader != nullptr)
        return;
    Material* material = HaloMaterial();
    GfxDevice* device = ActiveGraphicsDevice();
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCameraPtr() : nullptr;
    if (material == nullptr || device == nullptr || camera == nullptr)
        return;
    Shader* shader = material->GetShader();
    if (shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    const int subShader = shader->GetActiveSubShaderIndex();
    const int count = std::min(int(m_Halos.size()), kMaxHalosDrawn);
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    if (!vbo.GetChunk(sizeof(HaloVertex), uint32_t(count * kHaloVerticesPerHalo), 0, kPrimitiveTriangleStrip,
                      &vertices, nullptr) ||
        vertices == nullptr)
        return;
    const int drawn = BuildHaloStrip(m_Halos.data(), count, camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                     IsLinearColorSpaceActive(), static_cast<HaloVertex*>(vertices));
    vbo.ReleaseChunk(uint32_t(drawn * kHaloVerticesPerHalo), 0);

    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f world = device->GetWorldMatrix();
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(Matrix4x4f::identity);
    if (const ChannelAssigns* channels = material->SetPassWithShader(0, shader, shaderState, subShader))
    {
        MeshVertexFormat* format = GetMeshVertexFormatManager().GetFormatForChannelMask(kHaloChannelMask);
        vbo.DrawChunk(*channels, format->GetVertexDeclaration(channels->GetSourceMap() & kHaloChannelMask, nullptr));
    }
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
}

HaloManager* GetHaloManagerPtr()
{
    Object* manager = OptionalManagerByIndex(kHaloManager);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(HaloManager)))
        return nullptr;
    return static_cast<HaloManager*>(manager);
}

void CleanupHaloMaterial()
{
    DestroyHiddenMaterial(gHaloMaterial);
}
