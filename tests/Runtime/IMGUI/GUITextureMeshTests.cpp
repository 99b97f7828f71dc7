#include <gtest/gtest.h>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
struct BorderCase
{
    int left, right, top, bottom;
    bool alwaysGrid;
    int vertices, indices;
};

TEST(GUITextureMesh, ZeroBordersMakeOneQuadAndAnyBorderOrTheElementMakesTheGrid)
{
    const BorderCase cases[] = {
        {0, 0, 0, 0, false, 4, 6},   {1, 0, 0, 0, false, 16, 54}, {0, 1, 0, 0, false, 16, 54},
        {0, 0, 1, 0, false, 16, 54}, {0, 0, 0, 1, false, 16, 54}, {0, 0, 0, 0, true, 16, 54},
    };
    for (const BorderCase& c : cases)
    {
        GUITextureMesh mesh;
        BuildGUITextureMesh(Rectf(0, 0, 10, 10), 8, 8, c.left, c.right, c.top, c.bottom, ColorRGBA32(), c.alwaysGrid,
                            mesh);
        EXPECT_EQ(mesh.vertexCount, c.vertices) << c.left << c.right << c.top << c.bottom << c.alwaysGrid;
        EXPECT_EQ(mesh.indexCount, c.indices) << c.left << c.right << c.top << c.bottom << c.alwaysGrid;
        for (int i = 0; i < mesh.indexCount; ++i)
            EXPECT_LT(int(mesh.indices[i]), mesh.vertexCount);
    }
}

TEST(GUITextureMesh, EdgesRoundHalfUp)
{
    GUITextureMesh mesh;
    BuildGUITextureMesh(Rectf(10.5f, 20.4f, 100, 60), 4, 4, 0, 0, 0, 0, ColorRGBA32(), false, mesh);
    EXPECT_EQ(mesh.vertices[0].x, 11.0f);
    EXPECT_EQ(mesh.vertices[0].y, 20.0f);
    EXPECT_EQ(mesh.vertices[3].x, 111.0f);
    EXPECT_EQ(mesh.vertices[3].y, 80.0f);
}

TEST(GUITextureMesh, TheGridKeepsBorderPixelsAndTheirTextureCoordinates)
{
    GUITextureMesh mesh;
    const ColorRGBA32 color(1, 2, 3, 4);
    BuildGUITextureMesh(Rectf(0, 0, 64, 32), 16, 16, 4, 2, 3, 1, color, false, mesh);
    ASSERT_EQ(mesh.vertexCount, 16);
    const float columns[4] = {0, 4, 62, 64}, us[4] = {0, 0.25f, 1 - 2 / 16.0f, 1};
    const float rows[4] = {0, 1, 29, 32}, vs[4] = {0, 1 / 16.0f, 1 - 3 / 16.0f, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUITextureVertex& v = mesh.vertices[row * 4 + column];
            EXPECT_FLOAT_EQ(v.x, columns[column]);
            EXPECT_FLOAT_EQ(v.y, rows[row]);
            EXPECT_FLOAT_EQ(v.z, 0.0f);
            EXPECT_FLOAT_EQ(v.u, us[column]);
            EXPECT_FLOAT_EQ(v.v, vs[row]);
            EXPECT_EQ(v.color, color);
        }
    // Every grid cell is covered by two triangles: 9 cells of 6 indices.
    int cornerUses[16] = {};
    for (int i = 0; i < mesh.indexCount; ++i)
        ++cornerUses[mesh.indices[i]];
    EXPECT_EQ(cornerUses[0], 2); // corner of one cell, two triangles
    EXPECT_EQ(cornerUses[5], 6); // inner vertex shared by four cells
    EXPECT_EQ(cornerUses[15], 2); // far corner, both triangles of the last cell
    EXPECT_EQ(cornerUses[3], 1);
    EXPECT_EQ(cornerUses[12], 1);
}

TEST(DrawGUITexture, WithoutATextureLogsAndDrawsNothing)
{
    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, 0, 0, 0, 0, 0xffffffffu, nullptr);
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null")) << log.console;
    CleanupGUITextureShader();
}
} // namespace
