#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/Texture.h"

RecordingSurfaceDevice::RecordingSurfaceDevice()
{
    m_BackColor.width = m_BackDepth.width = 640;
    m_BackColor.height = m_BackDepth.height = 480;
    m_BackColor.backBuffer = m_BackDepth.backBuffer = true;
    m_BackDepth.colorSurface = false;
    SetBackBufferColorSurface(&m_BackColor);
    SetBackBufferDepthSurface(&m_BackDepth);
}

RecordingSurfaceDevice::~RecordingSurfaceDevice()
{
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
}

RenderSurfaceBase* RecordingSurfaceDevice::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                                    TextureDimension dim, RenderTextureFormat format,
                                                                    uint32_t flags)
{
    if (m_InDepth)
        return GfxDeviceNull::CreateRenderColorSurface(texture, desc, dim, format, flags);
    if (refuseColor)
        return nullptr;
    RenderSurfaceBase* surface = GfxDeviceNull::CreateRenderColorSurface(texture, desc, dim, format, flags);
    created.push_back({true, texture, desc.width, desc.height, desc.depth, desc.samples, int(dim), int(format),
                       flags, surface});
    return surface;
}

RenderSurfaceBase* RecordingSurfaceDevice::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                                    TextureDimension dim, int depthFormat,
                                                                    uint32_t flags)
{
    // The null device makes depth surfaces through its colour call.
    m_InDepth = true;
    RenderSurfaceBase* surface = GfxDeviceNull::CreateRenderDepthSurface(texture, desc, dim, depthFormat, flags);
    m_InDepth = false;
    created.push_back(
        {false, texture, desc.width, desc.height, desc.depth, desc.samples, int(dim), depthFormat, flags, surface});
    return surface;
}

void RecordingSurfaceDevice::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    destroyed.push_back(surface);
    GfxDeviceNull::DestroyRenderSurface(surface);
}

void RecordingSurfaceDevice::DiscardContents(RenderSurfaceBase* surface)
{
    discarded.push_back(surface);
}

void RecordingSurfaceDevice::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    resolved.emplace_back(source, destination);
}

void RecordingSurfaceDevice::GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, const RectInt& rect)
{
    grabs.push_back(rect);
}

void RecordingSurfaceDevice::SetViewport(const RectInt& rect)
{
    viewports.push_back(rect);
    GfxDeviceNull::SetViewport(rect);
}

void SetUpRenderTextureClasses()
{
    Object::InitializeAllClasses();
    Texture::InitializeClass();
    RenderTexture::InitializeClass();
}

void RenderTextureTest::SetUp()
{
    m_Caps = GetGraphicsCaps();
    m_Previous = ActiveGraphicsDeviceUnchecked();
    device = new RecordingSurfaceDevice();
    SetActiveGraphicsDevice(device);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = true;
    caps.maxRenderTextureSize = 4096;
    caps.npotSupport = 2;
    caps.hasRenderToCubemap = true;
    caps.has3DTextures = caps.hasRenderTo3D = true;
    caps.hasMipMappedRenderTextures = true;
    caps.buggyMipmappedCubemaps = caps.buggyMipmapped3DTextures = false;
    caps.hasMultiSample = true;
    caps.hasMultiSampleAutoResolve = false;
    caps.hasNativeDepthTexture = caps.hasNativeShadowMap = false;
    caps.hasDepthTexturesFor2D = caps.forbidDepthTexturesFor2D = false;
    caps.hasHalfFormatFiltering = caps.hasDepthFormatFiltering = false;
    for (int i = 0; i < GraphicsCaps::kRenderTextureFormatCount; ++i)
    {
        caps.supportsRenderTextureFormat[i] = 1;
        caps.supportedColorSampleCounts[i] = caps.supportedColorSampleCountsSRGB[i] = 1 | 2 | 4 | 8;
    }
    for (uint8_t& mask : caps.supportedDepthSampleCounts)
        mask = 1 | 2 | 4 | 8;
    SetRenderTextureCameraAccess(nullptr, nullptr);
}

void RenderTextureTest::TearDown()
{
    RenderTexture::ClearActive();
    for (RenderTexture* texture : m_Textures)
        DestroySingleObject(texture);
    m_Textures.clear();
    SetRenderTextureCameraAccess(nullptr, nullptr);
    SetActiveGraphicsDevice(m_Previous);
    delete device;
    device = nullptr;
    GetGraphicsCaps() = m_Caps;
}

RenderTexture& RenderTextureTest::NewRenderTexture(int width, int height)
{
    Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default);
    RenderTexture* texture = static_cast<RenderTexture*>(object);
    m_Textures.push_back(texture);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->AfterLoad(AfterLoadMode::Default);
    return *texture;
}

void RenderTextureTest::DestroyRenderTexture(RenderTexture& texture)
{
    auto found = std::find(m_Textures.begin(), m_Textures.end(), &texture);
    if (found != m_Textures.end())
        m_Textures.erase(found);
    DestroySingleObject(&texture);
}

std::vector<RecordedSurface> RenderTextureTest::TakeCreated()
{
    std::vector<RecordedSurface> taken;
    taken.swap(device->created);
    return taken;
}
