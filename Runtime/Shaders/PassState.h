#pragma once
// The render state of one normal pass: fixed-function values, blend, depth, raster and
// stencil values (each a constant or bound to a property), the pass's programs, and the device
// state objects built per state hash.
#include <cstdint>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class ChannelAssigns;
class Shader;
struct GlobalShaderState;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

namespace Veltrace
{
class PropertySheet;
class Program;
class SubProgram;

struct StateValue
{
    float value = 0.0f;
    int32_t property = -1; // -1: the constant
    float Resolve(const PropertySheet* sheet, const GlobalShaderState& global) const;
};

struct StateColor
{
    StateValue r, g, b, a;
    int32_t colorProperty = -1;
    void Set(float r_, float g_, float b_, float a_);
    ColorRGBAf Resolve(const PropertySheet* sheet, const GlobalShaderState& global) const;
};

struct StencilFace
{
    StateValue comp, pass, fail, zFail;
    StencilFace();
    bool IsDefined() const;
};

struct PassDeviceStates
{
    uint32_t hash = 0;
    DeviceBlendState* blend = nullptr;
    DeviceDepthState* depth = nullptr;
    DeviceRasterState* raster = nullptr;
    DeviceStencilState* stencil = nullptr;
};

enum
{
    kPassProgramSlots = 6,
};

// Clamps a resolved float into [low, high] after truncation toward zero.
int ToRecordField(float value, int low, int high);

class PassState
{
public:
    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    const PassDeviceStates& GetOrCreateDeviceStates(uint32_t hash, const PropertySheet* sheet,
                                                    const GlobalShaderState& global);
    void CollectStateProperties(const PropertySheet* defaults, std::vector<int32_t>& shaderList);
    void SetProgram(int slot, Program* program);
    void RemoveUnsupportedVariants();
    bool IsSupported() const;
    bool HasShadowVariants() const;
    bool HasProgram(int slot) const { return slot >= 0 && slot < kPassProgramSlots && programs[slot] != nullptr; }
    // False when the selection failed and the error shader's programs were chosen.
    bool ResolvePrograms(Shader* shader, const GlobalShaderState& global, SubProgram* selection[kPassProgramSlots]);
    const ChannelAssigns* Apply(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global,
                                Shader* shader);

    // The records a hash's device states are made from.
    void FillDeviceRecords(const PropertySheet* sheet, const GlobalShaderState& global, GfxBlendState& blend,
                           GfxDepthState& depth, GfxRasterState& raster, GfxStencilState& stencil) const;

    std::vector<PassDeviceStates> deviceStates;
    StateValue alphaRef, shininess;
    StateColor color, diffuse, ambient, specular, emission;
    StateValue stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    StateValue fogStart, fogEnd, fogDensity;
    StateColor fogColor;
    int32_t fogMode = 0;
    int32_t colorMaterial = 0;
    Program* programs[kPassProgramSlots] = {};
    std::vector<ShaderKeywordSet> unsupportedKeywordSets;
    bool programUnusable = false;
    std::vector<int32_t> stateProperties;
    bool missingDefault = false;
    StateValue srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha, colorMask, alphaTestFunc,
        alphaToMask, depthWrite, depthFunc, cull, offsetUnits, offsetFactor;
    StateValue stencilReadMask, stencilWriteMask;
    StencilFace stencilCommon, stencilFront, stencilBack;
    int32_t lightMode = 0;
    int32_t gpuProgramID = -1;
};

// The render loops clear it while they use the stencil buffer themselves.
void SetShaderStencilStatesAllowed(bool allowed);
// The scene's fog mode, taken by passes whose fog mode is -1 (global).
void SetSceneFogMode(int mode);
int GetSceneFogMode();
} // namespace Veltrace
