#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteTransfer.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/Runtime/Graphics/SpriteTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class SpriteStored : public SpriteTest
{
protected:
    // A sprite with two vertices and three indices (so the index block needs padding).
    Sprite& FilledSprite(Texture2D* texture)
    {
        Sprite& sprite = NewSprite();
        sprite.SetName("Ball");
        sprite.SetRect(Rectf(1, 2, 3, 4));
        sprite.SetOffset(Vector2f(5, 6));
        sprite.SetBorder(Vector4f(7, 8, 9, 10));
        sprite.SetPixelsToUnits(11);
        sprite.SetExtrude(12);
        SpriteRenderData& rd = sprite.GetRenderDataForEdit();
        rd.texture = PPtr<Texture2D>(texture);
        SpriteVertex a, b;
        a.pos = Vector3f(13, 14, 15);
        b.pos = Vector3f(16, 17, 18);
        a.uv = Vector2f(0.5f, 0.5f); // run-time only
        rd.vertices.push_back(a);
        rd.vertices.push_back(b);
        for (uint16_t i : {0x0102, 0x0304, 0x0506})
            rd.indices.push_back(i);
        rd.textureRect = Rectf(19, 20, 21, 22);
        rd.textureRectOffset = Vector2f(23, 24);
        rd.settingsRaw = 0x11223344u;
        rd.uvTransform = Vector4f(25, 26, 27, 28);
        return sprite;
    }
    static void ExpectSameStoredFields(const Sprite& a, const Sprite& b)
    {
        EXPECT_STREQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetRect(), b.GetRect());
        EXPECT_EQ(a.GetOffset().x, b.GetOffset().x);
        EXPECT_EQ(a.GetOffset().y, b.GetOffset().y);
        EXPECT_EQ(a.GetBorder(), b.GetBorder());
        EXPECT_EQ(a.GetPixelsToUnits(), b.GetPixelsToUnits());
        EXPECT_EQ(a.GetExtrude(), b.GetExtrude());
        const SpriteRenderData &x = a.GetRenderData(), &y = b.GetRenderData();
        EXPECT_EQ(x.texture, y.texture);
        ASSERT_EQ(x.vertices.size(), y.vertices.size());
        for (size_t i = 0; i < x.vertices.size(); ++i)
            EXPECT_EQ(x.vertices[i].pos, y.vertices[i].pos);
        ASSERT_EQ(x.indices.size(), y.indices.size());
        for (size_t i = 0; i < x.indices.size(); ++i)
            EXPECT_EQ(x.indices[i], y.indices[i]);
        EXPECT_EQ(x.textureRect, y.textureRect);
        EXPECT_EQ(x.textureRectOffset.x, y.textureRectOffset.x);
        EXPECT_EQ(x.textureRectOffset.y, y.textureRectOffset.y);
        EXPECT_EQ(x.settingsRaw, y.settingsRaw);
        EXPECT_EQ(x.uvTransform, y.uvTransform);
    }
    template <class T> static void Append(StoredBytes& bytes, T value)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
};

TEST_F(SpriteStored, TheBinaryFormHoldsTheFieldsInStoredOrderWithPadding)
{
    Texture2D& texture = NewTexture<Texture2D>();
    Sprite& sprite = FilledSprite(&texture);
    StoredBytes expected;
    Append<int32_t>(expected, 4);
    expected.insert(expected.end(), {'B', 'a', 'l', 'l'});
    for (float f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        Append(expected, f);
    Append<uint32_t>(expected, 12);
    // Outside a file the reference is the instance ID itself.
    Append<int32_t>(expected, texture.GetInstanceID());
    Append<int64_t>(expected, 0);
    Append<int32_t>(expected, 2);
    for (float f : {13, 14, 15, 16, 17, 18})
        Append(expected, f);
    Append<int32_t>(expected, 3);
    for (uint16_t i : {0x0102, 0x0304, 0x0506})
        Append(expected, i);
    Append<uint16_t>(expected, 0);
    for (float f : {19, 20, 21, 22, 23, 24})
        Append(expected, f);
    Append<uint32_t>(expected, 0x11223344u);
    for (float f : {25, 26, 27, 28})
        Append(expected, f);
    EXPECT_EQ(WriteStored(sprite), expected);
}

TEST_F(SpriteStored, EveryReadPassRestoresTheStoredFields)
{
    Texture2D& texture = NewTexture<Texture2D>();
    Sprite& source = FilledSprite(&texture);
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);
    ASSERT_NE(swapped, bytes);

    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        Sprite& copy = NewSprite();
        // Stale arrays are resized to the stored counts.
        copy.GetRenderDataForEdit().vertices.resize(5);
        bool read = false;
        if (pass == 0)
            read = ReadStored(copy, bytes);
        else if (pass == 1)
            read = ReadStoredSwapped(copy, swapped);
        else if (pass == 2)
            read = ReadStoredTolerant(copy, bytes, tree);
        else
            read = ReadStoredTolerant(copy, swapped, tree, true);
        EXPECT_TRUE(read);
        ExpectSameStoredFields(copy, source);
        EXPECT_EQ(copy.GetRenderData().vertices[0].uv.x, 0.0f);
    }
}

TEST_F(SpriteStored, TheTypeTreeNamesTheStoredLayout)
{
    Sprite& sprite = FilledSprite(nullptr);
    TypeTree tree;
    BuildStoredTree(sprite, tree);
    EXPECT_STREQ(tree.Root().GetName(), "Base");
    EXPECT_STREQ(tree.Root().GetType(), "Sprite");
    const char* const order[] = {"m_Name", "m_Rect", "m_Offset", "m_Border", "m_PixelsToUnits", "m_Extrude", "m_RD"};
    TypeTreeIterator child = tree.Root().FirstChild();
    for (const char* name : order)
    {
        ASSERT_FALSE(child.IsNull()) << name;
        EXPECT_STREQ(child.GetName(), name);
        child = child.NextSibling();
    }
    EXPECT_TRUE(child.IsNull());
    const struct
    {
        const char* path;
        const char* type;
        int version;
        uint32_t meta;
    } nodes[] = {
        {"m_Rect", "Rectf", 2, 0},
        {"m_Offset", "Vector2f", 1, 0x200000},
        {"m_Border", "Vector4f", 1, 0x200000},
        {"m_PixelsToUnits", "float", 1, 0},
        {"m_Extrude", "unsigned int", 1, 0},
        {"m_RD", "SpriteRenderData", 1, 0},
        {"m_RD.texture", "PPtr<Texture2D>", 1, 0},
        {"m_RD.texture.m_FileID", "int", 1, 0},
        {"m_RD.texture.m_PathID", "SInt64", 1, 0},
        {"m_RD.vertices", "vector", 1, 0},
        {"m_RD.vertices.Array.data", "SpriteVertex", 2, 0},
        {"m_RD.vertices.Array.data.pos", "Vector3f", 1, 0x200000},
        {"m_RD.indices.Array.data", "UInt16", 1, 0},
        {"m_RD.textureRect", "Rectf", 2, 0},
        {"m_RD.textureRectOffset", "Vector2f", 1, 0x200000},
        {"m_RD.settingsRaw", "unsigned int", 1, 0},
        {"m_RD.uvTransform", "Vector4f", 1, 0x200000},
    };
    for (const auto& n : nodes)
    {
        SCOPED_TRACE(n.path);
        const TypeTreeIterator node = FindInTypeTree(tree.Root(), n.path);
        ASSERT_FALSE(node.IsNull());
        EXPECT_STREQ(node.GetType(), n.type);
        EXPECT_EQ(node.GetNode().m_Version, n.version);
        EXPECT_EQ(node.GetNode().m_MetaFlag & 0x200000u, n.meta);
    }
    EXPECT_EQ(FindInTypeTree(tree.Root(), "m_RD.texture.m_PathID").GetNode().m_ByteSize, 8);
    EXPECT_EQ(FindInTypeTree(tree.Root(), "m_RD.indices.Array.data").GetNode().m_ByteSize, 2);
    EXPECT_TRUE(FindInTypeTree(tree.Root(), "m_RD.vertices.Array.data.uv").IsNull());
}

// A sprite as an older build stored it: vertices of version 1 with their texture coordinate.
struct LegacyVertex
{
    Vector3f pos;
    Vector2f uv;
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class T> void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(pos, "pos");
        transfer.Transfer(uv, "uv");
    }
};
// The render data without its texture and rectangles: absent fields are skipped.
struct LegacyRenderData
{
    dynamic_array<LegacyVertex> vertices;
    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class T> void Transfer(T& transfer) { transfer.Transfer(vertices, "vertices"); }
};
struct LegacySprite
{
    std::string name = "Old";
    Rectf rect = Rectf(0, 0, 2, 2);
    float pixelsToUnits = 50.0f;
    LegacyRenderData rd;
    template <class T> void Transfer(T& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(rect, "m_Rect");
        transfer.Transfer(pixelsToUnits, "m_PixelsToUnits");
        transfer.Transfer(rd, "m_RD");
    }
};

TEST_F(SpriteStored, TheTolerantReadTakesTheTextureCoordinatesOfVersionOneVertices)
{
    LegacySprite legacy;
    LegacyVertex v;
    v.pos = Vector3f(1, 2, 3);
    v.uv = Vector2f(0.25f, 0.75f);
    legacy.rd.vertices.push_back(v);
    TypeTree tree;
    {
        TypeTreeBuildTransfer builder(tree, 0);
        builder.BeginTransfer("Base", "Sprite", &legacy, 0);
        legacy.Transfer(builder);
        builder.EndTransfer();
    }
    dynamic_array<uint8_t> out;
    {
        StreamWriteTransfer writer(out, 0);
        legacy.Transfer(writer);
    }
    Sprite& sprite = NewSprite();
    sprite.SetExtrude(3);
    TolerantReadTransfer reader(out.data(), out.size(), tree.Root(), 0, kMemBaseObject);
    sprite.VirtualRedirectTransfer(reader);
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_STREQ(sprite.GetName(), "Old");
    EXPECT_EQ(sprite.GetRect(), Rectf(0, 0, 2, 2));
    EXPECT_EQ(sprite.GetPixelsToUnits(), 50.0f);
    EXPECT_EQ(sprite.GetExtrude(), 3u); // absent: kept
    ASSERT_EQ(sprite.GetRenderData().vertices.size(), 1u);
    EXPECT_EQ(sprite.GetRenderData().vertices[0].pos, Vector3f(1, 2, 3));
    EXPECT_EQ(sprite.GetRenderData().vertices[0].uv.x, 0.25f);
    EXPECT_EQ(sprite.GetRenderData().vertices[0].uv.y, 0.75f);
}

class ShiftIDs : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID old, uint32_t) override
    {
        seen = old;
        return old + 1000;
    }
    InstanceID seen = 0;
};

TEST_F(SpriteStored, TheRemapPassMapsTheTextureAndStoresItOnlyWhenWriting)
{
    Texture2D& texture = NewTexture<Texture2D>();
    Sprite& sprite = FilledSprite(&texture);
    ShiftIDs functor;
    PPtrRemapTransfer look(0, functor, false);
    sprite.VirtualRedirectTransfer(look);
    EXPECT_EQ(functor.seen, texture.GetInstanceID());
    EXPECT_EQ(sprite.GetRenderData().texture.GetInstanceID(), texture.GetInstanceID());
    PPtrRemapTransfer write(0, functor, true);
    sprite.VirtualRedirectTransfer(write);
    EXPECT_EQ(sprite.GetRenderData().texture.GetInstanceID(), texture.GetInstanceID() + 1000);
}

TEST_F(SpriteStored, TruncatedDataNeverReadsPastItsEnd)
{
    Sprite& source = FilledSprite(nullptr);
    const StoredBytes bytes = WriteStored(source);
    LogCapture log;
    for (size_t length = 0; length < bytes.size(); length += 3)
    {
        Sprite& copy = NewSprite();
        const StoredBytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
        EXPECT_FALSE(ReadStored(copy, cut)) << length;
        EXPECT_LE(copy.GetRenderData().vertices.size(), 2u);
    }
    // A huge vertex count is refused rather than allocated.
    StoredBytes huge = bytes;
    const size_t countAt = 4 + 4 + 11 * 4 + 4 + 4 + 8;
    const int32_t count = 0x7FFFFFF0;
    std::memcpy(&huge[countAt], &count, 4);
    Sprite& copy = NewSprite();
    EXPECT_FALSE(ReadStored(copy, huge));
    EXPECT_LE(copy.GetRenderData().vertices.size(), 2u);
}
} // namespace
