#include "Runtime/Graphics/GraphicsHelper.h"
#include <algorithm>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kClearShaderPassCount = 8;
CurrentCameraViewMatrixFunction gCurrentCameraView = nullptr;

// The size of the current target as the device reports it: the first colour surface, else
// the back buffer.
void GetTargetSize(GfxDevice& device, int& width, int& height)
{
    RenderSurfaceBase* surface = device.GetActiveRenderColorSurface(0);
    if (surface == nullptr)
        surface = device.GetBackBufferColorSurface();
    width = surface != nullptr ? surface->width : 0;
    height = surface != nullptr ? surface->height : 0;
}
} // namespace

void SetCurrentCameraViewMatrixFunction(CurrentCameraViewMatrixFunction function)
{
    gCurrentCameraView = function;
}

void GraphicsHelper::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil,
                           const Veltrace::PropertySheet* properties)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    const RectInt viewport = device->GetViewport();
    int width = 0, height = 0;
    GetTargetSize(*device, width, height);
    const bool whole = viewport.x == 0 && viewport.y == 0 && viewport.width == width && viewport.height == height;
    if (GetGraphicsCaps().hasClearWithViewport || whole)
        device->Clear(clearFlags, color, depth, stencil);
    else
        DrawClearQuad(clearFlags, color, depth, stencil, properties);
}

void GraphicsHelper::DrawClearQuad(uint32_t clearFlags, const ColorRGBAf& color, float, int,
                                   const Veltrace::PropertySheet* properties)
{
    GfxDevice* device = ActiveGraphicsDevice();
    Shader* shader = Shader::GetClearShader();
    if (device == nullptr || shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    Veltrace::ParsedShader& parsed = *shader->GetParsedForm();
    if (parsed.subShaders.empty() || parsed.GetActiveSubShader().passes.size() != size_t(kClearShaderPassCount))
        return;
    const ChannelAssigns* channels = shader->ApplyPass(shader->GetActiveSubShaderIndex(), int(clearFlags & 7), 0,
                                                       properties, GetGlobalShaderState());
    if (channels == nullptr)
        return;
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);
    const Matrix4x4f projection = device->GetProjectionMatrix();
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    device->SetProjectionMatrix(ortho);
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f world = device->GetWorldMatrix();
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(Matrix4x4f::identity);
    device->ImmediateBegin(kPrimitiveQuads, channels);
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const float* corner : corners)
    {
        device->ImmediateColor(color.r, color.g, color.b, color.a);
        device->ImmediateVertex(corner[0], corner[1], -100.0f);
    }
    device->ImmediateEnd();
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    device->SetProjectionMatrix(projection);
    device->SetWireframe(wireframe);
}

void BindRenderSurfaces(GfxDevice& device, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                        RenderSurfaceBase* depthSurface, int mipLevel, int face, uint32_t flags)
{
    GfxRenderTargetSetup setup;
    setup.colorCount = std::clamp(colorCount, 0, int(kMaxSupportedRenderTargets));
    for (int i = 0; i < setup.colorCount; ++i)
        setup.color[i] = colorSurfaces[i];
    setup.depth = depthSurface;
    setup.mipLevel = mipLevel;
    setup.cubemapFace = face;
    setup.flags = flags;
    // The surfaces' one-shot load and store actions go with them; the device takes them over
    // and resets them when it applies the setup.
    device.SetRenderTargets(setup);
}

bool DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMesh, const Veltrace::PropertySheet*,
                 const Mesh* additionalStreams)
{
    GfxDevice* device = ActiveGraphicsDevice();
    const int subMeshCount = mesh.GetSubMeshCount();
    if (device == nullptr || subMeshCount == 0)
        return false;
    subMesh = std::clamp(subMesh, 0, subMeshCount - 1);
    MeshBuffers buffers;
    if (!mesh.GetMeshBuffers(buffers, channels.GetSourceMap(), additionalStreams, 0))
        return false;
    // Quads are drawn from their triangle-list copy; under tessellation the patches take
    // quads as they are, and strips from their copy instead.
    const bool tessellating = device->IsShaderActive(kShaderHull) || device->IsShaderActive(kShaderDomain);
    const DrawBuffersRange range = mesh.GetSubMeshForDrawing(subMesh, tessellating ? 1 : 0);
    if (range.indexCount == 0)
        return false;
    device->DrawBuffers(buffers.indexBuffer, buffers.streams, int(buffers.streamCount), &range, 1,
                        buffers.vertexDecl, channels);
    return true;
}

bool DrawMeshFirstSubmesh(const ChannelAssigns& channels, Mesh& mesh)
{
    return DrawMeshRaw(channels, mesh, 0, nullptr, nullptr);
}

void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f world = device->GetWorldMatrix();
    Matrix4x4f cameraView;
    if (gCurrentCameraView != nullptr && gCurrentCameraView(cameraView))
        device->SetViewMatrix(cameraView);
    device->SetWorldMatrix(matrix);
    if (subMesh == -1)
    {
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, i, nullptr, nullptr);
    }
    else
        DrawMeshRaw(channels, mesh, subMesh, nullptr, nullptr);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
}

void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    if (instanceCount >= 2 && !GetGraphicsCaps().hasInstancing)
    {
        ErrorString("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    device->DrawNullGeometry(topology, vertexCount, instanceCount);
    DrawBuffersRange range;
    range.topology = topology;
    range.vertexCount = uint32_t(vertexCount) * uint32_t(std::max(instanceCount, 1));
    device->GetFrameStats().AddDrawBuffers(&range, 1, false);
}

void DrawProceduralIndirect(GfxPrimitiveType topology, uint32_t argumentBuffer, uint32_t argumentOffset)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasInstancing || !caps.hasIndirectDraw)
    {
        ErrorString("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (argumentBuffer == 0)
    {
        ErrorString("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    device->DrawNullGeometryIndirect(topology, argumentBuffer, argumentOffset);
    DrawBuffersRange range;
    range.topology = topology;
    device->GetFrameStats().AddDrawBuffers(&range, 1, false);
}

void DrawTexturedQuad(GfxDevice& device, Material& material, bool flip, float uExtent, float vExtent)
{
    const ChannelAssigns* channels = material.SetPass(0, GetGlobalShaderState());
    if (channels == nullptr)
        return;
    DrawFullScreenQuad(device, *channels, flip, uExtent, vExtent);
}

void DrawFullScreenQuad(GfxDevice& device, const ChannelAssigns& channels, bool flip, float uExtent, float vExtent)
{
    const float bottom = flip ? vExtent : 0.0f;
    const float top = flip ? 0.0f : vExtent;
    const float corners[4][4] = {{0, 0, 0, bottom}, {0, 1, 0, top}, {1, 1, uExtent, top}, {1, 0, uExtent, bottom}};
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (const float* corner : corners)
    {
        device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        device.ImmediateTexCoordAll(corner[2], corner[3], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();
}
