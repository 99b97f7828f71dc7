#pragma once
// The device of runs without graphics (-batchmode): it accepts every call, keeps the state a
// caller can read back, and draws nothing.
#include "Runtime/GfxDevice/DeviceStateCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"

class GfxDeviceNull : public GfxThreadableDevice
{
public:
    GfxDeviceNull();
    ~GfxDeviceNull() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;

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

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const Vector4f& ambient) override;

    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelAssigns& channels) override;
    // Nothing to copy indices into: the draw is counted as it would be drawn.
    void DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount, const VertexStreamSource* streams,
                           int streamCount, GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                           VertexDeclaration* declaration, const ChannelAssigns& channels) override;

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
    // Nothing was drawn, so there are no pixels to hand back.
    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) override;
    bool BeforeDrawCall() override;
    void ReloadResources() override;
    DynamicVBO* CreateDynamicVBO() override;

    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const GfxTextureBinding* bindings,
                                       const Vector4f* texColors) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;

    const DeviceBlendState* GetCurrentBlendState() const { return m_BlendState; }
    float GetAlphaRef() const { return m_AlphaRef; }
    const DeviceDepthState* GetCurrentDepthState() const { return m_DepthState; }
    const DeviceStencilState* GetCurrentStencilState() const { return m_StencilState; }
    int GetStencilRef() const { return m_StencilRef; }
    const DeviceRasterState* GetCurrentRasterState() const { return m_RasterState; }
    bool GetUserBackfaceMode() const override { return m_UserBackfaceMode; }
    CullMode GetForceCullMode() const { return m_ForceCullMode; }
    bool GetOddNegativeScale() const { return m_OddNegativeScale; }

private:
    DeviceStateCache<DeviceBlendState, GfxBlendState> m_BlendStates;
    DeviceStateCache<DeviceDepthState, GfxDepthState> m_DepthStates;
    DeviceStateCache<DeviceStencilState, GfxStencilState> m_StencilStates;
    DeviceStateCache<DeviceRasterState, GfxRasterState> m_RasterStates;
    const DeviceBlendState* m_BlendState;
    const DeviceDepthState* m_DepthState;
    const DeviceStencilState* m_StencilState;
    const DeviceRasterState* m_RasterState;
    float m_AlphaRef;
    int m_StencilRef;
    bool m_SRGBWrite;
    bool m_UserBackfaceMode;
    CullMode m_ForceCullMode;
    bool m_Wireframe;
    bool m_OddNegativeScale;

    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_WorldView;
    Matrix4x4f m_Projection;
    Matrix4x4f m_DeviceProjection;

    RectInt m_Viewport;
    RectInt m_Scissor;
    bool m_ScissorEnabled;

    GpuProgram* m_ActivePrograms[kShaderTypeCount];
    GfxRenderTargetSetup m_ActiveTargets;
};
