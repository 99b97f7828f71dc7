#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
RenderSurfaceGLES gDefaultColor;
RenderSurfaceGLES gDefaultDepth;

bool IsDummy(const RenderSurfaceGLES* s)
{
    return s == nullptr || (s->flags & kSurfaceDummy) != 0;
}

uint32_t TextureOf(const RenderSurfaceGLES* s)
{
    if (s == nullptr || s->textureID == 0)
        return 0;
    const TextureRecordGLES* record = FindTextureRecordGLES(s->textureID);
    return record != nullptr ? record->texture : 0;
}

bool HasStencil(uint32_t format)
{
    return format == GL_DEPTH_STENCIL || format == GL_UNSIGNED_INT_24_8 || format == GL_DEPTH24_STENCIL8 ||
           format == GL_DEPTH32F_STENCIL8;
}

void InitSurface(RenderSurfaceGLES& s, TextureID texture, const RenderSurfaceDesc& desc, TextureDimension dim,
                 uint32_t flags, bool color)
{
    s.textureID = texture;
    s.width = desc.width;
    s.height = desc.height;
    s.depth = desc.depth;
    s.flags = flags;
    s.colorSurface = color;
    s.dimension = uint8_t(dim == kTexDimCUBE ? 4 : dim == kTexDim3D ? 3 : 2);
    s.samples = std::max(1, std::min(desc.samples, GetGraphicsCapsGLES().maxSamples));
}

// Storage of a non-dummy surface: a texture when it has an ID, else a renderbuffer.
void CreateStorage(RenderSurfaceGLES& s)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    // Requests above the device limit are clamped: a surface the driver refuses has no storage.
    const int limit = std::max(1, std::min(caps.maxTextureSize, caps.maxRenderbufferSize));
    s.width = std::clamp(s.width, 1, limit);
    s.height = std::clamp(s.height, 1, limit);
    if (s.textureID == 0)
    {
        s.renderbuffer = api.CreateRenderbuffer(s.samples, s.internalFormat, s.width, s.height);
        return;
    }
    TextureRecordGLES* record = GetTextureRecordGLES(s.textureID);
    if (record == nullptr)
        return;
    if (record->texture == 0)
        record->texture = api.CreateTexture();
    // A texture the device can neither multisample nor render into multisampled has one sample.
    if (s.samples > 1 && !UsesMultisampleTextureGLES(s.dimension, s.samples) &&
        !(caps.hasMultisampledRenderToTexture && s.dimension == 2))
        s.samples = 1;
    const int unit = 0;
    const GLuint previous = api.GetBoundTexture(unit);
    const int previousDimension = api.GetBoundTextureTarget(unit);
    if (CreateEmptyTextureGLES(record->texture, s.dimension, s.internalFormat, s.width, s.height, s.depth,
                               (s.flags & kSurfaceMipmapped) != 0, s.samples))
    {
        s.multisampleTexture = 1;
        return;
    }
    const GLenum target = api.GetEnums().TextureTarget(s.dimension);
    if (s.dimension == 2 && s.samples <= 1)
        api.SetTextureSampling(target, 0, 1, 0, false);
    if (!s.colorSurface && (s.flags & kSurfaceShadowCompare) != 0 && (s.samples == 1 || caps.hasMultisampleTexture))
    {
        api.gl.TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        api.gl.TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    api.BindTexture(unit, previous, previousDimension);
}
} // namespace

bool RenderTargetSetupGLES::operator<(const RenderTargetSetupGLES& o) const
{
    if (colorCount != o.colorCount)
        return colorCount < o.colorCount;
    for (int i = 0; i < colorCount; ++i)
        if (color[i] != o.color[i])
            return std::less<const void*>()(color[i], o.color[i]);
    if (depth != o.depth)
        return std::less<const void*>()(depth, o.depth);
    if (mipLevel != o.mipLevel)
        return mipLevel < o.mipLevel;
    return cubeFace < o.cubeFace;
}

RenderSurfaceGLES* GetDefaultColorSurfaceGLES()
{
    return &gDefaultColor;
}

RenderSurfaceGLES* GetDefaultDepthSurfaceGLES()
{
    return &gDefaultDepth;
}

RenderSurfaceGLES* CreateRenderColorSurfaceGLES(GfxDevice&, TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, RenderTextureFormat format, uint32_t flags)
{
    RenderSurfaceGLES* s = new RenderSurfaceGLES();
    InitSurface(*s, texture, desc, dim, flags, true);
    if (flags & kSurfaceDummy)
    {
        s->samples = 1;
        return s;
    }
    s->internalFormat = (flags & kSurfaceSRGB) != 0 ? GetTextureInternalFormatGLES(kTexFormatRGBA32, true)
                                                    : GetRenderTextureFormatGLES(format).internalFormat;
    CreateStorage(*s);
    if (TextureRecordGLES* record = texture != 0 ? FindTextureRecordGLES(texture) : nullptr)
        record->renderTextureFormat = (flags & kSurfaceSRGB) != 0 ? -1 : int32_t(format);
    return s;
}

RenderSurfaceGLES* CreateRenderDepthSurfaceGLES(GfxDevice&, TextureID texture, const RenderSurfaceDesc& desc,
                                                TextureDimension dim, int depthKind, uint32_t flags)
{
    RenderSurfaceGLES* s = new RenderSurfaceGLES();
    InitSurface(*s, texture, desc, dim, flags, false);
    if ((flags & kSurfaceDummy) != 0 || depthKind == kDepthFormatNone)
    {
        s->flags |= kSurfaceDummy;
        s->samples = 1;
        return s;
    }
    s->internalFormat = GetDepthInternalFormatGLES(depthKind);
    CreateStorage(*s);
    return s;
}

FramebufferCacheGLES::FramebufferCacheGLES(ApiLayerGLES& api, DeviceStateGLES& state) : m_Api(api), m_State(state)
{
    m_Default.color[0] = &gDefaultColor;
    m_Default.depth = &gDefaultDepth;
    m_Default.colorCount = 1;
    m_Current = m_Default;
    m_Active = m_Default;
}

FramebufferCacheGLES::~FramebufferCacheGLES()
{
    Clear();
}

void FramebufferCacheGLES::Clear()
{
    for (auto& entry : m_Framebuffers)
        if (entry.second != m_DefaultFramebuffer)
            m_Api.DeleteFramebuffer(entry.second);
    m_Framebuffers.clear();
    m_Prepared = false;
}

void FramebufferCacheGLES::SetDefaultSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, uint32_t framebuffer)
{
    if (color != nullptr)
        m_Default.color[0] = color;
    if (depth != nullptr)
        m_Default.depth = depth;
    m_Default.color[0]->defaultFramebuffer = 1;
    m_Default.depth->defaultFramebuffer = 1;
    m_DefaultFramebuffer = framebuffer;
    m_Framebuffers[m_Default] = framebuffer;
    const RenderSurfaceGLES* c = m_Default.color[0];
    m_Default.viewport = RectInt{0, 0, c->width, c->height};
    m_Default.scissor = m_Default.viewport;
}

void FramebufferCacheGLES::ReplaceDefaultSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth,
                                                  uint32_t framebuffer)
{
    const RenderTargetSetupGLES old = m_Default;
    m_Framebuffers.erase(old);
    if (color == nullptr)
    {
        color = &gDefaultColor;
        depth = &gDefaultDepth;
        framebuffer = 0;
    }
    m_Default = RenderTargetSetupGLES();
    m_Default.colorCount = 1;
    SetDefaultSurfaces(color, depth != nullptr ? depth : &gDefaultDepth, framebuffer);
    if (!old.SameTargets(m_Current) && !old.SameTargets(m_Active))
        return;
    if (old.SameTargets(m_Current))
        m_Current = m_Default;
    if (old.SameTargets(m_Active))
        m_Active = m_Default;
    m_Prepared = false;
}

void FramebufferCacheGLES::RegisterFramebuffer(const RenderTargetSetupGLES& setup, uint32_t name)
{
    m_Framebuffers[setup] = name;
}

uint32_t FramebufferCacheGLES::FindOrCreateFramebuffer(const RenderTargetSetupGLES& setup)
{
    auto found = m_Framebuffers.find(setup);
    if (found != m_Framebuffers.end())
        return found->second;
    const bool isDefault = setup.colorCount >= 1 && setup.color[0] != nullptr && setup.color[0]->defaultFramebuffer &&
                           (setup.depth == nullptr || setup.depth->defaultFramebuffer);
    if (isDefault)
    {
        m_Framebuffers[setup] = m_DefaultFramebuffer;
        return m_DefaultFramebuffer;
    }
    const EnumTableGLES& enums = m_Api.GetEnums();
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    GLuint framebuffer = 0;
    m_Api.gl.GenFramebuffers(1, &framebuffer);
    const GLuint previous = m_Api.GetFramebufferBinding(false);
    m_Api.BindFramebuffer(false, framebuffer);
    const GLenum target = enums.drawFramebuffer;
    for (int i = 0; i < setup.colorCount; ++i)
    {
        const RenderSurfaceGLES* s = setup.color[i];
        if (IsDummy(s))
            continue;
        const GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (const uint32_t texture = TextureOf(s))
        {
            GLenum texTarget = GL_TEXTURE_2D;
            if (s->dimension == 4)
                texTarget = setup.cubeFace < 0 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X
                            : setup.cubeFace <= 5 ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + setup.cubeFace)
                                                  : GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
            if (s->multisampleTexture)
                m_Api.gl.FramebufferTexture2D(target, attachment, GL_TEXTURE_2D_MULTISAMPLE, texture, 0);
            else if (s->samples > 1 && caps.hasMultisampledRenderToTexture)
                m_Api.gl.FramebufferTexture2DMultisampleEXT(target, attachment, texTarget, texture, setup.mipLevel,
                                                            s->samples);
            else
                m_Api.gl.FramebufferTexture2D(target, attachment, texTarget, texture, setup.mipLevel);
        }
        else if (s->renderbuffer != 0)
            m_Api.gl.FramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, s->renderbuffer);
    }
    if (const RenderSurfaceGLES* d = setup.depth; !IsDummy(d))
    {
        const bool stencil = caps.hasPackedDepthStencil && HasStencil(d->internalFormat);
        if (const uint32_t texture = TextureOf(d))
        {
            const GLenum texTarget = d->multisampleTexture ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
            m_Api.gl.FramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, texTarget, texture, 0);
            if (stencil)
                m_Api.gl.FramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, texTarget, texture, 0);
        }
        else if (d->renderbuffer != 0)
        {
            m_Api.gl.FramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d->renderbuffer);
            if (HasStencil(d->internalFormat))
                m_Api.gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d->renderbuffer);
        }
    }
    if (caps.hasDebugLabel || caps.hasDebugKHR)
    {
        // The framebuffer takes the label its attachments share, so tools show which target it is.
        std::string shared;
        bool first = true, same = true;
        auto visit = [&](const RenderSurfaceGLES* s) {
            if (IsDummy(s))
                return;
            const uint32_t texture = TextureOf(s);
            const std::string label = texture != 0 ? m_Api.GetObjectLabel(8, texture)
                                                   : m_Api.GetObjectLabel(9, s->renderbuffer);
            if (first)
                shared = label;
            else
                same = same && label == shared;
            first = false;
        };
        for (int i = 0; i < setup.colorCount; ++i)
            visit(setup.color[i]);
        visit(setup.depth);
        if (same && !shared.empty())
            m_Api.LabelObject(10, framebuffer, shared.c_str());
    }
    m_Api.BindFramebuffer(false, previous);
    m_Framebuffers[setup] = framebuffer;
    return framebuffer;
}

void FramebufferCacheGLES::Discard(const RenderTargetSetupGLES& setup, bool colors, bool depth)
{
    if (!GetGraphicsCapsGLES().hasDiscardFramebuffer || m_Api.gl.InvalidateFramebuffer == nullptr)
        return;
    const uint32_t framebuffer = FindOrCreateFramebuffer(setup);
    const bool isDefault = framebuffer == 0;
    GLenum list[kMaxSupportedRenderTargets + 2];
    int count = 0;
    if (colors)
        for (int i = 0; i < setup.colorCount; ++i)
            if (!IsDummy(setup.color[i]))
                list[count++] = isDefault ? GLenum(GL_COLOR_EXT) : GLenum(GL_COLOR_ATTACHMENT0 + i);
    if (depth && !IsDummy(setup.depth))
    {
        list[count++] = isDefault ? GLenum(GL_DEPTH_EXT) : GLenum(GL_DEPTH_ATTACHMENT);
        list[count++] = isDefault ? GLenum(GL_STENCIL_EXT) : GLenum(GL_STENCIL_ATTACHMENT);
    }
    if (count == 0)
        return;
    const GLuint previous = m_Api.GetFramebufferBinding(false);
    m_Api.BindFramebuffer(false, framebuffer);
    m_Api.gl.InvalidateFramebuffer(m_Api.GetEnums().drawFramebuffer, count, list);
    m_Api.BindFramebuffer(false, previous);
}

void FramebufferCacheGLES::SetRenderTargets(const RenderTargetSetupGLES& setup)
{
    bool leaveColor = false, leaveDepth = false;
    for (int i = 0; i < m_Current.colorCount; ++i)
        if (m_Current.color[i] != nullptr && m_Current.color[i]->discardOnLeave)
        {
            m_Current.color[i]->discardOnLeave = 0;
            leaveColor = true;
        }
    if (m_Current.depth != nullptr && m_Current.depth->discardOnLeave)
    {
        m_Current.depth->discardOnLeave = 0;
        leaveDepth = true;
    }
    if (leaveColor || leaveDepth)
        Discard(m_Current, leaveColor, leaveDepth);
    m_Current = setup;
    m_Prepared = false;
    const RenderSurfaceGLES* first = setup.colorCount > 0 ? setup.color[0] : setup.depth;
    const int width = first != nullptr ? std::max(first->width >> setup.mipLevel, 1) : 0;
    const int height = first != nullptr ? std::max(first->height >> setup.mipLevel, 1) : 0;
    m_Current.viewport = RectInt{0, 0, width, height};
    m_Current.scissor = m_Current.viewport;
    FindOrCreateFramebuffer(m_Current);
}

void FramebufferCacheGLES::ActivateSetup(Which which)
{
    const RenderTargetSetupGLES& chosen = which == kDefault ? m_Default : which == kCurrent ? m_Current : m_Active;
    if (&chosen != &m_Active)
        m_Active = chosen;
    m_ActiveFramebuffer = FindOrCreateFramebuffer(m_Active);
    m_Api.BindFramebuffer(false, m_ActiveFramebuffer);
    m_Api.BindFramebuffer(true, m_ActiveFramebuffer);
    if (GetGraphicsCapsGLES().hasDrawBuffers && m_ActiveFramebuffer != 0 && m_Api.gl.DrawBuffers != nullptr)
    {
        GLenum buffers[kMaxSupportedRenderTargets];
        const int count = std::max(m_Active.colorCount, 1);
        for (int i = 0; i < count; ++i)
            buffers[i] = IsDummy(m_Active.color[i]) ? GLenum(GL_NONE) : GLenum(GL_COLOR_ATTACHMENT0 + i);
        m_Api.gl.DrawBuffers(count, buffers);
    }
    m_Api.SetViewport(m_Active.viewport);
    m_Api.SetScissor(m_Active.scissor);
}

void FramebufferCacheGLES::PrepareForDraw()
{
    if (m_Prepared)
        return;
    RenderSurfaceGLES* previousColor = m_Active.colorCount > 0 ? m_Active.color[0] : nullptr;
    const uint32_t previousFramebuffer = m_ActiveFramebuffer;
    ActivateSetup(kCurrent);
    RenderSurfaceGLES* color = m_Current.colorCount > 0 ? m_Current.color[0] : nullptr;
    RenderSurfaceGLES* depth = m_Current.depth;
    const bool colorLoad = color != nullptr && color->loadAction == 2;
    const bool depthLoad = depth != nullptr && depth->loadAction == 2;
    if (colorLoad || depthLoad)
    {
        const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
        if (caps.isAdreno)
            Discard(m_Current, colorLoad, depthLoad);
        else if (caps.isPowerVR || caps.isMali)
        {
            GLbitfield mask = 0;
            if (colorLoad && !IsDummy(color))
                mask |= GL_COLOR_BUFFER_BIT;
            if (depthLoad && !IsDummy(depth))
                mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
            if (mask != 0)
                ClearPlanes(mask, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        }
        if (color != nullptr)
            color->loadAction = 0;
        if (depth != nullptr)
            depth->loadAction = 0;
    }
    if (previousColor != nullptr && previousFramebuffer != m_ActiveFramebuffer &&
        (previousColor->flags & (kSurfaceMipmapped | kSurfaceRegenerateMips)) ==
            (kSurfaceMipmapped | kSurfaceRegenerateMips))
        if (const uint32_t texture = TextureOf(previousColor))
            m_Api.GenerateMipmap(texture, previousColor->dimension);
    m_Prepared = true;
}

void FramebufferCacheGLES::MarkCurrentLoadNotNeeded()
{
    if (m_Current.colorCount > 0 && m_Current.color[0] != nullptr)
        m_Current.color[0]->loadAction = 2;
    if (m_Current.depth != nullptr)
        m_Current.depth->loadAction = 2;
}

void FramebufferCacheGLES::Clear(uint32_t flags, const ColorRGBAf& color, float depthValue, int stencil)
{
    RenderSurfaceGLES* c = m_Current.colorCount > 0 ? m_Current.color[0] : nullptr;
    RenderSurfaceGLES* d = m_Current.depth;
    const RectInt& v = m_Current.viewport;
    if (c != nullptr && v.x == 0 && v.y == 0 && v.width >= c->width && v.height >= c->height)
    {
        c->loadAction = 0;
        if (d != nullptr)
            d->loadAction = 0;
    }
    PrepareForDraw();
    GLbitfield mask = 0;
    if ((flags & kGfxClearColor) && !IsDummy(c))
        mask |= GL_COLOR_BUFFER_BIT;
    if ((flags & kGfxClearDepth) && !IsDummy(d))
        mask |= GL_DEPTH_BUFFER_BIT;
    if ((flags & kGfxClearStencil) && !IsDummy(d) && (d->defaultFramebuffer || HasStencil(d->internalFormat)))
        mask |= GL_STENCIL_BUFFER_BIT;
    if (mask != 0)
        ClearPlanes(mask, color, depthValue, stencil);
}

void FramebufferCacheGLES::ClearPlanes(uint32_t mask, const ColorRGBAf& color, float depthValue, int stencil)
{
    // The write-enabling variants stay current: a clear must reach every channel and plane.
    if (mask & GL_COLOR_BUFFER_BIT)
    {
        GfxBlendState all = m_State.currentBlend->sourceState;
        all.renderTargetWriteMask = 15;
        m_State.ApplyBlend(m_State.InternBlend(all, m_State.currentBlend->alphaTest), m_State.alphaRef, false);
        if (GetGraphicsCapsGLES().hasCoverageSample)
            mask |= 0x8000;
    }
    if (mask & GL_DEPTH_BUFFER_BIT)
    {
        GfxDepthState writes = m_State.currentDepth->sourceState;
        writes.depthWrite = 1;
        m_State.ApplyDepth(m_State.InternDepth(writes), false);
    }
    if (mask & GL_STENCIL_BUFFER_BIT)
    {
        GfxStencilState writes = m_State.currentStencil->sourceState;
        writes.writeMask = 255;
        m_State.ApplyStencil(m_State.InternStencil(writes), m_State.stencilRef);
    }
    m_Api.Clear(mask, color, depthValue, stencil);
}

void FramebufferCacheGLES::SetViewport(const RectInt& rect)
{
    m_Current.viewport = rect;
    if (m_Prepared)
    {
        m_Active.viewport = rect;
        m_Api.SetViewport(rect);
    }
}

void FramebufferCacheGLES::SetScissor(const RectInt& rect)
{
    m_Current.scissor = rect;
    if (m_Prepared)
    {
        m_Active.scissor = rect;
        m_Api.SetScissor(rect);
    }
}

void FramebufferCacheGLES::DiscardContents(RenderSurfaceGLES* surface)
{
    if (surface == nullptr)
        return;
    bool attached = m_Current.depth == surface;
    for (int i = 0; i < m_Current.colorCount; ++i)
        attached = attached || m_Current.color[i] == surface;
    if (GetGraphicsCapsGLES().hasDiscardFramebuffer && attached)
        surface->discardOnLeave = 1;
    surface->loadAction = 2;
}

void FramebufferCacheGLES::ForgetSurface(RenderSurfaceGLES* surface)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        const RenderTargetSetupGLES& setup = it->first;
        bool uses = setup.depth == surface;
        for (int i = 0; i < setup.colorCount; ++i)
            uses = uses || setup.color[i] == surface;
        if (!uses || it->second == m_DefaultFramebuffer)
        {
            ++it;
            continue;
        }
        m_Api.DeleteFramebuffer(it->second);
        it = m_Framebuffers.erase(it);
    }
    auto inSetup = [surface](const RenderTargetSetupGLES& setup) {
        bool uses = setup.depth == surface;
        for (int i = 0; i < setup.colorCount; ++i)
            uses = uses || setup.color[i] == surface;
        return uses;
    };
    if (inSetup(m_Current))
    {
        WarningString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        const bool active = inSetup(m_Active);
        SetRenderTargets(m_Default);
        if (active)
        {
            ActivateSetup(kCurrent);
            m_Prepared = true;
        }
    }
    else if (inSetup(m_Active))
        ActivateSetup(kCurrent);
}

void FramebufferCacheGLES::BindReadSource(ResolvedReadGLES& temporary)
{
    m_Api.BindFramebuffer(true, m_ActiveFramebuffer);
    const RenderSurfaceGLES* c = m_Active.colorCount > 0 ? m_Active.color[0] : nullptr;
    if (c == nullptr || IsDummy(c))
        return;
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    bool multisampled;
    if (c->defaultFramebuffer || m_ActiveFramebuffer == m_DefaultFramebuffer)
    {
        GLint sampleBuffers = 0;
        m_Api.gl.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        multisampled = sampleBuffers > 0;
    }
    else
        // Render-to-texture multisampling resolves into the single-sample texture by itself.
        multisampled = c->samples > 1 && (c->textureID == 0 || c->multisampleTexture ||
                                          !caps.hasMultisampledRenderToTexture);
    if (!multisampled || !caps.hasFramebufferBlit || m_Api.gl.BlitFramebuffer == nullptr)
        return;
    const int width = std::max(c->width >> m_Active.mipLevel, 1);
    const int height = std::max(c->height >> m_Active.mipLevel, 1);
    const GLenum format = c->internalFormat != 0 ? c->internalFormat : GLenum(GL_RGBA8);
    temporary.renderbuffer = m_Api.CreateRenderbuffer(1, format, width, height);
    m_Api.gl.GenFramebuffers(1, &temporary.framebuffer);
    m_Api.BindFramebuffer(false, temporary.framebuffer);
    m_Api.gl.FramebufferRenderbuffer(m_Api.GetEnums().drawFramebuffer, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     temporary.renderbuffer);
    m_Api.gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_Api.BindFramebuffer(false, m_ActiveFramebuffer);
    m_Api.BindFramebuffer(true, temporary.framebuffer);
}

void FramebufferCacheGLES::ReleaseReadSource(ResolvedReadGLES& temporary)
{
    m_Api.BindFramebuffer(true, m_ActiveFramebuffer);
    if (temporary.framebuffer != 0)
        m_Api.DeleteFramebuffer(temporary.framebuffer);
    if (temporary.renderbuffer != 0)
        m_Api.DeleteRenderbuffer(temporary.renderbuffer);
    temporary = ResolvedReadGLES();
}

bool FramebufferCacheGLES::CopyTargetToTexture(uint32_t texture, int x, int y, int width, int height)
{
    PrepareForDraw();
    ResolvedReadGLES temporary;
    BindReadSource(temporary);
    const GLuint previous = m_Api.GetBoundTexture(0);
    const int previousDimension = m_Api.GetBoundTextureTarget(0);
    m_Api.BindTexture(0, texture, 2);
    m_Api.gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    m_Api.BindTexture(0, previous, previousDimension);
    ReleaseReadSource(temporary);
    return true;
}

bool FramebufferCacheGLES::ReadPixels(ImageReference& image, int x, int y, int width, int height, int destX,
                                      int destY)
{
    uint8_t* data = image.GetImageData();
    const TextureFormat format = image.GetFormat();
    if (data == nullptr || width <= 0 || height <= 0)
        return false;
    switch (format)
    {
    case kTexFormatAlpha8: case kTexFormatRGB24: case kTexFormatRGBA32: case kTexFormatARGB32:
    case kTexFormatRGB565: case kTexFormatRGBAHalf: case kTexFormatARGBFloat: case kTexFormatRGBAFloat:
        break;
    default: return false;
    }
    ImageReference target = ImageReference::ClipImage(image, destX, destY, width, height);
    if (target.GetImageData() == nullptr || target.GetWidth() <= 0 || target.GetHeight() <= 0)
        return false;
    width = target.GetWidth();
    height = target.GetHeight();
    PrepareForDraw();
    ResolvedReadGLES resolved;
    BindReadSource(resolved);
    m_Api.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    if (format == kTexFormatRGBA32 && width == image.GetWidth() && target.GetRowBytes() == width * 4)
    {
        m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, target.GetImageData());
        ReleaseReadSource(resolved);
        return true;
    }
    // Floats are read as floats only from a float target: GL reads a fixed-point target
    // as bytes alone.
    GLint readType = 0;
    m_Api.gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const bool floatTarget = readType == GL_FLOAT || readType == GL_HALF_FLOAT || readType == GL_HALF_FLOAT_OES;
    const bool floats = floatTarget && (IsFloat32TextureFormat(format) || format == kTexFormatRGBAHalf);
    std::vector<uint8_t> temporary(size_t(width) * height * (floats ? 16 : 4));
    if (floats)
        m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, temporary.data());
    else
        m_Api.gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, temporary.data());
    ImageReference read(width, height, width * (floats ? 16 : 4), floats ? kTexFormatRGBAFloat : kTexFormatRGBA32,
                        temporary.data());
    ReleaseReadSource(resolved);
    target.BlitImage(read, kBlitCopy);
    return true;
}

void FramebufferCacheGLES::ResolveInto(RenderSurfaceGLES* surface)
{
    if (surface == nullptr || !GetGraphicsCapsGLES().hasFramebufferBlit)
        return;
    RenderTargetSetupGLES single;
    single.color[0] = surface;
    single.colorCount = 1;
    const uint32_t destination = FindOrCreateFramebuffer(single);
    PrepareForDraw();
    m_Api.BindFramebuffer(true, m_ActiveFramebuffer);
    m_Api.BindFramebuffer(false, destination);
    m_Api.gl.BlitFramebuffer(0, 0, surface->width, surface->height, 0, 0, surface->width, surface->height,
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ActivateSetup(kActive);
}
