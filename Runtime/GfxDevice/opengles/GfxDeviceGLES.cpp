#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/BlitProgramGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinningGLES.h"
#include "Runtime/GfxDevice/opengles/ComputeGLES.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
GfxDeviceGLES* gCurrentDevice = nullptr;

// Built-in vector indices of the fixed-function values.
enum
{
    kVecFFColor = 155,
    kVecTextureEnvColor0 = 156,
    kVecTextureST0 = 160,
    kVecMaterialEmission = 164,
    kVecMaterialAmbient = 165,
    kVecMaterialDiffuse = 166,
    kVecMaterialSpecular = 167,
    kVecMaterialShininess = 168,
    kVecAlphaTestReference = 169,
    kVecFogColor = 170,
    kVecFogParams = 171,
    kVecGLESLightColor0 = 172,
};

enum InstanceMatrixSlot
{
    kSlotMVP = 0,
    kSlotModelView = 1,
    kSlotObject2World = 2,
    kSlotWorld2Object = 3,
    kSlotTransposeModelView = 4,
    kSlotInvTransModelView = 5,
    kSlotNormalMatrix = 6,
};

GfxDeviceRenderer RendererForLevel(int level)
{
    return level == 1 ? kGfxRendererOpenGLES20 : IsESLevelGLES(level) ? kGfxRendererOpenGLES3x : kGfxRendererOpenGLCore;
}

struct TextureCombinersGLES
{
    int stageCount;
    FixedFunctionStageGLES stages[kMaxFixedFunctionStages];
    // The pass's stage records, read again at each set for their textures and colours.
    std::vector<uint8_t> environments;
};

// One stage record through the shader system: its binding, colour and combiner words.
bool EvaluateStageGLES(const uint8_t* environment, const Veltrace::PropertySheet* properties,
                       GfxTextureBinding& binding, Vector4f& color, FixedFunctionStageGLES* stage)
{
    const GfxShaderAccess* access = GetGfxShaderAccess();
    if (access == nullptr || access->evaluateCombinerStage == nullptr)
        return false;
    uint8_t description[16] = {};
    access->evaluateCombinerStage(environment, properties, binding, description, color);
    if (stage != nullptr)
    {
        uint32_t words[4];
        std::memcpy(words, description, sizeof(words));
        stage->colorCombiner = words[0];
        stage->alphaCombiner = words[1];
        stage->lightmap = (words[2] & 1u) != 0;
    }
    return true;
}

// Index and vertex buffers share their GL side; only the base classes differ.
template <class Buffer> void UpdateBufferGLES(Buffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    buffer->usage = usage;
    buffer->data.Update(usage, size, data);
    buffer->SyncSize();
}

template <class Buffer> void* BeginWriteBufferGLES(Buffer* buffer, size_t offset, size_t size)
{
    void* pointer = buffer->data.BeginWrite(buffer->usage, offset, size);
    buffer->SyncSize();
    return pointer;
}

// Declarations are layouts with no GL object behind them, so every device of the process shares
// them: one handed out stays valid when a device is made again, which may be at the address of
// the one before, so a caller that keeps declarations per device cannot tell the two apart.
VertexDeclarationCacheGLES& SharedVertexDeclarations()
{
    static VertexDeclarationCacheGLES declarations;
    return declarations;
}

RenderSurfaceGLES* AsGLES(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES*>(surface);
}
} // namespace

GfxDeviceGLES* GetCurrentGfxDeviceGLES()
{
    return gCurrentDevice;
}

GfxDeviceGLES* CreateGfxDeviceGLES(int level)
{
    const int shellAPI = GetShellGLHooksGLES().getShellRenderingAPI();
    int mapped = 5;
    switch (shellAPI)
    {
    case 2: mapped = 1; break;
    case 3: mapped = 2; break;
    case 4: mapped = 3; break;
    case 5: mapped = 4; break;
    default: break;
    }
    GfxDeviceGLES* device = ORVEX_NEW(GfxDeviceGLES, kMemGfxDevice)();
    const int use = level == 5 ? mapped : level;
    if (device->Init(use, IsESLevelGLES(use) ? 5 : 15) != 1)
    {
        ORVEX_DELETE(device, kMemGfxDevice);
        return nullptr;
    }
    return device;
}

// Context records.

ContextManagerGLES::~ContextManagerGLES()
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    for (auto& entry : m_Records)
    {
        delete entry.second->framebuffers;
        if (api != nullptr && entry.second->vertexArray != 0)
            api->gl.DeleteVertexArrays(1, &entry.second->vertexArray);
        delete entry.second;
    }
}

ContextRecordGLES& ContextManagerGLES::Activate(uintptr_t key, ApiLayerGLES& api, DeviceStateGLES& state)
{
    if (key == 1 && m_Master != nullptr)
    {
        m_Current = m_Master;
        m_CurrentKey = m_MasterKey;
    }
    else if (key != m_CurrentKey || m_Current == nullptr)
    {
        ContextRecordGLES*& record = m_Records[key];
        if (record == nullptr)
        {
            record = new ContextRecordGLES();
            record->framebuffers = new FramebufferCacheGLES(api, state);
            if (GetGraphicsCapsGLES().hasVertexArrayObject)
                api.gl.GenVertexArrays(1, &record->vertexArray);
            if (m_Master == nullptr)
            {
                m_Master = record;
                m_MasterKey = key;
            }
        }
        m_Current = record;
        m_CurrentKey = key;
    }
    api.ResetStateToDefaults(m_Current->vertexArray);
    return *m_Current;
}

// Uniform buffers.

void ConstantBufferCacheGLES::Register(int32_t nameID, int size)
{
    const uint32_t key = (uint32_t(nameID) & 0xFFFF) | (uint32_t(size) << 16);
    for (uint32_t existing : m_Keys)
        if (existing == key)
            return;
    Record record;
    record.data = static_cast<uint8_t*>(ORVEX_MALLOC(kMemGfxDevice, size_t(size)));
    std::memset(record.data, 0, size_t(size));
    record.buffer = GetCurrentApiLayerGLES()->CreateBuffer(size_t(size), nullptr, GL_DYNAMIC_DRAW);
    record.size = size;
    record.binding = -1;
    record.dirty = true;
    m_Keys.push_back(key);
    m_Records.push_back(record);
}

int ConstantBufferCacheGLES::Find(int32_t nameID, int size, int binding)
{
    const uint32_t key = (uint32_t(nameID) & 0xFFFF) | (uint32_t(size) << 16);
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key)
        {
            if (binding >= 0)
                m_Records[i].binding = int16_t(binding);
            return int(i);
        }
    return -1;
}

void ConstantBufferCacheGLES::Write(int index, int offset, const void* data, int size)
{
    if (index < 0 || size_t(index) >= m_Records.size())
        return;
    Record& r = m_Records[size_t(index)];
    if (offset < 0 || offset + size > r.size)
        return;
    if (std::memcmp(r.data + offset, data, size_t(size)) != 0)
    {
        std::memcpy(r.data + offset, data, size_t(size));
        r.dirty = true;
    }
}

void ConstantBufferCacheGLES::Upload(ApiLayerGLES& api)
{
    for (Record& r : m_Records)
    {
        if (r.dirty)
        {
            api.gl.BufferSubData(api.BindBufferForEdit(r.buffer), 0, r.size, r.data);
            r.dirty = false;
        }
        if (r.binding >= 0)
            api.BindUniformBufferBase(r.binding, r.buffer);
    }
}

void ConstantBufferCacheGLES::ResetBindings()
{
    for (Record& r : m_Records)
        r.binding = -1;
}

void ConstantBufferCacheGLES::Clear()
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    for (Record& r : m_Records)
    {
        ORVEX_FREE(kMemGfxDevice, r.data);
        if (api != nullptr)
            api->DeleteBuffer(r.buffer);
    }
    m_Records.clear();
    m_Keys.clear();
}

// The device.

GfxDeviceGLES::GfxDeviceGLES()
    : m_Compute(new ComputeGLES(*this))
{
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldView.SetIdentity();
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    WaitAllBufferFillJobs();
    if (m_Initialized)
    {
        GetShellGLHooksGLES().makeShellGLContextCurrent();
        GetBlitProgramGLES().Release();
        ReleaseBaseResources();
        ClearFixedFunctionCachesGLES();
        ReleaseTransformFeedbackSkinningGLES();
        m_Compute->Clear();
        m_ConstantBuffers.Clear();
        if (GetGraphicsCapsGLES().hasSamplerObjects)
            for (uint32_t& sampler : m_Samplers)
                m_Api.DeleteSampler(sampler);
        ClearTextureRecordsGLES(
            [](TextureID, TextureRecordGLES& record, void* api) {
                static_cast<ApiLayerGLES*>(api)->DeleteTexture(record.texture);
            },
            &m_Api);
        GetBufferManagerGLES().Clear();
    }
    delete m_Compute;
    delete m_Contexts;
    ShutdownProgramBinaryCache();
    if (m_Initialized)
        GetShellGLHooksGLES().releaseShellGLContext();
    if (gCurrentDevice == this)
        gCurrentDevice = nullptr;
    if (GetCurrentDeviceStateGLES() == &m_State)
        SetCurrentDeviceStateGLES(nullptr);
    if (GetCurrentApiLayerGLES() == &m_Api)
        SetCurrentApiLayerGLES(nullptr);
}

int GfxDeviceGLES::Init(int level, int requested)
{
    const int effective = ResolveLevelGLES(level, requested);
    if (!GetShellGLHooksGLES().prepareShellGLContext(effective))
    {
        // Without a context there is nothing to load entry points from or to draw with.
        char message[96];
        std::snprintf(message, sizeof(message), "OpenGL ES: no GL context for API level %d", effective);
        ErrorString(message);
        return 0;
    }
    gCurrentDevice = this;
    SetCurrentDeviceStateGLES(&m_State);
    SetRenderer(RendererForLevel(effective));
    SetUsesOpenGLClipConventions(true);
    m_Contexts = new ContextManagerGLES();
    m_Api.Init(effective, requested);
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const char* version = reinterpret_cast<const char*>(m_Api.gl.GetString(GL_VERSION));
    const bool esContext = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
    // A level the context cannot serve would draw nothing or call entry points it lacks.
    if (esContext != IsESLevelGLES(effective) ||
        caps.majorVersion * 10 + caps.minorVersion < (effective == 1 ? 20 : effective == 2 ? 30 : 31))
    {
        char message[160];
        std::snprintf(message, sizeof(message), "OpenGL ES: the context (%s) cannot serve API level %d",
                      version != nullptr ? version : "no version", effective);
        ErrorString(message);
        gCurrentDevice = nullptr;
        SetCurrentDeviceStateGLES(nullptr);
        SetCurrentApiLayerGLES(nullptr);
        GetShellGLHooksGLES().releaseShellGLContext();
        return 0;
    }
    m_State.SetApi(&m_Api);
    SetCurrentApiLayerGLES(&m_Api);
    m_Initialized = true;
    ActivateContext(1);
    LogPrintf("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n", IsESLevelGLES(effective) ? " ES " : " ",
              m_Api.GetVersion() / 10, m_Api.GetVersion() % 10);
    if ((effective >= 2 && effective <= 5) || (effective == 1 && HasGLExtension("GL_OES_get_program_binary")))
        InitProgramBinaryCache();
    m_State.Reset(true, m_Contexts->GetCurrent()->vertexArray);
    InvalidateState();
    SetAcceptsPreparedProgramValues(true);
    SetGlobalDepthBias(0.0f, 0.0f);
    return 1;
}

void GfxDeviceGLES::ActivateContext(uintptr_t key)
{
    const size_t before = m_Contexts->GetCount();
    ContextRecordGLES& record = m_Contexts->Activate(key, m_Api, m_State);
    m_State.Reset(false, record.vertexArray);
    if (m_Contexts->GetCount() != before)
        GetShellGLHooksGLES().setupDefaultFramebuffer(*record.framebuffers);
    UseDefaultTarget(record.framebuffers->GetDefaultSetup());
}

void GfxDeviceGLES::UseDefaultTarget(const RenderTargetSetupGLES& target)
{
    SetBackBufferColorSurface(target.color[0]);
    SetBackBufferDepthSurface(target.depth);
    ClearRenderTargetSetup(m_ActiveSetup);
    m_ActiveSetup.color[0] = target.color[0];
    m_ActiveSetup.depth = target.depth;
    m_ActiveSetup.colorCount = 1;
}

void GfxDeviceGLES::SetPlatformDefaultTarget(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    FramebufferCacheGLES& cache = GetCurrentContext();
    const RenderSurfaceGLES* oldColor = cache.GetDefaultSetup().color[0];
    const bool wasActive = m_ActiveSetup.colorCount == 1 && m_ActiveSetup.color[0] == oldColor;
    cache.ReplaceDefaultSurfaces(AsGLES(color), AsGLES(depth), framebuffer);
    const RenderTargetSetupGLES& target = cache.GetDefaultSetup();
    if (!wasActive)
    {
        SetBackBufferColorSurface(target.color[0]);
        SetBackBufferDepthSurface(target.depth);
        return;
    }
    UseDefaultTarget(target);
    m_Viewport = cache.GetViewport();
}

FramebufferCacheGLES& GfxDeviceGLES::GetCurrentContext()
{
    return *m_Contexts->GetCurrent()->framebuffers;
}

int GfxDeviceGLES::GetContextLevel() const
{
    return m_Api.GetLevel();
}

bool GfxDeviceGLES::IsThreadable() const
{
    return true;
}

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_MatrixDirty = 7;
    m_State.Reset(true, m_Contexts->GetCurrent()->vertexArray);
    m_Api.gl.FrontFace(m_UserBackface == m_OddNegativeScale ? GL_CW : GL_CCW);
    GetCurrentContext().MarkUnprepared();
    BuiltinShaderParamValues& b = GetBuiltinParamValues();
    b.SetVectorParam(kVecFFColor, Vector4f(1, 1, 1, 1));
    for (int i = 0; i < 4; ++i)
    {
        b.SetVectorParam(kVecTextureEnvColor0 + i, Vector4f(0, 0, 0, 0));
        b.SetVectorParam(kVecTextureST0 + i, Vector4f(1, 1, 0, 0));
    }
    for (int i = 0; i < 5; ++i)
        b.SetVectorParam(kVecMaterialEmission + i, Vector4f(1, 1, 1, 1));
    b.SetVectorParam(kVecAlphaTestReference, Vector4f(0, 0, 0, 0));
    b.SetVectorParam(kVecFogColor, Vector4f(0, 0, 0, 0));
    b.SetVectorParam(kVecFogParams, Vector4f(0, 0, 0, 0));
    m_Program = nullptr;
    m_ProgramParams = nullptr;
    m_FFProgram = nullptr;
}

void GfxDeviceGLES::BeforePluginRender()
{
    GetCurrentContext().PrepareForDraw();
}

void GfxDeviceGLES::AfterPluginRender()
{
    InvalidateState();
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    GetCurrentContext().Clear(clearFlags, color, depth, stencil);
}

void GfxDeviceGLES::SetInvertProjectionMatrix(bool)
{
}

void GfxDeviceGLES::BlendBarrier()
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (caps.hasAdvancedBlend && !caps.hasAdvancedBlendCoherent && m_Api.gl.BlendBarrier != nullptr)
        m_Api.gl.BlendBarrier();
}

DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendState& state)
{
    return const_cast<BlendStateGLES*>(m_State.InternBlend(state));
}

DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthState& state)
{
    return const_cast<DepthStateGLES*>(m_State.InternDepth(state));
}

DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilState& state)
{
    return const_cast<StencilStateGLES*>(m_State.InternStencil(state));
}

DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterState& state)
{
    return const_cast<RasterStateGLES*>(m_State.InternRaster(state));
}

RenderSurfaceGLES* GfxDeviceGLES::ColorTarget() const
{
    const RenderTargetSetupGLES& setup = const_cast<GfxDeviceGLES*>(this)->GetCurrentContext().GetCurrentSetup();
    return setup.colorCount > 0 ? setup.color[0] : nullptr;
}

RenderSurfaceGLES* GfxDeviceGLES::DepthTarget() const
{
    return const_cast<GfxDeviceGLES*>(this)->GetCurrentContext().GetCurrentSetup().depth;
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == nullptr)
        return;
    const BlendStateGLES* blend = static_cast<const BlendStateGLES*>(state);
    if (m_AlphaTestFunction != blend->alphaTest)
        blend = m_State.InternBlend(blend->sourceState, m_AlphaTestFunction);
    const RenderSurfaceGLES* color = ColorTarget();
    m_State.ApplyBlend(blend, alphaRef, color != nullptr && (color->flags & kSurfaceDummy) != 0);
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    m_State.ApplyRaster(static_cast<const RasterStateGLES*>(state), GetGlobalDepthBiasFactor(),
                        GetGlobalDepthBiasUnits(), m_ForcedCull);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    const RenderSurfaceGLES* depth = DepthTarget();
    m_State.ApplyDepth(static_cast<const DepthStateGLES*>(state), depth != nullptr && (depth->flags & kSurfaceDummy));
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    m_State.ApplyStencil(static_cast<const StencilStateGLES*>(state), stencilRef);
}

void GfxDeviceGLES::SetStencilReference(int stencilRef)
{
    // GL keeps the reference even while the stencil test is off.
    const StencilStateGLES* state = m_State.currentStencil != nullptr ? m_State.currentStencil : m_State.defaultStencil;
    m_State.ApplyStencil(state, stencilRef);
}

void GfxDeviceGLES::SetSRGBWrite(bool)
{
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    return false;
}

void GfxDeviceGLES::SetUserBackfaceMode(bool enable)
{
    if (m_UserBackface == enable)
        return;
    m_UserBackface = enable;
    m_Api.gl.FrontFace(m_UserBackface == m_OddNegativeScale ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::SetOddNegativeScale(bool negative)
{
    if (m_OddNegativeScale == negative)
        return;
    m_OddNegativeScale = negative;
    m_Api.gl.FrontFace(m_UserBackface == m_OddNegativeScale ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::SetForceCullMode(CullMode mode)
{
    if (m_ForcedCull == mode)
        return;
    m_ForcedCull = mode;
    const RasterStateGLES* current = m_State.currentRaster;
    m_State.currentRaster = nullptr;
    m_State.ApplyRaster(current, GetGlobalDepthBiasFactor(), GetGlobalDepthBiasUnits(), m_ForcedCull);
}

void GfxDeviceGLES::SetWireframe(bool)
{
}

bool GfxDeviceGLES::GetWireframe() const
{
    return false;
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_MatrixDirty |= 1;
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&m_Projection, &m_View, &viewProjection);
    GetBuiltinParamValues().SetMatrixParam(kShaderMatView, m_View);
    GetBuiltinParamValues().SetMatrixParam(2, viewProjection);
    m_World.SetIdentity();
    m_MatrixDirty |= 3;
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatProj, matrix);
    m_MatrixDirty |= 4;
}

const Matrix4x4f& GfxDeviceGLES::GetWorldViewMatrix() const
{
    if (m_MatrixDirty & 3)
        MultiplyMatrices4x4(&m_View, &m_World, const_cast<Matrix4x4f*>(&m_WorldView));
    return m_WorldView;
}

const Matrix4x4f& GfxDeviceGLES::GetWorldMatrix() const
{
    return m_World;
}

const Matrix4x4f& GfxDeviceGLES::GetViewMatrix() const
{
    return m_View;
}

const Matrix4x4f& GfxDeviceGLES::GetProjectionMatrix() const
{
    return m_Projection;
}

const Matrix4x4f& GfxDeviceGLES::GetDeviceProjectionMatrix() const
{
    return m_Projection;
}

void GfxDeviceGLES::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_FF.lighting = on;
    m_FF.specularOn = separateSpecular;
    m_FF.colorMaterial = colorMaterial;
}

void GfxDeviceGLES::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                const ColorRGBAf& emissive, float shininess)
{
    m_FF.ambient = ColorRGBAf(ambient.r, ambient.g, ambient.b, 1.0f);
    m_FF.diffuse = diffuse;
    m_FF.specular = ColorRGBAf(specular.r, specular.g, specular.b, 1.0f);
    m_FF.emission = ColorRGBAf(emissive.r, emissive.g, emissive.b, 1.0f);
    m_FF.shininess = shininess < 0.0f ? 0.0f : (shininess > 1.0f ? 1.0f : shininess) * 128.0f;
}

void GfxDeviceGLES::SetColor(const ColorRGBAf& color)
{
    m_FF.color = color;
    ImmediateColor(color.r, color.g, color.b, color.a);
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
    GfxFogParams& f = GetWritableFogParams();
    f.mode = fog.mode;
    f.color = fog.color;
    f.start = fog.start;
    f.end = fog.end;
    f.density = fog.density;
}

void GfxDeviceGLES::DisableFog()
{
    GfxFogParams& f = GetWritableFogParams();
    if (f.mode != kFogDisabled)
    {
        f.mode = kFogDisabled;
        f.density = 0.0f;
    }
}

void GfxDeviceGLES::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    GetCurrentContext().SetViewport(rect);
}

RectInt GfxDeviceGLES::GetViewport() const
{
    return m_Viewport;
}

void GfxDeviceGLES::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    if (!m_ScissorEnabled)
    {
        m_Api.Enable(kGLScissorTest);
        m_ScissorEnabled = true;
    }
    GetCurrentContext().SetScissor(rect);
}

void GfxDeviceGLES::DisableScissor()
{
    if (m_ScissorEnabled)
    {
        m_Api.Disable(kGLScissorTest);
        m_ScissorEnabled = false;
    }
}

bool GfxDeviceGLES::IsScissorEnabled() const
{
    return m_ScissorEnabled;
}

RectInt GfxDeviceGLES::GetScissorRect() const
{
    return m_Scissor;
}

TextureCombinersHandle GfxDeviceGLES::CreateTextureCombiners(int count, const Veltrace::TextureBinding* bindings,
                                                             const Veltrace::PropertySheet* properties)
{
    if (count < 0 || count > kMaxFixedFunctionStages || (count > 0 && bindings == nullptr))
        return TextureCombinersHandle();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(bindings);
    FixedFunctionStageGLES stages[kMaxFixedFunctionStages];
    for (int i = 0; i < count; ++i)
    {
        GfxTextureBinding binding;
        Vector4f color;
        if (!EvaluateStageGLES(bytes + size_t(i) * kTextureEnvironmentSize, properties, binding, color, &stages[i]))
            return TextureCombinersHandle();
    }
    TextureCombinersHandle handle = CreateTextureCombinersGLES(count, stages);
    if (handle.object != nullptr && count > 0)
        static_cast<TextureCombinersGLES*>(handle.object)
            ->environments.assign(bytes, bytes + size_t(count) * kTextureEnvironmentSize);
    return handle;
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombinersHandle combiners, const Veltrace::PropertySheet* properties)
{
    const TextureCombinersGLES* record = static_cast<const TextureCombinersGLES*>(combiners.object);
    if (record == nullptr)
        return;
    GfxTextureBinding bindings[kMaxFixedFunctionStages];
    Vector4f colors[kMaxFixedFunctionStages];
    const int recorded = int(record->environments.size() / kTextureEnvironmentSize);
    for (int i = 0; i < record->stageCount && i < recorded; ++i)
        EvaluateStageGLES(record->environments.data() + size_t(i) * kTextureEnvironmentSize, properties,
                          bindings[i], colors[i], nullptr);
    SetTextureCombinersThreadable(combiners, bindings, colors);
}

TextureCombinersHandle GfxDeviceGLES::CreateTextureCombinersGLES(int count, const FixedFunctionStageGLES* stages)
{
    TextureCombinersHandle handle;
    if (count < 0 || count + 3 >= GetGraphicsCapsGLES().maxVertexAttributes || count > kMaxFixedFunctionStages ||
        (count > 0 && stages == nullptr))
        return handle;
    TextureCombinersGLES* record = new TextureCombinersGLES();
    record->stageCount = count;
    for (int i = 0; i < count; ++i)
        record->stages[i] = stages[i];
    handle.object = record;
    return handle;
}

void GfxDeviceGLES::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    delete static_cast<TextureCombinersGLES*>(combiners.object);
    combiners.object = nullptr;
}

void GfxDeviceGLES::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                                  const Vector4f* texColors)
{
    const TextureCombinersGLES* record = static_cast<const TextureCombinersGLES*>(combiners.object);
    const int count = record != nullptr ? record->stageCount : 0;
    const int units = GetGraphicsCapsGLES().maxTextureUnits;
    m_FF.stageCount = count < units ? count : units;
    m_FF.lightmapMask = 0;
    for (int i = 0; i < m_FF.stageCount; ++i)
    {
        const GfxTextureBinding binding = bindings != nullptr ? bindings[i] : GfxTextureBinding();
        SetTexture(kShaderFragment, i, i, binding.textureID, TextureDimension(binding.dimension), binding.mipBias);
        m_FF.stages[i] = record->stages[i];
        m_FF.stageIsCube[i] = binding.dimension == kTexDimCUBE;
        if (record->stages[i].lightmap)
            m_FF.lightmapMask |= 1u << i;
        m_FF.envColor[i] = texColors != nullptr ? texColors[i] : Vector4f(0, 0, 0, 0);
        m_FF.scaleOffset[i] = Vector4f(1, 1, 0, 0);
    }
    m_Program = nullptr;
    m_ProgramParams = nullptr;
}

void GfxDeviceGLES::BindTextureUnit(int unit, uint32_t texture, int targetIndex, int samplerConfig)
{
    if (unit < 0 || unit >= kGLMaxTextureUnitsCached)
        return;
    TextureUnitStateGLES& record = m_State.units[unit];
    if (unit != m_State.currentUnit)
    {
        m_Api.ActiveTexture(unit);
        m_State.currentUnit = unit;
    }
    if (samplerConfig != record.samplerConfig && GetGraphicsCapsGLES().hasCompute)
    {
        if (samplerConfig >= 0 && samplerConfig < 4)
        {
            if (m_Samplers[samplerConfig] == 0)
                m_Samplers[samplerConfig] = m_Api.CreateSampler(samplerConfig & 1, (samplerConfig & 2) ? 0 : 1);
            m_Api.BindSampler(unit, m_Samplers[samplerConfig]);
        }
        else
            m_Api.BindSampler(unit, 0);
        record.samplerConfig = samplerConfig;
    }
    if (unit < m_State.boundUnitCount && record.texture == int32_t(texture))
        return;
    if (unit >= m_State.boundUnitCount)
        m_State.boundUnitCount = unit + 1;
    m_Api.BindTexture(unit, texture, targetIndex);
    record.texture = int32_t(texture);
    record.targetIndex = targetIndex;
}

void GfxDeviceGLES::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record != nullptr)
        m_Compute->PendIfWritten(kBarrierTextureFetch, record->writeStamp);
    const int target = dim == kTexDimCUBE ? 4 : dim == kTexDim3D ? 3 : 2;
    BindTextureUnit(unit, record != nullptr ? record->texture : 0, target, 4);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                                     bool hasMipMaps, int)
{
    TextureRecordGLES* record = GetTextureRecordGLES(texture);
    if (record == nullptr)
        return;
    if (record->texture == 0)
        record->texture = m_Api.CreateTexture();
    const int target = dim == kTexDimCUBE ? 4 : dim == kTexDim3D ? 3 : 2;
    BindTextureUnit(0, record->texture, target, 4);
    m_Api.SetTextureSampling(m_Api.GetEnums().TextureTarget(target), filter == 2 && !hasMipMaps ? 1 : filter, wrap,
                             anisoLevel, hasMipMaps);
}

void GfxDeviceGLES::SetShaderProperties(const ShaderPropertyBlock& block)
{
    // A block overrides what the current pass set, until the next pass; without a program
    // (fixed function) there is nothing to write into.
    const GfxShaderAccess* access = GetGfxShaderAccess();
    if (m_Program == nullptr || m_ProgramParams == nullptr || access == nullptr ||
        access->describePropertyBlock == nullptr)
        return;
    const void* descriptors = nullptr;
    uint32_t descriptorCount = 0;
    const float* values = nullptr;
    const uint32_t valueCount = access->describePropertyBlock(block, &descriptors, &descriptorCount, &values);
    m_Program->ApplyPropertyBlock(*m_ProgramParams, *this, static_cast<const ShaderPropertyDescriptor*>(descriptors),
                                  descriptorCount, values, valueCount);
}

GpuProgram* GfxDeviceGLES::CreateGlslProgram(const char* source, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(source, output.CreateParams(), output.CreateChannelAssigns(), nullptr);
}

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount])
{
    GpuProgram* vertex = programs[kShaderVertex];
    if (vertex == nullptr || vertex->GetImplType() != 6 || !vertex->IsSupported())
    {
        m_Program = nullptr;
        m_ProgramParams = nullptr;
        return;
    }
    m_Program = static_cast<GlslGpuProgramGLES*>(vertex);
    m_ProgramParams = params[kShaderVertex];
    m_FFProgram = nullptr;
    const int size = m_ProgramParams != nullptr ? m_ProgramParams->GetValuesSize() : 0;
    m_ProgramValues.clear();
    if (values[kShaderVertex] != nullptr && size > 0 && m_ProgramValues.resize_uninitialized(size_t(size)))
        std::memcpy(m_ProgramValues.data(), values[kShaderVertex], size_t(size));
    if (m_ProgramParams != nullptr)
        m_Program->ApplyGpuProgram(*m_ProgramParams, m_ProgramValues.empty() ? nullptr : m_ProgramValues.data());
}

bool GfxDeviceGLES::IsShaderActive(ShaderType stage) const
{
    if (m_Program == nullptr)
        return false;
    switch (stage)
    {
    case kShaderVertex: return m_Program->HasStage(0);
    case kShaderFragment: return m_Program->HasStage(1);
    case kShaderGeometry: return m_Program->HasStage(2);
    case kShaderHull: return m_Program->HasStage(3);
    case kShaderDomain: return m_Program->HasStage(4);
    default: return false;
    }
}

void GfxDeviceGLES::DestroySubProgram(Veltrace::SubProgram*)
{
    // Sub-programs belong to the shader code, which frees its own records.
}

int GfxDeviceGLES::RegisterConstantBuffer(int32_t nameID, int size)
{
    m_ConstantBuffers.Register(nameID, size);
    return 0;
}

void GfxDeviceGLES::DisableLights(int startLight)
{
    m_FF.lightCount = startLight < kMaxFixedFunctionLights ? startLight : kMaxFixedFunctionLights;
    for (int i = m_FF.lightCount; i < kMaxFixedFunctionLights; ++i)
    {
        GetBuiltinParamValues().SetVectorParam(kShaderVecLightPosition0 + i, Vector4f(0, 0, 1, 0));
        GetBuiltinParamValues().SetVectorParam(kShaderVecLightColor0 + i, Vector4f(0, 0, 0, 0));
    }
}

void GfxDeviceGLES::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kMaxFixedFunctionLights)
        return;
    m_FF.lightTypes[light] = data.type;
    SetupVertexLight(light, data);
}

void GfxDeviceGLES::SetAmbient(const Vector4f& ambient)
{
    GetBuiltinParamValues().SetVectorParam(kShaderVecLightModelAmbient, ambient);
}

IndexBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    IndexBufferGLES* buffer = new IndexBufferGLES();
    LinkIndexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    UpdateBufferGLES(static_cast<IndexBufferGLES*>(buffer), usage, size, data);
}

void* GfxDeviceGLES::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    return BeginWriteBufferGLES(static_cast<IndexBufferGLES*>(buffer), offset, size);
}

void GfxDeviceGLES::EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten)
{
    static_cast<IndexBufferGLES*>(buffer)->data.EndWrite(bytesWritten);
}

void GfxDeviceGLES::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkIndexBuffer(buffer);
    delete static_cast<IndexBufferGLES*>(buffer);
}

VertexBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    VertexBufferGLES* buffer = new VertexBufferGLES();
    LinkVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int, size_t size,
                                       const void* data)
{
    UpdateBufferGLES(static_cast<VertexBufferGLES*>(buffer), usage, size, data);
}

void* GfxDeviceGLES::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    return BeginWriteBufferGLES(static_cast<VertexBufferGLES*>(buffer), offset, size);
}

void GfxDeviceGLES::EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten)
{
    static_cast<VertexBufferGLES*>(buffer)->data.EndWrite(bytesWritten);
}

void GfxDeviceGLES::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkVertexBuffer(buffer);
    DropTransformFeedbackSkinJobsUsing(buffer);
    delete static_cast<VertexBufferGLES*>(buffer);
}

VertexDeclaration* GfxDeviceGLES::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    return SharedVertexDeclarations().Get(layout);
}

void GfxDeviceGLES::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                const ChannelAssigns& channels)
{
    if (declaration == nullptr || rangeCount <= 0)
        return;
    const VertexDeclarationGLES& decl = *static_cast<VertexDeclarationGLES*>(declaration);
    uint32_t vertexRange = 0;
    for (int i = 0; i < rangeCount; ++i)
        vertexRange = ranges[i].vertexCount > vertexRange ? ranges[i].vertexCount : vertexRange;
    const bool nativeBaseVertex = GetGraphicsCapsGLES().hasBaseVertex;
    uint32_t streamOffset = 0;
    SetVertexInputs(*this, channels, decl, streams, streamCount, true, vertexRange, 0);
    m_DrawHasVertexColor = channels.GetSourceForTarget(1) == kShaderChannelColor;
    if (!BeforeDrawCall())
        return;
    IndexBufferGLES* indices = static_cast<IndexBufferGLES*>(indexBuffer);
    for (int i = 0; i < rangeCount; ++i)
    {
        const DrawBuffersRange& r = ranges[i];
        const GfxPrimitiveType topology = GfxPrimitiveType(r.topology);
        if (indices != nullptr && indices->data.GetData() != nullptr)
        {
            int baseVertex = int(r.baseVertex);
            // Without base-vertex draws the streams themselves move to the item's first vertex.
            if (!nativeBaseVertex && r.baseVertex != streamOffset)
            {
                SetVertexInputs(*this, channels, decl, streams, streamCount, true, vertexRange, r.baseVertex);
                streamOffset = r.baseVertex;
            }
            if (!nativeBaseVertex)
                baseVertex = 0;
            m_Api.BindElementArrayBuffer(indices->data.GetData()->GetBuffer());
            m_Api.DrawElements(topology, r.firstIndexByte, int(r.indexCount), baseVertex, 1);
        }
        else
            m_Api.DrawArrays(topology, int(r.firstVertex), int(r.vertexCount), 1);
    }
    GetFrameStats().AddDrawBuffers(ranges, rangeCount, indices != nullptr);
    if (indices != nullptr)
        indices->data.MarkRendered();
    for (int i = 0; i < streamCount; ++i)
        if (streams[i].buffer != nullptr)
            static_cast<VertexBufferGLES*>(streams[i].buffer)->data.MarkRendered();
}

void GfxDeviceGLES::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    m_Compute->SetComputeBufferData(id, data, size);
}

void GfxDeviceGLES::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    m_Compute->GetComputeBufferData(id, destination, size);
}

void GfxDeviceGLES::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    m_Compute->CopyComputeBufferCount(source, destination, offset);
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    m_Compute->SetRandomWriteTargetTexture(index, texture);
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    m_Compute->SetRandomWriteTargetBuffer(index, buffer);
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    m_Compute->ClearRandomWriteTargets();
}

ComputeProgramHandle GfxDeviceGLES::CreateComputeProgram(const uint8_t* code, size_t size)
{
    ComputeProgramHandle handle;
    handle.object = m_Compute->CreateComputeProgram(reinterpret_cast<const char*>(code), size);
    return handle;
}

void GfxDeviceGLES::DestroyComputeProgram(ComputeProgramHandle& program)
{
    ComputeProgramGLES* record = static_cast<ComputeProgramGLES*>(program.object);
    m_Compute->DestroyComputeProgram(record);
    program.object = nullptr;
}

void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgramHandle program)
{
    if (ComputeProgramGLES* record = static_cast<ComputeProgramGLES*>(program.object))
        m_Compute->ResolveComputeProgramResources(*record, record->resources, record->layouts, record->values, false);
}

void GfxDeviceGLES::CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers)
{
    m_Compute->CreateComputeConstantBuffers(count, sizes, outBuffers);
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers)
{
    m_Compute->DestroyComputeConstantBuffers(count, buffers);
}

void GfxDeviceGLES::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    m_Compute->CreateComputeBuffer(id, count, stride, flags);
}

void GfxDeviceGLES::DestroyComputeBuffer(ComputeBufferID id)
{
    m_Compute->DestroyComputeBuffer(id);
}

void GfxDeviceGLES::SetComputeUniforms(ComputeProgramHandle program, int parameter, size_t size, const void* data)
{
    ComputeProgramGLES* record = static_cast<ComputeProgramGLES*>(program.object);
    if (record == nullptr)
        return;
    if (parameter < 0 || size_t(parameter) >= record->values.size())
    {
        ErrorString("ComputeShader: uniform parameter index out of range");
        return;
    }
    m_Compute->SetComputeUniforms(*record, record->values[size_t(parameter)], size, data);
}

void GfxDeviceGLES::UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                                 const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                                 const int* bindPoints)
{
    m_Compute->UpdateComputeConstantBuffers(count, buffers, dirtyMask, data, sizes, offsets, bindPoints);
}

void GfxDeviceGLES::BindComputeResources(unsigned textureCount, const TextureID* textures,
                                         const int* textureBindPoints, unsigned bufferCount,
                                         const ComputeBufferID* buffers, const int* bufferBindPoints,
                                         unsigned randomWriteCount, const ComputeBufferID* randomWriteTargets,
                                         const int* randomWriteBindPoints)
{
    std::vector<ComputeTextureBindGLES> t(textureCount);
    for (unsigned i = 0; i < textureCount; ++i)
        t[i] = ComputeTextureBindGLES{textures[i], kTexDim2D, textureBindPoints[i], 4};
    std::vector<ComputeBufferBindGLES> b(bufferCount), w(randomWriteCount);
    for (unsigned i = 0; i < bufferCount; ++i)
        b[i] = ComputeBufferBindGLES{buffers[i], 0, bufferBindPoints[i], -1};
    for (unsigned i = 0; i < randomWriteCount; ++i)
    {
        const bool image = randomWriteBindPoints[i] < 0;
        w[i] = ComputeBufferBindGLES{image ? 0 : randomWriteTargets[i], image ? TextureID(randomWriteTargets[i]) : 0,
                                     randomWriteBindPoints[i], -1};
    }
    m_Compute->BindComputeResources(t.data(), textureCount, b.data(), bufferCount, w.data(), randomWriteCount);
}

void GfxDeviceGLES::DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z)
{
    m_Compute->DispatchComputeProgram(static_cast<ComputeProgramGLES*>(program.object), x, y, z);
}

void GfxDeviceGLES::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    m_Compute->DrawNullGeometry(topology, vertexCount, instanceCount);
}

void GfxDeviceGLES::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset)
{
    m_Compute->DrawNullGeometryIndirect(topology, buffer, offset);
}

GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    return CreateTransformFeedbackSkinPoseBuffer();
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    DropTransformFeedbackSkinJobsUsing(buffer);
    delete buffer;
}

void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    if (buffer != nullptr && bones != nullptr)
        UpdateTransformFeedbackSkinPoseBuffer(*static_cast<TransformFeedbackSkinPoseBuffer*>(buffer), bones,
                                              boneCount);
    // The texture method binds unit 0 behind the device's unit records.
    m_State.units[0] = TextureUnitStateGLES();
}

void GfxDeviceGLES::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                              VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask,
                              bool flush)
{
    if (pose == nullptr)
        return;
    // Draws with rasterisation off still need a complete draw framebuffer bound.
    if (flush)
        GetCurrentContext().PrepareForDraw();
    SkinOnGPUTransformFeedback(*this, source, skinBuffer, *static_cast<TransformFeedbackSkinPoseBuffer*>(pose),
                               destination, vertexCount, bonesPerVertex, channelMask, flush);
    m_State.units[0] = TextureUnitStateGLES();
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                           TextureDimension dim, RenderTextureFormat format,
                                                           uint32_t flags)
{
    RenderSurfaceGLES* surface = CreateRenderColorSurfaceGLES(*this, texture, desc, dim, format, flags);
    m_State.units[0] = TextureUnitStateGLES();
    return surface;
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                           TextureDimension dim, int depthFormat, uint32_t flags)
{
    RenderSurfaceGLES* surface = CreateRenderDepthSurfaceGLES(*this, texture, desc, dim, depthFormat, flags);
    m_State.units[0] = TextureUnitStateGLES();
    return surface;
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    RenderSurfaceGLES* s = AsGLES(surface);
    m_Contexts->ForEach([s](ContextRecordGLES& record) { record.framebuffers->ForgetSurface(s); });
    for (int i = 0; i < m_ActiveSetup.colorCount; ++i)
        if (m_ActiveSetup.color[i] == surface)
        {
            ClearRenderTargetSetup(m_ActiveSetup);
            m_ActiveSetup.color[0] = GetDefaultColorSurfaceGLES();
            m_ActiveSetup.depth = GetDefaultDepthSurfaceGLES();
            m_ActiveSetup.colorCount = 1;
        }
    if (s->textureID != 0)
        DeleteTexture(s->textureID);
    m_Api.DeleteRenderbuffer(s->renderbuffer);
    delete s;
}

void GfxDeviceGLES::SetRenderTargets(const GfxRenderTargetSetup& setup)
{
    RenderTargetSetupGLES gl;
    gl.colorCount = setup.colorCount < kMaxSupportedRenderTargets ? setup.colorCount : kMaxSupportedRenderTargets;
    for (int i = 0; i < gl.colorCount; ++i)
        gl.color[i] = AsGLES(setup.color[i]);
    gl.depth = AsGLES(setup.depth);
    gl.mipLevel = setup.mipLevel;
    gl.cubeFace = setup.cubemapFace;
    GfxRenderTargetSetup copy;
    ClearRenderTargetSetup(copy);
    for (int i = 0; i < gl.colorCount; ++i)
        copy.color[i] = setup.color[i];
    copy.depth = setup.depth;
    copy.colorCount = gl.colorCount;
    copy.mipLevel = setup.mipLevel;
    copy.cubemapFace = setup.cubemapFace;
    copy.flags = setup.flags;
    if (std::memcmp(&copy, &m_ActiveSetup, sizeof(copy)) == 0)
        return;
    m_ActiveSetup = copy;
    FramebufferCacheGLES& cache = GetCurrentContext();
    cache.SetRenderTargets(gl);
    m_Viewport = cache.GetViewport();
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const TextureRecordGLES* record = FindTextureRecordGLES(destination->textureID);
    if (source->samples > 1 && record != nullptr && record->texture != 0)
    {
        GetCurrentContext().PrepareForDraw();
        GetCurrentContext().ResolveInto(AsGLES(destination));
        return;
    }
    WarningString("RenderTexture: Resolving NULL buffers.");
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceBase* surface)
{
    GetCurrentContext().DiscardContents(AsGLES(surface));
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < kMaxSupportedRenderTargets ? m_ActiveSetup.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderDepthSurface() const
{
    return m_ActiveSetup.depth;
}

const GfxRenderTargetSetup& GfxDeviceGLES::GetActiveRenderSurfaceSetup() const
{
    return m_ActiveSetup;
}

void GfxDeviceGLES::SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool load, bool)
{
    if (surface != nullptr && !load)
        surface->loadAction = 2;
}

bool GfxDeviceGLES::IsRenderTargetSizeSupported(int width, int height) const
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const int limit = caps.maxTextureSize < caps.maxRenderbufferSize ? caps.maxTextureSize : caps.maxRenderbufferSize;
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

TextureRecordGLES* GfxDeviceGLES::RecordForUpload(TextureID texture)
{
    TextureRecordGLES* record = GetTextureRecordGLES(texture);
    if (record == nullptr)
        return nullptr;
    if (record->texture == 0)
        record->texture = m_Api.CreateTexture();
    // A shader write still in flight must land before the new texels.
    m_Compute->PendIfWritten(kBarrierTextureUpdate, record->writeStamp);
    return record;
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                    int width, int height, TextureFormat format, int mipCount, uint32_t,
                                    int colorSpace)
{
    TextureRecordGLES* record = RecordForUpload(texture);
    if (record == nullptr)
        return;
    const int dimension = dim == kTexDimCUBE ? 4 : dim == kTexDim3D ? 3 : 2;
    UploadTextureGLES(dimension, record->texture, format, data, uint32_t(dataSize > 0 ? dataSize : 0),
                      uint32_t(dataSize > 0 ? dataSize : 0), width, height, 1, mipCount, colorSpace);
    m_State.units[0] = TextureUnitStateGLES();
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                           int y, int width, int height, TextureFormat format, int colorSpace)
{
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record == nullptr || record->texture == 0)
        return;
    m_Compute->PendIfWritten(kBarrierTextureUpdate, record->writeStamp);
    UploadTextureSubData2DGLES(record->texture, format, data, uint32_t(dataSize > 0 ? dataSize : 0), mipLevel, x, y,
                               width, height, colorSpace);
    m_State.units[0] = TextureUnitStateGLES();
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                      int size, TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    TextureRecordGLES* record = RecordForUpload(texture);
    if (record == nullptr)
        return;
    UploadTextureGLES(4, record->texture, format, data, uint32_t(dataSize > 0 ? dataSize : 0),
                      uint32_t(faceDataSize > 0 ? faceDataSize : 0), size, size, 1, mipCount, colorSpace);
    m_State.units[0] = TextureUnitStateGLES();
}

void GfxDeviceGLES::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                    int depth, TextureFormat format, int mipCount, uint32_t)
{
    TextureRecordGLES* record = RecordForUpload(texture);
    if (record == nullptr)
        return;
    UploadTextureGLES(3, record->texture, format, data, uint32_t(dataSize > 0 ? dataSize : 0),
                      uint32_t(dataSize > 0 ? dataSize : 0), width, height, depth, mipCount, 0);
    m_State.units[0] = TextureUnitStateGLES();
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record == nullptr)
        return;
    for (TextureUnitStateGLES& unit : m_State.units)
        if (unit.texture == int32_t(record->texture))
            unit = TextureUnitStateGLES();
    const uint32_t name = record->texture;
    EraseTextureRecordGLES(texture);
    m_Api.DeleteTexture(name);
}

void GfxDeviceGLES::RegisterNativeTexture(TextureID texture, uint32_t name)
{
    if (TextureRecordGLES* record = GetTextureRecordGLES(texture))
        record->texture = name;
}

void GfxDeviceGLES::UnregisterNativeTexture(TextureID texture)
{
    EraseTextureRecordGLES(texture);
}

bool GfxDeviceGLES::IsReadyForFrame() const
{
    return true;
}

void GfxDeviceGLES::BeginFrame()
{
    SetInsideFrame(true);
    FramebufferCacheGLES& cache = GetCurrentContext();
    cache.MarkCurrentLoadNotNeeded();
    GfxRenderTargetSetup back;
    ClearRenderTargetSetup(back);
    back.color[0] = GetBackBufferColorSurface();
    back.depth = GetBackBufferDepthSurface();
    back.colorCount = 1;
    SetRenderTargets(back);
    cache.MarkCurrentLoadNotNeeded();
}

void GfxDeviceGLES::EndFrame()
{
    if (GetGraphicsCapsGLES().hasDiscardFramebuffer)
    {
        GfxRenderTargetSetup back;
        ClearRenderTargetSetup(back);
        back.color[0] = GetBackBufferColorSurface();
        back.depth = GetBackBufferDepthSurface();
        back.colorCount = 1;
        SetRenderTargets(back);
        GetCurrentContext().PrepareForDraw();
        // Depth is not needed past the frame; the colour is what gets presented.
        GetCurrentContext().DiscardContents(AsGLES(back.depth));
        SetRenderTargets(back);
    }
    GetBufferManagerGLES().AdvanceFrame();
    SetInsideFrame(false);
}

void GfxDeviceGLES::PresentFrame()
{
    GetShellGLHooksGLES().presentGLFrame();
}

bool GfxDeviceGLES::IsValidState()
{
    return GetShellGLHooksGLES().isShellGLStateValid();
}

bool GfxDeviceGLES::HandleInvalidState()
{
    bool lost = false;
    if (!GetShellGLHooksGLES().queryShellGLResourcesLost(&lost))
        return false;
    if (lost)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES::FinishRendering()
{
    m_Api.gl.Finish();
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    GetShellGLHooksGLES().makeShellGLContextCurrent();
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    GetShellGLHooksGLES().clearCurrentGLContext();
}

bool GfxDeviceGLES::CaptureScreenshot(const RectInt& rect, uint8_t* rgba32)
{
    if (rgba32 == nullptr || rect.width <= 0 || rect.height <= 0)
        return false;
    FramebufferCacheGLES& cache = GetCurrentContext();
    cache.PrepareForDraw();
    m_Api.BindFramebuffer(true, m_Api.GetFramebufferBinding(false));
    // An incomplete or unresolved multisampled target reads nothing: say so rather than hand
    // back whatever the buffer held. Errors left by earlier calls are not the read's.
    for (int i = 0; i < 8 && m_Api.gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
    if (m_Api.gl.CheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    m_Api.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Api.gl.ReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return m_Api.gl.GetError() == GL_NO_ERROR;
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY)
{
    return GetCurrentContext().ReadPixels(image, rect.x, rect.y, rect.width, rect.height, destX, destY);
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, const RectInt& rect)
{
    if (color == nullptr || (color->flags & kSurfaceDummy) != 0)
        return;
    const TextureRecordGLES* record = FindTextureRecordGLES(color->textureID);
    if (record == nullptr || record->texture == 0)
        return;
    GetCurrentContext().CopyTargetToTexture(record->texture, rect.x, rect.y, rect.width, rect.height);
    m_State.units[0] = TextureUnitStateGLES();
}

bool GfxDeviceGLES::BeforeDrawCall()
{
    FramebufferCacheGLES& cache = GetCurrentContext();
    cache.PrepareForDraw();
    const int dirty = m_MatrixDirty;
    if (dirty & 3)
        MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
    BuiltinShaderParamValues& b = GetBuiltinParamValues();
    if (m_FF.lighting)
    {
        auto vec = [](const ColorRGBAf& c) { return Vector4f(c.r, c.g, c.b, c.a); };
        b.SetVectorParam(kVecMaterialEmission, vec(m_FF.emission));
        b.SetVectorParam(kVecMaterialAmbient, vec(m_FF.ambient));
        b.SetVectorParam(kVecMaterialDiffuse, vec(m_FF.diffuse));
        b.SetVectorParam(kVecMaterialSpecular, vec(m_FF.specular));
        b.SetVectorParam(kVecMaterialShininess, Vector4f(m_FF.shininess, m_FF.shininess, m_FF.shininess,
                                                         m_FF.shininess));
        for (int i = 0; i < m_FF.lightCount; ++i)
        {
            const Vector4f& c = b.GetVectorParam(kShaderVecLightColor0 + i);
            b.SetVectorParam(kVecGLESLightColor0 + i, Vector4f(c.x * 0.5f, c.y * 0.5f, c.z * 0.5f, c.w * 0.5f));
        }
    }
    const GfxFogParams& fog = GetFogParams();
    if (fog.mode > 0)
    {
        b.SetVectorParam(kVecFogColor, Vector4f(fog.color.r, fog.color.g, fog.color.b, fog.color.a));
        float z = 0.0f, w = 0.0f;
        const float range = fog.end - fog.start;
        if (fog.mode == kFogLinear && std::fabs(range) > 0.0001f)
        {
            z = -1.0f / range;
            w = fog.end / range;
        }
        b.SetVectorParam(kVecFogParams, Vector4f(fog.density * 1.2011224f, fog.density * 1.4426950f, z, w));
    }
    const float reference = m_State.alphaRef;
    b.SetVectorParam(kVecAlphaTestReference, Vector4f(reference, reference, reference, reference));

    if (m_Program == nullptr)
    {
        b.SetVectorParam(kVecFFColor, Vector4f(m_FF.color.r, m_FF.color.g, m_FF.color.b, m_FF.color.a));
        for (int i = 0; i < m_FF.stageCount; ++i)
        {
            b.SetVectorParam(kVecTextureEnvColor0 + i, m_FF.envColor[i]);
            b.SetVectorParam(kVecTextureST0 + i, (m_FF.lightmapMask >> i) & 1 ? b.GetVectorParam(kShaderVecLightmapST)
                                                                               : m_FF.scaleOffset[i]);
        }
        FixedFunctionKeyGLES key;
        const int alphaTest = m_State.currentBlend != nullptr ? m_State.currentBlend->alphaTest : 0;
        BuildFixedFunctionKeyGLES(m_FF, m_DrawHasVertexColor, fog.mode < 0 ? 0 : fog.mode, alphaTest, key);
        m_FFProgram = FindFixedFunctionProgramGLES(key, GetGraphicsCapsGLES().glslVersion);
        if (m_FFProgram != nullptr)
            m_FFProgram->Apply(*this);
        else
            m_Api.UseProgram(0);
    }
    const GpuProgramParameters* params =
        m_Program != nullptr ? m_ProgramParams : (m_FFProgram != nullptr ? &m_FFProgram->GetParams() : nullptr);
    if (params != nullptr)
    {
        const int now = m_MatrixDirty;
        m_MatrixDirty = dirty | now;
        SetBuiltinMatrices();
        // The emulation program keeps its matrices in a uniform block too.
        if (GetGraphicsCapsGLES().hasUniformBuffers)
            m_ConstantBuffers.Upload(m_Api);
    }
    m_MatrixDirty = 0;
    m_Compute->BindRandomWriteTargets(params);
    m_Compute->FlushPendingBarriers();
    return true;
}

void GfxDeviceGLES::SetBuiltinMatrices()
{
    const GpuProgramParameters* params =
        m_Program != nullptr ? m_ProgramParams : (m_FFProgram != nullptr ? &m_FFProgram->GetParams() : nullptr);
    if (params == nullptr)
        return;
    const int dirty = m_MatrixDirty;
    auto send = [this](const BuiltinMatrixBinding& binding, const float* m) {
        if (binding.location < 0)
            return;
        if (binding.constantBuffer != 0)
        {
            const int32_t nameID = binding.constantBuffer & 0xFFFF;
            const int size = int(uint32_t(binding.constantBuffer) >> 16);
            const int index = m_ConstantBuffers.Find(nameID, size, -1);
            m_ConstantBuffers.Write(index, binding.location, m, binding.rows == 3 ? 36 : 64);
            return;
        }
        if (binding.rows == 3)
            m_Api.gl.UniformMatrix3fv(binding.location, 1, GL_FALSE, m);
        else
            m_Api.gl.UniformMatrix4fv(binding.location, 1, GL_FALSE, m);
    };
    if (dirty != 0)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&m_Projection, &m_WorldView, &mvp);
        send(params->GetBuiltinMatrixBinding(kSlotMVP), mvp.GetPtr());
    }
    if (dirty & 3)
    {
        send(params->GetBuiltinMatrixBinding(kSlotModelView), m_WorldView.GetPtr());
        Matrix4x4f transposed;
        TransposeMatrix4x4(&m_WorldView, &transposed);
        send(params->GetBuiltinMatrixBinding(kSlotTransposeModelView), transposed.GetPtr());
        Matrix4x4f inverse, invTrans;
        InvertMatrix4x4Full(m_WorldView.GetPtr(), inverse.GetPtr());
        TransposeMatrix4x4(&inverse, &invTrans);
        send(params->GetBuiltinMatrixBinding(kSlotInvTransModelView), invTrans.GetPtr());
        Matrix4x4f affineInverse;
        InvertAffineMatrix4x4(m_WorldView.GetPtr(), affineInverse.GetPtr());
        const float* a = affineInverse.GetPtr();
        // The normal matrix is the transposed inverse of the 3x3 part.
        const float normal[9] = {a[0], a[4], a[8], a[1], a[5], a[9], a[2], a[6], a[10]};
        send(params->GetBuiltinMatrixBinding(kSlotNormalMatrix), normal);
    }
    if (dirty & 1)
    {
        send(params->GetBuiltinMatrixBinding(kSlotObject2World), m_World.GetPtr());
        Matrix4x4f inverse;
        InvertMatrix4x4Full(m_World.GetPtr(), inverse.GetPtr());
        send(params->GetBuiltinMatrixBinding(kSlotWorld2Object), inverse.GetPtr());
    }
}

void GfxDeviceGLES::RestoreRenderTargetsAfterPlugin(int eventID)
{
    ActivateContext(uintptr_t(eventID));
}

void GfxDeviceGLES::ReloadResources()
{
    GetBufferManagerGLES().Clear();
    ReleaseBaseResources();
    ClearFixedFunctionCachesGLES();
    ReleaseTransformFeedbackSkinningGLES();
    m_Contexts->ForEach([this](ContextRecordGLES& record) {
        record.framebuffers->Clear();
        if (GetGraphicsCapsGLES().hasVertexArrayObject)
            m_Api.BindVertexArray(record.vertexArray);
    });
    InvalidateState();
    // The engine's textures, shaders and render textures lived in the lost context.
    ReloadGraphicsResources(kReloadAllGraphicsResources);
}

RenderTextureFormat GfxDeviceGLES::GetDefaultRTFormat() const
{
    return kRTFormatARGB32;
}

RenderTextureFormat GfxDeviceGLES::GetDefaultHDRRTFormat() const
{
    return GetGraphicsCapsGLES().renderFormatSupported[kRTFormatARGBHalf] ? kRTFormatARGBHalf : GetDefaultRTFormat();
}

void* GfxDeviceGLES::GetNativeTexturePointer(TextureID texture)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    return reinterpret_cast<void*>(uintptr_t(record != nullptr ? record->texture : 0));
}

bool GfxDeviceGLES::SetActiveDisplay(int)
{
    return false;
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    return new GenericDynamicVBO(*this, kGfxBufferUsageDynamic, 0, 0);
}

void GfxDeviceGLES::SetTextureName(TextureID texture, const char* name)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(texture);
    if (record != nullptr && name != nullptr)
        m_Api.LabelObject(8, record->texture, name);
}

void GfxDeviceGLES::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (surface == nullptr || name == nullptr || (surface->flags & kSurfaceDummy) != 0)
        return;
    if (surface->textureID != 0)
        SetTextureName(surface->textureID, name);
    else if (AsGLES(surface)->renderbuffer != 0)
        m_Api.LabelObject(9, AsGLES(surface)->renderbuffer, name);
}

void GfxDeviceGLES::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    if (buffer == nullptr || name == nullptr)
        return;
    if (DataBufferGLES* data = static_cast<IndexBufferGLES*>(buffer)->data.GetData())
        m_Api.LabelObject(0, data->GetBuffer(), name);
}

void GfxDeviceGLES::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    if (buffer == nullptr || name == nullptr)
        return;
    if (DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->data.GetData())
        m_Api.LabelObject(0, data->GetBuffer(), name);
}

void GfxDeviceGLES::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (program == nullptr || name == nullptr || program->GetImplType() != 6)
        return;
    if (const uint32_t gl = static_cast<GlslGpuProgramGLES*>(program)->GetProgram())
        m_Api.LabelObject(2, gl, name);
}
