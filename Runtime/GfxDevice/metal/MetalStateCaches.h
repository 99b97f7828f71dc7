#pragma once
// The engine's state objects as plain interned records, and the Metal objects built from them at
// draw time: pipeline states, depth-stencil states and samplers, each made once per distinct key
// and kept for the device's lifetime.
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GpuProgramMetal;
class MTLDepthStencilState;
class MTLDevice;
class MTLRenderPipelineState;
class MTLSamplerState;
class VertexDeclarationMetal;
struct MTLError;

// Keys are compared as raw bytes; every key is zero-filled before it is set.
template <class Key>
struct BytewiseLess
{
    bool operator()(const Key& a, const Key& b) const { return std::memcmp(&a, &b, sizeof(Key)) < 0; }
};

struct PipelineKeyMetal
{
    const GpuProgramMetal* vertexProgram;
    const GpuProgramMetal* fragmentProgram;
    const VertexDeclarationMetal* declaration;
    const DeviceBlendState* blend;
    // The channel map: target mask, source mask, source channel per target (28 targets: 12
    // fixed-function ones, then 16 generic attributes; 0xFF none).
    uint32_t targetMask;
    uint32_t sourceMask;
    uint8_t channels[28];
    uint16_t strides[4];
    uint32_t colorFormats[8]; // attachments at or past the setup's count stay 0
    uint32_t depthFormat;
    uint32_t stencilFormat;
    uint32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t fixedFunctionInputs;
    uint8_t needsDefaultStream;
};

struct DepthStencilKeyMetal
{
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil; // may be null
    uint8_t invertProjection;
    uint8_t padding[7];
};

// The last 8 bytes of a texture record: a zero word, filter, wrap, anisotropy and mip flags.
struct SamplerKeyMetal
{
    uint32_t zero;
    uint8_t filter;
    uint8_t wrap;
    uint8_t anisoLevel;
    uint8_t flags;
};
static_assert(sizeof(SamplerKeyMetal) == 8, "a sampler key is 8 bytes");

class MetalStateCaches
{
public:
    MetalStateCaches();
    ~MetalStateCaches();
    MetalStateCaches(const MetalStateCaches&) = delete;
    MetalStateCaches& operator=(const MetalStateCaches&) = delete;

    // Equal descriptions give the same record; records live as long as the caches.
    DeviceBlendState* CreateBlendState(const GfxBlendState& state);
    DeviceDepthState* CreateDepthState(const GfxDepthState& state);
    DeviceStencilState* CreateStencilState(const GfxStencilState& state);
    DeviceRasterState* CreateRasterState(const GfxRasterState& state);

    // The cached state, made on a miss. A pipeline Metal refuses is logged once and cached as null.
    std::shared_ptr<MTLRenderPipelineState> GetPipelineState(MTLDevice& device, const PipelineKeyMetal& key);
    std::shared_ptr<MTLDepthStencilState> GetDepthStencilState(MTLDevice& device, const DepthStencilKeyMetal& key);
    std::shared_ptr<MTLSamplerState> GetSamplerState(MTLDevice& device, const SamplerKeyMetal& key);

    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetDepthStencilCount() const { return m_DepthStencils.size(); }
    size_t GetSamplerCount() const { return m_Samplers.size(); }
    void Clear();

private:
    template <class Desc, class State>
    using Interned = std::map<std::array<uint8_t, sizeof(Desc)>, State>;

    Interned<GfxBlendState, DeviceBlendState> m_BlendStates;
    Interned<GfxDepthState, DeviceDepthState> m_DepthStates;
    Interned<GfxStencilState, DeviceStencilState> m_StencilStates;
    Interned<GfxRasterState, DeviceRasterState> m_RasterStates;
    std::map<PipelineKeyMetal, std::shared_ptr<MTLRenderPipelineState>, BytewiseLess<PipelineKeyMetal>> m_Pipelines;
    std::map<DepthStencilKeyMetal, std::shared_ptr<MTLDepthStencilState>, BytewiseLess<DepthStencilKeyMetal>>
        m_DepthStencils;
    std::map<SamplerKeyMetal, std::shared_ptr<MTLSamplerState>, BytewiseLess<SamplerKeyMetal>> m_Samplers;
};

// A blend that changes nothing: One, Zero and Add for colour and alpha.
bool IsIdentityBlend(const GfxBlendState& state);

// "Metal: Error creating pipeline state" with the error's description and failure reason.
void LogPipelineStateError(const MTLError& error);
