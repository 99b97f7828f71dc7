#pragma once
// Values and records that cross the device interface.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

typedef int32_t TextureID;
// Formats are defined with the image code; the device passes them through.
enum TextureFormat : int32_t;
enum RenderTextureFormat : int32_t;

enum GfxDeviceRenderer : int32_t
{
    kGfxRendererNull = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
    kGfxRendererOpenGLCore = 17,
};

enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum GfxBufferUsage : int32_t
{
    kGfxBufferUsageStatic = 0,
    kGfxBufferUsageDynamic = 1,
    kGfxBufferUsageStream = 2,
};

enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

enum ShaderType : int32_t
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

enum CullMode : int32_t
{
    kCullUnknown = -1,
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

enum TextureDimension : int32_t
{
    kTexDimUnknown = -1,
    kTexDimNone = 0,
    kTexDimAny = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
};

enum FogMode : int32_t
{
    kFogUnknown = -1,
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
};

struct RectInt
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const RectInt& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// State descriptions: plain bytes without padding, so equal descriptions share one state object.
struct GfxBlendState
{
    uint8_t renderTargetWriteMask = 0xF;
    uint8_t srcBlend = 1;
    uint8_t dstBlend = 0;
    uint8_t srcBlendAlpha = 1;
    uint8_t dstBlendAlpha = 0;
    uint8_t blendOp = 0;
    uint8_t blendOpAlpha = 0;
    uint8_t alphaToMask = 0;
    // The compare function of the fixed-function alpha test (0: none); back ends without a
    // fixed-function pipeline do the test in their generated programs.
    uint8_t alphaTestFunc = 0;
};

struct GfxDepthState
{
    uint8_t depthWrite = 1;
    uint8_t depthFunc = 4;
    uint8_t padding[2] = {};
};

struct GfxStencilState
{
    uint8_t stencilEnable = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    uint8_t stencilFuncFront = 8;
    uint8_t stencilPassOpFront = 0;
    uint8_t stencilFailOpFront = 0;
    uint8_t stencilZFailOpFront = 0;
    uint8_t stencilFuncBack = 8;
    uint8_t stencilPassOpBack = 0;
    uint8_t stencilFailOpBack = 0;
    uint8_t stencilZFailOpBack = 0;
    uint8_t padding = 0;
};

struct GfxRasterState
{
    int32_t cullMode = kCullBack;
    int32_t depthBias = 0;
    float slopeScaledDepthBias = 0.0f;
};

// The state objects a device hands out: the description they were made from, shared by all
// who ask for the same one.
struct DeviceBlendState
{
    GfxBlendState sourceState;
};
struct DeviceDepthState
{
    GfxDepthState sourceState;
};
struct DeviceStencilState
{
    GfxStencilState sourceState;
};
struct DeviceRasterState
{
    GfxRasterState sourceState;
};

struct GfxFogParams
{
    int32_t mode = kFogDisabled;
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

struct GfxVertexLight
{
    Vector3f position;
    Vector3f direction;
    ColorRGBAf color;
    float range = 0.0f;
    float attenuationFactor = 0.0f;
    float spotAngle = 0.0f; // degrees; 0 or below: not a spot light
    int32_t type = kLightPoint;
};

// One draw of DrawBuffers: 28 bytes.
struct DrawBuffersRange
{
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstIndexByte = 0;
    uint32_t indexCount = 0;
    uint32_t baseVertex = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(DrawBuffersRange) == 28, "draw item layout");

class VertexBuffer;
struct VertexStreamSource
{
    VertexBuffer* buffer = nullptr;
    uint32_t stride = 0;
};

// What a program's texture parameter binds: 12 bytes, as the prepared value buffer holds it.
struct GfxTextureBinding
{
    TextureID textureID = 0;
    float mipBias = 0.0f;
    uint8_t dimension = kTexDim2D;
    uint8_t padding[3] = {};
};
static_assert(sizeof(GfxTextureBinding) == 12, "texture binding layout");
