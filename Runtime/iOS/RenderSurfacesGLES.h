#pragma once
// The engine's side of the shell's rendering surfaces on OpenGL ES: engine render-surface
// records over the shell's GL textures and renderbuffers, the framebuffer each colour and
// depth pair belongs to, the main render targets, the per-frame start and end, the
// back-buffer blit and the smaller calls the surfaces and the view make.
#include <cstdint>

struct RenderSurfaceBase;

// Width, height, depth (1), sample count, and a last field that is always 1.
struct OrvexSurfaceDescription
{
    uint32_t width;
    uint32_t height;
    uint32_t depth;
    uint32_t samples;
    uint32_t last;
};

// The engine's record of a surface the shell made; storage names are 0 when absent.
struct ShellRenderSurfaceGLES;

// Creates (surface null) or updates the record over a texture or renderbuffer.
RenderSurfaceBase* CreateColorOrDepthSurfaceGLES(RenderSurfaceBase* surface, bool color, uint32_t texture,
                                                 uint32_t renderbuffer, uint32_t format,
                                                 const OrvexSurfaceDescription& description);
// The texture a multisampled colour surface is resolved into (0: none); the back-buffer
// blit reads it.
void SetSurfaceResolveTexture(RenderSurfaceBase* surface, uint32_t texture);
// A record without native storage.
RenderSurfaceBase* CreateDummySurface(RenderSurfaceBase* surface, bool color, const OrvexSurfaceDescription& description);
// Null does nothing.
void DestroySurface(RenderSurfaceBase* surface);
// The GL names behind a record (0 for none or a null record).
uint32_t GetSurfaceTexture(const RenderSurfaceBase* surface);
uint32_t GetSurfaceRenderbuffer(const RenderSurfaceBase* surface);
bool IsDummySurface(const RenderSurfaceBase* surface);

void AttachSurfacesToFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// The framebuffer a colour surface was attached to; 0 when none.
uint32_t FramebufferOfSurface(const RenderSurfaceBase* color);
void SetMainRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void StartShellFrame(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void EndShellFrame();
void PrepareScreenshotTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Draws the engine colour surface scaled over the system colour and depth surfaces.
void BlitToBackBuffer(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth);
void DetachCamerasFromSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void RequestRenderingResolution(unsigned width, unsigned height);
// kind 0: drawing, 1: reading.
void BindFramebufferForShell(int kind, uint32_t framebuffer);
bool HasGLESExtension(const char* name);
void FinishRenderingForShell();
