#pragma once
// The one abstract graphics device. Every draw, state change, buffer, texture, render surface,
// program and frame boundary of the engine goes through it. The base keeps the state common to
// every back end and implements what needs no back end; an operation a back end does not
// implement keeps the base behaviour: no effect, a null result, 0 or false.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "Runtime/Core/Jobs/JobFence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ChannelAssigns;
class GpuProgram;
class GpuProgramParameters;
class CreateGpuProgramOutput;
class GfxBuffer;
class IndexBuffer;
class VertexBuffer;
class VertexDeclaration;
class ThreadSharedObject;
class ImageReference;
class HandleAllocator;
class ShaderPropertyBlock;
class DynamicVBO;
struct ImmediateModeState;
struct DynamicBatchState;
struct VertexDataView;
struct RenderSurfaceBase;
struct RenderSurfaceDesc;
struct GfxRenderTargetSetup;
struct VertexChannelsLayout;
struct GPUSkinPoseBuffer;
struct GfxPatchInfo;
namespace Veltrace
{
class PropertySheet;
class SubProgram;
struct TextureBinding;
} // namespace Veltrace

typedef uint32_t ComputeBufferID;

enum ImmediateShapeType : int32_t
{
    kImmediateShapeCube = 0,
    kImmediateShapeSphere = 1,
};

// The two constant vertex streams that feed shader inputs a mesh lacks, 8 bytes a vertex.
enum DefaultVertexStream : int32_t
{
    kDefaultStreamZeroAndOnes = 0, // words 0 and -1: every channel but normal and tangent
    kDefaultStreamNormalTangent = 1, // bytes FF 00 00 00 00 00 FF 00: normal and tangent
    kDefaultStreamCount = 2,
};

// A sprite vertex as sprite batching reads it.
struct SpriteBatchVertex
{
    Vector3f position;
    float uv[2];
};

struct TextureCombinersHandle
{
    void* object = nullptr;
};
struct ComputeProgramHandle
{
    void* object = nullptr;
};
struct ConstantBufferHandle
{
    void* object = nullptr;
};

// The answer of the reserved two-word texture query.
struct GfxTextureQueryResult
{
    int32_t values[2] = {1, 1};
};

// Where a present goes when it is not the back buffer of the main display.
struct GfxPresentTarget
{
    int32_t display = 0;
    RectInt sourceRect = {};
    RectInt destinationRect = {};
};

// One buffer fill: the low 24 bits of jobID are the fill record's index; the write pointer
// (null when the lock failed) goes to *writePointer.
struct GfxBufferFillRequest
{
    uint32_t jobID;
    void** writePointer;
    VertexBuffer* buffer;
    size_t offset;
    size_t size;
    // Data the job owns (a skin job's record). Such a job also runs after a failed lock, with a
    // null write pointer, so that it can release what it holds.
    void* jobData = nullptr;
};
// A job function; it is called with the GfxBufferFillRequest.
typedef JobFunc BufferFillJobFunc;

class GfxDevice
{
public:
    GfxDevice();
    // A back end's destructor waits for the fill jobs and calls ReleaseBaseResources first:
    // once the base destructor runs, the back end's buffer operations are gone.
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forgets all cached device state.
    virtual void InvalidateState();
    virtual void BeforePluginRender();
    virtual void AfterPluginRender();
    virtual int GetContextLevel() const;
    virtual void StoreDeviceSettingA(int value);
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);
    virtual void BlendBarrier();

    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;
    virtual void RecordSetBlendState(const DeviceBlendState* state, const GfxPatchInfo* patchSources);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    // Only the reference: the current stencil state stays and takes it (kept for later when
    // the state tests nothing).
    virtual void SetStencilReference(int stencilRef) = 0;
    virtual void StoreDeviceSettingB(int value);
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual bool GetUserBackfaceMode() const = 0;
    virtual void SetForceCullMode(CullMode mode) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;

    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, TransformType type);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual const Matrix4x4f& GetWorldViewMatrix() const = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    virtual void SetLODFade(float value);
    virtual void SetLightmapScaleOffset(const Vector4f& scaleOffset);
    virtual void SetOddNegativeScale(bool negative) = 0;

    virtual void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial);
    virtual void RecordSetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                   const ColorRGBAf& emissive, float shininess, const GfxPatchInfo* patchSources);
    virtual void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                             const ColorRGBAf& emissive, float shininess);
    virtual void RecordSetColor(const ColorRGBAf& color, const GfxPatchInfo* patchSources);
    virtual void SetColor(const ColorRGBAf& color);
    virtual void RecordEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patchSources);
    virtual void EnableFog(const GfxFogParams& fog);
    virtual void DisableFog();

    virtual void SetViewport(const RectInt& rect) = 0;
    virtual RectInt GetViewport() const = 0;
    virtual void SetScissorRect(const RectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual RectInt GetScissorRect() const = 0;

    virtual TextureCombinersHandle CreateTextureCombiners(int count, const Veltrace::TextureBinding* bindings,
                                                          const Veltrace::PropertySheet* properties) = 0;
    virtual void DeleteTextureCombiners(TextureCombinersHandle& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle combiners, const Veltrace::PropertySheet* properties);
    virtual void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                            float mipBias) = 0;
    virtual void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                                  bool hasMipMaps, int colorSpace) = 0;
    virtual void SetShaderProperties(const ShaderPropertyBlock& properties) = 0;
    // The program of one variant's text; null when the device cannot take it.
    virtual GpuProgram* CreateGpuProgram(const char* source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(Veltrace::SubProgram* const programs[kShaderTypeCount],
                                      const Veltrace::PropertySheet* properties) = 0;
    virtual bool IsShaderActive(ShaderType stage) const = 0;
    virtual void DestroySubProgram(Veltrace::SubProgram* subProgram) = 0;
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual int RegisterConstantBuffer(int32_t nameID, int size);

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const Vector4f& ambient) = 0;

    virtual IndexBuffer* CreateIndexBuffer();
    virtual void UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data);
    virtual void* BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size);
    virtual void EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten);
    virtual void DeleteIndexBuffer(IndexBuffer* buffer);
    virtual VertexBuffer* CreateVertexBuffer();
    virtual void UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                                    const void* data);
    virtual void* BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size);
    virtual void EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten);
    virtual void DeleteVertexBuffer(VertexBuffer* buffer);
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout);
    virtual void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                             const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                             const ChannelAssigns& channels);
    virtual void DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount, const VertexStreamSource* streams,
                                   int streamCount, GfxPrimitiveType topology, uint32_t firstVertex,
                                   uint32_t vertexCount, VertexDeclaration* declaration, const ChannelAssigns& channels);
    virtual void ScheduleBufferFillJobs(BufferFillJobFunc* job, GfxBufferFillRequest* requests, int count);
    virtual void WaitBufferFillJob(uint32_t jobID);
    virtual void WaitAllBufferFillJobs();
    // CPU skin jobs are buffer fills: a descriptor is a fill request whose job data is the job
    // record, and its sync handle is the fill's job ID. The record starts with room for its
    // request, which the device keeps there while the job may read it.
    uint32_t AllocateSkinSyncHandle();
    void RunSkinJobs(BufferFillJobFunc* job, GfxBufferFillRequest* descriptors, int count);
    void ReleaseSkinSyncHandle(uint32_t handle);
    virtual void AddDrawCallStats(int primitives, int vertices, int drawItems);
    // Dynamic batching: one chunk of the dynamic VBO is filled with several small meshes moved
    // into world space and drawn with one call. channelMask selects the channels written, in
    // channel order with the source formats, stride bytes a vertex. Quads are batched as
    // triangles. Batches do not nest.
    virtual void BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t stride,
                                      VertexDeclaration* declaration, uint32_t maxVertices, uint32_t maxIndices,
                                      GfxPrimitiveType topology);
    // Appends vertices [firstVertex, firstVertex + vertexCount) of the mesh, moved by matrix, and
    // its indices; flags carry the vertex-transform bits. Returns the number of meshes batched.
    virtual int DynamicBatchMesh(const Matrix4x4f& matrix, const VertexDataView& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                 uint32_t flags);
    virtual void EndDynamicBatching(TransformType transformType);
    // Appends sprite vertices moved by matrix and tinted with color; the batch's mask says whether
    // a normal (0, 0, -1) and a tangent (1, 0, 0, -1) are written as well.
    virtual int DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteBatchVertex* vertices, uint32_t vertexCount,
                                   const uint16_t* indices, uint32_t indexCount, ColorRGBA32 color);
    // Appends vertices already laid out in the batch's stride and in world space (as the
    // skinning kernels write them), with indices offset by the vertices batched so far.
    virtual int DynamicBatchSubmeshIndices(const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                           uint32_t indexCount);
    virtual void AddBatchedDrawCallStats(int primitives, int vertices, int objects);
    virtual void IncrementPassCount();
    virtual void ReleaseSharedMeshData(ThreadSharedObject* data);
    virtual void ReleaseSharedTextureData(ThreadSharedObject* data);

    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer();
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer);
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount);
    virtual void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                           VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask,
                           bool flush);

    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                        TextureDimension dim, RenderTextureFormat format,
                                                        uint32_t flags) = 0;
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                        TextureDimension dim, int depthFormat, uint32_t flags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceBase* surface) = 0;
    virtual void SetRenderTargets(const GfxRenderTargetSetup& setup) = 0;
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    virtual void DiscardContents(RenderSurfaceBase* surface) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int index) const = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() const = 0;
    virtual const GfxRenderTargetSetup& GetActiveRenderSurfaceSetup() const = 0;
    virtual RenderSurfaceBase* GetBackBufferColorSurface();
    virtual RenderSurfaceBase* GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* surface);
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* surface);
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool load, bool store) = 0;

    // Process-wide and never reused.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    virtual void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                 int width, int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                 int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                        int y, int width, int height, TextureFormat format, int colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   TextureFormat format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, TextureFormat format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    // A reserved texture query: the texture and five argument words in, two words out.
    virtual GfxTextureQueryResult QueryTexture(TextureID texture, const uint32_t arguments[5]);
    // A reserved texture upload whose data block may be empty (dataSize 0, data null).
    virtual void UploadTextureData(TextureID texture, const uint32_t arguments[3], const uint8_t* data,
                                   uint32_t dataSize, uint32_t uploadFlags);

    virtual bool IsReadyForFrame() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // target null: the back buffer; the base presents the frame as PresentFrame does.
    virtual void PresentFrameForTarget(const GfxPresentTarget* target);
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState();
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence();
    virtual uint32_t GetNextCPUFence();
    virtual void WaitOnCPUFence(uint32_t fence);
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();

    // Immediate mode: vertices pushed one at a time. Only ImmediateVertex writes one; the other
    // calls set the attributes it takes. Calls outside Begin/End are ignored.
    virtual void ImmediateShape(float x, float y, float z, float size, ImmediateShapeType shape);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    // Units 0-3; any other unit changes nothing.
    virtual void ImmediateTexCoord(int unit, float x, float y, float z);
    // channels null: position, colour, normal and texture coordinates to their usual slots.
    virtual void ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels);
    virtual void ImmediateEnd();

    virtual bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) = 0;
    // False when the draw cannot go ahead.
    virtual bool BeforeDrawCall() = 0;
    virtual void RestoreRenderTargetsAfterPlugin(int eventID);
    // Calls every registered rendering plugin's event callback, each between
    // BeforePluginRender and AfterPluginRender.
    virtual void SendPluginEvent(int eventID);
    // A reserved device event with one argument; no back end acts on it.
    virtual void DeviceEventHook(int value);
    // To the optional device module when one is registered (GetDeviceModule); no module of
    // this program registers one.
    virtual void ForwardToDeviceModuleA(int value);
    virtual void ForwardToDeviceModuleB(int value);
    virtual void ForwardToDeviceModuleC(int value);

    virtual void ResetStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats();
    virtual void RestoreStats();
    virtual void SetGlobalDepthBias(float factor, float units);

    virtual void SetTextureName(TextureID texture, const char* name);
    virtual void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name);
    virtual void SetIndexBufferName(IndexBuffer* buffer, const char* name);
    virtual void SetVertexBufferName(VertexBuffer* buffer, const char* name);
    virtual void SetGpuProgramName(GpuProgram* program, const char* name);
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    virtual void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesOpenGLClipConventions,
                                                 bool invertY) const;
    virtual void ReloadResources() = 0;
    virtual RenderTextureFormat GetDefaultRTFormat() const;
    virtual RenderTextureFormat GetDefaultHDRRTFormat() const;
    virtual void* GetNativeGfxDevice();
    // What the texture-ID map holds for the ID (null when absent); a back end whose records wrap
    // the native texture answers the native handle instead.
    virtual void* GetNativeTexturePointer(TextureID texture);

    virtual ComputeBufferID CreateComputeBufferID();
    virtual void FreeComputeBufferID(ComputeBufferID id);
    virtual void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size);
    virtual void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size);
    virtual void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset);
    virtual void SetRandomWriteTargetTexture(int index, TextureID texture);
    virtual void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer);
    virtual void ClearRandomWriteTargets();
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size);
    virtual void DestroyComputeProgram(ComputeProgramHandle& program);
    virtual void ResolveComputeProgramResources(ComputeProgramHandle program);
    virtual void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers);
    virtual void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers);
    virtual void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags);
    virtual void DestroyComputeBuffer(ComputeBufferID id);
    virtual void SetComputeUniforms(ComputeProgramHandle program, int parameter, size_t size, const void* data);
    virtual void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                              const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                              const int* bindPoints);
    virtual void BindComputeResources(unsigned textureCount, const TextureID* textures, const int* textureBindPoints,
                                      unsigned bufferCount, const ComputeBufferID* buffers,
                                      const int* bufferBindPoints, unsigned randomWriteCount,
                                      const ComputeBufferID* randomWriteTargets, const int* randomWriteBindPoints);
    virtual void DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z);
    virtual void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount);
    virtual void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset);
    virtual bool SetActiveDisplay(int display);
    // A reserved device query; the threaded client answers it from a copy.
    virtual int32_t QueryDeviceValue() const;
    // The back end's dynamic VBO, made with new; never null. GetDynamicVBO creates it on first use.
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // The back ends' program builders: an OpenGL ES program from a GLSL text without its marker,
    // a Metal program from the whole text. Null where the device has none.
    virtual GpuProgram* CreateGlslProgram(const char* source, CreateGpuProgramOutput& output);
    virtual GpuProgram* CreateMetalProgram(const char* source, CreateGpuProgramOutput& output);

    // Base helpers for the back ends.
    void ReleaseBaseResources();
    DynamicVBO& GetDynamicVBO();
    // Deletes the dynamic VBO; the next GetDynamicVBO makes a new one.
    void ReleaseDynamicVBO();
    // The default stream, grown to hold at least vertexCount vertices (stride 8).
    VertexStreamSource GetDefaultVertexBuffer(DefaultVertexStream stream, uint32_t vertexCount);
    void LinkIndexBuffer(IndexBuffer* buffer);
    void UnlinkIndexBuffer(IndexBuffer* buffer);
    void LinkVertexBuffer(VertexBuffer* buffer);
    void UnlinkVertexBuffer(VertexBuffer* buffer);
    // Calls the function on every live buffer, first the most recently linked.
    void ForEachIndexBuffer(void (*function)(IndexBuffer*, void*), void* userData);
    void ForEachVertexBuffer(void (*function)(VertexBuffer*, void*), void* userData);
    static void ClearRenderTargetSetup(GfxRenderTargetSetup& setup);
    // Fills the light's built-in colour, position, spot direction and attenuation vectors.
    void SetupVertexLight(int light, const GfxVertexLight& data);
    // A fill-job ID for ScheduleBufferFillJobs; it stays valid until waited for.
    uint32_t AllocateBufferFillJobID();
    // Forgets a fill-job ID; false when it was not (or no longer) valid. A device that runs
    // the fills elsewhere waits for them itself.
    bool ReleaseBufferFillJobID(uint32_t jobID);
    void ReleaseAllBufferFillJobIDs();

    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    IndexBuffer* GetCustomIndexBuffer() const { return m_CustomIndexBuffer; }
    VertexBuffer* GetDefaultVertexStream(int index) const { return m_DefaultVertexStreams[index]; }
    float GetGlobalDepthBiasFactor() const { return m_GlobalDepthBias; }
    float GetGlobalDepthBiasUnits() const { return m_GlobalSlopeDepthBias; }
    int GetDeviceSettingA() const { return m_DeviceSettingA; }
    int GetDeviceSettingB() const { return m_DeviceSettingB; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }
    bool IsRecording() const { return m_IsRecording; }
    void SetIsRecording(bool recording) { m_IsRecording = recording; }
    bool AcceptsPreparedProgramValues() const { return m_AcceptsPreparedValues; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
    bool UsesOpenGLClipConventions() const { return m_UsesOpenGLClipConventions; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetClientMirroredValue() const { return m_ClientMirroredValue; }
    const BuiltinMatrixBinding* GetBuiltinMatrixBindings(ShaderType stage) const { return m_StageBindings[stage]; }
    void SetBuiltinMatrixBindings(ShaderType stage, const BuiltinMatrixBinding* bindings);

protected:
    struct BufferFillRecord
    {
        VertexBuffer* buffer = nullptr;
        size_t size = 0;
        JobFence fence;
    };

    void SetRenderer(GfxDeviceRenderer renderer) { m_Renderer = renderer; }
    void SetUsesOpenGLClipConventions(bool uses) { m_UsesOpenGLClipConventions = uses; }
    void SetAcceptsPreparedProgramValues(bool accepts) { m_AcceptsPreparedValues = accepts; }
    void SetUsesHalfTexelOffset(bool uses) { m_UsesHalfTexelOffset = uses; }
    void SetClientMirroredValue(int32_t value) { m_ClientMirroredValue = value; }
    void SetFogParams(const GfxFogParams& fog) { m_FogParams = fog; }
    GfxFogParams& GetWritableFogParams() { return m_FogParams; }

private:
    void ResetDeviceState();
    void FinishBufferFill(BufferFillRecord& record);

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    IndexBuffer* m_CustomIndexBuffer;
    VertexBuffer* m_DefaultVertexStreams[2];
    float m_GlobalDepthBias;
    float m_GlobalSlopeDepthBias;
    int32_t m_DeviceSettingA;
    int32_t m_DeviceSettingB;
    bool m_InsideFrame;
    bool m_IsRecording;
    bool m_AcceptsPreparedValues;
    bool m_InvertProjectionMatrix;
    bool m_CachedFlag;
    int32_t m_CachedValue;
    GfxDeviceRenderer m_Renderer;
    bool m_UsesOpenGLClipConventions;
    bool m_UsesHalfTexelOffset;
    int32_t m_ClientMirroredValue;
    RenderSurfaceBase* m_BackBufferColor;
    RenderSurfaceBase* m_BackBufferDepth;
    std::vector<BufferFillRecord> m_BufferFills;
    HandleAllocator* m_BufferFillIDs;
    GfxBuffer* m_IndexBufferList;
    GfxBuffer* m_VertexBufferList;
    BuiltinMatrixBinding m_DefaultBindings[kShaderInstanceMatCount];
    const BuiltinMatrixBinding* m_StageBindings[kShaderTypeCount];
    ImmediateModeState* m_Immediate;
    DynamicBatchState* m_Batch;
    DynamicVBO* m_DynamicVBO;
};

// The form of a device the threaded client can drive from its worker.
class GfxThreadableDevice : public GfxDevice
{
public:
    virtual void OnClientAttached(int value);
    virtual bool IsThreadable() const;
    virtual void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                               const Vector4f* texColors) = 0;
    // Programs per stage with the parameter buffers already prepared for them.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                      const GpuProgramParameters* const params[kShaderTypeCount],
                                      const uint8_t* const values[kShaderTypeCount]) = 0;

    void SetShadersMainThread(Veltrace::SubProgram* const programs[kShaderTypeCount],
                              const Veltrace::PropertySheet* properties) override;
};
