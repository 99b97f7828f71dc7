#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"

namespace
{
constexpr float kDegToRad = 0.0174533f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kSortScale = 40000.0f;

struct SortPair
{
    int32_t key;
    uint32_t index;
};

Vector3f Column(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}

// Texture coordinates of the four corners: the current tile, the next tile and the blend.
struct QuadUVs
{
    float u[4], v[4], nextU[4], nextV[4], blend;
};

void ComputeQuadUVs(const ParticleQuadSetup& setup, const ParticleRenderArrays& renderArrays, size_t i, QuadUVs& out)
{
    if (!setup.hasSheetFrames)
    {
        const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k)
        {
            out.u[k] = out.nextU[k] = u[k];
            out.v[k] = out.nextV[k] = v[k];
        }
        out.blend = 0.0f;
        return;
    }
    const float x = setup.frameCount * renderArrays.sheetFrames[i];
    // A stored or scripted value outside 0..1 must not make the conversion undefined.
    const float clamped = std::clamp(x, 0.0f, 4294967040.0f);
    const uint32_t frame = uint32_t(clamped == clamped ? clamped : 0.0f);
    out.blend = x - float(frame);
    const uint32_t tilesX = uint32_t(std::max(setup.tilesX, 1));
    auto tile = [&](uint32_t index, float* u, float* v) {
        const float left = float(index % tilesX) * setup.tileWidth;
        const float top = 1.0f - float(index / tilesX) * setup.tileHeight;
        u[0] = left, v[0] = top;
        u[1] = left + setup.tileWidth, v[1] = top;
        u[2] = left + setup.tileWidth, v[2] = top - setup.tileHeight;
        u[3] = left, v[3] = top - setup.tileHeight;
    };
    tile(frame, out.u, out.v);
    tile(frame + 1, out.nextU, out.nextV);
}

void WriteCorner(ParticleQuadVertex& out, const Vector3f& position, const Vector3f& normal, ColorRGBA32 color,
                 const QuadUVs& uvs, int k)
{
    out.position = position;
    out.normal = normal;
    out.color = color;
    out.u = uvs.u[k];
    out.v = uvs.v[k];
    out.nextU = uvs.nextU[k];
    out.nextV = uvs.nextV[k];
    out.blend = uvs.blend;
    out.unused = 0.0f;
}

struct QuadContext
{
    const ParticleQuadSetup& setup;
    const ParticleRendererSettings& settings;
    const Matrix4x4f& objectToView;
    const Matrix4x4f& viewToWorld;
    const ParticleArrays& particles;
    const ParticleRenderArrays& renderArrays;

    Vector3f Normal(const Vector3f& viewDirection) const
    {
        return setup.normalBase + viewToWorld.MultiplyVector3(viewDirection) * setup.normalBend;
    }
};

void BillboardQuad(const QuadContext& c, size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = c.objectToView.MultiplyPoint3(c.particles.position[i]);
    const float h = 0.5f * LimitParticleSize(c.setup, c.renderArrays.sizes[i], p.z);
    const float s = std::sin(c.particles.rotation[i]), co = std::cos(c.particles.rotation[i]);
    const Vector3f d0(s - co, s + co, 0.0f), d1(s + co, co - s, 0.0f);
    const Vector3f offsets[4] = {d0, d1, -d0, -d1};
    QuadUVs uvs;
    ComputeQuadUVs(c.setup, c.renderArrays, i, uvs);
    const ColorRGBA32 color = c.renderArrays.colors[i];
    for (int k = 0; k < 4; ++k)
        WriteCorner(out[k], p + offsets[k] * h, c.Normal(offsets[k]), color, uvs, k);
}

void StretchedQuad(const QuadContext& c, size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = c.objectToView.MultiplyPoint3(c.particles.position[i]);
    const Vector3f velocity =
        c.objectToView.MultiplyVector3(c.particles.velocity[i] + c.particles.animatedVelocity[i]) -
        c.setup.cameraVelocity * c.settings.cameraVelocityScale;
    const float size = c.renderArrays.sizes[i];
    Vector3f q = p;
    Vector3f w(1.0f, 0.0f, 0.0f);
    const float speedSq = SqrMagnitude(velocity);
    if (speedSq > 0.00001f)
    {
        const float speed = std::sqrt(speedSq);
        q = p - velocity * (c.settings.velocityScale + c.settings.lengthScale * size / speed);
        const Vector3f n = Cross(q, p);
        const float len = std::sqrt(n.x * n.x + n.y * n.y);
        w = len > 0.0f ? Vector3f(n.x / len, n.y / len, 0.0f) : Vector3f(0, 0, 0);
    }
    const float h = 0.5f * LimitParticleSize(c.setup, size, p.z);
    const Vector3f positions[4] = {p + w * h, q + w * h, q - w * h, p - w * h};
    const Vector3f offsets[4] = {w, w, -w, -w};
    QuadUVs uvs;
    ComputeQuadUVs(c.setup, c.renderArrays, i, uvs);
    const ColorRGBA32 color = c.renderArrays.colors[i];
    for (int k = 0; k < 4; ++k)
        WriteCorner(out[k], positions[k], c.Normal(offsets[k]), color, uvs, k);
}

void AxisQuad(const QuadContext& c, size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = c.objectToView.MultiplyPoint3(c.particles.position[i]);
    const float h = 0.5f * LimitParticleSize(c.setup, c.renderArrays.sizes[i], p.z);
    const float t = c.particles.rotation[i] + kQuarterPi;
    const float ct = std::cos(t), st = std::sin(t);
    const Vector3f d1 = c.setup.axisA * ct + c.setup.axisB * st;
    const Vector3f d2 = c.setup.axisB * ct - c.setup.axisA * st;
    const Vector3f offsets[4] = {d1, d2, -d1, -d2};
    QuadUVs uvs;
    ComputeQuadUVs(c.setup, c.renderArrays, i, uvs);
    const ColorRGBA32 color = c.renderArrays.colors[i];
    for (int k = 0; k < 4; ++k)
        WriteCorner(out[k], p + offsets[k] * h, c.Normal(offsets[k]), color, uvs, k);
}
} // namespace

void ComputeParticleSizeLimit(ParticleQuadSetup& setup, bool orthographic, float farPlaneWidth, float farClip,
                              float maxParticleSize)
{
    const float width = farPlaneWidth * maxParticleSize;
    if (orthographic || !(farClip > 0.0f))
    {
        setup.maxSizeSlope = 0.0f;
        setup.maxSizeBase = width;
        return;
    }
    setup.maxSizeSlope = -width / farClip;
    setup.maxSizeBase = 0.0f;
}

void SetParticleSheetTiles(ParticleQuadSetup& setup, int tilesX, int tilesY)
{
    setup.tilesX = std::max(tilesX, 1);
    setup.tilesY = std::max(tilesY, 1);
    setup.frameCount = float(setup.tilesX) * float(setup.tilesY);
    setup.tileWidth = 1.0f / float(setup.tilesX);
    setup.tileHeight = 1.0f / float(setup.tilesY);
}

void ComputeParticleQuadAxes(ParticleQuadSetup& setup, const ParticleRendererSettings& settings,
                             const Matrix4x4f& view, const Matrix4x4f& viewToWorld)
{
    setup.axisA = view.MultiplyVector3(Vector3f(-1, 0, 0));
    setup.axisB = view.MultiplyVector3(Vector3f(0, 0, 1));
    const Vector3f backward = Column(viewToWorld, 2);
    if (settings.renderMode == kParticleRenderVerticalBillboard)
    {
        setup.axisB = view.MultiplyVector3(Vector3f(0, 1, 0));
        const Vector3f horizontal(backward.z, 0.0f, -backward.x);
        const float len = Magnitude(horizontal);
        setup.axisA = len > 0.00001f ? view.MultiplyVector3(horizontal / len) : Vector3f(0, 0, 0);
    }
    const float theta = settings.normalDirection * 90.0f * kDegToRad;
    const float bend = std::cos(theta), lift = std::sin(theta);
    switch (settings.renderMode)
    {
    case kParticleRenderBillboard:
        setup.normalBend = bend * 0.7071068f;
        setup.normalBase = backward * lift;
        break;
    case kParticleRenderStretch:
        setup.normalBend = bend;
        setup.normalBase = backward * lift;
        break;
    default:
    {
        setup.normalBend = bend;
        const Vector3f n = Cross(setup.axisA, setup.axisB);
        const float len = Magnitude(n);
        setup.normalBase = len > 0.00001f ? viewToWorld.MultiplyVector3(n / len) * lift : Vector3f(0, 0, 0);
        break;
    }
    }
}

float LimitParticleSize(const ParticleQuadSetup& setup, float size, float z)
{
    const float maxSize = setup.maxSizeBase + setup.maxSizeSlope * z;
    return maxSize >= 0.0f && maxSize < size ? maxSize : size;
}

void GenerateParticleQuads(const ParticleQuadSetup& setup, const ParticleRendererSettings& settings,
                           const Matrix4x4f& objectToView, const Matrix4x4f& viewToWorld,
                           const ParticleArrays& particles, const ParticleRenderArrays& renderArrays,
                           ParticleQuadVertex* output, size_t start, size_t end)
{
    void (*generate)(const QuadContext&, size_t, ParticleQuadVertex*) = nullptr;
    switch (settings.renderMode)
    {
    case kParticleRenderBillboard: generate = &BillboardQuad; break;
    case kParticleRenderStretch: generate = &StretchedQuad; break;
    case kParticleRenderHorizontalBillboard:
    case kParticleRenderVerticalBillboard: generate = &AxisQuad; break;
    default: return;
    }
    const QuadContext context{setup, settings, objectToView, viewToWorld, particles, renderArrays};
    for (size_t i = start; i < end; ++i, output += 4)
        generate(context, i, output);
}

int32_t ParticleSortKey(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return int32_t(value);
}

void SortParticles(const Matrix4x4f& m, ParticleArrays& particles, int sortMode, ParticleRenderArrays* renderArrays)
{
    const size_t n = particles.GetCount();
    if (n < 2 || sortMode == kParticleSortNone)
        return;
    dynamic_array<SortPair> keys(kMemTempAlloc);
    keys.resize_uninitialized(n);
    for (size_t i = 0; i < n; ++i)
    {
        float value = 0.0f;
        if (sortMode == kParticleSortDistance)
        {
            const Vector3f& p = particles.position[i];
            value = (m[2] * p.x + m[6] * p.y + m[10] * p.z) * kSortScale;
        }
        else
        {
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            value = age * (sortMode == kParticleSortOldestFirst ? -kSortScale : kSortScale);
        }
        keys[i] = {ParticleSortKey(value), uint32_t(i)};
    }
    std::sort(keys.begin(), keys.end(), [](const SortPair& a, const SortPair& b) { return a.key < b.key; });
    // Move the wanted particle into each position in turn, tracking where every particle is.
    dynamic_array<uint32_t> at(kMemTempAlloc), where(kMemTempAlloc);
    at.resize_uninitialized(n);
    where.resize_uninitialized(n);
    for (size_t i = 0; i < n; ++i)
        at[i] = where[i] = uint32_t(i);
    for (size_t k = 0; k < n; ++k)
    {
        const uint32_t wanted = keys[k].index;
        const uint32_t j = where[wanted];
        if (j == k)
            continue;
        particles.SwapParticles(k, j);
        if (renderArrays != nullptr)
            renderArrays->Swap(k, j);
        const uint32_t displaced = at[k];
        at[j] = displaced;
        where[displaced] = j;
        at[k] = wanted;
        where[wanted] = uint32_t(k);
    }
}
