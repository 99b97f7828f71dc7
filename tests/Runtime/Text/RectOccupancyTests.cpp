#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Text/RectOccupancy.h"

namespace
{
struct Box
{
    int x, y, width, height;
};

bool Overlaps(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The boxes as given and mirrored across the diagonal, so that word edges are crossed along
// both axes whichever way the mask keeps its words.
std::vector<std::vector<Box>> BothWays(const std::vector<Box>& boxes)
{
    std::vector<Box> mirrored;
    for (const Box& box : boxes)
        mirrored.push_back(Box{box.y, box.x, box.height, box.width});
    return {boxes, mirrored};
}

// Placed rectangles across word edges (63/64, 127/128) and the block's far edge, asked about
// by every rectangle of a grid of sizes and places: the mask answers as the overlap rule does.
TEST(RectOccupancyTest, AnswersAsThePairwiseOverlapRule)
{
    const int size = 200;
    for (const std::vector<Box>& placed :
         BothWays({{60, 0, 8, 5}, {0, 10, 64, 3}, {64, 20, 64, 2}, {127, 30, 2, 9}, {190, 190, 10, 10}}))
    {
        RectOccupancy mask;
        mask.Reset(size);
        for (const Box& box : placed)
            mask.Mark(box.x, box.y, box.width, box.height);
        for (int w : {1, 3, 4, 63, 64, 65, 130})
            for (int h : {1, 3, 4, 63, 64, 65, 130})
                for (int y = 0; y + h <= size; y += 3)
                    for (int x = 0; x + w <= size; x += 5)
                    {
                        bool expected = false;
                        for (const Box& box : placed)
                            expected = expected || Overlaps(box, Box{x, y, w, h});
                        ASSERT_EQ(mask.AnyTaken(x, y, w, h), expected) << x << "," << y << " " << w << "x" << h;
                    }
    }
}

// A free rectangle slides left, then up, exactly as far as stepping one texel at a time while
// the whole rectangle stays free would take it, stopping at 1; also when the slide up starts
// from what the free test read.
TEST(RectOccupancyTest, SlidesAsFarAsSteppingWhileFree)
{
    const int size = 200;
    for (const std::vector<Box>& placed :
         BothWays({{0, 0, 70, 6}, {100, 0, 3, 40}, {5, 50, 1, 1}, {130, 70, 64, 1}, {0, 120, 200, 2}}))
    {
        RectOccupancy mask;
        mask.Reset(size);
        for (const Box& box : placed)
            mask.Mark(box.x, box.y, box.width, box.height);
        int slid = 0;
        for (int w : {1, 5, 7, 40, 64, 70, 130})
            for (int h : {1, 5, 7, 40, 64, 70, 130})
                for (int y = 0; y + h <= size; y += 7)
                    for (int x = 0; x + w <= size; x += 11)
                    {
                        uint64_t bandAbove = 0x5a5a5a5a5a5a5a5aull;
                        if (mask.AnyTaken(x, y, w, h, &bandAbove))
                            continue;
                        int left = x;
                        while (left - 1 >= 1 && !mask.AnyTaken(left - 1, y, w, h))
                            --left;
                        int up = y;
                        while (up - 1 >= 1 && !mask.AnyTaken(left, up - 1, w, h))
                            --up;
                        ASSERT_EQ(mask.SlideLeft(x, y, h, 1), left) << x << "," << y << " " << w << "x" << h;
                        ASSERT_EQ(mask.SlideUp(left, y, w, 1), up) << x << "," << y << " " << w << "x" << h;
                        // What the free test read above the rectangle answers as reading it again.
                        if (left == x)
                        {
                            ASSERT_EQ(mask.SlideUp(x, y, w, 1, &bandAbove), up) << x << "," << y << " " << w << "x" << h;
                        }
                        slid += left != x || up != y;
                    }
        EXPECT_GT(slid, 100);
    }
}

TEST(RectOccupancyTest, MarksOnlyTheBlockAndResetEmpties)
{
    RectOccupancy mask;
    mask.Reset(64);
    mask.Mark(60, 60, 10, 10);
    EXPECT_TRUE(mask.AnyTaken(63, 63, 1, 1));
    EXPECT_FALSE(mask.AnyTaken(0, 0, 60, 60));
    mask.Reset(128);
    EXPECT_EQ(mask.GetSize(), 128);
    EXPECT_FALSE(mask.AnyTaken(0, 0, 128, 128));
}
} // namespace
