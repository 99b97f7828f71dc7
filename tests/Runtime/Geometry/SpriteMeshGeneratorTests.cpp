#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "tests/Runtime/Geometry/OutlineTestHelpers.h"

using GeometryTest::ShoelaceArea;

namespace
{
// RGBA pixels whose alpha comes from a function of the pixel; colour bytes are noise the
// generator must ignore.
std::vector<uint8_t> Image(int w, int h, const std::function<uint8_t(int, int)>& alpha)
{
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 37);
            p[1] = uint8_t(y * 91);
            p[2] = 255;
            p[3] = alpha(x, y);
        }
    return pixels;
}

// Opaque except for a transparent square hole [lo, hi) in both axes.
std::vector<uint8_t> Ring(int size, int lo, int hi)
{
    return Image(size, size, [=](int x, int y) { return (x >= lo && x < hi && y >= lo && y < hi) ? 0 : 255; });
}

struct Mesh
{
    dynamic_array<Vector2f> vertices;
    dynamic_array<int32_t> indices;

    float TriangleArea(size_t t) const
    {
        const Vector2f& a = vertices[indices[t * 3]];
        const Vector2f& b = vertices[indices[t * 3 + 1]];
        const Vector2f& c = vertices[indices[t * 3 + 2]];
        return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    float Area() const
    {
        float sum = 0.0f;
        for (size_t t = 0; t < indices.size() / 3; ++t)
            sum += std::fabs(TriangleArea(t));
        return sum;
    }
    bool Covers(float x, float y) const
    {
        for (size_t t = 0; t < indices.size() / 3; ++t)
        {
            const Vector2f& a = vertices[indices[t * 3]];
            const Vector2f& b = vertices[indices[t * 3 + 1]];
            const Vector2f& c = vertices[indices[t * 3 + 2]];
            const float d1 = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            const float d2 = (c.x - b.x) * (y - b.y) - (c.y - b.y) * (x - b.x);
            const float d3 = (a.x - c.x) * (y - c.y) - (a.y - c.y) * (x - c.x);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
            const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos))
                return true;
        }
        return false;
    }
};

Mesh MeshOf(const SpriteMeshGenerator& generator)
{
    Mesh mesh;
    generator.GenerateMesh(mesh.vertices, mesh.indices);
    return mesh;
}

const int kFitting = 0;
const int kEnclosing = OutlinePath::kShapeEnclosing;
} // namespace

TEST(SpriteMeshGenerator, TransparentImagesGiveNothing)
{
    struct Case
    {
        const char* name;
        int w, h;
        uint8_t alpha;
        unsigned tolerance;
        unsigned extrude;
    };
    const Case cases[] = {
        {"fully transparent", 8, 8, 0, 0, 0},
        {"fully transparent, grown by the widest extrude", 4, 4, 0, 0, 32},
        {"alpha equal to the tolerance", 8, 8, 100, 100, 1},
        {"zero width", 0, 8, 255, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> pixels = Image(c.w, c.h, [&](int, int) { return c.alpha; });
        SpriteMeshGenerator generator;
        generator.Generate(pixels.data(), c.w, c.h, 0.0f, c.tolerance, true, c.extrude, 1.0f, kEnclosing);
        EXPECT_EQ(generator.GetPathCount(), 0);
        Rectf rect(1, 2, 3, 4);
        EXPECT_FALSE(generator.GetBoundingRect(rect));
        EXPECT_EQ(rect, Rectf(1, 2, 3, 4));
        Mesh mesh;
        mesh.vertices.push_back(Vector2f(9, 9));
        mesh.indices.push_back(0);
        generator.GenerateMesh(mesh.vertices, mesh.indices);
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.indices.empty());
    }
}

TEST(SpriteMeshGenerator, OpaqueImageIsClippedToItsRectangle)
{
    const std::vector<uint8_t> pixels = Image(6, 4, [](int, int) { return 255; });
    SpriteMeshGenerator generator;
    generator.Generate(pixels.data(), 6, 4, 0.0f, 0, true, 1, 1.0f, kEnclosing);
    ASSERT_EQ(generator.GetPathCount(), 1);
    OutlinePath path;
    ASSERT_TRUE(generator.GetPath(0, path));
    EXPECT_EQ(path.GetSign(), '+');
    EXPECT_EQ(path.GetArea(), 24.0f);
    ASSERT_EQ(path.GetVertices().size(), 4u);
    for (const OutlineVertex& v : path.GetVertices())
        EXPECT_TRUE((v.x == 0 || v.x == 6) && (v.y == 0 || v.y == 4)) << v.x << "," << v.y;
    EXPECT_FLOAT_EQ(ShoelaceArea(path.GetVertices()), 24.0f);
    Rectf rect;
    ASSERT_TRUE(generator.GetBoundingRect(rect));
    EXPECT_EQ(rect, Rectf(0, 0, 6, 4));
    EXPECT_FALSE(generator.GetPath(1, path));
    EXPECT_FALSE(generator.GetPath(-1, path));

    const Mesh mesh = MeshOf(generator);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_FLOAT_EQ(mesh.Area(), 24.0f);
}

TEST(SpriteMeshGenerator, SinglePixelNeedsGrowingToCount)
{
    const std::vector<uint8_t> pixels = Image(7, 7, [](int x, int y) { return (x == 3 && y == 3) ? 255 : 0; });
    SpriteMeshGenerator generator;
    generator.Generate(pixels.data(), 7, 7, 0.0f, 0, true, 0, 1.0f, kFitting);
    EXPECT_EQ(generator.GetPathCount(), 0);

    // Grown by 1: a plus of five pixels, traced as an octagon of area 7.
    generator.Generate(pixels.data(), 7, 7, 0.0f, 0, true, 1, 1.0f, kFitting);
    ASSERT_EQ(generator.GetPathCount(), 1);
    OutlinePath path;
    ASSERT_TRUE(generator.GetPath(0, path));
    EXPECT_EQ(path.GetArea(), 7.0f);
    EXPECT_EQ(path.GetSign(), '+');
}

TEST(SpriteMeshGenerator, HolesAreTracedAsTheyOpen)
{
    struct Case
    {
        const char* name;
        int lo, hi;
        bool detectHoles;
        unsigned extrude;
        float s;
        std::vector<float> areas; // outer first
    };
    const Case cases[] = {
        {"4 x 4 hole", 2, 6, true, 0, 0.0f, {64, 4}},
        {"4 x 4 hole, holes not asked for", 2, 6, false, 0, 0.0f, {64}},
        {"2 x 2 hole traces to nothing", 3, 5, true, 0, 0.0f, {64}},
        {"4 x 4 hole closed down by an extrude of 1", 2, 6, true, 1, 0.0f, {64}},
        {"automatic: hole under a quarter of the image", 2, 6, true, 0, -1.0f, {64}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> pixels = Ring(8, c.lo, c.hi);
        SpriteMeshGenerator generator;
        generator.Generate(pixels.data(), 8, 8, c.s, 0, c.detectHoles, c.extrude, 1.0f, kFitting);
        ASSERT_EQ(generator.GetPathCount(), int(c.areas.size()));
        for (int i = 0; i < generator.GetPathCount(); ++i)
        {
            OutlinePath path;
            ASSERT_TRUE(generator.GetPath(i, path));
            EXPECT_EQ(path.GetArea(), c.areas[i]);
            EXPECT_EQ(path.GetSign(), i == 0 ? '+' : '-');
            // Outer paths run one way round, holes the other.
            if (path.GetVertices().size() >= 3)
            {
                EXPECT_EQ(ShoelaceArea(path.GetTracedVertices()) > 0, i == 0);
            }
            for (const OutlineVertex& v : path.GetVertices())
            {
                EXPECT_EQ(v.x, std::floor(v.x));
                EXPECT_EQ(v.y, std::floor(v.y));
            }
        }
    }

    // Automatic simplification keeps a hole of at least a quarter of the image.
    const std::vector<uint8_t> big = Ring(16, 2, 14);
    SpriteMeshGenerator generator;
    generator.Generate(big.data(), 16, 16, -1.0f, 0, true, 0, 1.0f, kFitting);
    ASSERT_EQ(generator.GetPathCount(), 2);
    OutlinePath hole;
    ASSERT_TRUE(generator.GetPath(1, hole));
    EXPECT_EQ(hole.GetArea(), 100.0f);
}

TEST(SpriteMeshGenerator, RingMeshLeavesTheHoleEmpty)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> pixels;
        int size;
        int mode;
        float holeLo, holeHi; // a square surely inside the transparent hole
        float solidX, solidY; // a point surely in the opaque ring
    };
    const int n = 24;
    const Case cases[] = {
        {"square ring, collider outline", Ring(16, 4, 12), 16, kEnclosing, 6.5f, 9.5f, 2.0f, 8.0f},
        {"square ring, fitted", Ring(16, 4, 12), 16, kFitting, 6.5f, 9.5f, 2.0f, 8.0f},
        {"round ring, fitted",
         Image(n, n,
               [](int x, int y) {
                   const float r = std::hypot(x + 0.5f - 12.0f, y + 0.5f - 12.0f);
                   return uint8_t(r < 11.0f && r > 6.0f ? 255 : 0);
               }),
         n, kFitting, 10.0f, 14.0f, 3.0f, 12.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteMeshGenerator generator;
        generator.Generate(c.pixels.data(), c.size, c.size, 0.0f, 0, true, 0, 1.0f, c.mode);
        ASSERT_EQ(generator.GetPathCount(), 2);
        const Mesh mesh = MeshOf(generator);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (int32_t index : mesh.indices)
            ASSERT_TRUE(index >= 0 && index < int32_t(mesh.vertices.size()));
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
        {
            EXPECT_EQ(mesh.vertices[i].x, std::floor(mesh.vertices[i].x));
            for (size_t j = i + 1; j < mesh.vertices.size(); ++j)
                EXPECT_NE(mesh.vertices[i], mesh.vertices[j]) << "corners shared between triangles are one vertex";
        }
        // The mesh covers the outer path less the hole path.
        OutlinePath outer, hole;
        ASSERT_TRUE(generator.GetPath(0, outer));
        ASSERT_TRUE(generator.GetPath(1, hole));
        EXPECT_NEAR(mesh.Area(), ShoelaceArea(outer.GetVertices()) + ShoelaceArea(hole.GetVertices()), 1e-3f);
        for (float y = c.holeLo; y <= c.holeHi; y += 0.5f)
            for (float x = c.holeLo; x <= c.holeHi; x += 0.5f)
                EXPECT_FALSE(mesh.Covers(x, y)) << x << "," << y;
        EXPECT_TRUE(mesh.Covers(c.solidX, c.solidY));
    }
}

TEST(SpriteMeshGenerator, SimplificationReducesTheRoundOutline)
{
    const int n = 32;
    const std::vector<uint8_t> disc = Image(n, n, [](int x, int y) {
        return uint8_t(std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) < 14.0f ? 255 : 0);
    });
    size_t previous = 1u << 30;
    for (float s : {0.0f, 0.5f, 1.0f})
    {
        SpriteMeshGenerator generator;
        generator.Generate(disc.data(), n, n, s, 0, true, 0, 1.0f, kFitting);
        ASSERT_EQ(generator.GetPathCount(), 1);
        OutlinePath path;
        ASSERT_TRUE(generator.GetPath(0, path));
        EXPECT_LT(path.GetVertices().size(), previous) << s;
        previous = path.GetVertices().size();
    }
    EXPECT_EQ(previous, 4u);

    // Automatic simplification follows the net traced area: a budget of about area * 5 / 12288 for
    // each path, at least 4.
    SpriteMeshGenerator generator;
    generator.Generate(disc.data(), n, n, -1.0f, 0, true, 0, 1.0f, kFitting);
    OutlinePath path;
    ASSERT_TRUE(generator.GetPath(0, path));
    EXPECT_EQ(path.GetVertices().size(), 4u);
}
