#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
constexpr float kTwoPi = 6.28318530717958647692f;

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v * (1.0f / length) : Vector3f(0, 0, 0);
}

float ClampTo(float v, float lo, float hi)
{
    // NaN lands on the lower bound.
    return v >= lo ? (v <= hi ? v : hi) : lo;
}
} // namespace

ShapeModule::ShapeModule()
    : ParticleSystemModule(true), m_MeshVertices(kMemParticles), m_MeshTriangles(kMemParticles)
{
}

void ShapeModule::AwakeFromLoad(Object* owner, const ParticleMainSettings& settings)
{
    m_MeshUser.Unlink();
    m_MeshUser.user = owner;
    m_MeshCache = m_Mesh.Get();
    if (m_MeshCache != nullptr)
        m_MeshCache->AddUser(m_MeshUser);
    UpdateMeshData();
    ResetSeed(settings);
}

void ShapeModule::ReleaseMesh()
{
    m_MeshUser.Unlink();
    m_MeshCache = nullptr;
}

void ShapeModule::UpdateMeshData()
{
    m_MeshVertices.resize_uninitialized(0);
    m_MeshTriangles.resize_uninitialized(0);
    m_TotalArea = 0.0f;
    Mesh* mesh = m_MeshCache;
    if (mesh == nullptr)
        return;
    if (mesh->GetSubMeshCount() < 1)
    {
        m_MeshCache = nullptr;
        return;
    }
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    if (subMesh.topology != kMeshTopologyTriangles && subMesh.topology != kMeshTopologyTriangleStrip)
    {
        m_MeshCache = nullptr;
        return;
    }
    const uint32_t vertexCount = mesh->HasVertexData() ? mesh->GetVertexCount() : 0;
    StrideIterator<Vector3f> positions =
        mesh->GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    if (vertexCount == 0 || positions.IsNull())
        return;
    StrideIterator<Vector3f> normals = mesh->GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    StrideIterator<ColorRGBA32> colors =
        mesh->GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4);
    m_MeshVertices.resize_uninitialized(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        ShapeVertex& vertex = m_MeshVertices[v];
        vertex.position = positions[v];
        vertex.normal = normals.IsNull() ? Vector3f(0, 0, 0) : normals[v];
        vertex.color = colors.IsNull() ? ColorRGBA32(255, 255, 255, 255) : colors[v];
    }

    // The submesh's indices as a triangle list; a range outside the index bytes gives none.
    const dynamic_array<uint8_t>& bytes = mesh->GetIndexBuffer();
    if (size_t(subMesh.firstByte) + size_t(subMesh.indexCount) * sizeof(uint16_t) > bytes.size())
        return;
    const uint16_t* source = reinterpret_cast<const uint16_t*>(bytes.data() + subMesh.firstByte);
    dynamic_array<uint16_t> list(kMemTempAlloc);
    if (subMesh.topology == kMeshTopologyTriangleStrip)
    {
        const int triangles = CountTrianglesInStrip(source, int(subMesh.indexCount));
        list.resize_uninitialized(size_t(std::max(triangles, 0)) * 3);
        if (triangles > 0)
            ConvertStripToTriangles(source, int(subMesh.indexCount), list.data());
    }
    else
    {
        const size_t count = subMesh.indexCount / 3 * 3;
        list.resize_uninitialized(count);
        std::copy(source, source + count, list.data());
    }
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        ShapeTriangle triangle;
        bool inside = true;
        for (int k = 0; k < 3; ++k)
        {
            triangle.indices[k] = uint16_t(list[t + size_t(k)] + subMesh.baseVertex);
            inside = inside && triangle.indices[k] < vertexCount;
        }
        // An index past the vertices would read outside them when emitting.
        if (!inside)
            continue;
        const Vector3f& a = m_MeshVertices[triangle.indices[0]].position;
        const Vector3f& b = m_MeshVertices[triangle.indices[1]].position;
        const Vector3f& c = m_MeshVertices[triangle.indices[2]].position;
        triangle.area = Magnitude(Cross(b - a, c - a)) * 0.5f;
        m_TotalArea += triangle.area;
        m_MeshTriangles.push_back(triangle);
    }
    std::stable_sort(m_MeshTriangles.begin(), m_MeshTriangles.end(),
                     [](const ShapeTriangle& x, const ShapeTriangle& y) { return x.area > y.area; });
}

bool ShapeModule::MeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color)
{
    if (m_MeshCache == nullptr || m_MeshVertices.empty() || m_MeshTriangles.empty())
        return false;
    if (placementMode == kAtVertex)
    {
        const ShapeVertex& vertex = m_MeshVertices[random.Get() % uint32_t(m_MeshVertices.size())];
        position = vertex.position;
        normal = vertex.normal;
        color = vertex.color;
        return true;
    }
    const float target = (1.0f - Draw()) * m_TotalArea;
    const ShapeTriangle* chosen = &m_MeshTriangles[0];
    float sum = 0.0f;
    for (const ShapeTriangle& triangle : m_MeshTriangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    float b = Draw(), a = Draw();
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    float w[3] = {b, a, c};
    if (placementMode == kOnEdge)
    {
        // The lowest bit picks the edge first-third (1) or second-third (0); the weight of the
        // vertex opposite is split between the edge's ends.
        if ((random.Get() & 1u) != 0)
        {
            w[0] = b + a * 0.5f;
            w[1] = 0.0f;
            w[2] = c + a * 0.5f;
        }
        else
        {
            w[0] = 0.0f;
            w[1] = a + b * 0.5f;
            w[2] = c + b * 0.5f;
        }
    }
    position = Vector3f(0, 0, 0);
    normal = Vector3f(0, 0, 0);
    float rgba[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const ShapeVertex& vertex = m_MeshVertices[chosen->indices[k]];
        position += vertex.position * w[k];
        normal += vertex.normal * w[k];
        const uint8_t channels[4] = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
        for (int ch = 0; ch < 4; ++ch)
            rgba[ch] += float(channels[ch]) / 255.0f * w[k];
    }
    uint8_t out[4];
    for (int ch = 0; ch < 4; ++ch)
    {
        const float v = rgba[ch] > 0.0f ? std::min(rgba[ch], 1.0f) : 0.0f;
        out[ch] = uint8_t(v * 255.0f + 0.5f);
    }
    color = ColorRGBA32(out[0], out[1], out[2], out[3]);
    return true;
}

void ShapeModule::Start(const ParticleMainSettings&, const ParticleRunState& state, ParticleArrays& particles,
                        const Matrix4x4f& emitterMatrix, size_t fromIndex)
{
    const float theta = angle / 360.0f * kTwoPi;
    const float sinT = std::sin(theta), cosT = std::cos(theta);
    const float alpha = arc / 360.0f * kTwoPi;
    auto discPoint = [this](float& x, float& y) {
        const float phi = (1.0f - Draw()) * kTwoPi;
        const float rho = std::sqrt(1.0f - Draw());
        x = rho * std::cos(phi);
        y = rho * std::sin(phi);
    };
    auto rimPoint = [this](float& x, float& y) {
        const float phi = (1.0f - Draw()) * kTwoPi;
        const Vector3f p = NormalizeOrZero(Vector3f(std::cos(phi), std::sin(phi), 0.0f));
        x = p.x;
        y = p.y;
    };
    auto spherePoint = [this](bool volume) {
        const float z = 1.0f - 2.0f * Draw();
        const float phi = (1.0f - Draw()) * kTwoPi;
        const float s = volume ? std::cbrt(Draw()) : 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3f(ring * std::cos(phi), ring * std::sin(phi), z) * (radius * s);
    };
    for (size_t i = fromIndex; i < particles.GetCount(); ++i)
    {
        Vector3f position(0, 0, 0), direction(0, 0, 1);
        bool randomize = randomDirection;
        switch (type)
        {
        case kSphereVolume:
        case kSphereSurface:
        case kHemisphereVolume:
        case kHemisphereSurface:
            position = spherePoint(type == kSphereVolume || type == kHemisphereVolume);
            if (type == kHemisphereVolume || type == kHemisphereSurface)
                position.z = std::fabs(position.z);
            direction = position;
            break;
        case kConeBaseArea:
        case kConeBaseRim:
        {
            float x, y;
            if (type == kConeBaseArea)
                discPoint(x, y);
            else
                rimPoint(x, y);
            position = Vector3f(x, y, 0.0f) * radius;
            if (randomDirection)
                discPoint(x, y);
            direction = Vector3f(sinT * x, sinT * y, cosT);
            randomize = false;
            break;
        }
        case kConeInterior:
        case kConeSide:
        {
            float x, y;
            if (type == kConeInterior)
                discPoint(x, y);
            else
                rimPoint(x, y);
            direction = Vector3f(sinT * x, sinT * y, cosT);
            position = Vector3f(x, y, 0.0f) * radius + NormalizeOrZero(direction) * (length * Draw());
            break;
        }
        case kBoxVolume:
        {
            const float u1 = Draw(), u2 = Draw(), u3 = Draw();
            const float hx = boxX * 0.5f, hy = boxY * 0.5f, hz = boxZ * 0.5f;
            position = Vector3f((1.0f - u1) * hx - u1 * hx, (1.0f - u2) * hy - u2 * hy, (1.0f - u3) * hz - u3 * hz);
            break;
        }
        case kArcArea:
        case kArcRim:
        {
            const float phi = (1.0f - Draw()) * alpha;
            const float r = type == kArcArea ? (1.0f - Draw()) * radius : radius;
            position = Vector3f(r * std::cos(phi), r * std::sin(phi), 0.0f);
            direction = position;
            break;
        }
        case kLineSegment:
        {
            const float u = Draw();
            position = Vector3f((1.0f - u) * radius - u * radius, 0.0f, 0.0f);
            direction = Vector3f(0, 1, 0);
            break;
        }
        case kMeshShape:
        {
            ColorRGBA32 picked;
            // Without mesh data the particle keeps its start values.
            if (!MeshPoint(position, direction, picked))
                continue;
            ApplyToParticle(emitterMatrix, state.emitterScale, particles, i, position, direction, randomize);
            ColorRGBA32& color = particles.color[i];
            color.r = uint8_t((uint32_t(color.r) * (uint32_t(picked.r) + 1)) >> 8);
            color.g = uint8_t((uint32_t(color.g) * (uint32_t(picked.g) + 1)) >> 8);
            color.b = uint8_t((uint32_t(color.b) * (uint32_t(picked.b) + 1)) >> 8);
            color.a = uint8_t((uint32_t(color.a) * (uint32_t(picked.a) + 1)) >> 8);
            continue;
        }
        default:
            continue;
        }
        ApplyToParticle(emitterMatrix, state.emitterScale, particles, i, position, direction, randomize);
    }
}

void ShapeModule::ApplyToParticle(const Matrix4x4f& emitterMatrix, const Vector3f& emitterScale,
                                  ParticleArrays& particles, size_t i, const Vector3f& position, Vector3f direction,
                                  bool randomizeDirection)
{
    if (randomizeDirection)
    {
        const float z = 1.0f - 2.0f * Draw();
        const float phi = (1.0f - Draw()) * kTwoPi;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3f(ring * std::cos(phi), ring * std::sin(phi), z);
    }
    direction = NormalizeOrZero(direction);
    const Vector3f placed = emitterMatrix.MultiplyVector3(Scale(position, emitterScale));
    particles.position[i] += placed;
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emitterMatrix.MultiplyVector3(direction * speed);
    if (particles.UsesAxisOfRotation())
    {
        Vector3f axis = Cross(Vector3f(0, 0, 1), direction);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Cross(Vector3f(0, 0, 1), placed);
        particles.axisOfRotation[i] = SqrMagnitude(axis) <= 0.01f ? Vector3f(0, 1, 0) : NormalizeOrZero(axis);
    }
}

void ShapeModule::GetEmissionBounds(const Vector3f& scale, float a, float b, Vector3f& outMin, Vector3f& outMax) const
{
    const float theta = angle / 360.0f * kTwoPi;
    const float sinT = std::sin(theta), cosT = std::cos(theta);
    Vector3f p0(-radius, -radius, -radius), p1(radius, radius, radius);
    switch (type)
    {
    case kHemisphereVolume:
    case kHemisphereSurface:
        p0.z = 0.0f;
        break;
    case kConeBaseArea:
    case kConeBaseRim:
        p0.z = -0.0f;
        p1.z = 0.0f;
        break;
    case kConeInterior:
    case kConeSide:
    {
        const float reach = radius + length * sinT;
        p0 = Vector3f(-reach, -reach, -0.0f);
        p1 = Vector3f(reach, reach, length * cosT);
        break;
    }
    case kArcArea:
    case kArcRim:
        p0.z = -0.1f;
        p1.z = 0.1f;
        break;
    case kLineSegment:
        p0 = Vector3f(-radius, -0.1f, -0.1f);
        p1 = Vector3f(radius, 0.1f, 0.1f);
        break;
    case kBoxVolume:
        p1 = Vector3f(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f);
        p0 = -p1;
        break;
    case kMeshShape:
        if (m_MeshCache != nullptr)
        {
            const AABB& box = m_MeshCache->GetBounds();
            p0 = box.m_Center - box.m_Extent;
            p1 = box.m_Center + box.m_Extent;
        }
        else
            p0 = p1 = Vector3f(0, 0, 0);
        break;
    default:
        break;
    }
    p0 = Scale(p0, scale);
    p1 = Scale(p1, scale);

    Vector3f d0(-1, -1, -1), d1(1, 1, 1);
    if (randomDirection && type != kConeBaseArea && type != kConeBaseRim)
    {
        a = std::fabs(a);
        b = std::fabs(b);
    }
    else
    {
        switch (type)
        {
        case kHemisphereVolume:
        case kHemisphereSurface:
            d0.z = 0.0f;
            break;
        case kConeBaseArea:
        case kConeBaseRim:
        case kConeInterior:
        case kConeSide:
            d0 = Vector3f(-sinT, -sinT, 0.0f);
            d1 = Vector3f(sinT, sinT, 1.0f);
            break;
        case kBoxVolume:
            d0 = Vector3f(0, 0, 0);
            d1 = Vector3f(0, 0, 1);
            break;
        case kLineSegment:
            d0 = Vector3f(0, 0, 0);
            d1 = Vector3f(0, 1, 0);
            break;
        default:
            break;
        }
    }
    const float* lo0 = &p0.x;
    const float* hi0 = &p1.x;
    const float* dlo = &d0.x;
    const float* dhi = &d1.x;
    float* outLo = &outMin.x;
    float* outHi = &outMax.x;
    for (int k = 0; k < 3; ++k)
    {
        outLo[k] = std::min({lo0[k], lo0[k] + b * dlo[k], a * dlo[k], a * dhi[k]});
        outHi[k] = std::max({hi0[k], hi0[k] + b * dhi[k], a * dlo[k], a * dhi[k]});
    }
}

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, 12);
    placementMode = std::clamp(placementMode, 0, 2);
    angle = ClampTo(angle, 0.0f, 90.0f);
    radius = radius >= 0.01f ? radius : 0.01f;
    length = length > 0.0f ? length : 0.0f;
    boxX = boxX > 0.0f ? boxX : 0.0f;
    boxY = boxY > 0.0f ? boxY : 0.0f;
    boxZ = boxZ > 0.0f ? boxZ : 0.0f;
    arc = ClampTo(arc, 0.0f, 360.0f);
}
