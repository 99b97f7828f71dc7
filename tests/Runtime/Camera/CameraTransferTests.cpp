// The stored camera: its 18 fields in order with their types, flags and padding, round trips
// through every reader, the former field name and the first layer-mask format.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class CameraStoredForm : public CameraTest
{
protected:
    static void Fill(Camera& camera)
    {
        camera.SetClearFlags(2);
        camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
        camera.SetNormalizedViewportRect(Rectf(0.125f, 0.25f, 0.5f, 0.625f));
        camera.SetNear(0.75f);
        camera.SetFar(250.0f);
        camera.SetFieldOfView(42.0f);
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(3.5f);
        camera.SetDepth(-2.0f);
        camera.SetCullingMask(0x80000021u);
        camera.SetRenderingPath(1);
        camera.SetTargetDisplay(0);
        camera.SetHDR(true);
        camera.SetOcclusionCulling(false);
        camera.SetStereoConvergence(12.0f);
        camera.SetStereoSeparation(0.5f);
        camera.SetStereoMirrorMode(true);
    }
    static void ExpectSame(const Camera& a, const Camera& b)
    {
        EXPECT_EQ(a.GetClearFlags(), b.GetClearFlags());
        EXPECT_EQ(a.GetBackgroundColor().r, b.GetBackgroundColor().r);
        EXPECT_EQ(a.GetBackgroundColor().b, b.GetBackgroundColor().b);
        EXPECT_EQ(a.GetNormalizedViewportRect(), b.GetNormalizedViewportRect());
        EXPECT_EQ(a.GetNear(), b.GetNear());
        EXPECT_EQ(a.GetFar(), b.GetFar());
        EXPECT_EQ(a.GetFieldOfView(), b.GetFieldOfView());
        EXPECT_EQ(a.GetOrthographic(), b.GetOrthographic());
        EXPECT_EQ(a.GetOrthographicSize(), b.GetOrthographicSize());
        EXPECT_EQ(a.GetDepth(), b.GetDepth());
        EXPECT_EQ(a.GetCullingMask(), b.GetCullingMask());
        EXPECT_EQ(a.GetRenderingPath(), b.GetRenderingPath());
        EXPECT_EQ(a.GetTargetDisplay(), b.GetTargetDisplay());
        EXPECT_EQ(a.GetHDR(), b.GetHDR());
        EXPECT_EQ(a.GetOcclusionCulling(), b.GetOcclusionCulling());
        EXPECT_EQ(a.GetStereoConvergence(), b.GetStereoConvergence());
        EXPECT_EQ(a.GetStereoSeparation(), b.GetStereoSeparation());
        EXPECT_EQ(a.GetStereoMirrorMode(), b.GetStereoMirrorMode());
    }
    static std::vector<std::string> FieldNames(const TypeTree& tree)
    {
        std::vector<std::string> names;
        for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
            names.push_back(child.GetName());
        return names;
    }
    static void RenameNodes(TypeTree& tree, const char* name, const char* renamed)
    {
        for (size_t i = 0; i < tree.Nodes().size(); ++i)
        {
            const TypeTreeIterator node(&tree, i);
            if (std::strcmp(node.GetName(), name) == 0)
            {
                const std::string type = node.GetType();
                tree.SetNames(i, type.c_str(), renamed);
            }
        }
    }
    // Byte offset of a top-level field in the written stream, from the tree's sizes.
    static size_t OffsetOf(const TypeTree& tree, const char* name)
    {
        size_t offset = 0;
        for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        {
            if (std::strcmp(child.GetName(), name) == 0)
                return offset;
            offset += size_t(child.GetNode().m_ByteSize);
            if ((child.GetNode().m_MetaFlag & 0x4000) != 0)
                offset = (offset + 3) & ~size_t(3);
        }
        return size_t(-1);
    }
};

TEST_F(CameraStoredForm, FieldsInStoredOrderWithTheirTypes)
{
    Camera& camera = NewCamera();
    TypeTree tree;
    BuildStoredTree(camera, tree);
    EXPECT_STREQ(tree.Root().GetType(), "Camera");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> expected = {
        "m_GameObject",        "m_Enabled",          "m_ClearFlags",        "m_BackGroundColor",
        "m_NormalizedViewPortRect", "near clip plane", "far clip plane",    "field of view",
        "orthographic",        "orthographic size",  "m_Depth",             "m_CullingMask",
        "m_RenderingPath",     "m_TargetTexture",    "m_TargetDisplay",     "m_HDR",
        "m_OcclusionCulling",  "m_StereoConvergence", "m_StereoSeparation", "m_StereoMirrorMode"};
    EXPECT_EQ(FieldNames(tree), expected);

    struct Field
    {
        const char* path;
        const char* type;
        uint32_t flagsSet;
        int version;
    } fields[] = {
        {"m_ClearFlags", "unsigned int", 0x800, 1},
        {"m_BackGroundColor", "ColorRGBA", 0x200800, 1},
        {"m_BackGroundColor.a", "float", 0x200800, 1},
        {"m_NormalizedViewPortRect", "Rectf", 0, 2},
        {"m_NormalizedViewPortRect.height", "float", 0, 1},
        {"field of view", "float", 0x800, 1},
        {"orthographic", "bool", 0x4000, 1},
        {"m_CullingMask", "BitField", 0, 2},
        {"m_CullingMask.m_Bits", "unsigned int", 0x400001, 1},
        {"m_RenderingPath", "int", 0, 1},
        {"m_TargetTexture", "PPtr<RenderTexture>", 0, 1},
        {"m_TargetTexture.m_FileID", "int", 1, 1},
        {"m_TargetTexture.m_PathID", "SInt64", 1, 1},
        {"m_TargetDisplay", "unsigned int", 0, 1},
        {"m_HDR", "bool", 0, 1},
        {"m_OcclusionCulling", "bool", 0x4000, 1},
        {"m_StereoMirrorMode", "bool", 0, 1},
    };
    for (const Field& f : fields)
    {
        const TypeTreeIterator node = FindInTypeTree(tree.Root(), f.path);
        ASSERT_FALSE(node.IsNull()) << f.path;
        EXPECT_STREQ(node.GetType(), f.type) << f.path;
        EXPECT_EQ(node.GetNode().m_MetaFlag & f.flagsSet, f.flagsSet) << f.path;
        EXPECT_EQ(node.GetNode().m_Version, f.version) << f.path;
    }
    EXPECT_EQ(FindInTypeTree(tree.Root(), "m_StereoMirrorMode").GetNode().m_MetaFlag & 0x4000, 0u);
    EXPECT_EQ(FindInTypeTree(tree.Root(), "m_HDR").GetNode().m_MetaFlag & 0x4000, 0u);
}

TEST_F(CameraStoredForm, TheWritePassPadsAfterTheTwoAlignedBoolsOnly)
{
    Camera& camera = NewCamera();
    Fill(camera);
    TypeTree tree;
    BuildStoredTree(camera, tree);
    const StoredBytes bytes = WriteStored(camera);
    const size_t ortho = OffsetOf(tree, "orthographic");
    ASSERT_LT(ortho + 4, bytes.size());
    EXPECT_EQ(bytes[ortho], 1);
    EXPECT_EQ(bytes[ortho + 1], 0);
    EXPECT_EQ(bytes[ortho + 2], 0);
    EXPECT_EQ(bytes[ortho + 3], 0);
    float size = 0.0f;
    std::memcpy(&size, &bytes[ortho + 4], 4);
    EXPECT_EQ(size, 3.5f);

    const size_t hdr = OffsetOf(tree, "m_HDR");
    EXPECT_EQ(bytes[hdr], 1);
    EXPECT_EQ(bytes[hdr + 1], 0); // occlusion culling off
    EXPECT_EQ(bytes[hdr + 2], 0);
    EXPECT_EQ(bytes[hdr + 3], 0);
    float convergence = 0.0f;
    std::memcpy(&convergence, &bytes[hdr + 4], 4);
    EXPECT_EQ(convergence, 12.0f);
    // The stream ends with the mirror-mode byte, no padding after it.
    EXPECT_EQ(bytes.size(), hdr + 4 + 4 + 4 + 1);
    EXPECT_EQ(bytes.back(), 1);
}

TEST_F(CameraStoredForm, EveryReaderGivesBackTheFields)
{
    Camera& source = NewCamera("source");
    Fill(source);
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);

    Camera& plain = NewCamera("plain");
    ASSERT_TRUE(ReadStored(plain, bytes));
    ExpectSame(source, plain);

    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);
    Camera& swappedRead = NewCamera("swapped");
    ASSERT_TRUE(ReadStoredSwapped(swappedRead, swapped));
    ExpectSame(source, swappedRead);

    Camera& tolerant = NewCamera("tolerant");
    ASSERT_TRUE(ReadStoredTolerant(tolerant, bytes, tree));
    ExpectSame(source, tolerant);
}

TEST_F(CameraStoredForm, TheFormerNameOfOrthographicIsRead)
{
    Camera& source = NewCamera("source");
    source.SetOrthographic(true);
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    RenameNodes(tree, "orthographic", "is ortho graphic");

    Camera& read = NewCamera("read");
    ASSERT_FALSE(read.GetOrthographic());
    ASSERT_TRUE(ReadStoredTolerant(read, bytes, tree));
    EXPECT_TRUE(read.GetOrthographic());
    EXPECT_EQ(read.GetOrthographicSize(), source.GetOrthographicSize());
}

TEST_F(CameraStoredForm, AFirstFormatMaskWithBitFiveCoversTheUpperLayers)
{
    struct Case
    {
        uint32_t stored;
        int version;
        uint32_t expected;
    } cases[] = {
        {0x00000021u, 1, 0xFFFF0021u},
        {0x00000001u, 1, 0x00000001u},
        {0x00000021u, 2, 0x00000021u},
    };
    for (const Case& c : cases)
    {
        Camera& source = NewCamera("source");
        source.SetCullingMask(c.stored);
        const StoredBytes bytes = WriteStored(source);
        TypeTree tree;
        BuildStoredTree(source, tree);
        const TypeTreeIterator mask = FindInTypeTree(tree.Root(), "m_CullingMask");
        tree.Nodes()[mask.GetIndex()].m_Version = int16_t(c.version);
        Camera& read = NewCamera("read");
        ASSERT_TRUE(ReadStoredTolerant(read, bytes, tree));
        EXPECT_EQ(read.GetCullingMask(), c.expected) << std::hex << c.stored << " v" << c.version;
    }
}

TEST_F(CameraStoredForm, FieldsMissingFromTheStoredLayoutKeepTheirValues)
{
    Camera& source = NewCamera("source");
    Fill(source);
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    RenameNodes(tree, "m_StereoSeparation", "m_Unknown");
    Camera& read = NewCamera("read");
    read.SetStereoSeparation(0.125f);
    ASSERT_TRUE(ReadStoredTolerant(read, bytes, tree));
    EXPECT_EQ(read.GetStereoSeparation(), 0.125f);
    EXPECT_EQ(read.GetStereoConvergence(), 12.0f);
}
} // namespace
