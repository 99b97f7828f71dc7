#include <gtest/gtest.h>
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
} // namespace
