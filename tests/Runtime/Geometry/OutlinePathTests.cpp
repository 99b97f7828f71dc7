#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Geometry/OutlinePath.h"
#include "tests/Runtime/Geometry/OutlineTestHelpers.h"

using GeometryTest::ShoelaceArea;

namespace
{
struct P
{
    float x, y;
};

OutlineVertices Vertices(const std::vector<P>& points)
{
    OutlineVertices v;
    for (const P& p : points)
    {
        OutlineVertex o;
        o.x = p.x;
        o.y = p.y;
        v.push_back(o);
    }
    return v;
}

// The unit-step contour around a w x h block of pixels at the origin, as tracing gives it.
OutlineVertices BlockContour(int w, int h)
{
    std::vector<P> p;
    for (int x = 0; x < w; ++x)
        p.push_back({float(x), 0});
    for (int y = 0; y < h; ++y)
        p.push_back({float(w), float(y)});
    for (int x = w; x > 0; --x)
        p.push_back({float(x), float(h)});
    for (int y = h; y > 0; --y)
        p.push_back({0, float(y)});
    return Vertices(p);
}

// The same polygon the other way round, still starting at vertex 0.
OutlineVertices Reversed(const OutlineVertices& v)
{
    OutlineVertices r;
    r.push_back(v[0]);
    for (size_t i = v.size() - 1; i > 0; --i)
        r.push_back(v[i]);
    return r;
}

// A star of 2 * points corners around (cx, cy), counter-clockwise (positive shoelace area).
OutlineVertices Star(int points, float outer, float inner, float cx, float cy)
{
    std::vector<P> p;
    for (int i = 0; i < points * 2; ++i)
    {
        const float a = 3.14159265f * float(i) / float(points);
        const float r = (i % 2) ? inner : outer;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Vertices(p);
}

// Inside or within tolerance of the boundary of a simple polygon.
bool Encloses(const OutlineVertices& polygon, float x, float y, float tolerance)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const OutlineVertex& a = polygon[i];
        const OutlineVertex& b = polygon[j];
        const float abx = b.x - a.x, aby = b.y - a.y;
        const float len2 = abx * abx + aby * aby;
        float t = len2 > 0 ? ((x - a.x) * abx + (y - a.y) * aby) / len2 : 0.0f;
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        const float dx = a.x + abx * t - x, dy = a.y + aby * t - y;
        if (dx * dx + dy * dy <= tolerance * tolerance)
            return true;
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace

TEST(OutlinePath, DirectionCodes)
{
    const OutlineVertex o = Vertices({{5, 5}})[0];
    struct Case
    {
        P to;
        int code;
    };
    const Case cases[] = {{{6, 5}, 1}, {{6, 6}, 2}, {{5, 6}, 3}, {{4, 6}, 4}, {{4, 5}, 5},
                          {{4, 4}, 6}, {{5, 4}, 7}, {{6, 4}, 0}, {{5, 5}, -1}, {{9, 5.5f}, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(ContourDirectionCode(o, Vertices({c.to})[0]), c.code) << c.to.x << "," << c.to.y;
}

TEST(OutlinePath, BlockContourReducesToFourCornersMovedOutwards)
{
    OutlinePath path;
    path.Construct(BlockContour(3, 3), 3, 3, OutlinePath::kOuter, 9.0f, 1.0f);
    const OutlineVertices& v = path.GetVertices();
    ASSERT_EQ(v.size(), 4u);
    const float d = 1.0f / std::sqrt(2.0f);
    const P expected[4] = {{3 + d, -d}, {3 + d, 3 + d}, {-d, 3 + d}, {-d, -d}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(std::hypot(v[i].normalX, v[i].normalY), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(v[1].y - v[0].y, 3.0f + std::sqrt(2.0f), 1e-5f);
    // Bounds are clamped to the image.
    EXPECT_EQ(path.GetBounds()[0], 0.0f);
    EXPECT_EQ(path.GetBounds()[1], 0.0f);
    EXPECT_EQ(path.GetBounds()[2], 3.0f);
    EXPECT_EQ(path.GetBounds()[3], 3.0f);
    EXPECT_EQ(path.GetTracedVertices().size(), 4u);
    EXPECT_EQ(path.GetArea(), 9.0f);
    EXPECT_EQ(path.GetSign(), '+');
}

TEST(OutlinePath, ChainsKeepOnlyVerticesOffTheChord)
{
    struct Case
    {
        const char* name;
        std::vector<P> points;
        std::vector<int32_t> kept;
    };
    const Case cases[] = {
        {"alternating steps within the threshold", {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, {4}},
        {"a vertex sticking out", {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 0}}, {1, 2, 3, 4}},
        {"adjacent ends", {{0, 0}, {1, 0}, {5, 5}}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const OutlineVertices v = Vertices(c.points);
        dynamic_array<int32_t> kept;
        SimplifyChain(v, 0, c.name[1] == 'd' ? 1 : int(v.size()) - 1, kept);
        ASSERT_EQ(kept.size(), c.kept.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], c.kept[i]);
    }
}

TEST(OutlinePath, FittingKeepsTheBudget)
{
    OutlinePath path;
    path.Construct(Star(8, 20, 8, 25, 25), 50, 50, OutlinePath::kOuter, 1000.0f, 0.0f);
    const int n = int(path.GetTracedVertices().size());
    ASSERT_EQ(n, 16);
    struct Case
    {
        float s;
        int count;
    };
    const Case cases[] = {{0.0f, 16}, {-0.5f, 16}, {0.5f, 8}, {0.75f, 4}, {1.0f, 4}, {3.0f, 4}};
    for (const Case& c : cases)
    {
        path.Simplify(c.s, 0);
        const OutlineVertices& v = path.GetVertices();
        ASSERT_EQ(int(v.size()), c.count) << c.s;
        // Kept vertices are traced ones, in their order.
        size_t t = 0;
        for (const OutlineVertex& kept : v)
        {
            while (t < path.GetTracedVertices().size() &&
                   (path.GetTracedVertices()[t].x != kept.x || path.GetTracedVertices()[t].y != kept.y))
                ++t;
            EXPECT_LT(t, path.GetTracedVertices().size()) << c.s;
        }
    }
    // Every simplification starts again from the traced copy.
    path.Simplify(1.0f, 0);
    path.Simplify(0.0f, 0);
    EXPECT_EQ(int(path.GetVertices().size()), n);
}

TEST(OutlinePath, ShapeEnclosingSimplificationEnclosesTheTracedShape)
{
    struct Case
    {
        const char* name;
        OutlineVertices contour;
        float s;
    };
    const Case cases[] = {
        {"star, fewest", Star(6, 20, 10, 25, 25), 1.0f},
        {"star, half", Star(6, 20, 10, 25, 25), 0.5f},
        {"many-pointed star, fewest", Star(12, 22, 17, 25, 25), 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OutlinePath path;
        path.Construct(c.contour, 50, 50, OutlinePath::kOuter, 100.0f, 0.0f);
        const int n = int(path.GetTracedVertices().size());
        path.Simplify(c.s, OutlinePath::kShapeEnclosing);
        const OutlineVertices& v = path.GetVertices();
        EXPECT_LT(int(v.size()), n);
        EXPECT_GE(ShoelaceArea(v), ShoelaceArea(path.GetTracedVertices()) - 1e-3f);
        for (const OutlineVertex& traced : path.GetTracedVertices())
            EXPECT_TRUE(Encloses(v, traced.x, traced.y, 1e-3f)) << traced.x << "," << traced.y;
        for (const OutlineVertex& p : v)
        {
            EXPECT_GE(p.x, path.GetBounds()[0]);
            EXPECT_LE(p.x, path.GetBounds()[2]);
            EXPECT_GE(p.y, path.GetBounds()[1]);
            EXPECT_LE(p.y, path.GetBounds()[3]);
        }
    }
}

TEST(OutlinePath, ShapeEnclosingRemovesADentDownToFourVertices)
{
    // A square with a dent in its top side: only the dent may go (the corners' neighbours face apart),
    // and with s = 1 the target of 5 ends at 4.
    OutlinePath path;
    path.Construct(Vertices({{0, 0}, {10, 0}, {10, 10}, {5, 9.5f}, {0, 10}}), 10, 10, OutlinePath::kOuter, 97.5f, 0.0f);
    ASSERT_EQ(path.GetTracedVertices().size(), 5u);
    path.Simplify(1.0f, OutlinePath::kShapeEnclosing);
    const OutlineVertices& v = path.GetVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(ShoelaceArea(v), 100.0f, 1e-4f);
    for (const OutlineVertex& p : v)
        EXPECT_TRUE((p.x == 0 || p.x == 10) && (p.y == 0 || p.y == 10)) << p.x << "," << p.y;
}

TEST(OutlinePath, ShapeEnclosingStopsWhenNoVertexCanGo)
{
    // A regular 40-gon: once neighbouring normals face apart no convex vertex may go, so it stops
    // above its target, still enclosing the circle. Marked a hole so that no final clip adds vertices.
    std::vector<P> p;
    for (int i = 0; i < 40; ++i)
    {
        const float a = 6.2831853f * float(i) / 40.0f;
        p.push_back({100 + 40 * std::cos(a), 100 + 40 * std::sin(a)});
    }
    OutlinePath path;
    path.Construct(Vertices(p), 200, 200, OutlinePath::kHole, 5000.0f, 0.0f);
    const size_t traced = path.GetTracedVertices().size();
    ASSERT_GE(traced, 20u);
    path.Simplify(1.0f, OutlinePath::kShapeEnclosing);
    EXPECT_GT(path.GetVertices().size(), 4u);
    EXPECT_LT(path.GetVertices().size(), traced);
    for (const OutlineVertex& t : path.GetTracedVertices())
        EXPECT_TRUE(Encloses(path.GetVertices(), t.x, t.y, 1e-2f));
}

TEST(OutlinePath, OuterPathsAreClippedToTheirBoundsHolesAreNot)
{
    // The block fills the 3 x 3 image; the offset pushes it past the image on every side.
    OutlinePath outer;
    outer.Construct(BlockContour(3, 3), 3, 3, OutlinePath::kOuter, 9.0f, 1.0f);
    outer.Simplify(0.0f, OutlinePath::kShapeEnclosing);
    for (const OutlineVertex& p : outer.GetVertices())
    {
        EXPECT_TRUE(p.x >= 0 && p.x <= 3 && p.y >= 0 && p.y <= 3) << p.x << "," << p.y;
        EXPECT_EQ(p.normalX, 0.0f);
        EXPECT_EQ(p.removalCost, 0.0f);
    }
    EXPECT_NEAR(ShoelaceArea(outer.GetVertices()), 9.0f, 1e-4f);

    // The fitting mode never clips.
    outer.Simplify(0.0f, 0);
    EXPECT_LT(outer.GetVertices()[0].y, 0.0f);

    // A hole reaching past its image keeps its vertices.
    const OutlineVertices hole = Reversed(BlockContour(3, 3));
    OutlinePath holePath;
    holePath.Construct(hole, 2, 2, OutlinePath::kHole, 9.0f, 0.0f);
    holePath.Simplify(0.0f, OutlinePath::kShapeEnclosing);
    float maxX = 0.0f;
    for (const OutlineVertex& p : holePath.GetVertices())
        maxX = std::fmax(maxX, p.x);
    EXPECT_EQ(maxX, 3.0f);
}

TEST(OutlinePath, HoleNormalsPointIntoTheHole)
{
    const OutlineVertices hole = Reversed(BlockContour(4, 4));
    OutlinePath path;
    path.Construct(hole, 10, 10, OutlinePath::kHole, 16.0f, 1.0f);
    ASSERT_EQ(path.GetVertices().size(), 4u);
    // The hole shrinks: every corner moves towards its centre (2, 2).
    for (const OutlineVertex& p : path.GetVertices())
        EXPECT_NEAR(std::hypot(p.x - 2.0f, p.y - 2.0f), 2.0f * std::sqrt(2.0f) - 1.0f, 1e-5f);
    EXPECT_LT(ShoelaceArea(path.GetVertices()), 0.0f);
}

TEST(OutlinePath, ConvexityMarksDents)
{
    // An outer square with a dent at (2, 1).
    OutlineVertices v = Vertices({{0, 0}, {2, 1}, {4, 0}, {4, 4}, {0, 4}});
    for (int i = 0; i < 5; ++i)
        ComputeConvexity(v, i);
    EXPECT_EQ(v[0].convexity, -1);
    EXPECT_EQ(v[1].convexity, 1);
    EXPECT_EQ(v[2].convexity, -1);
    EXPECT_EQ(v[3].convexity, -1);
    // Negative indices count from the end.
    ComputeVertexNormal(v, -1);
    EXPECT_NEAR(v[4].normalX, -1.0f / std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(v[4].normalY, 1.0f / std::sqrt(2.0f), 1e-6f);
}

TEST(OutlinePath, SegmentAgainstThePath)
{
    const OutlineVertices square = Vertices({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    struct Case
    {
        const char* name;
        P a, b;
        bool crosses;
    };
    const Case cases[] = {
        {"inside", {1, 1}, {3, 3}, false},
        {"through one side", {2, 2}, {6, 2}, true},
        {"through the closing edge", {2, 2}, {-1, 2}, true},
        {"diagonal sharing both ends", {0, 0}, {4, 4}, false},
        {"outside", {5, 5}, {6, 6}, false},
        {"along a side (parallel)", {1, 0}, {3, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentIntersectsPath(square, c.a.x, c.a.y, c.b.x, c.b.y), c.crosses) << c.name;
}

TEST(OutlinePath, CleanPathRemovesCollinearVertices)
{
    struct Case
    {
        const char* name;
        std::vector<P> in;
        std::vector<P> out;
    };
    const Case cases[] = {
        {"middle of a side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"within 1e-4", {{0, 0}, {1, 0.00009f}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"beyond 1e-4", {{0, 0}, {1, 0.0002f}, {2, 0}, {2, 2}}, {{0, 0}, {1, 0.0002f}, {2, 0}, {2, 2}}},
        {"vertex 0 on the closing side", {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {"last vertex on the closing side", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"too short to touch", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OutlineVertices v = Vertices(c.in);
        CleanPath(v);
        ASSERT_EQ(v.size(), c.out.size());
        for (size_t i = 0; i < v.size(); ++i)
        {
            EXPECT_EQ(v[i].x, c.out[i].x);
            EXPECT_EQ(v[i].y, c.out[i].y);
        }
    }
}
