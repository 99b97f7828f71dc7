#include "Platform/Metal/MetalDevice.h"
#include <cstdio>
#include <cstring>
#include <utility>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalPixelFormats.h"
#include "Platform/Metal/MetalRecorder.h"
#include "Platform/Metal/MetalResources.h"
#include "Platform/Metal/MetalShaderSource.h"

namespace
{
const MTLClassInfo kClasses[] = {
    {"MTLDepthStencilDescriptor"},
    {"MTLStencilDescriptor"},
    {"MTLRenderPipelineDescriptor"},
    {"MTLRenderPipelineColorAttachmentDescriptor"},
    {"MTLRenderPassDescriptor"},
    {"MTLRenderPassAttachmentDescriptor"},
    {"MTLRenderPassColorAttachmentDescriptor"},
    {"MTLRenderPassDepthAttachmentDescriptor"},
    {"MTLRenderPassStencilAttachmentDescriptor"},
    {"MTLSamplerDescriptor"},
    {"MTLVertexDescriptor"},
    {"MTLVertexAttributeDescriptor"},
    {"MTLVertexBufferLayoutDescriptor"},
    {"MTLTextureDescriptor"},
};

bool ValidSampleCount(size_t samples)
{
    return samples == 1 || samples == 2 || samples == 4;
}

// The first reason the descriptor cannot make a pipeline, or "".
std::string PipelineProblem(const MTLRenderPipelineDescriptor& d)
{
    if (!d.vertexFunction)
        return "No vertex function was set.";
    if (d.vertexFunction->functionType() != MTLFunctionTypeVertex)
        return "Function '" + d.vertexFunction->name() + "' is not a vertex function.";
    if (d.fragmentFunction && d.fragmentFunction->functionType() != MTLFunctionTypeFragment)
        return "Function '" + d.fragmentFunction->name() + "' is not a fragment function.";
    for (int attribute : d.vertexFunction->stageInAttributes())
    {
        if (!d.vertexDescriptor)
            return "Vertex function '" + d.vertexFunction->name() +
                   "' has input attributes but no vertex descriptor was set.";
        if (attribute >= kMTLMaxVertexAttributes ||
            d.vertexDescriptor->attributes[attribute].format == MTLVertexFormatInvalid)
            return "Vertex attribute " + std::to_string(attribute) + " of function '" + d.vertexFunction->name() +
                   "' has no format in the vertex descriptor.";
    }
    if (!ValidSampleCount(d.sampleCount))
        return "Sample count " + std::to_string(d.sampleCount) + " is not supported.";
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPipelineColorAttachmentDescriptor& c = d.colorAttachments[i];
        if (c.pixelFormat != MTLPixelFormatInvalid && !MTLGetPixelFormatInfo(c.pixelFormat).color)
            return "Colour attachment " + std::to_string(i) + " has a non-colour pixel format.";
        if (c.pixelFormat != MTLPixelFormatInvalid && MTLPixelFormatIsCompressed(c.pixelFormat))
            return "Colour attachment " + std::to_string(i) + " has a compressed pixel format.";
        if (c.blendingEnabled && c.pixelFormat == MTLPixelFormatInvalid)
            return "Blending is enabled on colour attachment " + std::to_string(i) + " without a pixel format.";
    }
    if (d.depthAttachmentPixelFormat != MTLPixelFormatInvalid &&
        !MTLGetPixelFormatInfo(d.depthAttachmentPixelFormat).depth)
        return "The depth attachment pixel format is not a depth format.";
    if (d.stencilAttachmentPixelFormat != MTLPixelFormatInvalid &&
        !MTLGetPixelFormatInfo(d.stencilAttachmentPixelFormat).stencil)
        return "The stencil attachment pixel format is not a stencil format.";
    if (d.vertexDescriptor)
    {
        const MTLVertexDescriptor& v = *d.vertexDescriptor;
        for (int i = 0; i < kMTLMaxVertexAttributes; ++i)
        {
            const MTLVertexAttributeDescriptor& a = v.attributes[i];
            if (a.format == MTLVertexFormatInvalid)
                continue;
            if (a.bufferIndex >= kMTLMaxBufferArgumentSlots)
                return "Attribute " + std::to_string(i) + " uses buffer index out of range.";
            const MTLVertexBufferLayoutDescriptor& l = v.layouts[a.bufferIndex];
            if (l.stepFunction != MTLVertexStepFunctionConstant && l.stride == 0)
                return "Attribute " + std::to_string(i) + " reads buffer " + std::to_string(a.bufferIndex) +
                       ", which has no layout stride.";
            if (l.stride % 4 != 0)
                return "Layout " + std::to_string(a.bufferIndex) + " stride is not a multiple of 4.";
            if (l.stepFunction != MTLVertexStepFunctionConstant && a.offset + MTLVertexFormatSize(a.format) > l.stride)
                return "Attribute " + std::to_string(i) + " lies outside its layout's stride.";
            if (l.stepFunction == MTLVertexStepFunctionConstant && l.stepRate != 0)
                return "A constant layout must have a step rate of 0.";
        }
    }
    return "";
}

std::string FormatName(MTLPixelFormat f)
{
    return MTLGetPixelFormatInfo(f).name;
}
} // namespace

const MTLClassInfo* MTLClassNamed(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const MTLClassInfo& c : kClasses)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

void MTLSetError(MTLError* error, int code, const char* description, const std::string& reason)
{
    if (error == nullptr)
        return;
    error->code = code;
    std::snprintf(error->descriptionText, sizeof(error->descriptionText), "%s", description);
    std::snprintf(error->failureReasonText, sizeof(error->failureReasonText), "%s", reason.c_str());
    error->description = error->descriptionText;
    error->failureReason = error->failureReasonText;
}

MTLDevice::MTLDevice(std::string name) : m_Name(std::move(name)), m_Recorder(std::make_shared<MTLRecorder>())
{
}

MTLDevice::~MTLDevice()
{
}

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    auto queue = std::make_shared<MTLCommandQueue>(m_Recorder);
    m_Recorder->Record("newCommandQueue", 0, MTLArg("queue", (long long)queue->objectNumber()));
    return queue;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithLength(size_t length, uint32_t options)
{
    if (length == 0)
    {
        m_Recorder->ValidationError("newBufferWithLength:options:", 0, "length 0");
        return nullptr;
    }
    auto buffer = std::make_shared<MTLBuffer>(m_Recorder, length, options);
    m_Recorder->Record("newBufferWithLength:options:", 0,
                       MTLArg("buffer", (long long)buffer->objectNumber()) + MTLArg("length", (long long)length) +
                           MTLArg("options", (long long)options));
    return buffer;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithBytes(const void* bytes, size_t length, uint32_t options)
{
    if (length == 0 || bytes == nullptr)
    {
        m_Recorder->ValidationError("newBufferWithBytes:length:options:", 0, length == 0 ? "length 0" : "no bytes");
        return nullptr;
    }
    auto buffer = std::make_shared<MTLBuffer>(m_Recorder, length, options);
    std::memcpy(buffer->contents(), bytes, length);
    m_Recorder->Record("newBufferWithBytes:length:options:", 0,
                       MTLArg("buffer", (long long)buffer->objectNumber()) + MTLArg("length", (long long)length) +
                           MTLArg("options", (long long)options));
    return buffer;
}

std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& d)
{
    const char* call = "newTextureWithDescriptor:";
    std::string reason;
    size_t fullChain = 1;
    for (size_t s = std::max(d.width, std::max(d.height, d.textureType == MTLTextureType3D ? d.depth : 1)); s > 1;
         s >>= 1)
        ++fullChain;
    if (d.pixelFormat == MTLPixelFormatInvalid || d.pixelFormat >= MTLPixelFormatCount)
        reason = "invalid pixel format";
    else if (d.width == 0 || d.height == 0 || d.depth == 0 || d.width > 16384 || d.height > 16384)
        reason = "size " + std::to_string(d.width) + "x" + std::to_string(d.height) + " not supported";
    else if (d.mipmapLevelCount == 0 || d.mipmapLevelCount > fullChain)
        reason = "mipmap level count " + std::to_string(d.mipmapLevelCount) + " for that size";
    else if (!ValidSampleCount(d.sampleCount) || ((d.sampleCount > 1) != (d.textureType == MTLTextureType2DMultisample)))
        reason = "sample count " + std::to_string(d.sampleCount) + " with that texture type";
    else if (d.textureType == MTLTextureTypeCube && d.width != d.height)
        reason = "a cube texture must be square";
    else if (d.textureType != MTLTextureType3D && d.depth != 1)
        reason = "depth above 1 for a texture that is not 3D";
    if (!reason.empty())
    {
        m_Recorder->ValidationError(call, 0, reason);
        return nullptr;
    }
    auto texture = std::make_shared<MTLTexture>(m_Recorder, d);
    m_Recorder->Record(call, 0,
                       MTLArg("texture", (long long)texture->objectNumber()) + MTLArg("type", (long long)d.textureType) +
                           MTLArg("format", FormatName(d.pixelFormat)) + MTLArg("w", (long long)d.width) +
                           MTLArg("h", (long long)d.height) + MTLArg("d", (long long)d.depth) +
                           MTLArg("levels", (long long)d.mipmapLevelCount) +
                           MTLArg("samples", (long long)d.sampleCount));
    return texture;
}

std::shared_ptr<MTLLibrary> MTLDevice::newLibraryWithSource(const std::string& source, const void*, MTLError* error)
{
    const char* call = "newLibraryWithSource:options:error:";
    const MTLSourceCheck check = CheckMetalSource(source);
    if (!check.ok)
    {
        MTLSetError(error, 3, "Compilation failed", check.error);
        m_Recorder->Record(call, 0, "library=nil " + MTLArg("error", check.error));
        return nullptr;
    }
    std::vector<MTLLibrary::Entry> entries;
    std::string names;
    for (const MTLSourceFunction& f : check.functions)
    {
        entries.push_back({f.name, f.type, f.stageInAttributes});
        names += f.name + ",";
    }
    auto library = std::make_shared<MTLLibrary>(m_Recorder, std::move(entries));
    m_Recorder->Record(call, 0, MTLArg("library", (long long)library->objectNumber()) + MTLArg("functions", names));
    return library;
}

std::shared_ptr<MTLRenderPipelineState> MTLDevice::newRenderPipelineStateWithDescriptor(
    const MTLRenderPipelineDescriptor& d, MTLError* error)
{
    const char* call = "newRenderPipelineStateWithDescriptor:error:";
    const std::string problem = PipelineProblem(d);
    if (!problem.empty())
    {
        MTLSetError(error, 1, "Invalid pipeline descriptor", problem);
        m_Recorder->Record(call, 0, "pipeline=nil " + MTLArg("error", problem));
        return nullptr;
    }
    auto state = std::make_shared<MTLRenderPipelineState>(m_Recorder, d);
    std::string text = MTLArg("pipeline", (long long)state->objectNumber()) + MTLArg("label", d.label) +
                       MTLArg("vertex", d.vertexFunction->name()) +
                       MTLArg("fragment", d.fragmentFunction ? d.fragmentFunction->name() : std::string("nil"));
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
        if (d.colorAttachments[i].pixelFormat != MTLPixelFormatInvalid)
            text += MTLArg(("color" + std::to_string(i)).c_str(), FormatName(d.colorAttachments[i].pixelFormat)) +
                    MTLArg(("blend" + std::to_string(i)).c_str(), (long long)d.colorAttachments[i].blendingEnabled);
    text += MTLArg("depth", FormatName(d.depthAttachmentPixelFormat)) +
            MTLArg("stencil", FormatName(d.stencilAttachmentPixelFormat)) +
            MTLArg("samples", (long long)d.sampleCount);
    if (d.vertexDescriptor)
        for (int i = 0; i < kMTLMaxVertexAttributes; ++i)
        {
            const MTLVertexAttributeDescriptor& a = d.vertexDescriptor->attributes[i];
            if (a.format != MTLVertexFormatInvalid)
                text += MTLArg(("attr" + std::to_string(i)).c_str(),
                               std::string(MTLVertexFormatName(a.format)) + "@" + std::to_string(a.bufferIndex) + ":" +
                                   std::to_string(a.offset));
        }
    m_Recorder->Record(call, 0, text);
    return state;
}

std::shared_ptr<MTLDepthStencilState> MTLDevice::newDepthStencilStateWithDescriptor(
    const MTLDepthStencilDescriptor& d)
{
    auto state = std::make_shared<MTLDepthStencilState>(m_Recorder, d);
    m_Recorder->Record("newDepthStencilStateWithDescriptor:", 0,
                       MTLArg("depthStencil", (long long)state->objectNumber()) + MTLArg("label", d.label) +
                           MTLArg("compare", (long long)d.depthCompareFunction) +
                           MTLArg("write", (long long)d.depthWriteEnabled) +
                           MTLArg("front", (long long)(d.frontFaceStencil != nullptr)) +
                           MTLArg("back", (long long)(d.backFaceStencil != nullptr)));
    return state;
}

std::shared_ptr<MTLSamplerState> MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor& d)
{
    if (d.maxAnisotropy < 1 || d.maxAnisotropy > 16)
    {
        m_Recorder->ValidationError("newSamplerStateWithDescriptor:", 0, "maxAnisotropy outside 1..16");
        return nullptr;
    }
    auto state = std::make_shared<MTLSamplerState>(m_Recorder, d);
    m_Recorder->Record("newSamplerStateWithDescriptor:", 0,
                       MTLArg("sampler", (long long)state->objectNumber()) + MTLArg("label", d.label) +
                           MTLArg("min", (long long)d.minFilter) + MTLArg("mip", (long long)d.mipFilter) +
                           MTLArg("address", (long long)d.sAddressMode) +
                           MTLArg("anisotropy", (long long)d.maxAnisotropy));
    return state;
}
