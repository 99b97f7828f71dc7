#pragma once
// The graphics device over OpenGL ES 2.0 and 3.x. Every GL call goes through the API layer
// and its state cache; render targets through the current context's framebuffer cache.
#include <map>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionGLES.h"

class FramebufferCacheGLES;
class ComputeGLES;
class GlslGpuProgramGLES;
struct TextureRecordGLES;
struct RenderSurfaceGLES;
struct RenderTargetSetupGLES;

// One native GL context's framebuffers and vertex array object.
struct ContextRecordGLES
{
    FramebufferCacheGLES* framebuffers = nullptr;
    uint32_t vertexArray = 0;
};

class ContextManagerGLES
{
public:
    ~ContextManagerGLES();
    // The record of the key, made on first activation; key 1 returns to the master record.
    ContextRecordGLES& Activate(uintptr_t key, ApiLayerGLES& api, DeviceStateGLES& state);
    ContextRecordGLES* GetCurrent() const { return m_Current; }
    ContextRecordGLES* GetMaster() const { return m_Master; }
    size_t GetCount() const { return m_Records.size(); }
    template <class F> void ForEach(F function)
    {
        for (auto& entry : m_Records)
            function(*entry.second);
    }

private:
    std::map<uintptr_t, ContextRecordGLES*> m_Records;
    uintptr_t m_CurrentKey = 0;
    ContextRecordGLES* m_Current = nullptr;
    uintptr_t m_MasterKey = 0;
    ContextRecordGLES* m_Master = nullptr;
};

// Uniform buffers by (name ID, size).
class ConstantBufferCacheGLES
{
public:
    ~ConstantBufferCacheGLES() { Clear(); }
    void Register(int32_t nameID, int size);
    int Find(int32_t nameID, int size, int binding);
    void Write(int index, int offset, const void* data, int size);
    void Upload(ApiLayerGLES& api);
    void ResetBindings();
    void Clear();
    size_t GetCount() const { return m_Keys.size(); }

private:
    struct Record
    {
        uint8_t* data;
        uint32_t buffer;
        int size;
        int16_t binding;
        bool dirty;
    };
    std::vector<uint32_t> m_Keys;
    std::vector<Record> m_Records;
};

class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Returns 1 on success; called once.
    int Init(int level, int requested);
    void ActivateContext(uintptr_t key);
    FramebufferCacheGLES& GetCurrentContext();
    // The platform's framebuffer and its surfaces (records the platform made, derived from
    // RenderSurfaceGLES) become the current context's default target and back buffer; a
    // null colour goes back to the placeholders. The platform keeps owning them.
    void SetPlatformDefaultTarget(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
    ApiLayerGLES& GetApi() { return m_Api; }
    DeviceStateGLES& GetState() { return m_State; }
    int GetContextLevel() const override;
    bool IsThreadable() const override;

    void InvalidateState() override;
    void BeforePluginRender() override;
    void AfterPluginRender() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void BlendBarrier() override;

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    // The alpha-test compare function of the next SetBlendState (0 none).
    void SetAlphaTestFunction(int function) { m_AlphaTestFunction = function; }
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetStencilReference(int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    bool GetUserBackfaceMode() const override { return m_UserBackface; }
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
    void SetOddNegativeScale(bool negative) override;

    void SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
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
    // The device's own form: the stages' combiner words and flags.
    TextureCombinersHandle CreateTextureCombinersGLES(int count, const FixedFunctionStageGLES* stages);
    // Stages of the shader system's records, evaluated against the sheet at each set.
    void SetTextureCombiners(TextureCombinersHandle combiners, const Veltrace::PropertySheet* properties) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                       const Vector4f* texColors) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void SetShaderProperties(const ShaderPropertyBlock& properties) override;
    GpuProgram* CreateGlslProgram(const char* source, CreateGpuProgramOutput& output) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;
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

    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size) override;
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer) override;
    void ClearRandomWriteTargets() override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgramHandle& program) override;
    // Resolves into the program's own tables; SetComputeUniforms' parameter indexes its values.
    void ResolveComputeProgramResources(ComputeProgramHandle program) override;
    void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers) override;
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers) override;
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferID id) override;
    void SetComputeUniforms(ComputeProgramHandle program, int parameter, size_t size, const void* data) override;
    void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int* bindPoints) override;
    // Textures bind 2D with their own sampling, read buffers without counters; a random write
    // with a negative bind point takes its ID as a texture to bind as image unit.
    void BindComputeResources(unsigned textureCount, const TextureID* textures, const int* textureBindPoints,
                              unsigned bufferCount, const ComputeBufferID* buffers, const int* bufferBindPoints,
                              unsigned randomWriteCount, const ComputeBufferID* randomWriteTargets,
                              const int* randomWriteBindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset) override;
    ComputeGLES& GetCompute() { return *m_Compute; }
    void BindComputeTextureUnit(int unit, uint32_t texture, int targetIndex, int samplerConfig)
    {
        BindTextureUnit(unit, texture, targetIndex, samplerConfig);
    }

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
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    const GfxRenderTargetSetup& GetActiveRenderSurfaceSetup() const override;
    void SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool load, bool store) override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;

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
    void RegisterNativeTexture(TextureID texture, uint32_t name);
    void UnregisterNativeTexture(TextureID texture);

    bool IsReadyForFrame() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) override;
    bool BeforeDrawCall() override;
    void RestoreRenderTargetsAfterPlugin(int eventID) override;
    void ReloadResources() override;
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override;
    void* GetNativeTexturePointer(TextureID texture) override;
    bool SetActiveDisplay(int display) override;
    DynamicVBO* CreateDynamicVBO() override;

    void SetTextureName(TextureID texture, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;

    // Built-in matrices are sent again before the next draw (a different program is bound).
    void InvalidateBuiltinMatrices() { m_MatrixDirty = 7; }
    const FixedFunctionStateGLES& GetFixedFunctionState() const { return m_FF; }
    const ColorRGBAf& GetCurrentColor() const { return m_FF.color; }
    ConstantBufferCacheGLES& GetConstantBuffers() { return m_ConstantBuffers; }

private:
    // The target as the back buffer and the active setup.
    void UseDefaultTarget(const RenderTargetSetupGLES& target);
    void BindTextureUnit(int unit, uint32_t texture, int targetIndex, int samplerConfig);
    void SetBuiltinMatrices();
    RenderSurfaceGLES* ColorTarget() const;
    RenderSurfaceGLES* DepthTarget() const;
    // The ID's record with a GL texture, ready to take new texels; null for an ID the map refuses.
    TextureRecordGLES* RecordForUpload(TextureID texture);

    ContextManagerGLES* m_Contexts = nullptr;
    ApiLayerGLES m_Api;
    DeviceStateGLES m_State;
    ConstantBufferCacheGLES m_ConstantBuffers;
    uint32_t m_Samplers[4] = {};
    dynamic_array<uint8_t> m_ProgramValues;
    ComputeGLES* m_Compute = nullptr;

    Matrix4x4f m_World, m_View, m_Projection, m_WorldView;
    int m_MatrixDirty = 7;
    bool m_UserBackface = false;
    bool m_OddNegativeScale = false;
    CullMode m_ForcedCull = kCullUnknown;
    int m_AlphaTestFunction = 0;
    RectInt m_Viewport;
    RectInt m_Scissor;
    bool m_ScissorEnabled = false;
    GfxRenderTargetSetup m_ActiveSetup;

    GlslGpuProgramGLES* m_Program = nullptr;
    const GpuProgramParameters* m_ProgramParams = nullptr;
    FixedFunctionProgramGLES* m_FFProgram = nullptr;
    FixedFunctionStateGLES m_FF;
    bool m_DrawHasVertexColor = false;
    bool m_Initialized = false;
};

// The one OpenGL ES device of the process, or null.
GfxDeviceGLES* GetCurrentGfxDeviceGLES();
// A new initialised device, or null. level 5 asks for the shell's level.
GfxDeviceGLES* CreateGfxDeviceGLES(int level);
