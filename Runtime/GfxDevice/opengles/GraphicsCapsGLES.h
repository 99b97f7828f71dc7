#pragma once
// The OpenGL ES section of the capability record: what the device found in the GL strings,
// limits and extensions at initialisation. Every capability-dependent branch of the back
// end reads it.
#include <string>
#include "Runtime/Graphics/Image/TextureFormat.h"

struct GraphicsCapsGLES
{
    int level = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    int esMajorVersion = 0;
    int shaderCapsLevel = 0;
    int glslVersion = 0;
    std::string vendor, renderer, version, driverVersion, apiDescription, extensions;
    std::string compilerTargets;

    // GPU families, from the renderer string.
    bool isPowerVR = false, isMali = false, isAdreno = false, isTegra = false, isIntel = false, isAMD = false,
         isVivante = false;
    bool isMobileFamily = false; // Mali, Vivante, PowerVR or Adreno
    bool isES2OnPowerVROrMali = false;
    float videoMemoryMB = 0.0f;

    int maxTextureUnits = 1;
    int maxTextureSize = 0;
    int maxCubeMapSize = 0;
    int maxRenderbufferSize = 0;
    int maxAnisotropy = 1;
    int maxVertexTextureUnits = 0;
    int maxDrawBuffers = 1;
    int maxSamples = 1;
    int maxVertexAttributes = 8;
    int maxFragmentUniformVectors = 0;
    int maxVertexUniformComponents = 0;
    int maxUniformBlockSize = 0;
    int maxUniformBufferBindings = 0;
    int maxStorageBufferBindings = 0;
    int maxAtomicCounterBufferBindings = 0;
    int maxTransformFeedbackBuffers = 0;

    bool hasDebugLabel = false, hasDebugKHR = false, hasAlphaTestQCOM = false, hasNonLinearDepth = false,
         hasCoverageSample = false, hasCompute = false, hasDrawIndirect = false, hasBaseVertex = false,
         hasMultiDrawIndirect = false, hasInstancing = false, hasMultisampleRenderbuffer = false,
         hasMultisampledRenderToTexture = false, hasMultisampleTexture = false, hasMultisample = false,
         hasSRGB = false, hasSRGBDecode = false, hasSRGBFormats = false, hasTextureLODBias = false,
         hasTextureMaxLevel = false, hasTextureBaseLevel = false, hasNPOT = false, hasTextureStorage = false,
         hasSizedAlphaLuminance = false, has3DTexture = false, hasHalfFloatLinear = false,
         hasStencilTexturing = false, hasSamplerObjects = false, hasPackedDepthStencil = false,
         hasDiscardFramebuffer = false, hasFramebufferBlit = false, hasScaledMultisampleBlit = false,
         hasDrawBuffers = false, hasReadBuffer = false, hasDepth24 = false, hasMapBuffer = false,
         hasMapBufferRange = false, hasCopyBuffer = false, hasHalfVertices = false, needsDrawBufferNone = false,
         hasIndirectParameters = false, hasQueryBuffer = false, hasHighPrecisionFragment = false,
         hasGeometryShader = false, hasTessellation = false, hasUniformBuffers = false,
         hasUniformBuffersForSkinning = false, hasTransformFeedback = false, hasBlendMinMax = false,
         hasAdvancedBlend = false, hasAdvancedBlendCoherent = false, hasTimerQuery = false,
         hasDisjointTimerQuery = false, hasInternalFormatQuery = false, hasRenderToMipLevels = true,
         hasVertexArrayObject = false, hasSeparateReadDrawFramebuffers = false, hasProgramBinary = false,
         hasAlphaTestShortcut = false, hasHalfFloatTexture = false, hasFloatTexture = false, hasRGTexture = false,
         hasDepthTexture = false, hasShadowSamplers = false, hasDepthStencilCube = false;
    bool formatSupported[64] = {};
    bool renderFormatSupported[kRTFormatCount] = {};
    bool randomWriteFormatSupported[kRTFormatCount] = {};
};

GraphicsCapsGLES& GetGraphicsCapsGLES();
// The extension test: false under the "-no-extensions" switch, else a whole-name match in
// the extension list read at initialisation (the current context's list before that).
bool HasGLExtension(const char* name);
// Whether the name occurs as a whole, space-separated word of the list.
bool ExtensionListHas(const char* list, const char* name);

class ApiLayerGLES;
// Fills the shared capability record and the OpenGL ES section (the layer's table loaded).
void InitGraphicsCapsGLES(ApiLayerGLES& api, int level);
// Per-format support, with a render test for the formats that need one.
void InitTextureFormatCapsGLES(ApiLayerGLES& api);
