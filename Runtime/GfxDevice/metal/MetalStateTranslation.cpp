#include "Runtime/GfxDevice/metal/MetalStateTranslation.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

MTLBlendFactor TranslateBlendFactorMetal(int factor)
{
    static const MTLBlendFactor kFactors[] = {
        MTLBlendFactorZero,
        MTLBlendFactorOne,
        MTLBlendFactorDestinationColor,
        MTLBlendFactorSourceColor,
        MTLBlendFactorOneMinusDestinationColor,
        MTLBlendFactorSourceAlpha,
        MTLBlendFactorOneMinusSourceColor,
        MTLBlendFactorDestinationAlpha,
        MTLBlendFactorOneMinusDestinationAlpha,
        MTLBlendFactorSourceAlphaSaturated,
        MTLBlendFactorOneMinusSourceAlpha,
    };
    return factor >= 0 && factor < 11 ? kFactors[factor] : MTLBlendFactorOne;
}

MTLBlendOperation TranslateBlendOpMetal(int op)
{
    return op >= 0 && op <= 4 ? MTLBlendOperation(op) : MTLBlendOperationAdd;
}

MTLCompareFunction TranslateCompareFunctionMetal(int function)
{
    static const MTLCompareFunction kFunctions[] = {
        MTLCompareFunctionAlways,   MTLCompareFunctionNever,        MTLCompareFunctionLess,
        MTLCompareFunctionEqual,    MTLCompareFunctionLessEqual,    MTLCompareFunctionGreater,
        MTLCompareFunctionNotEqual, MTLCompareFunctionGreaterEqual, MTLCompareFunctionAlways,
    };
    return function >= 0 && function < 9 ? kFunctions[function] : MTLCompareFunctionAlways;
}

MTLStencilOperation TranslateStencilOpMetal(int op)
{
    return op >= 0 && op <= 7 ? MTLStencilOperation(op) : MTLStencilOperationKeep;
}

MTLCullMode TranslateCullModeMetal(int cull)
{
    switch (cull)
    {
    case kCullOff: return MTLCullModeNone;
    case kCullFront: return MTLCullModeFront;
    default: return MTLCullModeBack;
    }
}

MTLVertexFormat TranslateVertexFormatMetal(int format, int dimension)
{
    switch (format)
    {
    case 0:
        return dimension >= 1 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatFloat + dimension - 1)
                                                : MTLVertexFormatInvalid;
    case 1:
        return dimension >= 2 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatHalf2 + dimension - 2)
                                                : MTLVertexFormatInvalid;
    case 2: return MTLVertexFormatUChar4Normalized;
    case 3:
        return dimension >= 2 && dimension <= 4 ? MTLVertexFormat(MTLVertexFormatUChar2 + dimension - 2)
                                                : MTLVertexFormatInvalid;
    default: return MTLVertexFormatInvalid;
    }
}

void TranslateFilterMetal(int filter, MTLSamplerMinMagFilter& minMag, MTLSamplerMipFilter& mip)
{
    minMag = filter == 0 ? MTLSamplerMinMagFilterNearest : MTLSamplerMinMagFilterLinear;
    mip = filter == 2 ? MTLSamplerMipFilterLinear : MTLSamplerMipFilterNearest;
}

MTLSamplerAddressMode TranslateWrapModeMetal(int wrap)
{
    return wrap == 1 ? MTLSamplerAddressModeClampToEdge : MTLSamplerAddressModeRepeat;
}

MTLPrimitiveType TranslatePrimitiveTypeMetal(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines: return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip: return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints: return MTLPrimitiveTypePoint;
    default: return MTLPrimitiveTypeTriangle; // triangles, and quads as their triangles
    }
}
