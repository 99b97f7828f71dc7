#pragma once
// Small drawing services between the rendering code and the device: clears (directly or by
// a quad), render-surface binding, submesh and immediate mesh draws, procedural draws and a
// textured full-target quad. Main thread, against the active device.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ChannelAssigns;
class GfxDevice;
class Material;
class Matrix4x4f;
class Mesh;
struct ColorRGBAf;
struct RenderSurfaceBase;
namespace Veltrace
{
class PropertySheet;
}

namespace GraphicsHelper
{
// Clears the active target; where the device's clear ignores the viewport and the viewport
// is not the whole target, clears by drawing a quad.
void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil,
           const Veltrace::PropertySheet* properties);
// Pass (flags & 7) of the built-in clear shader over the viewport; nothing without that shader
// or when it has not exactly 8 passes.
void DrawClearQuad(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil,
                   const Veltrace::PropertySheet* properties);
} // namespace GraphicsHelper

void BindRenderSurfaces(GfxDevice& device, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                        RenderSurfaceBase* depthSurface, int mipLevel, int face, uint32_t flags);

// Draws one submesh (clamped into the mesh's submeshes) with the streams the pass needs; false
// when the mesh cannot give them or the submesh has nothing to draw.
bool DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMesh, const Veltrace::PropertySheet* properties,
                 const Mesh* additionalStreams);
bool DrawMeshFirstSubmesh(const ChannelAssigns& channels, Mesh& mesh);
// With the given world matrix (and the current camera's view, when there is one); submesh -1
// draws them all. The view and world matrices are restored after.
void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh);

void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount);
void DrawProceduralIndirect(GfxPrimitiveType topology, uint32_t argumentBuffer, uint32_t argumentOffset);
void DrawTexturedQuad(GfxDevice& device, Material& material, bool flip, float uExtent, float vExtent);
// The unit quad (z 0.1) with texture coordinates up to the extents, with the applied pass's channels.
void DrawFullScreenQuad(GfxDevice& device, const ChannelAssigns& channels, bool flip, float uExtent, float vExtent);

// The current camera's world-to-camera matrix, for DrawMeshNow; the camera code installs it.
typedef bool (*CurrentCameraViewMatrixFunction)(Matrix4x4f& worldToCamera);
void SetCurrentCameraViewMatrixFunction(CurrentCameraViewMatrixFunction function);
