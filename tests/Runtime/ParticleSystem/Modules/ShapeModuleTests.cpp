#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
// n particles at the origin moving along +z at speed 3, shaped by the module.
ParticleArrays Shaped(ShapeModule& shape, size_t n, const Matrix4x4f& matrix = Matrix4x4f::identity)
{
    ParticleArrays particles;
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = Vector3f(0, 0, 0);
        particles.velocity[i] = Vector3f(0, 0, 3);
    }
    ParticleMainSettings settings;
    ParticleRunState state;
    shape.Start(settings, state, particles, matrix, 0);
    return particles;
}
} // namespace

TEST(ShapeModule, ClampsStoredValues)
{
    ShapeModule shape;
    shape.angle = 120.0f;
    shape.radius = 0.0f;
    shape.type = 40;
    shape.placementMode = -2;
    shape.boxX = -1.0f;
    shape.length = std::nanf("");
    shape.arc = 720.0f;
    shape.CheckConsistency();
    EXPECT_EQ(90.0f, shape.angle);
    EXPECT_EQ(0.01f, shape.radius);
    EXPECT_EQ(12, shape.type);
    EXPECT_EQ(0, shape.placementMode);
    EXPECT_EQ(0.0f, shape.boxX);
    EXPECT_EQ(0.0f, shape.length);
    EXPECT_EQ(360.0f, shape.arc);
}

TEST(ShapeModule, ShapesKeepTheirPointsAndSpeed)
{
    struct Case
    {
        int type;
        bool (*inside)(const Vector3f& position, const Vector3f& velocity);
    };
    const Case cases[] = {
        {ShapeModule::kSphereVolume, [](const Vector3f& p, const Vector3f&) { return Magnitude(p) <= 2.0f + 1e-5f; }},
        {ShapeModule::kSphereSurface,
         [](const Vector3f& p, const Vector3f&) { return std::fabs(Magnitude(p) - 2.0f) < 1e-4f; }},
        {ShapeModule::kHemisphereVolume, [](const Vector3f& p, const Vector3f&) { return p.z >= 0.0f; }},
        {ShapeModule::kBoxVolume,
         [](const Vector3f& p, const Vector3f& v) {
             return std::fabs(p.x) <= 0.5f && std::fabs(p.y) <= 1.0f && std::fabs(p.z) <= 1.5f && v.x == 0.0f &&
                    v.y == 0.0f;
         }},
        {ShapeModule::kConeBaseArea,
         [](const Vector3f& p, const Vector3f& v) {
             // 25 degrees off the axis at most.
             return p.z == 0.0f && Magnitude(p) <= 2.0f + 1e-5f && v.z >= 3.0f * std::cos(0.4363324f) - 1e-4f;
         }},
        {ShapeModule::kLineSegment,
         [](const Vector3f& p, const Vector3f& v) {
             return p.y == 0.0f && p.z == 0.0f && std::fabs(p.x) <= 2.0f && std::fabs(v.y - 3.0f) < 1e-5f;
         }},
    };
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.radius = 2.0f;
        shape.boxX = 1.0f;
        shape.boxY = 2.0f;
        shape.boxZ = 3.0f;
        const ParticleArrays p = Shaped(shape, 200);
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            EXPECT_TRUE(c.inside(p.position[i], p.velocity[i])) << "type " << c.type << " particle " << i;
            EXPECT_NEAR(3.0f, Magnitude(p.velocity[i]), 1e-4f) << "the shape turns, the speed stays";
        }
    }
}

TEST(ShapeModule, EmitterMatrixTurnsPositionAndDirection)
{
    ShapeModule shape;
    shape.type = ShapeModule::kLineSegment;
    Matrix4x4f turn;
    turn.SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(1, 1, 1)); // +90 about z
    const ParticleArrays p = Shaped(shape, 20, turn);
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        EXPECT_NEAR(0.0f, p.position[i].x, 1e-5f) << "the line now runs along y";
        EXPECT_NEAR(-3.0f, p.velocity[i].x, 1e-4f) << "and its direction +y turned to -x";
    }
}

TEST(ShapeModule, SameSeedSamePoints)
{
    ParticleMainSettings settings;
    settings.randomSeed = 77;
    ShapeModule a, b;
    a.ResetSeed(settings);
    b.ResetSeed(settings);
    const ParticleArrays pa = Shaped(a, 10), pb = Shaped(b, 10);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(pa.position[i].x, pb.position[i].x);
        EXPECT_EQ(pa.velocity[i].y, pb.velocity[i].y);
    }
}

TEST(ShapeModule, EmissionBoundsOfABox)
{
    ShapeModule shape;
    shape.type = ShapeModule::kBoxVolume;
    shape.boxX = 2.0f;
    shape.boxY = 4.0f;
    shape.boxZ = 6.0f;
    Vector3f lo, hi;
    shape.GetEmissionBounds(Vector3f(1, 1, 1), 1.0f, 10.0f, lo, hi);
    EXPECT_FLOAT_EQ(-1.0f, lo.x);
    EXPECT_FLOAT_EQ(-2.0f, lo.y);
    EXPECT_FLOAT_EQ(-3.0f, lo.z);
    EXPECT_FLOAT_EQ(1.0f, hi.x);
    EXPECT_FLOAT_EQ(2.0f, hi.y);
    EXPECT_FLOAT_EQ(13.0f, hi.z) << "the far distance along +z from the box's top";
}
