#include <gtest/gtest.h>
#include "Runtime/GI/Enlighten/GIGuidSet.h"

namespace
{
struct KeyAndValue
{
    Geo::GeoGuid key;
    uint32_t value;
};

GIGuidSet<KeyAndValue> SetOf(std::initializer_list<KeyAndValue> entries)
{
    GIGuidSet<KeyAndValue> set;
    for (const KeyAndValue& entry : entries)
        set.Append(entry);
    set.MarkChanged();
    return set;
}

bool HashIsZero(GIGuidSet<KeyAndValue>& set)
{
    const Hash128 hash = set.KeyHash();
    return hash.hashData.u64[0] == 0 && hash.hashData.u64[1] == 0;
}
} // namespace

TEST(GIGuidSet, ReadsInKeyOrderByFirstThenSecondHalfWithOneEntryPerKey)
{
    GIGuidSet<KeyAndValue> set = SetOf({{{2, 0}, 1}, {{1, 9}, 2}, {{~0ull, 0}, 3}, {{1, 3}, 4}, {{2, 0}, 5}});
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[0].key, (Geo::GeoGuid{1, 3}));
    EXPECT_EQ(set[1].key, (Geo::GeoGuid{1, 9}));
    EXPECT_EQ(set[2].key, (Geo::GeoGuid{2, 0}));
    EXPECT_EQ(set[3].key, (Geo::GeoGuid{~0ull, 0})) << "halves compare unsigned";
    const KeyAndValue* found = set.Find({1, 9});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 2u);
    EXPECT_EQ(set.Find({1, 4}), nullptr);
    EXPECT_EQ(set.Find({3, 0}), nullptr);
}

TEST(GIGuidSet, SameKeysInAnyOrderHashEqualAndOtherKeysDiffer)
{
    GIGuidSet<KeyAndValue> a = SetOf({{{1, 2}, 0}, {{3, 4}, 0}, {{5, 6}, 0}});
    GIGuidSet<KeyAndValue> b = SetOf({{{5, 6}, 7}, {{1, 2}, 8}, {{3, 4}, 9}, {{1, 2}, 1}});
    GIGuidSet<KeyAndValue> c = SetOf({{{1, 2}, 0}, {{3, 4}, 0}});
    EXPECT_TRUE(a.SameKeys(b));
    EXPECT_FALSE(a.SameKeys(c));
    EXPECT_FALSE(HashIsZero(a));
    // A change after the hash was taken is seen once the owner marks it.
    c.Append({{5, 6}, 0});
    c.MarkChanged();
    EXPECT_TRUE(a.SameKeys(c));
}

TEST(GIGuidSet, ClearedAndNeverFilledSetsHashToZeroAndFindNothing)
{
    GIGuidSet<KeyAndValue> cleared = SetOf({{{1, 2}, 0}});
    EXPECT_FALSE(HashIsZero(cleared));
    cleared.Clear();
    GIGuidSet<KeyAndValue> fresh;
    EXPECT_TRUE(HashIsZero(cleared));
    EXPECT_TRUE(HashIsZero(fresh));
    EXPECT_EQ(cleared.size(), 0u);
    EXPECT_EQ(fresh.Find({1, 2}), nullptr);
    EXPECT_EQ(cleared.Find({1, 2}), nullptr);
}
