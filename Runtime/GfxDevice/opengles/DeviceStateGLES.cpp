#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include <cstdint>
#include <cmath>
#include <algorithm>
#include <cstring>
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
DeviceStateGLES* gCurrentState = nullptr;

template <class Key> std::string KeyOf(const Key& key)
{
    return std::string(reinterpret_cast<const char*>(&key), sizeof(key));
}

template <class Record> void DeleteAll(std::map<std::string, Record*>& map)
{
    for (auto& entry : map)
        delete entry.second;
    map.clear();
}

bool BlendOff(const GfxBlendState& s)
{
    return s.srcBlend == 1 && s.dstBlend == 0 && s.srcBlendAlpha == 1 && s.dstBlendAlpha == 0;
}
} // namespace

DeviceStateGLES* GetCurrentDeviceStateGLES()
{
    return gCurrentState;
}

void SetCurrentDeviceStateGLES(DeviceStateGLES* state)
{
    gCurrentState = state;
}

DeviceStateGLES::~DeviceStateGLES()
{
    DeleteAll(m_Blend);
    DeleteAll(m_Depth);
    DeleteAll(m_Stencil);
    DeleteAll(m_Raster);
    if (gCurrentState == this)
        gCurrentState = nullptr;
}

const BlendStateGLES* DeviceStateGLES::InternBlend(const GfxBlendState& state, int alphaTest)
{
    BlendKeyGLES key;
    key.state = state;
    key.alphaTest = uint8_t(alphaTest);
    BlendStateGLES*& record = m_Blend[KeyOf(key)];
    if (record == nullptr)
    {
        const EnumTableGLES& t = GetEnumTableGLES();
        auto factor = [&t](int f) { return uint16_t(t.blendFactor[f < kGLBlendFactorCount ? f : 0]); };
        auto op = [&t](int o) { return uint16_t(t.blendOp[o < kGLBlendOpCount ? o : 0] & 0xFFFF); };
        record = new BlendStateGLES();
        record->sourceState = state;
        record->srcFactor = factor(state.srcBlend);
        record->dstFactor = factor(state.dstBlend);
        record->srcFactorAlpha = factor(state.srcBlendAlpha);
        record->dstFactorAlpha = factor(state.dstBlendAlpha);
        record->colorOp = op(state.blendOp);
        record->alphaOp = op(state.blendOpAlpha);
        record->alphaFunc = uint16_t(t.compareFunction[alphaTest < kGLCompareFunctionCount ? alphaTest : 0]);
        record->alphaTest = uint8_t(alphaTest);
        record->opClass = 0;
        auto minMax = [](int o) { return o == 3 || o == 4; };
        auto advanced = [](int o) { return o >= 21 && o <= 35; };
        if (minMax(state.blendOp) || minMax(state.blendOpAlpha))
            record->opClass |= 1;
        if (advanced(state.blendOp) || advanced(state.blendOpAlpha))
            record->opClass |= 2;
    }
    return record;
}

const DepthStateGLES* DeviceStateGLES::InternDepth(const GfxDepthState& state)
{
    const uint16_t func = uint16_t(GetEnumTableGLES().compareFunction[state.depthFunc < kGLCompareFunctionCount
                                                                          ? state.depthFunc
                                                                          : 0]);
    uint8_t key[4] = {state.depthWrite, state.depthFunc, uint8_t(func), uint8_t(func >> 8)};
    DepthStateGLES*& record = m_Depth[std::string(reinterpret_cast<const char*>(key), 4)];
    if (record == nullptr)
    {
        record = new DepthStateGLES();
        record->sourceState = state;
        record->depthFunc = func;
    }
    return record;
}

const StencilStateGLES* DeviceStateGLES::InternStencil(const GfxStencilState& state)
{
    StencilStateGLES*& record = m_Stencil[KeyOf(state)];
    if (record == nullptr)
    {
        const EnumTableGLES& t = GetEnumTableGLES();
        auto func = [&t](int f) { return uint16_t(t.compareFunction[f < kGLCompareFunctionCount ? f : 0]); };
        auto op = [&t](int o) { return uint16_t(t.stencilOp[o < kGLStencilOpCount ? o : 0]); };
        record = new StencilStateGLES();
        record->sourceState = state;
        record->funcFront = func(state.stencilFuncFront);
        record->passFront = op(state.stencilPassOpFront);
        record->failFront = op(state.stencilFailOpFront);
        record->zFailFront = op(state.stencilZFailOpFront);
        record->funcBack = func(state.stencilFuncBack);
        record->passBack = op(state.stencilPassOpBack);
        record->failBack = op(state.stencilFailOpBack);
        record->zFailBack = op(state.stencilZFailOpBack);
    }
    return record;
}

const RasterStateGLES* DeviceStateGLES::InternRaster(const GfxRasterState& state)
{
    RasterStateGLES*& record = m_Raster[KeyOf(state)];
    if (record == nullptr)
    {
        record = new RasterStateGLES();
        record->sourceState = state;
    }
    return record;
}

void DeviceStateGLES::Reset(bool resetGL, uint32_t vertexArray)
{
    for (TextureUnitStateGLES& unit : units)
        unit = TextureUnitStateGLES();
    currentUnit = 0;
    boundUnitCount = 0;
    GfxDepthState noDepth;
    noDepth.depthWrite = 0;
    noDepth.depthFunc = 0;
    defaultDepth = InternDepth(noDepth);
    GfxBlendState noColor;
    noColor.renderTargetWriteMask = 0;
    noColorWriteBlend = InternBlend(noColor);
    defaultBlend = InternBlend(GfxBlendState());
    GfxStencilState stencil;
    defaultStencil = InternStencil(stencil);
    defaultRaster = InternRaster(GfxRasterState());
    currentDepth = defaultDepth;
    currentBlend = defaultBlend;
    currentStencil = defaultStencil;
    currentRaster = defaultRaster;
    stencilRef = 0;
    alphaRef = -1.0f;
    if (resetGL && m_Api != nullptr)
    {
        m_Api->ResetStateToDefaults(vertexArray);
        // The GL defaults are what the default objects describe, but for the depth test.
        m_Api->SetStencil(*defaultStencil, 0);
    }
}

void DeviceStateGLES::ApplyBlend(const BlendStateGLES* state, float reference, bool noColorStorage)
{
    if (state == nullptr || m_Api == nullptr)
        return;
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (noColorStorage)
    {
        GfxBlendState masked = state->sourceState;
        masked.renderTargetWriteMask = 0;
        state = InternBlend(masked, state->alphaTest);
    }
    else if (state->sourceState.renderTargetWriteMask == 0)
        state = state->alphaTest != 0 ? InternBlend(noColorWriteBlend->sourceState, state->alphaTest)
                                      : noColorWriteBlend;
    if (caps.hasAlphaTestShortcut && state->alphaTest == 5 && reference <= 0.01f)
        state = InternBlend(state->sourceState, 0);
    const BlendStateGLES* previous = currentBlend;
    if (state == previous && reference == alphaRef)
        return;
    ApiLayerGLES& api = *m_Api;
    if (state != previous)
    {
        currentBlend = state;
        const uint8_t mask = state->sourceState.renderTargetWriteMask;
        if (previous == nullptr || mask != previous->sourceState.renderTargetWriteMask)
            api.gl.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        const bool wasOn = previous != nullptr && !BlendOff(previous->sourceState);
        if (BlendOff(state->sourceState))
        {
            if (wasOn)
                api.Disable(kGLBlend);
        }
        else
        {
            if (!wasOn)
                api.Enable(kGLBlend);
            const bool sameFactors = wasOn && previous->srcFactor == state->srcFactor &&
                                     previous->dstFactor == state->dstFactor &&
                                     previous->srcFactorAlpha == state->srcFactorAlpha &&
                                     previous->dstFactorAlpha == state->dstFactorAlpha;
            if (!sameFactors)
                api.gl.BlendFuncSeparate(state->srcFactor, state->dstFactor, state->srcFactorAlpha,
                                         state->dstFactorAlpha);
            if (!wasOn || previous->colorOp != state->colorOp || previous->alphaOp != state->alphaOp)
            {
                if (state->opClass & 2)
                {
                    if (caps.hasAdvancedBlend)
                        api.gl.BlendEquation(state->colorOp);
                }
                else if (state->opClass & 1)
                {
                    if (caps.hasBlendMinMax)
                        api.gl.BlendEquationSeparate(state->colorOp, state->alphaOp);
                }
                else
                    api.gl.BlendEquationSeparate(state->colorOp, state->alphaOp);
            }
        }
    }
    if (caps.hasAlphaTestQCOM && api.gl.AlphaFuncQCOM != nullptr &&
        (previous == nullptr || previous->alphaTest != state->alphaTest || reference != alphaRef))
    {
        if (state->alphaTest != 0)
        {
            api.gl.AlphaFuncQCOM(state->alphaFunc, reference);
            api.Enable(kGLAlphaTestQCOM);
        }
        else
            api.Disable(kGLAlphaTestQCOM);
    }
    alphaRef = reference;
}

void DeviceStateGLES::ApplyDepth(const DepthStateGLES* state, bool noDepthStorage)
{
    if (state == nullptr || m_Api == nullptr)
        return;
    if (noDepthStorage)
        state = defaultDepth;
    const DepthStateGLES* previous = currentDepth;
    if (state == previous && m_Api->IsCacheValid())
        return;
    currentDepth = state;
    const bool force = previous == nullptr || !m_Api->IsCacheValid();
    if (force || state->sourceState.depthFunc != previous->sourceState.depthFunc)
    {
        if (state->sourceState.depthFunc != 0)
        {
            m_Api->Enable(kGLDepthTest);
            m_Api->gl.DepthFunc(state->depthFunc);
        }
        else
            m_Api->Disable(kGLDepthTest);
    }
    if (force || state->sourceState.depthWrite != previous->sourceState.depthWrite)
        m_Api->gl.DepthMask(state->sourceState.depthWrite != 0);
}

void DeviceStateGLES::ApplyStencil(const StencilStateGLES* state, int reference)
{
    if (state == nullptr || m_Api == nullptr)
        return;
    if (state == currentStencil && reference == stencilRef && m_Api->IsCacheValid())
        return;
    currentStencil = state;
    stencilRef = reference;
    m_Api->SetStencil(*state, reference);
}

void DeviceStateGLES::ApplyRaster(const RasterStateGLES* state, float globalBias, float globalSlope,
                                  CullMode forcedCull)
{
    if (state == nullptr || m_Api == nullptr)
        return;
    if (globalBias != 0.0f || globalSlope != 0.0f)
    {
        GfxRasterState biased = state->sourceState;
        // Saturated: a bias near the int range plus the global one has no defined conversion.
        const double sum = double(biased.depthBias) + double(globalBias);
        if (!std::isnan(sum))
            biased.depthBias = int(std::clamp(sum, double(INT32_MIN), double(INT32_MAX)));
        biased.slopeScaledDepthBias += globalSlope;
        state = InternRaster(biased);
    }
    if (forcedCull != kCullUnknown)
    {
        GfxRasterState culled = state->sourceState;
        culled.cullMode = forcedCull;
        state = InternRaster(culled);
    }
    const RasterStateGLES* previous = currentRaster;
    if (state == previous)
        return;
    currentRaster = state;
    const GfxRasterState& s = state->sourceState;
    if (previous == nullptr || s.cullMode != previous->sourceState.cullMode)
        m_Api->SetCullMode(CullMode(s.cullMode));
    if (previous == nullptr || s.slopeScaledDepthBias != previous->sourceState.slopeScaledDepthBias ||
        float(s.depthBias) != float(previous->sourceState.depthBias))
    {
        m_Api->gl.PolygonOffset(s.slopeScaledDepthBias, float(s.depthBias));
        if (s.slopeScaledDepthBias == 0.0f && s.depthBias == 0)
            m_Api->Disable(kGLPolygonOffsetFill);
        else
            m_Api->Enable(kGLPolygonOffsetFill);
    }
}
