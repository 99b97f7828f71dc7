#pragma once
// The threaded device as the main thread sees it: a whole GfxDevice that keeps the state
// callers read back and, while streaming, writes every operation into the command stream for
// the worker to perform on the real device; when not streaming it calls the real device.
// Resources come back at once as client records; the worker fills in their real objects.
#include <map>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/DeviceStateCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxRecordingContext.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

class CommandStreamBuffer;
class GfxDisplayList;
class ShaderPropertyLookup;
class ThreadedDisplayList;

class GfxDeviceClient : public GfxDevice
{
public:
    GfxDeviceClient(bool threaded, bool noWorker);
    ~GfxDeviceClient() override;

    // Takes over the device values the main thread reads and hands the device to the worker.
    void AttachRealDevice(GfxThreadableDevice* device);
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    bool IsThreaded() const { return m_Threaded; }
    bool IsStreaming() const { return m_Streaming; }
    bool IsRecordingDisplayList() const { return m_Recording; }
    CommandStreamBuffer* GetCurrentStream() const { return m_CurrentStream; }
    CommandStreamBuffer* GetMainStream() const { return m_MainStream; }
    GfxRecordingContext& GetCurrentContext() { return *m_CurrentContext; }
    uint32_t GetPresentsIssued() const { return m_PresentsIssued; }
    // Device-level content tracking of render surfaces (off by default).
    void SetTrackSurfaceContents(bool track) { m_TrackContents = track; }
    static int32_t GetSurfaceContents(const RenderSurfaceBase* surface);
    // Every bound surface, or one, forgets what it held.
    void ResetBoundSurfaceContents();
    void ResetSurfaceContents(RenderSurfaceBase* surface);

    void InvalidateState() override;
    void StoreDeviceSettingA(int value) override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void BlendBarrier() override;

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void RecordSetBlendState(const DeviceBlendState* state, const GfxPatchInfo* patchSources) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetStencilReference(int stencilRef) override;
    void StoreDeviceSettingB(int value) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    bool GetUserBackfaceMode() const override { return m_UserBackfaceMode; }
    void SetForceCullMode(CullMode mode) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() const override;
    const Matrix4x4f& GetWorldMatrix() const override;
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override;
    const Matrix4x4f& GetDeviceProjectionMatrix() const override;
    void SetLODFade(float value) override;
    void SetLightmapScaleOffset(const Vector4f& scaleOffset) override;
    void SetOddNegativeScale(bool negative) override;
    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordSetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                           const ColorRGBAf& emissive, float shininess, const GfxPatchInfo* patchSources) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void RecordSetColor(const ColorRGBAf& color, const GfxPatchInfo* patchSources) override;
    void SetColor(const ColorRGBAf& color) override;
    void RecordEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patchSources) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override;
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    RectInt GetScissorRect() const override;

    TextureCombinersHandle CreateTextureCombiners(int count, const Veltrace::TextureBinding* bindings,
                                                  const Veltrace::PropertySheet* properties) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const Veltrace::PropertySheet* properties) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void SetShaderProperties(const ShaderPropertyBlock& properties) override;
    void SetShadersMainThread(Veltrace::SubProgram* const programs[kShaderTypeCount],
                              const Veltrace::PropertySheet* properties) override;
    bool IsShaderActive(ShaderType stage) const override;
    void DestroySubProgram(Veltrace::SubProgram* subProgram) override;
    int RegisterConstantBuffer(int32_t nameID, int size) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const Vector4f& ambient) override;

    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data) override;
    void* BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                            const void* data) override;
    void* BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelAssigns& channels) override;
    void ScheduleBufferFillJobs(BufferFillJobFunc* job, GfxBufferFillRequest* requests, int count) override;
    void WaitBufferFillJob(uint32_t jobID) override;
    void WaitAllBufferFillJobs() override;
    void AddDrawCallStats(int primitives, int vertices, int drawItems) override;
    void AddBatchedDrawCallStats(int primitives, int vertices, int objects) override;
    void IncrementPassCount() override;
    void ReleaseSharedMeshData(ThreadSharedObject* data) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;

    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount) override;
    void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                   VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask,
                   bool flush) override;

    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, RenderTextureFormat format,
                                                uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderTargets(const GfxRenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    const GfxRenderTargetSetup& GetActiveRenderSurfaceSetup() const override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool load, bool store) override;

    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // Waits for the real device's answer.
    GfxTextureQueryResult QueryTexture(TextureID texture, const uint32_t arguments[5]) override;
    void UploadTextureData(TextureID texture, const uint32_t arguments[3], const uint8_t* data, uint32_t dataSize,
                           uint32_t uploadFlags) override;

    bool IsReadyForFrame() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentFrameForTarget(const GfxPresentTarget* target) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) override;
    bool BeforeDrawCall() override;
    void RestoreRenderTargetsAfterPlugin(int eventID) override;
    // The plugins are called on the thread that has the real device.
    void SendPluginEvent(int eventID) override;
    void DeviceEventHook(int value) override;
    void ForwardToDeviceModuleA(int value) override;
    void ForwardToDeviceModuleB(int value) override;
    void ForwardToDeviceModuleC(int value) override;

    void ResetStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    // Brings the render thread's statistics of the previous request to the main thread.
    void SynchronizeStats();
    void SetGlobalDepthBias(float factor, float units) override;

    void SetTextureName(TextureID texture, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void ReloadResources() override;
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexturePointer(TextureID texture) override;

    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgramHandle& program) override;
    void ResolveComputeProgramResources(ComputeProgramHandle program) override;
    void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers) override;
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers) override;
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID id) override;
    void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int* bindPoints) override;
    void BindComputeResources(unsigned textureCount, const TextureID* textures, const int* textureBindPoints,
                              unsigned bufferCount, const ComputeBufferID* buffers, const int* bufferBindPoints,
                              unsigned randomWriteCount, const ComputeBufferID* randomWriteTargets,
                              const int* randomWriteBindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset) override;
    bool SetActiveDisplay(int display) override;
    // The real device's answer as of its attachment or the last BeginFrame.
    int32_t QueryDeviceValue() const override;

    // Chunks are staged here and shipped to the real device's dynamic VBO.
    DynamicVBO* CreateDynamicVBO() override;
    // Batches are built on the main thread into the client's dynamic VBO; their counts go to the
    // device's statistics, which replace the client's at each synchronisation.
    void EndDynamicBatching(TransformType transformType) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels) override;
    void ImmediateEnd() override;
    // Made by the real device on its thread; the call waits for it.
    GpuProgram* CreateGpuProgram(const char* source, CreateGpuProgramOutput& output) override;

    // Writes a data block into the current stream in the form the worker's reader expects, then
    // submits.
    void WriteDataBlock(const void* data, uint32_t size, bool byPointer);

    virtual void BeginRecordingDisplayList();
    // False (and a null list) when the recording cannot be replayed; its rendering has
    // happened once either way. The caller owns one reference to a kept list.
    virtual bool EndRecordingDisplayList(GfxDisplayList*& outList, const ShaderPropertyLookup* properties);

    // What a called display list leaves behind on the device: its fog, shader flags and
    // setting B.
    void ApplyDisplayListState(int32_t fogState, const uint8_t* fogBytes, bool shadersSet, const bool* shaderActive,
                               int32_t settingB);

private:
    // The record for a state description, made on the real device the first time it is seen.
    template <class Record, class Desc, class Real>
    Record* CreateState(DeviceStateCache<Record, Desc>& cache, const Desc& desc, uint32_t command,
                        Real* (GfxDevice::*create)(const Desc&));

    void WriteCommand(uint32_t identifier);
    void Submit();
    // The shared update, begin-write, end-write and deletion of index and vertex buffer proxies.
    template <class Proxy>
    void WriteUpdateProxy(Proxy* proxy, GfxBufferUsage usage, int streamCount, size_t size, const void* data);
    template <class Proxy>
    void* BeginWriteProxy(Proxy* proxy, size_t offset, size_t size);
    template <class Proxy>
    void EndWriteProxy(Proxy* proxy, size_t bytesWritten);
    template <class Proxy>
    void DeleteProxy(Proxy* proxy);
    // A command the caller waits for the worker to answer. It goes into the main ring even
    // while a list is recorded (a recording is not run before it ends); false, with nothing
    // written, when no worker would answer: the caller then calls the real device itself.
    bool BeginAnsweredCommand(uint32_t identifier);
    // Submits, waits for the answer and returns to the stream that was being written.
    void EndAnsweredCommand();
    template <class T>
    void Write(const T& value);
    // Stream offset of the next byte written (recording only).
    uint32_t RecordingOffset() const;
    void RecordPatch(DisplayListPatchKind kind, const GfxPatchInfo& info, uint32_t offset);
    void WriteSetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                          const ColorRGBAf& emissive, float shininess, const GfxPatchInfo* patchSources);
    void WriteSetColor(const ColorRGBAf& color, const GfxPatchInfo* patchSources);
    void WriteEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patchSources);
    void WriteSetBlendState(const DeviceBlendState* state, float alphaRef, const GfxPatchInfo* patchSources);
    void WaitForReply();
    void SetSurfacesContents(int32_t contents, bool color, bool depth);
    RenderSurfaceBase* RealSurface(RenderSurfaceBase* surface, bool color) const;
    void UploadTexture(uint32_t identifier, const uint32_t* words, int wordCount, const uint8_t* data,
                       uint32_t dataSize, bool byPointer);
    void WriteName(uint32_t identifier, const void* object, uint32_t id, const char* name);
    // A command of one word, or the same operation on the real device when not streaming.
    void WriteIntCommand(uint32_t identifier, int value, void (GfxDevice::*operation)(int));
    void ReleaseRecordingResources();
    void ResetTransforms();

    GfxThreadableDevice* m_RealDevice;
    bool m_Threaded;
    CommandStreamBuffer* m_StreamBeforeAnswer;
    uint32_t m_CommandsSinceSubmit;
    bool m_Streaming;
    bool m_Recording;
    bool m_TrackContents;
    CommandStreamBuffer* m_CurrentStream;
    CommandStreamBuffer* m_MainStream;
    CommandStreamBuffer* m_RecordingStream;
    GfxRecordingContext m_Contexts[2];
    GfxRecordingContext* m_CurrentContext;

    DeviceStateCache<ClientDeviceBlendState, GfxBlendState> m_BlendStates;
    DeviceStateCache<ClientDeviceDepthState, GfxDepthState> m_DepthStates;
    DeviceStateCache<ClientDeviceStencilState, GfxStencilState> m_StencilStates;
    DeviceStateCache<ClientDeviceRasterState, GfxRasterState> m_RasterStates;
    ThreadedVertexDeclarationCache m_VertexDeclarations;
    GfxDeviceWorker* m_Worker;

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Matrix4x4f m_DeviceProjection;
    mutable Matrix4x4f m_WorldView;
    mutable bool m_WorldViewDirty;
    RectInt m_Viewport;
    RectInt m_ScissorRect;
    int32_t m_ScissorEnabled;
    GfxRenderTargetSetup m_ActiveTargets;
    int32_t m_ActiveWidth;
    int32_t m_ActiveHeight;
    int32_t m_BackBufferWidth;
    int32_t m_BackBufferHeight;
    ClientDeviceRenderSurface* m_BackBufferColorRecord;
    ClientDeviceRenderSurface* m_BackBufferDepthRecord;
    bool m_Wireframe;
    bool m_SRGBWrite;
    bool m_UserBackfaceMode;
    CullMode m_ForceCullMode;
    bool m_OddNegativeScale;
    bool m_InsideFrameClient;
    bool m_PresentPending;
    uint32_t m_PresentsIssued;
    uint32_t m_FencesIssued;
    int m_OwnershipCount;
    int32_t m_CachedDeviceValue;
};
