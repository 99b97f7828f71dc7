#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/NextPowerOfTwo.h"
#include "Runtime/Core/Math/Simd/MatrixKernels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertyDescriptor.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/FixedFunctionProgramsMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalShell.h"
#include "Runtime/GfxDevice/metal/MetalStateTranslation.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"

namespace
{
GfxDeviceMetal* gMetalDevice = nullptr;

enum
{
    kDirtyWorld = 1,
    kDirtyView = 2,
    kDirtyProjection = 4,
    kFixedFunctionTargets = 12,
    kTargetCount = 28,
};

const char* const kDescriptorClasses[] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};

MTLLoadAction LoadAction(bool cleared, uint8_t flag)
{
    if (cleared)
        return MTLLoadActionClear;
    return flag == kSurfaceLoadDontCare ? MTLLoadActionDontCare : MTLLoadActionLoad;
}

// Depth range 0 to 1, the type's default.
MTLViewport ToMTLViewport(const RectInt& rect)
{
    MTLViewport v;
    v.originX = rect.x;
    v.originY = rect.y;
    v.width = rect.width;
    v.height = rect.height;
    return v;
}

// The inverse of the affine (3x4) part, widened back to 4x4.
void InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    if (!InvertAffineMatrix4x4(in.GetPtr(), out.GetPtr()))
        out.SetIdentity();
}
} // namespace

GfxDeviceMetal* GfxDeviceMetal::Create(MetalShell& shell)
{
    int width = 0, height = 0;
    shell.GetMainDisplaySize(width, height);
    char message[64];
    std::snprintf(message, sizeof(message), "Init: screen size %ix%i\n", width, height);
    LogPrintf("%s", message);
    if (GetMetalEngineHooks().setWindowRect != nullptr)
        GetMetalEngineHooks().setWindowRect(0.0f, 0.0f, float(width), float(height));
    std::shared_ptr<MTLDevice> device = shell.GetMTLDevice();
    if (!device)
        return nullptr;
    return ORVEX_NEW(GfxDeviceMetal, kMemGfxDevice)(shell, std::move(device));
}

GfxDeviceMetal::GfxDeviceMetal(MetalShell& shell, std::shared_ptr<MTLDevice> device)
    : m_Shell(shell), m_Device(std::move(device)), m_Frames(std::make_shared<MetalFrameCounters>()),
      m_FrameAtBeginFrame(uint32_t(-1)), m_PassState(kPassPending), m_TargetFlags{}, m_BackBufferColor(nullptr),
      m_BackBufferDepth(nullptr), m_MatrixDirty(0), m_Programs{}, m_ProgramParams{}, m_DrawPrograms{}, m_DrawParams{},
      m_FixedFunctionLayout(true), m_RenderTargetChanges(0), m_FrameBatches(0), m_Blend(nullptr),
      m_Raster(nullptr), m_Depth(nullptr), m_Stencil(nullptr), m_StencilRef(-1), m_RasterDirty(true),
      m_DepthStencilDirty(true), m_BoundTextures{}, m_TexturesDirty(true), m_StreamOffsets{},
      m_ForceCull(kCullUnknown), m_UserBackface(false), m_OddNegativeScale(false), m_Wireframe(false),
      m_SkippedDraws(0), m_BlitFormat(0)
{
    LogPrintf("Initializing Metal device caps\n");
    FillCaps();
    SetRenderer(kGfxRendererMetal);
    SetUsesOpenGLClipConventions(false);
    SetAcceptsPreparedProgramValues(true);
    m_FixedFunctionPrograms.reset(new FixedFunctionProgramsMetal(*this));
    m_Ring.Init(m_Device.get(), m_Frames.get());
    for (const char* name : kDescriptorClasses)
        if (MTLClassNamed(name) == nullptr)
        {
            char message[128];
            std::snprintf(message, sizeof(message), "Metal: descriptor class %s is missing", name);
            ErrorString(message);
        }
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_WorldView.SetIdentity();
    m_ViewProjection.SetIdentity();
    m_BackBufferColor = ORVEX_NEW(RenderSurfaceMetal, kMemGfxDevice)();
    m_BackBufferDepth = ORVEX_NEW(RenderSurfaceMetal, kMemGfxDevice)();
    m_BackBufferDepth->colorSurface = false;
    m_BackBufferColor->backBuffer = m_BackBufferDepth->backBuffer = true;
    SetBackBufferColorSurface(m_BackBufferColor);
    SetBackBufferDepthSurface(m_BackBufferDepth);
    ClearRenderTargetSetup(m_Setup);
    m_Ring.Reset();
    InvalidateState();
    ResetStats();
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttributeBuffer = m_Device->newBufferWithBytes(ones, sizeof(ones), 0);
    m_AlphaRef = Vector4f();
    m_FFColor = Vector4f(1, 1, 1, 1);
    gMetalDevice = this;
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    WaitAllBufferFillJobs();
    ReleaseBaseResources();
    if (m_Encoder && !m_Encoder->isEnded())
        m_Encoder->endEncoding();
    m_Encoder.reset();
    m_CommandBuffer.reset();
    // The records live in the process-wide map; none may outlive the device.
    while (!m_OwnedTextures.empty())
        ReleaseTextureRecord(*m_OwnedTextures.begin());
    m_FixedFunctionPrograms.reset();
    m_Declarations.Clear();
    m_Caches.Clear();
    m_Ring.Release();
    m_DefaultAttributeBuffer.reset();
    ORVEX_DELETE(m_BackBufferColor, kMemGfxDevice);
    ORVEX_DELETE(m_BackBufferDepth, kMemGfxDevice);
    if (gMetalDevice == this)
        gMetalDevice = nullptr;
}

void GfxDeviceMetal::FillCaps()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.maxRenderTargets = 4;
    caps.maxAnisoLevel = 16;
    caps.maxTextureUnits = 16;
    caps.maxTextureSize = 4096;
    caps.maxCubeMapSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.deviceName = m_Device->name();
    caps.vendorString = "Apple";
    caps.rendererString = "Metal";
    caps.versionString = "Metal";
    const uint64_t megabytes = m_Shell.GetPhysicalMemoryBytes() / (1024 * 1024);
    caps.videoMemoryMB = int(NextPowerOfTwo(uint32_t(megabytes > 0x80000000ull ? 0x80000000ull : megabytes)) / 4);
    caps.hasComputeShaders = false;
    caps.hasRenderToTexture = true;
    caps.hasDepthTextures = true;
    caps.hasStencil = true;
}

// ---- state ----

void GfxDeviceMetal::InvalidateState()
{
    GfxDevice::InvalidateState();
    ForgetEncoderState();
    m_StencilRef = -1;
    m_FixedFunction.stageCount = 0;
    std::memset(m_FixedFunction.stages, 0, sizeof(m_FixedFunction.stages));
}

void GfxDeviceMetal::ForgetEncoderState()
{
    m_RasterDirty = m_DepthStencilDirty = m_TexturesDirty = true;
    for (int i = 0; i < kStreamCount; ++i)
    {
        m_StreamBuffers[i].reset();
        m_StreamOffsets[i] = -1;
    }
    m_BoundPipeline.reset();
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    if (enable == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    m_MatrixDirty |= kDirtyProjection;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    // The device projection follows the flag.
    SetProjectionMatrix(m_Projection);
}

DeviceBlendState* GfxDeviceMetal::CreateBlendState(const GfxBlendState& state)
{
    return m_Caches.CreateBlendState(state);
}

DeviceDepthState* GfxDeviceMetal::CreateDepthState(const GfxDepthState& state)
{
    return m_Caches.CreateDepthState(state);
}

DeviceStencilState* GfxDeviceMetal::CreateStencilState(const GfxStencilState& state)
{
    return m_Caches.CreateStencilState(state);
}

DeviceRasterState* GfxDeviceMetal::CreateRasterState(const GfxRasterState& state)
{
    return m_Caches.CreateRasterState(state);
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Blend = state;
    m_AlphaRef = Vector4f(alphaRef, alphaRef, alphaRef, alphaRef);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state != m_Raster)
        m_RasterDirty = true;
    m_Raster = state;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state != m_Depth)
        m_DepthStencilDirty = true;
    m_Depth = state;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state != m_Stencil || stencilRef != m_StencilRef)
        m_DepthStencilDirty = true;
    m_Stencil = state;
    m_StencilRef = stencilRef;
}

void GfxDeviceMetal::SetStencilReference(int stencilRef)
{
    SetStencilState(m_Stencil, stencilRef);
}

void GfxDeviceMetal::SetSRGBWrite(bool)
{
}

bool GfxDeviceMetal::GetSRGBWrite()
{
    return false;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    m_RasterDirty = m_RasterDirty || enable != m_UserBackface;
    m_UserBackface = enable;
}

void GfxDeviceMetal::SetForceCullMode(CullMode mode)
{
    m_RasterDirty = m_RasterDirty || mode != m_ForceCull;
    m_ForceCull = mode;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    m_RasterDirty = m_RasterDirty || wire != m_Wireframe;
    m_Wireframe = wire;
}

bool GfxDeviceMetal::GetWireframe() const
{
    return m_Wireframe;
}

void GfxDeviceMetal::SetOddNegativeScale(bool negative)
{
    m_RasterDirty = m_RasterDirty || negative != m_OddNegativeScale;
    m_OddNegativeScale = negative;
}

void GfxDeviceMetal::SetGlobalDepthBias(float factor, float units)
{
    GfxDevice::SetGlobalDepthBias(factor, units);
    m_RasterDirty = true;
}

// ---- matrices ----

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_MatrixDirty |= kDirtyWorld;
}

void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatView, matrix);
    MultiplyMatrices4x4(&m_DeviceProjection, &m_View, &m_ViewProjection);
    m_World.SetIdentity();
    m_MatrixDirty |= kDirtyWorld | kDirtyView;
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, UsesOpenGLClipConventions(), GetInvertProjectionMatrix());
    GetBuiltinParamValues().SetMatrixParam(kShaderMatProj, m_DeviceProjection);
    m_MatrixDirty |= kDirtyProjection;
}

void GfxDeviceMetal::UpdateWorldView() const
{
    if ((m_MatrixDirty & (kDirtyWorld | kDirtyView)) == 0)
        return;
    MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
    m_MatrixDirty &= ~uint32_t(kDirtyWorld | kDirtyView);
}

const Matrix4x4f& GfxDeviceMetal::GetWorldViewMatrix() const
{
    UpdateWorldView();
    return m_WorldView;
}

const Matrix4x4f& GfxDeviceMetal::GetWorldMatrix() const
{
    return m_World;
}

const Matrix4x4f& GfxDeviceMetal::GetViewMatrix() const
{
    return m_View;
}

const Matrix4x4f& GfxDeviceMetal::GetProjectionMatrix() const
{
    return m_Projection;
}

const Matrix4x4f& GfxDeviceMetal::GetDeviceProjectionMatrix() const
{
    return m_DeviceProjection;
}

// ---- fixed-function state ----

void GfxDeviceMetal::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_FixedFunction.lighting = on;
    m_FixedFunction.specular = separateSpecular;
    m_FixedFunction.colorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                 const ColorRGBAf& emissive, float shininess)
{
    m_MaterialAmbient = Vector4f(ambient.r, ambient.g, ambient.b, 1.0f);
    m_MaterialDiffuse = Vector4f(diffuse.r, diffuse.g, diffuse.b, diffuse.a);
    m_MaterialSpecular = Vector4f(specular.r, specular.g, specular.b, 1.0f);
    m_MaterialEmission = Vector4f(emissive.r, emissive.g, emissive.b, 1.0f);
    const float s = shininess < 0.0f ? 0.0f : std::min(shininess, 1.0f) * 128.0f;
    m_MaterialShininess = Vector4f(s, s, s, s);
}

void GfxDeviceMetal::SetColor(const ColorRGBAf& color)
{
    m_FFColor = Vector4f(color.r, color.g, color.b, color.a);
}

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    SetFogParams(fog);
    m_FixedFunction.fogMode = fog.mode;
}

void GfxDeviceMetal::DisableFog()
{
    GfxFogParams& fog = GetWritableFogParams();
    if (fog.mode != kFogDisabled)
    {
        fog.mode = kFogDisabled;
        fog.density = 0.0f;
    }
    m_FixedFunction.fogMode = kFogDisabled;
}

void GfxDeviceMetal::DisableLights(int startLight)
{
    const int count = std::clamp(startLight, 0, int(kFFMaxLights));
    m_FixedFunction.lightCount = count;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = count; i < kFFMaxLights; ++i)
    {
        values.SetVectorParam(kShaderVecLightColor0 + i, Vector4f());
        values.SetVectorParam(kShaderVecLightPosition0 + i, Vector4f(0, 0, 1, 0));
        m_Lights[i] = GfxVertexLight();
    }
}

void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kFFMaxLights)
        return;
    m_Lights[light] = data;
    m_FixedFunction.lightTypes[light] = data.type;
    SetupVertexLight(light, data);
}

void GfxDeviceMetal::SetAmbient(const Vector4f& ambient)
{
    GetBuiltinParamValues().SetVectorParam(kShaderVecLightModelAmbient, ambient);
}

// ---- viewport and scissor ----

void GfxDeviceMetal::ApplyViewportAndScissor()
{
    if (m_PassState != kPassOpen || !m_Encoder)
        return;
    m_Encoder->setViewport(ToMTLViewport(m_Viewport));
    // Metal refuses a scissor outside the pass: it is cut to the attachment's size.
    const RenderSurfaceMetal* c0 = ColorSurface0();
    const RenderSurfaceMetal* d = DepthSurface();
    const MTLTexture* attachment = c0 != nullptr && c0->texture ? c0->texture.get()
                                   : d != nullptr && d->texture ? d->texture.get()
                                                                : nullptr;
    int w = c0 != nullptr ? c0->width : 0, h = c0 != nullptr ? c0->height : 0;
    if (attachment != nullptr)
    {
        const int mip = std::min(m_Setup.mipLevel, 31);
        w = std::max(1, int(attachment->width()) >> mip);
        h = std::max(1, int(attachment->height()) >> mip);
    }
    const int x0 = std::clamp(m_Scissor.x, 0, w), y0 = std::clamp(m_Scissor.y, 0, h);
    const int x1 = std::clamp(m_Scissor.x + m_Scissor.width, x0, w);
    const int y1 = std::clamp(m_Scissor.y + m_Scissor.height, y0, h);
    MTLScissorRect r;
    r.x = size_t(x0);
    r.y = size_t(y0);
    r.width = size_t(x1 - x0);
    r.height = size_t(y1 - y0);
    m_Encoder->setScissorRect(r);
}

void GfxDeviceMetal::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    if (m_PassState == kPassOpen && m_Encoder)
        m_Encoder->setViewport(ToMTLViewport(rect));
}

RectInt GfxDeviceMetal::GetViewport() const
{
    return m_Viewport;
}

void GfxDeviceMetal::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    ApplyViewportAndScissor();
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceMetal* c0 = ColorSurface0();
    m_Scissor = RectInt{0, 0, c0 != nullptr ? c0->width : 0, c0 != nullptr ? c0->height : 0};
    ApplyViewportAndScissor();
}

bool GfxDeviceMetal::IsScissorEnabled() const
{
    return false;
}

RectInt GfxDeviceMetal::GetScissorRect() const
{
    return m_Scissor;
}

// ---- textures and combiners ----

TextureCombinersHandle GfxDeviceMetal::CreateTextureCombiners(int, const Veltrace::TextureBinding*,
                                                              const Veltrace::PropertySheet*)
{
    // The shader language's texture stages are not readable here yet; its combiner words come
    // through CreateTextureCombinersFromWords.
    ErrorString("Metal: texture combiners from shader-language stages are not available; use their combiner words");
    return TextureCombinersHandle();
}

TextureCombinersHandle GfxDeviceMetal::CreateTextureCombinersFromWords(int count, const uint32_t* colorWords,
                                                                       const uint32_t* alphaWords)
{
    TextureCombinersMetal* c = ORVEX_NEW(TextureCombinersMetal, kMemGfxDevice)();
    c->stageCount = std::clamp(count, 0, int(kFFMaxStages));
    for (int i = 0; i < c->stageCount; ++i)
    {
        c->colorCombiners[i] = colorWords != nullptr ? colorWords[i] : 0;
        c->alphaCombiners[i] = alphaWords != nullptr ? alphaWords[i] : 0;
    }
    TextureCombinersHandle handle;
    handle.object = c;
    return handle;
}

void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    if (combiners.object != nullptr)
        ORVEX_DELETE(static_cast<TextureCombinersMetal*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                                   const Vector4f* texColors)
{
    const TextureCombinersMetal* c = static_cast<const TextureCombinersMetal*>(combiners.object);
    if (c == nullptr)
        return;
    const int stages = std::min(c->stageCount, int(kFFMaxStages));
    m_FixedFunction.stageCount = stages;
    for (int i = 0; i < stages; ++i)
    {
        FixedFunctionStageMetal& s = m_FixedFunction.stages[i];
        const GfxTextureBinding binding = bindings != nullptr ? bindings[i] : GfxTextureBinding();
        SetTexture(kShaderFragment, i, i, binding.textureID, TextureDimension(binding.dimension & 0xF), binding.mipBias);
        const Vector4f color = texColors != nullptr ? texColors[i] : Vector4f();
        s.constantColor[0] = color.x;
        s.constantColor[1] = color.y;
        s.constantColor[2] = color.z;
        s.constantColor[3] = color.w;
        s.scaleOffset[0] = 1.0f;
        s.scaleOffset[1] = 1.0f;
        s.scaleOffset[2] = 0.0f;
        s.scaleOffset[3] = 0.0f;
        s.colorCombiner = c->colorCombiners[i];
        s.alphaCombiner = c->alphaCombiners[i];
        s.dimension = binding.dimension & 0xF;
        s.useLightmapScaleOffset = 0;
    }
}

void GfxDeviceMetal::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension,
                                float)
{
    if (stage <= kShaderNone || stage >= kShaderTypeCount || unit < 0 || unit >= kTextureUnits)
        return;
    if (m_BoundTextures[stage][unit] == texture)
        return;
    if (FindTexture(texture) == nullptr)
        return;
    m_BoundTextures[stage][unit] = texture;
    if (m_PassState == kPassOpen)
        BindTexture(stage, unit, samplerUnit, texture);
}

void GfxDeviceMetal::RebindTextures()
{
    if (!m_TexturesDirty)
        return;
    for (int kind = 0; kind < kShaderTypeCount; ++kind)
        for (int unit = 0; unit < kTextureUnits; ++unit)
            if (m_BoundTextures[kind][unit] != -1)
                BindTexture(kind, unit, unit, m_BoundTextures[kind][unit]);
    m_TexturesDirty = false;
}

void GfxDeviceMetal::SetShaderProperties(const ShaderPropertyBlock& block)
{
    // A block overrides what the current pass set for its stages, until the next pass.
    const GfxShaderAccess* access = GetGfxShaderAccess();
    if (access == nullptr || access->describePropertyBlock == nullptr)
        return;
    const void* descriptors = nullptr;
    uint32_t descriptorCount = 0;
    const float* values = nullptr;
    const uint32_t valueCount = access->describePropertyBlock(block, &descriptors, &descriptorCount, &values);
    for (int kind = kShaderVertex; kind < kShaderTypeCount; ++kind)
        if (m_Programs[kind] != nullptr && m_ProgramParams[kind] != nullptr)
            ApplyShaderProperties(*this, *m_Programs[kind], *m_ProgramParams[kind],
                                  static_cast<const ShaderPropertyDescriptor*>(descriptors), descriptorCount, values,
                                  valueCount);
}

bool GfxDeviceMetal::IsShaderActive(ShaderType stage) const
{
    return stage > kShaderNone && stage < kShaderTypeCount && m_Programs[stage] != nullptr;
}

void GfxDeviceMetal::DestroySubProgram(Veltrace::SubProgram*)
{
    // Sub-programs are the shader language's, which destroys them itself until it hands them over.
}

GpuProgram* GfxDeviceMetal::CreateMetalProgram(const char* source, CreateGpuProgramOutput&)
{
    return CreateGpuProgramMetalFromText(*this, source);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    // Shared memory: a streamed ring of 4 MiB of vertices and 64 KiB of indices.
    return new GenericDynamicVBO(*this, kGfxBufferUsageStream, 4194304, 65536);
}

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                          const GpuProgramParameters* const params[kShaderTypeCount],
                                          const uint8_t* const values[kShaderTypeCount])
{
    EnsurePass();
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
    {
        m_Programs[kind] = static_cast<GpuProgramMetal*>(programs[kind]);
        m_ProgramParams[kind] = params[kind];
    }
    ReserveProgramBlocks();
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
        if (m_Programs[kind] != nullptr && m_ProgramParams[kind] != nullptr && values[kind] != nullptr)
            m_Programs[kind]->ApplyGpuProgram(*m_ProgramParams[kind], values[kind]);
}

void GfxDeviceMetal::ReserveProgramBlocks()
{
    m_Ring.BeginLayout();
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
        if (m_Programs[kind] != nullptr && m_ProgramParams[kind] != nullptr &&
            !m_ProgramParams[kind]->GetConstantBuffers().empty())
            m_Ring.ReserveBlock(kind, uint32_t(m_ProgramParams[kind]->GetConstantBuffers()[0].size));
    m_Ring.EndLayout();
    m_FixedFunctionLayout = false;
}

void GfxDeviceMetal::SetGpuProgramName(GpuProgram* program, const char* name)
{
    GpuProgramMetal* p = static_cast<GpuProgramMetal*>(program);
    if (p != nullptr && name != nullptr)
        p->SetLabel(name);
}

// ---- buffers and declarations ----

IndexBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    IndexBufferMetal* buffer = ORVEX_NEW(IndexBufferMetal, kMemGfxDevice)();
    LinkIndexBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    if (buffer == nullptr)
        return;
    static_cast<IndexBufferMetal*>(buffer)->Update(*m_Device, usage, 0, size, data);
}

void* GfxDeviceMetal::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    return buffer != nullptr ? static_cast<IndexBufferMetal*>(buffer)->BeginWrite(offset, size) : nullptr;
}

void GfxDeviceMetal::EndWriteIndices(IndexBuffer*, size_t)
{
}

void GfxDeviceMetal::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkIndexBuffer(buffer);
    ORVEX_DELETE(static_cast<IndexBufferMetal*>(buffer), kMemGfxDevice);
}

VertexBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    VertexBufferMetal* buffer = ORVEX_NEW(VertexBufferMetal, kMemGfxDevice)();
    LinkVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                                        const void* data)
{
    if (buffer == nullptr)
        return;
    static_cast<VertexBufferMetal*>(buffer)->Update(*m_Device, usage, streamCount, size, data);
}

void* GfxDeviceMetal::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    return buffer != nullptr ? static_cast<VertexBufferMetal*>(buffer)->BeginWrite(offset, size) : nullptr;
}

void GfxDeviceMetal::EndWriteVertices(VertexBuffer*, size_t)
{
}

void GfxDeviceMetal::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkVertexBuffer(buffer);
    ORVEX_DELETE(static_cast<VertexBufferMetal*>(buffer), kMemGfxDevice);
}

void GfxDeviceMetal::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    IndexBufferMetal* b = static_cast<IndexBufferMetal*>(buffer);
    if (b != nullptr && b->GetMTLBuffer() && name != nullptr)
        b->GetMTLBuffer()->setLabel(name);
}

void GfxDeviceMetal::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    VertexBufferMetal* b = static_cast<VertexBufferMetal*>(buffer);
    if (b != nullptr && b->GetMTLBuffer() && name != nullptr)
        b->GetMTLBuffer()->setLabel(name);
}

VertexDeclaration* GfxDeviceMetal::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    return m_Declarations.GetVertexDeclaration(layout);
}

// ---- render targets and passes ----

RenderSurfaceMetal* GfxDeviceMetal::ColorSurface0() const
{
    return m_Setup.colorCount > 0 ? static_cast<RenderSurfaceMetal*>(m_Setup.color[0]) : nullptr;
}

RenderSurfaceMetal* GfxDeviceMetal::DepthSurface() const
{
    return static_cast<RenderSurfaceMetal*>(m_Setup.depth);
}

void GfxDeviceMetal::EnsureCommandBuffer()
{
    if (m_CommandBuffer)
        return;
    m_Queue = m_Shell.GetMainDisplayCommandQueue();
    if (m_Queue)
        m_CommandBuffer = m_Queue->commandBuffer();
}

void GfxDeviceMetal::InstallTargets(const GfxRenderTargetSetup& setup)
{
    EndPass();
    m_Setup = setup;
    m_Setup.colorCount = std::clamp(m_Setup.colorCount, 0, int(kMaxSupportedRenderTargets));
    // The surfaces' one-shot load and store flags pass to the setup.
    for (int i = 0; i < kMaxSupportedRenderTargets; ++i)
    {
        RenderSurfaceBase* s = i < m_Setup.colorCount ? m_Setup.color[i] : nullptr;
        m_TargetFlags.colorLoad[i] = s != nullptr ? uint8_t(s->loadAction) : 0;
        m_TargetFlags.colorStore[i] = s != nullptr ? uint8_t(s->storeAction) : 0;
        if (s != nullptr)
            s->loadAction = s->storeAction = 0;
    }
    m_TargetFlags.depthLoad = m_Setup.depth != nullptr ? uint8_t(m_Setup.depth->loadAction) : 0;
    m_TargetFlags.depthStore = m_Setup.depth != nullptr ? uint8_t(m_Setup.depth->storeAction) : 0;
    if (m_Setup.depth != nullptr)
        m_Setup.depth->loadAction = m_Setup.depth->storeAction = 0;
    m_PassState = kPassPending;
    const RenderSurfaceMetal* c0 = ColorSurface0();
    const int shift = m_Setup.mipLevel;
    const int w = c0 != nullptr && shift >= 0 && shift < 32 ? c0->width >> shift : 0;
    const int h = c0 != nullptr && shift >= 0 && shift < 32 ? c0->height >> shift : 0;
    m_Viewport = RectInt{0, 0, w, h};
    m_Scissor = RectInt{0, 0, w, h};
}

void GfxDeviceMetal::SetRenderTargets(const GfxRenderTargetSetup& setup)
{
    const bool same = std::equal(std::begin(setup.color), std::end(setup.color), std::begin(m_Setup.color)) &&
                      setup.depth == m_Setup.depth && setup.colorCount == m_Setup.colorCount &&
                      setup.mipLevel == m_Setup.mipLevel && setup.cubemapFace == m_Setup.cubemapFace;
    if (same)
        return;
    ++m_RenderTargetChanges;
    InvalidateState();
    InstallTargets(setup);
}

void GfxDeviceMetal::SetRenderTargetsRaw(const GfxRenderTargetSetup& setup)
{
    InstallTargets(setup);
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < kMaxSupportedRenderTargets ? m_Setup.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderDepthSurface() const
{
    return m_Setup.depth;
}

const GfxRenderTargetSetup& GfxDeviceMetal::GetActiveRenderSurfaceSetup() const
{
    return m_Setup;
}

void GfxDeviceMetal::SetSurfaceLoadStoreHint(RenderSurfaceBase*, bool, bool)
{
}

int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    const RenderSurfaceMetal* c0 = ColorSurface0();
    return c0 != nullptr ? c0->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    const RenderSurfaceMetal* c0 = ColorSurface0();
    return c0 != nullptr ? c0->height : 0;
}

void GfxDeviceMetal::BeginPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    EnsureCommandBuffer();
    if (!m_CommandBuffer)
        return;
    const int slice = std::clamp(m_Setup.cubemapFace, 0, 5);
    MTLRenderPassDescriptor pass;
    for (int i = 0; i < m_Setup.colorCount; ++i)
    {
        const RenderSurfaceMetal* s = static_cast<const RenderSurfaceMetal*>(m_Setup.color[i]);
        if (s == nullptr || !s->texture)
            continue;
        MTLRenderPassColorAttachmentDescriptor& a = pass.colorAttachments[i];
        a.texture = s->texture;
        a.slice = size_t(s->texture->sliceCount() > 1 ? slice : 0);
        a.level = size_t(std::max(0, m_Setup.mipLevel));
        a.clearColor = MTLClearColor{color.r, color.g, color.b, color.a};
        a.loadAction = LoadAction((clearFlags & kGfxClearColor) != 0, m_TargetFlags.colorLoad[i]);
        if (s->samples > 1)
        {
            // Multisampled contents are always resolved, whatever the store flag.
            a.storeAction = MTLStoreActionMultisampleResolve;
            a.resolveTexture = s->secondTexture;
        }
        else
            a.storeAction = m_TargetFlags.colorStore[i] == kSurfaceStoreDontCare ? MTLStoreActionDontCare
                                                                                 : MTLStoreActionStore;
    }
    const RenderSurfaceMetal* d = DepthSurface();
    // Depth and stencil share the depth surface's flags; multisampled ones are never kept.
    auto setupDepthOrStencil = [&](MTLRenderPassAttachmentDescriptor& a, const std::shared_ptr<MTLTexture>& texture,
                                   uint32_t clearBit) {
        a.texture = texture;
        a.slice = size_t(texture->sliceCount() > 1 ? slice : 0);
        a.loadAction = LoadAction((clearFlags & clearBit) != 0, m_TargetFlags.depthLoad);
        a.storeAction = m_TargetFlags.depthStore == kSurfaceStoreDontCare || d->samples > 1 ? MTLStoreActionDontCare
                                                                                            : MTLStoreActionStore;
    };
    if (d != nullptr && d->texture)
    {
        setupDepthOrStencil(pass.depthAttachment, d->texture, kGfxClearDepth);
        pass.depthAttachment.clearDepth = depth;
    }
    if (d != nullptr && d->secondTexture)
    {
        setupDepthOrStencil(pass.stencilAttachment, d->secondTexture, kGfxClearStencil);
        pass.stencilAttachment.clearStencil = uint32_t(stencil);
    }
    if (m_Encoder && !m_Encoder->isEnded())
        m_Encoder->endEncoding();
    m_Encoder = m_CommandBuffer->renderCommandEncoderWithDescriptor(pass);
    if (!m_Encoder)
    {
        m_PassState = kPassEnded;
        return;
    }
    m_PassState = kPassOpen;
    // A pass resumed after its end must keep what was drawn in it.
    for (uint8_t& load : m_TargetFlags.colorLoad)
        load = kSurfaceLoadKeep;
    m_TargetFlags.depthLoad = kSurfaceLoadKeep;
    // A new encoder holds no state of the last one.
    ForgetEncoderState();
    ApplyViewportAndScissor();
}

void GfxDeviceMetal::EndPass()
{
    if (m_PassState != kPassOpen)
        return;
    if (m_Encoder && !m_Encoder->isEnded())
        m_Encoder->endEncoding();
    m_Encoder.reset();
    const RenderSurfaceMetal* c0 = ColorSurface0();
    if (c0 != nullptr && c0->texture && (c0->flags & kSurfaceMetalMipmaps) != 0 &&
        (c0->flags & kSurfaceMetalGenerateMips) != 0 && m_CommandBuffer)
    {
        std::shared_ptr<MTLBlitCommandEncoder> blit = m_CommandBuffer->blitCommandEncoder();
        if (blit)
        {
            blit->generateMipmapsForTexture(c0->texture);
            blit->endEncoding();
        }
    }
    m_PassState = kPassEnded;
}

void GfxDeviceMetal::EnsurePass()
{
    if (m_PassState != kPassOpen)
        BeginPass(0, ColorRGBAf(), 1.0f, 0);
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    if (m_PassState == kPassPending)
        BeginPass(clearFlags, color, depth, stencil);
    else
        ClearWithQuad(clearFlags, color, depth, stencil);
}

// ---- draws ----

void GfxDeviceMetal::ApplyDepthStencilState()
{
    if (!m_DepthStencilDirty || !m_Encoder)
        return;
    DepthStencilKeyMetal key;
    std::memset(&key, 0, sizeof(key));
    key.depth = m_Depth;
    key.stencil = m_Stencil;
    key.invertProjection = GetInvertProjectionMatrix() ? 1 : 0;
    m_Encoder->setDepthStencilState(m_Caches.GetDepthStencilState(*m_Device, key));
    m_Encoder->setStencilReferenceValue(uint32_t(m_StencilRef < 0 ? 0 : m_StencilRef));
    m_DepthStencilDirty = false;
}

void GfxDeviceMetal::ApplyRasterState()
{
    if (!m_RasterDirty || m_Raster == nullptr || !m_Encoder)
        return;
    const GfxRasterState& r = m_Raster->sourceState;
    const int cull = m_ForceCull != kCullUnknown ? int(m_ForceCull) : r.cullMode;
    const bool ccw = cull != kCullOff && ((m_OddNegativeScale == m_UserBackface) == GetInvertProjectionMatrix());
    m_Encoder->setCullMode(TranslateCullModeMetal(cull));
    m_Encoder->setFrontFacingWinding(ccw ? MTLWindingCounterClockwise : MTLWindingClockwise);
    m_Encoder->setDepthBias(float(r.depthBias) + GetGlobalDepthBiasFactor(),
                            r.slopeScaledDepthBias + GetGlobalDepthBiasUnits(), 0.0f);
    m_Encoder->setTriangleFillMode(m_Wireframe ? MTLTriangleFillModeLines : MTLTriangleFillModeFill);
    m_RasterDirty = false;
}

void GfxDeviceMetal::WriteBuiltinMatrices()
{
    Matrix4x4f mvp, inverse, temp;
    MultiplyMatrices4x4(&m_DeviceProjection, &m_WorldView, &mvp);
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
    {
        const GpuProgramParameters* params = m_DrawParams[kind];
        if (m_DrawPrograms[kind] == nullptr || params == nullptr)
            continue;
        uint8_t* block = m_Ring.BlockPointer(kind);
        const uint32_t capacity = m_Ring.BlockCapacity(kind);
        if (block == nullptr)
            continue;
        for (int slot = 0; slot < kShaderInstanceMatCount; ++slot)
        {
            const BuiltinMatrixBinding& b = params->GetBuiltinMatrixBinding(slot);
            if (b.location < 0 || slot == 4 || uint32_t(b.location) + 64 > capacity)
                continue;
            const Matrix4x4f* value = nullptr;
            switch (slot)
            {
            case 0: value = &mvp; break;
            case 1: value = &m_WorldView; break;
            case 2: value = &m_World; break;
            case 3:
                InvertAffine(m_World, inverse);
                value = &inverse;
                break;
            case 5:
                InvertAffine(m_WorldView, temp);
                TransposeMatrix4x4(&temp, &inverse);
                value = &inverse;
                break;
            case 6:
                InvertAffine(m_WorldView, inverse);
                value = &inverse;
                break;
            }
            if (value != nullptr)
                std::memcpy(block + b.location, value->GetPtr(), 64);
        }
    }
}

bool GfxDeviceMetal::BeforeDrawCall()
{
    UpdateWorldView();
    EnsurePass();
    if (!m_Encoder)
        return false;
    if (!m_Ring.HasValidLayout())
        return false;
    WriteBuiltinMatrices();
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
        if (m_DrawPrograms[kind] != nullptr)
            m_Ring.BindBlock(kind, *m_Encoder);
    m_Ring.Commit();
    return true;
}

void GfxDeviceMetal::FillFixedFunctionUniforms()
{
    BuiltinShaderParamValues& v = GetBuiltinParamValues();
    v.SetVectorParam(155, m_FFColor);
    v.SetVectorParam(169, m_AlphaRef);
    for (int i = 0; i < m_FixedFunction.stageCount; ++i)
    {
        const FixedFunctionStageMetal& s = m_FixedFunction.stages[i];
        v.SetVectorParam(156 + i, Vector4f(s.constantColor[0], s.constantColor[1], s.constantColor[2], s.constantColor[3]));
        v.SetVectorParam(160 + i, s.useLightmapScaleOffset != 0
                                      ? v.GetVectorParam(kShaderVecLightmapST)
                                      : Vector4f(s.scaleOffset[0], s.scaleOffset[1], s.scaleOffset[2], s.scaleOffset[3]));
    }
    if (m_FixedFunction.lighting)
    {
        v.SetVectorParam(164, m_MaterialEmission);
        v.SetVectorParam(165, m_MaterialAmbient);
        v.SetVectorParam(166, m_MaterialDiffuse);
        v.SetVectorParam(167, m_MaterialSpecular);
        v.SetVectorParam(168, m_MaterialShininess);
        for (int i = 0; i < m_FixedFunction.lightCount && i < kFFMaxLights; ++i)
        {
            const ColorRGBAf& c = m_Lights[i].color;
            v.SetVectorParam(172 + i, Vector4f(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f));
        }
    }
    const GfxFogParams& fog = GetFogParams();
    if (m_FixedFunction.fogMode >= kFogLinear && m_FixedFunction.fogMode <= kFogExp2)
    {
        v.SetVectorParam(170, Vector4f(fog.color.r, fog.color.g, fog.color.b, fog.color.a));
        const float range = fog.end - fog.start;
        const bool linear = m_FixedFunction.fogMode == kFogLinear && std::fabs(range) > 0.0001f;
        v.SetVectorParam(171, Vector4f(fog.density * 1.2011224f, fog.density * 1.4426950f,
                                       linear ? -1.0f / range : 0.0f, linear ? fog.end / range : 0.0f));
    }
}

bool GfxDeviceMetal::PrepareFixedFunction(const ChannelAssigns& channels)
{
    const int alphaTest = m_Blend != nullptr ? m_Blend->sourceState.alphaTestFunc : 0;
    const FixedFunctionKeyMetal key = BuildFixedFunctionKey(m_FixedFunction, channels, alphaTest);
    GpuProgramMetal* vs = nullptr;
    GpuProgramMetal* fs = nullptr;
    m_FixedFunctionPrograms->GetPrograms(key, vs, fs);
    const GpuProgramParameters& vp = m_FixedFunctionPrograms->GetVertexUniforms();
    const GpuProgramParameters& fp = m_FixedFunctionPrograms->GetFragmentUniforms();
    m_Ring.BeginLayout();
    m_Ring.ReserveBlock(1, FixedFunctionProgramsMetal::kVertexUniformSize);
    m_Ring.ReserveBlock(2, FixedFunctionProgramsMetal::kFragmentUniformSize);
    m_Ring.EndLayout();
    m_DrawPrograms[1] = vs;
    m_DrawPrograms[2] = fs;
    m_DrawParams[1] = &vp;
    m_DrawParams[2] = &fp;
    FillFixedFunctionUniforms();
    if (vs != nullptr)
        WriteProgramConstants(*this, *vs, vp, GetBuiltinParamValues());
    if (fs != nullptr)
        WriteProgramConstants(*this, *fs, fp, GetBuiltinParamValues());
    // Whatever the user's programs laid out is gone; they lay out again when next set.
    m_FixedFunctionLayout = true;
    return vs != nullptr;
}

void GfxDeviceMetal::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                 const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                 const ChannelAssigns& channels)
{
    if (ranges == nullptr || rangeCount <= 0)
        return;
    streamCount = std::clamp(streamCount, 0, int(kStreamCount));

    for (int kind = 0; kind < kShaderTypeCount; ++kind)
    {
        m_DrawPrograms[kind] = m_Programs[kind];
        m_DrawParams[kind] = m_ProgramParams[kind];
    }
    if (m_Programs[1] == nullptr || m_Programs[2] == nullptr)
    {
        PrepareFixedFunction(channels);
    }
    else if (m_FixedFunctionLayout)
    {
        // The user's programs are bound again after fixed-function draws: give them their blocks.
        ReserveProgramBlocks();
    }

    std::shared_ptr<MTLRenderPipelineState> pipeline;
    bool needsDefaultStream = false;
    if (declaration != nullptr)
    {
        const VertexDeclarationMetal* decl = static_cast<const VertexDeclarationMetal*>(declaration);
        PipelineKeyMetal key;
        std::memset(&key, 0, sizeof(key));
        key.vertexProgram = m_DrawPrograms[1];
        key.fragmentProgram = m_DrawPrograms[2];
        key.declaration = decl;
        key.blend = m_Blend;
        static_assert(sizeof(ChannelAssigns) == 36, "a channel map is 36 bytes");
        std::memcpy(&key.targetMask, &channels, sizeof(ChannelAssigns));
        for (int i = 0; i < streamCount; ++i)
            key.strides[i] = uint16_t(std::min<uint32_t>(streams[i].stride, 0xFFFF));
        for (int i = 0; i < m_Setup.colorCount; ++i)
        {
            const RenderSurfaceMetal* s = static_cast<const RenderSurfaceMetal*>(m_Setup.color[i]);
            key.colorFormats[i] = s != nullptr && s->texture ? uint32_t(s->texture->pixelFormat()) : 0u;
        }
        const RenderSurfaceMetal* d = DepthSurface();
        const bool dummyDepth = d == nullptr || (d->flags & kSurfaceMetalDummy) != 0;
        key.depthFormat = !dummyDepth && d->texture ? uint32_t(d->texture->pixelFormat()) : 0u;
        key.hasStencil = !dummyDepth && d->secondTexture ? 1 : 0;
        key.stencilFormat = key.hasStencil ? uint32_t(d->secondTexture->pixelFormat()) : 0u;
        const RenderSurfaceMetal* c0 = ColorSurface0();
        key.sampleCount = uint32_t(c0 != nullptr && c0->texture ? c0->samples : d != nullptr && d->texture ? d->samples : 1);
        key.depthWrite = m_Depth != nullptr ? m_Depth->sourceState.depthWrite : 0;
        for (int t = 0; t < kFixedFunctionTargets; ++t)
            if ((channels.GetTargetMap() & (1u << t)) != 0)
                key.fixedFunctionInputs = 1;
        const int first = key.fixedFunctionInputs ? 0 : kFixedFunctionTargets;
        const int last = key.fixedFunctionInputs ? kFixedFunctionTargets : kTargetCount;
        for (int t = first; t < last; ++t)
        {
            if ((channels.GetTargetMap() & (1u << t)) == 0)
                continue;
            const int channel = channels.GetSourceForTarget(t);
            if (channel == ChannelAssigns::kUnbound || channel >= VertexDeclarationMetal::kChannelCount ||
                decl->GetElement(channel) < (1u << 24) ||
                VertexDeclarationMetal::Stream(decl->GetElement(channel)) >= streamCount)
                needsDefaultStream = true;
        }
        key.needsDefaultStream = needsDefaultStream ? 1 : 0;
        const size_t before = m_Caches.GetPipelineCount();
        pipeline = m_Caches.GetPipelineState(*m_Device, key);
        if (!pipeline)
        {
            ++m_SkippedDraws;
            if (m_Caches.GetPipelineCount() != before)
                ErrorString("Metal: draws with this state are skipped: their pipeline state could not be created");
            return;
        }
    }

    if (!BeforeDrawCall())
    {
        ++m_SkippedDraws;
        return;
    }
    if (pipeline && pipeline != m_BoundPipeline)
    {
        m_Encoder->setRenderPipelineState(pipeline);
        m_BoundPipeline = pipeline;
    }
    if (!m_BoundPipeline)
    {
        ++m_SkippedDraws;
        ErrorString("Metal: a draw without a vertex declaration and no pipeline state bound is skipped");
        return;
    }
    ApplyDepthStencilState();
    ApplyRasterState();
    RebindTextures();

    const IndexBufferMetal* indices = static_cast<const IndexBufferMetal*>(indexBuffer);
    int64_t previousBase = -1;
    for (int r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        if (int64_t(range.baseVertex) != previousBase)
        {
            for (int i = 0; i < streamCount; ++i)
            {
                const VertexBufferMetal* vb = static_cast<const VertexBufferMetal*>(streams[i].buffer);
                std::shared_ptr<MTLBuffer> buffer = vb != nullptr ? vb->GetMTLBuffer() : nullptr;
                const int64_t offset = int64_t(range.baseVertex) * int64_t(streams[i].stride);
                if (buffer == m_StreamBuffers[i] && offset == m_StreamOffsets[i])
                    continue;
                m_Encoder->setVertexBuffer(buffer, size_t(offset), size_t(i) + 1);
                m_StreamBuffers[i] = buffer;
                m_StreamOffsets[i] = offset;
            }
            if (needsDefaultStream)
                m_Encoder->setVertexBuffer(m_DefaultAttributeBuffer, 0, kDefaultAttributeBufferIndex);
            previousBase = int64_t(range.baseVertex);
        }
        const MTLPrimitiveType type = TranslatePrimitiveTypeMetal(range.topology);
        if (indices != nullptr && indices->GetMTLBuffer())
            m_Encoder->drawIndexedPrimitives(type, range.indexCount, MTLIndexTypeUInt16, indices->GetMTLBuffer(),
                                             range.firstIndexByte);
        else
            m_Encoder->drawPrimitives(type, range.firstVertex, range.vertexCount);
        GetFrameStats().AddDrawBuffers(&range, 1, indices != nullptr);
        if (r == 0)
            ++m_FrameBatches;
    }
}

// ---- frames ----

bool GfxDeviceMetal::IsReadyForFrame() const
{
    return true;
}

bool GfxDeviceMetal::IsValidState()
{
    return true;
}

void GfxDeviceMetal::FinishRendering()
{
}

void GfxDeviceMetal::ReloadResources()
{
}

void* GfxDeviceMetal::GetNativeGfxDevice()
{
    return m_Device.get();
}

void GfxDeviceMetal::BeginFrame()
{
    const uint32_t frame = m_Frames->currentFrame.load(std::memory_order_acquire);
    if (m_FrameAtBeginFrame != frame)
    {
        m_Shell.StartFrameRendering();
        SetBackBufferSurfaces(m_Shell.GetMainDisplayColorSurface(), m_Shell.GetMainDisplayDepthSurface());
        m_FrameAtBeginFrame = frame;
    }
    SetInsideFrame(true);
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame()
{
    SetInsideFrame(false);
}

MetalEngineHooks& GetMetalEngineHooks()
{
    static MetalEngineHooks hooks;
    return hooks;
}

void GfxDeviceMetal::PresentFrame()
{
    EndPass();
    MetalPresentStats stats;
    if (GetMetalEngineHooks().copyFrameTiming != nullptr)
        GetMetalEngineHooks().copyFrameTiming(stats.frameTiming, sizeof(stats.frameTiming));
    const GfxDeviceStats& s = GetFrameStats();
    stats.drawCalls = s.GetDrawStats().calls;
    stats.triangles = s.GetDrawStats().primitives;
    stats.vertices = s.GetDrawStats().vertices;
    stats.batches = m_FrameBatches;
    stats.renderTargetChanges = m_RenderTargetChanges;
    stats.frameStartTime = s.GetFrameStartTime();
    stats.mainThreadRenderTime = s.GetMainThreadRenderTime();
    m_Shell.GetMainDisplaySize(stats.windowWidth, stats.windowHeight);
    m_Shell.CallbackPresent(stats);
    m_FrameBatches = 0;
    m_RenderTargetChanges = 0;
    InvalidateState();
}

void GfxDeviceMetal::SetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth)
{
    if (color != nullptr)
    {
        *m_BackBufferColor = *color;
        m_BackBufferColor->backBuffer = true;
        if (m_BackBufferColor->samples < 1)
            m_BackBufferColor->samples = 1;
    }
    if (depth != nullptr)
    {
        *m_BackBufferDepth = *depth;
        m_BackBufferDepth->backBuffer = true;
        m_BackBufferDepth->colorSurface = false;
        if (m_BackBufferDepth->samples < 1)
            m_BackBufferDepth->samples = 1;
    }
}

void GfxDeviceMetal::BeginShellFrame(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth)
{
    m_Frames->currentFrame.fetch_add(1, std::memory_order_acq_rel);
    EnsureCommandBuffer();
    SetBackBufferSurfaces(color, depth);
    m_BackBufferColor->loadAction = kSurfaceLoadDontCare;
    m_BackBufferDepth->loadAction = kSurfaceLoadDontCare;
    GfxRenderTargetSetup setup;
    ClearRenderTargetSetup(setup);
    setup.color[0] = m_BackBufferColor;
    setup.colorCount = 1;
    setup.depth = m_BackBufferDepth;
    setup.mipLevel = 0;
    setup.cubemapFace = -1;
    // The same records every frame: install them even when the pointers match.
    ++m_RenderTargetChanges;
    InvalidateState();
    InstallTargets(setup);
    m_Ring.Reset();
    m_FixedFunctionLayout = true;
}

std::shared_ptr<MTLCommandBuffer> GfxDeviceMetal::EndShellFrame()
{
    EndPass();
    std::shared_ptr<MTLCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer.reset();
    if (!buffer)
        return nullptr;
    const uint32_t frame = m_Frames->currentFrame.load(std::memory_order_acquire);
    std::shared_ptr<MetalFrameCounters> counters = m_Frames;
    buffer->addCompletedHandler(
        [counters, frame](MTLCommandBuffer&) { counters->lastCompletedFrame.store(frame, std::memory_order_release); });
    return buffer;
}

// ---- shell entry points ----

GfxDeviceMetal* CreateGfxDeviceMetal(MetalShell& shell)
{
    return GfxDeviceMetal::Create(shell);
}

GfxDeviceMetal* GetMetalDevice()
{
    return gMetalDevice;
}

void MetalBeginShellFrame(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth)
{
    if (gMetalDevice != nullptr)
        gMetalDevice->BeginShellFrame(color, depth);
}

std::shared_ptr<MTLCommandBuffer> MetalEndShellFrame()
{
    return gMetalDevice != nullptr ? gMetalDevice->EndShellFrame() : nullptr;
}

std::shared_ptr<MTLCommandBuffer> MetalCurrentCommandBuffer()
{
    return gMetalDevice != nullptr ? gMetalDevice->GetCurrentCommandBuffer() : nullptr;
}

void MetalSetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth)
{
    if (gMetalDevice != nullptr)
        gMetalDevice->SetBackBufferSurfaces(color, depth);
}

void MetalSetRenderTargetsRaw(const GfxRenderTargetSetup& setup)
{
    if (gMetalDevice != nullptr)
        gMetalDevice->SetRenderTargetsRaw(setup);
}

bool MetalCreateBlitPipeline(RenderSurfaceMetal& target)
{
    return gMetalDevice != nullptr && gMetalDevice->CreateBlitPipeline(target);
}

void MetalBlitToSurface(RenderSurfaceMetal& target, TextureID texture)
{
    if (gMetalDevice != nullptr)
        gMetalDevice->BlitToSurface(target, texture);
}
