#include "Runtime/GfxDevice/GfxDevice.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/HandleAllocator.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobBatch.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/NextPowerOfTwo.h"
#include "Runtime/Core/Modules/IDeviceModule.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/GfxDevice/DynamicBatchState.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ImmediateModeState.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/RenderingPluginList.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
std::atomic<int32_t> gTextureIDCounter{0};
std::atomic<uint32_t> gComputeBufferIDCounter{0};

enum
{
    kBufferFillReserve = 128,
    kBufferFillBatchSize = 64,
    kFillJobIndexMask = 0x00FFFFFF,
};

const char kNoRecording[] = "GfxDevice does not support recording";
} // namespace

GfxDevice::GfxDevice()
    : m_CustomIndexBuffer(nullptr), m_DefaultVertexStreams{nullptr, nullptr}, m_GlobalDepthBias(0.0f),
      m_GlobalSlopeDepthBias(0.0f), m_DeviceSettingA(0), m_DeviceSettingB(0), m_Renderer(kGfxRendererNull),
      m_UsesOpenGLClipConventions(true), m_UsesHalfTexelOffset(false), m_BackBufferColor(nullptr),
      m_BackBufferDepth(nullptr), m_BufferFillIDs(new HandleAllocator(kMemGfxDevice)),
      m_IndexBufferList(new GfxBuffer), m_VertexBufferList(new GfxBuffer),
      m_Immediate(ORVEX_NEW(ImmediateModeState, kMemGfxDevice)(GetGraphicsCaps().useDynamicVBOForImmediate)),
      m_Batch(ORVEX_NEW(DynamicBatchState, kMemGfxDevice)()), m_DynamicVBO(nullptr)
{
    m_BufferFills.reserve(64);
    ResetDeviceState();
}

GfxDevice::~GfxDevice()
{
    WaitAllBufferFillJobs();
    // A back end that did not call ReleaseBaseResources leaves its buffers to its own teardown.
    ReleaseDynamicVBO();
    ORVEX_DELETE(m_Batch, kMemGfxDevice);
    ORVEX_DELETE(m_Immediate, kMemGfxDevice);
    delete m_IndexBufferList;
    delete m_VertexBufferList;
    delete m_BufferFillIDs;
}

void GfxDevice::ResetDeviceState()
{
    m_Stats.Reset();
    m_SavedStats.Reset();
    m_InsideFrame = false;
    m_IsRecording = false;
    m_AcceptsPreparedValues = false;
    m_InvertProjectionMatrix = false;
    m_CachedFlag = false;
    m_CachedValue = -1;
    m_ClientMirroredValue = 0;
    for (const BuiltinMatrixBinding*& stage : m_StageBindings)
        stage = m_DefaultBindings;
}

void GfxDevice::ReleaseBaseResources()
{
    // Here, not in the base destructor: deleting buffers needs the back end's operations.
    // A batch still open loses its chunk with the dynamic VBO.
    m_Batch->open = false;
    m_Batch->hasChunk = false;
    ReleaseDynamicVBO();
    ImmediateModeState& immediate = *m_Immediate;
    immediate.writePointer = nullptr;
    immediate.vertexCount = 0;
    if (immediate.vertexBuffer != nullptr)
    {
        DeleteVertexBuffer(immediate.vertexBuffer);
        immediate.vertexBuffer = nullptr;
    }
    if (immediate.quadIndexBuffer != nullptr)
    {
        DeleteIndexBuffer(immediate.quadIndexBuffer);
        immediate.quadIndexBuffer = nullptr;
    }
    if (m_CustomIndexBuffer != nullptr)
    {
        DeleteIndexBuffer(m_CustomIndexBuffer);
        m_CustomIndexBuffer = nullptr;
    }
    for (VertexBuffer*& stream : m_DefaultVertexStreams)
    {
        if (stream != nullptr)
        {
            DeleteVertexBuffer(stream);
            stream = nullptr;
        }
    }
}

void GfxDevice::InvalidateState()
{
    m_FogParams.mode = kFogUnknown;
    m_FogParams.color = ColorRGBAf(-1.0f, -1.0f, -1.0f, -1.0f);
    m_FogParams.start = -1.0f;
    m_FogParams.end = -1.0f;
    m_CachedFlag = false;
    m_CachedValue = -1;
    m_Immediate->ResetCurrentVertex();
}

DynamicVBO& GfxDevice::GetDynamicVBO()
{
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return *m_DynamicVBO;
}

void GfxDevice::ReleaseDynamicVBO()
{
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
}

VertexStreamSource GfxDevice::GetDefaultVertexBuffer(DefaultVertexStream stream, uint32_t vertexCount)
{
    VertexStreamSource result;
    result.stride = 8;
    if (stream < 0 || stream >= kDefaultStreamCount)
        return result;
    VertexBuffer*& buffer = m_DefaultVertexStreams[stream];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    if (buffer == nullptr)
        return result;
    const size_t needed = size_t(vertexCount > 1 ? vertexCount : 1) * 8;
    if (buffer->GetBufferSize() < needed)
    {
        static const uint8_t kPatterns[kDefaultStreamCount][8] = {{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
                                                                   {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00}};
        const size_t count = NextPowerOfTwo(vertexCount);
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        if (!bytes.resize_uninitialized(count * 8))
            return result;
        for (size_t i = 0; i < count; ++i)
            std::memcpy(bytes.data() + i * 8, kPatterns[stream], 8);
        UpdateVertexBuffer(buffer, kGfxBufferUsageStatic, 1, bytes.size(), bytes.data());
    }
    result.buffer = buffer;
    return result;
}

void GfxDevice::BeforePluginRender()
{
    InvalidateState();
}

void GfxDevice::AfterPluginRender()
{
    InvalidateState();
}

int GfxDevice::GetContextLevel() const
{
    return 0;
}

void GfxDevice::StoreDeviceSettingA(int value)
{
    m_DeviceSettingA = value;
}

void GfxDevice::StoreDeviceSettingB(int value)
{
    m_DeviceSettingB = value;
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinParamValues.GetWritableVectorParam(kShaderVecProjectionParams).x = enable ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatProj);
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::BlendBarrier()
{
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const GfxPatchInfo*)
{
    ErrorString(kNoRecording);
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, TransformType type)
{
    SetWorldMatrix(matrix);
    SetOddNegativeScale((type & OddNegativeScale) != 0);
}

void GfxDevice::SetLODFade(float value)
{
    float steps = std::floor(16.0f * value);
    float quantized = steps > 15.0f ? 0.9375f : steps * 0.0625f;
    m_BuiltinParamValues.SetVectorParam(kShaderVecLODFade, Vector4f(value, quantized, 0.0f, 0.0f));
}

void GfxDevice::SetLightmapScaleOffset(const Vector4f& scaleOffset)
{
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightmapST, scaleOffset);
    Matrix4x4f& matrix = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatLightmapMatrix);
    matrix.SetIdentity();
    matrix[0] = scaleOffset.x;
    matrix[5] = scaleOffset.y;
    matrix[12] = scaleOffset.z;
    matrix[13] = scaleOffset.w;
}

void GfxDevice::SetFixedFunctionLighting(bool, bool, int)
{
}

void GfxDevice::RecordSetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float,
                                  const GfxPatchInfo*)
{
    ErrorString(kNoRecording);
}

void GfxDevice::SetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float)
{
}

void GfxDevice::RecordSetColor(const ColorRGBAf&, const GfxPatchInfo*)
{
    ErrorString(kNoRecording);
}

void GfxDevice::SetColor(const ColorRGBAf&)
{
}

void GfxDevice::RecordEnableFog(const GfxFogParams&, const GfxPatchInfo*)
{
    ErrorString(kNoRecording);
}

void GfxDevice::EnableFog(const GfxFogParams&)
{
}

void GfxDevice::DisableFog()
{
}

void GfxDevice::SetTextureCombiners(TextureCombinersHandle, const Veltrace::PropertySheet*)
{
}

GpuProgram* GfxDevice::CreateGpuProgram(const char* source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromText(source, output);
}

GpuProgram* GfxDevice::CreateGlslProgram(const char*, CreateGpuProgramOutput&)
{
    return nullptr;
}

GpuProgram* GfxDevice::CreateMetalProgram(const char*, CreateGpuProgramOutput&)
{
    return nullptr;
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

int GfxDevice::RegisterConstantBuffer(int32_t, int)
{
    return 0;
}

IndexBuffer* GfxDevice::CreateIndexBuffer()
{
    return nullptr;
}

void GfxDevice::UpdateIndexBuffer(IndexBuffer*, GfxBufferUsage, size_t, const void*)
{
}

void* GfxDevice::BeginWriteIndices(IndexBuffer*, size_t, size_t)
{
    return nullptr;
}

void GfxDevice::EndWriteIndices(IndexBuffer*, size_t)
{
}

void GfxDevice::DeleteIndexBuffer(IndexBuffer*)
{
}

VertexBuffer* GfxDevice::CreateVertexBuffer()
{
    return nullptr;
}

void GfxDevice::UpdateVertexBuffer(VertexBuffer*, GfxBufferUsage, int, size_t, const void*)
{
}

void* GfxDevice::BeginWriteVertices(VertexBuffer*, size_t, size_t)
{
    return nullptr;
}

void GfxDevice::EndWriteVertices(VertexBuffer*, size_t)
{
}

void GfxDevice::DeleteVertexBuffer(VertexBuffer*)
{
}

VertexDeclaration* GfxDevice::GetVertexDeclaration(const VertexChannelsLayout&)
{
    return nullptr;
}

void GfxDevice::DrawBuffers(IndexBuffer*, const VertexStreamSource*, int, const DrawBuffersRange*, int,
                            VertexDeclaration*, const ChannelAssigns&)
{
}

void GfxDevice::DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount, const VertexStreamSource* streams,
                                  int streamCount, GfxPrimitiveType topology, uint32_t firstVertex,
                                  uint32_t vertexCount, VertexDeclaration* declaration, const ChannelAssigns& channels)
{
    if (m_CustomIndexBuffer == nullptr)
        m_CustomIndexBuffer = CreateIndexBuffer();
    const size_t byteCount = size_t(indexCount) * 2;
    const size_t needed = NextPowerOfTwo(byteCount);
    if (m_CustomIndexBuffer != nullptr && m_CustomIndexBuffer->GetBufferSize() < needed)
        UpdateIndexBuffer(m_CustomIndexBuffer, kGfxBufferUsageDynamic, needed, nullptr);
    if (m_CustomIndexBuffer == nullptr || m_CustomIndexBuffer->GetBufferSize() < needed)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Could not create custom index buffer of size %ld", long(needed));
        ErrorString(message);
        return;
    }
    void* destination = BeginWriteIndices(m_CustomIndexBuffer, 0, byteCount);
    if (destination == nullptr)
    {
        ErrorString("Failed to lock custom index buffer");
        return;
    }
    std::memcpy(destination, indices, byteCount);
    EndWriteIndices(m_CustomIndexBuffer, byteCount);

    DrawBuffersRange range;
    range.topology = topology;
    range.indexCount = indexCount;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    DrawBuffers(m_CustomIndexBuffer, streams, streamCount, &range, 1, declaration, channels);
}

uint32_t GfxDevice::AllocateBufferFillJobID()
{
    return m_BufferFillIDs->Allocate();
}

bool GfxDevice::ReleaseBufferFillJobID(uint32_t jobID)
{
    if (!m_BufferFillIDs->IsValid(jobID))
        return false;
    m_BufferFillIDs->Free(jobID);
    return true;
}

void GfxDevice::ReleaseAllBufferFillJobIDs()
{
    m_BufferFillIDs->FreeAll();
}

void GfxDevice::ScheduleBufferFillJobs(BufferFillJobFunc* job, GfxBufferFillRequest* requests, int count)
{
    if (m_BufferFills.capacity() < kBufferFillReserve)
        m_BufferFills.reserve(kBufferFillReserve);
    JobBatch batch(0, kBufferFillBatchSize);
    for (int i = 0; i < count; ++i)
    {
        GfxBufferFillRequest& request = requests[i];
        const uint32_t index = request.jobID & kFillJobIndexMask;
        if (m_BufferFills.size() < size_t(index) + 1)
            m_BufferFills.resize(size_t(index) + 1);
        BufferFillRecord& record = m_BufferFills[index];
        void* pointer = BeginWriteVertices(request.buffer, request.offset, request.size);
        if (request.writePointer != nullptr)
            *request.writePointer = pointer;
        // A job that ran over a failed lock would write through a null pointer; one that owns
        // data still runs, seeing the null pointer, to release it.
        if (pointer == nullptr)
        {
            if (request.jobData != nullptr)
                job(&request);
            continue;
        }
        record.buffer = request.buffer;
        record.size = request.size;
        batch.ScheduleJobDepends(record.fence, job, &request, JobFence());
    }
}

void GfxDevice::FinishBufferFill(BufferFillRecord& record)
{
    if (record.fence.group != nullptr)
        SyncFence(record.fence);
    if (record.buffer != nullptr)
        EndWriteVertices(record.buffer, record.size);
    record = BufferFillRecord();
}

void GfxDevice::WaitBufferFillJob(uint32_t jobID)
{
    if (!m_BufferFillIDs->IsValid(jobID))
        return;
    m_BufferFillIDs->Free(jobID);
    const uint32_t index = jobID & kFillJobIndexMask;
    if (index < m_BufferFills.size())
        FinishBufferFill(m_BufferFills[index]);
}

void GfxDevice::WaitAllBufferFillJobs()
{
    for (BufferFillRecord& record : m_BufferFills)
        FinishBufferFill(record);
    m_BufferFillIDs->FreeAll();
}

void GfxDevice::AddDrawCallStats(int primitives, int vertices, int drawItems)
{
    m_Stats.AddStaticBatch(primitives, vertices, drawItems);
}

void GfxDevice::AddBatchedDrawCallStats(int primitives, int vertices, int objects)
{
    m_Stats.AddDynamicBatch(primitives, vertices, objects);
}

void GfxDevice::IncrementPassCount()
{
    m_Stats.IncrementPassCount();
}

void GfxDevice::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemVertexData);
}

void GfxDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
}

GPUSkinPoseBuffer* GfxDevice::CreateGPUSkinPoseBuffer()
{
    return nullptr;
}

void GfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*)
{
}

void GfxDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int)
{
}

void GfxDevice::SkinOnGPU(const VertexStreamSource&, VertexBuffer*, GPUSkinPoseBuffer*, VertexBuffer*, int, int,
                          uint32_t, bool)
{
}

void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*)
{
}

RenderSurfaceBase* GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColor;
}

RenderSurfaceBase* GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepth;
}

void GfxDevice::SetBackBufferColorSurface(RenderSurfaceBase* surface)
{
    m_BackBufferColor = surface;
}

void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceBase* surface)
{
    m_BackBufferDepth = surface;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    const int maxSize = GetGraphicsCaps().maxRenderTextureSize;
    return width <= maxSize && height <= maxSize;
}

TextureID GfxDevice::CreateTextureID()
{
    return gTextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::FreeTextureID(TextureID)
{
}

void GfxDevice::PresentFrameForTarget(const GfxPresentTarget*)
{
    PresentFrame();
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

uint32_t GfxDevice::InsertCPUFence()
{
    return 0;
}

uint32_t GfxDevice::GetNextCPUFence()
{
    return 0;
}

void GfxDevice::WaitOnCPUFence(uint32_t)
{
}

void GfxDevice::AcquireThreadOwnership()
{
}

void GfxDevice::ReleaseThreadOwnership()
{
}

void GfxDevice::RestoreRenderTargetsAfterPlugin(int)
{
}

void GfxDevice::SendPluginEvent(int eventID)
{
    GetRenderingPluginList().ForEachEventCallback([this, eventID](RenderingPluginEventFunc callback) {
        BeforePluginRender();
        callback(eventID);
        AfterPluginRender();
    });
}

void GfxDevice::DeviceEventHook(int)
{
}

void GfxDevice::ForwardToDeviceModuleA(int value)
{
    if (IDeviceModule* module = GetDeviceModule())
        module->HandleA(value);
}

void GfxDevice::ForwardToDeviceModuleB(int value)
{
    if (IDeviceModule* module = GetDeviceModule())
        module->HandleB(value);
}

void GfxDevice::ForwardToDeviceModuleC(int value)
{
    if (IDeviceModule* module = GetDeviceModule())
        module->HandleC(value);
}

GfxTextureQueryResult GfxDevice::QueryTexture(TextureID, const uint32_t*)
{
    return GfxTextureQueryResult();
}

void GfxDevice::UploadTextureData(TextureID, const uint32_t*, const uint8_t*, uint32_t, uint32_t)
{
}

void GfxDevice::ResetStats()
{
    m_Stats.Reset();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.BeginFrame();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.EndFrame();
}

void GfxDevice::SaveStats()
{
    GfxDeviceStats::CopyCounters(m_SavedStats, m_Stats);
}

void GfxDevice::RestoreStats()
{
    GfxDeviceStats::CopyCounters(m_Stats, m_SavedStats);
}

void GfxDevice::SetGlobalDepthBias(float factor, float units)
{
    m_GlobalDepthBias = factor;
    m_GlobalSlopeDepthBias = units;
}

void GfxDevice::SetTextureName(TextureID, const char*)
{
}

void GfxDevice::SetRenderSurfaceName(RenderSurfaceBase*, const char*)
{
}

void GfxDevice::SetIndexBufferName(IndexBuffer*, const char*)
{
}

void GfxDevice::SetVertexBufferName(VertexBuffer*, const char*)
{
}

void GfxDevice::SetGpuProgramName(GpuProgram*, const char*)
{
}

int GfxDevice::GetCurrentTargetWidth() const
{
    return 0;
}

int GfxDevice::GetCurrentTargetHeight() const
{
    return 0;
}

void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesOpenGLClipConventions,
                                                bool invertY) const
{
    if (usesOpenGLClipConventions)
        return;
    if (invertY)
    {
        for (int column = 0; column < 4; ++column)
            matrix.Get(1, column) = -matrix.Get(1, column);
    }
    for (int column = 0; column < 4; ++column)
        matrix.Get(2, column) = 0.5f * matrix.Get(2, column) + 0.5f * matrix.Get(3, column);
}

RenderTextureFormat GfxDevice::GetDefaultRTFormat() const
{
    return RenderTextureFormat(0);
}

RenderTextureFormat GfxDevice::GetDefaultHDRRTFormat() const
{
    return RenderTextureFormat(2);
}

void* GfxDevice::GetNativeGfxDevice()
{
    return nullptr;
}

void* GfxDevice::GetNativeTexturePointer(TextureID texture)
{
    return TextureIdMap::Find(texture);
}

ComputeBufferID GfxDevice::CreateComputeBufferID()
{
    return gComputeBufferIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::FreeComputeBufferID(ComputeBufferID)
{
}

void GfxDevice::SetComputeBufferData(ComputeBufferID, const void*, size_t)
{
}

void GfxDevice::GetComputeBufferData(ComputeBufferID, void*, size_t)
{
}

void GfxDevice::CopyComputeBufferCount(ComputeBufferID, ComputeBufferID, uint32_t)
{
}

void GfxDevice::SetRandomWriteTargetTexture(int, TextureID)
{
}

void GfxDevice::SetRandomWriteTargetBuffer(int, ComputeBufferID)
{
}

void GfxDevice::ClearRandomWriteTargets()
{
}

ComputeProgramHandle GfxDevice::CreateComputeProgram(const uint8_t*, size_t)
{
    return ComputeProgramHandle();
}

void GfxDevice::DestroyComputeProgram(ComputeProgramHandle&)
{
}

void GfxDevice::ResolveComputeProgramResources(ComputeProgramHandle)
{
}

void GfxDevice::CreateComputeConstantBuffers(unsigned count, const uint32_t*, ConstantBufferHandle* outBuffers)
{
    for (unsigned i = 0; outBuffers != nullptr && i < count; ++i)
        outBuffers[i] = ConstantBufferHandle();
}

void GfxDevice::DestroyComputeConstantBuffers(unsigned, ConstantBufferHandle*)
{
}

void GfxDevice::CreateComputeBuffer(ComputeBufferID, size_t, size_t, uint32_t)
{
}

void GfxDevice::DestroyComputeBuffer(ComputeBufferID)
{
}

void GfxDevice::SetComputeUniforms(ComputeProgramHandle, int, size_t, const void*)
{
}

void GfxDevice::UpdateComputeConstantBuffers(unsigned, ConstantBufferHandle*, uint32_t, const uint8_t*,
                                             const uint32_t*, const uint32_t*, const int*)
{
}

void GfxDevice::BindComputeResources(unsigned, const TextureID*, const int*, unsigned, const ComputeBufferID*,
                                     const int*, unsigned, const ComputeBufferID*, const int*)
{
}

void GfxDevice::DispatchComputeProgram(ComputeProgramHandle, unsigned, unsigned, unsigned)
{
}

void GfxDevice::DrawNullGeometry(GfxPrimitiveType, int, int)
{
}

void GfxDevice::DrawNullGeometryIndirect(GfxPrimitiveType, ComputeBufferID, uint32_t)
{
}

bool GfxDevice::SetActiveDisplay(int)
{
    return false;
}

int32_t GfxDevice::QueryDeviceValue() const
{
    return 0;
}

void GfxDevice::LinkIndexBuffer(IndexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->InsertAfter(*m_IndexBufferList);
}

void GfxDevice::UnlinkIndexBuffer(IndexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->RemoveFromList();
}

void GfxDevice::LinkVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->InsertAfter(*m_VertexBufferList);
}

void GfxDevice::UnlinkVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->RemoveFromList();
}

void GfxDevice::ForEachIndexBuffer(void (*function)(IndexBuffer*, void*), void* userData)
{
    for (GfxBuffer* it = m_IndexBufferList->GetNextInList(); it != m_IndexBufferList;)
    {
        GfxBuffer* next = it->GetNextInList();
        function(static_cast<IndexBuffer*>(it), userData);
        it = next;
    }
}

void GfxDevice::ForEachVertexBuffer(void (*function)(VertexBuffer*, void*), void* userData)
{
    for (GfxBuffer* it = m_VertexBufferList->GetNextInList(); it != m_VertexBufferList;)
    {
        GfxBuffer* next = it->GetNextInList();
        function(static_cast<VertexBuffer*>(it), userData);
        it = next;
    }
}

void GfxDevice::ClearRenderTargetSetup(GfxRenderTargetSetup& setup)
{
    for (RenderSurfaceBase*& color : setup.color)
        color = nullptr;
    setup.depth = nullptr;
}

void GfxDevice::SetupVertexLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= 8)
        return;
    const Matrix4x4f& view = m_BuiltinParamValues.GetMatrixParam(kShaderMatView);
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightColor0 + light,
                                        Vector4f(data.color.r, data.color.g, data.color.b, data.color.a));
    if (data.type == kLightDirectional)
    {
        Vector3f direction = view.MultiplyVector3(data.position);
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light,
                                            Vector4f(-direction.x, -direction.y, -direction.z, 0.0f));
    }
    else
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light,
                                            Vector4f(view.MultiplyPoint3(data.position), 1.0f));
    }
    const float rangeSquared = data.range * data.range;
    if (data.spotAngle > 0.0f)
    {
        Vector3f direction = view.MultiplyVector3(data.direction);
        m_BuiltinParamValues.SetVectorParam(kShaderVecSpotDirection0 + light,
                                            Vector4f(-direction.x, -direction.y, -direction.z, 0.0f));
        const float radians = data.spotAngle * float(M_PI) / 180.0f;
        const float cosHalf = std::cos(radians * 0.5f);
        const float cosQuarter = std::cos(radians * 0.25f);
        const float difference = cosQuarter - cosHalf;
        const float k = difference != 0.0f ? 1.0f / difference : 1.0f;
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightAtten0 + light,
                                            Vector4f(cosHalf, k, data.attenuationFactor, rangeSquared));
    }
    else
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecSpotDirection0 + light, Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightAtten0 + light,
                                            Vector4f(-1.0f, 1.0f, data.attenuationFactor, rangeSquared));
    }
}

void GfxDevice::SetBuiltinMatrixBindings(ShaderType stage, const BuiltinMatrixBinding* bindings)
{
    m_StageBindings[stage] = bindings != nullptr ? bindings : m_DefaultBindings;
}

void GfxThreadableDevice::OnClientAttached(int)
{
}

bool GfxThreadableDevice::IsThreadable() const
{
    return true;
}

void GfxThreadableDevice::SetShadersMainThread(Veltrace::SubProgram* const[kShaderTypeCount],
                                               const Veltrace::PropertySheet*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
