#pragma once
// Image filters of one camera (script components that post-process the rendered picture, run
// after opaque geometry or at the end) with the two temporaries they ping-pong between, and the
// blits that filters, command buffers and scripts copy textures with.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Material;
class RenderTexture;
class Texture;
struct RenderSurfaceBase;
struct Vector2f;
namespace Orvex
{
class Component;
}

// Runs one filter: source and destination may be null (null destination = back buffer).
typedef void (*ImageFilterCallback)(Orvex::Component* component, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    // Whose filter message runs; identity for removal.
    Orvex::Component* component = nullptr;
    ImageFilterCallback callback = nullptr;
    // Its output is low dynamic range.
    uint8_t transformsToLDR = 0;
    // Runs after opaque geometry instead of at the end.
    uint8_t afterOpaque = 0;
};

class ImageFilters
{
public:
    ImageFilters();
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Sorted by the component's index on its game object; among equal indices the newer last.
    void AddImageFilter(const ImageFilter& filter);
    // Every entry of that component and callback, from both stages.
    void RemoveImageFilter(Orvex::Component* component, ImageFilterCallback callback);

    // Borrows this frame's temporaries (nothing without filters unless forced).
    void Prepare(bool forceTextures, bool hdr, int antiAliasing);
    // One stage of the chain: the after-opaque filters or the final ones.
    void DoRender(RenderTexture* finalTarget, bool needsIntermediate, bool afterOpaque, bool rendersDirectly,
                  bool hdr);

    RenderTexture* GetFirstTexture() const { return m_FirstTexture; }
    RenderTexture* GetSecondTexture() const { return m_SecondTexture; }
    RenderTexture* GetResultTexture() const { return m_ResultTexture; }
    // The texture the camera renders its next portion of geometry into.
    RenderTexture* GetTargetTexture(bool needsIntermediate, bool forOpaquePart) const;

    const dynamic_array<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const dynamic_array<ImageFilter>& GetFilters() const { return m_Filters; }
    bool HasFilters() const { return !m_OpaqueFilters.empty() || !m_Filters.empty(); }

    // Plain copy; a null source grabs the screen (the current camera's rectangle) into dest.
    static void Blit(Texture* source, RenderTexture* dest);
    // pass -1: every pass; cubeFace -1: none.
    static void BlitMaterial(Texture* source, RenderTexture* dest, Material* material, int pass, bool setRenderTarget,
                             int cubeFace = -1);
    // offsets holds tapCount 2-component vectors, in source texels.
    static void BlitMultiTap(Texture* source, RenderTexture* dest, Material* material, int tapCount,
                             const Vector2f* offsets, int cubeFace = -1);

private:
    dynamic_array<ImageFilter> m_OpaqueFilters;
    dynamic_array<ImageFilter> m_Filters;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_ResultTexture = nullptr;
};

// A pooled temporary named "ImageEffects Temp" at the current camera's size (half of it when
// asked); null when the pool gives none.
RenderTexture* GetImageEffectTempTexture(bool withDepth, bool hdr, int antiAliasing, bool halfWidth,
                                         bool halfHeight);
// Makes dest current for a blit (null = back buffer); a texture that cannot be created is ignored.
void SetRenderTargetForBlit(RenderTexture* dest, uint32_t targetFlags, int cubeFace);
// The surfaces a blit into texture draws to; 0 when texture cannot be created.
int GetSurfacesForBlit(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth);
// The process-wide material of "Hidden/BlitCopy" (hide flags 61); null while that shader is missing.
Material* GetBlitCopyMaterial();

// The scripting entry points: they report a missing material or offsets, then blit.
void GraphicsBlit(Texture* source, RenderTexture* dest);
void GraphicsBlitMaterial(Texture* source, RenderTexture* dest, Material* material, int pass, bool setRenderTarget);
void GraphicsBlitMultiTap(Texture* source, RenderTexture* dest, Material* material, const Vector2f* offsets,
                          int offsetCount);
