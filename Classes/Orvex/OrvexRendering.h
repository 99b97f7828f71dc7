#pragma once
// A display's rendering surface: the on-screen colour storage behind the view's layer,
// optional off-screen and multisampled targets, depth and stencil, and the engine's
// render-surface handles over them; the steps that build, rebuild, resolve and present
// it; and the GL context operations around it. OpenGL ES only on this host (no Metal
// device draws here). Main thread.
#include <cstdint>
#include <memory>

class GLContext;
class GLLayer;
struct RenderSurfaceBase;

struct OrvexDisplaySurfaceBase
{
    RenderSurfaceBase* engineColorBuffer = nullptr;
    RenderSurfaceBase* engineDepthBuffer = nullptr;
    RenderSurfaceBase* systemColorBuffer = nullptr;
    RenderSurfaceBase* systemDepthBuffer = nullptr;
    // The CPU-readable texture cache: none on this host.
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    void* cvPixelBuffer = nullptr;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    uint32_t systemWidth = 0;
    uint32_t systemHeight = 0;
    int32_t sampleCount = 0;
    int32_t useTextureCache = 0;
    int32_t srgb = 0;
    int32_t noDepthAndStencil = 0;
    int32_t screenshotEnabled = 0;
    int32_t api = 0;
};

struct OrvexDisplaySurfaceGLES : OrvexDisplaySurfaceBase
{
    GLLayer* layer = nullptr;
    std::shared_ptr<GLContext> context;
    uint32_t systemFramebuffer = 0;
    uint32_t systemColorRenderbuffer = 0;
    uint32_t targetFramebuffer = 0;
    uint32_t targetColorRT = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

struct RenderingSurfaceParams
{
    int32_t sampleCount;
    int32_t renderWidth;
    int32_t renderHeight;
    int32_t srgb;
    int32_t noDepthAndStencil;
    int32_t useTextureCache;
};

enum
{
    kGLRGBA8 = 0x8058,
    kGLDepth24Stencil8 = 0x88F0,
    kGLDepthComponent24 = 0x81A6,
};

// Set once when graphics is initialised.
struct RenderingCapabilities
{
    bool discardSupported = false;
    bool multisampleSupported = false;
    bool packedDepthStencilSupported = false;
};
const RenderingCapabilities& GetRenderingCapabilities();
// Tests set the flags an OpenGL ES 2 driver would give.
void SetRenderingCapabilities(const RenderingCapabilities& capabilities);

// The capability flags (OpenGL ES 3: all three; OpenGL ES 2: each from its extension) and
// the video texture cache.
void InitRenderingGLES();
void InitMetalCapabilities();

void BuildSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void ReleaseSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void BuildTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void ReleaseTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void BuildDepthBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void ReleaseDepthBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void WireEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void ReleaseEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void BeginDisplayFrameGLES(OrvexDisplaySurfaceGLES* surface);
void EndDisplayFrameGLES(OrvexDisplaySurfaceGLES* surface);
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface);
void PresentSurfaceGLES(OrvexDisplaySurfaceGLES* surface);

// Contexts: with a master, its API and share group.
std::shared_ptr<GLContext> CreateContextSharingWith(const GLContext* master, int api);
void MakeContextCurrent(const std::shared_ptr<GLContext>& context);
std::shared_ptr<GLContext> CurrentContext();
void AttachLayerStorage(GLContext* context, GLLayer* layer);
void DetachLayerStorage(GLContext* context);

// Video and camera frames become textures of the main display's share group.
void InstallVideoTextureCacheGLES();

// Prints "OpenGLES error 0x%04X in %s:%i\n" for a pending GL error; the caller goes on.
void CheckGLESError(const char* file, int line);
