#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "Runtime/Core/Allocator/PointerOwnershipTable.h"

namespace
{
const void* At(uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Addresses across the 48-bit user space, at the edges of every radix level.
const std::vector<uintptr_t> kAddresses = {
    0x10,           0x1000,         0x1ff0,         0x2000,         0x3fff0,        0x40000,
    0x1fffff0,      0x2000000,      0xfffffff0,     0x100000000,    0xfffffffff0,   0x10000000000,
    0x55d412345670, 0x7f3a00001230, 0x7ffdfffffff0, 0xfffffffffff0,
};
}

TEST(PointerOwnershipTable, AnswersExactlyForRecordedGranuleStarts)
{
    PointerOwnershipTable table;
    for (uintptr_t address : kAddresses)
    {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        EXPECT_FALSE(table.Contains(At(address)));
        ASSERT_TRUE(table.Insert(At(address)));
        EXPECT_TRUE(table.Contains(At(address)));
        // Interior pointers and the neighbouring granules are not recorded.
        for (uintptr_t offset : {1u, 4u, 8u, 15u})
            EXPECT_FALSE(table.Contains(At(address + offset)));
        for (uintptr_t neighbour : {address + 16, address - 16})
        {
            bool recorded = false;
            for (uintptr_t earlier : kAddresses)
                recorded = recorded || (earlier == neighbour && earlier < address);
            EXPECT_EQ(table.Contains(At(neighbour)), recorded);
        }
    }
    for (uintptr_t address : kAddresses)
    {
        EXPECT_TRUE(table.Remove(At(address)));
        EXPECT_FALSE(table.Contains(At(address)));
        // A second removal finds nothing.
        EXPECT_FALSE(table.Remove(At(address)));
    }
}

TEST(PointerOwnershipTable, RefusesPointersItCannotRecord)
{
    PointerOwnershipTable table;
    const std::vector<uintptr_t> refused = {0, 0x1004, 0x1008, 0x100c, 0x1001, uintptr_t(1) << 48,
                                            0xffff800000000000};
    for (uintptr_t address : refused)
    {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        EXPECT_FALSE(table.Insert(At(address)));
        EXPECT_FALSE(table.Contains(At(address)));
        EXPECT_FALSE(table.Remove(At(address)));
    }
    EXPECT_EQ(table.OverheadBytes(), 0u);
}

TEST(PointerOwnershipTable, EmptiedLeavesLeaveTheTableAndOneIsKeptInReserve)
{
    PointerOwnershipTable table;
    ASSERT_TRUE(table.Insert(At(0x55d412345670)));
    size_t withOneLeaf = table.OverheadBytes();
    EXPECT_GT(withOneLeaf, 68u);

    // Same leaf (8 KB of addresses): no new table.
    ASSERT_TRUE(table.Insert(At(0x55d412345680)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf);
    // Next leaf under the same upper levels: one leaf of 68 bytes more.
    ASSERT_TRUE(table.Insert(At(0x55d412347670)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf + 68);

    // The emptied leaf goes to the reserve.
    EXPECT_TRUE(table.Remove(At(0x55d412347670)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf + 68);
    EXPECT_TRUE(table.Remove(At(0x55d412345670)));
    EXPECT_TRUE(table.Contains(At(0x55d412345680)));
    // With the reserve taken, the next emptied leaf goes back to the C heap; the upper levels stay.
    EXPECT_TRUE(table.Remove(At(0x55d412345680)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf);
    EXPECT_FALSE(table.Contains(At(0x55d412345680)));

    // A new leaf comes from the reserve first.
    ASSERT_TRUE(table.Insert(At(0x55d412349670)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf);
    EXPECT_TRUE(table.Contains(At(0x55d412349670)));
    EXPECT_FALSE(table.Contains(At(0x55d412347670)));
    ASSERT_TRUE(table.Insert(At(0x55d41234b670)));
    EXPECT_EQ(table.OverheadBytes(), withOneLeaf + 68);

    table.Clear();
    EXPECT_EQ(table.OverheadBytes(), 0u);
    EXPECT_FALSE(table.Contains(At(0x55d412349670)));
}

TEST(PointerOwnershipTable, KeptLeafAllowsReinsertionAndIsReleasedLater)
{
    PointerOwnershipTable table;
    ASSERT_TRUE(table.Insert(At(0x7f0000001000)));
    ASSERT_TRUE(table.Insert(At(0x7f0000005000)));
    size_t overhead = table.OverheadBytes();
    EXPECT_TRUE(table.Remove(At(0x7f0000001000), true));
    EXPECT_EQ(table.OverheadBytes(), overhead);
    EXPECT_FALSE(table.Contains(At(0x7f0000001000)));
    ASSERT_TRUE(table.Insert(At(0x7f0000001000)));
    EXPECT_EQ(table.OverheadBytes(), overhead);

    EXPECT_TRUE(table.Remove(At(0x7f0000001000), true));
    table.ReleaseLeafIfEmpty(At(0x7f0000001000)); // into the reserve
    EXPECT_EQ(table.OverheadBytes(), overhead);
    EXPECT_TRUE(table.Remove(At(0x7f0000005000), true));
    table.ReleaseLeafIfEmpty(At(0x7f0000005000)); // freed
    EXPECT_EQ(table.OverheadBytes(), overhead - 68);
    // A leaf with a bit set is not released.
    ASSERT_TRUE(table.Insert(At(0x7f0000001000)));
    table.ReleaseLeafIfEmpty(At(0x7f0000001000));
    EXPECT_TRUE(table.Contains(At(0x7f0000001000)));
}

TEST(PointerOwnershipTable, ManyNeighboursInOneLeaf)
{
    PointerOwnershipTable table;
    const uintptr_t base = 0x600000000000;
    for (uintptr_t i = 0; i < 512; ++i)
        ASSERT_TRUE(table.Insert(At(base + 16 * i)));
    for (uintptr_t i = 0; i < 512; i += 2)
        ASSERT_TRUE(table.Remove(At(base + 16 * i)));
    for (uintptr_t i = 0; i < 512; ++i)
        EXPECT_EQ(table.Contains(At(base + 16 * i)), (i % 2) == 1) << i;
}
