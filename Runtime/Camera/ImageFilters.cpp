#include "Runtime/Camera/ImageFilters.h"
#include <cstdarg>
#include <cstdio>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

using Orvex::Component;

namespace
{
constexpr int kHiddenFlags = 61;
// The usage marker of textures whose data is smaller than what was uploaded.
constexpr int kUsageModeUploadedLarger = 6;

// What the running chain redirects blits by; saved and restored around every chain run.
struct BlitRedirect
{
    uint8_t filterRunning = 0;
    RenderTexture* chainFirstTexture = nullptr;
    RenderTexture* chainFinalTarget = nullptr;
};
BlitRedirect gRedirect;

InstanceID gBlitCopyMaterial = 0;
FastPropertyName gMainTexName;
bool gStaticsRegistered = false;

void CleanupImageFilterStatics(void*)
{
    gBlitCopyMaterial = 0;
    gStaticsRegistered = false;
}

void RegisterImageFilterStatics()
{
    if (gStaticsRegistered)
        return;
    gStaticsRegistered = true;
    RegisterStaticInitCleanup(nullptr, CleanupImageFilterStatics, 0, nullptr);
}

// Runs at static initialisation, as the property name does.
struct ImageFilterStaticsInit
{
    ImageFilterStaticsInit() { gMainTexName.Init("_MainTex"); }
} gImageFilterStaticsInit;

bool RenderTexturesUsable()
{
    return GetGraphicsCaps().hasRenderToTexture && RenderTexture::IsEnabled();
}

int ComponentIndex(const Component* component)
{
    if (component == nullptr)
        return -1;
    const Orvex::GameObject* gameObject = component->GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetComponentIndex(component) : -1;
}

void InsertSorted(dynamic_array<ImageFilter>& filters, const ImageFilter& filter)
{
    const int index = ComponentIndex(filter.component);
    size_t position = 0;
    for (size_t i = filters.size(); i > 0; --i)
        if (ComponentIndex(filters[i - 1].component) <= index)
        {
            position = i;
            break;
        }
    filters.push_back(filter);
    for (size_t i = filters.size() - 1; i > position; --i)
        filters[i] = filters[i - 1];
    filters[position] = filter;
}

void RemoveMatching(dynamic_array<ImageFilter>& filters, Component* component, ImageFilterCallback callback)
{
    size_t kept = 0;
    for (size_t i = 0; i < filters.size(); ++i)
        if (filters[i].component != component || filters[i].callback != callback)
            filters[kept++] = filters[i];
    while (filters.size() > kept)
        filters.pop_back();
}

void ReleaseTemp(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->ReleaseTempBuffer(texture);
}

// Gives a chain temporary back; the filters' field that named it names the replacement.
void ReturnTemp(RenderTexture* texture, RenderTexture* replacement, RenderTexture*& first, RenderTexture*& second)
{
    ReleaseTemp(texture);
    if (texture == first)
        first = replacement;
    if (texture == second)
        second = replacement;
}

// The source's flip and the share of its uploaded size that holds data.
void SourceParameters(Texture* source, bool& flip, float& uScale, float& vScale)
{
    flip = false;
    uScale = vScale = 1.0f;
    if (source == nullptr)
        return;
    flip = source->GetTexelSizeY() < 0.0f;
    if (source->GetUsageMode() == kUsageModeUploadedLarger && source->GetGLWidth() > 0 && source->GetGLHeight() > 0)
    {
        uScale = float(source->GetDataWidth()) / float(source->GetGLWidth());
        vScale = float(source->GetDataHeight()) / float(source->GetGLHeight());
    }
}

bool ActiveTextureMultisampled()
{
    RenderTexture* active = RenderTexture::GetActive();
    return active != nullptr && active->GetAntiAliasing() > 1;
}

// Sets "_MainTex" to the source for one blit and clears it after.
class MainTextureScope
{
public:
    MainTextureScope(Material& material, Texture* source) : m_Material(material)
    {
        if (source != nullptr && material.HasProperty(gMainTexName.index))
        {
            material.SetTexture(gMainTexName.index, source);
            m_Set = true;
        }
    }
    ~MainTextureScope()
    {
        if (m_Set)
            m_Material.SetTexture(gMainTexName.index, nullptr);
    }
    MainTextureScope(const MainTextureScope&) = delete;
    MainTextureScope& operator=(const MainTextureScope&) = delete;

private:
    Material& m_Material;
    bool m_Set = false;
};

void FormatAndLog(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormatAndLog(int mode, const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    DebugLogMessage(text, 0, __FILE__, __LINE__, mode);
}
} // namespace

ImageFilters::ImageFilters() : m_OpaqueFilters(kMemDynamicArray), m_Filters(kMemDynamicArray) {}

ImageFilters::~ImageFilters()
{
    // A render cut short leaves its temporaries with the filters.
    ReleaseTemp(m_FirstTexture);
    ReleaseTemp(m_SecondTexture);
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    InsertSorted(filter.afterOpaque ? m_OpaqueFilters : m_Filters, filter);
}

void ImageFilters::RemoveImageFilter(Component* component, ImageFilterCallback callback)
{
    RemoveMatching(m_OpaqueFilters, component, callback);
    RemoveMatching(m_Filters, component, callback);
}

RenderTexture* ImageFilters::GetTargetTexture(bool needsIntermediate, bool forOpaquePart) const
{
    if (m_OpaqueFilters.empty() || (m_Filters.empty() && !needsIntermediate) || (forOpaquePart && !needsIntermediate))
        return m_FirstTexture;
    return m_SecondTexture;
}

RenderTexture* GetImageEffectTempTexture(bool withDepth, bool hdr, int antiAliasing, bool halfWidth, bool halfHeight)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (pool == nullptr)
        return nullptr;
    RenderTextureFormat format = hdr ? kRTFormatDefaultHDR : kRTFormatDefault;
    if (device != nullptr)
        format = hdr ? device->GetDefaultHDRRTFormat() : device->GetDefaultRTFormat();
    RenderTexture* texture = pool->GetTempBuffer(halfWidth ? -2 : -1, halfHeight ? -2 : -1,
                                                 withDepth ? kDepthFormat24 : kDepthFormatNone, format, 0,
                                                 kTempBufferReadWriteDefault, antiAliasing);
    if (texture == nullptr)
        return nullptr;
    texture->CorrectVerticalTexelSize(true);
    texture->SetName("ImageEffects Temp");
    return texture;
}

void ImageFilters::Prepare(bool forceTextures, bool hdr, int antiAliasing)
{
    if (!HasFilters() && !forceTextures)
        return;
    if (!RenderTexturesUsable())
    {
        LogMessageOnce("can't use image filters (npot-RT are not supported or RT are disabled completely)",
                       kLogModeError);
        return;
    }
    m_FirstTexture = GetImageEffectTempTexture(true, hdr, antiAliasing, false, false);
    bool secondHDR = hdr;
    for (const ImageFilter& filter : m_OpaqueFilters)
        if (filter.transformsToLDR)
            secondHDR = false;
    m_SecondTexture = GetImageEffectTempTexture(false, secondHDR, antiAliasing, false, false);
}

void ImageFilters::DoRender(RenderTexture* finalTarget, bool needsIntermediate, bool afterOpaque,
                            bool rendersDirectly, bool hdr)
{
    if (!RenderTexturesUsable())
        return;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;

    m_ResultTexture = RenderTexture::GetActive();
    RenderTexture* source;
    RenderTexture* finalDest;
    if (afterOpaque)
    {
        source = m_FirstTexture;
        finalDest = (needsIntermediate || (!rendersDirectly && !m_Filters.empty())) ? m_SecondTexture : finalTarget;
    }
    else
    {
        if (m_OpaqueFilters.empty())
            source = m_FirstTexture;
        else if (needsIntermediate || (!m_Filters.empty() && !rendersDirectly))
            source = m_SecondTexture;
        else
            source = m_FirstTexture;
        finalDest = finalTarget;
    }

    const BlitRedirect saved = gRedirect;
    gRedirect.filterRunning = 0;
    gRedirect.chainFirstTexture = source;
    gRedirect.chainFinalTarget = finalDest;

    // A copy: a filter may add or remove filters while it runs.
    const dynamic_array<ImageFilter> chain(afterOpaque ? m_OpaqueFilters : m_Filters);
    RenderTexture* src = source;
    RenderTexture* spare = nullptr;
    // The spare the last filter did not use, and whether the last source went back already.
    RenderTexture* unusedSpare = nullptr;
    bool lastSourceReturned = false;
    bool isHDR = hdr;
    const size_t count = chain.size();
    for (size_t i = 0; i < count; ++i)
    {
        const ImageFilter& filter = chain[i];
        const bool last = i + 1 == count;
        RenderTexture* dest;
        if (!last)
        {
            if (filter.transformsToLDR && isHDR)
            {
                if (spare != nullptr)
                {
                    RenderTexture* replacement = GetImageEffectTempTexture(false, false, 1, false, false);
                    ReturnTemp(spare, replacement, m_FirstTexture, m_SecondTexture);
                    spare = replacement;
                }
                isHDR = false;
            }
            dest = spare;
            if (dest == nullptr)
            {
                dest = GetImageEffectTempTexture(false, isHDR, 1, false, false);
                spare = dest;
            }
        }
        else
        {
            dest = finalDest;
            unusedSpare = spare;
        }

        gRedirect.filterRunning = 1;
        RenderSurfaceBase* color = nullptr;
        RenderSurfaceBase* depth = nullptr;
        if (GetSurfacesForBlit(dest, color, depth) != 0)
        {
            if (color != nullptr && !color->backBuffer)
                device->DiscardContents(color);
            RenderSurfaceBase* chainDepth =
                gRedirect.chainFirstTexture != nullptr ? gRedirect.chainFirstTexture->GetDepthSurface() : nullptr;
            if (depth != nullptr)
            {
                if (gRedirect.chainFirstTexture == nullptr || (depth != chainDepth && !depth->backBuffer))
                    device->DiscardContents(depth);
                else
                    device->SetSurfaceLoadStoreHint(depth, true, true);
            }
            filter.callback(filter.component, src, dest);
        }
        gRedirect.filterRunning = 0;

        RenderTexture* nextSpare = src;
        if (filter.transformsToLDR && hdr && src != nullptr && !isHDR)
        {
            ReturnTemp(src, nullptr, m_FirstTexture, m_SecondTexture);
            nextSpare = nullptr;
            lastSourceReturned = last;
        }
        spare = nextSpare;
        if (spare != nullptr)
            spare->CorrectVerticalTexelSize(true);
        if (!last)
            src = dest;
    }

    bool copied = false;
    if (!afterOpaque && needsIntermediate && count == 0)
    {
        Blit(source, finalTarget);
        copied = true;
    }

    // Later geometry keeps testing against the scene's depth.
    RenderTexture* chainFirst = gRedirect.chainFirstTexture;
    if (chainFirst != nullptr && gRedirect.chainFinalTarget != nullptr)
    {
        RenderSurfaceBase* firstDepth = chainFirst->GetDepthSurface();
        RenderSurfaceBase* activeDepth = device->GetActiveRenderDepthSurface();
        if (firstDepth != nullptr && firstDepth != activeDepth && activeDepth != nullptr &&
            firstDepth->width == activeDepth->width && firstDepth->height == activeDepth->height &&
            firstDepth->samples == activeDepth->samples)
        {
            RenderSurfaceBase* activeColor = device->GetActiveRenderColorSurface(0);
            RenderTexture::SetActiveSurfaces(1, &activeColor, firstDepth, finalTarget, 0, -1, 0);
        }
    }

    if (count != 0 || copied)
        m_ResultTexture = finalTarget;

    // The texture the last filter read and the spare it did not use.
    if (count != 0)
    {
        const bool releaseSource = !lastSourceReturned && src != m_FirstTexture && src != m_SecondTexture;
        if (releaseSource)
            ReleaseTemp(src);
        if (unusedSpare != src && unusedSpare != m_FirstTexture && unusedSpare != m_SecondTexture)
            ReleaseTemp(unusedSpare);
    }

    if (!afterOpaque)
    {
        if (m_ResultTexture == m_SecondTexture && m_SecondTexture != nullptr)
            m_ResultTexture = nullptr;
        ReleaseTemp(m_FirstTexture);
        ReleaseTemp(m_SecondTexture);
        m_FirstTexture = nullptr;
        m_SecondTexture = nullptr;
    }

    gRedirect = saved;
}

int GetSurfacesForBlit(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth)
{
    if (texture != nullptr)
    {
        if (!texture->Create())
            return 0;
        RenderTexture* chainFirst = gRedirect.chainFirstTexture;
        if (gRedirect.filterRunning && chainFirst != nullptr && texture == gRedirect.chainFinalTarget &&
            texture->GetWidth() == chainFirst->GetWidth() && texture->GetHeight() == chainFirst->GetHeight())
        {
            color = texture->GetColorSurface();
            depth = chainFirst->GetDepthSurface();
        }
        else
        {
            color = texture->GetColorSurface();
            depth = texture->GetDepthSurface();
        }
        return 1;
    }
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return 0;
    color = device->GetBackBufferColorSurface();
    depth = device->GetBackBufferDepthSurface();
    return 1;
}

void SetRenderTargetForBlit(RenderTexture* dest, uint32_t targetFlags, int cubeFace)
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (GetSurfacesForBlit(dest, color, depth) == 0)
        return;
    RenderTexture::SetActiveSurfaces(1, &color, depth, dest, 0, cubeFace, targetFlags);
}

Material* GetBlitCopyMaterial()
{
    RegisterImageFilterStatics();
    if (Material* existing = PPtr<Material>(gBlitCopyMaterial).Get())
    {
        // Kept while its shader lives; one made for an unloaded shader would draw the error shader.
        if (existing->GetShaderPPtr().Get() != nullptr)
            return existing;
        DestroySingleObject(existing);
        gBlitCopyMaterial = 0;
    }
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHiddenFlags);
    gBlitCopyMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void ImageFilters::Blit(Texture* source, RenderTexture* dest)
{
    if (source == nullptr && dest != nullptr)
    {
        RectInt rect;
        rect.width = dest->GetWidth();
        rect.height = dest->GetHeight();
        RectInt camera;
        if (GetCurrentCameraPixelRect(camera))
            rect = camera;
        dest->GrabPixels(rect.x, rect.y, rect.width, rect.height);
        return;
    }
    Material* material = GetBlitCopyMaterial();
    if (material == nullptr)
    {
        DebugLogMessage("Unable to use Blit. Shader is not yet initialized!", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    BlitMaterial(source, dest, material, -1, true, -1);
}

void ImageFilters::BlitMaterial(Texture* source, RenderTexture* dest, Material* material, int pass,
                                bool setRenderTarget, int cubeFace)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr || material == nullptr)
        return;
    RegisterImageFilterStatics();
    const bool multisampled = ActiveTextureMultisampled();
    if (setRenderTarget || multisampled)
        SetRenderTargetForBlit(dest, multisampled ? 2u : 0u, cubeFace);

    MainTextureScope mainTexture(*material, source);
    bool flip;
    float uScale, vScale;
    SourceParameters(source, flip, uScale, vScale);

    DeviceMVPMatricesSaver savedMatrices(*device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, *device);
    const int passCount = material->GetPassCount();
    GlobalShaderState& globals = GetGlobalShaderState();
    if (pass == -1)
    {
        for (int p = 0; p < passCount; ++p)
            if (const ChannelAssigns* channels = material->SetPass(p, globals))
                DrawFullScreenQuad(*device, *channels, flip, uScale, vScale);
        return;
    }
    if (pass < 0 || pass >= passCount)
    {
        FormatAndLog(kLogModeError, "Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass,
                     material->GetName(), passCount);
        return;
    }
    if (const ChannelAssigns* channels = material->SetPass(pass, globals))
        DrawFullScreenQuad(*device, *channels, flip, uScale, vScale);
}

void ImageFilters::BlitMultiTap(Texture* source, RenderTexture* dest, Material* material, int tapCount,
                                const Vector2f* offsets, int cubeFace)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr || material == nullptr)
        return;
    if (tapCount < 0 || (tapCount > 0 && offsets == nullptr))
        return;
    RegisterImageFilterStatics();
    const bool multisampled = ActiveTextureMultisampled();
    SetRenderTargetForBlit(dest, multisampled ? 2u : 0u, cubeFace);

    MainTextureScope mainTexture(*material, source);
    const bool flip = source != nullptr && source->GetTexelSizeY() < 0.0f;
    float invWidth = 0.0f, invHeight = 0.0f;
    if (source != nullptr)
    {
        invWidth = source->GetGLWidth() > 0 ? 1.0f / float(source->GetGLWidth()) : 0.0f;
        invHeight = source->GetGLHeight() > 0 ? 1.0f / float(source->GetGLHeight()) : 0.0f;
    }

    DeviceMVPMatricesSaver savedMatrices(*device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, *device);
    static FastPropertyName blurOffsets;
    if (blurOffsets.index == -1)
        blurOffsets.Init("_BlurOffsets");
    const float bottom = flip ? 1.0f : 0.0f;
    const float top = flip ? 0.0f : 1.0f;
    const float corners[4][5] = {
        {0.0f, bottom, 0.0f, 0.0f, 0.1f}, {0.0f, top, 0.0f, 1.0f, 0.1f}, {1.0f, top, 1.0f, 1.0f, 0.1f},
        {1.0f, bottom, 1.0f, 0.0f, 0.1f}};
    const int passCount = material->GetPassCount();
    GlobalShaderState& globals = GetGlobalShaderState();
    for (int p = 0; p < passCount; ++p)
    {
        const ColorRGBAf first(tapCount > 0 ? offsets[0].x : 0.0f, tapCount > 0 ? offsets[0].y : 0.0f, 0.0f,
                               flip ? 1.0f : 0.0f);
        material->SetColor(blurOffsets.index, first);
        const ChannelAssigns* channels = material->SetPass(p, globals);
        if (channels == nullptr)
            continue;
        device->ImmediateBegin(kPrimitiveQuads, channels);
        for (const float* corner : corners)
        {
            for (int t = 0; t < tapCount; ++t)
            {
                const float dy = flip ? -offsets[t].y : offsets[t].y;
                device->ImmediateTexCoord(t, corner[0] + offsets[t].x * invWidth, corner[1] + dy * invHeight, 0.0f);
            }
            device->ImmediateVertex(corner[2], corner[3], corner[4]);
        }
        device->ImmediateEnd();
    }
}

void GraphicsBlit(Texture* source, RenderTexture* dest)
{
    ImageFilters::Blit(source, dest);
}

void GraphicsBlitMaterial(Texture* source, RenderTexture* dest, Material* material, int pass, bool setRenderTarget)
{
    if (material == nullptr)
    {
        DebugLogMessage("Graphics.Blit: material is null", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    ImageFilters::BlitMaterial(source, dest, material, pass, setRenderTarget, -1);
}

void GraphicsBlitMultiTap(Texture* source, RenderTexture* dest, Material* material, const Vector2f* offsets,
                          int offsetCount)
{
    if (material == nullptr)
    {
        DebugLogMessage("Graphics.BlitMultiTap: material is null", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    if (offsets == nullptr)
    {
        DebugLogMessage("Graphics.BlitMultiTap: offsets is null", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    ImageFilters::BlitMultiTap(source, dest, material, offsetCount, offsets, -1);
}
