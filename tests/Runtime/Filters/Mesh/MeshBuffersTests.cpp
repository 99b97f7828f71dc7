#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"

namespace
{
class MeshBuffersTest : public MeshTest
{
protected:
    std::vector<uint16_t> LastIndexUpload() const
    {
        for (auto it = device->updates.rbegin(); it != device->updates.rend(); ++it)
            if (it->index)
            {
                std::vector<uint16_t> out(it->bytes.size() / 2);
                std::memcpy(out.data(), it->bytes.data(), out.size() * 2);
                return out;
            }
        return {};
    }
};

TEST_F(MeshBuffersTest, StripGetsATriangleListCopyWithDegeneratesSkipped)
{
    Mesh& mesh = MeshWithVertices(6);
    mesh.SetSubMeshCount(2, false);
    const int32_t strip[4] = {0, 1, 2, 3};
    const int32_t degenerate[3] = {4, 4, 5};
    ASSERT_TRUE(mesh.SetIndicesFromScript(strip, 4, 0, kMeshTopologyTriangleStrip));
    ASSERT_TRUE(mesh.SetIndicesFromScript(degenerate, 3, 1, kMeshTopologyTriangleStrip));
    MeshBuffers buffers;
    ASSERT_TRUE(mesh.GetMeshBuffers(buffers, 1, nullptr, 0));
    EXPECT_EQ(LastIndexUpload(), (std::vector<uint16_t>{0, 1, 2, 3, 4, 4, 5, 0, 1, 2, 2, 1, 3}));
    const DrawBuffersRange range = mesh.GetSubMeshForDrawing(0, 1);
    EXPECT_EQ(range.topology, kMeshTopologyTriangles);
    EXPECT_EQ(range.firstIndexByte, 14u);
    EXPECT_EQ(range.indexCount, 6u);
    EXPECT_EQ(mesh.GetSubMeshForDrawing(1, 1).indexCount, 0u);
}

TEST_F(MeshBuffersTest, QuadOfSevenIndicesCopiesOneQuad)
{
    Mesh& mesh = MeshWithVertices(8);
    const int32_t quads[7] = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(mesh.SetIndicesFromScript(quads, 7, 0, kMeshTopologyQuads));
    mesh.UploadBuffers();
    const std::vector<uint16_t> uploaded = LastIndexUpload();
    ASSERT_EQ(uploaded.size(), 13u);
    EXPECT_EQ(std::vector<uint16_t>(uploaded.begin() + 7, uploaded.end()), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.GetSubMeshForDrawing(0, 0).indexCount, 6u);
}

TEST_F(MeshBuffersTest, OnlyWhatChangedIsUploaded)
{
    Mesh& mesh = MeshWithVertices(3);
    const int32_t triangle[3] = {0, 1, 2};
    mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    mesh.UploadBuffers();
    device->updates.clear();
    mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    mesh.UploadBuffers();
    ASSERT_EQ(device->updates.size(), 1u);
    EXPECT_TRUE(device->updates[0].index);
    device->updates.clear();
    MeshVertexFormat* before = mesh.GetVertexFormat();
    const ColorRGBA32 colors[3] = {};
    mesh.SetColors32(colors, 3);
    mesh.UploadBuffers();
    ASSERT_EQ(device->updates.size(), 1u);
    EXPECT_FALSE(device->updates[0].index);
    EXPECT_EQ(device->updates[0].bytes.size(), 3u * 16);
    EXPECT_NE(mesh.GetVertexFormat(), before);
    mesh.UploadBuffers();
    EXPECT_EQ(device->updates.size(), 1u);
    // The reference the upload handed the device was dropped by it: the mesh holds the only one.
    EXPECT_EQ(mesh.GetSharedData().GetRefCount(), 1);
    EXPECT_EQ(device->updates[0].usage, kGfxBufferUsageStatic);

    // A dynamic mesh uploads both buffers with the dynamic usage.
    device->updates.clear();
    mesh.MarkDynamic();
    mesh.SetColors32(colors, 3);
    mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    mesh.UploadBuffers();
    ASSERT_EQ(device->updates.size(), 2u);
    EXPECT_EQ(device->updates[0].usage, kGfxBufferUsageDynamic);
    EXPECT_EQ(device->updates[1].usage, kGfxBufferUsageDynamic);
}

TEST_F(MeshBuffersTest, EmptyMeshGivesAnEmptyRecord)
{
    Mesh& mesh = NewMesh();
    MeshBuffers buffers;
    buffers.streamCount = 3;
    EXPECT_FALSE(mesh.GetMeshBuffers(buffers, 1, nullptr, 0));
    EXPECT_EQ(buffers.streamCount, 0u);
    EXPECT_EQ(buffers.indexBuffer, nullptr);
}

TEST_F(MeshBuffersTest, MissingColourAndNormalGetOneDefaultStreamEach)
{
    GetGraphicsCaps().alwaysBoundChannels = (1u << kShaderChannelColor) | (1u << kShaderChannelNormal);
    Mesh& mesh = MeshWithVertices(3);
    MeshBuffers buffers;
    ASSERT_TRUE(mesh.GetMeshBuffers(buffers, 0x07, nullptr, 0));
    EXPECT_EQ(buffers.streamCount, 3u);
    ASSERT_FALSE(device->declarations.empty());
    const VertexChannelsLayout& layout = device->declarations.back();
    // Default streams follow the mesh's own, in channel order: the normal's kind first.
    EXPECT_EQ(layout.channels[kShaderChannelNormal].stream, 1);
    EXPECT_EQ(layout.channels[kShaderChannelNormal].offset, 4);
    EXPECT_EQ(layout.channels[kShaderChannelColor].stream, 2);
    EXPECT_EQ(layout.channels[kShaderChannelColor].format, kChannelFormatUNorm8);

    // The additional mesh's colours make the default colour stream unnecessary.
    Mesh& colors = MeshWithVertices(3);
    const ColorRGBA32 white[3] = {};
    colors.SetColors32(white, 3);
    colors.UploadBuffers();
    MeshBuffers withColors;
    ASSERT_TRUE(mesh.GetMeshBuffers(withColors, 0x05, &colors, 0));
    EXPECT_EQ(withColors.streamCount, 2u);
}

TEST_F(MeshBuffersTest, FormatsAreSharedByLayoutAndDeclarationsBuiltOnce)
{
    Mesh& a = MeshWithVertices(3);
    Mesh& b = MeshWithVertices(7);
    a.UploadBuffers();
    b.UploadBuffers();
    ASSERT_NE(a.GetVertexFormat(), nullptr);
    EXPECT_EQ(a.GetVertexFormat(), b.GetVertexFormat());
    MeshVertexFormat* format = a.GetVertexFormat();
    const size_t calls = device->declarations.size();
    VertexDeclaration* first = format->GetVertexDeclaration(0x09, nullptr);
    EXPECT_EQ(format->GetVertexDeclaration(0x09, nullptr), first);
    EXPECT_EQ(device->declarations.size(), calls + 1);
}

TEST_F(MeshBuffersTest, AMissingTexCoordRepeatsTheLowerOneAndTangentStaysAbsent)
{
    GetGraphicsCaps().alwaysBoundChannels = 1u << kShaderChannelColor;
    VertexChannelsLayout layout;
    BuildChannelLayoutFromMask(0x09, kDefaultChannelFormats, layout.channels);
    MeshVertexFormat format(99, layout, false);
    const VertexChannelsLayout built = format.BuildDeclarationLayout(0x1F | 0x80, nullptr);
    EXPECT_EQ(std::memcmp(&built.channels[kShaderChannelTexCoord1], &built.channels[kShaderChannelTexCoord0], 4), 0);
    EXPECT_TRUE(built.channels[kShaderChannelTexCoord1].IsValid());
    EXPECT_FALSE(built.channels[kShaderChannelTangent].IsValid());
    EXPECT_EQ(built.channels[kShaderChannelColor].stream, 1);
    EXPECT_EQ(built.channels[kShaderChannelColor].offset, 4);
    EXPECT_EQ(built.channels[kShaderChannelColor].dimension, 4);
    EXPECT_EQ(CountStreams(format), 1);
}
} // namespace
