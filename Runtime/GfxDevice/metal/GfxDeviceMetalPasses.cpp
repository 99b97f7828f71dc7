// The Metal device's draws of its own: clears inside a pass, the shell's final blit, and the
// readbacks that wait for the GPU.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

namespace
{
const char* const kClearSource = "#include <metal_stdlib>\n"
                                 "using namespace metal;\n"
                                 "struct ClearVertexOutput { float4 position [[position]]; };\n"
                                 "vertex ClearVertexOutput clearVertex(uint vid [[vertex_id]], constant float4& depth "
                                 "[[buffer(0)]])\n"
                                 "{\n"
                                 "\tClearVertexOutput o;\n"
                                 "\to.position = float4((vid & 1) ? 1.0 : -1.0, (vid & 2) ? 1.0 : -1.0, depth.x, 1.0);\n"
                                 "\treturn o;\n"
                                 "}\n"
                                 "fragment float4 clearFragment(ClearVertexOutput i [[stage_in]], constant float4& "
                                 "color [[buffer(0)]])\n"
                                 "{\n"
                                 "\treturn color;\n"
                                 "}\n";

const char* const kBlitSource = "#include <metal_stdlib>\n"
                                "using namespace metal;\n"
                                "struct BlitInput { float4 position [[attribute(0)]]; };\n"
                                "struct BlitOutput { float4 position [[position]]; float2 uv; };\n"
                                "vertex BlitOutput vprog(BlitInput i [[stage_in]])\n"
                                "{\n"
                                "\tBlitOutput o;\n"
                                "\to.position = float4(i.position.xy, 0.0, 1.0);\n"
                                "\to.uv = i.position.zw;\n"
                                "\treturn o;\n"
                                "}\n"
                                "fragment half4 fshader(BlitOutput i [[stage_in]], texture2d<half> tex [[texture(0)]])\n"
                                "{\n"
                                "\tconstexpr sampler s(filter::linear);\n"
                                "\treturn tex.sample(s, i.uv);\n"
                                "}\n";

uint8_t ToByte(float v)
{
    const float c = std::clamp(v, 0.0f, 1.0f);
    return uint8_t(std::lround(c * 255.0f));
}

float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h >> 15) << 31;
    uint32_t exponent = (h >> 10) & 0x1F;
    uint32_t mantissa = h & 0x3FF;
    uint32_t bits;
    if (exponent == 0)
    {
        if (mantissa == 0)
            bits = sign;
        else
        {
            exponent = 127 - 15 + 1;
            while ((mantissa & 0x400) == 0)
            {
                mantissa <<= 1;
                --exponent;
            }
            bits = sign | exponent << 23 | (mantissa & 0x3FF) << 13;
        }
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | mantissa << 13;
    else
        bits = sign | (exponent + 127 - 15) << 23 | mantissa << 13;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// One row of the read-back format as RGBA32.
void RowToRGBA32(int format, const uint8_t* src, uint8_t* dst, int width)
{
    for (int x = 0; x < width; ++x)
    {
        uint8_t* d = dst + x * 4;
        if (format == MetalTexFormat::kRGBA32)
            std::memcpy(d, src + x * 4, 4);
        else if (format == MetalTexFormat::kBGRA32)
            d[0] = src[x * 4 + 2], d[1] = src[x * 4 + 1], d[2] = src[x * 4], d[3] = src[x * 4 + 3];
        else if (format == MetalTexFormat::kRGBAHalf)
            for (int c = 0; c < 4; ++c)
            {
                uint16_t h;
                std::memcpy(&h, src + x * 8 + c * 2, 2);
                d[c] = ToByte(HalfToFloat(h));
            }
        else
            for (int c = 0; c < 4; ++c)
            {
                float f;
                std::memcpy(&f, src + x * 16 + c * 4, 4);
                d[c] = ToByte(f);
            }
    }
}

size_t ReadbackPixelBytes(int format)
{
    return format == MetalTexFormat::kRGBAHalf ? 8 : format == MetalTexFormat::kRGBAFloat ? 16 : 4;
}

// A width x height region of level 0 into tightly packed RGBA32 rows.
void ReadRegionAsRGBA32(const MTLTexture& texture, size_t x, size_t y, int width, int height, uint8_t* rgba32)
{
    const int format = ReadbackFormatMetal(texture.pixelFormat());
    const size_t pixel = ReadbackPixelBytes(format);
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * pixel);
    texture.getBytes(rows.data(), size_t(width) * pixel,
                     MTLRegionMake3D(x, y, 0, size_t(width), size_t(height), 1), 0);
    for (int row = 0; row < height; ++row)
        RowToRGBA32(format, rows.data() + size_t(row) * size_t(width) * pixel, rgba32 + size_t(row) * size_t(width) * 4,
                    width);
}
} // namespace

void GfxDeviceMetal::ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    EnsurePass();
    if (!m_Encoder || (clearFlags & kGfxClearAll) == 0)
        return;
    if (!m_ClearVertexFunction)
    {
        std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(*this, kClearSource);
        if (library)
        {
            m_ClearVertexFunction = library->newFunctionWithName("clearVertex");
            m_ClearFragmentFunction = library->newFunctionWithName("clearFragment");
        }
        if (!m_ClearVertexFunction)
            return;
    }
    const MTLRenderPassDescriptor& pass = m_Encoder->passDescriptor();
    const bool colorCleared = (clearFlags & kGfxClearColor) != 0;
    char key[160];
    int length = std::snprintf(key, sizeof(key), "%d:", int(colorCleared));
    MTLRenderPipelineDescriptor d;
    d.vertexFunction = m_ClearVertexFunction;
    d.fragmentFunction = m_ClearFragmentFunction;
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
        if (pass.colorAttachments[i].texture)
        {
            d.colorAttachments[i].pixelFormat = pass.colorAttachments[i].texture->pixelFormat();
            // Only the cleared parts are written.
            d.colorAttachments[i].writeMask = colorCleared ? MTLColorWriteMaskAll : MTLColorWriteMaskNone;
            d.colorAttachments[i].blendingEnabled = !colorCleared;
            d.sampleCount = pass.colorAttachments[i].texture->sampleCount();
            length += std::snprintf(key + length, sizeof(key) - size_t(length), "%u,", d.colorAttachments[i].pixelFormat);
        }
    if (pass.depthAttachment.texture)
    {
        d.depthAttachmentPixelFormat = pass.depthAttachment.texture->pixelFormat();
        d.sampleCount = pass.depthAttachment.texture->sampleCount();
    }
    if (pass.stencilAttachment.texture)
        d.stencilAttachmentPixelFormat = pass.stencilAttachment.texture->pixelFormat();
    std::snprintf(key + length, sizeof(key) - size_t(length), "d%u s%u n%zu", d.depthAttachmentPixelFormat,
                  d.stencilAttachmentPixelFormat, d.sampleCount);
    std::shared_ptr<MTLRenderPipelineState>& pipeline = m_ClearPipelines[key];
    if (!pipeline)
    {
        d.label = "Clear";
        MTLError error;
        pipeline = m_Device->newRenderPipelineStateWithDescriptor(d, &error);
        if (!pipeline)
        {
            LogPipelineStateError(error);
            return;
        }
    }
    GfxDepthState depthDesc;
    depthDesc.depthWrite = (clearFlags & kGfxClearDepth) != 0 ? 1 : 0;
    depthDesc.depthFunc = 8; // Always
    GfxStencilState stencilDesc;
    stencilDesc.stencilEnable = (clearFlags & kGfxClearStencil) != 0 ? 1 : 0;
    if (stencilDesc.stencilEnable)
    {
        stencilDesc.stencilFuncFront = stencilDesc.stencilFuncBack = 8;
        stencilDesc.stencilPassOpFront = stencilDesc.stencilPassOpBack = 2; // Replace
    }
    else
        stencilDesc.stencilFuncFront = stencilDesc.stencilFuncBack = 0;
    DepthStencilKeyMetal dsKey;
    std::memset(&dsKey, 0, sizeof(dsKey));
    dsKey.depth = m_Caches.CreateDepthState(depthDesc);
    dsKey.stencil = m_Caches.CreateStencilState(stencilDesc);

    const float values[8] = {depth * 2.0f - 1.0f, 0, 0, 0, color.r, color.g, color.b, color.a};
    std::shared_ptr<MTLBuffer> constants = m_Device->newBufferWithBytes(values, sizeof(values), 0);
    m_Encoder->setRenderPipelineState(pipeline);
    m_Encoder->setDepthStencilState(m_Caches.GetDepthStencilState(*m_Device, dsKey));
    m_Encoder->setStencilReferenceValue(uint32_t(stencil));
    m_Encoder->setCullMode(MTLCullModeNone);
    m_Encoder->setVertexBuffer(constants, 0, 0);
    m_Encoder->setFragmentBuffer(constants, 16, 0);
    m_Encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, 4);
    // The next draw sets its own state again.
    m_BoundPipeline = pipeline;
    m_DepthStencilDirty = true;
    m_RasterDirty = true;
}

bool GfxDeviceMetal::CreateBlitPipeline(RenderSurfaceMetal& target)
{
    if (!m_BlitVertexFunction)
    {
        std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(*this, kBlitSource);
        if (library)
        {
            m_BlitVertexFunction = library->newFunctionWithName("vprog");
            m_BlitFragmentFunction = library->newFunctionWithName("fshader");
        }
        // A quad over the target: position xy, texture coordinate zw.
        const float quad[16] = {-1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0};
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        m_BlitVertices = m_Device->newBufferWithBytes(quad, sizeof(quad), 0);
        m_BlitIndices = m_Device->newBufferWithBytes(indices, sizeof(indices), 0);
    }
    const uint32_t format = target.texture ? uint32_t(target.texture->pixelFormat()) : 0u;
    if (m_BlitVertexFunction && (!m_BlitPipeline || format != m_BlitFormat))
    {
        MTLRenderPipelineDescriptor d;
        d.label = "Final Blit";
        d.vertexFunction = m_BlitVertexFunction;
        d.fragmentFunction = m_BlitFragmentFunction;
        d.colorAttachments[0].pixelFormat = MTLPixelFormat(format);
        d.sampleCount = 1;
        d.vertexDescriptor = std::make_shared<MTLVertexDescriptor>();
        d.vertexDescriptor->attributes[0] = {MTLVertexFormatFloat4, 0, 0};
        d.vertexDescriptor->layouts[0].stride = 16;
        MTLError error;
        m_BlitPipeline = m_Device->newRenderPipelineStateWithDescriptor(d, &error);
        m_BlitFormat = format;
        if (!m_BlitPipeline)
            LogPipelineStateError(error);
    }
    return m_BlitVertexFunction != nullptr;
}

void GfxDeviceMetal::BlitToSurface(RenderSurfaceMetal& target, TextureID texture)
{
    EndPass();
    EnsureCommandBuffer();
    if (!m_CommandBuffer || !target.texture || !m_BlitPipeline)
        return;
    MTLRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target.texture;
    pass.colorAttachments[0].loadAction = MTLLoadActionDontCare;
    pass.colorAttachments[0].storeAction = MTLStoreActionStore;
    std::shared_ptr<MTLRenderCommandEncoder> encoder = m_CommandBuffer->renderCommandEncoderWithDescriptor(pass);
    if (!encoder)
        return;
    encoder->setRenderPipelineState(m_BlitPipeline);
    encoder->setCullMode(MTLCullModeNone);
    encoder->setVertexBuffer(m_BlitVertices, 0, 0);
    encoder->setFragmentTexture(GetTexture(texture), 0);
    encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, m_BlitIndices, 0);
    encoder->endEncoding();
    m_PassState = kPassEnded;
}

void GfxDeviceMetal::PrepareReadback()
{
    // The following pass keeps what is read back.
    if (RenderSurfaceMetal* c0 = ColorSurface0())
        c0->loadAction = kSurfaceLoadKeep;
    if (RenderSurfaceMetal* d = DepthSurface())
        d->loadAction = kSurfaceLoadKeep;
    m_TargetFlags.colorLoad[0] = kSurfaceLoadKeep;
    m_TargetFlags.depthLoad = kSurfaceLoadKeep;
}

void GfxDeviceMetal::CommitAndWait()
{
    if (m_PassState == kPassOpen)
    {
        if (m_Encoder && !m_Encoder->isEnded())
            m_Encoder->endEncoding();
        m_Encoder.reset();
    }
    if (!m_CommandBuffer)
        return;
    std::shared_ptr<MTLCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer.reset();
    buffer->commit();
    buffer->waitUntilCompleted();
}

bool GfxDeviceMetal::CaptureScreenshot(const RectInt& rect, uint8_t* rgba32)
{
    RenderSurfaceMetal* surface = m_BackBufferColor;
    std::shared_ptr<MTLTexture> texture =
        surface != nullptr ? (surface->samples > 1 ? surface->secondTexture : surface->texture) : nullptr;
    if (!texture || rgba32 == nullptr || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        size_t(rect.x + rect.width) > texture->width() || size_t(rect.y + rect.height) > texture->height())
        return false;
    PrepareReadback();
    const PassState state = m_PassState;
    CommitAndWait();
    // Rows are counted from the bottom.
    const size_t sourceY = texture->height() - size_t(rect.y) - size_t(rect.height);
    ReadRegionAsRGBA32(*texture, size_t(rect.x), sourceY, rect.width, rect.height, rgba32);
    EnsureCommandBuffer();
    // The pass state is left as it was; an open pass begins again on the next draw.
    m_PassState = state == kPassOpen ? kPassEnded : state;
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference&, const RectInt&, int, int)
{
    // Image views come with the image library; until then nothing can receive the pixels.
    ErrorString("Metal: ReadbackImage needs the image library's image views");
    return false;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, const RectInt& rect)
{
    if (m_PassState != kPassOpen)
        return;
    RenderSurfaceMetal* target = static_cast<RenderSurfaceMetal*>(color);
    const RenderSurfaceMetal* source = ColorSurface0();
    if (target == nullptr || !target->texture || source == nullptr || !source->texture || rect.width <= 0 ||
        rect.height <= 0)
        return;
    std::shared_ptr<MTLTexture> from = source->samples > 1 ? source->secondTexture : source->texture;
    if (!from)
        return;
    PrepareReadback();
    if (from->pixelFormat() == target->texture->pixelFormat())
    {
        EndPass();
        std::shared_ptr<MTLBlitCommandEncoder> blit = m_CommandBuffer ? m_CommandBuffer->blitCommandEncoder() : nullptr;
        if (blit)
        {
            blit->copyFromTexture(from, 0, 0, MTLOrigin{size_t(rect.x), size_t(rect.y), 0},
                                  MTLSize{size_t(rect.width), size_t(rect.height), 1}, target->texture, 0, 0,
                                  MTLOrigin{0, 0, 0});
            blit->endEncoding();
        }
    }
    else
    {
        CommitAndWait();
        std::vector<uint8_t> rgba(size_t(rect.width) * size_t(rect.height) * 4);
        ReadRegionAsRGBA32(*from, size_t(rect.x), size_t(rect.y), rect.width, rect.height, rgba.data());
        const MTLPixelFormat to = target->texture->pixelFormat();
        if (to == MTLPixelFormatBGRA8Unorm || to == MTLPixelFormatBGRA8Unorm_sRGB)
            for (size_t i = 0; i < rgba.size(); i += 4)
                std::swap(rgba[i], rgba[i + 2]);
        else if (to != MTLPixelFormatRGBA8Unorm && to != MTLPixelFormatRGBA8Unorm_sRGB)
        {
            ErrorString("Metal: grabbing into a render texture of this format is not supported");
            EnsureCommandBuffer();
            return;
        }
        target->texture->replaceRegion(MTLRegionMake3D(0, 0, 0, size_t(rect.width), size_t(rect.height), 1), 0,
                                       rgba.data(), size_t(rect.width) * 4);
        EnsureCommandBuffer();
    }
    m_PassState = kPassPending;
    InvalidateState();
}
