#pragma once
// Engine state enumerations to Metal values.
#include <cstdint>
#include "Platform/Metal/MetalTypes.h"

MTLBlendFactor TranslateBlendFactorMetal(int factor);
// Logical operations have no Metal form and blend as Add.
MTLBlendOperation TranslateBlendOpMetal(int op);
// Disabled (0) compares Always.
MTLCompareFunction TranslateCompareFunctionMetal(int function);
MTLStencilOperation TranslateStencilOpMetal(int op);
MTLCullMode TranslateCullModeMetal(int cull);
// A vertex declaration channel's format (0 float, 1 half, 2 colour, 3 byte) and dimension.
MTLVertexFormat TranslateVertexFormatMetal(int format, int dimension);
void TranslateFilterMetal(int filter, MTLSamplerMinMagFilter& minMag, MTLSamplerMipFilter& mip);
MTLSamplerAddressMode TranslateWrapModeMetal(int wrap);
MTLPrimitiveType TranslatePrimitiveTypeMetal(int topology);
