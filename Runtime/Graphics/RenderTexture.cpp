#include "Runtime/Graphics/RenderTexture.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
// Surface flags the creation passes to the device.
enum : uint32_t
{
    kColorFlagMipMaps = 0x02,
    kColorFlagSRGB = 0x04,
    kDepthFlagShadowMap = 0x08,
    kColorFlagSwitch10 = 0x10,
    kDepthFlagSwitch20 = 0x20,
    kFlagNoStorage = 0x40,
    kColorFlagGenerateMips = 0x80,
    kColorFlagResolve = 0x200,
    kColorFlagSwitch400 = 0x400,
};

// Target setup flags.
enum : uint32_t
{
    kSetupDontLoadColor = 0x01,
    kSetupDontLoadDepth = 0x02,
    kSetupFlag08 = 0x08,
};

constexpr int kLoadActionDontCare = 2;

// The ring of every render texture; the sentinel exists before any object.
RenderTextureListNode gAllRenderTextures = {&gAllRenderTextures, &gAllRenderTextures, nullptr};
RenderTexture* gActiveRenderTexture = nullptr;

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

TextureDimension DeviceDimension(int dimension)
{
    return dimension == 4 ? kTexDimCUBE : dimension == 3 ? kTexDim3D : kTexDim2D;
}

bool IsValidColorFormat(int format)
{
    return format >= 0 && format < kRTFormatCount;
}

bool IsValidDepthFormat(int format)
{
    return format >= kDepthFormatNone && format <= kDepthFormat24;
}

RenderTextureFormat DefaultHDRFormat()
{
    GfxDevice* device = GetTextureDevice();
    return device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatDefaultHDR;
}
} // namespace

template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    int32_t colorFormat = m_ColorFormat;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(colorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    m_ColorFormat = RenderTextureFormat(colorFormat);
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(RenderTexture, &RenderTexture::InitializeClass, nullptr,
                                          &RenderTexture::CleanupClass)

void RenderTexture::InitializeClass()
{
    CallbackArray<GlobalCallback>& list = GetGraphicsDeviceHookLists().releaseRenderTextures;
    list.Unregister(&RenderTexture::ReleaseAll);
    list.Register(&RenderTexture::ReleaseAll);
}

void RenderTexture::CleanupClass()
{
    GetGraphicsDeviceHookLists().releaseRenderTextures.Unregister(&RenderTexture::ReleaseAll);
}

RenderTexture::RenderTexture(MemoryLabel label) : Texture(label)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    m_ListNode.texture = this;
    if (GfxDevice* device = GetTextureDevice())
        m_SecondaryTexID = device->CreateTextureID();
    UpdateTexelSize();
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::CleanupBeforeDelete()
{
    Release();
    UnlinkFromGlobalList();
    if (m_SecondaryTexID != 0)
    {
        TextureObjectMapErase(m_SecondaryTexID);
        if (GfxDevice* device = GetTextureDevice())
            device->FreeTextureID(m_SecondaryTexID);
        m_SecondaryTexID = 0;
    }
    Super::CleanupBeforeDelete();
}

void RenderTexture::Reset()
{
    Super::Reset();
    if (IsCreated())
        return;
    m_Width = m_Height = 256;
    m_AntiAliasing = 1;
    m_VolumeDepth = 1;
    m_ColorFormat = kRTFormatARGB32;
    m_DepthFormat = kDepthFormat24;
    m_Dimension = 2;
    m_MipMap = false;
    m_GenerateMips = true;
    m_SRGB = false;
    m_TextureSettings.Reset();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    UpdateTexelSize();
}

void RenderTexture::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    // Stored values index the device's format tables: out-of-range ones are refused here.
    if (!IsValidColorFormat(m_ColorFormat))
    {
        ErrorString("Invalid RenderTextureFormat!");
        m_ColorFormat = kRTFormatARGB32;
    }
    if (!IsValidDepthFormat(m_DepthFormat))
    {
        ErrorString("Invalid DepthBufferFormat!");
        m_DepthFormat = kDepthFormat24;
    }
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == 4)
        m_Height = m_Width;
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || IsDepthRenderTextureFormat(m_ColorFormat)) &&
        m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    LinkIntoGlobalList();
    UpdateTexelSize();
}

bool RenderTexture::ExtractImage(ImageReference&, int)
{
    return false;
}

int RenderTexture::GetMipMapCount() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
}

void RenderTexture::ApplySettings()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const RenderTextureFormat format = m_ColorFormat;
    if (IsHalfOrDepthRenderTextureFormat(format))
    {
        const bool filterable =
            IsDepthRenderTextureFormat(format) ? caps.hasDepthFormatFiltering : caps.hasHalfFormatFiltering;
        if (!filterable)
            m_TextureSettings.m_FilterMode = kTexFilterPoint;
    }
    if (IsDepthRenderTextureFormat(format) || m_DepthTextureUsed || m_ColorSwitch400)
        m_TextureSettings.m_Aniso = 0;
    // Settings of a texture the device has not made yet wait for its creation.
    if (!IsCreated())
        return;
    if (m_DepthTextureUsed)
        m_TextureSettings.Apply(m_SecondaryTexID, GetDimension(), false, 0);
    Super::ApplySettings();
}

bool RenderTexture::IsEnabled()
{
    return GetGraphicsCaps().hasRenderToTexture;
}

RenderTextureFormat RenderTexture::GetResolvedColorFormat() const
{
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return m_ColorFormat;
    if (m_ColorFormat == kRTFormatDefault)
        return device->GetDefaultRTFormat();
    if (m_ColorFormat == kRTFormatDefaultHDR)
        return device->GetDefaultHDRRTFormat();
    return m_ColorFormat;
}

bool RenderTexture::IsNativeDepth() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return (m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
           (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap);
}

size_t RenderTexture::ComputeMemorySize(RenderTextureFormat format, bool mipMapped, int samples) const
{
    const size_t pixels = size_t(std::max(m_Width, 0)) * size_t(std::max(m_Height, 0));
    size_t color = IsNativeDepth() ? 0 : size_t(GetRenderTextureFormatBytes(format)) * pixels;
    if (m_Dimension == 4)
        color *= 6;
    else if (m_Dimension == 3)
        color *= size_t(std::max(m_VolumeDepth, 1));
    if (mipMapped)
        color += color / 3;
    const size_t depth = pixels * size_t(GetDepthBufferFormatBytes(m_DepthFormat));
    return (color + depth) * size_t(std::max(samples, 1));
}

size_t RenderTexture::ComputeRuntimeMemorySize() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool mips = m_MipMap && caps.hasMipMappedRenderTextures;
    return ComputeMemorySize(GetResolvedColorFormat(), mips,
                             IsCreated() ? m_CreatedSamples : std::clamp(m_AntiAliasing, 1, 8));
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    if (IsCreated())
        return true;
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    DestroySurfaces();

    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", this);
        return false;
    }
    const bool cube = m_Dimension == 4;
    const bool volume = m_Dimension == 3;
    if (cube && (m_Width != m_Height || !IsPowerOfTwo(m_Width)))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                          this);
        return false;
    }
    if (!device->IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", this);
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", this);
            return false;
        }
        while (!device->IsRenderTargetSizeSupported(m_Width, m_Height))
        {
            const int width = std::max(m_Width / 2, 4), height = std::max(m_Height / 2, 4);
            // A device refusing even the smallest size would keep the loop going.
            if (width == m_Width && height == m_Height)
            {
                ErrorStringObject("RenderTexture.Create failed: requested size is too large.", this);
                return false;
            }
            m_Width = width;
            m_Height = height;
        }
    }
    if (!IsValidColorFormat(m_ColorFormat) || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", this);
        return false;
    }
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!powerOfTwo && caps.npotSupport == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", this);
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || IsDepthRenderTextureFormat(m_ColorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", this);
        return false;
    }
    if (volume && !(caps.has3DTextures && caps.hasRenderTo3D))
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", this);
        return false;
    }
    const bool nativeDepth = IsNativeDepth();
    if (nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                            "Changing to a 16 bit depth buffer.",
                            this);
        m_DepthFormat = kDepthFormat16;
    }
    const bool mips = m_MipMap && caps.hasMipMappedRenderTextures && !(cube && caps.buggyMipmappedCubemaps) &&
                      !(volume && caps.buggyMipmapped3DTextures) && powerOfTwo && m_AntiAliasing <= 1;
    const RenderTextureFormat format = GetResolvedColorFormat();

    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultiSample || m_Dimension != 2)
        samples = 1;
    const uint8_t colorMask =
        IsValidColorFormat(format)
            ? (m_SRGB ? caps.supportedColorSampleCountsSRGB[format] : caps.supportedColorSampleCounts[format])
            : 1;
    const uint8_t depthMask = caps.supportedDepthSampleCounts[m_DepthFormat];
    while (samples > 1 && ((colorMask & samples) == 0 || (depthMask & samples) == 0))
    {
        const bool last = samples <= 3;
        samples /= 2;
        if (last)
            break;
    }
    samples = std::max(samples, 1);

    TextureID colorTexture = 0, resolveTexture = 0, depthTexture = 0;
    m_DepthTextureUsed = false;
    if (nativeDepth)
        depthTexture = samples == 1 ? m_TexID : 0;
    else
    {
        if (samples == 1 || caps.hasMultiSampleAutoResolve)
            colorTexture = m_TexID;
        else
            resolveTexture = m_TexID;
        if (m_Dimension == 2 && samples == 1 && m_DepthFormat != kDepthFormatNone && caps.hasDepthTexturesFor2D &&
            !caps.forbidDepthTexturesFor2D)
        {
            depthTexture = m_SecondaryTexID;
            m_DepthTextureUsed = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mips)
        colorFlags |= kColorFlagMipMaps | (m_GenerateMips ? uint32_t(kColorFlagGenerateMips) : 0u);
    if (m_SRGB)
        colorFlags |= kColorFlagSRGB;
    if (m_ColorSwitch10)
        colorFlags |= kColorFlagSwitch10;
    if (m_ColorSwitch400)
        colorFlags |= kColorFlagSwitch400;
    if (nativeDepth || (samples == 1 && colorTexture == 0))
        colorFlags |= kFlagNoStorage;

    RenderSurfaceDesc desc;
    desc.width = m_Width;
    desc.height = m_Height;
    desc.depth = volume ? m_VolumeDepth : 1;
    desc.samples = samples;
    const TextureDimension dimension = DeviceDimension(m_Dimension);
    m_ColorHandle = device->CreateRenderColorSurface(colorTexture, desc, dimension, format, colorFlags);
    bool resolveMissing = false;
    if (samples > 1 && !caps.hasMultiSampleAutoResolve)
    {
        RenderSurfaceDesc single = desc;
        single.samples = 1;
        m_ResolvedColorHandle =
            device->CreateRenderColorSurface(resolveTexture, single, dimension, format, colorFlags | kColorFlagResolve);
        resolveMissing = m_ResolvedColorHandle == nullptr;
    }

    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kDepthFlagShadowMap;
    if (m_DepthSwitch20)
        depthFlags |= kDepthFlagSwitch20;
    if (depthTexture == 0 && m_DepthFormat == kDepthFormatNone)
        depthFlags |= kFlagNoStorage;
    m_DepthHandle = device->CreateRenderDepthSurface(depthTexture, desc, dimension, m_DepthFormat, depthFlags);

    if (m_ColorHandle == nullptr || m_DepthHandle == nullptr || resolveMissing)
    {
        ErrorStringObject("RenderTexture.Create failed", this);
        DestroySurfaces();
        return false;
    }
    m_CreatedSamples = samples;
    m_RuntimeMemorySize = ComputeMemorySize(format, mips, samples);
    device->GetFrameStats().ChangeRenderTextureBytes(int64_t(m_RuntimeMemorySize));
    TextureObjectMapInsert(m_TexID, this);
    if (m_DepthTextureUsed)
        TextureObjectMapInsert(m_SecondaryTexID, this);
    device->SetRenderSurfaceName(m_ColorHandle, GetName());
    device->SetRenderSurfaceName(m_DepthHandle, GetName());
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::Release()
{
    if (gActiveRenderTexture == this)
    {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!");
        gActiveRenderTexture = nullptr;
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    GfxDevice* device = GetTextureDevice();
    if (device != nullptr && m_RuntimeMemorySize != 0)
        device->GetFrameStats().ChangeRenderTextureBytes(-int64_t(m_RuntimeMemorySize));
    m_RuntimeMemorySize = 0;
    for (RenderSurfaceBase** surface : {&m_ColorHandle, &m_ResolvedColorHandle, &m_DepthHandle})
    {
        if (*surface != nullptr && device != nullptr)
            device->DestroyRenderSurface(*surface);
        *surface = nullptr;
    }
    if (m_DepthTextureUsed)
        TextureObjectMapErase(m_SecondaryTexID);
    m_DepthTextureUsed = false;
    m_CreatedSamples = 1;
}

void RenderTexture::DiscardContents(bool color, bool depth)
{
    if (!IsCreated())
        return;
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return;
    if (color)
    {
        if (m_ColorHandle != nullptr)
            device->DiscardContents(m_ColorHandle);
        if (m_ResolvedColorHandle != nullptr)
            device->DiscardContents(m_ResolvedColorHandle);
    }
    if (depth && m_DepthHandle != nullptr)
        device->DiscardContents(m_DepthHandle);
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (texture != nullptr)
    {
        texture->DiscardContents(color, depth);
        return;
    }
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return;
    if (color && device->GetBackBufferColorSurface() != nullptr)
        device->DiscardContents(device->GetBackBufferColorSurface());
    if (depth && device->GetBackBufferDepthSurface() != nullptr)
        device->DiscardContents(device->GetBackBufferDepthSurface());
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (texture != nullptr)
    {
        if (!texture->Create())
            return false;
        color = texture->m_ColorHandle;
        depth = texture->m_DepthHandle;
        if (!texture->HasMipMap())
            mipLevel = 0;
    }
    return SetActiveSurfaces(1, &color, depth, texture, mipLevel, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceBase** colorSurfaces, RenderSurfaceBase* depthSurface,
                                      RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return false;
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    RenderSurfaceBase* backDepth = device->GetBackBufferDepthSurface();
    GfxRenderTargetSetup setup;
    count = std::clamp(count, 1, int(kMaxSupportedRenderTargets));
    if (!IsEnabled())
    {
        count = 1;
        texture = nullptr;
        setup.color[0] = backColor;
        setup.depth = backDepth;
    }
    else
    {
        for (int i = 0; i < count; ++i)
            setup.color[i] = colorSurfaces != nullptr && colorSurfaces[i] != nullptr ? colorSurfaces[i] : backColor;
        setup.depth = depthSurface != nullptr ? depthSurface : backDepth;
    }
    setup.colorCount = count;

    // The device takes over the surfaces' one-shot load and store actions.
    if (flags & kRTActiveDontLoadColor)
        for (int i = 0; i < count; ++i)
            if (setup.color[i] != nullptr)
                setup.color[i]->loadAction = kLoadActionDontCare;
    if ((flags & kRTActiveDontLoadDepth) && setup.depth != nullptr)
        setup.depth->loadAction = kLoadActionDontCare;

    const bool backBuffer = setup.color[0] == backColor;
    if (backBuffer || texture == nullptr)
        setup.mipLevel = 0;
    else
        setup.mipLevel = std::clamp(mipLevel, 0, std::max(texture->GetMipMapCount() - 1, 0));
    setup.cubemapFace = face;
    setup.flags = ((flags & kRTActiveDontLoadColor) ? kSetupDontLoadColor : 0u) |
                  ((flags & kRTActiveDontLoadDepth) ? kSetupDontLoadDepth : 0u) |
                  ((flags & kRTActiveSetupFlag08) ? kSetupFlag08 : 0u);

    if (texture != nullptr && texture->GetDimension() == 3)
        return false;

    RenderTexture* previous = gActiveRenderTexture;
    if ((setup.color[0] != device->GetActiveRenderColorSurface(0) || (setup.flags & kSetupDontLoadDepth)) &&
        previous != nullptr && previous->m_CreatedSamples >= 2 && previous->m_ResolvedColorHandle != nullptr)
        device->ResolveColorSurface(previous->m_ColorHandle, previous->m_ResolvedColorHandle);

    device->SetRenderTargets(setup);
    gActiveRenderTexture = texture;

    if (!(flags & kRTActiveKeepViewport))
    {
        if (backBuffer)
            device->SetViewport(GetBackBufferViewportRect());
        else
        {
            const RenderSurfaceBase* first = setup.color[0] != nullptr ? setup.color[0] : setup.depth;
            RectInt viewport;
            if (first != nullptr)
            {
                viewport.width = first->width >> setup.mipLevel;
                viewport.height = first->height >> setup.mipLevel;
            }
            device->SetViewport(viewport);
        }
    }
    const bool flip = !backBuffer && (texture == nullptr || texture->m_FlipOnNonGL) &&
                      !device->UsesOpenGLClipConventions();
    device->SetInvertProjectionMatrix(flip);
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    return gActiveRenderTexture;
}

void RenderTexture::ClearActive()
{
    gActiveRenderTexture = nullptr;
}

void RenderTexture::ReleaseAll()
{
    SetActive(nullptr);
    for (RenderTextureListNode* node = gAllRenderTextures.next; node != &gAllRenderTextures; node = node->next)
        node->texture->Release();
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr || !Create())
        return;
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    RenderSurfaceBase* color = m_CreatedSamples > 1 && m_ResolvedColorHandle != nullptr ? m_ResolvedColorHandle
                                                                                        : m_ColorHandle;
    if (color == nullptr || width <= 0 || height <= 0)
        return;
    RectInt rect;
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    device->GrabIntoRenderTexture(color, m_DepthHandle, rect);
}

void RenderTexture::CorrectVerticalTexelSize(bool flipped)
{
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr || device->UsesOpenGLClipConventions())
        return;
    const float size = std::fabs(m_TexelSizeY);
    m_TexelSizeY = flipped ? size : -size;
}

void RenderTexture::SetGlobalShaderProperty(const char* propertyName)
{
    Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties;
    if (sheet == nullptr || propertyName == nullptr)
        return;
    const int32_t name = PropertyNameToIndex(propertyName);
    sheet->SetTextureByID(name, GetTextureID(), GetGLWidth(), GetGLHeight(), m_TexelSizeX, m_TexelSizeY, 1.0f, 1.0f);
    sheet->SetTextureScale(name, 1.0f, 1.0f);
    sheet->SetTextureOffset(name, 0.0f, 0.0f);
}

void RenderTexture::UpdateTexelSize()
{
    SetTexelSize(1.0f / float(std::max(m_Width, 1)), 1.0f / float(std::max(m_Height, 1)));
    SetUVScale(1.0f, 1.0f);
}

bool RenderTexture::RefuseWhenCreated(const char* message)
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, this);
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Can't resize already created RenderTexture"))
        return;
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Can't resize already created RenderTexture"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetVolumeDepth(int depth)
{
    if (RefuseWhenCreated("Can't resize already created RenderTexture"))
        return;
    m_VolumeDepth = depth;
}

void RenderTexture::SetDimension(int dimension)
{
    if (m_Dimension == dimension)
        return;
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", this);
        return;
    }
    if (m_AntiAliasing == samples)
        return;
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool value = mipMap && caps.hasMipMappedRenderTextures &&
                       !(m_Dimension == 4 && caps.buggyMipmappedCubemaps) &&
                       !(m_Dimension == 3 && caps.buggyMipmapped3DTextures);
    if (m_MipMap == value)
        return;
    if (RefuseWhenCreated("Setting mipmap mode of already render texture is not supported!"))
        return;
    m_MipMap = value;
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (m_GenerateMips == generate)
        return;
    if (RefuseWhenCreated("Can't change mipmap generation of already created RenderTexture"))
        return;
    if (m_MipMap && m_DepthFormat != kDepthFormatNone && !generate)
    {
        WarningStringObject("Mipmapped RenderTextures with manual mip generation can't have depth buffer", this);
        generate = true;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetSRGBReadWrite(bool srgb)
{
    if (RefuseWhenCreated("Can't change sRGB mode of already created RenderTexture"))
        return;
    m_SRGB = srgb && GetActiveColorSpace() == 1 && m_ColorFormat != DefaultHDRFormat();
}

void RenderTexture::SetDepthFormat(int depthFormat)
{
    if (RefuseWhenCreated("Can't change depth format of already created RenderTexture"))
        return;
    if (!IsValidDepthFormat(depthFormat))
    {
        ErrorString("Invalid DepthBufferFormat!");
        return;
    }
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetColorFormat(RenderTextureFormat format)
{
    if (RefuseWhenCreated("Can't change color format of already created RenderTexture"))
        return;
    if (format == kRTFormatDefault)
        if (GfxDevice* device = GetTextureDevice())
            format = device->GetDefaultRTFormat();
    if (!IsValidColorFormat(format))
    {
        ErrorString("Invalid RenderTextureFormat!");
        return;
    }
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format) || m_ColorSwitch400)
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::LinkIntoGlobalList()
{
    if (m_ListNode.next != nullptr)
        return;
    m_ListNode.prev = gAllRenderTextures.prev;
    m_ListNode.next = &gAllRenderTextures;
    gAllRenderTextures.prev->next = &m_ListNode;
    gAllRenderTextures.prev = &m_ListNode;
}

void RenderTexture::UnlinkFromGlobalList()
{
    if (m_ListNode.next == nullptr)
        return;
    m_ListNode.prev->next = m_ListNode.next;
    m_ListNode.next->prev = m_ListNode.prev;
    m_ListNode.prev = m_ListNode.next = nullptr;
}
