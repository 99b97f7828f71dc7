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
};

GraphicsCaps& GetGraphicsCaps();
