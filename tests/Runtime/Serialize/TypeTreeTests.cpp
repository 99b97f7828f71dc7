#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
constexpr int32_t Common(uint32_t offset)
{
    return int32_t(offset | 0x80000000u);
}

struct Empty
{
    static const char* GetTypeString() { return "Empty"; }
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
};

struct OneInt
{
    static const char* GetTypeString() { return "OneInt"; }
    int32_t value = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "m_Value");
    }
};

struct OneString
{
    static const char* GetTypeString() { return "OneString"; }
    std::string name;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
    }
};

struct Point
{
    static const char* GetTypeString() { return "Point"; }
    int16_t x = 0;
    int16_t y = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y", 0x1000);
    }
};

struct Small
{
    static const char* GetTypeString() { return "Small"; }
    uint8_t flag = 0;
    Point origin;
    dynamic_array<Point> points;
    float weight = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(flag, "flag", 0x10);
        transfer.Align();
        transfer.Transfer(origin, "origin");
        transfer.Transfer(points, "points", 0x1);
        transfer.Transfer(weight, "weight");
    }
};

template <class T>
void Build(T& data, TypeTree& tree, uint32_t flags = 0)
{
    tree.Reset();
    TypeTreeBuildTransfer transfer(tree, flags, &data, sizeof(T));
    transfer.Transfer(data, "Base");
}

struct ExpectedNode
{
    int level;
    int32_t type;
    int32_t name;
    int32_t byteSize;
    int32_t index;
    uint32_t meta;
    int isArray;
    int version;
    uint32_t offset;
};

void ExpectTree(const TypeTree& tree, const std::vector<ExpectedNode>& expected)
{
    ASSERT_EQ(tree.Nodes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("node " + std::to_string(i));
        const TypeTreeNode& n = tree.Nodes()[i];
        const ExpectedNode& e = expected[i];
        EXPECT_EQ(n.m_Level, e.level);
        EXPECT_EQ(n.m_TypeStrOffset, e.type) << tree.GetString(n.m_TypeStrOffset);
        EXPECT_EQ(n.m_NameStrOffset, e.name) << tree.GetString(n.m_NameStrOffset);
        EXPECT_EQ(n.m_ByteSize, e.byteSize);
        EXPECT_EQ(n.m_Index, e.index);
        EXPECT_EQ(n.m_MetaFlag, e.meta);
        EXPECT_EQ(n.m_IsArray, e.isArray);
        EXPECT_EQ(n.m_Version, e.version);
        EXPECT_EQ(TypeTreeIterator(&tree, i).GetByteOffset(), e.offset);
    }
}
} // namespace

TEST(TypeTree, NewTreeHoldsTheInitialRoot)
{
    TypeTree tree;
    ExpectTree(tree, {{0, 0, 0, -1, -1, 0, 0, 1, kNoByteOffset}});
}

TEST(TypeTree, CommonStringsAreReferencedByOffsetWithTheHighBit)
{
    TypeTree tree;
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"AABB", Common(0)},   {"Array", Common(49)},  {"bool", Common(76)},   {"data", Common(106)},
        {"float", Common(161)}, {"int", Common(222)},  {"m_Name", Common(427)}, {"size", Common(795)},
        {"string", Common(840)}, {"TypelessData", Common(894)}, {"UInt8", Common(928)},
        {"vector", Common(981)}, {"m_ScriptingClassIdentifier", Common(1015)}, {"", Common(1042)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(tree.MakeStringReference(c.first), c.second);
        EXPECT_STREQ(tree.GetString(c.second), c.first);
    }
    EXPECT_EQ(uint32_t(tree.MakeStringReference("m_Name")), 0x800001ABu);
    EXPECT_TRUE(tree.StringBuffer().empty());

    // Other names go to the local buffer once and are shared afterwards.
    EXPECT_EQ(tree.MakeStringReference("Small"), 0);
    EXPECT_EQ(tree.MakeStringReference("flag"), 6);
    EXPECT_EQ(tree.MakeStringReference("Small"), 0);
    EXPECT_EQ(tree.StringBuffer().size(), 11u);
    EXPECT_STREQ(tree.GetString(6), "flag");
    // A reference past either buffer names nothing.
    EXPECT_STREQ(tree.GetString(500), "");
    EXPECT_STREQ(tree.GetString(Common(5000)), "");
}

TEST(TypeTree, EdgeCasesOfTheRoot)
{
    TypeTree tree;
    Empty empty;
    Build(empty, tree);
    ExpectTree(tree, {{0, 0, Common(55), 0, 0, 0, 0, 1, 0}});
    EXPECT_STREQ(tree.Root().GetType(), "Empty");
    EXPECT_STREQ(tree.Root().GetName(), "Base");

    OneInt oneInt;
    Build(oneInt, tree);
    ExpectTree(tree, {{0, 0, Common(55), 4, 0, 0, 0, 1, 0}, {1, Common(222), 7, 4, 1, 0, 0, 1, 0}});

    OneString oneString;
    Build(oneString, tree);
    ExpectTree(tree, {
                         {0, 0, Common(55), -1, 0, 0x8000, 0, 1, 0},
                         {1, Common(840), Common(427), -1, 1, 0x8000, 0, 1, 0},
                         {2, Common(49), Common(49), -1, 2, 0x4000, 1, 1, kNoByteOffset},
                         {3, Common(222), Common(795), 4, 3, 0, 0, 1, kNoByteOffset},
                         {3, Common(81), Common(106), 1, 4, 0, 0, 1, kNoByteOffset},
                     });
}

TEST(TypeTree, SmallStructNodesInVisitingOrder)
{
    Small small;
    TypeTree tree;
    Build(small, tree);
    const int32_t type = 0;       // "Small"
    const int32_t flag = 6;       // "flag"
    const int32_t point = 11;     // "Point"
    const int32_t origin = 17;    // "origin"
    const int32_t x = 24;         // "x"
    const int32_t y = 26;         // "y"
    const int32_t points = 28;    // "points"
    const int32_t weight = 35;    // "weight"
    (void)type;
    ExpectTree(tree, {
                         {0, 0, Common(55), -1, 0, 0x8000, 0, 1, 0},
                         {1, Common(928), flag, 1, 1, 0x4010, 0, 1, 0},
                         {1, point, origin, 4, 2, 0, 0, 3, 2},
                         {2, Common(800), x, 2, 3, 0, 0, 1, 2},
                         {2, Common(800), y, 2, 4, 0x1000, 0, 1, 4},
                         {1, Common(981), points, -1, 5, 0x1, 0, 1, 8},
                         {2, Common(49), Common(49), -1, 6, 0x1, 1, 1, kNoByteOffset},
                         {3, Common(222), Common(795), 4, 7, 0x1, 0, 1, kNoByteOffset},
                         {3, point, Common(106), 4, 8, 0x1, 0, 3, kNoByteOffset},
                         {4, Common(800), x, 2, 9, 0x1, 0, 1, kNoByteOffset},
                         {4, Common(800), y, 2, 10, 0x1001, 0, 1, kNoByteOffset},
                         {1, Common(161), weight, 4, 11, 0, 0, 1, uint32_t(offsetof(Small, weight))},
                     });
    EXPECT_STREQ(tree.StringBuffer().data(), "Small");
    EXPECT_EQ(tree.StringBuffer().size(), 42u);

    // With kIgnoreDebugPropertiesForIndex the 0x1000 fields are not numbered.
    Build(small, tree, 0x20);
    std::vector<int32_t> indices;
    for (const TypeTreeNode& n : tree.Nodes())
        indices.push_back(n.m_Index);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, -1, 4, 5, 6, 7, 8, -1, 9}));
}

TEST(TypeTree, GradientTree)
{
    Gradient gradient;
    TypeTree tree;
    Build(gradient, tree);
    ASSERT_EQ(tree.Nodes().size(), 1u + 8 * 2 + 8 + 8 + 2);
    const TypeTreeNode& root = tree.Nodes()[0];
    EXPECT_EQ(root.m_TypeStrOffset, Common(196)); // "GradientNEW"
    EXPECT_EQ(root.m_NameStrOffset, Common(55));
    EXPECT_EQ(root.m_ByteSize, 66); // the padding is not counted, only marked
    EXPECT_EQ(root.m_MetaFlag, 0x8000u);

    size_t at = 1;
    for (int i = 0; i < 8; ++i, at += 2)
    {
        SCOPED_TRACE(i);
        const TypeTreeNode& key = tree.Nodes()[at];
        const TypeTreeNode& rgba = tree.Nodes()[at + 1];
        EXPECT_STREQ(tree.GetString(key.m_NameStrOffset), ("key" + std::to_string(i)).c_str());
        EXPECT_EQ(key.m_TypeStrOffset, Common(86)); // "ColorRGBA"
        EXPECT_EQ(key.m_Level, 1);
        EXPECT_EQ(key.m_Version, 2);
        EXPECT_EQ(key.m_ByteSize, 4);
        EXPECT_EQ(key.m_MetaFlag, 1u);
        EXPECT_EQ(TypeTreeIterator(&tree, at).GetByteOffset(), uint32_t(4 * i));
        EXPECT_STREQ(tree.GetString(rgba.m_NameStrOffset), "rgba");
        EXPECT_EQ(rgba.m_TypeStrOffset, Common(934)); // "unsigned int"
        EXPECT_EQ(rgba.m_Level, 2);
        EXPECT_EQ(rgba.m_Version, 1);
        EXPECT_EQ(rgba.m_ByteSize, 4);
        EXPECT_EQ(rgba.m_MetaFlag, 1u);
    }
    for (int i = 0; i < 16; ++i, ++at)
    {
        SCOPED_TRACE(i);
        const TypeTreeNode& time = tree.Nodes()[at];
        const std::string name = (i < 8 ? "ctime" : "atime") + std::to_string(i % 8);
        EXPECT_STREQ(tree.GetString(time.m_NameStrOffset), name.c_str());
        EXPECT_EQ(time.m_TypeStrOffset, Common(907)); // "UInt16"
        EXPECT_EQ(time.m_ByteSize, 2);
        EXPECT_EQ(time.m_Level, 1);
        EXPECT_EQ(TypeTreeIterator(&tree, at).GetByteOffset(), uint32_t(32 + 2 * i));
    }
    const TypeTreeNode& colorCount = tree.Nodes()[at];
    const TypeTreeNode& alphaCount = tree.Nodes()[at + 1];
    EXPECT_STREQ(tree.GetString(colorCount.m_NameStrOffset), "m_NumColorKeys");
    EXPECT_EQ(colorCount.m_TypeStrOffset, Common(928));
    EXPECT_EQ(colorCount.m_MetaFlag, 1u);
    EXPECT_STREQ(tree.GetString(alphaCount.m_NameStrOffset), "m_NumAlphaKeys");
    EXPECT_EQ(alphaCount.m_MetaFlag, 0x4001u);
    EXPECT_EQ(TypeTreeIterator(&tree, at + 1).GetByteOffset(), 65u);
    // Indices run in visiting order.
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
        EXPECT_EQ(tree.Nodes()[i].m_Index, int32_t(i));
}

TEST(TypeTree, TypelessBlockNodes)
{
    struct Holder
    {
        unsigned size = 0;
    } holder;
    TypeTree tree;
    TypeTreeBuildTransfer transfer(tree, 0, &holder, sizeof(holder));
    transfer.BeginTransfer("Base", "Holder", &holder, 0);
    transfer.TransferTypeless(&holder.size, "m_Bytes", 0x10);
    transfer.TransferTypelessData(0, nullptr);
    transfer.EndTransfer();
    ExpectTree(tree, {
                         {0, 0, Common(55), -1, 0, 0x8000, 0, 1, 0},
                         {1, Common(894), 7, -1, 1, 0x4010, 1, 1, kNoByteOffset},
                         {2, Common(222), Common(795), 4, 2, 0x10, 0, 1, 0},
                         {2, Common(928), Common(106), 1, 3, 0x10, 0, 1, kNoByteOffset},
                     });
}

TEST(TypeTree, IterationAndLookup)
{
    Small small;
    TypeTree tree;
    Build(small, tree);
    TypeTreeIterator root = tree.Root();
    EXPECT_TRUE(root.GetParent().IsNull());
    EXPECT_TRUE(root.NextSibling().IsNull());
    TypeTreeIterator flag = root.FirstChild();
    EXPECT_STREQ(flag.GetName(), "flag");
    EXPECT_TRUE(flag.FirstChild().IsNull());
    EXPECT_STREQ(flag.NextSibling().GetName(), "origin");
    EXPECT_STREQ(root.LastChild().GetName(), "weight");
    EXPECT_TRUE(root.LastChild().NextSibling().IsNull());
    TypeTreeIterator y = FindInTypeTree(root, "origin.y");
    ASSERT_FALSE(y.IsNull());
    EXPECT_EQ(y.GetIndex(), 4u);
    EXPECT_EQ(y.GetParent().GetIndex(), 2u);
    TypeTreeIterator data = FindInTypeTree(root, "points.Array.data");
    ASSERT_FALSE(data.IsNull());
    EXPECT_STREQ(data.GetType(), "Point");
    EXPECT_STREQ(data.LastChild().GetName(), "y");

    for (const char* missing : {"orig", "origin.", "origin.z", "points.Array.data.x.y", "weightx", ""})
    {
        SCOPED_TRACE(missing);
        EXPECT_TRUE(FindInTypeTree(root, missing).IsNull());
    }
}

TEST(TypeTree, Equality)
{
    Small small;
    TypeTree a, b;
    Build(small, a);
    Build(small, b);
    EXPECT_TRUE(IsEqualTypeTree(a.Root(), b.Root()));

    struct Change
    {
        const char* what;
        void (*apply)(TypeTree&);
        bool equal;
    };
    const std::vector<Change> changes = {
        {"other meta bit", [](TypeTree& t) { t.Nodes()[3].m_MetaFlag |= 0x800; }, true},
        {"align bit", [](TypeTree& t) { t.Nodes()[3].m_MetaFlag |= 0x4000; }, false},
        {"byte size", [](TypeTree& t) { t.Nodes()[11].m_ByteSize = 8; }, false},
        {"version", [](TypeTree& t) { t.Nodes()[2].m_Version = 4; }, false},
        {"field name", [](TypeTree& t) { t.Nodes()[1].m_NameStrOffset = t.MakeStringReference("flog"); }, false},
        {"type name", [](TypeTree& t) { t.Nodes()[11].m_TypeStrOffset = t.MakeStringReference("int"); }, false},
        {"a child fewer", [](TypeTree& t) { t.Nodes().pop_back(); }, false},
        {"index", [](TypeTree& t) { t.Nodes()[5].m_Index = 42; }, true},
        // The same name stored locally instead of as a common string.
        {"name storage", [](TypeTree& t) {
             t.StringBuffer().insert(t.StringBuffer().end(), "float", "float" + 6);
             t.Nodes()[11].m_TypeStrOffset = int32_t(t.StringBuffer().size() - 6);
         }, true},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        TypeTree changed;
        Build(small, changed);
        change.apply(changed);
        EXPECT_EQ(IsEqualTypeTree(a.Root(), changed.Root()), change.equal);
        EXPECT_EQ(IsEqualTypeTree(changed.Root(), a.Root()), change.equal);
    }
}
