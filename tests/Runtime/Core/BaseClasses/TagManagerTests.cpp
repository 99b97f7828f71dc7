#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "RecordingTransfer.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace TagManagerTestsFile
{
using namespace objecttest;

namespace
{
struct Named
{
    int value;
    const char* name;
};

const std::vector<Named> kBuiltinTags = {
    {0, "Untagged"}, {1, "Respawn"},    {2, "Finish"},         {3, "EditorOnly"},
    {5, "MainCamera"}, {6, "Player"}, {7, "GameController"},
};

const std::vector<Named> kBuiltinLayers = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {3, ""}, {4, "Water"}, {5, "UI"}, {6, ""}, {7, ""},
};

std::vector<std::string> LayerList(int count, const std::string& prefix)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

class TagManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        manager = static_cast<TagManager*>(
            Object::Produce(ClassID(TagManager), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_NE(nullptr, manager);
    }
    void TearDown() override { DestroySingleObject(manager); }

    // A read of stored data; fields left out of the stream keep what the reset gave them.
    void Read(const std::vector<std::string>* tags, const std::vector<std::string>* layers,
              const std::vector<SortingLayerEntry>* sortingLayers)
    {
        RecordingTransfer reader(true, 2);
        if (tags != nullptr)
            reader.lists["tags"] = *tags;
        if (layers != nullptr)
            reader.lists["layers"] = *layers;
        if (sortingLayers != nullptr)
            reader.sortingLayers["m_SortingLayers"] = *sortingLayers;
        manager->Transfer(reader);
    }
    void ReadTags(const std::vector<std::string>& tags) { Read(&tags, nullptr, nullptr); }
    void ReadLayers(const std::vector<std::string>& layers) { Read(nullptr, &layers, nullptr); }
    void ReadSortingLayers(const std::vector<SortingLayerEntry>& entries) { Read(nullptr, nullptr, &entries); }

    TagManager* manager = nullptr;
};
} // namespace

TEST_F(TagManagerTest, IsTheGlobalManagerClass78)
{
    const RTTI* rtti = Object::ClassIDToRTTI(ClassID(TagManager));
    ASSERT_NE(nullptr, rtti);
    EXPECT_EQ(78, ClassID(TagManager));
    EXPECT_FALSE(rtti->isAbstract);
    ASSERT_NE(nullptr, rtti->base);
    EXPECT_EQ(ClassID(GlobalGameManager), rtti->base->classID);
    EXPECT_EQ(ClassID(TagManager), manager->GetClassID());
    EXPECT_STREQ("TagManager", manager->GetName());
    EXPECT_TRUE(manager->TypeFlag());
}

TEST_F(TagManagerTest, GetTagManagerIsSlot2)
{
    const ManagerTable saved = GetManagerTable();
    SetManagerByIndex(kTagManager, manager);
    EXPECT_EQ(manager, &GetTagManager());
    GetManagerTable() = saved;
}

TEST_F(TagManagerTest, TablesAreEmptyUntilResetOrRead)
{
    EXPECT_EQ(-1, manager->StringToTag("Untagged"));
    EXPECT_EQ("", manager->TagToString(0));
    EXPECT_EQ(-1, manager->StringToLayer("Default"));
    EXPECT_TRUE(manager->GetSortingLayers().empty());

    // A manager created from code is reset: it knows the default vocabulary.
    manager->Reset();
    EXPECT_EQ(0, manager->StringToTag("Untagged"));
    EXPECT_EQ(2, manager->StringToLayer("Ignore Raycast"));
    ASSERT_EQ(1u, manager->GetSortingLayers().size());
}

TEST_F(TagManagerTest, BuiltinTagsAfterReset)
{
    LogCapture log;
    manager->ResetToDefaults();
    EXPECT_TRUE(log.messages.empty());
    for (const Named& tag : kBuiltinTags)
    {
        EXPECT_EQ(tag.value, manager->StringToTag(tag.name)) << tag.name;
        EXPECT_EQ(tag.name, manager->TagToString(tag.value)) << tag.value;
    }
    // Value 4 has no name; unknown names and values.
    EXPECT_EQ("", manager->TagToString(4));
    EXPECT_EQ("", manager->TagToString(20000));
    EXPECT_EQ("", manager->TagToString(-1));
    EXPECT_EQ(-1, manager->StringToTag("Enemy"));
    EXPECT_EQ(-1, manager->StringToTag("untagged"));
    EXPECT_EQ(-1, manager->StringToTag(""));
    EXPECT_EQ(-1, manager->StringToTag(nullptr));
}

TEST_F(TagManagerTest, StoredTagsAreNumberedFrom20000SkippingEmptyNames)
{
    struct Case
    {
        std::vector<std::string> stored;
        std::vector<Named> expected;
    };
    const std::vector<Case> cases = {
        {{"A", "", "B"}, {{20000, "A"}, {20001, "B"}}},
        {{"", "", "Only"}, {{20000, "Only"}}},
        {{"Enemy", "Ball", "Goal"}, {{20000, "Enemy"}, {20001, "Ball"}, {20002, "Goal"}}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        ReadTags(c.stored);
        for (const Named& tag : c.expected)
        {
            EXPECT_EQ(tag.value, manager->StringToTag(tag.name)) << tag.name;
            EXPECT_EQ(tag.name, manager->TagToString(tag.value)) << tag.value;
        }
        EXPECT_EQ("", manager->TagToString(20000 + static_cast<int>(c.expected.size())));
        EXPECT_EQ(-1, manager->StringToTag(""));
        for (const Named& tag : kBuiltinTags)
            EXPECT_EQ(tag.value, manager->StringToTag(tag.name)) << tag.name;
    }
}

TEST_F(TagManagerTest, ReadingStartsFromTheDefaults)
{
    ReadTags({"A", "B"});
    manager->RegisterTag(20100, "Extra");
    manager->RegisterLayer(9, "Ground");
    ReadTags({"C"});
    EXPECT_EQ(20000, manager->StringToTag("C"));
    EXPECT_EQ(-1, manager->StringToTag("A"));
    EXPECT_EQ(-1, manager->StringToTag("Extra"));
    EXPECT_EQ("", manager->TagToString(20001));
    EXPECT_EQ(-1, manager->StringToLayer("Ground"));
    EXPECT_EQ("", manager->LayerToString(9));
}

TEST_F(TagManagerTest, WritingKeepsTags20000To30000InValueOrder)
{
    ReadTags({"A", "", "B"});
    manager->RegisterTag(30001, "Over");
    manager->RegisterTag(19999, "Below");
    manager->RegisterTag(30000, "Edge");
    manager->RegisterTag(25000, "Middle");
    RecordingTransfer writer;
    manager->Transfer(writer);
    const std::vector<std::string> expected = {"A", "B", "Middle", "Edge"};
    EXPECT_EQ(expected, writer.lists["tags"]);

    // Read back: the names close up from 20000.
    ReadTags(writer.lists["tags"]);
    EXPECT_EQ(20002, manager->StringToTag("Middle"));
    EXPECT_EQ(20003, manager->StringToTag("Edge"));
    EXPECT_EQ(-1, manager->StringToTag("Over"));
}

TEST_F(TagManagerTest, TransferFieldOrder)
{
    manager->ResetToDefaults();
    RecordingTransfer writer;
    manager->Transfer(writer);
    EXPECT_EQ(2, writer.declaredVersion);
    const std::vector<RecordingTransfer::Field> expected = {
        {"tags", "vector of string", 0x800},
        {"layers", "vector of string", 0x800},
        {"m_SortingLayers", "vector of SortingLayerEntry", 0},
    };
    EXPECT_EQ(expected, writer.fields);
    EXPECT_EQ(32u, writer.lists["layers"].size());
    EXPECT_EQ("Ignore Raycast", writer.lists["layers"][2]);
    ASSERT_EQ(1u, writer.sortingLayers["m_SortingLayers"].size());

    SortingLayerEntry entry;
    entry.name = "Front";
    entry.uniqueID = 7;
    RecordingTransfer entryWriter;
    entry.Transfer(entryWriter);
    const std::vector<RecordingTransfer::Field> entryFields = {{"name", "string", 0},
                                                               {"uniqueID", "unsigned int", 0}};
    EXPECT_EQ(entryFields, entryWriter.fields);
    EXPECT_EQ("Front", entryWriter.strings["name"]);
    EXPECT_EQ(7u, entryWriter.numbers["uniqueID"]);
}

TEST_F(TagManagerTest, DuplicateRegistrationsAreLoggedAndTheFirstWins)
{
    struct Case
    {
        const char* what;
        bool layer;
        int value;
        const char* name;
        std::vector<std::string> messages;
        int nameMapsTo;
        const char* valueNamed;
    };
    const std::vector<Case> cases = {
        {"new tag", false, 20000, "Enemy", {}, 20000, "Enemy"},
        {"known name", false, 20001, "Player", {"Default GameObject Tag: Player already registered"}, 6,
         "Player"},
        {"known value", false, 6, "Hero", {"Default GameObject Tag for name: Hero already registered"}, 6,
         "Player"},
        {"both known",
         false,
         1,
         "Respawn",
         {"Default GameObject Tag: Respawn already registered",
          "Default GameObject Tag for name: Respawn already registered"},
         1,
         "Respawn"},
        {"new layer", true, 9, "Ground", {}, 9, "Ground"},
        {"known layer name", true, 10, "Water", {"Default GameObject BitMask: Water already registered"}, 4,
         "Water"},
        {"named layer", true, 2, "Fog", {"Default GameObject BitMask for name: Fog already registered"}, 2,
         "Ignore Raycast"},
        {"both known layer",
         true,
         0,
         "Default",
         {"Default GameObject BitMask: Default already registered",
          "Default GameObject BitMask for name: Default already registered"},
         0,
         "Default"},
    };
    for (const Case& c : cases)
    {
        manager->ResetToDefaults();
        LogCapture log;
        if (c.layer)
            manager->RegisterLayer(c.value, c.name);
        else
            manager->RegisterTag(c.value, c.name);
        EXPECT_EQ(c.messages, log.messages) << c.what;
        for (int mode : log.modes)
            EXPECT_EQ(kLogModeLog, mode) << c.what;
        if (c.layer)
        {
            EXPECT_EQ(c.nameMapsTo, manager->StringToLayer(c.name)) << c.what;
            EXPECT_EQ(c.valueNamed, manager->LayerToString(c.value)) << c.what;
        }
        else
        {
            EXPECT_EQ(c.nameMapsTo, manager->StringToTag(c.name)) << c.what;
            EXPECT_EQ(c.valueNamed, manager->TagToString(c.value)) << c.what;
        }
    }
}

TEST_F(TagManagerTest, EmptyNamesAreRegisteredWithoutMessages)
{
    manager->ResetToDefaults();
    LogCapture log;
    manager->RegisterTag(20005, "");
    manager->RegisterTag(20006, "");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(20005, manager->StringToTag(""));
    EXPECT_EQ("", manager->TagToString(20006));
}

TEST_F(TagManagerTest, BuiltinLayerNames)
{
    manager->ResetToDefaults();
    for (const Named& layer : kBuiltinLayers)
    {
        EXPECT_EQ(layer.name, manager->LayerToString(layer.value)) << layer.value;
        if (layer.name[0] != '\0')
        {
            EXPECT_EQ(layer.value, manager->StringToLayer(layer.name)) << layer.name;
        }
    }
    for (int index = 8; index < 32; ++index)
        EXPECT_EQ("", manager->LayerToString(index)) << index;
    EXPECT_EQ(-1, manager->StringToLayer(""));
    EXPECT_EQ(-1, manager->StringToLayer("Ground"));
    EXPECT_EQ(-1, manager->StringToLayer(nullptr));
}

TEST_F(TagManagerTest, StoredLayerNamesOnlyNameTheProjectsLayers)
{
    std::vector<std::string> stored = LayerList(32, "Stored ");
    stored[2] = "Overwritten";
    stored[3] = "Builtin three";
    ReadLayers(stored);
    for (const Named& layer : kBuiltinLayers)
        EXPECT_EQ(layer.name, manager->LayerToString(layer.value)) << layer.value;
    EXPECT_EQ(-1, manager->StringToLayer("Overwritten"));
    EXPECT_EQ(-1, manager->StringToLayer("Builtin three"));
    EXPECT_EQ(-1, manager->StringToLayer("Stored 0"));
    for (int index = 8; index < 32; ++index)
    {
        const std::string name = "Stored " + std::to_string(index);
        EXPECT_EQ(name, manager->LayerToString(index));
        EXPECT_EQ(index, manager->StringToLayer(name.c_str()));
    }
    EXPECT_EQ(2, manager->StringToLayer("Ignore Raycast"));

    RecordingTransfer writer;
    manager->Transfer(writer);
    ASSERT_EQ(32u, writer.lists["layers"].size());
    EXPECT_EQ("Ignore Raycast", writer.lists["layers"][2]);
    EXPECT_EQ("Stored 31", writer.lists["layers"][31]);
}

TEST_F(TagManagerTest, ShortAndLongLayerListsAreReadWithinBounds)
{
    struct Case
    {
        int storedCount;
        int lastNamed;
    };
    for (const Case& c : std::vector<Case>{{0, 7}, {8, 7}, {10, 9}, {32, 31}, {40, 31}})
    {
        ReadLayers(LayerList(c.storedCount, "L"));
        for (int index = 8; index < 32; ++index)
        {
            const std::string expected = index <= c.lastNamed ? "L" + std::to_string(index) : "";
            EXPECT_EQ(expected, manager->LayerToString(index)) << c.storedCount << " " << index;
        }
        EXPECT_EQ(-1, manager->StringToLayer("L32"));
        EXPECT_EQ("Default", manager->LayerToString(0));
    }
}

TEST_F(TagManagerTest, MissingLayersFieldLeavesTheDefaults)
{
    Read(nullptr, nullptr, nullptr);
    for (const Named& layer : kBuiltinLayers)
        EXPECT_EQ(layer.name, manager->LayerToString(layer.value));
    // The 24 unnamed project layers were registered too; the first empty name wins.
    EXPECT_EQ(8, manager->StringToLayer(""));
    EXPECT_EQ("", manager->LayerToString(8));
}

TEST_F(TagManagerTest, Version1StoresOneFieldPerLayer)
{
    RecordingTransfer reader(true, 1);
    reader.strings["Builtin Layer 2"] = "Overwritten";
    reader.strings["User Layer 8"] = "Ground";
    reader.strings["User Layer 31"] = "Sky";
    manager->Transfer(reader);

    std::vector<RecordingTransfer::Field> expected = {{"tags", "vector of string", 0x800}};
    for (int i = 0; i < 32; ++i)
        expected.push_back({(i < 8 ? "Builtin Layer " : "User Layer ") + std::to_string(i), "string", 0});
    expected.push_back({"m_SortingLayers", "vector of SortingLayerEntry", 0});
    EXPECT_EQ(expected, reader.fields);

    EXPECT_EQ("Ignore Raycast", manager->LayerToString(2));
    EXPECT_EQ(-1, manager->StringToLayer("Overwritten"));
    EXPECT_EQ("Ground", manager->LayerToString(8));
    EXPECT_EQ(8, manager->StringToLayer("Ground"));
    EXPECT_EQ(31, manager->StringToLayer("Sky"));
    EXPECT_EQ("", manager->LayerToString(9));
}

TEST_F(TagManagerTest, LayerIndexOutOfBounds)
{
    manager->ResetToDefaults();
    for (int index : {32, 33, 1000, -1})
    {
        LogCapture log;
        EXPECT_EQ("", manager->LayerToString(index)) << index;
        ASSERT_EQ(1u, log.messages.size()) << index;
        EXPECT_EQ("Layer index out of bounds", log.messages[0]);
        EXPECT_EQ(kLogModeError, log.modes[0]);
    }
    LogCapture log;
    manager->RegisterLayer(32, "Beyond");
    EXPECT_EQ(std::vector<std::string>{"Layer index out of bounds"}, log.messages);
    EXPECT_EQ(-1, manager->StringToLayer("Beyond"));
}

TEST_F(TagManagerTest, SortingLayerValuesCountFromTheDefaultLayer)
{
    struct Entry
    {
        const char* name;
        uint32_t uniqueID;
    };
    struct Case
    {
        std::vector<Entry> stored;
        std::vector<Entry> expectedOrder;
        int defaultIndex;
    };
    const std::vector<Case> cases = {
        {{{"Background", 5}, {"Default", 0}, {"Front", 7}}, {{"Background", 5}, {"Default", 0}, {"Front", 7}}, 1},
        {{{"Background", 5}, {"Front", 7}}, {{"Default", 0}, {"Background", 5}, {"Front", 7}}, 0},
        {{}, {{"Default", 0}}, 0},
        {{{"Far", 3}, {"Back", 5}, {"Base", 0}, {"Again", 0}}, {{"Far", 3}, {"Back", 5}, {"Base", 0}, {"Again", 0}}, 2},
    };
    for (const Case& c : cases)
    {
        std::vector<SortingLayerEntry> stored;
        for (const Entry& entry : c.stored)
        {
            SortingLayerEntry layer;
            layer.name = entry.name;
            layer.uniqueID = entry.uniqueID;
            stored.push_back(layer);
        }
        ReadSortingLayers(stored);
        const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
        ASSERT_EQ(c.expectedOrder.size(), layers.size());
        EXPECT_EQ(c.defaultIndex, manager->GetDefaultSortingLayerIndex());
        for (size_t i = 0; i < layers.size(); ++i)
        {
            EXPECT_EQ(c.expectedOrder[i].name, layers[i].name);
            EXPECT_EQ(c.expectedOrder[i].uniqueID, layers[i].uniqueID);
            EXPECT_FALSE(layers[i].flag);
            const uint32_t id = layers[i].uniqueID;
            if (id != 0)
            {
                EXPECT_EQ(static_cast<int>(i) - c.defaultIndex, manager->GetSortingLayerValueFromUniqueID(id));
                EXPECT_EQ(id, manager->GetSortingLayerUniqueIDFromName(layers[i].name.c_str()));
            }
        }
        EXPECT_EQ(0, manager->GetSortingLayerValueFromUniqueID(0));
        EXPECT_EQ(0, manager->GetSortingLayerValueFromUniqueID(99));
        EXPECT_EQ(0u, manager->GetSortingLayerUniqueIDFromName(""));
        EXPECT_EQ(0u, manager->GetSortingLayerUniqueIDFromName(nullptr));
        EXPECT_EQ(0u, manager->GetSortingLayerUniqueIDFromName("Nowhere"));
    }
    // The first entry of a name wins.
    std::vector<SortingLayerEntry> twice(2);
    twice[0].name = "Same";
    twice[0].uniqueID = 4;
    twice[1].name = "Same";
    twice[1].uniqueID = 9;
    ReadSortingLayers(twice);
    EXPECT_EQ(4u, manager->GetSortingLayerUniqueIDFromName("Same"));
    EXPECT_EQ(1, manager->GetSortingLayerValueFromUniqueID(4));
    EXPECT_EQ(2, manager->GetSortingLayerValueFromUniqueID(9));
}

TEST_F(TagManagerTest, EnsureDefaultSortingLayerAddsItOnce)
{
    manager->ResetToDefaults();
    manager->EnsureDefaultSortingLayer();
    ASSERT_EQ(1u, manager->GetSortingLayers().size());
    EXPECT_EQ("Default", manager->GetSortingLayers()[0].name);
    EXPECT_EQ(0u, manager->GetSortingLayers()[0].uniqueID);
}
} // namespace TagManagerTestsFile
