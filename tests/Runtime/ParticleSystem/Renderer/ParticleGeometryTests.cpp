// Quad corners, stretching, flat squares, sheet tiles, the on-screen size limit and the draw
// order, computed on plain particle arrays.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"

namespace
{
class ParticleGeometryTest : public ::testing::Test
{
protected:
    void Add(const Vector3f& position, float size, float rotation = 0.0f, const Vector3f& velocity = Vector3f(0, 0, 0))
    {
        const size_t i = particles.GetCount();
        particles.Resize(i + 1);
        particles.position[i] = position;
        particles.velocity[i] = velocity;
        particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        particles.rotation[i] = rotation;
        particles.size[i] = size;
        particles.color[i] = ColorRGBA32(10, 20, 30, 40);
        particles.randomSeed[i] = 1;
        particles.startLifetime[i] = 1.0f;
        particles.lifetime[i] = 1.0f;
        renderArrays.Allocate(i + 1, false);
        renderArrays.colors[i] = particles.color[i];
        renderArrays.sizes[i] = size;
    }
    std::vector<ParticleQuadVertex> Generate(const Matrix4x4f& view = Matrix4x4f::identity)
    {
        Matrix4x4f viewToWorld;
        InvertAffineMatrix4x4(view.GetPtr(), viewToWorld.GetPtr());
        ComputeParticleQuadAxes(setup, settings, view, viewToWorld);
        std::vector<ParticleQuadVertex> out(particles.GetCount() * 4);
        GenerateParticleQuads(setup, settings, view, viewToWorld, particles, renderArrays, out.data(), 0,
                              particles.GetCount());
        return out;
    }
    static void ExpectCorner(const ParticleQuadVertex& v, float x, float y, float z)
    {
        EXPECT_NEAR(v.position.x, x, 1e-5f);
        EXPECT_NEAR(v.position.y, y, 1e-5f);
        EXPECT_NEAR(v.position.z, z, 1e-5f);
    }

    ParticleArrays particles;
    ParticleRenderArrays renderArrays;
    ParticleQuadSetup setup;
    ParticleRendererSettings settings;
};

TEST_F(ParticleGeometryTest, ACameraFacingSquareOfSizeTwoHasCornersAtOneAndTurnsClockwise)
{
    Add(Vector3f(0, 0, -5), 2.0f);
    Add(Vector3f(0, 0, -5), 2.0f, 1.5707964f);
    const std::vector<ParticleQuadVertex> quads = Generate();
    ExpectCorner(quads[0], -1, 1, -5);
    ExpectCorner(quads[1], 1, 1, -5);
    ExpectCorner(quads[2], 1, -1, -5);
    ExpectCorner(quads[3], -1, -1, -5);
    ExpectCorner(quads[4], 1, 1, -5);
    ExpectCorner(quads[5], 1, -1, -5);
    // Colour unchanged, corners' texture coordinates without a sheet, tangent the same.
    EXPECT_EQ(quads[0].color.r, 10);
    EXPECT_EQ(quads[0].color.a, 40);
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(quads[k].u, u[k]);
        EXPECT_EQ(quads[k].v, v[k]);
        EXPECT_EQ(quads[k].nextU, u[k]);
        EXPECT_EQ(quads[k].nextV, v[k]);
        EXPECT_EQ(quads[k].blend, 0.0f);
    }
}

TEST_F(ParticleGeometryTest, NormalsFaceTheCameraAtOneAndPointThroughTheCornersAtZero)
{
    Add(Vector3f(0, 0, -5), 2.0f);
    settings.normalDirection = 1.0f;
    std::vector<ParticleQuadVertex> quads = Generate();
    EXPECT_NEAR(quads[0].normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(quads[0].normal.z, 1.0f, 1e-5f);
    settings.normalDirection = 0.0f;
    quads = Generate();
    EXPECT_NEAR(quads[0].normal.x, -0.7071068f, 1e-4f);
    EXPECT_NEAR(quads[0].normal.y, 0.7071068f, 1e-4f);
    EXPECT_NEAR(quads[0].normal.z, 0.0f, 1e-4f);
}

TEST_F(ParticleGeometryTest, StretchedQuadsAreLengthScaleTimesSizeLongAndRestingOnesVanish)
{
    settings.renderMode = kParticleRenderStretch;
    settings.velocityScale = 0.0f;
    settings.lengthScale = 2.0f;
    Add(Vector3f(0, 0, -5), 1.0f, 0.7f, Vector3f(3, 0, 0));
    Add(Vector3f(0, 0, -5), 1.0f, 0.0f, Vector3f(0, 0, 0));
    const std::vector<ParticleQuadVertex> quads = Generate();
    // Head at the particle, tail 2 behind it along the velocity, 1 wide.
    EXPECT_NEAR(Magnitude(quads[0].position - quads[1].position), 2.0f, 1e-4f);
    EXPECT_NEAR(Magnitude(quads[0].position - quads[3].position), 1.0f, 1e-4f);
    EXPECT_NEAR(quads[1].position.x, -2.0f, 1e-4f);
    for (int k = 4; k < 8; ++k)
        ExpectCorner(quads[size_t(k)], k == 4 || k == 5 ? 0.5f : -0.5f, 0, -5);
    // The resting quad has no area: its corners lie on one line.
    EXPECT_NEAR(Magnitude(Cross(quads[5].position - quads[4].position, quads[7].position - quads[4].position)), 0.0f,
                1e-5f);
}

TEST_F(ParticleGeometryTest, HorizontalSquaresLieOnTheWorldsDiagonalsAtDistanceHalfTheSize)
{
    settings.renderMode = kParticleRenderHorizontalBillboard;
    Add(Vector3f(0, 0, 0), 2.0f);
    const std::vector<ParticleQuadVertex> quads = Generate();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(quads[size_t(k)].position.y, 0.0f, 1e-5f) << k;
        EXPECT_NEAR(std::fabs(quads[size_t(k)].position.x), 0.7071068f, 1e-5f) << k;
        EXPECT_NEAR(std::fabs(quads[size_t(k)].position.z), 0.7071068f, 1e-5f) << k;
    }
    // Normal of the square: world up.
    EXPECT_NEAR(std::fabs(quads[0].normal.y), 1.0f, 1e-5f);
}

TEST_F(ParticleGeometryTest, VerticalSquaresStandUprightAndSeenFromAboveHaveNoArea)
{
    settings.renderMode = kParticleRenderVerticalBillboard;
    Add(Vector3f(0, 0, -4), 2.0f);
    std::vector<ParticleQuadVertex> quads = Generate();
    // From a camera looking down -z the square stands in the view's x-y plane.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(quads[size_t(k)].position.z, -4.0f, 1e-5f) << k;
    EXPECT_NEAR(Magnitude(quads[0].position - quads[2].position), 2.0f, 1e-4f);
    // A camera looking straight down: the backward axis is world up.
    Matrix4x4f down;
    down.SetAxisRows(Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0));
    quads = Generate(down);
    EXPECT_NEAR(Magnitude(Cross(quads[1].position - quads[0].position, quads[3].position - quads[0].position)), 0.0f,
                1e-5f);
}

TEST_F(ParticleGeometryTest, SheetTilesCountRowsFromTheTopAndTheNextTileIsNotWrapped)
{
    struct Case
    {
        float value;
        float uLeft, uRight, vTop, vBottom, blend, nextULeft, nextVTop;
    };
    const Case cases[] = {
        {0.3f, 0.5f, 0.75f, 1.0f, 0.5f, 0.4f, 0.75f, 1.0f},
        // 1.0 is never produced by the module: frame 8 and 9, beyond the last row.
        {1.0f, 0.0f, 0.25f, 0.0f, -0.5f, 0.0f, 0.25f, 0.0f},
    };
    SetParticleSheetTiles(setup, 4, 2);
    setup.hasSheetFrames = true;
    Add(Vector3f(0, 0, -1), 1.0f);
    renderArrays.Allocate(1, true);
    for (const Case& c : cases)
    {
        renderArrays.sheetFrames[0] = c.value;
        const std::vector<ParticleQuadVertex> quads = Generate();
        EXPECT_NEAR(quads[0].u, c.uLeft, 1e-5f) << c.value;
        EXPECT_NEAR(quads[1].u, c.uRight, 1e-5f) << c.value;
        EXPECT_NEAR(quads[0].v, c.vTop, 1e-5f) << c.value;
        EXPECT_NEAR(quads[2].v, c.vBottom, 1e-5f) << c.value;
        EXPECT_NEAR(quads[0].blend, c.blend, 1e-5f) << c.value;
        EXPECT_NEAR(quads[0].nextU, c.nextULeft, 1e-5f) << c.value;
        EXPECT_NEAR(quads[0].nextV, c.nextVTop, 1e-5f) << c.value;
    }
}

TEST_F(ParticleGeometryTest, FarParticlesAreLimitedToTheirShareOfTheViewportAndThoseBehindAreNot)
{
    // A perspective camera 10 wide at its far plane of 100: half the width at depth 100 is 5.
    ComputeParticleSizeLimit(setup, false, 10.0f, 100.0f, 0.5f);
    EXPECT_NEAR(LimitParticleSize(setup, 20.0f, -100.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(LimitParticleSize(setup, 20.0f, -50.0f), 2.5f, 1e-5f);
    EXPECT_EQ(LimitParticleSize(setup, 1.0f, -100.0f), 1.0f);
    EXPECT_EQ(LimitParticleSize(setup, 20.0f, 3.0f), 20.0f);
    ComputeParticleSizeLimit(setup, true, 10.0f, 100.0f, 0.5f);
    EXPECT_EQ(LimitParticleSize(setup, 20.0f, -1.0f), 5.0f);
    EXPECT_EQ(LimitParticleSize(setup, 20.0f, -90.0f), 5.0f);
}

TEST_F(ParticleGeometryTest, SortingOrdersByAgeOrDepthAndMovesRenderValuesAlong)
{
    const float ages[3] = {0.5f, 0.1f, 0.3f};
    for (int i = 0; i < 3; ++i)
    {
        Add(Vector3f(0, 0, -float(i + 1)), float(i + 1));
        particles.lifetime[size_t(i)] = 1.0f - ages[i];
    }
    SortParticles(Matrix4x4f::identity, particles, kParticleSortYoungestFirst, &renderArrays);
    const float expectedAges[3] = {0.1f, 0.3f, 0.5f};
    const float expectedSizes[3] = {2, 3, 1};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(particles.startLifetime[i] - particles.lifetime[i], expectedAges[i], 1e-6f) << i;
        EXPECT_EQ(particles.size[i], expectedSizes[i]) << i;
        EXPECT_EQ(renderArrays.sizes[i], expectedSizes[i]) << i;
    }
    SortParticles(Matrix4x4f::identity, particles, kParticleSortOldestFirst, nullptr);
    EXPECT_EQ(particles.size[0], 1.0f);
    EXPECT_EQ(particles.size[2], 2.0f);
    // Farthest first: view depth is negative in front of the camera.
    SortParticles(Matrix4x4f::identity, particles, kParticleSortDistance, nullptr);
    EXPECT_EQ(particles.position[0].z, -3.0f);
    EXPECT_EQ(particles.position[1].z, -2.0f);
    EXPECT_EQ(particles.position[2].z, -1.0f);
}

TEST(ParticleSortKey, TruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(ParticleSortKey(2.9f), 2);
    EXPECT_EQ(ParticleSortKey(-2.9f), -2);
    EXPECT_EQ(ParticleSortKey(1e20f), 2147483647);
    EXPECT_EQ(ParticleSortKey(-1e20f), -2147483647 - 1);
    EXPECT_EQ(ParticleSortKey(std::nanf("")), 0);
}
} // namespace
