#pragma once
// The quad or nine-slice grid that draws a texture into a screen rectangle, shared by the GUI
// texture element and the GUI styles, and its draw through the device's dynamic vertex buffer.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"

class ChannelAssigns;
struct Rectf;

// Position (z 0), colour, one texture coordinate pair: 24 bytes.
struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUITextureVertex) == 24, "the GUI texture vertex is 24 bytes");

constexpr int kGUITextureQuadVertexCount = 4;
constexpr int kGUITextureQuadIndexCount = 6;
constexpr int kGUITextureGridVertexCount = 16;
constexpr int kGUITextureGridIndexCount = 54;

struct GUITextureMesh
{
    GUITextureVertex vertices[kGUITextureGridVertexCount];
    uint16_t indices[kGUITextureGridIndexCount];
    int vertexCount = 0;
    int indexCount = 0;
};

// Edges are rounded half up. A single quad when every border is 0 and no grid is asked for,
// else the 4 x 4 grid whose outer columns and rows keep the borders' pixel widths.
void BuildGUITextureMesh(const Rectf& rect, int textureWidth, int textureHeight, int left, int right, int top,
                         int bottom, ColorRGBA32 color, bool alwaysGrid, GUITextureMesh& mesh);

// Writes the mesh into the active device's dynamic vertex buffer and draws it with the applied
// pass's channels; false without a device or buffer space.
bool DrawGUITextureMeshChunk(const GUITextureMesh& mesh, const ChannelAssigns& channels);
