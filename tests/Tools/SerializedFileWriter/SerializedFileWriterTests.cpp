#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Serialize/TypeTreeLegacy.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace SerializedFileWriterTestsFile
{
using namespace serializetest;

namespace
{
class SerializedFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSerializeTestClasses(); }
};

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

TypeTree TreeOf(Object& object)
{
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    return tree;
}

bool SameTree(const TypeTree& a, const TypeTree& b, bool withIndexAndFlags)
{
    if (a.Nodes().size() != b.Nodes().size())
        return false;
    for (size_t i = 0; i < a.Nodes().size(); ++i)
    {
        const TypeTreeNode& x = a.Nodes()[i];
        const TypeTreeNode& y = b.Nodes()[i];
        TypeTreeIterator ix(&a, i), iy(&b, i);
        if (x.m_Level != y.m_Level || x.m_IsArray != y.m_IsArray || x.m_ByteSize != y.m_ByteSize ||
            x.m_Version != y.m_Version || std::strcmp(ix.GetName(), iy.GetName()) != 0 ||
            std::strcmp(ix.GetType(), iy.GetType()) != 0)
            return false;
        if (withIndexAndFlags && (x.m_Index != y.m_Index || x.m_MetaFlag != y.m_MetaFlag))
            return false;
    }
    return true;
}

// A tree of `depth` nested levels, or a root with `children` children.
TypeTree MakeTree(int depth, int children)
{
    TypeTree tree(kMemTypeTree);
    tree.SetNames(0, "Thing", "Base");
    size_t parent = 0;
    for (int i = 1; i < depth; ++i)
    {
        parent = tree.AddChildNode(parent);
        tree.SetNames(parent, "Inner", "m_Inner");
    }
    for (int i = 0; i < children; ++i)
    {
        const size_t child = tree.AddChildNode(0);
        tree.SetNames(child, "int", "m_Value");
        tree.Nodes()[child].m_ByteSize = 4;
    }
    return tree;
}
} // namespace

TEST_F(SerializedFileWriterTest, HeaderIsBigEndianAndLayoutFollowsTheVersion)
{
    SampleObject* object = ProduceTestObject<SampleObject>();
    FillSample(*object, 3);
    for (uint32_t version : {5u, 8u, 9u, 15u})
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(std::to_string(version) + (bigEndian ? " big" : " little"));
            SerializedFileWriter writer(version, bigEndian);
            writer.AddObject(2, *object);
            writer.AddObject(7, *object);
            SerializedFileWriterLayout layout;
            const std::vector<uint8_t> bytes = writer.Write(&layout);
            EXPECT_EQ(BigEndian32(bytes, 4), bytes.size());
            EXPECT_EQ(BigEndian32(bytes, 8), version);
            for (size_t at : layout.objectDataOffsets)
                EXPECT_EQ((at - layout.dataOffset) % 8, 0u);
            if (version >= 9)
            {
                EXPECT_EQ(BigEndian32(bytes, 0), layout.metadataSize);
                EXPECT_EQ(layout.metadataStart, 20u);
                EXPECT_EQ(BigEndian32(bytes, 12), layout.dataOffset);
                EXPECT_EQ(layout.dataOffset % 16, 0u);
                EXPECT_GE(layout.dataOffset, 20 + layout.metadataSize);
                EXPECT_EQ(bytes[16], bigEndian ? 1 : 0);
            }
            else
            {
                // The metadata ends the file, after its byte-order byte.
                EXPECT_EQ(BigEndian32(bytes, 0), layout.metadataSize + 1);
                EXPECT_EQ(layout.metadataStart + layout.metadataSize, bytes.size());
                EXPECT_EQ(bytes[layout.metadataStart - 1], bigEndian ? 1 : 0);
                EXPECT_EQ(BigEndian32(bytes, 12), 0u);
                EXPECT_GE(layout.objectDataOffsets[0], 20u);
            }
            MemoryFile memory;
            ASSERT_EQ(memory.Open(bytes), 0);
            EXPECT_EQ(memory.file->GetObjects()[1].byteStart, layout.objectDataOffsets[1]);
        }
    DestroyTestObject(object);
}

TEST_F(SerializedFileWriterTest, ObjectsAreSortedByPathIDWhateverTheOrderAdded)
{
    SerializedFileWriter writer(15, false);
    const uint8_t byte = 1;
    for (int64_t id : std::vector<int64_t>{40, -3, 7, 0x100000000ll})
        writer.AddObjectData(id, 281, 281, &byte, 1);
    MemoryFile memory;
    ASSERT_EQ(memory.Open(writer.Write()), 0);
    const std::vector<int64_t> expected = {-3, 7, 40, 0x100000000ll};
    ASSERT_EQ(memory.file->GetObjects().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(memory.file->GetObjects()[i].pathID, expected[i]);
}

TEST_F(SerializedFileWriterTest, StoredDataByteOrderSwapFollowsTheTree)
{
    SampleObject* object = ProduceTestObject<SampleObject>();
    FillSample(*object, 1);
    object->name = "abc";
    object->values.clear();
    object->values.push_back(0x01020304);
    dynamic_array<uint8_t> native(kMemSerialization);
    {
        StreamWriteTransfer transfer(native, 0);
        object->VirtualRedirectTransfer(transfer);
    }
    const TypeTree tree = TreeOf(*object);
    std::vector<uint8_t> swapped(native.begin(), native.end());
    ASSERT_TRUE(SwapStoredDataByteOrder(tree, swapped.data(), swapped.size()));
    // number (4), string count (4) "abc" pad (4), vector count (4), value (4), flag pad (4), wide (8), ratio (4)
    const std::vector<uint8_t> expectedHead = {0, 0, 0x03, 0xE9, 0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 1, 1, 2, 3, 4, 2, 0, 0, 0};
    ASSERT_GE(swapped.size(), expectedHead.size());
    EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), swapped.begin()));
    EXPECT_EQ(swapped.size(), native.size());
    // Data that does not match its tree is refused.
    EXPECT_FALSE(SwapStoredDataByteOrder(tree, swapped.data(), swapped.size() - 1));
    DestroyTestObject(object);
}

TEST_F(SerializedFileWriterTest, LegacyTypeTreesRoundTrip)
{
    SampleObject* object = ProduceTestObject<SampleObject>();
    const TypeTree tree = TreeOf(*object);
    for (uint32_t version : {2u, 3u, 5u, 9u, 11u})
        for (bool swap : {false, true})
        {
            SCOPED_TRACE(std::to_string(version) + (swap ? " swapped" : ""));
            std::vector<uint8_t> bytes;
            WriteTypeTreeLegacy(tree, bytes, version, swap);
            const uint8_t* at = bytes.data();
            TypeTree read(kMemTypeTree);
            ASSERT_TRUE(ReadTypeTree(read, at, bytes.data() + bytes.size(), int(version), swap));
            EXPECT_EQ(at, bytes.data() + bytes.size());
            EXPECT_TRUE(SameTree(tree, read, version != 3));
            // Cut anywhere, the tree is refused.
            for (size_t cut = 0; cut < bytes.size(); cut += 5)
            {
                const uint8_t* start = bytes.data();
                EXPECT_FALSE(ReadTypeTree(read, start, bytes.data() + cut, int(version), swap)) << cut;
                EXPECT_EQ(start, bytes.data());
            }
        }
    DestroyTestObject(object);

    // Stored "SInt32" and "UInt32" read as "int" and "unsigned int".
    TypeTree plain(kMemTypeTree);
    plain.SetNames(0, "Thing", "Base");
    const size_t a = plain.AddChildNode(0);
    plain.SetNames(a, "SInt32", "m_A");
    const size_t b = plain.AddChildNode(0);
    plain.SetNames(b, "UInt32", "m_B");
    std::vector<uint8_t> bytes;
    WriteTypeTreeLegacy(plain, bytes, 9, false);
    const uint8_t* at = bytes.data();
    TypeTree read(kMemTypeTree);
    ASSERT_TRUE(ReadTypeTreeLegacy(read, at, bytes.data() + bytes.size(), 9, false));
    EXPECT_STREQ(TypeTreeIterator(&read, 1).GetType(), "int");
    EXPECT_STREQ(TypeTreeIterator(&read, 2).GetType(), "unsigned int");
}

TEST_F(SerializedFileWriterTest, LegacyTypeTreeLimits)
{
    struct Case
    {
        const char* name;
        int depth;
        int children;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"5000 children", 1, 5000, true},
        {"5001 children", 1, 5001, false},
        {"49 levels", 49, 0, true},
        {"50 levels", 50, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        WriteTypeTreeLegacy(MakeTree(c.depth, c.children), bytes, 9, false);
        const uint8_t* at = bytes.data();
        TypeTree read(kMemTypeTree);
        bool accepted = !c.accepted;
        const std::string log = CaptureLog([&] { accepted = ReadTypeTreeLegacy(read, at, bytes.data() + bytes.size(), 9, false); });
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(log.find("Fatal error while reading file. Header is invalid!") != std::string::npos, !c.accepted) << log;
        if (!c.accepted)
        {
            EXPECT_EQ(read.Nodes().size(), 1u) << "a refused tree is reset";
        }
    }
    // A negative child count.
    std::vector<uint8_t> bytes;
    WriteTypeTreeLegacy(MakeTree(1, 0), bytes, 9, false);
    const int32_t negative = -1;
    std::memcpy(bytes.data() + bytes.size() - 4, &negative, 4);
    const uint8_t* at = bytes.data();
    TypeTree read(kMemTypeTree);
    const std::string log = CaptureLog([&] { EXPECT_FALSE(ReadTypeTreeLegacy(read, at, bytes.data() + bytes.size(), 9, false)); });
    EXPECT_NE(log.find("Fatal error while reading file. Header is invalid!"), std::string::npos);
}

// The fuzzer's seed files: each is a small valid file the reader opens and reads whole.
// With ORVEX_WRITE_FUZZ_SEEDS set to a folder they are also written there.
TEST_F(SerializedFileWriterTest, FuzzSeedsOpenAndRead)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    SampleObject* object = ProduceTestObject<SampleObject>();
    object->number = 3;
    object->name = "ab";
    object->values.push_back(7);
    object->values.push_back(-1);
    object->flag = 1;
    object->wide = -5;
    object->ratio = 2.5f;
    for (uint32_t version : {5u, 8u, 9u, 10u, 11u, 13u, 14u, 15u})
        for (bool bigEndian : {false, true})
        {
            SerializedFileWriter writer(version, bigEndian);
            writer.AddObject(1, *object);
            writer.AddObject(3, *object);
            FileIdentifier external;
            external.pathName = "library/orvex default resources";
            external.guid[2] = 14;
            writer.AddExternal(external);
            if (version >= 11)
            {
                writer.AddScriptReference(1, 12000);
                const uint8_t none[12] = {};
                writer.AddObjectData(4, -2, 114, none, sizeof(none), 0);
            }
            seeds.push_back({"v" + std::to_string(version) + (bigEndian ? "_be" : "_le"), writer.Write()});
        }
    SerializedFileWriter plain(15, false);
    plain.SetTypeTreesEnabled(false);
    plain.AddObject(2, *object);
    seeds.push_back({"v15_no_type_trees", plain.Write()});
    DestroyTestObject(object);

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        MemoryFile memory;
        ASSERT_EQ(memory.Open(seed.second), 0);
        for (const SerializedFile::ObjectInfo& info : memory.file->GetObjects())
        {
            if (info.classID != SampleObject::kClassID)
                continue;
            SampleObject* read = ProduceTestObject<SampleObject>();
            EXPECT_TRUE(memory.file->ReadObject(info.pathID, ObjectCreationMode::Default, false, nullptr, nullptr, *read));
            EXPECT_EQ(read->name, "ab");
            DestroyTestObject(read);
        }
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / ("seed_" + seed.first), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace SerializedFileWriterTestsFile
