#include "Platform/Metal/MetalCommands.h"
#include <algorithm>
#include <cstring>
#include <utility>
#include "Platform/Metal/MetalPixelFormats.h"
#include "Platform/Metal/MetalRecorder.h"
#include "Platform/Metal/MetalResources.h"

namespace
{
const char* const kPrimitiveNames[] = {"Point", "Line", "LineStrip", "Triangle", "TriangleStrip"};
const char* const kLoadNames[] = {"DontCare", "Load", "Clear"};
const char* const kStoreNames[] = {"DontCare", "Store", "MultisampleResolve"};

std::string AttachmentText(const char* name, const MTLRenderPassAttachmentDescriptor& a)
{
    if (!a.texture)
        return "";
    return MTLArg((std::string(name) + ".texture").c_str(), (long long)a.texture->objectNumber()) +
           MTLArg((std::string(name) + ".format").c_str(), MTLGetPixelFormatInfo(a.texture->pixelFormat()).name) +
           MTLArg((std::string(name) + ".level").c_str(), (long long)a.level) +
           MTLArg((std::string(name) + ".slice").c_str(), (long long)a.slice) +
           MTLArg((std::string(name) + ".load").c_str(), kLoadNames[a.loadAction % 3]) +
           MTLArg((std::string(name) + ".store").c_str(), kStoreNames[a.storeAction % 3]);
}
} // namespace

MTLCommandQueue::MTLCommandQueue(std::shared_ptr<MTLRecorder> recorder)
    : m_Recorder(std::move(recorder)), m_Number(m_Recorder->NextObjectNumber())
{
}

MTLCommandQueue::~MTLCommandQueue()
{
    // The GPU finishes committed work whatever becomes of the queue object.
    completeAll();
}

std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    auto buffer = std::make_shared<MTLCommandBuffer>(shared_from_this(), m_Recorder);
    m_Recorder->Record("commandBuffer", m_Number, MTLArg("commandBuffer", (long long)buffer->objectNumber()));
    return buffer;
}

void MTLCommandQueue::Committed(const std::shared_ptr<MTLCommandBuffer>& buffer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Committed.push_back(buffer);
}

bool MTLCommandQueue::completeNext()
{
    std::shared_ptr<MTLCommandBuffer> buffer;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Committed.empty())
            return false;
        buffer = m_Committed.front();
        m_Committed.pop_front();
    }
    buffer->Complete();
    return true;
}

void MTLCommandQueue::completeAll()
{
    while (completeNext())
    {
    }
}

void MTLCommandQueue::CompleteThrough(const MTLCommandBuffer* target)
{
    // Buffers of one queue finish in commit order.
    for (;;)
    {
        std::shared_ptr<MTLCommandBuffer> front;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Committed.empty())
                return;
            front = m_Committed.front();
        }
        completeNext();
        if (front.get() == target)
            return;
    }
}

size_t MTLCommandQueue::committedCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Committed.size();
}

MTLCommandEncoderBase::MTLCommandEncoderBase(std::shared_ptr<MTLCommandBuffer> owner,
                                             std::shared_ptr<MTLRecorder> recorder)
    : m_Owner(std::move(owner)), m_Recorder(std::move(recorder)), m_Number(m_Recorder->NextObjectNumber()),
      m_Ended(false)
{
}

MTLCommandEncoderBase::~MTLCommandEncoderBase()
{
    if (!m_Ended)
    {
        // Metal asserts on an encoder released while still encoding.
        m_Recorder->ValidationError("dealloc", m_Number, "encoder released without endEncoding");
        m_Owner->EncoderEnded(this);
    }
}

bool MTLCommandEncoderBase::CheckOpen(const char* call)
{
    if (!m_Ended)
        return true;
    Refuse(call, "encoder used after endEncoding");
    return false;
}

void MTLCommandEncoderBase::Record(const char* call, const std::string& detail)
{
    m_Recorder->Record(call, m_Number, detail);
}

void MTLCommandEncoderBase::Refuse(const char* call, const std::string& reason)
{
    m_Recorder->ValidationError(call, m_Number, reason);
}

void MTLCommandEncoderBase::Retain(std::shared_ptr<const void> object)
{
    m_Owner->Retain(std::move(object));
}

void MTLCommandEncoderBase::endEncoding()
{
    if (!CheckOpen("endEncoding"))
        return;
    m_Ended = true;
    m_Owner->EncoderEnded(this);
    Record("endEncoding", "");
}

void MTLCommandEncoderBase::setLabel(const std::string& label)
{
    Record("setLabel:", MTLArg("label", label));
}

MTLRenderCommandEncoder::MTLRenderCommandEncoder(std::shared_ptr<MTLCommandBuffer> owner,
                                                 std::shared_ptr<MTLRecorder> recorder,
                                                 const MTLRenderPassDescriptor& pass)
    : MTLCommandEncoderBase(std::move(owner), std::move(recorder)), m_Pass(pass), m_TargetWidth(0), m_TargetHeight(0),
      m_DrawCount(0)
{
    const MTLRenderPassAttachmentDescriptor* first = nullptr;
    for (const auto& a : m_Pass.colorAttachments)
        if (a.texture && first == nullptr)
            first = &a;
    if (first == nullptr && m_Pass.depthAttachment.texture)
        first = &m_Pass.depthAttachment;
    if (first != nullptr)
    {
        m_TargetWidth = std::max<size_t>(1, first->texture->width() >> first->level);
        m_TargetHeight = std::max<size_t>(1, first->texture->height() >> first->level);
    }
}

void MTLRenderCommandEncoder::setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state)
{
    const char* call = "setRenderPipelineState:";
    if (!CheckOpen(call))
        return;
    if (!state)
    {
        Refuse(call, "nil pipeline state");
        return;
    }
    // The pipeline's attachment formats and sample count must be those of the pass.
    const MTLRenderPipelineDescriptor& d = state->descriptor();
    size_t passSamples = 0;
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const auto& a = m_Pass.colorAttachments[i];
        const MTLPixelFormat passFormat = a.texture ? a.texture->pixelFormat() : MTLPixelFormatInvalid;
        if (a.texture)
            passSamples = a.texture->sampleCount();
        if (d.colorAttachments[i].pixelFormat != passFormat)
        {
            Refuse(call, "colour attachment " + std::to_string(i) + " format " +
                             MTLGetPixelFormatInfo(d.colorAttachments[i].pixelFormat).name + " but the pass has " +
                             MTLGetPixelFormatInfo(passFormat).name);
            return;
        }
    }
    const MTLPixelFormat depth =
        m_Pass.depthAttachment.texture ? m_Pass.depthAttachment.texture->pixelFormat() : MTLPixelFormatInvalid;
    const MTLPixelFormat stencil =
        m_Pass.stencilAttachment.texture ? m_Pass.stencilAttachment.texture->pixelFormat() : MTLPixelFormatInvalid;
    if (m_Pass.depthAttachment.texture && passSamples == 0)
        passSamples = m_Pass.depthAttachment.texture->sampleCount();
    if (d.depthAttachmentPixelFormat != depth || d.stencilAttachmentPixelFormat != stencil)
    {
        Refuse(call, "depth or stencil format differs from the pass");
        return;
    }
    if (passSamples != 0 && d.sampleCount != passSamples)
    {
        Refuse(call, "sample count " + std::to_string(d.sampleCount) + " but the pass has " +
                         std::to_string(passSamples));
        return;
    }
    m_Pipeline = state;
    Retain(state);
    Record(call, MTLArg("pipeline", (long long)state->objectNumber()) + MTLArg("label", state->label()));
}

void MTLRenderCommandEncoder::setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state)
{
    const char* call = "setDepthStencilState:";
    if (!CheckOpen(call))
        return;
    if (state)
        Retain(state);
    Record(call, MTLArg("depthStencil", state ? (long long)state->objectNumber() : 0LL) +
                     MTLArg("label", state ? state->label() : std::string("nil")));
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    if (CheckOpen("setStencilReferenceValue:"))
        Record("setStencilReferenceValue:", MTLArg("value", (long long)value));
}

void MTLRenderCommandEncoder::setCullMode(MTLCullMode mode)
{
    if (CheckOpen("setCullMode:"))
        Record("setCullMode:", MTLArg("mode", mode == MTLCullModeNone ? "None" : mode == MTLCullModeFront ? "Front" : "Back"));
}

void MTLRenderCommandEncoder::setFrontFacingWinding(MTLWinding winding)
{
    if (CheckOpen("setFrontFacingWinding:"))
        Record("setFrontFacingWinding:",
               MTLArg("winding", winding == MTLWindingClockwise ? "Clockwise" : "CounterClockwise"));
}

void MTLRenderCommandEncoder::setDepthBias(float depthBias, float slopeScale, float clamp)
{
    if (CheckOpen("setDepthBias:slopeScale:clamp:"))
        Record("setDepthBias:slopeScale:clamp:", MTLArg("bias", std::to_string(depthBias)) +
                                                     MTLArg("slope", std::to_string(slopeScale)) +
                                                     MTLArg("clamp", std::to_string(clamp)));
}

void MTLRenderCommandEncoder::setTriangleFillMode(MTLTriangleFillMode mode)
{
    if (CheckOpen("setTriangleFillMode:"))
        Record("setTriangleFillMode:", MTLArg("mode", mode == MTLTriangleFillModeFill ? "Fill" : "Lines"));
}

void MTLRenderCommandEncoder::setViewport(const MTLViewport& v)
{
    const char* call = "setViewport:";
    if (!CheckOpen(call))
        return;
    if (v.znear < 0 || v.znear > 1 || v.zfar < 0 || v.zfar > 1)
    {
        Refuse(call, "depth range outside 0..1");
        return;
    }
    Record(call, MTLArg("x", (long long)v.originX) + MTLArg("y", (long long)v.originY) +
                     MTLArg("w", (long long)v.width) + MTLArg("h", (long long)v.height));
}

void MTLRenderCommandEncoder::setScissorRect(const MTLScissorRect& r)
{
    const char* call = "setScissorRect:";
    if (!CheckOpen(call))
        return;
    if (r.x + r.width > m_TargetWidth || r.y + r.height > m_TargetHeight)
    {
        Refuse(call, "scissor rectangle outside the render pass (" + std::to_string(m_TargetWidth) + "x" +
                         std::to_string(m_TargetHeight) + ")");
        return;
    }
    Record(call, MTLArg("x", (long long)r.x) + MTLArg("y", (long long)r.y) + MTLArg("w", (long long)r.width) +
                     MTLArg("h", (long long)r.height));
}

void MTLRenderCommandEncoder::SetBuffer(const char* call, BufferBinding* table, const std::shared_ptr<MTLBuffer>& buffer,
                                        size_t offset, size_t index)
{
    if (!CheckOpen(call))
        return;
    if (index >= kMTLMaxBufferArgumentSlots)
    {
        Refuse(call, "buffer index " + std::to_string(index) + " out of range");
        return;
    }
    if (buffer && offset >= buffer->length())
    {
        Refuse(call, "offset " + std::to_string(offset) + " past the end of a buffer of " +
                         std::to_string(buffer->length()) + " bytes");
        return;
    }
    table[index].buffer = buffer;
    table[index].offset = offset;
    if (buffer)
        Retain(buffer);
    Record(call, MTLArg("buffer", buffer ? (long long)buffer->objectNumber() : 0LL) +
                     MTLArg("offset", (long long)offset) + MTLArg("index", (long long)index));
}

void MTLRenderCommandEncoder::setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, size_t offset, size_t index)
{
    SetBuffer("setVertexBuffer:offset:atIndex:", m_VertexBuffers, buffer, offset, index);
}

void MTLRenderCommandEncoder::setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, size_t offset,
                                                size_t index)
{
    SetBuffer("setFragmentBuffer:offset:atIndex:", m_FragmentBuffers, buffer, offset, index);
}

#define ORVEX_MTL_BIND(method, call, type, argName)                                                           \
    void MTLRenderCommandEncoder::method(const std::shared_ptr<type>& object, size_t index)                     \
    {                                                                                                          \
        if (!CheckOpen(call))                                                                                  \
            return;                                                                                            \
        if (index >= kMTLMaxTextureSlots)                                                                      \
        {                                                                                                      \
            Refuse(call, "index " + std::to_string(index) + " out of range");                                  \
            return;                                                                                            \
        }                                                                                                      \
        if (object)                                                                                            \
            Retain(object);                                                                                    \
        Record(call, MTLArg(argName, object ? (long long)object->objectNumber() : 0LL) +                        \
                         MTLArg("index", (long long)index));                                                   \
    }

ORVEX_MTL_BIND(setVertexTexture, "setVertexTexture:atIndex:", MTLTexture, "texture")
ORVEX_MTL_BIND(setFragmentTexture, "setFragmentTexture:atIndex:", MTLTexture, "texture")
ORVEX_MTL_BIND(setVertexSamplerState, "setVertexSamplerState:atIndex:", MTLSamplerState, "sampler")
ORVEX_MTL_BIND(setFragmentSamplerState, "setFragmentSamplerState:atIndex:", MTLSamplerState, "sampler")
#undef ORVEX_MTL_BIND

bool MTLRenderCommandEncoder::CheckDraw(const char* call, size_t firstVertex, size_t lastVertex)
{
    if (!CheckOpen(call))
        return false;
    if (!m_Pipeline)
    {
        Refuse(call, "draw without a render pipeline state");
        return false;
    }
    const std::shared_ptr<MTLVertexDescriptor>& vd = m_Pipeline->descriptor().vertexDescriptor;
    if (!vd)
        return true;
    for (size_t i = 0; i < kMTLMaxVertexAttributes; ++i)
    {
        const MTLVertexAttributeDescriptor& a = vd->attributes[i];
        if (a.format == MTLVertexFormatInvalid)
            continue;
        const BufferBinding& b = m_VertexBuffers[a.bufferIndex];
        if (!b.buffer)
        {
            Refuse(call, "no vertex buffer at index " + std::to_string(a.bufferIndex) + " for attribute " +
                             std::to_string(i));
            return false;
        }
        const MTLVertexBufferLayoutDescriptor& l = vd->layouts[a.bufferIndex];
        const size_t last = l.stepFunction == MTLVertexStepFunctionPerVertex ? lastVertex : 0;
        const size_t end = b.offset + last * l.stride + a.offset + MTLVertexFormatSize(a.format);
        if (end > b.buffer->length())
        {
            Refuse(call, "attribute " + std::to_string(i) + " reads past the end of its vertex buffer");
            return false;
        }
    }
    (void)firstVertex;
    return true;
}

void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType type, size_t vertexStart, size_t vertexCount)
{
    const char* call = "drawPrimitives:vertexStart:vertexCount:";
    if (vertexCount == 0)
    {
        if (CheckOpen(call))
            Refuse(call, "vertex count 0");
        return;
    }
    if (!CheckDraw(call, vertexStart, vertexStart + vertexCount - 1))
        return;
    ++m_DrawCount;
    Record(call, MTLArg("type", kPrimitiveNames[type % 5]) + MTLArg("start", (long long)vertexStart) +
                     MTLArg("count", (long long)vertexCount));
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType type, size_t indexCount, MTLIndexType indexType,
                                                    const std::shared_ptr<MTLBuffer>& indexBuffer,
                                                    size_t indexBufferOffset)
{
    const char* call = "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:";
    if (!CheckOpen(call))
        return;
    const size_t indexSize = indexType == MTLIndexTypeUInt16 ? 2 : 4;
    if (!indexBuffer || indexCount == 0 || indexBufferOffset % indexSize != 0 ||
        indexBufferOffset + indexCount * indexSize > indexBuffer->length())
    {
        Refuse(call, !indexBuffer ? "nil index buffer"
                     : indexCount == 0 ? "index count 0"
                     : indexBufferOffset % indexSize != 0 ? "misaligned index buffer offset"
                                                          : "indices past the end of the index buffer");
        return;
    }
    size_t lastVertex = 0;
    const uint8_t* indices = static_cast<const uint8_t*>(indexBuffer->contents()) + indexBufferOffset;
    for (size_t i = 0; i < indexCount; ++i)
    {
        uint32_t index = 0;
        if (indexSize == 2)
        {
            uint16_t v;
            std::memcpy(&v, indices + i * 2, 2);
            index = v;
        }
        else
            std::memcpy(&index, indices + i * 4, 4);
        lastVertex = std::max<size_t>(lastVertex, index);
    }
    if (!CheckDraw(call, 0, lastVertex))
        return;
    Retain(indexBuffer);
    ++m_DrawCount;
    Record(call, MTLArg("type", kPrimitiveNames[type % 5]) + MTLArg("indexCount", (long long)indexCount) +
                     MTLArg("indexBuffer", (long long)indexBuffer->objectNumber()) +
                     MTLArg("offset", (long long)indexBufferOffset));
}

MTLBlitCommandEncoder::MTLBlitCommandEncoder(std::shared_ptr<MTLCommandBuffer> owner,
                                             std::shared_ptr<MTLRecorder> recorder)
    : MTLCommandEncoderBase(std::move(owner), std::move(recorder))
{
}

void MTLBlitCommandEncoder::generateMipmapsForTexture(const std::shared_ptr<MTLTexture>& texture)
{
    const char* call = "generateMipmapsForTexture:";
    if (!CheckOpen(call))
        return;
    if (!texture || texture->mipmapLevelCount() < 2 || MTLPixelFormatIsCompressed(texture->pixelFormat()))
    {
        Refuse(call, !texture ? "nil texture" : "texture without mipmap levels to generate");
        return;
    }
    Retain(texture);
    Record(call, MTLArg("texture", (long long)texture->objectNumber()));
}

void MTLBlitCommandEncoder::copyFromTexture(const std::shared_ptr<MTLTexture>& source, size_t sourceSlice,
                                            size_t sourceLevel, MTLOrigin sourceOrigin, MTLSize sourceSize,
                                            const std::shared_ptr<MTLTexture>& destination, size_t destinationSlice,
                                            size_t destinationLevel, MTLOrigin destinationOrigin)
{
    const char* call = "copyFromTexture:sourceSlice:sourceLevel:sourceOrigin:sourceSize:toTexture:"
                       "destinationSlice:destinationLevel:destinationOrigin:";
    if (!CheckOpen(call))
        return;
    if (!source || !destination || source->pixelFormat() != destination->pixelFormat())
    {
        Refuse(call, !source || !destination ? "nil texture" : "textures of different pixel formats");
        return;
    }
    if (sourceLevel >= source->mipmapLevelCount() || destinationLevel >= destination->mipmapLevelCount() ||
        sourceSlice >= source->sliceCount() || destinationSlice >= destination->sliceCount() ||
        sourceOrigin.x + sourceSize.width > source->levelWidth(sourceLevel) ||
        sourceOrigin.y + sourceSize.height > source->levelHeight(sourceLevel) ||
        destinationOrigin.x + sourceSize.width > destination->levelWidth(destinationLevel) ||
        destinationOrigin.y + sourceSize.height > destination->levelHeight(destinationLevel))
    {
        Refuse(call, "region outside a texture");
        return;
    }
    const std::vector<uint8_t>& from = source->imageBytes(sourceLevel, sourceSlice);
    std::vector<uint8_t>& to = destination->writableImageBytes(destinationLevel, destinationSlice);
    if (!from.empty() && !to.empty() && !MTLPixelFormatIsCompressed(source->pixelFormat()))
    {
        const size_t bpp = size_t(MTLGetPixelFormatInfo(source->pixelFormat()).bytesPerBlock);
        const size_t fromPitch = source->levelWidth(sourceLevel) * bpp;
        const size_t toPitch = destination->levelWidth(destinationLevel) * bpp;
        for (size_t y = 0; y < sourceSize.height; ++y)
            std::memcpy(to.data() + (destinationOrigin.y + y) * toPitch + destinationOrigin.x * bpp,
                        from.data() + (sourceOrigin.y + y) * fromPitch + sourceOrigin.x * bpp, sourceSize.width * bpp);
    }
    Retain(source);
    Retain(destination);
    Record(call, MTLArg("source", (long long)source->objectNumber()) +
                     MTLArg("destination", (long long)destination->objectNumber()) +
                     MTLArg("w", (long long)sourceSize.width) + MTLArg("h", (long long)sourceSize.height));
}

MTLCommandBuffer::MTLCommandBuffer(std::shared_ptr<MTLCommandQueue> queue, std::shared_ptr<MTLRecorder> recorder)
    : m_Queue(std::move(queue)), m_Recorder(std::move(recorder)), m_Number(m_Recorder->NextObjectNumber()),
      m_Status(kStatusNotEnqueued), m_OpenEncoder(nullptr)
{
}

MTLCommandBuffer::~MTLCommandBuffer()
{
}

bool MTLCommandBuffer::CheckEncodable(const char* call)
{
    std::string reason;
    if (m_Status != kStatusNotEnqueued)
        reason = "command buffer already committed";
    else if (m_OpenEncoder != nullptr)
        reason = "another encoder of this command buffer has not ended";
    if (reason.empty())
        return true;
    m_Recorder->ValidationError(call, m_Number, reason);
    return false;
}

std::shared_ptr<MTLRenderCommandEncoder> MTLCommandBuffer::renderCommandEncoderWithDescriptor(
    const MTLRenderPassDescriptor& pass)
{
    const char* call = "renderCommandEncoderWithDescriptor:";
    if (!CheckEncodable(call))
        return nullptr;
    // Every attachment of a pass has the same size.
    size_t width = 0, height = 0;
    std::string text;
    bool any = false;
    auto check = [&](const MTLRenderPassAttachmentDescriptor& a, const char* name) {
        if (!a.texture)
            return true;
        any = true;
        if (a.level >= a.texture->mipmapLevelCount() || a.slice >= a.texture->sliceCount())
        {
            m_Recorder->ValidationError(call, m_Number, std::string(name) + " level or slice out of range");
            return false;
        }
        if (a.storeAction == MTLStoreActionMultisampleResolve && !a.resolveTexture)
        {
            m_Recorder->ValidationError(call, m_Number, std::string(name) + " resolves without a resolve texture");
            return false;
        }
        const size_t w = std::max<size_t>(1, a.texture->width() >> a.level);
        const size_t h = std::max<size_t>(1, a.texture->height() >> a.level);
        if (width != 0 && (w != width || h != height))
        {
            m_Recorder->ValidationError(call, m_Number, std::string(name) + " differs in size from the others");
            return false;
        }
        width = w;
        height = h;
        text += AttachmentText(name, a);
        return true;
    };
    static const char* const kColorNames[] = {"color0", "color1", "color2", "color3",
                                              "color4", "color5", "color6", "color7"};
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
        if (!check(pass.colorAttachments[i], kColorNames[i]))
            return nullptr;
    if (!check(pass.depthAttachment, "depth") || !check(pass.stencilAttachment, "stencil"))
        return nullptr;
    if (!any)
    {
        m_Recorder->ValidationError(call, m_Number, "a render pass without attachments");
        return nullptr;
    }
    auto encoder = std::make_shared<MTLRenderCommandEncoder>(shared_from_this(), m_Recorder, pass);
    for (const auto& a : pass.colorAttachments)
    {
        Retain(a.texture);
        Retain(a.resolveTexture);
    }
    Retain(pass.depthAttachment.texture);
    Retain(pass.stencilAttachment.texture);
    m_OpenEncoder = encoder.get();
    m_Recorder->Record(call, m_Number, MTLArg("encoder", (long long)encoder->objectNumber()) + text);
    return encoder;
}

std::shared_ptr<MTLBlitCommandEncoder> MTLCommandBuffer::blitCommandEncoder()
{
    if (!CheckEncodable("blitCommandEncoder"))
        return nullptr;
    auto encoder = std::make_shared<MTLBlitCommandEncoder>(shared_from_this(), m_Recorder);
    m_OpenEncoder = encoder.get();
    m_Recorder->Record("blitCommandEncoder", m_Number, MTLArg("encoder", (long long)encoder->objectNumber()));
    return encoder;
}

void MTLCommandBuffer::EncoderEnded(MTLCommandEncoderBase* encoder)
{
    if (m_OpenEncoder == encoder)
        m_OpenEncoder = nullptr;
}

void MTLCommandBuffer::Retain(std::shared_ptr<const void> object)
{
    if (object)
        m_Retained.push_back(std::move(object));
}

void MTLCommandBuffer::presentDrawable(const std::shared_ptr<MTLDrawable>& drawable)
{
    if (!CheckEncodable("presentDrawable:"))
        return;
    if (!drawable)
    {
        m_Recorder->ValidationError("presentDrawable:", m_Number, "nil drawable");
        return;
    }
    Retain(drawable);
    m_Recorder->Record("presentDrawable:", m_Number, MTLArg("drawable", (long long)drawable->objectNumber()));
}

void MTLCommandBuffer::addCompletedHandler(std::function<void(MTLCommandBuffer&)> handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Status != kStatusNotEnqueued)
    {
        m_Recorder->ValidationError("addCompletedHandler:", m_Number, "command buffer already committed");
        return;
    }
    m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::commit()
{
    if (!CheckEncodable("commit"))
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Status = kStatusCommitted;
    }
    m_Recorder->Record("commit", m_Number, "");
    std::shared_ptr<MTLCommandQueue> queue = std::move(m_Queue);
    m_CommittedTo = queue;
    queue->Committed(shared_from_this());
}

void MTLCommandBuffer::waitUntilCompleted()
{
    if (status() == kStatusNotEnqueued)
    {
        m_Recorder->ValidationError("waitUntilCompleted", m_Number, "command buffer not committed");
        return;
    }
    // Without its queue the buffer has already completed.
    if (std::shared_ptr<MTLCommandQueue> queue = m_CommittedTo.lock())
        queue->CompleteThrough(this);
}

MTLCommandBuffer::Status MTLCommandBuffer::status() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

void MTLCommandBuffer::Complete()
{
    std::vector<std::function<void(MTLCommandBuffer&)>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Status == kStatusCompleted)
            return;
        m_Status = kStatusCompleted;
        handlers.swap(m_Handlers);
    }
    m_Recorder->Record("completed", m_Number, "");
    for (auto& handler : handlers)
        handler(*this);
    m_Retained.clear();
}

void MTLCommandBuffer::setLabel(const std::string& label)
{
    m_Recorder->Record("setLabel:", m_Number, MTLArg("label", label));
}
