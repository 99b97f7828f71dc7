#include "Runtime/GI/ReflectionProbeFiltering.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr int kFilterPoint = 0;
constexpr int kFilterTrilinear = 2;
constexpr int kAllFaces = 63;
// Quads start just inside the far plane and move nearer one step each, so none is rejected.
constexpr float kDepthStep = 1.0f / 65536.0f;

// Per face, the directions at corners (0, 0), (1, 0), (1, 1), (0, 1).
constexpr float kFaceDirections[6][4][3] = {
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},
    {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
};

struct FilterMaterials
{
    InstanceID copy = 0, blur = 0, blend = 0;
    bool named = false;
    FastPropertyName mainTex, texel, level, scale, radius, texA, texB, value;
};

FilterMaterials& Filters()
{
    static FilterMaterials filters;
    if (!filters.named)
    {
        filters.named = true;
        filters.mainTex.Init("_MainTex");
        filters.texel.Init("_Texel");
        filters.level.Init("_Level");
        filters.scale.Init("_Scale");
        filters.radius.Init("_Radius");
        filters.texA.Init("_TexA");
        filters.texB.Init("_TexB");
        filters.value.Init("_value");
    }
    return filters;
}

int MipCount(int size)
{
    int count = 0;
    while ((size >> count) >= 1)
        ++count;
    return count;
}

// Draws the faces of the mask into target's mip, each quad nearer than the last.
void DrawFaces(GfxDevice& device, Material& material, RenderTexture* target, int mip, int faceMask, float& depth)
{
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        DrawCubeFaceQuad(depth, device, material, target, mip, face);
        depth -= kDepthStep;
    }
}

// Ends the frame that a filter began, when it began one.
class FrameScope
{
public:
    explicit FrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~FrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
} // namespace

float ComputeProbeRoughnessLevel(int mip, int lastMip, int size)
{
    if (lastMip <= 0 || (size >> mip) <= 1)
        return 7.0f;
    const float t = float(mip) / float(lastMip);
    const float x = std::pow(t, 1.5f) * 2.0f * float(size);
    int j = 8;
    while (j > 0 && float(1 << j) > x)
        --j;
    const float base = float(1 << j);
    return float(j - 1) + (x - base) / base;
}

void DrawCubeFaceQuad(float depth, GfxDevice& device, Material& material, RenderTexture* target, int mip, int face)
{
    RenderTexture::SetActive(target, mip, face);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
    const ChannelAssigns* channels = material.SetPass(0, GetGlobalShaderState());
    static const float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Table corner order is (0, 0), (1, 0), (1, 1), (0, 1).
    static const int kTableCorner[4] = {0, 3, 2, 1};
    device.ImmediateBegin(kPrimitiveQuads, channels);
    for (int i = 0; i < 4; ++i)
    {
        const float* d = kFaceDirections[face][kTableCorner[i]];
        device.ImmediateTexCoordAll(d[0], d[1], d[2]);
        device.ImmediateVertex(kCorners[i][0], kCorners[i][1], depth);
    }
    device.ImmediateEnd();
}

int ConvolveCubemap(RenderTexture* a, RenderTexture* b, int faceMask, int firstMip, int lastMip, bool finish)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || a == nullptr || b == nullptr || !a->IsCreated())
        return -1;
    FilterMaterials& f = Filters();
    Material* copy = GetHiddenMaterial(f.copy, "Hidden/CubeCopy");
    Material* blur = GetHiddenMaterial(f.blur, "Hidden/CubeBlur");
    if (copy == nullptr || blur == nullptr)
        return -1;
    if (lastMip < 0)
        lastMip = 1 << 30;

    a->SetFilterMode(kFilterPoint);
    b->SetFilterMode(kFilterPoint);
    DeviceMVPMatricesSaver savedMatrices(*device);
    FrameScope frame(*device);

    const int size = a->GetWidth();
    // Without mips there is only the rendered level to keep.
    const int mips = a->GetMipMap() && b->GetMipMap() ? MipCount(size) : 1;
    const int lastIndex = mips - 1;
    float depth = 1.0f - kDepthStep;

    // Each mip is the blur of the one above it, alternating between the two textures.
    float texel = 2.0f / float(size);
    for (int m = 1; m < mips; ++m, texel *= 2.0f)
    {
        if (m < firstMip || m > lastMip)
            continue;
        RenderTexture* source = (m & 1) ? a : b;
        RenderTexture* target = (m & 1) ? b : a;
        blur->SetTexture(f.mainTex.index, source);
        blur->SetFloat(f.texel.index, texel);
        blur->SetFloat(f.scale.index, 1.0f);
        blur->SetFloat(f.radius.index, 3.0f);
        blur->SetFloat(f.level.index, float(m - 1));
        DrawFaces(*device, *blur, target, m, faceMask, depth);
    }
    const bool toTheEnd = lastMip >= lastIndex;
    if (!finish || !toTheEnd)
    {
        // Odd mips were written into b: give them back to a.
        copy->SetTexture(f.mainTex.index, b);
        for (int m = std::max(1, firstMip); m < mips && m <= lastMip; ++m)
        {
            if ((m & 1) == 0)
                continue;
            copy->SetFloat(f.level.index, float(m));
            DrawFaces(*device, *copy, a, m, faceMask, depth);
        }
    }
    else
    {
        // Gather the whole chain in b, then remap roughness into a; mip 0 keeps the render.
        copy->SetTexture(f.mainTex.index, a);
        for (int m = 0; m < mips; ++m)
        {
            if (m >= firstMip && (m & 1) == 1)
                continue;
            copy->SetFloat(f.level.index, float(m));
            DrawFaces(*device, *copy, b, m, faceMask, depth);
        }
        b->SetFilterMode(kFilterTrilinear);
        copy->SetTexture(f.mainTex.index, b);
        for (int m = 1; m <= lastIndex; ++m)
        {
            copy->SetFloat(f.level.index, ComputeProbeRoughnessLevel(m, lastIndex, size));
            DrawFaces(*device, *copy, a, m, faceMask, depth);
        }
    }
    RenderTexture::SetActive(nullptr);
    const bool complete = toTheEnd && (faceMask & 32) != 0;
    if (complete)
        a->SetFilterMode(kFilterTrilinear);
    return complete ? 1 : 0;
}

int BlendCubemap(Texture* a, Texture* b, float value, RenderTexture* target)
{
    GfxDevice* device = ActiveGraphicsDevice();
    FilterMaterials& f = Filters();
    Material* blend = GetHiddenMaterial(f.blend, "Hidden/CubeBlend");
    if (blend == nullptr || device == nullptr || target == nullptr)
        return 0;
    blend->SetTexture(f.texA.index, a);
    blend->SetTexture(f.texB.index, b);
    blend->SetFloat(f.value.index, std::min(1.0f, value));
    DeviceMVPMatricesSaver savedMatrices(*device);
    FrameScope frame(*device);
    const int mips = target->GetMipMap() ? MipCount(target->GetWidth()) : 1;
    for (int m = 0; m < mips; ++m)
    {
        blend->SetFloat(f.level.index, float(m));
        float depth = 1.0f - kDepthStep;
        DrawFaces(*device, *blend, target, m, kAllFaces, depth);
    }
    RenderTexture::SetActive(nullptr);
    return 1;
}

void CleanupReflectionProbeFilterMaterials()
{
    FilterMaterials& f = Filters();
    DestroyHiddenMaterial(f.copy);
    DestroyHiddenMaterial(f.blur);
    DestroyHiddenMaterial(f.blend);
}
