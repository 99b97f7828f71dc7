#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBlob.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
struct Named
{
    static const char* GetTypeString() { return "Named"; }
    std::string name;
    int16_t count = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(5);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(count, "count", 0x10);
    }
};

void BuildNamed(TypeTree& tree)
{
    Named named;
    TypeTreeBuildTransfer transfer(tree, 0, &named, sizeof(named));
    transfer.Transfer(named, "Base");
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at, bool bigEndian)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(bytes[at + i]) << (bigEndian ? 8 * (3 - i) : 8 * i);
    return int32_t(v);
}

std::vector<uint8_t> Blob(const TypeTree& tree, bool swap)
{
    dynamic_array<uint8_t> out;
    WriteTypeTreeBlob(tree, out, swap);
    return std::vector<uint8_t>(out.begin(), out.end());
}
} // namespace

TEST(TypeTreeBlob, NodeRecordsAndStringBufferInBothByteOrders)
{
    TypeTree tree;
    BuildNamed(tree);
    ASSERT_EQ(tree.Nodes().size(), 6u);
    // Local strings: "Named", "count"; all others are common strings.
    const std::string local("Named\0count\0", 12);

    for (bool swap : {false, true})
    {
        SCOPED_TRACE(swap ? "swapped" : "native");
        const std::vector<uint8_t> bytes = Blob(tree, swap);
        ASSERT_EQ(bytes.size(), 8u + 6 * 24 + 12);
        EXPECT_EQ(Int32At(bytes, 0, swap), 6);
        EXPECT_EQ(Int32At(bytes, 4, swap), 12);
        struct Field
        {
            size_t node;
            int32_t version, type, name, byteSize, index;
            uint32_t meta;
            int level, isArray;
        };
        const std::vector<Field> fields = {
            {0, 5, 0, int32_t(0x80000000u | 55), -1, 0, 0x8000, 0, 0},
            {1, 1, int32_t(0x80000000u | 840), int32_t(0x800001ABu), -1, 1, 0x8000, 1, 0},
            {2, 1, int32_t(0x80000000u | 49), int32_t(0x80000000u | 49), -1, 2, 0x4000, 2, 1},
            {3, 1, int32_t(0x80000000u | 222), int32_t(0x80000000u | 795), 4, 3, 0, 3, 0},
            {4, 1, int32_t(0x80000000u | 81), int32_t(0x80000000u | 106), 1, 4, 0, 3, 0},
            {5, 1, int32_t(0x80000000u | 800), 6, 2, 5, 0x10, 1, 0},
        };
        for (const Field& f : fields)
        {
            SCOPED_TRACE(f.node);
            const size_t at = 8 + 24 * f.node;
            const int version = swap ? (bytes[at] << 8 | bytes[at + 1]) : (bytes[at] | bytes[at + 1] << 8);
            EXPECT_EQ(version, f.version);
            EXPECT_EQ(bytes[at + 2], f.level);
            EXPECT_EQ(bytes[at + 3], f.isArray);
            EXPECT_EQ(Int32At(bytes, at + 4, swap), f.type);
            EXPECT_EQ(Int32At(bytes, at + 8, swap), f.name);
            EXPECT_EQ(Int32At(bytes, at + 12, swap), f.byteSize);
            EXPECT_EQ(Int32At(bytes, at + 16, swap), f.index);
            EXPECT_EQ(uint32_t(Int32At(bytes, at + 20, swap)), f.meta);
        }
        EXPECT_EQ(std::string(bytes.end() - 12, bytes.end()), local);

        // Round trip: same nodes and strings, pointer advanced past the blob only.
        std::vector<uint8_t> withTail = bytes;
        withTail.push_back(0xEE);
        TypeTree read;
        const uint8_t* cursor = withTail.data();
        ASSERT_TRUE(ReadTypeTreeBlob(read, cursor, withTail.data() + withTail.size(), swap));
        EXPECT_EQ(cursor, withTail.data() + bytes.size());
        ASSERT_EQ(read.Nodes().size(), tree.Nodes().size());
        EXPECT_EQ(std::memcmp(read.Nodes().data(), tree.Nodes().data(), 6 * sizeof(TypeTreeNode)), 0);
        EXPECT_EQ(std::string(read.StringBuffer().begin(), read.StringBuffer().end()), local);
        EXPECT_TRUE(IsEqualTypeTree(read.Root(), tree.Root()));
        EXPECT_STREQ(read.Root().GetType(), "Named");
        EXPECT_STREQ(read.Root().LastChild().GetName(), "count");
    }
}

TEST(TypeTreeBlob, MalformedBlobsAreRefused)
{
    TypeTree tree;
    BuildNamed(tree);
    const std::vector<uint8_t> good = Blob(tree, false);

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto withInt = [&](size_t at, int32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    auto withByte = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"negative node count", withInt(0, -1)},
        {"negative string size", withInt(4, -1)},
        {"no nodes", withInt(0, 0)},
        {"node count past the data", withInt(0, 7)},
        {"huge node count", withInt(0, 0x7FFFFFFF)},
        {"string size past the data", withInt(4, 13)},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"root not at level 0", withByte(8 + 2, 1)},
        {"second root", withByte(8 + 24 * 5 + 2, 0)},
        {"level skipped", withByte(8 + 24 * 1 + 2, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TypeTree read;
        const uint8_t* cursor = c.bytes.data();
        EXPECT_FALSE(ReadTypeTreeBlob(read, cursor, c.bytes.data() + c.bytes.size(), false));
        EXPECT_EQ(cursor, c.bytes.data());
        EXPECT_EQ(read.Nodes().size(), 1u);
    }
}
