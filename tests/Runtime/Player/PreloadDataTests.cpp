#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "PlayerTestSupport.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/ShiftingIDFunctor.h"

namespace PreloadDataTestsFile
{
using namespace playertest;

namespace
{
typedef std::vector<uint8_t> Bytes;

void AppendInt32(Bytes& bytes, int32_t value)
{
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void AppendInt64(Bytes& bytes, int64_t value)
{
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + 8);
}

void AppendString(Bytes& bytes, const std::string& text)
{
    AppendInt32(bytes, int32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

std::vector<InstanceID> AssetIDs(const PreloadData& data)
{
    std::vector<InstanceID> ids;
    for (const PPtr<Object>& asset : data.m_Assets)
        ids.push_back(asset.GetInstanceID());
    return ids;
}

class PreloadDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterPlayerClasses(); }
    void TearDown() override
    {
        for (PreloadData* data : m_Made)
            DestroySingleObject(data);
    }

    PreloadData& Make()
    {
        PreloadData* data = ProduceManager<PreloadData>();
        m_Made.push_back(data);
        return *data;
    }
    PreloadData& MakeFilled()
    {
        PreloadData& data = Make();
        data.SetName("pre");
        data.m_Assets = {PPtr<Object>(InstanceID(2)), PPtr<Object>(InstanceID(0)), PPtr<Object>(InstanceID(-8))};
        data.m_Dependencies = {"a", "", "bcdef", "four"};
        return data;
    }

private:
    std::vector<PreloadData*> m_Made;
};
} // namespace

TEST_F(PreloadDataTest, IsRegisteredAsAnEmptyNamedAsset)
{
    const RTTI* rtti = Object::ClassIDToRTTI(150);
    ASSERT_NE(nullptr, rtti);
    EXPECT_STREQ("PreloadData", rtti->className);
    EXPECT_EQ(130, Object::GetSuperClassID(150));
    EXPECT_FALSE(rtti->isAbstract);
    PreloadData& data = Make();
    EXPECT_EQ(150, data.GetClassID());
    EXPECT_TRUE(data.IsDerivedFrom(ClassID(NamedObject)));
    EXPECT_TRUE(data.TypeFlag());
    EXPECT_STREQ("", data.GetName());
    EXPECT_TRUE(data.m_Assets.empty());
    EXPECT_TRUE(data.m_Dependencies.empty());
}

TEST_F(PreloadDataTest, StoresTheNameThenCountedAssetsThenCountedPaddedDependencies)
{
    Bytes expected;
    AppendString(expected, "pre");
    AppendInt32(expected, 3);
    for (InstanceID id : {2, 0, -8})
    {
        AppendInt32(expected, id);
        AppendInt64(expected, 0);
    }
    AppendInt32(expected, 4);
    for (const char* dependency : {"a", "", "bcdef", "four"})
        AppendString(expected, dependency);
    EXPECT_EQ(expected, WriteStream(MakeFilled()));
}

TEST_F(PreloadDataTest, TypeTreeDescribesBothVectors)
{
    TypeTree tree;
    GenerateTypeTree(Make(), tree, 0);
    std::vector<std::string> nodes;
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
    {
        TypeTreeIterator node(&tree, i);
        nodes.push_back(std::to_string(node.GetNode().m_Level) + " " + node.GetName() + " " + node.GetType());
    }
    const std::vector<std::string> expected = {
        "0 Base PreloadData",
        "1 m_Name string",
        "2 Array Array",
        "3 size int",
        "3 data char",
        "1 m_Assets vector",
        "2 Array Array",
        "3 size int",
        "3 data PPtr<Object>",
        "4 m_FileID int",
        "4 m_PathID SInt64",
        "1 m_Dependencies vector",
        "2 Array Array",
        "3 size int",
        "3 data string",
        "4 Array Array",
        "5 size int",
        "5 data char",
    };
    EXPECT_EQ(expected, nodes);
}

TEST_F(PreloadDataTest, ReadsBackThroughEveryReadPass)
{
    PreloadData& source = MakeFilled();
    const Bytes bytes = WriteStream(source);
    TypeTree tree;
    GenerateTypeTree(source, tree, 0);
    Bytes swapped = bytes;
    ASSERT_TRUE(SwapStoredDataByteOrder(tree, swapped.data(), swapped.size()));
    ASSERT_NE(bytes, swapped);

    enum Pass
    {
        kStreamRead,
        kSwappedRead,
        kTolerantRead,
    };
    for (Pass pass : {kStreamRead, kSwappedRead, kTolerantRead})
    {
        SCOPED_TRACE(int(pass));
        PreloadData& copy = Make();
        switch (pass)
        {
        case kStreamRead:
            EXPECT_TRUE(ReadStream(copy, bytes));
            break;
        case kSwappedRead:
        {
            SwappedStreamReadTransfer reader(swapped.data(), swapped.size(), kSwapEndianess, kMemBaseObject);
            copy.VirtualRedirectTransfer(reader);
            EXPECT_FALSE(reader.HasFailed());
            EXPECT_EQ(swapped.size(), reader.GetPosition());
            break;
        }
        case kTolerantRead:
        {
            TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), 0, kMemBaseObject);
            copy.VirtualRedirectTransfer(reader);
            EXPECT_FALSE(reader.HasFailed());
            EXPECT_EQ(0u, reader.GetOpenFieldCount());
            break;
        }
        }
        EXPECT_STREQ("pre", copy.GetName());
        EXPECT_EQ(AssetIDs(source), AssetIDs(copy));
        EXPECT_EQ(source.m_Dependencies, copy.m_Dependencies);
    }
}

TEST_F(PreloadDataTest, RemappingVisitsTheAssetsOnly)
{
    PreloadData& data = MakeFilled();
    ShiftingIDFunctor functor;
    PPtrRemapTransfer remap(0, functor, true);
    data.VirtualRedirectTransfer(remap);
    EXPECT_EQ((std::vector<InstanceID>{2, 0, -8}), functor.seen);
    EXPECT_EQ((std::vector<InstanceID>{1002, 1000, 992}), AssetIDs(data));
    EXPECT_EQ((std::vector<std::string>{"a", "", "bcdef", "four"}), data.m_Dependencies);
    EXPECT_STREQ("pre", data.GetName());
}
} // namespace PreloadDataTestsFile
