#pragma once
// Values of the Metal layer: pixel and vertex formats, actions, functions and small records. The
// numbering is this layer's own; nothing outside the layer depends on it.
#include <cstddef>
#include <cstdint>

enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm,
    MTLPixelFormatR8Unorm,
    MTLPixelFormatR8Unorm_sRGB,
    MTLPixelFormatR16Unorm,
    MTLPixelFormatR16Float,
    MTLPixelFormatR32Float,
    MTLPixelFormatR32Uint,
    MTLPixelFormatRG16Float,
    MTLPixelFormatRG32Float,
    MTLPixelFormatRG32Uint,
    MTLPixelFormatB5G6R5Unorm,
    MTLPixelFormatA1BGR5Unorm,
    MTLPixelFormatABGR4Unorm,
    MTLPixelFormatRGBA8Unorm,
    MTLPixelFormatRGBA8Unorm_sRGB,
    MTLPixelFormatBGRA8Unorm,
    MTLPixelFormatBGRA8Unorm_sRGB,
    MTLPixelFormatRGB10A2Unorm,
    MTLPixelFormatRG11B10Float,
    MTLPixelFormatRGBA16Float,
    MTLPixelFormatRGBA32Float,
    MTLPixelFormatRGBA32Uint,
    MTLPixelFormatPVRTC_RGB_2BPP,
    MTLPixelFormatPVRTC_RGB_2BPP_sRGB,
    MTLPixelFormatPVRTC_RGBA_2BPP,
    MTLPixelFormatPVRTC_RGBA_2BPP_sRGB,
    MTLPixelFormatPVRTC_RGB_4BPP,
    MTLPixelFormatPVRTC_RGB_4BPP_sRGB,
    MTLPixelFormatPVRTC_RGBA_4BPP,
    MTLPixelFormatPVRTC_RGBA_4BPP_sRGB,
    MTLPixelFormatEAC_R11Unorm,
    MTLPixelFormatEAC_R11Snorm,
    MTLPixelFormatEAC_RG11Unorm,
    MTLPixelFormatEAC_RG11Snorm,
    MTLPixelFormatEAC_RGBA8,
    MTLPixelFormatEAC_RGBA8_sRGB,
    MTLPixelFormatETC2_RGB8,
    MTLPixelFormatETC2_RGB8_sRGB,
    MTLPixelFormatETC2_RGB8A1,
    MTLPixelFormatETC2_RGB8A1_sRGB,
    MTLPixelFormatDepth32Float,
    MTLPixelFormatStencil8,
    MTLPixelFormatCount,
};

enum MTLLoadAction : uint32_t
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};

enum MTLStoreAction : uint32_t
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};

enum MTLCompareFunction : uint32_t
{
    MTLCompareFunctionNever = 0,
    MTLCompareFunctionLess,
    MTLCompareFunctionEqual,
    MTLCompareFunctionLessEqual,
    MTLCompareFunctionGreater,
    MTLCompareFunctionNotEqual,
    MTLCompareFunctionGreaterEqual,
    MTLCompareFunctionAlways,
};

enum MTLStencilOperation : uint32_t
{
    MTLStencilOperationKeep = 0,
    MTLStencilOperationZero,
    MTLStencilOperationReplace,
    MTLStencilOperationIncrementClamp,
    MTLStencilOperationDecrementClamp,
    MTLStencilOperationInvert,
    MTLStencilOperationIncrementWrap,
    MTLStencilOperationDecrementWrap,
};

enum MTLBlendFactor : uint32_t
{
    MTLBlendFactorZero = 0,
    MTLBlendFactorOne,
    MTLBlendFactorSourceColor,
    MTLBlendFactorOneMinusSourceColor,
    MTLBlendFactorSourceAlpha,
    MTLBlendFactorOneMinusSourceAlpha,
    MTLBlendFactorDestinationColor,
    MTLBlendFactorOneMinusDestinationColor,
    MTLBlendFactorDestinationAlpha,
    MTLBlendFactorOneMinusDestinationAlpha,
    MTLBlendFactorSourceAlphaSaturated,
};

enum MTLBlendOperation : uint32_t
{
    MTLBlendOperationAdd = 0,
    MTLBlendOperationSubtract,
    MTLBlendOperationReverseSubtract,
    MTLBlendOperationMin,
    MTLBlendOperationMax,
};

enum MTLColorWriteMask : uint32_t
{
    MTLColorWriteMaskNone = 0,
    MTLColorWriteMaskAll = 0xF,
};

enum MTLCullMode : uint32_t
{
    MTLCullModeNone = 0,
    MTLCullModeFront,
    MTLCullModeBack,
};

enum MTLWinding : uint32_t
{
    MTLWindingClockwise = 0,
    MTLWindingCounterClockwise,
};

enum MTLTriangleFillMode : uint32_t
{
    MTLTriangleFillModeFill = 0,
    MTLTriangleFillModeLines,
};

enum MTLPrimitiveType : uint32_t
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine,
    MTLPrimitiveTypeLineStrip,
    MTLPrimitiveTypeTriangle,
    MTLPrimitiveTypeTriangleStrip,
};

enum MTLIndexType : uint32_t
{
    MTLIndexTypeUInt16 = 0,
    MTLIndexTypeUInt32,
};

enum MTLVertexFormat : uint32_t
{
    MTLVertexFormatInvalid = 0,
    MTLVertexFormatUChar2,
    MTLVertexFormatUChar3,
    MTLVertexFormatUChar4,
    MTLVertexFormatUChar4Normalized,
    MTLVertexFormatHalf2,
    MTLVertexFormatHalf3,
    MTLVertexFormatHalf4,
    MTLVertexFormatFloat,
    MTLVertexFormatFloat2,
    MTLVertexFormatFloat3,
    MTLVertexFormatFloat4,
};

enum MTLVertexStepFunction : uint32_t
{
    MTLVertexStepFunctionConstant = 0,
    MTLVertexStepFunctionPerVertex,
    MTLVertexStepFunctionPerInstance,
};

enum MTLSamplerMinMagFilter : uint32_t
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear,
};

enum MTLSamplerMipFilter : uint32_t
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest,
    MTLSamplerMipFilterLinear,
};

enum MTLSamplerAddressMode : uint32_t
{
    MTLSamplerAddressModeClampToEdge = 0,
    MTLSamplerAddressModeRepeat,
};

enum MTLTextureType : uint32_t
{
    MTLTextureType2D = 0,
    MTLTextureType2DMultisample,
    MTLTextureType3D,
    MTLTextureTypeCube,
};

// Buffer storage options; 0 is shared CPU/GPU memory.
enum MTLResourceOptions : uint32_t
{
    MTLResourceStorageModeShared = 0,
};

enum MTLFunctionType : uint32_t
{
    MTLFunctionTypeVertex = 1,
    MTLFunctionTypeFragment = 2,
    MTLFunctionTypeKernel = 3,
};

struct MTLOrigin
{
    size_t x = 0, y = 0, z = 0;
};

struct MTLSize
{
    size_t width = 0, height = 0, depth = 0;
};

struct MTLRegion
{
    MTLOrigin origin;
    MTLSize size;
};

inline MTLRegion MTLRegionMake3D(size_t x, size_t y, size_t z, size_t width, size_t height, size_t depth)
{
    MTLRegion r;
    r.origin = {x, y, z};
    r.size = {width, height, depth};
    return r;
}

inline MTLRegion MTLRegionMake2D(size_t x, size_t y, size_t width, size_t height)
{
    return MTLRegionMake3D(x, y, 0, width, height, 1);
}

struct MTLViewport
{
    double originX = 0, originY = 0, width = 0, height = 0, znear = 0, zfar = 1;
};

struct MTLScissorRect
{
    size_t x = 0, y = 0, width = 0, height = 0;
};

struct MTLClearColor
{
    double red = 0, green = 0, blue = 0, alpha = 0;
};

// What a refused creation hands back.
struct MTLError
{
    int code = 0;
    const char* domain = "MTLLibraryErrorDomain";
    const char* description = "";
    const char* failureReason = "";
    // Storage of the two texts above.
    char descriptionText[256] = {};
    char failureReasonText[512] = {};
};
