#pragma once
// Token codes of the Veltrace scanner. Single characters come back as their codes; 0 ends
// the input.
namespace Veltrace
{
enum Token
{
    kTokEnd = 0,
    kTokShader = 258, kTokProperties, kTokSubShader, kTokCategory, kTokFallback, kTokDependency,
    kTokCustomEditor, kTokTags, kTokLOD, kTokName, kTokRange, kTokBindChannels, kTokOn, kTokOff,
    kTokSeparateSpecular, kTokOffset, kTokZWrite, kTokAlphaToMask, kTokCull, kTokMaterial, kTokAmbient,
    kTokDiffuse, kTokSpecular, kTokEmission, kTokShininess, kTokLighting, kTokColor, kTokGpuProgramID,
    kTokBind, kTokZTest, kTokAlphaTest, kTokFog, kTokStencil, kTokColorMask, kTokColorMaterial, kTokBlend,
    kTokBlendOp, kTokPass, kTokGrabPass, kTokUsePass, kTokProgram, kTokSubProgram, kTokCullFace,
    kTokBlendFactor, kTokBlendOpValue, kTokSetTexture, kTokTexDimension, kTokFloat, kTokVector, kTokMatrix,
    kTokMatrixHalf, kTokKeywords, kTokConstBuffer, kTokBindCB, kTokSetBuffer, kTokVectorInt, kTokScalarInt,
    kTokVectorBool, kTokScalarBool, kTokVectorHalf, kTokScalarHalf, kTokVectorShort, kTokScalarShort,
    kTokConstantColor, kTokCombine, kTokOne, kTokQuad, kTokDouble, kTokLerp, kTokDot3, kTokDot3RGBA,
    kTokLightmapMode, kTokTexGen, kTokCombineSource, kTokTexGenModeValue, kTokChannelName, kTokCmpFunc,
    kTokColorMaskBits, kTokMode, kTokDensity, kTokFogModeValue, kTokRef, kTokReadMask, kTokWriteMask,
    kTokComp, kTokCompFront, kTokCompBack, kTokStencilPass, kTokFail, kTokZFail, kTokPassFront,
    kTokFailFront, kTokZFailFront, kTokPassBack, kTokFailBack, kTokZFailBack, kTokStencilOpValue,
    kTokColorMaterialValue, kTokPropRef, kTokNumber, kTokIdent, kTokString,
};

enum LexState
{
    kLexInitial,
    kLexTextureStage,
    kLexFogBlock,
    kLexColorMaterialMode,
    kLexStencilBlock,
    kLexTexGenMode,
    kLexBindChannelsTarget,
    kLexCompareFunction,
    kLexColorMaskValue,
};
} // namespace Veltrace
