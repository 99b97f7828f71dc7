// The stored form of GUIStyle values: the stream size and padding, references with and
// without file identifiers, the layout-tolerant read by member name and the reference
// order of the remapping pass.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Mono/Serialization/GUIStyleStoredLayout.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
std::vector<uint8_t> Write(StoredGUIStyle& style)
{
    dynamic_array<uint8_t> out(kMemTempAlloc);
    StreamWriteTransfer transfer(out, 0);
    TransferGUIStyleValue(transfer, style, "style", 0x800);
    return std::vector<uint8_t>(out.begin(), out.end());
}

void BuildTree(StoredGUIStyle& style, TypeTree& tree)
{
    TypeTreeBuildTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferGUIStyleValue(transfer, style, "style", 0x800);
    transfer.EndTransfer();
}

class Recorder : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<InstanceID, uint32_t>> calls;
};
} // namespace

TEST(GUIStyleStoredLayout, StreamSizeAndPadding)
{
    StoredGUIStyle empty;
    EXPECT_EQ(Write(empty).size(), 348u);

    StoredGUIStyle named;
    named.name = "abcde";
    const std::vector<uint8_t> bytes = Write(named);
    ASSERT_EQ(bytes.size(), 356u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
              (std::vector<uint8_t>{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}));
}

TEST(GUIStyleStoredLayout, FontWithoutFileFlagIsTheInstanceIDAndReadsBack)
{
    StoredGUIStyle style;
    style.font = 42;
    style.fontSize = 13;
    style.richText = true;
    style.normal.textColor[2] = 0.5f;
    style.overflow.bottom = -3;
    style.contentOffset[1] = 2.0f;
    style.stretchHeight = true;
    const std::vector<uint8_t> bytes = Write(style);
    // Name length, eight states of 28 bytes, four offsets of 16: the font comes next.
    const size_t font = 4 + 8 * 28 + 4 * 16;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + font, bytes.begin() + font + 12),
              (std::vector<uint8_t>{42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    StoredGUIStyle read;
    StreamReadTransfer transfer(bytes.data(), bytes.size(), 0, kMemTempAlloc);
    TransferGUIStyleValue(transfer, read, "style", 0x800);
    EXPECT_EQ(transfer.GetPosition(), bytes.size());
    EXPECT_EQ(read.font, 42);
    EXPECT_EQ(read.fontSize, 13);
    EXPECT_TRUE(read.richText);
    EXPECT_EQ(read.normal.textColor[2], 0.5f);
    EXPECT_EQ(read.overflow.bottom, -3);
    EXPECT_EQ(read.contentOffset[1], 2.0f);
    EXPECT_TRUE(read.stretchHeight);
}

TEST(GUIStyleStoredLayout, TolerantReadLeavesMembersThatAreNotStored)
{
    StoredGUIStyle stored;
    stored.name = "box";
    stored.richText = true;
    stored.fontSize = 20;
    stored.margin.left = 4;
    TypeTree tree;
    BuildTree(stored, tree);
    // The stored data as a build without "m_RichText" wrote it: the member under another name.
    bool renamed = false;
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
        if (std::string(TypeTreeIterator(&tree, i).GetName()) == "m_RichText")
        {
            tree.SetNames(i, "bool", "m_Retired");
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    const std::vector<uint8_t> bytes = Write(stored);

    StoredGUIStyle target;
    target.richText = false;
    target.fixedWidth = 9.0f;
    TolerantReadTransfer transfer(bytes.data(), bytes.size(), tree.Root(), 0, kMemTempAlloc);
    ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), 0);
    TransferGUIStyleValue(transfer, target, "style", 0x800);
    transfer.EndTransfer();
    EXPECT_FALSE(transfer.HasFailed());
    EXPECT_EQ(target.name, "box");
    EXPECT_EQ(target.fontSize, 20);
    EXPECT_EQ(target.margin.left, 4);
    EXPECT_FALSE(target.richText) << "not stored: untouched";
    EXPECT_EQ(target.fixedWidth, 0.0f) << "stored: read";
}

TEST(GUIStyleStoredLayout, RemapVisitsTheEightBackgroundsThenTheFont)
{
    StoredGUIStyle style;
    StoredGUIStyleState* states[8] = {&style.normal,   &style.hover,   &style.active,   &style.focused,
                                      &style.onNormal, &style.onHover, &style.onActive, &style.onFocused};
    for (int i = 0; i < 8; ++i)
        states[i]->background = i + 1;
    style.font = 0;
    style.fontSize = 11;
    Recorder recorder;
    PPtrRemapTransfer transfer(0, recorder, true);
    const size_t depth = transfer.GetMetaFlagDepth();
    TransferGUIStyleValue(transfer, style, "style", 0x800);
    ASSERT_EQ(recorder.calls.size(), 9u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(recorder.calls[size_t(i)].first, i + 1);
        EXPECT_NE(recorder.calls[size_t(i)].second & 0x800, 0u);
        EXPECT_EQ(states[i]->background, i + 1001);
    }
    EXPECT_EQ(recorder.calls[8].first, 0) << "the font last, also when it is none";
    EXPECT_EQ(style.fontSize, 11);
    EXPECT_EQ(transfer.GetMetaFlagDepth(), depth);
}

TEST(GUIStyleStoredLayout, TypeTreeNamesMembersInStoredOrder)
{
    StoredGUIStyle style;
    TypeTree tree;
    BuildTree(style, tree);
    std::vector<std::string> names;
    TypeTreeIterator node = tree.Root().FirstChild();
    ASSERT_EQ(std::string(node.GetType()), "GUIStyle");
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(std::string(child.GetName()) + ":" + child.GetType());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "m_Name:string", "m_Normal:GUIStyleState", "m_Hover:GUIStyleState", "m_Active:GUIStyleState",
                         "m_Focused:GUIStyleState", "m_OnNormal:GUIStyleState", "m_OnHover:GUIStyleState",
                         "m_OnActive:GUIStyleState", "m_OnFocused:GUIStyleState", "m_Border:RectOffset",
                         "m_Margin:RectOffset", "m_Padding:RectOffset", "m_Overflow:RectOffset", "m_Font:PPtr<Font>",
                         "m_FontSize:int", "m_FontStyle:int", "m_Alignment:int", "m_WordWrap:bool", "m_RichText:bool",
                         "m_TextClipping:int", "m_ImagePosition:int", "m_ContentOffset:Vector2f", "m_FixedWidth:float",
                         "m_FixedHeight:float", "m_StretchWidth:bool", "m_StretchHeight:bool"}));
}
