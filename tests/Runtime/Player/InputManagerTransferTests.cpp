#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "PlayerTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// A pass over the fields of one axis list: records what it visits and, reading, supplies
// the stored strings it has, leaving other fields as they are, as a layout-tolerant read
// does. Knows the stored version of the manager it reads.
class FieldRecordingTransfer
{
public:
    FieldRecordingTransfer(bool reading, int storedVersion)
        : m_Reading(reading), m_StoredVersion(storedVersion)
    {
    }

    bool IsReading() const { return m_Reading; }
    void SetVersion(int version) { versions.push_back(version); }
    bool IsOldVersion(int version) const { return m_Reading && m_StoredVersion == version; }
    void Align() { Visit("(align)", 0); }

    void Transfer(std::string& value, const char* name, uint32_t metaFlags = 0)
    {
        Visit(name, metaFlags);
        if (!m_Reading)
        {
            strings.push_back({name, value});
            return;
        }
        auto it = stored.find(name);
        if (it != stored.end())
            value = it->second;
    }
    template <class T> void Transfer(T&, const char* name, uint32_t metaFlags = 0) { Visit(name, metaFlags); }
    void Transfer(std::vector<InputAxis>& axes, const char* name, uint32_t metaFlags = 0)
    {
        Visit(name, metaFlags);
        if (m_Reading)
            axes.resize(storedAxisCount);
        for (InputAxis& axis : axes)
            axis.Transfer(*this);
    }

    void Visit(const char* name, uint32_t metaFlags)
    {
        visited.push_back(name);
        metas.push_back(metaFlags);
    }

    std::vector<std::string> visited;
    std::vector<uint32_t> metas;
    std::vector<int> versions;
    std::vector<std::pair<std::string, std::string>> strings;
    std::map<std::string, std::string> stored;
    size_t storedAxisCount = 0;

private:
    bool m_Reading;
    int m_StoredVersion;
};

class InputManagerTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playertest::RegisterPlayerClasses();
        input = &playertest::CreateInputManager();
    }
    void TearDown() override { playertest::DestroyManager(kInputManager); }

    InputManager* input = nullptr;
};
} // namespace

TEST_F(InputManagerTransferTest, StoredLayout)
{
    // The manager's own tree: its fields under "Base" of its class.
    TypeTree tree;
    GenerateTypeTree(*input, tree, 0);

    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ("Base", root.GetName());
    EXPECT_STREQ("InputManager", root.GetType());
    EXPECT_EQ(2, root.GetNode().m_Version);
    TypeTreeIterator axes = root.FirstChild();
    EXPECT_STREQ("m_Axes", axes.GetName());
    EXPECT_STREQ("vector", axes.GetType());
    EXPECT_EQ(0x800u, axes.GetNode().m_MetaFlag & 0x800u);
    EXPECT_TRUE(axes.NextSibling().IsNull());

    TypeTreeIterator array = axes.FirstChild();
    ASSERT_FALSE(array.IsNull());
    EXPECT_STREQ("Array", array.GetName());
    EXPECT_STREQ("size", array.FirstChild().GetName());
    TypeTreeIterator element = array.FirstChild().NextSibling();
    ASSERT_FALSE(element.IsNull());
    EXPECT_STREQ("data", element.GetName());
    EXPECT_STREQ("InputAxis", element.GetType());
    EXPECT_EQ(3, element.GetNode().m_Version);

    const struct
    {
        const char* name;
        const char* type;
        uint32_t meta;
    } fields[] = {
        {"m_Name", "string", 0},
        {"descriptiveName", "string", 0},
        {"descriptiveNegativeName", "string", 0},
        {"negativeButton", "string", 0x800},
        {"positiveButton", "string", 0x800},
        {"altNegativeButton", "string", 0x800},
        {"altPositiveButton", "string", 0x800},
        {"gravity", "float", 0},
        {"dead", "float", 0},
        {"sensitivity", "float", 0x800},
        {"snap", "bool", 0},
        {"invert", "bool", kAlignBytesFlag},
        {"type", "int", 0x800},
        {"axis", "int", 0},
        {"joyNum", "int", 0},
    };
    TypeTreeIterator field = element.FirstChild();
    for (const auto& expected : fields)
    {
        ASSERT_FALSE(field.IsNull()) << expected.name;
        EXPECT_STREQ(expected.name, field.GetName());
        EXPECT_STREQ(expected.type, field.GetType()) << expected.name;
        // Below "m_Axes" every node carries the list's 0x800; the align mark is the field's own.
        EXPECT_EQ(0x800u | (expected.meta & kAlignBytesFlag),
                  field.GetNode().m_MetaFlag & (0x800u | kAlignBytesFlag))
            << expected.name;
        field = field.NextSibling();
    }
    EXPECT_TRUE(field.IsNull());
}

TEST_F(InputManagerTransferTest, KeysAreStoredByNameNegativeFirst)
{
    FieldRecordingTransfer write(false, 0);
    input->Transfer(write);
    // The first axis: "Horizontal" with right / left / d / a.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Name", "Horizontal"},   {"descriptiveName", ""},     {"descriptiveNegativeName", ""},
        {"negativeButton", "left"}, {"positiveButton", "right"}, {"altNegativeButton", "a"},
        {"altPositiveButton", "d"},
    };
    ASSERT_GE(write.strings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], write.strings[i]) << i;
    // A key code without name is stored as the empty name.
    input->GetAxes()[0].positiveKey = 65;
    FieldRecordingTransfer second(false, 0);
    input->Transfer(second);
    EXPECT_EQ("", second.strings[4].second);
    // The manager's version, then one per axis.
    ASSERT_EQ(19u, second.versions.size());
    EXPECT_EQ(2, second.versions[0]);
    EXPECT_EQ(3, second.versions[1]);
}

TEST_F(InputManagerTransferTest, WriteAndReadBack)
{
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.resize(2);
    axes[0].SetName("Steer");
    axes[0].descriptiveName = "steer right";
    axes[0].descriptiveNegativeName = "steer left";
    axes[0].positiveKey = StringToKeyCode("joystick 3 button 7");
    axes[0].negativeKey = StringToKeyCode("[+]");
    axes[0].altPositiveKey = 0;
    axes[0].altNegativeKey = StringToKeyCode("\"");
    axes[0].gravity = 7.5f;
    axes[0].dead = 0.25f;
    axes[0].sensitivity = 4.0f;
    axes[0].snap = true;
    axes[0].invert = true;
    axes[0].type = InputAxis::kKeyOrButton;
    axes[0].axis = 13;
    axes[0].joyNum = 9;
    axes[1] = InputAxis("Wheel");
    axes[1].MakeMouse(3);

    dynamic_array<uint8_t> bytes;
    StreamWriteTransfer write(bytes, 0);
    input->VirtualRedirectTransfer(write);

    InputManager& read = playertest::CreateInputManager();
    input = &read;
    StreamReadTransfer pass(bytes.data(), bytes.size(), 0, kMemManager);
    read.VirtualRedirectTransfer(pass);
    EXPECT_FALSE(pass.HasFailed());
    EXPECT_EQ(bytes.size(), pass.GetPosition());

    const std::vector<InputAxis>& loaded = read.GetAxes();
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ("Steer", loaded[0].GetName());
    EXPECT_EQ("steer right", loaded[0].descriptiveName);
    EXPECT_EQ("steer left", loaded[0].descriptiveNegativeName);
    EXPECT_EQ(StringToKeyCode("joystick 3 button 7"), loaded[0].positiveKey);
    EXPECT_EQ(270, loaded[0].negativeKey);
    EXPECT_EQ(0, loaded[0].altPositiveKey);
    EXPECT_EQ(34, loaded[0].altNegativeKey);
    EXPECT_EQ(7.5f, loaded[0].gravity);
    EXPECT_EQ(0.25f, loaded[0].dead);
    EXPECT_EQ(4.0f, loaded[0].sensitivity);
    EXPECT_TRUE(loaded[0].snap);
    EXPECT_TRUE(loaded[0].invert);
    EXPECT_EQ(13, loaded[0].axis);
    EXPECT_EQ(9, loaded[0].joyNum);
    EXPECT_EQ("Wheel", loaded[1].GetName());
    EXPECT_EQ(InputAxis::kMouseMovement, loaded[1].type);
    EXPECT_EQ(3, loaded[1].axis);
    EXPECT_EQ(0.0f, loaded[1].dead);

    // The read recomputed the name hashes: the axes answer by their loaded names.
    read.SetMouseDelta(InputManager::kMouseDeltaSecondWheel, 5.0f);
    read.UpdateAxes();
    EXPECT_FLOAT_EQ(0.5f, read.GetAxis("Wheel"));
}

TEST_F(InputManagerTransferTest, OldVersionsGainSubmitAndCancel)
{
    const struct
    {
        int storedVersion;
        size_t expectedAxes;
    } cases[] = {{1, 4}, {0, 4}, {2, 1}};
    for (const auto& c : cases)
    {
        FieldRecordingTransfer read(true, c.storedVersion);
        read.storedAxisCount = 1;
        read.stored["m_Name"] = "Loaded";
        input->Transfer(read);
        const std::vector<InputAxis>& axes = input->GetAxes();
        ASSERT_EQ(c.expectedAxes, axes.size()) << c.storedVersion;
        EXPECT_EQ("Loaded", axes[0].GetName());
        if (c.expectedAxes == 4)
        {
            EXPECT_EQ("Submit", axes[1].GetName());
            EXPECT_EQ("Submit", axes[2].GetName());
            EXPECT_EQ("Cancel", axes[3].GetName());
            EXPECT_EQ(StringToKeyCode("escape"), axes[3].positiveKey);
        }
    }
}

TEST_F(InputManagerTransferTest, MissingKeyFieldKeepsTheKey)
{
    // Reading into the existing first axis (Horizontal): only the negative key is stored.
    FieldRecordingTransfer read(true, 2);
    read.storedAxisCount = 1;
    read.stored["m_Name"] = "Horizontal";
    read.stored["negativeButton"] = "q";
    read.stored["altNegativeButton"] = "no such key";
    input->GetAxes().resize(1);
    input->Transfer(read);
    const InputAxis& axis = input->GetAxes()[0];
    EXPECT_EQ(StringToKeyCode("q"), axis.negativeKey);
    EXPECT_EQ(StringToKeyCode("right"), axis.positiveKey);
    EXPECT_EQ(StringToKeyCode("d"), axis.altPositiveKey);
    EXPECT_EQ(0, axis.altNegativeKey);
}

TEST_F(InputManagerTransferTest, FieldOrderAndMetaFlags)
{
    input->GetAxes().resize(1);
    FieldRecordingTransfer write(false, 0);
    input->Transfer(write);
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"m_Axes", 0x800},
        {"m_Name", 0},
        {"descriptiveName", 0},
        {"descriptiveNegativeName", 0},
        {"negativeButton", 0x800},
        {"positiveButton", 0x800},
        {"altNegativeButton", 0x800},
        {"altPositiveButton", 0x800},
        {"gravity", 0},
        {"dead", 0},
        {"sensitivity", 0x800},
        {"snap", 0},
        {"invert", 0},
        {"(align)", 0},
        {"type", 0x800},
        {"axis", 0},
        {"joyNum", 0},
    };
    ASSERT_EQ(expected.size(), write.visited.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].first, write.visited[i]) << i;
        EXPECT_EQ(expected[i].second, write.metas[i]) << write.visited[i];
    }
}
