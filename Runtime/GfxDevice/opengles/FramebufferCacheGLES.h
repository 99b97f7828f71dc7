#pragma once
// Render surfaces on OpenGL ES and the per-context cache of framebuffer objects: one GL
// framebuffer per distinct combination of surfaces, the current and bound setups, viewport
// and scissor, load and discard actions.
#include <cstddef>
#include <cstdint>
#include <map>
#include "Runtime/GfxDevice/RenderSurface.h"

class ApiLayerGLES;
class DeviceStateGLES;
class GfxDevice;
class ImageReference;

enum RenderSurfaceFlagsGLES : uint32_t
{
    kSurfaceMipmapped = 0x02,
    kSurfaceSRGB = 0x04,
    kSurfaceShadowCompare = 0x08,
    kSurfaceDummy = 0x40,
    kSurfaceRegenerateMips = 0x80,
    kSurfacePlatformStorage = 0x400,
};

struct RenderSurfaceGLES : RenderSurfaceBase
{
    uint8_t discardOnLeave = 0;
    uint8_t dimension = 2; // 2, 3 or 4 (cube)
    uint8_t defaultFramebuffer = 0;
    uint8_t multisampleTexture = 0; // storage on GL_TEXTURE_2D_MULTISAMPLE
    uint32_t renderbuffer = 0;
    uint32_t internalFormat = 0;
    int32_t creationArgument = 0;
};

struct RenderTargetSetupGLES
{
    RenderSurfaceGLES* color[kMaxSupportedRenderTargets] = {};
    RenderSurfaceGLES* depth = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    int32_t cubeFace = -1;
    RectInt viewport;
    RectInt scissor;

    bool operator<(const RenderTargetSetupGLES& o) const;
    bool SameTargets(const RenderTargetSetupGLES& o) const { return !(*this < o) && !(o < *this); }
};

// Surfaces: depthKind 0 none, 1 16-bit, 2 with stencil.
RenderSurfaceGLES* CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, RenderTextureFormat format, uint32_t flags);
RenderSurfaceGLES* CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, int depthKind, uint32_t flags);
// The process-wide records of the platform's own framebuffer.
RenderSurfaceGLES* GetDefaultColorSurfaceGLES();
RenderSurfaceGLES* GetDefaultDepthSurfaceGLES();

class FramebufferCacheGLES
{
public:
    FramebufferCacheGLES(ApiLayerGLES& api, DeviceStateGLES& state);
    ~FramebufferCacheGLES();
    FramebufferCacheGLES(const FramebufferCacheGLES&) = delete;
    FramebufferCacheGLES& operator=(const FramebufferCacheGLES&) = delete;

    enum Which
    {
        kDefault = 0,
        kCurrent = 1,
        kActive = 2,
    };

    void SetRenderTargets(const RenderTargetSetupGLES& setup);
    void ActivateSetup(Which which);
    void PrepareForDraw();
    // flags: the engine's clear flags.
    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int stencil);
    void SetViewport(const RectInt& rect);
    void SetScissor(const RectInt& rect);
    void DiscardContents(RenderSurfaceGLES* surface);
    // The platform's framebuffer and its surfaces.
    void SetDefaultSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, uint32_t framebuffer);
    // The platform replaced the framebuffer behind the default surfaces (a null colour: took
    // it away, and the placeholders with framebuffer 0 stand in). The platform owns that
    // framebuffer, so the old entry is dropped, never deleted; setups on the old default
    // move to the new one. A null depth is the placeholder.
    void ReplaceDefaultSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, uint32_t framebuffer);
    void RegisterFramebuffer(const RenderTargetSetupGLES& setup, uint32_t name);
    // Detaches and deletes every framebuffer using the surface; switches away when current.
    void ForgetSurface(RenderSurfaceGLES* surface);
    bool CopyTargetToTexture(uint32_t texture, int x, int y, int width, int height);
    bool ReadPixels(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
    void ResolveInto(RenderSurfaceGLES* surface);
    // Forget every framebuffer (context resources rebuilt).
    void Clear();
    void MarkUnprepared() { m_Prepared = false; }
    void MarkCurrentLoadNotNeeded();

    const RenderTargetSetupGLES& GetCurrentSetup() const { return m_Current; }
    const RenderTargetSetupGLES& GetDefaultSetup() const { return m_Default; }
    uint32_t GetActiveFramebuffer() const { return m_ActiveFramebuffer; }
    const RectInt& GetViewport() const { return m_Current.viewport; }
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    bool IsPrepared() const { return m_Prepared; }

private:
    struct ResolvedReadGLES
    {
        uint32_t framebuffer = 0;
        uint32_t renderbuffer = 0;
    };
    // Binds the active target for reading, through a temporary single-sample copy when it is
    // multisampled (GL reads nothing from a multisampled framebuffer).
    void BindReadSource(ResolvedReadGLES& temporary);
    void ReleaseReadSource(ResolvedReadGLES& temporary);
    uint32_t FindOrCreateFramebuffer(const RenderTargetSetupGLES& setup);
    void Discard(const RenderTargetSetupGLES& setup, bool colors, bool depth);
    void ClearPlanes(uint32_t mask, const ColorRGBAf& color, float depth, int stencil);

    ApiLayerGLES& m_Api;
    DeviceStateGLES& m_State;
    std::map<RenderTargetSetupGLES, uint32_t> m_Framebuffers;
    RenderTargetSetupGLES m_Default;
    RenderTargetSetupGLES m_Current;
    RenderTargetSetupGLES m_Active;
    uint32_t m_DefaultFramebuffer = 0;
    uint32_t m_ActiveFramebuffer = 0;
    bool m_Prepared = false;
};
