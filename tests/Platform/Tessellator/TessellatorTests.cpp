#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Platform/Tessellator/Tessellator.h"

namespace
{
struct Point
{
    float x, y;
};

struct Piece
{
    std::vector<Point> corners;
};

// Tessellates the contours and answers the pieces; fails the test when the library does.
std::vector<Piece> Tessellate(const std::vector<std::vector<Point>>& contours, int rule, int polySize)
{
    std::vector<Piece> pieces;
    TESStesselator* tess = tessNewTess(nullptr);
    EXPECT_NE(tess, nullptr);
    if (!tess)
        return pieces;
    for (const std::vector<Point>& contour : contours)
        tessAddContour(tess, 2, contour.data(), sizeof(Point), static_cast<int>(contour.size()));
    EXPECT_EQ(tessTesselate(tess, rule, TESS_POLYGONS, polySize, 2, nullptr), 1);
    const TESSreal* vertices = tessGetVertices(tess);
    const TESSindex* elements = tessGetElements(tess);
    const int vertexCount = tessGetVertexCount(tess);
    for (int e = 0; e < tessGetElementCount(tess); ++e)
    {
        Piece piece;
        for (int c = 0; c < polySize; ++c)
        {
            const TESSindex index = elements[e * polySize + c];
            if (index == TESS_UNDEF)
                break;
            EXPECT_LT(index, vertexCount);
            piece.corners.push_back(Point{vertices[index * 2], vertices[index * 2 + 1]});
        }
        pieces.push_back(piece);
    }
    tessDeleteTess(tess);
    return pieces;
}

float SignedArea(const Piece& piece)
{
    float sum = 0.0f;
    const size_t n = piece.corners.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Point& a = piece.corners[i];
        const Point& b = piece.corners[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5f * sum;
}

Point Centroid(const Piece& piece)
{
    Point c{0.0f, 0.0f};
    for (const Point& p : piece.corners)
    {
        c.x += p.x / piece.corners.size();
        c.y += p.y / piece.corners.size();
    }
    return c;
}

std::vector<Point> Square(float lo, float hi, bool counterClockwise)
{
    std::vector<Point> s = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    if (!counterClockwise)
        s = {{lo, lo}, {lo, hi}, {hi, hi}, {hi, lo}};
    return s;
}
} // namespace

TEST(Tessellator, ConvexPentagonIsOnePieceOfFiveCorners)
{
    std::vector<Point> pentagon;
    for (int i = 0; i < 5; ++i)
    {
        const float a = 6.2831853f * i / 5.0f;
        pentagon.push_back(Point{10.0f * std::cos(a), 10.0f * std::sin(a)});
    }
    const std::vector<Piece> pieces = Tessellate({pentagon}, TESS_WINDING_ODD, 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].corners.size(), 5u);
    // Regular pentagon of circumradius 10: area 2.5 * 100 * sin(72 degrees).
    EXPECT_NEAR(std::fabs(SignedArea(pieces[0])), 237.7641f, 1e-2f);
}

TEST(Tessellator, ConcaveShapeSplitsIntoConvexPieces)
{
    // An L of three unit squares: no single convex piece covers it.
    const std::vector<Point> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Piece> pieces = Tessellate({l}, TESS_WINDING_ODD, 8);
    ASSERT_GE(pieces.size(), 2u);
    float area = 0.0f;
    for (const Piece& piece : pieces)
    {
        EXPECT_LE(piece.corners.size(), 8u);
        area += std::fabs(SignedArea(piece));
    }
    EXPECT_NEAR(area, 3.0f, 1e-4f);
}

// A square with a square hole inside it, under each winding rule and orientation of the hole.
TEST(Tessellator, HoleStaysEmptyUnderTheWindingRule)
{
    struct Case
    {
        const char* name;
        int rule;
        bool holeCounterClockwise;
        float expectedArea;
    };
    const Case cases[] = {
        {"odd, hole same way round", TESS_WINDING_ODD, true, 100.0f - 16.0f},
        {"odd, hole reversed", TESS_WINDING_ODD, false, 100.0f - 16.0f},
        {"non-zero, hole reversed", TESS_WINDING_NONZERO, false, 100.0f - 16.0f},
        // Same orientation counts twice inside: non-zero fills the hole.
        {"non-zero, hole same way round", TESS_WINDING_NONZERO, true, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Piece> pieces =
            Tessellate({Square(0, 10, true), Square(3, 7, c.holeCounterClockwise)}, c.rule, 3);
        float area = 0.0f;
        int insideHole = 0;
        for (const Piece& piece : pieces)
        {
            EXPECT_EQ(piece.corners.size(), 3u);
            area += std::fabs(SignedArea(piece));
            const Point centre = Centroid(piece);
            if (centre.x > 3 && centre.x < 7 && centre.y > 3 && centre.y < 7)
                ++insideHole;
        }
        EXPECT_NEAR(area, c.expectedArea, 1e-3f);
        if (c.expectedArea < 100.0f)
        {
            EXPECT_EQ(insideHole, 0);
        }
    }
}
