#include "Runtime/Shaders/ShaderVariantCollection.h"
#include <cstring>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
const int kWarmUpVertexCount = 3;
// Every channel in its default format: position, normal, colour, four texture coordinates and
// the tangent. The triangle is this wide so that no pass reads past it, whatever it binds.
const uint32_t kWarmUpVertexSize = 12 + 12 + 4 + 4 * 8 + 16;

const ChannelInfo kDefaultChannelFormats[kShaderChannelCount] = {
    {0, 0, kChannelFormatFloat, 3}, {0, 0, kChannelFormatFloat, 3}, {0, 0, kChannelFormatUNorm8, 4},
    {0, 0, kChannelFormatFloat, 2}, {0, 0, kChannelFormatFloat, 2}, {0, 0, kChannelFormatFloat, 2},
    {0, 0, kChannelFormatFloat, 2}, {0, 0, kChannelFormatFloat, 4},
};

// The channels of the mask packed into one stream in channel order, in the default formats.
VertexChannelsLayout DefaultLayoutForChannels(uint32_t mask)
{
    VertexChannelsLayout layout;
    int offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        layout.channels[channel] = kDefaultChannelFormats[channel];
        layout.channels[channel].offset = uint8_t(offset);
        offset += GetChannelByteSize(layout.channels[channel]);
    }
    return layout;
}

// The first subshader within the level-of-detail limit that has a pass of the light mode,
// and its first such pass; false when there is none.
bool FindPassForVariant(const Veltrace::ParsedShader& parsed, int lightMode, int& subShaderIndex, int& passIndex)
{
    const int maximumLOD = Veltrace::GetGlobalMaximumShaderLOD();
    for (size_t s = 0; s < parsed.subShaders.size(); ++s)
    {
        const Veltrace::SubShader& subShader = *parsed.subShaders[s];
        if (subShader.lod > maximumLOD)
            continue;
        for (size_t p = 0; p < subShader.passes.size(); ++p)
        {
            if (subShader.passes[p]->state.lightMode == lightMode)
            {
                subShaderIndex = int(s);
                passIndex = int(p);
                return true;
            }
        }
    }
    return false;
}

// Puts the device's matrices back as they were.
class DeviceMatricesSaver
{
public:
    explicit DeviceMatricesSaver(GfxDevice& device)
        : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
          m_Projection(device.GetProjectionMatrix())
    {
    }
    ~DeviceMatricesSaver()
    {
        m_Device.SetProjectionMatrix(m_Projection);
        // Setting the view resets the world matrix: it goes last.
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
    }
    DeviceMatricesSaver(const DeviceMatricesSaver&) = delete;
    DeviceMatricesSaver& operator=(const DeviceMatricesSaver&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

void DrawVariants(GfxDevice& device, DynamicVBO& vbo, const ShaderVariantCollection::VariantMap& variants)
{
    DeviceMatricesSaver matrices(device);
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(Matrix4x4f::identity);

    GlobalShaderState& global = GetGlobalShaderState();
    const ShaderKeywordSet savedKeywords = global.keywords;
    for (const auto& entry : variants)
    {
        Shader* shader = entry.first.Get();
        if (shader == nullptr || shader->GetParsedForm() == nullptr)
            continue;
        for (const ShaderVariant& variant : entry.second)
        {
            // The parsed form can change under a draw (a failed variant falls back): look again.
            const Veltrace::ParsedShader* parsed = shader->GetParsedForm();
            if (parsed == nullptr || variant.passType < 0 || variant.passType >= Veltrace::kLightModeCount)
                continue;
            int subShaderIndex = -1;
            int passIndex = -1;
            if (!FindPassForVariant(*parsed, variant.passType, subShaderIndex, passIndex))
                continue;
            if (parsed->subShaders[size_t(subShaderIndex)]->passes[size_t(passIndex)]->kind != Veltrace::kPassKindNormal)
                continue;
            global.keywords = variant.keywords;
            const ChannelAssigns* channels =
                shader->ApplyPass(subShaderIndex, passIndex, 0, parsed->propertyDefaults, global);
            if (channels == nullptr)
                continue;
            VertexDeclaration* declaration =
                device.GetVertexDeclaration(DefaultLayoutForChannels(channels->GetSourceMap()));
            vbo.DrawChunk(*channels, declaration);
        }
    }
    global.keywords = savedKeywords;
}
} // namespace

void ShaderVariantCollection::WarmUp()
{
    if (m_WarmedUp)
        return;
    m_WarmedUp = true;
    if (m_Variants.empty())
        return;
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;

    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    if (!device->IsValidState())
    {
        if (beganFrame)
            device->EndFrame();
        return;
    }

    // The null device draws nothing, so there is nothing to prepare.
    if (device->GetRenderer() != kGfxRendererNull)
    {
        DynamicVBO& vbo = device->GetDynamicVBO();
        void* vertices = nullptr;
        if (vbo.GetChunk(kWarmUpVertexSize, kWarmUpVertexCount, 0, kPrimitiveTriangles, &vertices, nullptr))
        {
            std::memset(vertices, 0, size_t(kWarmUpVertexSize) * kWarmUpVertexCount);
            vbo.ReleaseChunk(kWarmUpVertexCount, 0);
            DrawVariants(*device, vbo, m_Variants);
        }
    }

    if (beganFrame)
        device->EndFrame();
}
