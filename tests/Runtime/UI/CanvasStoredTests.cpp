// The canvas's stored form through the engine's passes.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/UI/Canvas.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/UI/CanvasTestScene.h"

namespace CanvasStoredTestsFile
{
namespace
{
using namespace UI;

// The canvas's own fields at the end of its stored bytes.
constexpr size_t kCanvasFieldBytes = 4 + 12 + 4 + 4 + 4 + 2;

class CanvasStored : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CanvasTestScene::SetUpSuite(); }
    static void TearDownTestSuite() { CanvasTestScene::TearDownSuite(); }
    void SetUp() override { scene.Begin(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        scene.End();
    }

    // A canvas on no game object.
    Canvas& Loose()
    {
        Object* object = Object::Produce(ClassID(Canvas), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Objects.push_back(object);
        return *static_cast<Canvas*>(object);
    }
    Canvas& Filled(Camera& camera)
    {
        Canvas& canvas = Loose();
        canvas.SetRenderMode(kCanvasRenderModeCamera);
        canvas.SetCamera(&camera);
        canvas.SetPlaneDistance(12.5f);
        canvas.SetOverrideSorting(true);
        canvas.SetSortingLayerID(0x01020304);
        canvas.SetSortingOrder(-7);
        return canvas;
    }
    template <class T> static void Append(StoredBytes& bytes, T value)
    {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }

    CanvasTestScene scene;

private:
    std::vector<Object*> m_Objects;
};

TEST_F(CanvasStored, TheFieldsFollowTheBehaviourInStoredOrder)
{
    Camera& camera = scene.Objects().NewCamera();
    const StoredBytes bytes = WriteStored(Filled(camera));
    ASSERT_GE(bytes.size(), kCanvasFieldBytes);
    StoredBytes expected;
    Append<int32_t>(expected, kCanvasRenderModeCamera);
    // Outside a file the reference is the instance ID followed by eight zero bytes.
    Append<int32_t>(expected, camera.GetInstanceID());
    Append<int64_t>(expected, 0);
    Append<float>(expected, 12.5f);
    for (uint8_t flag : {0, 1, 1, 0})
        Append<uint8_t>(expected, flag);
    Append<int32_t>(expected, 0x01020304);
    Append<int16_t>(expected, -7);
    EXPECT_EQ(StoredBytes(bytes.end() - kCanvasFieldBytes, bytes.end()), expected);
}

TEST_F(CanvasStored, EveryReadPassRestoresTheFields)
{
    Camera& camera = scene.Objects().NewCamera();
    Canvas& source = Filled(camera);
    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        Canvas& copy = Loose();
        const bool read = pass == 0   ? ReadStored(copy, bytes)
                          : pass == 1 ? ReadStoredSwapped(copy, swapped)
                                      : ReadStoredTolerant(copy, bytes, tree);
        EXPECT_TRUE(read);
        EXPECT_EQ(copy.GetRenderMode(), kCanvasRenderModeCamera);
        EXPECT_EQ(copy.GetCamera(), &camera);
        EXPECT_EQ(copy.GetPlaneDistance(), 12.5f);
        EXPECT_TRUE(copy.GetReceivesEvents());
        EXPECT_TRUE(copy.GetOverrideSorting());
        EXPECT_FALSE(copy.GetPixelPerfect());
        EXPECT_EQ(copy.GetSortingLayerID(), 0x01020304);
        EXPECT_EQ(copy.GetSortingOrder(), -7);
    }
}

TEST_F(CanvasStored, TheTypeTreeNamesTheLayout)
{
    Canvas& canvas = Loose();
    TypeTree tree;
    BuildStoredTree(canvas, tree);
    EXPECT_STREQ(tree.Root().GetType(), "Canvas");
    const struct
    {
        const char* path;
        const char* type;
        uint32_t meta;
        int size;
    } nodes[] = {
        {"m_RenderMode", "int", 0, 4},
        {"m_Camera", "PPtr<Camera>", 0x800, 12},
        // The reference's parts carry its flag.
        {"m_Camera.m_FileID", "int", 0x800, 4},
        {"m_Camera.m_PathID", "SInt64", 0x800, 8},
        {"m_PlaneDistance", "float", 0, 4},
        {"m_PixelPerfect", "bool", 0, 1},
        {"m_ReceivesEvents", "bool", 0, 1},
        {"m_OverrideSorting", "bool", 0, 1},
        {"m_OverridePixelPerfect", "bool", 0, 1},
        {"m_SortingLayerID", "int", 1, 4},
        {"m_SortingOrder", "SInt16", 1, 2},
    };
    for (const auto& n : nodes)
    {
        SCOPED_TRACE(n.path);
        const TypeTreeIterator node = FindInTypeTree(tree.Root(), n.path);
        ASSERT_FALSE(node.IsNull());
        EXPECT_STREQ(node.GetType(), n.type);
        EXPECT_EQ(node.GetNode().m_MetaFlag & 0x801u, n.meta);
        EXPECT_EQ(node.GetNode().m_ByteSize, n.size);
    }
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
}
// Writes the fuzz seeds when asked: ORVEX_WRITE_CANVAS_SEEDS names the corpus folder. The
// first byte of a seed picks the read pass (see the fuzz target).
TEST_F(CanvasStored, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_CANVAS_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    auto Write = [&](const char* name, uint8_t pass, const StoredBytes& bytes) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.put(char(pass));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    };
    Canvas& plain = Loose();
    Write("world_defaults", 0, WriteStored(plain));
    Camera& camera = scene.Objects().NewCamera();
    Canvas& filled = Filled(camera);
    Write("camera_mode", 0, WriteStored(filled));
    Write("camera_mode_tolerant", 2, WriteStored(filled));
    TypeTree filledTree;
    Write("camera_mode_swapped", 1, WriteStoredOtherByteOrder(filled, filledTree));
    Canvas& overlay = Loose();
    overlay.SetRenderMode(kCanvasRenderModeOverlay);
    overlay.SetSortingOrder(32767);
    TypeTree overlayTree;
    Write("overlay_tolerant_swapped", 3, WriteStoredOtherByteOrder(overlay, overlayTree));
}
} // namespace
} // namespace CanvasStoredTestsFile
