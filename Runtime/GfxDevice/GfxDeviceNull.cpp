#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include <cstring>
#include "Runtime/GfxDevice/GpuProgram.h"

GfxDeviceNull::GfxDeviceNull()
    : m_BlendState(nullptr), m_DepthState(nullptr), m_StencilState(nullptr), m_RasterState(nullptr),
      m_AlphaRef(0.0f), m_StencilRef(0), m_SRGBWrite(false), m_UserBackfaceMode(false), m_ForceCullMode(kCullUnknown),
      m_Wireframe(false), m_OddNegativeScale(false), m_ScissorEnabled(false), m_ActivePrograms{}
{
    SetRenderer(kGfxRendererNull);
    SetUsesOpenGLClipConventions(true);
    SetAcceptsPreparedProgramValues(true);
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_WorldView.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    InvalidateState();
}

GfxDeviceNull::~GfxDeviceNull()
{
    WaitAllBufferFillJobs();
    ReleaseBaseResources();
}

void GfxDeviceNull::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_BlendState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_RasterState = nullptr;
}

void GfxDeviceNull::Clear(uint32_t, const ColorRGBAf&, float, int)
{
}

DeviceBlendState* GfxDeviceNull::CreateBlendState(const GfxBlendState& state)
{
    return &m_BlendStates.Intern(state);
}

DeviceDepthState* GfxDeviceNull::CreateDepthState(const GfxDepthState& state)
{
    return &m_DepthStates.Intern(state);
}

DeviceStencilState* GfxDeviceNull::CreateStencilState(const GfxStencilState& state)
{
    return &m_StencilStates.Intern(state);
}

DeviceRasterState* GfxDeviceNull::CreateRasterState(const GfxRasterState& state)
{
    return &m_RasterStates.Intern(state);
}

void GfxDeviceNull::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_BlendState = state;
    m_AlphaRef = alphaRef;
}

void GfxDeviceNull::SetRasterState(const DeviceRasterState* state)
{
    m_RasterState = state;
}

void GfxDeviceNull::SetDepthState(const DeviceDepthState* state)
{
    m_DepthState = state;
}

void GfxDeviceNull::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    m_StencilState = state;
    m_StencilRef = stencilRef;
}

void GfxDeviceNull::SetStencilReference(int stencilRef)
{
    m_StencilRef = stencilRef;
}

void GfxDeviceNull::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
}

bool GfxDeviceNull::GetSRGBWrite()
{
    return m_SRGBWrite;
}

void GfxDeviceNull::SetUserBackfaceMode(bool enable)
{
    m_UserBackfaceMode = enable;
}

void GfxDeviceNull::SetForceCullMode(CullMode mode)
{
    m_ForceCullMode = mode;
}

void GfxDeviceNull::SetWireframe(bool wire)
{
    m_Wireframe = wire;
}

bool GfxDeviceNull::GetWireframe() const
{
    return m_Wireframe;
}

void GfxDeviceNull::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
}

void GfxDeviceNull::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatView, matrix);
    MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
}

void GfxDeviceNull::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, UsesOpenGLClipConventions(), GetInvertProjectionMatrix());
    // The built-in copy carries the inverted rows while inversion is on, as a flip would leave it.
    Matrix4x4f builtin = m_DeviceProjection;
    if (GetInvertProjectionMatrix())
    {
        builtin[5] = -builtin[5];
        builtin[13] = -builtin[13];
    }
    GetBuiltinParamValues().SetMatrixParam(kShaderMatProj, builtin);
}

const Matrix4x4f& GfxDeviceNull::GetWorldViewMatrix() const
{
    return m_WorldView;
}

const Matrix4x4f& GfxDeviceNull::GetWorldMatrix() const
{
    return m_World;
}

const Matrix4x4f& GfxDeviceNull::GetViewMatrix() const
{
    return m_View;
}

const Matrix4x4f& GfxDeviceNull::GetProjectionMatrix() const
{
    return m_Projection;
}

const Matrix4x4f& GfxDeviceNull::GetDeviceProjectionMatrix() const
{
    return m_DeviceProjection;
}

void GfxDeviceNull::SetOddNegativeScale(bool negative)
{
    m_OddNegativeScale = negative;
}

void GfxDeviceNull::EnableFog(const GfxFogParams& fog)
{
    SetFogParams(fog);
}

void GfxDeviceNull::DisableFog()
{
    GfxFogParams& fog = GetWritableFogParams();
    if (fog.mode != kFogDisabled)
    {
        fog.mode = kFogDisabled;
        fog.density = 0.0f;
    }
}

void GfxDeviceNull::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
}

RectInt GfxDeviceNull::GetViewport() const
{
    return m_Viewport;
}

void GfxDeviceNull::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
}

void GfxDeviceNull::DisableScissor()
{
    m_ScissorEnabled = false;
}

bool GfxDeviceNull::IsScissorEnabled() const
{
    return m_ScissorEnabled;
}

RectInt GfxDeviceNull::GetScissorRect() const
{
    return m_Scissor;
}

TextureCombinersHandle GfxDeviceNull::CreateTextureCombiners(int count, const Veltrace::TextureBinding*,
                                                             const Veltrace::PropertySheet*)
{
    // Nothing is drawn, but passes with combiners must count as runnable: a handle per set.
    TextureCombinersHandle handle;
    if (count >= 0)
        handle.object = new int(count);
    return handle;
}

void GfxDeviceNull::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    delete static_cast<int*>(combiners.object);
    combiners = TextureCombinersHandle();
}

void GfxDeviceNull::SetTexture(ShaderType, int, int, TextureID, TextureDimension, float)
{
}

void GfxDeviceNull::SetTextureParams(TextureID, TextureDimension, int, int, int, bool, int)
{
}

void GfxDeviceNull::SetShaderProperties(const ShaderPropertyBlock&)
{
}

bool GfxDeviceNull::IsShaderActive(ShaderType stage) const
{
    return stage > kShaderNone && stage < kShaderTypeCount && m_ActivePrograms[stage] != nullptr;
}

void GfxDeviceNull::DestroySubProgram(Veltrace::SubProgram*)
{
}

void GfxDeviceNull::DisableLights(int)
{
}

void GfxDeviceNull::SetLight(int light, const GfxVertexLight& data)
{
    SetupVertexLight(light, data);
}

void GfxDeviceNull::SetAmbient(const Vector4f& ambient)
{
    GetBuiltinParamValues().SetVectorParam(kShaderVecLightModelAmbient, ambient);
}

void GfxDeviceNull::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource*, int,
                                const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration*,
                                const ChannelAssigns&)
{
    GetFrameStats().AddDrawBuffers(ranges, rangeCount, indexBuffer != nullptr);
}

void GfxDeviceNull::DrawCustomIndexed(const uint16_t*, uint32_t indexCount, const VertexStreamSource*, int,
                                      GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                                      VertexDeclaration*, const ChannelAssigns&)
{
    DrawBuffersRange range;
    range.topology = topology;
    range.indexCount = indexCount;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    GetFrameStats().AddDrawBuffers(&range, 1, true);
}

RenderSurfaceBase* GfxDeviceNull::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                           TextureDimension, RenderTextureFormat, uint32_t flags)
{
    RenderSurfaceBase* surface = new RenderSurfaceBase;
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->depth = desc.depth;
    surface->samples = desc.samples;
    surface->flags = flags;
    surface->colorSurface = true;
    return surface;
}

RenderSurfaceBase* GfxDeviceNull::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                           TextureDimension dim, int, uint32_t flags)
{
    RenderSurfaceBase* surface = CreateRenderColorSurface(texture, desc, dim, RenderTextureFormat(0), flags);
    surface->colorSurface = false;
    return surface;
}

void GfxDeviceNull::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    for (RenderSurfaceBase*& color : m_ActiveTargets.color)
        if (color == surface)
            color = nullptr;
    if (m_ActiveTargets.depth == surface)
        m_ActiveTargets.depth = nullptr;
    if (GetBackBufferColorSurface() == surface)
        SetBackBufferColorSurface(nullptr);
    if (GetBackBufferDepthSurface() == surface)
        SetBackBufferDepthSurface(nullptr);
    delete surface;
}

void GfxDeviceNull::SetRenderTargets(const GfxRenderTargetSetup& setup)
{
    m_ActiveTargets = setup;
    // The load and store actions are one-shot.
    for (RenderSurfaceBase* color : setup.color)
        if (color != nullptr)
            color->loadAction = color->storeAction = 0;
    if (setup.depth != nullptr)
        setup.depth->loadAction = setup.depth->storeAction = 0;
}

void GfxDeviceNull::ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*)
{
}

void GfxDeviceNull::DiscardContents(RenderSurfaceBase*)
{
}

RenderSurfaceBase* GfxDeviceNull::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < kMaxSupportedRenderTargets ? m_ActiveTargets.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceNull::GetActiveRenderDepthSurface() const
{
    return m_ActiveTargets.depth;
}

const GfxRenderTargetSetup& GfxDeviceNull::GetActiveRenderSurfaceSetup() const
{
    return m_ActiveTargets;
}

void GfxDeviceNull::SetSurfaceLoadStoreHint(RenderSurfaceBase*, bool, bool)
{
}

void GfxDeviceNull::UploadTexture2D(TextureID, TextureDimension, const uint8_t*, int, int, int, TextureFormat, int,
                                    uint32_t, int)
{
}

void GfxDeviceNull::UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, TextureFormat,
                                           int)
{
}

void GfxDeviceNull::UploadTextureCube(TextureID, const uint8_t*, int, int, int, TextureFormat, int, uint32_t, int)
{
}

void GfxDeviceNull::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t)
{
}

void GfxDeviceNull::DeleteTexture(TextureID)
{
}

bool GfxDeviceNull::IsReadyForFrame() const
{
    return true;
}

void GfxDeviceNull::BeginFrame()
{
    SetInsideFrame(true);
}

void GfxDeviceNull::EndFrame()
{
    SetInsideFrame(false);
}

void GfxDeviceNull::PresentFrame()
{
}

bool GfxDeviceNull::IsValidState()
{
    return true;
}

void GfxDeviceNull::FinishRendering()
{
}

bool GfxDeviceNull::CaptureScreenshot(const RectInt&, uint8_t*)
{
    return false;
}

bool GfxDeviceNull::ReadbackImage(ImageReference&, const RectInt&, int, int)
{
    return false;
}

void GfxDeviceNull::GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, const RectInt&)
{
}

bool GfxDeviceNull::BeforeDrawCall()
{
    return true;
}

void GfxDeviceNull::ReloadResources()
{
}

void GfxDeviceNull::SetTextureCombinersThreadable(TextureCombinersHandle, const GfxTextureBinding*, const Vector4f*)
{
}

void GfxDeviceNull::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const[kShaderTypeCount],
                                         const uint8_t* const[kShaderTypeCount])
{
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        m_ActivePrograms[stage] = programs[stage];
}

DynamicVBO* GfxDeviceNull::CreateDynamicVBO()
{
    return new GenericDynamicVBO(*this, kGfxBufferUsageDynamic, 0, 0);
}
