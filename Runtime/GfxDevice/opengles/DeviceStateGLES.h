#pragma once
// The OpenGL ES device's interned state objects and the record of what is current. Records
// are never removed and their addresses are stable, so equality is a pointer comparison.
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ApiLayerGLES;

struct BlendStateGLES : DeviceBlendState
{
    uint16_t srcFactor, dstFactor, srcFactorAlpha, dstFactorAlpha, colorOp, alphaOp, alphaFunc;
    // Bit 0: Min or Max; bit 1: an advanced mode.
    uint16_t opClass;
    uint8_t alphaTest; // the engine compare function of the alpha test, 0 none
};

struct DepthStateGLES : DeviceDepthState
{
    uint16_t depthFunc;
};

struct StencilStateGLES : DeviceStencilState
{
    uint16_t funcFront, passFront, failFront, zFailFront, funcBack, passBack, failBack, zFailBack;
};

struct RasterStateGLES : DeviceRasterState
{
};

// The blend description with the alpha-test function the key carries (12 bytes).
struct BlendKeyGLES
{
    GfxBlendState state;
    uint8_t alphaTest = 0;
    uint8_t padding[3] = {};
};

// One texture unit as the device bound it.
struct TextureUnitStateGLES
{
    float values[4] = {};
    float bias = 1000000.0f;
    int32_t texture = -1;
    int32_t samplerConfig = 4;
    int32_t words[2] = {-1, -1};
    int32_t targetIndex = 0;
};

class DeviceStateGLES
{
public:
    explicit DeviceStateGLES(ApiLayerGLES* api = nullptr) : m_Api(api) {}
    ~DeviceStateGLES();
    DeviceStateGLES(const DeviceStateGLES&) = delete;
    DeviceStateGLES& operator=(const DeviceStateGLES&) = delete;

    void SetApi(ApiLayerGLES* api) { m_Api = api; }
    ApiLayerGLES* GetApi() const { return m_Api; }

    const BlendStateGLES* InternBlend(const GfxBlendState& state, int alphaTest = 0);
    const DepthStateGLES* InternDepth(const GfxDepthState& state);
    const StencilStateGLES* InternStencil(const GfxStencilState& state);
    const RasterStateGLES* InternRaster(const GfxRasterState& state);

    // Per-unit records to their initial values, current depth to the default depth state,
    // the default blend, stencil and raster states interned and made current. With
    // resetGL the layer's cache is reset too (vertexArray is the context's).
    void Reset(bool resetGL, uint32_t vertexArray);

    // Application, comparing with the current objects.
    void ApplyBlend(const BlendStateGLES* state, float alphaRef, bool noColorStorage);
    void ApplyDepth(const DepthStateGLES* state, bool noDepthStorage);
    void ApplyStencil(const StencilStateGLES* state, int reference);
    void ApplyRaster(const RasterStateGLES* state, float globalBias, float globalSlope, CullMode forcedCull);

    const BlendStateGLES* currentBlend = nullptr;
    const DepthStateGLES* currentDepth = nullptr;
    const StencilStateGLES* currentStencil = nullptr;
    const RasterStateGLES* currentRaster = nullptr;
    int stencilRef = 0;
    float alphaRef = -1.0f;
    const DepthStateGLES* defaultDepth = nullptr;
    const BlendStateGLES* noColorWriteBlend = nullptr;
    const BlendStateGLES* defaultBlend = nullptr;
    const StencilStateGLES* defaultStencil = nullptr;
    const RasterStateGLES* defaultRaster = nullptr;
    TextureUnitStateGLES units[32];
    int currentUnit = 0;
    int boundUnitCount = 0;

private:
    ApiLayerGLES* m_Api;
    std::map<std::string, BlendStateGLES*> m_Blend;
    std::map<std::string, DepthStateGLES*> m_Depth;
    std::map<std::string, StencilStateGLES*> m_Stencil;
    std::map<std::string, RasterStateGLES*> m_Raster;
};

// Published by the device for the buffer, program and texture code.
DeviceStateGLES* GetCurrentDeviceStateGLES();
void SetCurrentDeviceStateGLES(DeviceStateGLES* state);
