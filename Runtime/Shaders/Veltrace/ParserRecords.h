#pragma once
// The records the Veltrace parser builds from a shader's text; the builder of the runtime
// shader reads them.
#include "Runtime/Shaders/ShaderKeywords.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ShaderErrors;

namespace Veltrace
{
using TagMap = std::map<int, int>;

struct ParserValue
{
    float val = 0.0f;
    int32_t var = -1; // property name index; -1 for a literal
};

struct ParserColor
{
    std::string propertyText;
    ParserValue r, g, b, a;
    int32_t colorIndex = -1;
};

struct ParserTextureDefault
{
    std::string name;
    int32_t dimension = 5;
};

enum ParserPropertyType
{
    kPropColor = 0,
    kPropVector = 1,
    kPropFloat = 2,
    kPropRange = 3,
    kPropTexture = 4,
};

enum ParserPropertyFlag
{
    kPropFlagHideInInspector = 1 << 0,
    kPropFlagPerRendererData = 1 << 1,
    kPropFlagNoScaleOffset = 1 << 2,
    kPropFlagNormal = 1 << 3,
    kPropFlagHDR = 1 << 4,
    kPropFlagGamma = 1 << 5,
};

struct ParserProperty
{
    // Attribute texts matching a flag name (ignoring case) set its bit; the rest stay listed.
    ParserProperty(std::string name, std::string description, int type, const std::vector<std::string>& attributes);

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int32_t type = kPropColor;
    uint32_t flags = 0;
    float defaultValue[4] = {0, 0, 0, 0};
    std::string textureDefault;
    int32_t textureDimension = 5;
};

constexpr int kParserChannelTargets = 28;

struct ParserChannels
{
    ParserChannels();
    int32_t source[kParserChannelTargets];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;
};

// With validate set an invalid pair records an error at line 0 and changes nothing.
void AddChannelBinding(ParserChannels& channels, int source, int target, bool validate, ShaderErrors* errors);
bool IsChannelBindingValid(int source, int target);
// Every target bound in from replaces the entry of into.
void MergeChannels(ParserChannels& into, const ParserChannels& from);

struct ParserStencilFace
{
    ParserValue pass, fail, zFail, comp;
};

struct ParserState
{
    // Every pair (0, -1); ApplyRootValues gives the values a parse starts from.
    ParserState() = default;
    void ApplyRootValues();

    std::string name;
    ParserValue depthTest, depthWrite, alphaTestFunc, alphaRef, shininess, cull;
    ParserValue offsetFactor, offsetUnits;
    bool lighting = false;
    ParserValue alphaToMask;
    ParserValue srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha;
    ParserValue blendOp, blendOpAlpha;
    ParserValue colorMask;
    ParserColor color, diffuse, ambient, specular, emission;
    bool separateSpecular = false;
    ParserStencilFace stencil, stencilFront, stencilBack;
    ParserValue stencilReadMask, stencilWriteMask, stencilRef;
    ParserValue fogStart, fogEnd, fogDensity;
    ParserColor fogColor;
    int32_t fogMode = 0;
    int32_t gpuProgramID = 0;
    int32_t colorMaterial = 0;
    ParserChannels channels;
    TagMap tags;
    int32_t lod = 0;
};

struct ParserTextureStage
{
    int32_t texture = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    ParserValue constantColor[4];
    int32_t constantColorIndex = -1;
    bool hasConstantColor = false;
    bool usesLightmapMatrix = false;
};

struct ParserConstantBinding
{
    std::string name;
    int32_t kind = 0; // 0 float, 1 integer, 2 boolean, 3 half, 4 short
    int32_t index = 0;
    int32_t components = 0;
};

struct ParserMatrixBinding
{
    std::string name;
    int32_t kind = 0; // 0 float, 3 half
    int32_t index = 0;
    int32_t rows = 0;
};

struct ParserTextureBinding
{
    std::string name;
    int32_t index = 0;
    int32_t samplerIndex = 0;
    int32_t dimension = 0;
};

struct ParserNamedIndex
{
    std::string name;
    int32_t index = 0;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixBinding> matrices;
    std::vector<ParserConstantBinding> constants;
    int32_t size = 0;
};

struct ParserSubProgram
{
    ParserSubProgram();
    std::string text;
    ParserChannels channels;
    ShaderKeywordSet keywords;
    std::vector<ParserConstantBinding> constants;
    std::vector<ParserMatrixBinding> matrices;
    std::vector<ParserTextureBinding> textures;
    std::vector<ParserNamedIndex> buffers;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserNamedIndex> constantBufferBindings;
};

using ParserSubProgramList = std::vector<std::unique_ptr<ParserSubProgram>>;

enum ParserProgramType
{
    kProgramVertex = 1,
    kProgramFragment = 2,
    kProgramGeometry = 3,
    kProgramHull = 4,
    kProgramDomain = 5,
    kProgramTypeCount = 6, // slot 0 stays empty
};

enum ParserPassKind
{
    kPassNormal = 0,
    kPassUse = 1,
    kPassGrab = 2,
};

struct ParserBasePass
{
    explicit ParserBasePass(int kind_) : kind(kind_) {}
    virtual ~ParserBasePass() = default;
    int32_t kind;
};

struct ParserPass : ParserBasePass
{
    ParserPass() : ParserBasePass(kPassNormal) {}
    // name, settings, tags and LOD of the pass
    ParserState state;
    std::vector<ParserTextureStage> stages;
    std::unique_ptr<ParserSubProgramList> programs[kProgramTypeCount];
};

struct ParserUsePass : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kPassUse) {}
    std::string name;
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kPassGrab) {}
    std::string name;
    std::string textureName;
    TagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    TagMap tags;
    int32_t lod = 0;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

// A combiner word decoded for fixed-function emulation. Modifier bits: 1 alpha, 2 one-minus.
struct DecodedCombiner
{
    int op = 0; // 0 replace, 1 multiply, 2 add, 4 subtract, 5 lerp, 8 multiply-add
    int sourceBase[3] = {0, 0, 0};
    int sourceModifiers[3] = {0, 0, 0};
    int scale = 1;
};
DecodedCombiner DecodeCombiner(uint32_t word);
// False only for 3D textures on a device without 3D texture combiners.
bool IsCombinerTextureDimensionUsable(int dimension);
} // namespace Veltrace
