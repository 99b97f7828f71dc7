#pragma once
// The graphics device over Metal. It keeps the engine's state on the CPU and turns it into Metal
// objects lazily: a render pass begins when something is drawn or cleared, pipeline and
// depth-stencil states come from caches at draw time, constants go through a ring of buffers.
#include <map>
#include <memory>
#include <set>
#include <string>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"
#include "Runtime/GfxDevice/metal/FixedFunctionKeyMetal.h"
#include "Runtime/GfxDevice/metal/MetalStateCaches.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationMetal.h"

class MetalShell;
class MTLBuffer;
class MTLCommandBuffer;
class MTLCommandQueue;
class MTLDevice;
class MTLRenderCommandEncoder;
class MTLRenderPipelineState;
class MTLTexture;
class GpuProgramMetal;
class FixedFunctionProgramsMetal;
struct RenderSurfaceMetal;
struct TextureRecordMetal;

// The texture combiners of fixed-function draws.
struct TextureCombinersMetal
{
    int stageCount;
    uint32_t colorCombiners[kFFMaxStages];
    uint32_t alphaCombiners[kFFMaxStages];
};

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    enum PassState
    {
        kPassPending = 0, // targets set, no encoder yet
        kPassOpen = 1,
        kPassEnded = 2,
    };
    enum
    {
        kStreamCount = 4,
        kTextureUnits = 32,
        kDefaultAttributeBufferIndex = 5,
    };

    // Null (and nothing changed) when the shell has no Metal device.
    static GfxDeviceMetal* Create(MetalShell& shell);
    GfxDeviceMetal(MetalShell& shell, std::shared_ptr<MTLDevice> device);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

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
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    bool GetUserBackfaceMode() const override { return m_UserBackface; }
    void SetForceCullMode(CullMode mode) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override;
    void SetGlobalDepthBias(float factor, float units) override;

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
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void SetShaderProperties(const ShaderPropertyBlock& properties) override;
    bool IsShaderActive(ShaderType stage) const override;
    void DestroySubProgram(Veltrace::SubProgram* subProgram) override;
    // The whole "metal_vs" / "metal_fs" text; its parameters come from the shader compiler.
    GpuProgram* CreateMetalProgram(const char* source, CreateGpuProgramOutput& output) override;
    DynamicVBO* CreateDynamicVBO() override;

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

    bool IsReadyForFrame() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    void FinishRendering() override;
    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) override;
    bool BeforeDrawCall() override;
    void ReloadResources() override;

    void SetTextureName(TextureID texture, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexturePointer(TextureID texture) override;

    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                       const Vector4f* texColors) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;

    // The shell's frame: opens the command buffer and binds the drawable's surfaces.
    void BeginShellFrame(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth);
    // Detaches the frame's command buffer for the shell to commit; its completion records the frame.
    std::shared_ptr<MTLCommandBuffer> EndShellFrame();
    const std::shared_ptr<MTLCommandBuffer>& GetCurrentCommandBuffer() const { return m_CommandBuffer; }
    void SetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth);
    // Ends the current pass and installs the setup as it stands.
    void SetRenderTargetsRaw(const GfxRenderTargetSetup& setup);
    // The final blit of a texture onto a surface of the shell.
    bool CreateBlitPipeline(RenderSurfaceMetal& target);
    void BlitToSurface(RenderSurfaceMetal& target, TextureID texture);

    // Textures named by ID.
    void RegisterNativeTexture(TextureID texture, std::shared_ptr<MTLTexture> native);
    void UnregisterNativeTexture(TextureID texture);
    TextureID RegisterSurfaceTexture(RenderSurfaceMetal& surface, std::shared_ptr<MTLTexture> native);
    void FreeSurfaceRecord(RenderSurfaceMetal* surface);
    // Sets texture and sampler on the encoder; false for an ID without a texture.
    bool BindTexture(int kind, int unit, int samplerUnit, TextureID texture);
    std::shared_ptr<MTLTexture> GetTexture(TextureID texture) const;

    // Fixed-function combiners from their words, until the shader language hands its own over.
    TextureCombinersHandle CreateTextureCombinersFromWords(int count, const uint32_t* colorWords,
                                                           const uint32_t* alphaWords);
    const FixedFunctionStateMetal& GetFixedFunctionState() const { return m_FixedFunction; }

    MTLDevice& GetMTLDevice() const { return *m_Device; }
    ConstantBufferRing& GetConstantRing() { return m_Ring; }
    MetalStateCaches& GetStateCaches() { return m_Caches; }
    FixedFunctionProgramsMetal& GetFixedFunctionPrograms() { return *m_FixedFunctionPrograms; }
    MTLRenderCommandEncoder* GetEncoder() const { return m_Encoder.get(); }
    PassState GetPassState() const { return m_PassState; }
    uint32_t GetFrameCounter() const { return m_Frames->currentFrame.load(); }
    uint32_t GetLastCompletedFrame() const { return m_Frames->lastCompletedFrame.load(); }
    int GetSkippedDrawCount() const { return m_SkippedDraws; }

private:
    friend class GpuProgramMetal;

    struct TargetFlags
    {
        uint8_t colorLoad[kMaxSupportedRenderTargets];
        uint8_t colorStore[kMaxSupportedRenderTargets];
        uint8_t depthLoad;
        uint8_t depthStore;
    };

    void EnsureCommandBuffer();
    // Marks all that an encoder holds as not yet set: raster, depth-stencil, textures, streams, pipeline.
    void ForgetEncoderState();
    void InstallTargets(const GfxRenderTargetSetup& setup);
    void BeginPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);
    void EndPass();
    void EnsurePass();
    void ApplyViewportAndScissor();
    void ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);
    void ApplyRasterState();
    void ApplyDepthStencilState();
    void RebindTextures();
    void WriteBuiltinMatrices();
    // A fresh ring layout with a block for each bound program's constant buffer.
    void ReserveProgramBlocks();
    bool PrepareFixedFunction(const ChannelAssigns& channels);
    void FillFixedFunctionUniforms();
    void UpdateWorldView() const;
    RenderSurfaceMetal* ColorSurface0() const;
    RenderSurfaceMetal* DepthSurface() const;
    // Reads no more than dataBytes: levels the data does not hold are left out, with an error.
    void UploadTexture(TextureID texture, int dimension, const uint8_t* data, size_t dataBytes, size_t sliceBytes,
                       int width, int height, int depth, TextureFormat format, int mipCount, int colorSpace);
    TextureRecordMetal* FindTexture(TextureID texture) const;
    void ReleaseTextureRecord(TextureID texture);
    void FillCaps();
    void PrepareReadback();
    void CommitAndWait();

    MetalShell& m_Shell;
    std::shared_ptr<MTLDevice> m_Device;
    std::shared_ptr<MTLCommandQueue> m_Queue;
    std::shared_ptr<MTLCommandBuffer> m_CommandBuffer;
    std::shared_ptr<MTLRenderCommandEncoder> m_Encoder;
    std::shared_ptr<MetalFrameCounters> m_Frames;
    uint32_t m_FrameAtBeginFrame;
    PassState m_PassState;

    GfxRenderTargetSetup m_Setup;
    TargetFlags m_TargetFlags;
    RenderSurfaceMetal* m_BackBufferColor;
    RenderSurfaceMetal* m_BackBufferDepth;
    RectInt m_Viewport;
    RectInt m_Scissor;

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Matrix4x4f m_DeviceProjection;
    mutable Matrix4x4f m_WorldView;
    Matrix4x4f m_ViewProjection;
    mutable uint32_t m_MatrixDirty;

    ConstantBufferRing m_Ring;
    MetalStateCaches m_Caches;
    VertexDeclarationCacheMetal m_Declarations;
    std::unique_ptr<FixedFunctionProgramsMetal> m_FixedFunctionPrograms;

    GpuProgramMetal* m_Programs[kShaderTypeCount];
    const GpuProgramParameters* m_ProgramParams[kShaderTypeCount];
    // What the current draw uses: the bound programs or the fixed-function ones.
    GpuProgramMetal* m_DrawPrograms[kShaderTypeCount];
    const GpuProgramParameters* m_DrawParams[kShaderTypeCount];
    // The ring's layout is the fixed-function one (or none), not the bound programs'.
    bool m_FixedFunctionLayout;
    int m_RenderTargetChanges;
    int m_FrameBatches;

    const DeviceBlendState* m_Blend;
    const DeviceRasterState* m_Raster;
    const DeviceDepthState* m_Depth;
    const DeviceStencilState* m_Stencil;
    int m_StencilRef;
    bool m_RasterDirty;
    bool m_DepthStencilDirty;

    TextureID m_BoundTextures[kShaderTypeCount][kTextureUnits];
    bool m_TexturesDirty;

    std::shared_ptr<MTLBuffer> m_StreamBuffers[kStreamCount];
    int64_t m_StreamOffsets[kStreamCount];
    std::shared_ptr<MTLRenderPipelineState> m_BoundPipeline;
    std::shared_ptr<MTLBuffer> m_DefaultAttributeBuffer;

    CullMode m_ForceCull;
    bool m_UserBackface;
    bool m_OddNegativeScale;
    bool m_Wireframe;

    FixedFunctionStateMetal m_FixedFunction;
    Vector4f m_MaterialAmbient, m_MaterialDiffuse, m_MaterialSpecular, m_MaterialEmission, m_MaterialShininess;
    Vector4f m_FFColor;
    Vector4f m_AlphaRef;
    GfxVertexLight m_Lights[kFFMaxLights];

    std::set<TextureID> m_OwnedTextures;
    int m_SkippedDraws;

    // The final blit.
    std::shared_ptr<MTLRenderPipelineState> m_BlitPipeline;
    uint32_t m_BlitFormat;
    std::shared_ptr<MTLBuffer> m_BlitVertices;
    std::shared_ptr<MTLBuffer> m_BlitIndices;
    std::shared_ptr<class MTLFunction> m_BlitVertexFunction;
    std::shared_ptr<class MTLFunction> m_BlitFragmentFunction;
    // The clear quad, per attachment formats.
    std::map<std::string, std::shared_ptr<MTLRenderPipelineState>> m_ClearPipelines;
    std::shared_ptr<class MTLFunction> m_ClearVertexFunction;
    std::shared_ptr<class MTLFunction> m_ClearFragmentFunction;
};

// The shell's entry points, on the one Metal device of the process.
GfxDeviceMetal* CreateGfxDeviceMetal(MetalShell& shell);
GfxDeviceMetal* GetMetalDevice();
void MetalBeginShellFrame(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth);
std::shared_ptr<MTLCommandBuffer> MetalEndShellFrame();
std::shared_ptr<MTLCommandBuffer> MetalCurrentCommandBuffer();
void MetalSetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth);
void MetalSetRenderTargetsRaw(const GfxRenderTargetSetup& setup);
bool MetalCreateBlitPipeline(RenderSurfaceMetal& target);
void MetalBlitToSurface(RenderSurfaceMetal& target, TextureID texture);
