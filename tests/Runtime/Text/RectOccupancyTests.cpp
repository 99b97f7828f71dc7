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

// Placed rectangles across word edges (63/64, 127/128) and the block's far edge, asked about
// by every rectangle of a grid of sizes and places: the mask answers as the overlap rule does.
TEST(RectOccupancyTest, AnswersAsThePairwiseOverlapRule)
{
    const int size = 200;
    const std::vector<Box> placed = {{60, 0, 8, 5}, {0, 10, 64, 3}, {64, 20, 64, 2}, {127, 30, 2, 9}, {190, 190, 10, 10}};
    RectOccupancy mask;
    mask.Reset(size);
    for (const Box& box : placed)
        mask.Mark(box.x, box.y, box.width, box.height);
    for (int w : {1, 3, 63, 64, 65, 130})
        for (int h : {1, 4})
            for (int y = 0; y + h <= size; y += 3)
                for (int x = 0; x + w <= size; x += 5)
                {
                    bool expected = false;
                    for (const Box& box : placed)
                        expected = expected || Overlaps(box, Box{x, y, w, h});
                    ASSERT_EQ(mask.AnyTaken(x, y, w, h), expected) << x << "," << y << " " << w << "x" << h;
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
