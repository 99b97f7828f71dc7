#pragma once
// The engine's one capability record, filled by the device at creation. Only the fields the
// device layer itself reads are here; the rest join with their users.
#include <string>

struct GraphicsCaps
{
    // What the device reports of itself; empty until a back end fills them.
    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string deviceName;
    int videoMemoryMB = 0;
    int maxTextureSize = 0;
    int maxCubeMapSize = 0;
    int maxRenderTargets = 0;
    int maxTextureUnits = 0;
    int maxAnisoLevel = 0;
    bool hasComputeShaders = false;
    bool hasRenderToTexture = false;
    bool hasDepthTextures = false;
    bool hasStencil = false;
    // The back end fills it; 0 until then.
    int maxRenderTextureSize = 0;
    // The OpenGL or OpenGL ES level in use: 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4-5 ES 3.1 with the
    // extension pack, 7 and above desktop core (12 and above desktop 4.x); 0 for other APIs.
    int glesLevel = 0;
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
    // The driver's version text (the hardware statistics report sends it with the above).
    std::string driverString;
    bool hasNativeDepthTexture = false;
    bool hasNativeShadowMap = false;
    // Texture shapes the device takes: non-power-of-two sizes 0 none, 1 restricted (no mip
    // maps, clamped), 2 full; whether compressed textures need power-of-two sizes below full
    // support; volume textures.
    int npotSupport = 0;
    bool compressedTexturesNeedPowerOfTwo = false;
    bool has3DTextures = false;
};

GraphicsCaps& GetGraphicsCaps();
