// Every player manager goes through the one dispatch of transfer functions: each pass
// reaches its own fields, the layout-tolerant read of a changed stored layout included.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "StoredFieldsEncoder.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/StoredLayoutChange.h"
#include "tests/TestSupport/ShiftingIDFunctor.h"

namespace ManagerTransferPassTestsFile
{
using namespace playertest;

namespace
{
struct ManagerCase
{
    const char* className;
    Object* (*produce)();
    FieldMap (*dump)(Object&);
    void (*assign)(Object&, const FieldMap&);
    // Non-default values, references among them (".m_FileID" paths hold instance IDs).
    FieldMap values;
    StoredLayoutChange change;
    // The references the remapping pass visits.
    size_t references;
    // Whether the type tree describes every streamed byte; the settings keep unnamed bytes
    // outside it, so their other-endian data is built by hand in their own tests.
    bool treeDescribesStream;
};

template <class T> ManagerCase Case(FieldMap values, StoredLayoutChange change, size_t references,
                                    bool treeDescribesStream = true)
{
    return ManagerCase{
        kRegisteredClassRows[FindRegisteredClassRowIndex(T::kClassID)].className,
        [] { return static_cast<Object*>(ProduceManager<T>()); },
        [](Object& object) { return DumpFields(static_cast<T&>(object)); },
        [](Object& object, const FieldMap& fields) { AssignFields(static_cast<T&>(object), fields); },
        std::move(values),
        std::move(change),
        references,
        treeDescribesStream,
    };
}

StoredLayoutChange Change(const char* first, const char* second, const char* extraBefore)
{
    StoredLayoutChange change;
    change.swappedFirst = first;
    change.swappedSecond = second;
    change.extraName = "m_RetiredFlags";
    change.extraBefore = extraBefore;
    change.extraValue = 5;
    return change;
}

std::vector<ManagerCase> Managers()
{
    return {
        Case<TimeManager>({{"Fixed Timestep", "0.025"}, {"Maximum Allowed Timestep", "0.25"}, {"m_TimeScale", "0.5"}},
                          Change("Fixed Timestep", "m_TimeScale", "Maximum Allowed Timestep"), 0),
        Case<InputManager>({{"m_Axes.size", "1"},
                            {"m_Axes[0].m_Name", "Kick"},
                            {"m_Axes[0].descriptiveName", "Kick the ball"},
                            {"m_Axes[0].dead", "0.25"}},
                           Change("", "", "m_Axes"), 0),
        Case<BuildSettings>({{"scenes.size", "2"},
                             {"scenes[0]", "Scenes/Main.scene"},
                             {"scenes[1]", "Scenes/Pitch.scene"},
                             {"isDebugBuild", "1"},
                             {"m_Version", "5.1.0p1"},
                             {"m_GraphicsAPIs.size", "1"},
                             {"m_GraphicsAPIs[0]", "8"}},
                            Change("scenes", "preloadedPlugins", "m_Version"), 0, false),
        Case<PlayerSettings>({{"companyName", "Orvex"},
                              {"productName", "Orvex Football"},
                              {"defaultScreenWidth", "800"},
                              {"m_ActiveColorSpace", "1"},
                              {"defaultCursor.m_FileID", "7"},
                              {"preloadedAssets.size", "2"},
                              {"preloadedAssets[0].m_FileID", "11"},
                              {"preloadedAssets[1].m_FileID", "12"}},
                             Change("companyName", "productName", "defaultScreenWidth"), 4, false),
        Case<RuntimeInitializeOnLoadManager>({{"m_AssemblyNames.size", "1"},
                                              {"m_AssemblyNames[0]", "Game.dll"},
                                              {"m_NamespaceNames.size", "1"},
                                              {"m_NamespaceNames[0]", "Game"}},
                                             Change("m_AssemblyNames", "m_NamespaceNames", "m_ClassInfos"), 0),
    };
}

class ManagerTransferPassTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Made)
            DestroySingleObject(object);
    }
    Object& Make(const ManagerCase& c)
    {
        Object* object = c.produce();
        EXPECT_NE(nullptr, object) << c.className;
        m_Made.push_back(object);
        return *object;
    }
    Object& MakeFilled(const ManagerCase& c)
    {
        Object& object = Make(c);
        c.assign(object, c.values);
        return object;
    }

private:
    std::vector<Object*> m_Made;
};

void ExpectAssignedValues(const ManagerCase& c, const FieldMap& dump)
{
    for (const auto& [path, value] : c.values)
    {
        auto found = dump.find(path);
        ASSERT_NE(dump.end(), found) << c.className << " " << path;
        EXPECT_EQ(value, found->second) << c.className << " " << path;
    }
}
} // namespace

TEST_F(ManagerTransferPassTest, TypeTreeWrapsTheManagersFieldsInBase)
{
    for (const ManagerCase& c : Managers())
    {
        TypeTree tree;
        GenerateTypeTree(MakeFilled(c), tree, 0);
        EXPECT_STREQ("Base", tree.Root().GetName()) << c.className;
        EXPECT_STREQ(c.className, tree.Root().GetType());
        EXPECT_FALSE(tree.Root().FirstChild().IsNull()) << c.className;
    }
}

TEST_F(ManagerTransferPassTest, WriteThenReadGivesTheSameFields)
{
    for (const ManagerCase& c : Managers())
    {
        Object& source = MakeFilled(c);
        ExpectAssignedValues(c, c.dump(source));
        Object& read = Make(c);
        EXPECT_TRUE(ReadStream(read, WriteStream(source))) << c.className;
        EXPECT_EQ(c.dump(source), c.dump(read)) << c.className;
    }
}

TEST_F(ManagerTransferPassTest, ByteSwappedReadOfOtherEndianData)
{
    for (const ManagerCase& c : Managers())
    {
        if (!c.treeDescribesStream)
            continue;
        Object& source = MakeFilled(c);
        TypeTree tree;
        GenerateTypeTree(source, tree, 0);
        std::vector<uint8_t> bytes = WriteStream(source);
        ASSERT_TRUE(SwapStoredDataByteOrder(tree, bytes.data(), bytes.size())) << c.className;
        Object& read = Make(c);
        SwappedStreamReadTransfer transfer(bytes.data(), bytes.size(), kSwapEndianess, kMemBaseObject);
        read.VirtualRedirectTransfer(transfer);
        EXPECT_FALSE(transfer.HasFailed()) << c.className;
        EXPECT_EQ(bytes.size(), transfer.GetPosition()) << c.className;
        EXPECT_EQ(c.dump(source), c.dump(read)) << c.className;
    }
}

TEST_F(ManagerTransferPassTest, RemappingReachesEveryReference)
{
    for (const ManagerCase& c : Managers())
    {
        Object& manager = MakeFilled(c);
        ShiftingIDFunctor functor;
        PPtrRemapTransfer transfer(0, functor, true);
        manager.VirtualRedirectTransfer(transfer);
        EXPECT_EQ(c.references, functor.seen.size()) << c.className;
        const FieldMap dump = c.dump(manager);
        for (const auto& [path, value] : c.values)
        {
            if (path.size() < 9 || path.compare(path.size() - 9, 9, ".m_FileID") != 0)
                continue;
            EXPECT_EQ(std::to_string(std::stoi(value) + 1000), dump.at(path)) << c.className << " " << path;
        }
    }
}

// Stored by another build: two fields traded places and one more field; read by name.
TEST_F(ManagerTransferPassTest, LayoutTolerantReadOfAChangedStoredLayout)
{
    for (const ManagerCase& c : Managers())
    {
        Object& source = MakeFilled(c);
        const FieldMap fields = c.dump(source);
        TypeTree stored;
        GenerateTypeTree(source, stored, 0);
        ASSERT_TRUE(ApplyStoredLayoutChange(c.change, stored, nullptr)) << c.className;
        const std::vector<uint8_t> bytes = EncodeStoredFields(stored, fields);

        Object& read = Make(c);
        TolerantReadTransfer transfer(bytes.data(), bytes.size(), stored.Root(), 0, kMemBaseObject);
        read.VirtualRedirectTransfer(transfer);
        EXPECT_FALSE(transfer.HasFailed()) << c.className;
        EXPECT_EQ(0u, transfer.GetOpenFieldCount()) << c.className;
        EXPECT_EQ(fields, c.dump(read)) << c.className;
    }
}
} // namespace ManagerTransferPassTestsFile
