#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Built-in vectors every object's lightmap place goes into.
constexpr int kVecLightmapST = 59;
constexpr int kVecDynamicLightmapST = 60;

enum
{
    kMaterialRealtimeEmissive = 1,
    kMaterialBakedEmissive = 2,
    kMaterialEmissiveIsBlack = 4,
};

MeshRenderer* InstanceIDToMeshRenderer(InstanceID id)
{
    Object* object = id != 0 ? Object::IDToPointer(id) : nullptr;
    return object != nullptr && object->GetClassID() == ClassID(MeshRenderer) ? static_cast<MeshRenderer*>(object)
                                                                                 : nullptr;
}

void SetGlobalProperties(int mode, int flags)
{
    Veltrace::PropertySheet* globals = GetGlobalShaderState().properties;
    if (globals == nullptr)
        return;
    static const int32_t vertexControl = PropertyNameToIndex("orvex_MetaVertexControl");
    static const int32_t fragmentControl = PropertyNameToIndex("orvex_MetaFragmentControl");
    static const int32_t oneOverBoost = PropertyNameToIndex("orvex_OneOverOutputBoost");
    static const int32_t maxOutput = PropertyNameToIndex("orvex_MaxOutputValue");
    static const int32_t useLinear = PropertyNameToIndex("orvex_UseLinearSpace");
    if (flags & kGIMetaFirstUVSet)
        globals->SetVector(vertexControl, 1.0f, 0.0f, 0.0f, 0.0f);
    else
        globals->SetVector(vertexControl, 0.0f, 1.0f, 0.0f, 0.0f);
    const float x = (flags & kGIMetaAlbedoInEmission) || mode == 0 ? 1.0f : 0.0f;
    const float y = (flags & (kGIMetaRealtimeEmissive | kGIMetaBakedEmissive)) ? 1.0f : 0.0f;
    globals->SetVector(fragmentControl, x, y, 0.0f, 0.0f);
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const float boost = settings ? settings->GetGISettings().m_AlbedoBoost : 1.0f;
    globals->SetFloat(oneOverBoost, boost != 0.0f ? 1.0f / boost : 1.0f);
    globals->SetFloat(maxOutput, 0.97f);
    globals->SetFloat(useLinear, GetActiveColorSpace() == 1 ? 1.0f : 0.0f);
}

bool DrawsInEmission(const Material& material, int flags)
{
    const uint32_t gi = material.GetLightmapFlags();
    if (gi & kMaterialEmissiveIsBlack)
        return false;
    return ((flags & kGIMetaRealtimeEmissive) && (gi & kMaterialRealtimeEmissive)) ||
           ((flags & kGIMetaBakedEmissive) && (gi & kMaterialBakedEmissive));
}

void DrawObjectsWithMetaPass(int flags, const GIMetaObject* objects, int count, int mode)
{
    Material* fallback = GetDefaultMaterial();
    const int fallbackPass = fallback ? FindMetaPass(*fallback) : -1;
    SetGlobalProperties(mode, flags);
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    for (int i = 0; i < count; ++i)
    {
        MeshRenderer* renderer = InstanceIDToMeshRenderer(objects[i].object);
        Mesh* mesh = renderer ? renderer->GetCachedMesh() : nullptr;
        if (renderer == nullptr || mesh == nullptr || renderer->GetMaterialCount() == 0)
            continue;
        const float* st = objects[i].uvScaleOffset;
        builtins.SetVectorParam(kVecLightmapST, Vector4f(st[0], st[1], st[2], st[3]));
        builtins.SetVectorParam(kVecDynamicLightmapST, Vector4f(st[0], st[1], st[2], st[3]));
        for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
        {
            // The renderer's own reference: drawing must not give it a material copy.
            Material* material = renderer->GetMaterialReference(slot).Get();
            int pass = material ? FindMetaPass(*material) : -1;
            if (material == nullptr || pass < 0)
            {
                material = fallback;
                pass = fallbackPass;
            }
            if (material == nullptr || pass < 0)
            {
                LogPrintf("GI: material does not have Meta pass, and could not find default material. Object will "
                          "not be affecting GI.\n");
                continue;
            }
            if (mode == 1 && !DrawsInEmission(*material, flags))
                continue;
            const ChannelAssigns* channels = material->SetPass(pass, GetGlobalShaderState(),
                                                               material->GetShader() ? material->GetShader()->GetActiveSubShaderIndex() : 0);
            if (channels)
                DrawMeshRaw(*channels, *mesh, renderer->GetSubsetIndex(slot), nullptr,
                            renderer->GetAdditionalVertexStreams());
        }
    }
}

bool RenderWithDevice(int mode, int width, int height, const GIMetaObject* objects, int objectCount, int flags,
                      uint8_t* destination, int downsampleSteps, int dilateSteps, bool postProcess,
                      const GIChartMap* chartMap)
{
    GIMetaImage image;
    if (!RenderMetaPass(mode, width, height, objects, objectCount, flags, image))
        return false;
    if (postProcess)
        DilateAndDownsample(image, downsampleSteps, dilateSteps, destination, chartMap);
    else
        std::memcpy(destination, image.texels.data(), size_t(width) * size_t(height) * 4);
    return true;
}

// The chart of an image texel; the map may be coarser than the image (it is laid out like the
// system's texture, the image at a multiple of it).
uint32_t ChartOf(const GIChartMap* chartMap, int x, int y, int width, int height)
{
    const size_t cx = size_t(x) * size_t(chartMap->width) / size_t(width);
    const size_t cy = size_t(y) * size_t(chartMap->height) / size_t(height);
    return chartMap->values[cy * size_t(chartMap->width) + cx];
}

void Dilate(const uint8_t* in, uint8_t* out, int width, int height, const GIChartMap* chartMap)
{
    const bool charts = chartMap && chartMap->values && chartMap->width > 0 && chartMap->height > 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            if (in[at + 3] != 0)
            {
                std::memcpy(out + at, in + at, 4);
                continue;
            }
            const uint32_t chart = charts ? ChartOf(chartMap, x, y, width, height) : 0;
            float sum[3] = {}, alphas = 0.0f;
            float count = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    if (charts && ChartOf(chartMap, nx, ny, width, height) != chart)
                        continue;
                    const uint8_t* n = in + (size_t(ny) * size_t(width) + size_t(nx)) * 4;
                    if (n[3] == 0)
                        continue;
                    const float a = n[3] / 255.0f;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += n[c] / 255.0f * a;
                    alphas += a;
                    count += 1.0f;
                }
            if (count > 0.5f)
            {
                for (int c = 0; c < 3; ++c)
                    out[at + c] = uint8_t(std::min(255.0f, sum[c] / alphas * 255.0f));
                out[at + 3] = uint8_t(std::min(255.0f, alphas / count * 255.0f));
            }
        }
}
} // namespace

int FindMetaPass(Material& material)
{
    Shader* shader = material.GetShader();
    Veltrace::ParsedShader* parsed = shader ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return -1;
    const Veltrace::SubShader& subShader = parsed->GetActiveSubShader();
    int found = -1;
    for (size_t i = 0; i < subShader.passes.size(); ++i)
        if (subShader.passes[i]->state.lightMode == Veltrace::kLightModeMeta)
            found = int(i);
    return found;
}

bool RenderMetaPass(int mode, int width, int height, const GIMetaObject* objects, int objectCount, int flags,
                    GIMetaImage& image)
{
    GfxDevice* device = ActiveGraphicsDevice();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (device == nullptr || pool == nullptr || width <= 0 || height <= 0)
        return false;
    image.width = width;
    image.height = height;
    image.texels.resize_uninitialized(size_t(width) * size_t(height) * 4);
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    RenderTexture* target = pool->GetTempBuffer(width, height, 0, kRTFormatARGB32, 0,
                                                mode == 1 ? kTempBufferReadWriteLinear : kTempBufferReadWriteDefault, 1);
    bool read = false;
    if (target != nullptr)
    {
        RenderTexture* previous = RenderTexture::GetActive();
        RenderTexture::SetActive(target, 0, -1);
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
        {
            DeviceMVPMatricesSaver saved(*device);
            Matrix4x4f projection, identity;
            projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
            identity.SetIdentity();
            device->SetInvertProjectionMatrix(false);
            device->SetProjectionMatrix(projection);
            device->SetViewMatrix(identity);
            device->SetWorldMatrix(identity);
            DrawObjectsWithMetaPass(flags, objects, objectCount, mode);
            // Thin triangles cover the texels they touch too.
            const bool wire = device->GetWireframe();
            device->SetWireframe(true);
            DrawObjectsWithMetaPass(flags, objects, objectCount, mode);
            device->SetWireframe(wire);
            ImageReference view(width, height, width * 4, kTexFormatARGB32, image.texels.data());
            read = device->ReadbackImage(view, RectInt{0, 0, width, height}, 0, 0);
        }
        RenderTexture::SetActive(previous, 0, -1);
        pool->ReleaseTempBuffer(target);
    }
    if (beganFrame)
        device->EndFrame();
    if (target == nullptr)
        return false;
    // A, R, G, B to R, G, B, A.
    for (size_t i = 0; i < image.texels.size(); i += 4)
    {
        const uint8_t a = image.texels[i];
        image.texels[i] = image.texels[i + 1];
        image.texels[i + 1] = image.texels[i + 2];
        image.texels[i + 2] = image.texels[i + 3];
        image.texels[i + 3] = a;
    }
    RenderTexture::SetActive(nullptr, 0, -1);
    return read;
}

void DilateAndDownsample(const GIMetaImage& image, int downsampleSteps, int dilateSteps, uint8_t* destination,
                         const GIChartMap* chartMap)
{
    int width = image.width, height = image.height;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::vector<uint8_t> a(image.texels.data(), image.texels.data() + bytes), b(bytes, 0);
    for (int step = 0; step < dilateSteps; ++step)
    {
        b = a;
        Dilate(a.data(), b.data(), width, height, chartMap);
        a.swap(b);
    }
    for (int step = 0; step < downsampleSteps && width >= 2 && height >= 2; ++step)
    {
        const int w = width / 2, h = height / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    const auto at = [&](int sx, int sy) { return a[(size_t(sy) * size_t(width) + size_t(sx)) * 4 + c]; };
                    b[(size_t(y) * size_t(w) + size_t(x)) * 4 + c] =
                        uint8_t((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4);
                }
        width = w;
        height = h;
        a.swap(b);
    }
    std::memcpy(destination, a.data(), size_t(width) * size_t(height) * 4);
}

bool RenderAlbedo(int width, int height, const GIMetaObject* objects, int objectCount, uint8_t* destination,
                  int downsampleSteps, int dilateSteps, int flags, bool postProcess, const GIChartMap* chartMap)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || device->GetRenderer() == kGfxRendererNull)
    {
        ErrorString("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return RenderWithDevice(0, width, height, objects, objectCount, flags, destination, downsampleSteps, dilateSteps,
                            postProcess, chartMap);
}

bool RenderEmission(int width, int height, const GIMetaObject* objects, int objectCount, uint8_t* destination,
                    int downsampleSteps, int dilateSteps, int flags, bool postProcess, const GIChartMap* chartMap)
{
    return RenderWithDevice(1, width, height, objects, objectCount, flags, destination, downsampleSteps, dilateSteps,
                            postProcess, chartMap);
}
