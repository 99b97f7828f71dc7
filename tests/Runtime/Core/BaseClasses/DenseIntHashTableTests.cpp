#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"

TEST(DenseIntHashTable, JenkinsHashOfKnownKeys)
{
    struct Case
    {
        uint32_t key;
        uint32_t hash;
    };
    const Case cases[] = {
        {0u, 0x6b4ed927u},     {2u, 0xe267b84cu},          {static_cast<uint32_t>(-12), 0x8a5e3b9bu},
        {10000u, 0xf4d2674du}, {0x7ffffffeu, 0x034e4791u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hash, JenkinsHash32(c.key)) << c.key;
}

TEST(DenseIntHashTable, StartsWithTheBucketsAskedFor)
{
    DenseIntHashTable<int> table(131072);
    EXPECT_EQ(131072u, table.BucketCount());
    EXPECT_EQ(0u, table.Size());
}

TEST(DenseIntHashTable, InsertingAPresentKeyKeepsTheStoredValue)
{
    DenseIntHashTable<int> table;
    EXPECT_TRUE(table.Insert(10, 1));
    EXPECT_FALSE(table.Insert(10, 2));
    ASSERT_NE(nullptr, table.Find(10));
    EXPECT_EQ(1, *table.Find(10));
    EXPECT_EQ(nullptr, table.Find(12));
}

TEST(DenseIntHashTable, EraseReportsWhetherTheKeyWasThere)
{
    DenseIntHashTable<int> table;
    table.Insert(-12, 5);
    EXPECT_TRUE(table.Erase(-12));
    EXPECT_FALSE(table.Erase(-12));
    EXPECT_EQ(nullptr, table.Find(-12));
    // The slot of an erased key takes a new entry.
    EXPECT_TRUE(table.Insert(-12, 6));
    EXPECT_EQ(6, *table.Find(-12));
}

TEST(DenseIntHashTable, MarkerKeysNameNothing)
{
    DenseIntHashTable<int> table;
    for (int32_t marker : {-1, -2})
    {
        EXPECT_FALSE(table.Insert(marker, 1));
        EXPECT_EQ(nullptr, table.Find(marker));
        EXPECT_FALSE(table.Erase(marker));
    }
    EXPECT_EQ(0u, table.Size());
}

TEST(DenseIntHashTable, IterationVisitsTheLiveEntriesThroughGrowth)
{
    DenseIntHashTable<int> table(32);
    std::vector<int32_t> expected;
    for (int32_t key = 2; key <= 4000; key += 2)
    {
        table.Grow(1);
        ASSERT_TRUE(table.Insert(key, key * 3));
        expected.push_back(key);
    }
    for (int32_t key = 2; key <= 4000; key += 8)
    {
        ASSERT_TRUE(table.Erase(key));
        expected.erase(std::find(expected.begin(), expected.end(), key));
    }
    EXPECT_GT(table.BucketCount(), 32u);
    std::vector<int32_t> visited;
    for (const auto& entry : table)
    {
        EXPECT_EQ(entry.first * 3, entry.second);
        visited.push_back(entry.first);
    }
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(expected, visited);
    EXPECT_EQ(expected.size(), table.Size());
}

TEST(DenseIntHashTable, SixtyFourBitKeysKeepTheirHighHalvesApartAndSetReplaces)
{
    DenseIntHashTable<int, int64_t> table;
    const int64_t low = 5, high = (int64_t(1) << 40) | 5;
    EXPECT_TRUE(table.Insert(low, 1));
    EXPECT_TRUE(table.Insert(high, 2));
    ASSERT_NE(table.Find(high), nullptr);
    EXPECT_EQ(*table.Find(low), 1);
    EXPECT_EQ(*table.Find(high), 2);
    EXPECT_TRUE(table.Set(high, 3));
    EXPECT_EQ(*table.Find(high), 3);
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_FALSE(table.Set(-1, 4)) << "the empty marker is no key";
    EXPECT_EQ(table.Find(-2), nullptr);
}
