#include <gtest/gtest.h>
#include "Runtime/GI/Polygon2D.h"
#include "Runtime/Graphics/Sprite.h"
#include "tests/Runtime/Graphics/SpriteTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kOutOfBounds[] = "Failed setting path. Index is out of bounds.";

Polygon2D::TPath Path(std::initializer_list<Vector2f> points)
{
    Polygon2D::TPath path;
    for (const Vector2f& p : points)
        path.push_back(p);
    return path;
}

void ExpectPath(const Polygon2D::TPath& path, std::initializer_list<Vector2f> points)
{
    ASSERT_EQ(path.size(), points.size());
    size_t i = 0;
    for (const Vector2f& p : points)
    {
        EXPECT_EQ(path[i].x, p.x) << i;
        EXPECT_EQ(path[i].y, p.y) << i;
        ++i;
    }
}

TEST(Polygon2D, AFreshListIsTheUnitSquare)
{
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    ExpectPath(polygon.GetPath(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
    EXPECT_EQ(polygon.GetPath(0).get_label(), kMemDynamicArray);
    polygon.SetPathCount(3);
    polygon.SetPath(2, Path({{5, 5}}));
    polygon.Reset();
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    ExpectPath(polygon.GetPath(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
}

TEST(Polygon2D, PathCountAddsEmptyPathsAndDropsSurplusOnes)
{
    Polygon2D polygon;
    polygon.SetPathCount(3);
    ASSERT_EQ(polygon.GetPathCount(), 3u);
    ExpectPath(polygon.GetPath(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
    EXPECT_TRUE(polygon.GetPath(1).empty());
    EXPECT_TRUE(polygon.GetPath(2).empty());
    EXPECT_EQ(polygon.GetTotalPointCount(), 4u);
    polygon.SetPathCount(0);
    EXPECT_EQ(polygon.GetPathCount(), 0u);
}

TEST(Polygon2D, SetPathCopiesThePointsAndIndexZeroMakesTheFirstPath)
{
    Polygon2D polygon;
    polygon.SetPathCount(0);
    Polygon2D::TPath points = Path({{0, 0}, {2, 0}, {1, 3}});
    LogCapture log;
    polygon.SetPath(0, points);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    ExpectPath(polygon.GetPath(0), {{0, 0}, {2, 0}, {1, 3}});
    points[0] = Vector2f(9, 9);
    EXPECT_EQ(polygon.GetPath(0)[0].x, 0.0f);
    // Its own storage changes nothing.
    polygon.SetPath(0, polygon.GetPath(0));
    ExpectPath(polygon.GetPath(0), {{0, 0}, {2, 0}, {1, 3}});
    EXPECT_TRUE(log.messages.empty());
}

TEST(Polygon2D, AnIndexOutOfRangeIsReportedAndChangesNothing)
{
    Polygon2D polygon;
    polygon.SetPathCount(2);
    polygon.SetPath(1, Path({{3, 4}}));
    for (int index : {2, -1, 100})
    {
        LogCapture log;
        polygon.SetPath(index, Path({{7, 7}}));
        ASSERT_EQ(log.messages.size(), 1u) << index;
        EXPECT_EQ(log.messages[0], kOutOfBounds);
        ASSERT_EQ(polygon.GetPathCount(), 2u);
        ExpectPath(polygon.GetPath(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
        ExpectPath(polygon.GetPath(1), {{3, 4}});
    }
    // Index 1 on an empty list is out of range too.
    Polygon2D empty;
    empty.SetPathCount(0);
    LogCapture log;
    empty.SetPath(1, Path({{1, 1}}));
    EXPECT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(empty.GetPathCount(), 0u);
}

class Polygon2DFromSprite : public SpriteTest
{
};

TEST_F(Polygon2DFromSprite, TheSpritesOutlineReplacesThePathsAndTheOffsetMovesIt)
{
    Texture2D& texture = NewAlphaTexture(32, 32, [](int x, int y) {
        const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
        return uint8_t(dx * dx + dy * dy <= 144 ? 255 : 0);
    });
    Sprite& sprite = NewSprite();
    Show(sprite, texture, Rectf(0, 0, 32, 32), Vector2f(), 16.0f);
    SpriteOutlinePaths outline;
    sprite.GenerateOutline(0.25f, 200, true, outline, 0);
    ASSERT_EQ(outline.size(), 1u);

    Polygon2D polygon;
    polygon.SetPathCount(4);
    polygon.GenerateFromSprite(&sprite, Vector2f(0, 0), 0.25f, 200, 1);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    ASSERT_EQ(polygon.GetPath(0).size(), outline[0].size());
    for (size_t i = 0; i < outline[0].size(); ++i)
    {
        EXPECT_EQ(polygon.GetPath(0)[i].x, outline[0][i].x);
        EXPECT_EQ(polygon.GetPath(0)[i].y, outline[0][i].y);
    }

    polygon.GenerateFromSprite(&sprite, Vector2f(0.5f, 0), 0.25f, 200, 1);
    ASSERT_EQ(polygon.GetPath(0).size(), outline[0].size());
    for (size_t i = 0; i < outline[0].size(); ++i)
    {
        EXPECT_FLOAT_EQ(polygon.GetPath(0)[i].x, outline[0][i].x + 0.5f);
        EXPECT_EQ(polygon.GetPath(0)[i].y, outline[0][i].y);
    }
}

TEST_F(Polygon2DFromSprite, ASpriteWithoutTextureLeavesNoPathAndNoSpriteLeavesTheList)
{
    Sprite& sprite = NewSprite();
    Polygon2D polygon;
    polygon.GenerateFromSprite(&sprite, Vector2f(1, 1), 0.25f, 200, 1);
    EXPECT_EQ(polygon.GetPathCount(), 0u);
    Polygon2D untouched;
    untouched.GenerateFromSprite(nullptr, Vector2f(1, 1), 0.25f, 200, 1);
    ASSERT_EQ(untouched.GetPathCount(), 1u);
    ExpectPath(untouched.GetPath(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
}
} // namespace
