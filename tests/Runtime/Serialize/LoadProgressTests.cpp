#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <vector>
#include "Runtime/Serialize/LoadProgress.h"

TEST(LoadProgress, EachStepWritesDoneTimesWeightOverTotal)
{
    struct Case
    {
        float weight;
        float total;
        int steps;
        std::vector<float> written;
    };
    const std::vector<Case> cases = {
        {0.9f, 3, 3, {0.3f, 0.6f, 0.9f}},
        {1.0f, 2, 4, {0.5f, 1.0f, 1.0f, 1.0f}}, // done never passes the total
        {0.5f, 4, 2, {0.125f, 0.25f}},
        {0.9f, 0, 3, {1.0f, 1.0f, 1.0f}}, // nothing to count: complete
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << " total " << c.total);
        std::atomic<float> value{-1.0f};
        LoadProgress progress;
        progress.progress = &value;
        progress.weight = c.weight;
        progress.total = c.total;
        for (int i = 0; i < c.steps; ++i)
        {
            progress.Advance();
            EXPECT_FLOAT_EQ(value.load(), c.written[size_t(i)]) << "step " << i;
        }
        EXPECT_FLOAT_EQ(progress.done, std::min(float(c.steps), c.total));
    }
}

TEST(LoadProgress, WithoutATargetOnlyCounts)
{
    LoadProgress progress;
    progress.total = 2;
    progress.Advance();
    progress.Advance();
    progress.Advance();
    EXPECT_FLOAT_EQ(progress.done, 2.0f);
}
