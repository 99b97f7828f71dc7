#pragma once
// The engine's one capability record, filled by the device at creation. Until a back end
// fills it, the values below describe the weakest device the engine runs on.
#include <cstdint>
#include <string>

struct GraphicsCaps
{
    enum
    {
        kTextureFormatCount = 22,
        kRenderTextureFormatCount = 22,
        kDeviceFormatTableSize = 188,
    };

    GraphicsCaps();

    // What the device reports of itself; empty until a back end fills them.
    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fixedVersionString;
    std::string deviceName;
    // The driver's version text (the hardware statistics report sends it with the above).
    std::string driverString;

    // Shader capability level; the back ends set 30, 40 or 50.
    int shaderLevel = 20;
    // Vertex channels every vertex declaration receives, whether the mesh has them or not.
    uint32_t alwaysBoundChannels = 4;
    // Vertex channel formats the device reads besides float and unsigned bytes: half floats
    // (format 1) and signed normalized bytes (format 3); meshes convert the others to float.
    bool hasHalfFloatVertexChannels = false;
    bool hasSNorm8VertexChannels = false;
    // The byte order the device wants 32-bit vertex colours in (0: r, g, b, a).
    int vertexColorOrder = 0;
    int videoMemoryMB = 16;
    // Lights the fixed-function pipeline can use.
    int maxLights = 8;
    int maxAnisoLevel = 1;
    // Texture units: combined, image and coordinate sets (the back ends set all three).
    int maxTextureUnits = 8;
    int maxTextureImageUnits = 1;
    int maxTextureCoords = 1;
    int maxTextureSize = 256;
    // Sub-rectangle updates go through the texture's pixel image, which the texture then
    // uploads whole, instead of direct sub-rectangle uploads.
    bool updatesTexturesThroughImage = false;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxRenderTargets = 1;
    // Without it, passes lacking vertex and fragment programs cannot run.
    bool hasFixedFunction = true;
    uint8_t supportsTextureFormat[kTextureFormatCount];
    uint8_t supportsRenderTextureFormat[kRenderTextureFormatCount];
    uint8_t deviceFormatTable[kDeviceFormatTableSize];
    // 0 none, 1 restricted, 2 full.
    int npotSupport = 0;
    // A part of the target can be cleared directly; otherwise partial clears draw a quad.
    bool hasClearWithViewport = true;
    // Instanced and indirect draws without geometry (procedural draws).
    bool hasInstancing = false;
    bool hasIndirectDraw = false;
    bool hasDeviceFlagA = true;
    bool hasDeviceFlagB = true;
    bool hasDeviceFlagC = true;
    bool hasGrabPass = true;
    // Derived after device creation (UpdateDerivedGraphicsCaps).
    bool hasDerivedHighEnd = false;
    bool hasDerivedSecondary = false;

    bool hasComputeShaders = false;
    bool hasRenderToTexture = false;
    bool hasDepthTextures = false;
    bool hasStencil = false;
    // Blend features a pass may ask for.
    bool hasBlendColorFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool hasBlendAdvanced = false;
    // Passes tagged "Deferred" are kept only when this is set.
    bool hasDeferredPasses = false;
    // The OpenGL or OpenGL ES level in use: 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4-5 ES 3.1 with the
    // extension pack, 7 and above desktop core (12 and above desktop 4.x); 0 for other APIs.
    int glesLevel = 0;
    // The version numbers the driver reports.
    int apiVersionMajor = 0;
    int apiVersionMinor = 0;
    // A desktop context that also takes the ES programs of that version.
    bool glesCompatibleES20 = false;
    bool glesCompatibleES30 = false;
    bool glesCompatibleES31 = false;
    // Immediate-mode geometry goes through the dynamic VBO instead of its own vertex buffer.
    bool useDynamicVBOForImmediate = false;
    // The device draws quads itself; otherwise quads are drawn as triangle lists.
    bool hasNativeQuads = false;
    // Fixed-function texture combiners can sample 3D textures.
    bool has3DTextureCombiners = false;
    // The shader platform names the running device accepts in sub-program names.
    static constexpr int kMaxShaderPlatformNames = 10;
    const char* shaderPlatformNames[kMaxShaderPlatformNames] = {};
    bool hasNativeDepthTexture = false;
    bool hasNativeShadowMap = false;
    // Shadows at all; directional shadow maps collected into a screen-space texture; soft
    // shadows switched off; native shadow maps filtered whatever else is said, or never.
    bool hasShadows = false;
    bool hasScreenSpaceShadows = false;
    bool disableSoftShadows = false;
    bool alwaysFilterNativeShadowMaps = false;
    bool noShadowMapFiltering = false;
    // Point-light shadows into ARGB32 cube maps instead of float ones.
    bool useRGBACubeShadowMaps = false;
    // Shader capability level (30 for the ES 2.0 feature set, 40 or 50 above), as scripts
    // read it.
    int shaderCaps = 0;
    // Whether compressed textures need power-of-two sizes below full non-power-of-two
    // support; whether the device has volume textures.
    bool compressedTexturesNeedPowerOfTwo = false;
    bool has3DTextures = false;

    // Render textures beyond plain 2D targets.
    bool hasRenderToCubemap = false;
    bool hasRenderTo3D = false;
    bool hasMipMappedRenderTextures = false;
    // Defects: mips of cube or 3D render textures come out wrong.
    bool buggyMipmappedCubemaps = false;
    bool buggyMipmapped3DTextures = false;
    bool hasMultiSample = false;
    // Multisampled surfaces resolve themselves; no separate resolve surface is made.
    bool hasMultiSampleAutoResolve = false;
    // Per format, the sample counts the device takes, each count (1, 2, 4, 8) a bit of its own
    // value; for colour formats one table for linear and one for sRGB surfaces.
    uint8_t supportedColorSampleCounts[kRenderTextureFormatCount];
    uint8_t supportedColorSampleCountsSRGB[kRenderTextureFormatCount];
    uint8_t supportedDepthSampleCounts[3];
    // 2D targets may carry their depth buffer as a sampled texture, unless forbidden.
    bool hasDepthTexturesFor2D = false;
    bool forbidDepthTexturesFor2D = false;
    bool hasHalfFormatFiltering = false;
    bool hasDepthFormatFiltering = false;
    // The device skins vertices itself (SkinOnGPU).
    bool hasGPUSkinning = false;
};

GraphicsCaps& GetGraphicsCaps();
