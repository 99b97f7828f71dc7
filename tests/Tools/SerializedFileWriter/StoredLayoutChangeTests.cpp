#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/StoredLayoutChange.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace StoredLayoutChangeTestsFile
{
using namespace serializetest;

namespace
{
struct Stored
{
    TypeTree tree{kMemTypeTree};
    std::vector<uint8_t> data;
};

Stored StoreSample()
{
    SampleObject* sample = ProduceTestObject<SampleObject>();
    FillSample(*sample, 1);
    Stored stored;
    GenerateTypeTree(*sample, stored.tree, 0);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        StreamWriteTransfer transfer(bytes, 0);
        sample->VirtualRedirectTransfer(transfer);
    }
    stored.data.assign(bytes.begin(), bytes.end());
    DestroyTestObject(sample);
    return stored;
}

std::vector<std::string> RootFieldNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    return names;
}

// Where each root field's data begins, walking the tree over the data.
std::vector<size_t> RootFieldStarts(const Stored& stored)
{
    std::vector<size_t> starts;
    size_t at = 0;
    for (TypeTreeIterator child = stored.tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        starts.push_back(at);
        at = StoredNodeEnd(child, stored.data.data(), stored.data.size(), at);
    }
    return starts;
}

class StoredLayoutChangeTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSerializeTestClasses(); }
};
} // namespace

TEST_F(StoredLayoutChangeTest, FieldsTradePlacesAndTheExtraFieldIsStoredWhereAsked)
{
    const Stored original = StoreSample();
    Stored changed = StoreSample();
    const StoredLayoutChange change{.swappedFirst = "m_Number", .swappedSecond = "m_Name",
                                     .extraName = "m_RetiredFlags", .extraBefore = "m_Wide", .extraValue = 0x01020304};
    ASSERT_TRUE(ApplyStoredLayoutChange(change, changed.tree, &changed.data));

    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_Number", "m_Values", "m_Flag", "m_RetiredFlags", "m_Wide", "m_Ratio"}),
              RootFieldNames(changed.tree));
    ASSERT_EQ(original.data.size() + 4, changed.data.size());
    EXPECT_EQ(changed.data.size(), StoredNodeEnd(changed.tree.Root(), changed.data.data(), changed.data.size(), 0));
    const std::vector<size_t> was = RootFieldStarts(original);
    const std::vector<size_t> now = RootFieldStarts(changed);
    // The name's bytes come first, the number's right behind them; the extra int sits
    // before the wide value, which moved by its four bytes.
    EXPECT_TRUE(std::equal(original.data.begin() + ptrdiff_t(was[1]), original.data.begin() + ptrdiff_t(was[2]),
                           changed.data.begin()));
    EXPECT_TRUE(std::equal(original.data.begin(), original.data.begin() + 4, changed.data.begin() + ptrdiff_t(now[1])));
    int32_t extra = 0;
    std::memcpy(&extra, changed.data.data() + now[4], 4);
    EXPECT_EQ(0x01020304, extra);
    EXPECT_EQ(was[4] + 4, now[5]);
    // Without data only the tree changes.
    Stored treeOnly = StoreSample();
    ASSERT_TRUE(ApplyStoredLayoutChange(change, treeOnly.tree, nullptr));
    EXPECT_EQ(RootFieldNames(changed.tree), RootFieldNames(treeOnly.tree));
}

TEST_F(StoredLayoutChangeTest, ChangesThatCannotApplyLeaveTreeAndDataAsTheyWere)
{
    struct Case
    {
        const char* label;
        StoredLayoutChange change;
        size_t cutBytes;
    };
    StoredLayoutChange unknownSwap;
    unknownSwap.swappedFirst = "m_Number";
    unknownSwap.swappedSecond = "m_Missing";
    StoredLayoutChange unknownPlace;
    unknownPlace.extraName = "m_RetiredFlags";
    unknownPlace.extraBefore = "m_Missing";
    StoredLayoutChange valid;
    valid.swappedFirst = "m_Number";
    valid.swappedSecond = "m_Name";
    for (const Case& c : std::vector<Case>{{"a swapped field that is not stored", unknownSwap, 0},
                                           {"a place that is not stored", unknownPlace, 0},
                                           {"data shorter than its tree", valid, 8}})
    {
        Stored stored = StoreSample();
        stored.data.resize(stored.data.size() - c.cutBytes);
        const std::vector<uint8_t> data = stored.data;
        const std::vector<std::string> names = RootFieldNames(stored.tree);
        EXPECT_FALSE(ApplyStoredLayoutChange(c.change, stored.tree, &stored.data)) << c.label;
        EXPECT_EQ(data, stored.data) << c.label;
        EXPECT_EQ(names, RootFieldNames(stored.tree)) << c.label;
    }
}
} // namespace StoredLayoutChangeTestsFile
