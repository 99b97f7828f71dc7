#include <gtest/gtest.h>
#include <map>
#include <random>
#include <tuple>
#include "Runtime/Text/GlyphSlotTable.h"

namespace
{
typedef std::tuple<uint32_t, int32_t, int32_t> Key;

GlyphKey ToGlyphKey(const Key& key)
{
    return MakeGlyphKey(std::get<0>(key), std::get<1>(key), std::get<2>(key));
}

TEST(GlyphSlotTableTest, AnswersAsAMapThroughInsertsSetsAndClears)
{
    // Characters near each other and far apart (past the paged range too), the sizes and
    // styles a font meets and the extreme ones; the table is cleared now and then, as a
    // texture rebuild clears it, and refilled with other groups.
    const uint32_t indices[] = {0, 1, 32, 65, 255, 256, 4095, 0x4e00, 0xffff, 0x10000, 0x7fffffff, 0xffffffffu};
    const int32_t sizes[] = {0, 12, 13, 48, 1023, 1024, -1, 0x7fffffff};
    const int32_t styles[] = {0, 1, 3, 4, -1};
    std::mt19937 random(7);
    GlyphSlotTable table;
    std::map<Key, uint32_t> expected;
    for (int step = 0; step < 20000; ++step)
    {
        const Key key(indices[random() % std::size(indices)], sizes[random() % std::size(sizes)],
                      styles[random() % std::size(styles)]);
        const uint32_t slot = uint32_t(random() % 1000);
        switch (random() % 10)
        {
        case 0:
        case 1:
        case 2:
        {
            const bool put = expected.emplace(key, slot).second;
            ASSERT_EQ(put, table.Insert(ToGlyphKey(key), slot)) << step;
            break;
        }
        case 3:
            expected[key] = slot;
            table.Set(ToGlyphKey(key), slot);
            break;
        case 4:
            if (random() % 50 == 0)
            {
                expected.clear();
                table.Clear();
            }
            break;
        default:
        {
            auto found = expected.find(key);
            ASSERT_EQ(found != expected.end() ? found->second : GlyphSlotTable::kAbsent,
                      table.Find(ToGlyphKey(key)))
                << step;
        }
        }
    }
    for (const auto& entry : expected)
        EXPECT_EQ(entry.second, table.Find(ToGlyphKey(entry.first)));
}

TEST(GlyphSlotTableTest, AClearForgetsTheGroupLastLookedUp)
{
    GlyphSlotTable table;
    ASSERT_TRUE(table.Insert(MakeGlyphKey(65, 12, 0), 4));
    EXPECT_EQ(4u, table.Find(MakeGlyphKey(65, 12, 0)));
    table.Clear();
    // The first group after the clear takes the place of the one looked up before it.
    ASSERT_TRUE(table.Insert(MakeGlyphKey(66, 13, 0), 5));
    EXPECT_EQ(GlyphSlotTable::kAbsent, table.Find(MakeGlyphKey(65, 12, 0)));
    EXPECT_EQ(GlyphSlotTable::kAbsent, table.Find(MakeGlyphKey(66, 12, 0)));
    EXPECT_EQ(5u, table.Find(MakeGlyphKey(66, 13, 0)));
    EXPECT_TRUE(table.Insert(MakeGlyphKey(65, 12, 0), 6));
    EXPECT_EQ(6u, table.Find(MakeGlyphKey(65, 12, 0)));
}
} // namespace
