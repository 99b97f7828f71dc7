#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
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

ShapeModule::ShapeModule() : ParticleSystemModule(true) {}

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
        default:
            // Mesh emission needs the mesh's prepared vertices: particles keep their start values.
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
