#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include "Runtime/Text/FreePositionList.h"

namespace
{
typedef FreePositionList::Point Point;

// The packer's corner set as an ordered set with a cursor iterator: the list must walk, take
// and insert exactly as it does.
struct SetModel
{
    std::set<Point> points{Point{0, 0}};
    std::set<Point>::iterator cursor = points.begin();

    void Take(size_t index, const Point& right, const Point& below)
    {
        auto taken = std::next(points.begin(), std::ptrdiff_t(index));
        cursor = std::next(taken);
        points.erase(taken);
        points.insert(right);
        points.insert(below);
    }
    size_t CursorIndex() const { return size_t(std::distance(points.begin(), std::set<Point>::const_iterator(cursor))); }
};

void ExpectSame(const SetModel& model, const FreePositionList& list)
{
    ASSERT_EQ(model.points.size(), list.GetCount());
    size_t i = 0;
    for (const Point& point : model.points)
    {
        EXPECT_EQ(point.x, list.At(i).x) << i;
        EXPECT_EQ(point.y, list.At(i).y) << i;
        ++i;
    }
    EXPECT_EQ(model.CursorIndex(), list.GetCursor());
}

TEST(FreePositionListTest, OrdersBySumThenX)
{
    FreePositionList list;
    list.Reset();
    // (0, 0) taken by a 10 x 12 cell opens (10, 0) and (0, 12): 10 < 12, so (10, 0) comes first.
    list.Take(0, Point{10, 0}, Point{0, 12});
    ASSERT_EQ(2u, list.GetCount());
    EXPECT_EQ(10, list.At(0).x);
    EXPECT_EQ(12, list.At(1).y);
    // The cursor moved to the taken point's successor: the end, new points coming before it.
    EXPECT_EQ(2u, list.GetCursor());
    // Equal sums go to the smaller x.
    list.Take(0, Point{22, 0}, Point{10, 12});
    EXPECT_EQ(0, list.At(0).x);
    EXPECT_EQ(10, list.At(1).x);
    EXPECT_EQ(22, list.At(2).x);
    // (0, 12) followed (10, 0); it stays the cursor's point as (10, 12) comes in after it.
    EXPECT_EQ(0u, list.GetCursor());
}

TEST(FreePositionListTest, TakesAndInsertsAsTheOrderedSetDoes)
{
    // Small cells over short lists, and glyph-sized ones over lists long enough that the
    // corners a placement opens sort far from the one it took.
    struct Case
    {
        int rounds, steps, largestSide;
    };
    const Case cases[] = {{20, 200, 5}, {3, 3000, 60}};
    std::mt19937 random(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.largestSide);
        for (int round = 0; round < c.rounds; ++round)
        {
            SetModel model;
            FreePositionList list;
            list.Reset();
            for (int step = 0; step < c.steps && !model.points.empty(); ++step)
            {
                const size_t index = size_t(random() % model.points.size());
                const Point corner = *std::next(model.points.begin(), std::ptrdiff_t(index));
                // Cells of width or height 0 give back the taken point itself or an existing one;
                // a negative character spacing can make a cell's side negative.
                const int w = int(random() % uint32_t(c.largestSide + 2)) - 1;
                const int h = int(random() % uint32_t(c.largestSide + 2)) - 1;
                model.Take(index, Point{corner.x + w, corner.y}, Point{corner.x, corner.y + h});
                list.Take(index, Point{corner.x + w, corner.y}, Point{corner.x, corner.y + h});
                ExpectSame(model, list);
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST(FreePositionListTest, ResetLeavesTheOrigin)
{
    FreePositionList list;
    list.Reset();
    list.Take(0, Point{3, 0}, Point{0, 3});
    list.Reset();
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_EQ(0, list.At(0).x);
    EXPECT_EQ(0, list.At(0).y);
    EXPECT_EQ(0u, list.GetCursor());
}
} // namespace
