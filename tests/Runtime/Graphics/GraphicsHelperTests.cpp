// The drawing helpers on the recording device: submesh clamping, drawing every submesh with
// the matrices restored, and the procedural draws' refusals.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class GraphicsHelperTest : public RendererTest
{
protected:
    // Submesh i holds 3 * (i + 1) indices.
    Mesh& NewMesh(int subMeshes)
    {
        Mesh& mesh = *static_cast<Mesh*>(
            Keep(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default)));
        std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        mesh.SetVertices(positions.data(), 3);
        mesh.SetSubMeshCount(subMeshes, false);
        for (int i = 0; i < subMeshes; ++i)
        {
            std::vector<uint16_t> indices;
            for (int k = 0; k < 3 * (i + 1); ++k)
                indices.push_back(uint16_t(k % 3));
            mesh.SetIndices(indices.data(), uint32_t(indices.size()), i, kMeshTopologyTriangles, kMeshIndices16Bit);
        }
        return mesh;
    }
    ChannelAssigns channels;
};

TEST_F(GraphicsHelperTest, SubmeshIndicesAreClampedIntoTheMesh)
{
    Mesh& mesh = NewMesh(2);
    struct Case
    {
        int subMesh;
        uint32_t indexCount;
    } cases[] = {{0, 3}, {1, 6}, {7, 6}, {-3, 3}};
    for (const Case& c : cases)
    {
        device->draws.clear();
        EXPECT_TRUE(DrawMeshRaw(channels, mesh, c.subMesh, nullptr, nullptr)) << c.subMesh;
        ASSERT_EQ(device->draws.size(), 1u) << c.subMesh;
        EXPECT_EQ(device->draws[0].indexCount, c.indexCount) << c.subMesh;
    }
}

TEST_F(GraphicsHelperTest, QuadsAndStripsTakeTheirTriangleCopiesByTessellation)
{
    Mesh& mesh = NewMesh(2);
    const uint16_t four[4] = {0, 1, 2, 0};
    mesh.SetIndices(four, 4, 0, kMeshTopologyTriangleStrip, kMeshIndices16Bit);
    mesh.SetIndices(four, 4, 1, kMeshTopologyQuads, kMeshIndices16Bit);
    struct Case
    {
        bool tessellating;
        int subMesh;
        int topology;
        uint32_t indexCount;
    } cases[] = {
        {false, 0, kMeshTopologyTriangleStrip, 4},
        {false, 1, kMeshTopologyTriangles, 6},
        {true, 0, kMeshTopologyTriangles, 6},
        {true, 1, kMeshTopologyQuads, 4},
    };
    for (const Case& c : cases)
    {
        device->tessellating = c.tessellating;
        device->draws.clear();
        EXPECT_TRUE(DrawMeshRaw(channels, mesh, c.subMesh, nullptr, nullptr));
        ASSERT_EQ(device->draws.size(), 1u);
        EXPECT_EQ(device->draws[0].topology, c.topology) << c.tessellating << " " << c.subMesh;
        EXPECT_EQ(device->draws[0].indexCount, c.indexCount) << c.tessellating << " " << c.subMesh;
    }
    device->tessellating = false;
}

TEST_F(GraphicsHelperTest, DrawMeshNowDrawsEverySubmeshAndRestoresTheMatrices)
{
    Mesh& mesh = NewMesh(3);
    Matrix4x4f view = Matrix4x4f::identity;
    view.Get(0, 3) = 5.0f;
    device->SetViewMatrix(view);
    const Matrix4x4f world = device->GetWorldMatrix();
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.Get(1, 3) = 2.0f;
    DrawMeshNow(channels, mesh, matrix, -1);
    ASSERT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->draws[2].indexCount, 9u);
    EXPECT_EQ(device->GetViewMatrix().Get(0, 3), 5.0f);
    EXPECT_EQ(device->GetWorldMatrix().Get(1, 3), world.Get(1, 3));
}

TEST_F(GraphicsHelperTest, ProceduralDrawsNeedInstancingForMoreThanOneInstance)
{
    const GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().hasInstancing = false;
    {
        LogCapture log;
        DrawProcedural(kPrimitiveTriangles, 3, 1);
        EXPECT_EQ(device->nullGeometryDraws, 1);
        EXPECT_TRUE(log.messages.empty());
        DrawProcedural(kPrimitiveTriangles, 3, 2);
        EXPECT_EQ(device->nullGeometryDraws, 1);
        EXPECT_TRUE(log.Contains("Can't do instanced Graphics.DrawProcedural"));
        DrawProceduralIndirect(kPrimitiveTriangles, 1, 0);
        EXPECT_TRUE(log.Contains("Can't do indirect Graphics.DrawProcedural"));
    }
    GetGraphicsCaps().hasInstancing = true;
    GetGraphicsCaps().hasIndirectDraw = true;
    {
        LogCapture log;
        DrawProcedural(kPrimitiveTriangles, 3, 2);
        EXPECT_EQ(device->nullGeometryDraws, 2);
        DrawProceduralIndirect(kPrimitiveTriangles, 0, 0);
        EXPECT_TRUE(log.Contains("Graphics.DrawProcedural with invalid buffer"));
    }
    GetGraphicsCaps() = saved;
}

TEST_F(GraphicsHelperTest, OnlyAWholeTargetViewportOrAViewportAwareDeviceUsesTheDeviceClear)
{
    const GraphicsCaps saved = GetGraphicsCaps();
    RenderSurfaceBase backBuffer;
    backBuffer.width = 64;
    backBuffer.height = 32;
    RenderSurfaceBase* previousBackBuffer = device->GetBackBufferColorSurface();
    device->SetBackBufferColorSurface(&backBuffer);
    struct Case
    {
        RectInt viewport;
        bool clearWithViewport;
        int clears;
    } cases[] = {
        {RectInt(0, 0, 64, 32), false, 1},
        {RectInt(0, 0, 32, 32), false, 0}, // drawn as a quad instead
        {RectInt(1, 0, 64, 32), false, 0},
        {RectInt(0, 0, 32, 32), true, 1},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasClearWithViewport = c.clearWithViewport;
        device->SetViewport(c.viewport);
        device->clears = 0;
        GraphicsHelper::Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0, nullptr);
        EXPECT_EQ(device->clears, c.clears) << c.viewport.width << " " << c.clearWithViewport;
    }
    device->SetBackBufferColorSurface(previousBackBuffer);
    GetGraphicsCaps() = saved;
}
} // namespace
