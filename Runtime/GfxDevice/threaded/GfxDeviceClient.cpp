#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"

namespace
{
CommandStreamBuffer* NewStream()
{
    return ORVEX_NEW(CommandStreamBuffer, kMemGfxThread)();
}

ClientDeviceRenderSurface* NewBackBufferRecord(bool color)
{
    ClientDeviceRenderSurface* record = new ClientDeviceRenderSurface;
    record->colorSurface = color;
    record->backBuffer = true;
    return record;
}
} // namespace

GfxDeviceClient::GfxDeviceClient(bool threaded, bool noWorker)
    : m_RealDevice(nullptr), m_Threaded(threaded), m_StreamBeforeAnswer(nullptr), m_CommandsSinceSubmit(0), m_Streaming(threaded), m_Recording(false),
      m_TrackContents(false), m_CurrentStream(nullptr), m_MainStream(nullptr), m_RecordingStream(nullptr),
      m_CurrentContext(nullptr), m_Worker(nullptr), m_WorldViewDirty(true), m_ScissorEnabled(-1), m_ActiveWidth(0),
      m_ActiveHeight(0), m_BackBufferWidth(0), m_BackBufferHeight(0), m_BackBufferColorRecord(nullptr),
      m_BackBufferDepthRecord(nullptr), m_Wireframe(false), m_SRGBWrite(false), m_UserBackfaceMode(false),
      m_ForceCullMode(kCullUnknown), m_OddNegativeScale(false), m_InsideFrameClient(false), m_PresentPending(false),
      m_PresentsIssued(0), m_FencesIssued(0), m_OwnershipCount(0), m_CachedDeviceValue(0)
{
    ResetTransforms();
    m_ActiveTargets.colorCount = 1;

    if (threaded)
    {
        m_MainStream = NewStream();
        m_MainStream->Create(CommandStreamBuffer::kModeThreaded, kGfxMainRingSize);
    }
    m_RecordingStream = NewStream();
    m_RecordingStream->Create(CommandStreamBuffer::kModeGrowable, 0);
    m_Contexts[0].stream = m_MainStream;
    m_Contexts[1].stream = m_RecordingStream;
    m_CurrentContext = &m_Contexts[0];
    m_CurrentStream = m_MainStream;
    if (!noWorker)
        m_Worker = new GfxDeviceWorker(GfxDeviceWorker::kDefaultMaxDepth, m_MainStream);

    // No real device yet: the worker binds the device's own back buffer for these.
    m_BackBufferColorRecord = NewBackBufferRecord(true);
    m_BackBufferDepthRecord = NewBackBufferRecord(false);
    SetBackBufferColorSurface(m_BackBufferColorRecord);
    SetBackBufferDepthSurface(m_BackBufferDepthRecord);
    m_ActiveTargets.color[0] = m_BackBufferColorRecord;
    m_ActiveTargets.depth = m_BackBufferDepthRecord;
}

GfxDeviceClient::~GfxDeviceClient()
{
    if (m_Recording)
    {
        GfxDisplayList* abandoned = nullptr;
        EndRecordingDisplayList(abandoned, nullptr);
        if (abandoned != nullptr)
            abandoned->Unref();
    }
    // The base's buffers go through this client's operations, so while the worker still runs.
    WaitAllBufferFillJobs();
    ReleaseBaseResources();
    while (m_OwnershipCount > 0)
        ReleaseThreadOwnership();
    if (m_Threaded && m_RealDevice != nullptr && m_Worker != nullptr)
    {
        CommandStreamBuffer& ring = *m_MainStream;
        WriteStreamValue<uint32_t>(ring, kGfxCmd_Quit);
        ring.SubmitWrite();
        m_Worker->WaitForReply();
        if (m_Worker->IsStreamStopped())
        {
            // The worker is consuming a stopped stream word by word: one more word lets it see the request.
            m_Worker->RequestQuitAfterStop();
            WriteStreamValue<uint32_t>(ring, kGfxCmd_Quit);
            ring.SubmitWrite();
        }
    }
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    delete m_BackBufferColorRecord;
    delete m_BackBufferDepthRecord;
    m_VertexDeclarations.Clear();
    delete m_Worker;
    m_Worker = nullptr;
    m_RealDevice = nullptr;
    ORVEX_DELETE(m_MainStream, kMemGfxThread);
    ORVEX_DELETE(m_RecordingStream, kMemGfxThread);
}

void GfxDeviceClient::AttachRealDevice(GfxThreadableDevice* device)
{
    m_RealDevice = device;
    if (device == nullptr)
        return;
    SetRenderer(device->GetRenderer());
    SetUsesOpenGLClipConventions(device->UsesOpenGLClipConventions());
    SetAcceptsPreparedProgramValues(device->AcceptsPreparedProgramValues());
    GfxDevice::StoreDeviceSettingA(device->GetDeviceSettingA());
    SetUsesHalfTexelOffset(device->UsesHalfTexelOffset());
    SetClientMirroredValue(device->GetClientMirroredValue());
    m_CachedDeviceValue = device->QueryDeviceValue();
    if (RenderSurfaceBase* backBuffer = device->GetBackBufferColorSurface())
    {
        m_BackBufferWidth = backBuffer->width;
        m_BackBufferHeight = backBuffer->height;
        m_BackBufferColorRecord->width = backBuffer->width;
        m_BackBufferColorRecord->height = backBuffer->height;
    }
    m_ActiveWidth = m_BackBufferWidth;
    m_ActiveHeight = m_BackBufferHeight;
    AcquireThreadOwnership();
    device->OnClientAttached(false);
    ReleaseThreadOwnership();
}

// Stream writing.

void GfxDeviceClient::WriteCommand(uint32_t identifier)
{
    if (m_CurrentStream == m_MainStream && ++m_CommandsSinceSubmit >= kGfxSubmitInterval)
    {
        m_CommandsSinceSubmit = 0;
        m_MainStream->SubmitWrite();
    }
    WriteStreamValue<uint32_t>(*m_CurrentStream, identifier);
}

void GfxDeviceClient::Submit()
{
    m_CurrentStream->SubmitWrite();
}

bool GfxDeviceClient::BeginAnsweredCommand(uint32_t identifier)
{
    if (!m_Threaded || m_OwnershipCount != 0 || m_Worker == nullptr)
        return false;
    m_StreamBeforeAnswer = m_CurrentStream;
    m_CurrentStream = m_MainStream;
    WriteCommand(identifier);
    return true;
}

void GfxDeviceClient::EndAnsweredCommand()
{
    Submit();
    WaitForReply();
    m_CurrentStream = m_StreamBeforeAnswer;
}

void GfxDeviceClient::WriteDataBlock(const void* data, uint32_t size, bool byPointer)
{
    if (byPointer)
        Write<const void*>(data);
    else if (size > kGfxDataChunkSize && !m_Recording)
        m_CurrentStream->WriteLargeData(data, size, 4, kGfxLargeDataPieceSize);
    else
    {
        Submit();
        if (size != 0)
            WriteStreamBytes(*m_CurrentStream, data, size);
    }
    Submit();
}

void GfxDeviceClient::WaitForReply()
{
    if (m_Worker != nullptr)
        m_Worker->WaitForReply();
}

uint32_t GfxDeviceClient::RecordingOffset() const
{
    return m_RecordingStream->GetCurrentSize();
}

void GfxDeviceClient::RecordPatch(DisplayListPatchKind kind, const GfxPatchInfo& info, uint32_t offset)
{
    switch (info.source)
    {
    case ShaderPropertyLookup::kSourceGlobal:
    case ShaderPropertyLookup::kSourceBuiltin:
        m_CurrentContext->AddPatch(kind, info.nameID, info.value, offset);
        break;
    case ShaderPropertyLookup::kSourceNotFound:
        m_CurrentContext->AddPatch(kind, info.nameID, nullptr, offset);
        break;
    case ShaderPropertyLookup::kSourceMaterial:
    case ShaderPropertyLookup::kSourceNoName:
        break;
    }
}

// Device state.

void GfxDeviceClient::ResetTransforms()
{
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_WorldView.SetIdentity();
    m_WorldViewDirty = true;
}

void GfxDeviceClient::InvalidateState()
{
    GfxDevice::InvalidateState();
    ResetTransforms();
    if (m_Streaming)
        WriteCommand(kGfxCmd_InvalidateState);
    else
        CLIENT_REAL_CALL(InvalidateState());
}

void GfxDeviceClient::StoreDeviceSettingA(int value)
{
    GfxDevice::StoreDeviceSettingA(value);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_StoreDeviceSettingA);
        Write<int32_t>(value);
    }
    else
        CLIENT_REAL_CALL(StoreDeviceSettingA(value));
}

void GfxDeviceClient::StoreDeviceSettingB(int value)
{
    GfxDevice::StoreDeviceSettingB(value);
    m_CurrentContext->settingB = value;
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    if (m_TrackContents)
        SetSurfacesContents(kSurfaceContentsCleared, (clearFlags & kGfxClearColor) != 0,
                            (clearFlags & (kGfxClearDepth | kGfxClearStencil)) != 0);
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(Clear(clearFlags, color, depth, stencil));
        return;
    }
    WriteCommand(kGfxCmd_Clear);
    Write<uint32_t>(clearFlags);
    Write(color);
    Write<float>(depth);
    Write<int32_t>(stencil);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    if (enable == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetInvertProjectionMatrix);
        Write<uint32_t>(enable);
    }
    else
        CLIENT_REAL_CALL(SetInvertProjectionMatrix(enable));
}

void GfxDeviceClient::BlendBarrier()
{
    if (m_Streaming)
        WriteCommand(kGfxCmd_BlendBarrier);
    else
        CLIENT_REAL_CALL(BlendBarrier());
}

// State objects: one record per distinct description for the client's lifetime.
template <class Record, class Desc, class Real>
Record* GfxDeviceClient::CreateState(DeviceStateCache<Record, Desc>& cache, const Desc& desc, uint32_t command,
                                     Real* (GfxDevice::*create)(const Desc&))
{
    bool created;
    Record& record = cache.Intern(desc, created);
    if (created)
    {
        if (m_Streaming)
        {
            WriteCommand(command);
            Write(&record);
            Submit();
        }
        else if (m_RealDevice != nullptr)
            record.real = (m_RealDevice->*create)(desc);
    }
    return &record;
}

DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendState& state)
{
    return CreateState(m_BlendStates, state, kGfxCmd_CreateBlendState, &GfxDevice::CreateBlendState);
}

DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthState& state)
{
    return CreateState(m_DepthStates, state, kGfxCmd_CreateDepthState, &GfxDevice::CreateDepthState);
}

DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilState& state)
{
    return CreateState(m_StencilStates, state, kGfxCmd_CreateStencilState, &GfxDevice::CreateStencilState);
}

DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterState& state)
{
    return CreateState(m_RasterStates, state, kGfxCmd_CreateRasterState, &GfxDevice::CreateRasterState);
}

void GfxDeviceClient::WriteSetBlendState(const DeviceBlendState* state, float alphaRef,
                                         const GfxPatchInfo* patchSources)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetBlendState(
            RealOf(state), alphaRef));
        return;
    }
    WriteCommand(kGfxCmd_SetBlendState);
    Write(state);
    if (m_Recording && patchSources != nullptr)
        RecordPatch(kPatchFloats, patchSources[0], RecordingOffset());
    Write<float>(alphaRef);
}

void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const GfxPatchInfo* patchSources)
{
    const float alphaRef = patchSources != nullptr && patchSources[0].value != nullptr
                               ? *static_cast<const float*>(patchSources[0].value)
                               : 0.0f;
    WriteSetBlendState(state, alphaRef, patchSources);
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    WriteSetBlendState(state, alphaRef, nullptr);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetRasterState(RealOf(state)));
        return;
    }
    WriteCommand(kGfxCmd_SetRasterState);
    Write(state);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetDepthState(RealOf(state)));
        return;
    }
    WriteCommand(kGfxCmd_SetDepthState);
    Write(state);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetStencilState(
            RealOf(state), stencilRef));
        return;
    }
    WriteCommand(kGfxCmd_SetStencilState);
    Write(state);
    Write<int32_t>(stencilRef);
}

void GfxDeviceClient::SetStencilReference(int stencilRef)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetStencilReference(stencilRef));
        return;
    }
    WriteCommand(kGfxCmd_SetStencilReference);
    Write<int32_t>(stencilRef);
}

#define CLIENT_SIMPLE_SETTER(Function, Command, Type, Member, Value)                                          \
    Member = Value;                                                                                             \
    if (m_Streaming)                                                                                            \
    {                                                                                                           \
        WriteCommand(Command);                                                                                  \
        Write<Type>(Type(Value));                                                                               \
    }                                                                                                           \
    else                                                                                                        \
        CLIENT_REAL_CALL(Function(Value))

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    CLIENT_SIMPLE_SETTER(SetSRGBWrite, kGfxCmd_SetSRGBWrite, uint32_t, m_SRGBWrite, enable);
}

bool GfxDeviceClient::GetSRGBWrite()
{
    return m_SRGBWrite;
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    CLIENT_SIMPLE_SETTER(SetUserBackfaceMode, kGfxCmd_SetUserBackfaceMode, uint32_t, m_UserBackfaceMode, enable);
}

void GfxDeviceClient::SetForceCullMode(CullMode mode)
{
    CLIENT_SIMPLE_SETTER(SetForceCullMode, kGfxCmd_SetForceCullMode, int32_t, m_ForceCullMode, mode);
}

void GfxDeviceClient::SetWireframe(bool wire)
{
    CLIENT_SIMPLE_SETTER(SetWireframe, kGfxCmd_SetWireframe, uint32_t, m_Wireframe, wire);
}

bool GfxDeviceClient::GetWireframe() const
{
    return m_Wireframe;
}

void GfxDeviceClient::SetOddNegativeScale(bool negative)
{
    CLIENT_SIMPLE_SETTER(SetOddNegativeScale, kGfxCmd_SetOddNegativeScale, uint32_t, m_OddNegativeScale, negative);
}
#undef CLIENT_SIMPLE_SETTER

// Transforms: kept here so that reading them back costs no round trip.

void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_WorldViewDirty = true;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetWorldMatrix);
        Write(matrix);
    }
    else
        CLIENT_REAL_CALL(SetWorldMatrix(matrix));
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    m_World.SetIdentity();
    m_WorldViewDirty = true;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatView, matrix);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetViewMatrix);
        Write(matrix);
    }
    else
        CLIENT_REAL_CALL(SetViewMatrix(matrix));
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    if (m_RealDevice != nullptr)
        m_RealDevice->CalculateDeviceProjectionMatrix(m_DeviceProjection, UsesOpenGLClipConventions(),
                                                      GetInvertProjectionMatrix());
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetProjectionMatrix);
        Write(matrix);
    }
    else
        CLIENT_REAL_CALL(SetProjectionMatrix(matrix));
}

const Matrix4x4f& GfxDeviceClient::GetWorldViewMatrix() const
{
    if (m_WorldViewDirty)
    {
        MultiplyMatrices4x4(&m_View, &m_World, &m_WorldView);
        m_WorldViewDirty = false;
    }
    return m_WorldView;
}

const Matrix4x4f& GfxDeviceClient::GetWorldMatrix() const
{
    return m_World;
}

const Matrix4x4f& GfxDeviceClient::GetViewMatrix() const
{
    return m_View;
}

const Matrix4x4f& GfxDeviceClient::GetProjectionMatrix() const
{
    return m_Projection;
}

const Matrix4x4f& GfxDeviceClient::GetDeviceProjectionMatrix() const
{
    return m_DeviceProjection;
}

void GfxDeviceClient::SetLODFade(float value)
{
    GfxDevice::SetLODFade(value);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetLODFade);
        Write<float>(value);
    }
    else
        CLIENT_REAL_CALL(SetLODFade(value));
}

void GfxDeviceClient::SetLightmapScaleOffset(const Vector4f& scaleOffset)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetLightmapScaleOffset);
        Write(scaleOffset);
    }
    else
        CLIENT_REAL_CALL(SetLightmapScaleOffset(scaleOffset));
}

void GfxDeviceClient::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetFixedFunctionLighting);
        Write<uint32_t>(uint32_t(on) | uint32_t(separateSpecular) << 8);
        Write<int32_t>(colorMaterial);
    }
    else
        CLIENT_REAL_CALL(SetFixedFunctionLighting(on, separateSpecular, colorMaterial));
}

void GfxDeviceClient::WriteSetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse,
                                       const ColorRGBAf& specular, const ColorRGBAf& emissive, float shininess,
                                       const GfxPatchInfo* patchSources)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetMaterial(ambient, diffuse, specular, emissive, shininess));
        return;
    }
    WriteCommand(kGfxCmd_SetMaterial);
    const ColorRGBAf* colors[4] = {&ambient, &diffuse, &specular, &emissive};
    for (int i = 0; i < 4; ++i)
    {
        if (m_Recording && patchSources != nullptr)
            RecordPatch(kPatchVectors, patchSources[i], RecordingOffset());
        Write(*colors[i]);
    }
    if (m_Recording && patchSources != nullptr)
        RecordPatch(kPatchFloats, patchSources[4], RecordingOffset());
    Write<float>(shininess);
}


void GfxDeviceClient::RecordSetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse,
                                        const ColorRGBAf& specular, const ColorRGBAf& emissive, float shininess,
                                        const GfxPatchInfo* patchSources)
{
    WriteSetMaterial(ambient, diffuse, specular, emissive, shininess, patchSources);
}

void GfxDeviceClient::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                  const ColorRGBAf& emissive, float shininess)
{
    WriteSetMaterial(ambient, diffuse, specular, emissive, shininess, nullptr);
}

void GfxDeviceClient::WriteSetColor(const ColorRGBAf& color, const GfxPatchInfo* patchSources)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetColor(color));
        return;
    }
    WriteCommand(kGfxCmd_SetColor);
    if (m_Recording && patchSources != nullptr)
        RecordPatch(kPatchVectors, patchSources[0], RecordingOffset());
    Write(color);
}

void GfxDeviceClient::RecordSetColor(const ColorRGBAf& color, const GfxPatchInfo* patchSources)
{
    WriteSetColor(color, patchSources);
}

void GfxDeviceClient::SetColor(const ColorRGBAf& color)
{
    WriteSetColor(color, nullptr);
}

void GfxDeviceClient::WriteEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patchSources)
{
    SetFogParams(fog);
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(EnableFog(fog));
        return;
    }
    WriteCommand(kGfxCmd_EnableFog);
    if (m_Recording)
    {
        const uint32_t start = RecordingOffset();
        m_CurrentContext->fogOffset = int32_t(start);
        if (patchSources != nullptr)
        {
            RecordPatch(kPatchVectors, patchSources[0], start + offsetof(GfxFogParams, color));
            RecordPatch(kPatchFloats, patchSources[1], start + offsetof(GfxFogParams, start));
            RecordPatch(kPatchFloats, patchSources[2], start + offsetof(GfxFogParams, end));
            RecordPatch(kPatchFloats, patchSources[3], start + offsetof(GfxFogParams, density));
        }
    }
    Write(fog);
}

void GfxDeviceClient::RecordEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patchSources)
{
    WriteEnableFog(fog, patchSources);
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog)
{
    WriteEnableFog(fog, nullptr);
}

void GfxDeviceClient::DisableFog()
{
    GetWritableFogParams().mode = kFogDisabled;
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(DisableFog());
        return;
    }
    if (m_Recording)
        m_CurrentContext->fogOffset = GfxRecordingContext::kFogDisabled;
    WriteCommand(kGfxCmd_DisableFog);
}

void GfxDeviceClient::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetViewport);
        Write(rect);
    }
    else
        CLIENT_REAL_CALL(SetViewport(rect));
}

RectInt GfxDeviceClient::GetViewport() const
{
    return m_Viewport;
}

void GfxDeviceClient::SetScissorRect(const RectInt& rect)
{
    m_ScissorRect = rect;
    m_ScissorEnabled = 1;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetScissorRect);
        Write(rect);
    }
    else
        CLIENT_REAL_CALL(SetScissorRect(rect));
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorEnabled = 0;
    if (m_Streaming)
        WriteCommand(kGfxCmd_DisableScissor);
    else
        CLIENT_REAL_CALL(DisableScissor());
}

bool GfxDeviceClient::IsScissorEnabled() const
{
    return m_ScissorEnabled == 1;
}

RectInt GfxDeviceClient::GetScissorRect() const
{
    return m_ScissorRect;
}

void GfxDeviceClient::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                                 float mipBias)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetTexture(stage, unit, samplerUnit, texture, dim, mipBias));
        return;
    }
    WriteCommand(kGfxCmd_SetTexture);
    Write<int32_t>(stage);
    Write<int32_t>(unit);
    Write<int32_t>(samplerUnit);
    Write<int32_t>(texture);
    Write<int32_t>(dim);
    Write<float>(mipBias);
}

void GfxDeviceClient::SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int colorSpace)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetTextureParams(texture, dim, filter, wrap, anisoLevel, hasMipMaps, colorSpace));
        return;
    }
    WriteCommand(kGfxCmd_SetTextureParams);
    Write<int32_t>(texture);
    Write<int32_t>(dim);
    Write<int32_t>(filter);
    Write<int32_t>(wrap);
    Write<int32_t>(anisoLevel);
    Write<uint8_t>(hasMipMaps);
    Write<int32_t>(colorSpace);
    Submit();
}

int GfxDeviceClient::RegisterConstantBuffer(int32_t nameID, int size)
{
    if (!m_Streaming)
        return m_RealDevice != nullptr ? m_RealDevice->RegisterConstantBuffer(nameID, size) : 0;
    WriteCommand(kGfxCmd_RegisterConstantBuffer);
    Write<int32_t>(nameID);
    Write<int32_t>(size);
    return 0;
}

void GfxDeviceClient::DisableLights(int startLight)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DisableLights);
        Write<int32_t>(startLight);
    }
    else
        CLIENT_REAL_CALL(DisableLights(startLight));
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light > 7)
        return;
    SetupVertexLight(light, data);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetLight);
        Write<int32_t>(light);
        Write(data);
    }
    else
        CLIENT_REAL_CALL(SetLight(light, data));
}

void GfxDeviceClient::SetAmbient(const Vector4f& ambient)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetAmbient);
        Write(ambient);
    }
    else
        CLIENT_REAL_CALL(SetAmbient(ambient));
}

void GfxDeviceClient::SetGlobalDepthBias(float factor, float units)
{
    GfxDevice::SetGlobalDepthBias(factor, units);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetGlobalDepthBias);
        Write<float>(factor);
        Write<float>(units);
    }
    else
        CLIENT_REAL_CALL(SetGlobalDepthBias(factor, units));
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return m_RealDevice != nullptr ? m_RealDevice->IsRenderTargetSizeSupported(width, height)
                                   : GfxDevice::IsRenderTargetSizeSupported(width, height);
}

RenderTextureFormat GfxDeviceClient::GetDefaultRTFormat() const
{
    return m_RealDevice != nullptr ? m_RealDevice->GetDefaultRTFormat() : GfxDevice::GetDefaultRTFormat();
}

RenderTextureFormat GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    return m_RealDevice != nullptr ? m_RealDevice->GetDefaultHDRRTFormat() : GfxDevice::GetDefaultHDRRTFormat();
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    if (m_RealDevice == nullptr)
        return nullptr;
    AcquireThreadOwnership();
    void* native = m_RealDevice->GetNativeGfxDevice();
    ReleaseThreadOwnership();
    return native;
}

void* GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    if (m_RealDevice == nullptr)
        return nullptr;
    AcquireThreadOwnership();
    void* native = m_RealDevice->GetNativeTexturePointer(texture);
    ReleaseThreadOwnership();
    return native;
}

void GfxDeviceClient::ReloadResources()
{
    if (m_RealDevice == nullptr)
        return;
    AcquireThreadOwnership();
    m_RealDevice->ReloadResources();
    ReleaseThreadOwnership();
}

void GfxDeviceClient::WriteName(uint32_t identifier, const void* object, uint32_t id, const char* name)
{
    WriteCommand(identifier);
    if (object != nullptr || identifier != kGfxCmd_SetTextureName)
        Write(object);
    else
        Write<uint32_t>(id);
    const uint32_t length = uint32_t(std::strlen(name != nullptr ? name : "")) + 1;
    Write<uint32_t>(length);
    WriteStreamBytes(*m_CurrentStream, name != nullptr ? name : "", length);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (m_Streaming)
        WriteName(kGfxCmd_SetTextureName, nullptr, uint32_t(texture), name);
    else
        CLIENT_REAL_CALL(SetTextureName(texture, name));
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (m_Streaming)
        WriteName(kGfxCmd_SetGpuProgramName, program, 0, name);
    else
        CLIENT_REAL_CALL(SetGpuProgramName(program, name));
}
