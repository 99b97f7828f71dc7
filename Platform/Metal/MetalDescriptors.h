#pragma once
// Descriptors: plain records the device reads when it makes an object. The device keeps a copy, so
// a descriptor may be changed or dropped after the call.
#include <memory>
#include <string>
#include "Platform/Metal/MetalTypes.h"

class MTLFunction;
class MTLTexture;

struct MTLTextureDescriptor
{
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    size_t width = 1, height = 1, depth = 1;
    size_t mipmapLevelCount = 1;
    size_t sampleCount = 1;
    size_t arrayLength = 1;
};

struct MTLVertexAttributeDescriptor
{
    MTLVertexFormat format = MTLVertexFormatInvalid;
    size_t offset = 0;
    size_t bufferIndex = 0;
};

struct MTLVertexBufferLayoutDescriptor
{
    size_t stride = 0;
    MTLVertexStepFunction stepFunction = MTLVertexStepFunctionPerVertex;
    size_t stepRate = 1;
};

enum
{
    kMTLMaxVertexAttributes = 31,
    kMTLMaxBufferArgumentSlots = 31,
    kMTLMaxColorAttachments = 8,
    kMTLMaxTextureSlots = 32,
};

struct MTLVertexDescriptor
{
    MTLVertexAttributeDescriptor attributes[kMTLMaxVertexAttributes];
    MTLVertexBufferLayoutDescriptor layouts[kMTLMaxBufferArgumentSlots];
};

struct MTLRenderPipelineColorAttachmentDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    MTLBlendFactor sourceRGBBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationRGBBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation rgbBlendOperation = MTLBlendOperationAdd;
    MTLBlendFactor sourceAlphaBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationAlphaBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation alphaBlendOperation = MTLBlendOperationAdd;
    uint32_t writeMask = MTLColorWriteMaskAll;
};

struct MTLRenderPipelineDescriptor
{
    std::string label;
    std::shared_ptr<MTLFunction> vertexFunction;
    std::shared_ptr<MTLFunction> fragmentFunction;
    // Null: the vertex function takes no attributes.
    std::shared_ptr<MTLVertexDescriptor> vertexDescriptor;
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[kMTLMaxColorAttachments];
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    size_t sampleCount = 1;
};

struct MTLStencilDescriptor
{
    MTLCompareFunction stencilCompareFunction = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthStencilPassOperation = MTLStencilOperationKeep;
    uint32_t readMask = 0xFFFFFFFFu;
    uint32_t writeMask = 0xFFFFFFFFu;
};

struct MTLDepthStencilDescriptor
{
    std::string label;
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    // Null: no stencil test on that face.
    std::shared_ptr<MTLStencilDescriptor> frontFaceStencil;
    std::shared_ptr<MTLStencilDescriptor> backFaceStencil;
};

struct MTLSamplerDescriptor
{
    std::string label;
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    size_t maxAnisotropy = 1;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
};

struct MTLRenderPassAttachmentDescriptor
{
    std::shared_ptr<MTLTexture> texture;
    size_t level = 0;
    size_t slice = 0;
    size_t depthPlane = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
    std::shared_ptr<MTLTexture> resolveTexture;
};

struct MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    MTLClearColor clearColor;
};

struct MTLRenderPassDepthAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

struct MTLRenderPassDescriptor
{
    MTLRenderPassColorAttachmentDescriptor colorAttachments[kMTLMaxColorAttachments];
    MTLRenderPassDepthAttachmentDescriptor depthAttachment;
    MTLRenderPassStencilAttachmentDescriptor stencilAttachment;
};

// The descriptor classes a client looks up by name at run time; null for a name the layer does
// not have.
struct MTLClassInfo
{
    const char* name;
};
const MTLClassInfo* MTLClassNamed(const char* name);
