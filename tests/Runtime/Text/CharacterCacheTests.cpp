#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <tuple>
#include "Runtime/Text/CharacterCache.h"

namespace
{
CharacterInfo Entry(uint32_t index, int32_t size, int32_t style, int frame, float width = 1.0f)
{
    CharacterInfo info;
    info.index = index;
    info.size = size;
    info.style = style;
    info.lastUsedFrame = frame;
    info.width = width;
    return info;
}

TEST(CharacterCacheTest, AnExistingKeyKeepsItsEntry)
{
    CharacterCache cache;
    cache.Insert(Entry(65, 20, 0, 1, 5.0f));
    cache.Insert(Entry(65, 20, 0, 1, 9.0f));
    cache.Insert(Entry(65, 20, 1, 1, 7.0f));
    ASSERT_NE(nullptr, cache.Find(65, 20, 0));
    EXPECT_EQ(5.0f, cache.Find(65, 20, 0)->width);
    EXPECT_EQ(7.0f, cache.Find(65, 20, 1)->width);
    EXPECT_EQ(nullptr, cache.Find(65, 21, 0));
    EXPECT_EQ(2u, cache.GetCount());
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Find(65, 20, 0));
    EXPECT_EQ(0u, cache.GetCount());
    // Every key value, the largest included, is a key like any other.
    cache.Insert(Entry(0xffffffffu, -1, -1, 1));
    EXPECT_NE(nullptr, cache.Find(0xffffffffu, -1, -1));
}

TEST(CharacterCacheTest, UsedEntriesComeInKeyOrder)
{
    CharacterCache cache;
    // Index compared unsigned, then size, then style; entries of other frames are left out.
    cache.Insert(Entry(0x80000000u, 12, 0, 3));
    cache.Insert(Entry(66, 30, 2, 3));
    cache.Insert(Entry(66, 30, 1, 3));
    cache.Insert(Entry(66, 12, 0, 3));
    cache.Insert(Entry(65, 48, 0, 3));
    cache.Insert(Entry(64, 12, 0, 2));
    for (uint32_t i = 300; i < 500; ++i)
        cache.Insert(Entry(i, 20, 0, 4));
    const std::vector<GlyphKey> used = cache.CollectUsedInFrame(3);
    ASSERT_EQ(5u, used.size());
    const CharacterInfo expected[] = {Entry(65, 48, 0, 3), Entry(66, 12, 0, 3), Entry(66, 30, 1, 3),
                                      Entry(66, 30, 2, 3), Entry(0x80000000u, 12, 0, 3)};
    for (size_t i = 0; i < used.size(); ++i)
    {
        EXPECT_EQ(expected[i].index, used[i].index) << i;
        EXPECT_EQ(expected[i].size, used[i].size) << i;
        EXPECT_EQ(expected[i].style, used[i].style) << i;
    }
    EXPECT_EQ(200u, cache.CollectUsedInFrame(4).size());
}
// Entries entered as a refill and the requests after it enter them: a run in key order, then
// runs of their own (one, several, and more runs than are merged); the used keys come in key
// order whatever the runs.
TEST(CharacterCacheTest, UsedEntriesEnteredInRunsComeInKeyOrder)
{
    for (const int runs : {1, 2, 3, 7, 64, 65, 200})
    {
        SCOPED_TRACE(runs);
        CharacterCache cache;
        std::vector<std::tuple<uint32_t, int32_t, int32_t>> expected;
        for (int run = 0; run < runs; ++run)
        {
            // Each run ascends in key order; later runs go back to lower indices.
            for (uint32_t index = uint32_t(run % 5); index < 120; index += 3)
            {
                const int32_t size = 12 + run;
                cache.Insert(Entry(index, size, run % 2, index % 4 == 0 ? 9 : 8));
                if (index % 4 != 0)
                    expected.emplace_back(index, size, run % 2);
            }
        }
        std::sort(expected.begin(), expected.end());
        const std::vector<GlyphKey> used = cache.CollectUsedInFrame(8);
        ASSERT_EQ(expected.size(), used.size());
        for (size_t i = 0; i < used.size(); ++i)
        {
            ASSERT_EQ(std::get<0>(expected[i]), used[i].index) << i;
            ASSERT_EQ(std::get<1>(expected[i]), used[i].size) << i;
            ASSERT_EQ(std::get<2>(expected[i]), used[i].style) << i;
        }
    }
}

// Sizes and styles near the edges of what one 64-bit order number holds, alone and mixed with
// ones past them: the used keys come in key order either way.
TEST(CharacterCacheTest, UsedEntriesComeInKeyOrderWhateverTheirSizesAndStyles)
{
    const int32_t sizes[] = {0, 1, 16, 48, (1 << 28) - 1, 1 << 28, -1, 0x7fffffff, -0x7fffffff - 1};
    const int32_t styles[] = {0, 3, 15, 16, -1};
    for (const bool withFar : {false, true})
    {
        SCOPED_TRACE(withFar ? "sizes and styles past 28 and 4 bits" : "within 28 and 4 bits");
        std::mt19937 random(withFar ? 7u : 3u);
        CharacterCache cache;
        std::vector<std::tuple<uint32_t, int32_t, int32_t>> expected;
        for (int i = 0; i < 600; ++i)
        {
            const uint32_t index = random() % 3 == 0 ? uint32_t(random()) : uint32_t(random() % 300);
            int32_t size = sizes[random() % 5];
            int32_t style = styles[random() % 3];
            if (withFar && i % 50 == 7)
            {
                size = sizes[random() % 9];
                style = styles[random() % 5];
            }
            const int frame = random() % 4 == 0 ? 9 : 8;
            if (cache.Find(index, size, style) != nullptr)
                continue;
            cache.Insert(Entry(index, size, style, frame));
            if (frame == 8)
                expected.emplace_back(index, size, style);
        }
        std::sort(expected.begin(), expected.end());
        const std::vector<GlyphKey> used = cache.CollectUsedInFrame(8);
        ASSERT_EQ(expected.size(), used.size());
        for (size_t i = 0; i < used.size(); ++i)
        {
            EXPECT_EQ(std::get<0>(expected[i]), used[i].index) << i;
            EXPECT_EQ(std::get<1>(expected[i]), used[i].size) << i;
            EXPECT_EQ(std::get<2>(expected[i]), used[i].style) << i;
        }
    }
}
} // namespace
