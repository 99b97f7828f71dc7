#pragma once
// A threadable device that logs every call it receives with its arguments, naming the objects
// it made by kind and creation order ("vb1", "surface2"), so that the calls the threaded
// device replays can be compared with the same calls made directly. Its buffers are memory.
#include <map>
#include <string>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"

class RecordingGfxDevice : public GfxDeviceNull
{
public:
    // The log outlives the device: the worker destroys its device with itself.
    explicit RecordingGfxDevice(std::vector<std::string>* log);
    ~RecordingGfxDevice() override;

    // Calls that only move the device between threads start with '~'.
    static std::vector<std::string> WithoutThreadCalls(const std::vector<std::string>& log);
    // The bytes of a buffer this device made.
    static const std::vector<uint8_t>& BufferBytes(const GfxBuffer* buffer);

    void InvalidateState() override;
    void StoreDeviceSettingA(int value) override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void BlendBarrier() override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetStencilReference(int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetForceCullMode(CullMode mode) override;
    void SetWireframe(bool wire) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void SetLODFade(float value) override;
    void SetLightmapScaleOffset(const Vector4f& scaleOffset) override;
    void SetOddNegativeScale(bool negative) override;
    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    void SetViewport(const RectInt& rect) override;
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void DestroySubProgram(Veltrace::SubProgram* subProgram) override;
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
    // The base form, through the custom index buffer, so both paths make the same calls.
    void DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount, const VertexStreamSource* streams,
                           int streamCount, GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                           VertexDeclaration* declaration, const ChannelAssigns& channels) override;
    void AddDrawCallStats(int primitives, int vertices, int drawItems) override;
    void IncrementPassCount() override;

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
    void DiscardContents(RenderSurfaceBase* surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;

    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, int colorSpace) override;
    void DeleteTexture(TextureID texture) override;
    // Answers (texture, last argument).
    GfxTextureQueryResult QueryTexture(TextureID texture, const uint32_t arguments[5]) override;
    void UploadTextureData(TextureID texture, const uint32_t arguments[3], const uint8_t* data, uint32_t dataSize,
                           uint32_t uploadFlags) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentFrameForTarget(const GfxPresentTarget* target) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    // Logs the event, then runs the plugins as every device does.
    void SendPluginEvent(int eventID) override;
    void DeviceEventHook(int value) override;
    void ForwardToDeviceModuleA(int value) override;
    void ForwardToDeviceModuleB(int value) override;
    void ForwardToDeviceModuleC(int value) override;
    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void OnClientAttached(int value) override;
    void ResetStats() override;
    void SetGlobalDepthBias(float factor, float units) override;

    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgramHandle& program) override;
    void DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;

    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;

    // Its chunks log what they were asked for and the bytes released into them.
    DynamicVBO* CreateDynamicVBO() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels) override;
    void ImmediateEnd() override;
    GpuProgram* CreateGpuProgram(const char* source, CreateGpuProgramOutput& output) override;

    // What IsValidState answers, and what HandleInvalidState makes of it.
    bool validState = true;
    // What QueryDeviceValue answers.
    int32_t deviceValue = 0;
    int32_t QueryDeviceValue() const override { return deviceValue; }
    bool recovers = true;
    // The last bytes handed to SetShadersThreadable per stage.
    std::vector<uint8_t> lastValues[kShaderTypeCount];

private:
    friend class RecordingDynamicVBO;
    void Log(const std::string& line);
    std::string Name(const void* object) const;
    std::string NameNew(const char* kind, const void* object);

    std::vector<std::string>* m_Log;
    std::map<const void*, std::string> m_Names;
    std::map<std::string, int> m_Counts;
    std::vector<VertexDeclaration*> m_Declarations;
    RenderSurfaceBase m_BackColor;
    RenderSurfaceBase m_BackDepth;
};

// Bytes as a short hash, for logging blocks.
std::string HashBytes(const void* data, size_t size);
