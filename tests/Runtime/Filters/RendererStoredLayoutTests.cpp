// The stored form of mesh and sprite renderers: field order and types of the type tree, and
// round trips through the plain, byte-swapped and layout-tolerant readers.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class RendererStoredLayout : public RendererTest
{
protected:
    static std::vector<std::string> FieldNames(const TypeTree& tree)
    {
        std::vector<std::string> names;
        for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
            names.push_back(child.GetName());
        return names;
    }
    static void Fill(Renderer& renderer)
    {
        renderer.SetEnabled(false);
        renderer.SetCastShadows(0);
        renderer.SetReceiveShadows(false);
        renderer.SetLightmapIndexInt(0, 3);
        renderer.SetLightmapIndexInt(1, 9);
        renderer.SetLightmapST(Vector4f(2, 3, 4, 5));
        renderer.SetLightmapSTDynamic(Vector4f(6, 7, 8, 9));
        renderer.SetMaterialCount(2);
        renderer.SetSubsetIndex(1, 4);
        renderer.SetLightProbeUsage(0);
        renderer.SetReflectionProbeUsage(3);
        renderer.SetSortingLayerID(0);
        renderer.SetSortingOrder(-7);
    }
    static void ExpectSame(const Renderer& a, const Renderer& b)
    {
        EXPECT_EQ(a.GetEnabled(), b.GetEnabled());
        EXPECT_EQ(a.GetCastShadows(), b.GetCastShadows());
        EXPECT_EQ(a.GetReceiveShadows(), b.GetReceiveShadows());
        EXPECT_EQ(a.GetLightmapIndex(), b.GetLightmapIndex());
        EXPECT_EQ(a.GetLightmapIndexDynamic(), b.GetLightmapIndexDynamic());
        EXPECT_EQ(a.GetLightmapST(), b.GetLightmapST());
        EXPECT_EQ(a.GetLightmapSTDynamic(), b.GetLightmapSTDynamic());
        EXPECT_EQ(a.GetMaterialCount(), b.GetMaterialCount());
        ASSERT_EQ(a.GetSubsetIndices().size(), b.GetSubsetIndices().size());
        for (size_t i = 0; i < a.GetSubsetIndices().size(); ++i)
            EXPECT_EQ(a.GetSubsetIndices()[i], b.GetSubsetIndices()[i]);
        EXPECT_EQ(a.GetLightProbeUsage(), b.GetLightProbeUsage());
        EXPECT_EQ(a.GetReflectionProbeUsage(), b.GetReflectionProbeUsage());
        EXPECT_EQ(a.GetSortingOrder(), b.GetSortingOrder());
    }
};

TEST_F(RendererStoredLayout, MeshRendererFieldsInStoredOrder)
{
    MeshRenderer& renderer = Get<MeshRenderer>(NewGameObject("M", "MeshRenderer"));
    TypeTree tree;
    BuildStoredTree(renderer, tree);
    const std::vector<std::string> expected = {"m_GameObject", "m_Enabled", "m_CastShadows", "m_ReceiveShadows",
                                               "m_LightmapIndex", "m_LightmapIndexDynamic", "m_LightmapTilingOffset",
                                               "m_LightmapTilingOffsetDynamic", "m_Materials", "m_SubsetIndices",
                                               "m_StaticBatchRoot", "m_UseLightProbes", "m_LightProbeUsage",
                                               "m_ReflectionProbeUsage",
                                               "m_ProbeAnchor", "m_SortingLayerID", "m_SortingOrder",
                                               "m_AdditionalVertexStreams"};
    EXPECT_EQ(FieldNames(tree), expected);
    struct Field
    {
        const char* path;
        const char* type;
        uint32_t flags;
    } fields[] = {
        {"m_LightmapIndex", "UInt16", 0x800001},
        {"m_LightmapTilingOffset", "Vector4f", 0xA00001},
        {"m_Materials", "vector", 0},
        {"m_SubsetIndices", "vector", 1},
        {"m_StaticBatchRoot", "PPtr<Transform>", 1},
        {"m_UseLightProbes", "bool", 0},
        {"m_LightProbeUsage", "int", 0},
        {"m_SortingOrder", "SInt16", 1},
        {"m_AdditionalVertexStreams", "PPtr<Mesh>", 1},
    };
    for (const Field& field : fields)
    {
        TypeTreeIterator node = FindInTypeTree(tree.Root(), field.path);
        ASSERT_FALSE(node.IsNull()) << field.path;
        EXPECT_STREQ(node.GetType(), field.type) << field.path;
        EXPECT_EQ(node.GetNode().m_MetaFlag & 0xFFFFFFu & ~0x4000u, field.flags) << field.path;
    }
}

// Each light-probe usage (none, interpolated, one probe) comes back as it was stored.
TEST_F(RendererStoredLayout, MeshRendererRoundTripsThroughEveryReader)
{
    for (int usage : {0, 1, 2})
    {
        SCOPED_TRACE(usage);
        MeshRenderer& source = Get<MeshRenderer>(NewGameObject("A", "MeshRenderer"));
        Fill(source);
        source.SetLightProbeUsage(usage);
        TypeTree tree, swappedTree;
        BuildStoredTree(source, tree);
        const StoredBytes bytes = WriteStored(source);
        const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);
        for (int pass = 0; pass < 3; ++pass)
        {
            MeshRenderer& target = Get<MeshRenderer>(NewGameObject("B", "MeshRenderer"));
            bool read = false;
            if (pass == 0)
                read = ReadStored(target, bytes);
            else if (pass == 1)
                read = ReadStoredSwapped(target, swapped);
            else
                read = ReadStoredTolerant(target, bytes, tree);
            EXPECT_TRUE(read) << pass;
            ExpectSame(source, target);
            EXPECT_EQ(usage, target.GetLightProbeUsage()) << pass;
        }
    }
}

// A file from before the usage field holds only the yes/no flag: read through its own tree, the
// flag decides. A single-probe renderer's flag says yes, so a reader of the flag alone keeps it
// probe-lit (interpolated).
TEST_F(RendererStoredLayout, WithoutTheUsageFieldTheYesNoFlagDecides)
{
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& c : cases)
    {
        MeshRenderer& source = Get<MeshRenderer>(NewGameObject("Old", "MeshRenderer"));
        source.SetLightProbeUsage(c[0]);
        TypeTree tree;
        BuildStoredTree(source, tree);
        const StoredBytes bytes = WriteStored(source);
        // The field's bytes stay, under a name this code does not ask for.
        TypeTreeIterator usage = FindInTypeTree(tree.Root(), "m_LightProbeUsage");
        ASSERT_FALSE(usage.IsNull());
        tree.SetNames(usage.GetIndex(), "int", "m_SomeOtherField");
        for (int before : {0, 2})
        {
            MeshRenderer& target = Get<MeshRenderer>(NewGameObject("New", "MeshRenderer"));
            target.SetLightProbeUsage(before);
            EXPECT_TRUE(ReadStoredTolerant(target, bytes, tree));
            EXPECT_EQ(c[1], target.GetLightProbeUsage()) << "stored " << c[0] << " over " << before;
        }
    }
}

// A stored usage of no known kind reads as the flag says; a known one wins over the flag.
TEST_F(RendererStoredLayout, AStoredUsageOfNoKnownKindReadsAsTheFlagSays)
{
    struct Case
    {
        uint8_t flag;
        int32_t stored;
        int read;
    } cases[] = {{1, 7, 1}, {1, -1, 1}, {0, 9, 0}, {0, 2, 2}, {1, 0, 0}};
    for (const Case& c : cases)
    {
        MeshRenderer& source = Get<MeshRenderer>(NewGameObject("S", "MeshRenderer"));
        Fill(source);
        source.SetLightProbeUsage(2);
        StoredBytes bytes = WriteStored(source);
        // The flag, its padding and the usage, then the reflection-probe usage Fill set to 3.
        const uint8_t pattern[] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
        size_t at = bytes.size();
        for (size_t i = 0; i + sizeof(pattern) <= bytes.size(); ++i)
            if (std::memcmp(bytes.data() + i, pattern, sizeof(pattern)) == 0)
            {
                ASSERT_EQ(bytes.size(), at) << "the pattern occurs twice";
                at = i;
            }
        ASSERT_LT(at, bytes.size());
        bytes[at] = c.flag;
        std::memcpy(bytes.data() + at + 4, &c.stored, sizeof(c.stored));
        MeshRenderer& target = Get<MeshRenderer>(NewGameObject("T", "MeshRenderer"));
        EXPECT_TRUE(ReadStored(target, bytes));
        EXPECT_EQ(c.read, target.GetLightProbeUsage()) << "flag " << int(c.flag) << " usage " << c.stored;
    }
}

TEST_F(RendererStoredLayout, SpriteRendererAddsSpriteAndTint)
{
    SpriteRenderer& source = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
    source.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    TypeTree tree;
    BuildStoredTree(source, tree);
    const std::vector<std::string> names = FieldNames(tree);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "m_Sprite");
    EXPECT_EQ(names.back(), "m_Color");
    EXPECT_STREQ(FindInTypeTree(tree.Root(), "m_Color").GetType(), "ColorRGBA");
    SpriteRenderer& target = Get<SpriteRenderer>(NewGameObject("T", "SpriteRenderer"));
    ASSERT_TRUE(ReadStored(target, WriteStored(source)));
    EXPECT_EQ(target.GetColor(), source.GetColor());
    TypeTree swappedTree;
    SpriteRenderer& swappedTarget = Get<SpriteRenderer>(NewGameObject("U", "SpriteRenderer"));
    ASSERT_TRUE(ReadStoredSwapped(swappedTarget, WriteStoredOtherByteOrder(source, swappedTree)));
    EXPECT_EQ(swappedTarget.GetColor(), source.GetColor());
}
TEST_F(RendererStoredLayout, AFilterStoredUnderTheOldFieldNameLoadsItsMesh)
{
    Orvex::GameObject& source = NewGameObject("Old", "MeshFilter");
    MeshFilter& filter = Get<MeshFilter>(source);
    filter.SetSharedMesh(PPtr<Mesh>(InstanceID(42)));
    TypeTree tree;
    BuildStoredTree(filter, tree);
    const StoredBytes bytes = WriteStored(filter);
    bool renamed = false;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (std::string(child.GetName()) == "m_Mesh")
        {
            const std::string type = child.GetType();
            tree.SetNames(child.GetIndex(), type.c_str(), "m_LodMesh");
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    MeshFilter& target = Get<MeshFilter>(NewGameObject("New", "MeshFilter"));
    EXPECT_TRUE(ReadStoredTolerant(target, bytes, tree));
    EXPECT_EQ(target.GetSharedMesh().GetInstanceID(), InstanceID(42));
}
} // namespace
