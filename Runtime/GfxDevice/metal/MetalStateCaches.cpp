#include "Runtime/GfxDevice/metal/MetalStateCaches.h"
#include <cstdio>
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalStateTranslation.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationMetal.h"

namespace
{
enum
{
    kFixedFunctionTargets = 12,
    kTargetCount = 28,
    kDefaultStream = 4,
};

// Stream 4, offset 0, float, 4 components: the constant (1, 1, 1, 1) of channels a mesh lacks.
const uint32_t kDefaultAttributeElement = uint32_t(kDefaultStream) | 0u << 8 | 0u << 16 | 4u << 24;

template <class Map, class Desc>
typename Map::mapped_type* Intern(Map& map, const Desc& desc)
{
    typename Map::key_type key;
    std::memcpy(key.data(), &desc, sizeof(desc));
    auto inserted = map.emplace(key, typename Map::mapped_type());
    if (inserted.second)
        inserted.first->second.sourceState = desc;
    return &inserted.first->second;
}

void SetupColorAttachment(MTLRenderPipelineColorAttachmentDescriptor& a, uint32_t format, const DeviceBlendState* blend)
{
    a.pixelFormat = MTLPixelFormat(format);
    if (blend == nullptr || format == 0)
        return;
    const GfxBlendState& b = blend->sourceState;
    // The write mask only applies with blending on.
    a.blendingEnabled = !(IsIdentityBlend(b) && b.renderTargetWriteMask == 0xF);
    if (!a.blendingEnabled)
        return;
    a.rgbBlendOperation = TranslateBlendOpMetal(b.blendOp);
    a.alphaBlendOperation = TranslateBlendOpMetal(b.blendOpAlpha);
    a.sourceRGBBlendFactor = TranslateBlendFactorMetal(b.srcBlend);
    a.destinationRGBBlendFactor = TranslateBlendFactorMetal(b.dstBlend);
    a.sourceAlphaBlendFactor = TranslateBlendFactorMetal(b.srcBlendAlpha);
    a.destinationAlphaBlendFactor = TranslateBlendFactorMetal(b.dstBlendAlpha);
    a.writeMask = b.renderTargetWriteMask;
}

std::shared_ptr<MTLVertexDescriptor> BuildVertexDescriptor(const PipelineKeyMetal& key)
{
    auto vd = std::make_shared<MTLVertexDescriptor>();
    bool usedStreams[kDefaultStream + 1] = {};
    const int first = key.fixedFunctionInputs ? 0 : kFixedFunctionTargets;
    const int last = key.fixedFunctionInputs ? kFixedFunctionTargets : kTargetCount;
    int fixedFunctionIndex = 0;
    for (int t = first; t < last; ++t)
    {
        if ((key.targetMask & (1u << t)) == 0)
            continue;
        const int channel = key.channels[t] == 0xFF ? -1 : key.channels[t];
        uint32_t element = kDefaultAttributeElement;
        if (channel >= 0 && channel < VertexDeclarationMetal::kChannelCount && key.declaration != nullptr)
        {
            const uint32_t e = key.declaration->GetElement(channel);
            // A channel without a dimension reads the default attribute.
            if (e >= (1u << 24))
                element = e;
        }
        const int attribute = t >= kFixedFunctionTargets ? t - kFixedFunctionTargets : fixedFunctionIndex++;
        if (attribute >= kMTLMaxVertexAttributes)
            continue;
        const int stream = VertexDeclarationMetal::Stream(element) > kDefaultStream ? kDefaultStream
                                                                                     : VertexDeclarationMetal::Stream(element);
        MTLVertexAttributeDescriptor& a = vd->attributes[attribute];
        a.bufferIndex = size_t(stream) + 1;
        a.offset = size_t(VertexDeclarationMetal::Offset(element));
        a.format = TranslateVertexFormatMetal(VertexDeclarationMetal::Format(element),
                                              VertexDeclarationMetal::Dimension(element));
        usedStreams[stream] = true;
    }
    for (int s = 0; s < kDefaultStream; ++s)
        if (usedStreams[s] && key.strides[s] != 0)
        {
            MTLVertexBufferLayoutDescriptor& l = vd->layouts[s + 1];
            l.stride = key.strides[s];
            l.stepFunction = MTLVertexStepFunctionPerVertex;
            l.stepRate = 1;
        }
    if (usedStreams[kDefaultStream])
    {
        MTLVertexBufferLayoutDescriptor& l = vd->layouts[kDefaultStream + 1];
        l.stride = 16;
        l.stepFunction = MTLVertexStepFunctionConstant;
        l.stepRate = 0;
    }
    return vd;
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

void LogPipelineStateError(const MTLError& error)
{
    char message[768];
    std::snprintf(message, sizeof(message), "Metal: Error creating pipeline state: %s\n%s\n", OrEmpty(error.description),
                  OrEmpty(error.failureReason));
    ErrorString(message);
}

bool IsIdentityBlend(const GfxBlendState& b)
{
    return b.srcBlend == 1 && b.dstBlend == 0 && b.blendOp == 0 && b.srcBlendAlpha == 1 && b.dstBlendAlpha == 0 &&
           b.blendOpAlpha == 0;
}

MetalStateCaches::MetalStateCaches()
{
}

MetalStateCaches::~MetalStateCaches()
{
    Clear();
}

void MetalStateCaches::Clear()
{
    m_Pipelines.clear();
    m_DepthStencils.clear();
    m_Samplers.clear();
    m_BlendStates.clear();
    m_DepthStates.clear();
    m_StencilStates.clear();
    m_RasterStates.clear();
}

DeviceBlendState* MetalStateCaches::CreateBlendState(const GfxBlendState& state)
{
    return Intern(m_BlendStates, state);
}

DeviceDepthState* MetalStateCaches::CreateDepthState(const GfxDepthState& state)
{
    return Intern(m_DepthStates, state);
}

DeviceStencilState* MetalStateCaches::CreateStencilState(const GfxStencilState& state)
{
    return Intern(m_StencilStates, state);
}

DeviceRasterState* MetalStateCaches::CreateRasterState(const GfxRasterState& state)
{
    return Intern(m_RasterStates, state);
}

std::shared_ptr<MTLRenderPipelineState> MetalStateCaches::GetPipelineState(MTLDevice& device,
                                                                           const PipelineKeyMetal& key)
{
    auto it = m_Pipelines.find(key);
    if (it != m_Pipelines.end())
        return it->second;

    MTLRenderPipelineDescriptor d;
    d.depthAttachmentPixelFormat = MTLPixelFormat(key.depthFormat);
    d.stencilAttachmentPixelFormat = MTLPixelFormat(key.stencilFormat);
    d.sampleCount = key.sampleCount;
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
        if (key.colorFormats[i] != 0)
            SetupColorAttachment(d.colorAttachments[i], key.colorFormats[i], key.blend);
    if (key.vertexProgram != nullptr)
        d.vertexFunction = key.vertexProgram->GetFunction();
    if (key.fragmentProgram != nullptr)
    {
        d.fragmentFunction = key.fragmentProgram->GetFunction();
        d.label = key.fragmentProgram->GetLabel();
    }
    d.vertexDescriptor = BuildVertexDescriptor(key);

    MTLError error;
    std::shared_ptr<MTLRenderPipelineState> state = device.newRenderPipelineStateWithDescriptor(d, &error);
    if (!state)
        LogPipelineStateError(error);
    // Cached either way, so a refused key is reported once.
    m_Pipelines.emplace(key, state);
    return state;
}

std::shared_ptr<MTLDepthStencilState> MetalStateCaches::GetDepthStencilState(MTLDevice& device,
                                                                             const DepthStencilKeyMetal& key)
{
    auto it = m_DepthStencils.find(key);
    if (it != m_DepthStencils.end())
        return it->second;
    MTLDepthStencilDescriptor d;
    if (key.depth != nullptr)
    {
        d.depthCompareFunction = TranslateCompareFunctionMetal(key.depth->sourceState.depthFunc);
        d.depthWriteEnabled = key.depth->sourceState.depthWrite != 0;
    }
    if (key.stencil != nullptr)
    {
        const GfxStencilState& s = key.stencil->sourceState;
        auto face = [&](int compare, int pass, int fail, int zfail) {
            auto f = std::make_shared<MTLStencilDescriptor>();
            f->stencilCompareFunction = TranslateCompareFunctionMetal(compare);
            f->depthStencilPassOperation = TranslateStencilOpMetal(pass);
            f->stencilFailureOperation = TranslateStencilOpMetal(fail);
            f->depthFailureOperation = TranslateStencilOpMetal(zfail);
            f->readMask = s.readMask;
            f->writeMask = s.writeMask;
            return f;
        };
        // A face has a stencil test when its compare function is not Disabled.
        if (s.stencilFuncFront != 0)
            d.frontFaceStencil =
                face(s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront, s.stencilZFailOpFront);
        if (s.stencilFuncBack != 0)
            d.backFaceStencil = face(s.stencilFuncBack, s.stencilPassOpBack, s.stencilFailOpBack, s.stencilZFailOpBack);
    }
    char label[32];
    std::snprintf(label, sizeof(label), "DepthState_#%i", int(m_DepthStencils.size()));
    d.label = label;
    std::shared_ptr<MTLDepthStencilState> state = device.newDepthStencilStateWithDescriptor(d);
    m_DepthStencils.emplace(key, state);
    return state;
}

std::shared_ptr<MTLSamplerState> MetalStateCaches::GetSamplerState(MTLDevice& device, const SamplerKeyMetal& key)
{
    auto it = m_Samplers.find(key);
    if (it != m_Samplers.end())
        return it->second;
    MTLSamplerDescriptor d;
    MTLSamplerMinMagFilter minMag;
    MTLSamplerMipFilter mip;
    TranslateFilterMetal(key.filter, minMag, mip);
    d.minFilter = minMag;
    d.magFilter = minMag;
    d.mipFilter = mip;
    if (key.anisoLevel != 0)
        d.maxAnisotropy = key.anisoLevel < 16 ? key.anisoLevel : 16;
    d.sAddressMode = d.tAddressMode = d.rAddressMode = TranslateWrapModeMetal(key.wrap);
    char label[48];
    std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", int(key.filter), int(key.wrap));
    d.label = label;
    std::shared_ptr<MTLSamplerState> state = device.newSamplerStateWithDescriptor(d);
    m_Samplers.emplace(key, state);
    return state;
}
