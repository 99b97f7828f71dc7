#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include <algorithm>
#include <cstring>
#include <map>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
struct LayoutLess
{
    bool operator()(const VertexChannelsLayout& a, const VertexChannelsLayout& b) const
    {
        return std::memcmp(&a, &b, sizeof(VertexChannelsLayout)) < 0;
    }
};

constexpr uint32_t kTexCoordChannelsMask = 0x78;
} // namespace

MeshVertexFormat::MeshVertexFormat(uint32_t formatID, const VertexChannelsLayout& layout, bool useRealDevice)
    : m_FormatID(formatID), m_AvailableChannels(::GetAvailableChannels(layout)), m_Layout(layout),
      m_Declarations(kMemGeometry), m_UseRealDevice(useRealDevice)
{
}

MeshVertexFormat::~MeshVertexFormat() = default;

int CountStreams(const MeshVertexFormat& format)
{
    int highest = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (format.GetLayout().channels[channel].IsValid())
            highest = std::max<int>(highest, format.GetLayout().channels[channel].stream);
    return highest + 1;
}

VertexChannelsLayout MeshVertexFormat::BuildDeclarationLayout(uint32_t channelMask,
                                                              const MeshVertexFormat* additional) const
{
    int streams = CountStreams(*this);
    VertexChannelsLayout extra;
    if (additional != nullptr)
    {
        extra = additional->m_Layout;
        for (ChannelInfo& info : extra.channels)
            if (info.IsValid())
                info.stream = uint8_t(info.stream + streams);
        streams += CountStreams(*additional);
    }
    int nextStream = streams;
    int defaultStreamOfKind[2] = {-1, -1};
    const uint32_t alwaysBound = GetGraphicsCaps().alwaysBoundChannels;
    VertexChannelsLayout result;
    int lastTexCoord = -1;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const bool inAdditional = additional != nullptr && extra.channels[channel].IsValid();
        const ChannelInfo& info = inAdditional ? extra.channels[channel] : m_Layout.channels[channel];
        const bool isTexCoord = channel >= kShaderChannelTexCoord0 && channel <= kShaderChannelTexCoord3;
        const bool requested = (channelMask & (1u << channel)) != 0;
        if (info.IsValid())
        {
            if (isTexCoord)
                lastTexCoord = channel;
            if (requested)
                result.channels[channel] = info;
            continue;
        }
        if (!requested)
            continue;
        if (isTexCoord && lastTexCoord >= 0)
        {
            result.channels[channel] = result.channels[lastTexCoord].IsValid()
                                           ? result.channels[lastTexCoord]
                                           : (additional != nullptr && extra.channels[lastTexCoord].IsValid()
                                                  ? extra.channels[lastTexCoord]
                                                  : m_Layout.channels[lastTexCoord]);
            continue;
        }
        if ((alwaysBound & (1u << channel)) != 0)
        {
            const int kind = (channel == kShaderChannelNormal || channel == kShaderChannelTangent) ? 1 : 0;
            if (defaultStreamOfKind[kind] < 0)
                defaultStreamOfKind[kind] = nextStream++;
            ChannelInfo& out = result.channels[channel];
            out.stream = uint8_t(defaultStreamOfKind[kind]);
            out.offset = (channel == kShaderChannelNormal || channel == kShaderChannelColor) ? 4 : 0;
            out.format = kChannelFormatUNorm8;
            out.dimension = 4;
        }
    }
    return result;
}

VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(uint32_t requestedChannels,
                                                          const MeshVertexFormat* additional)
{
    GfxDevice* device = m_UseRealDevice ? RealGraphicsDeviceUnchecked() : ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return nullptr;
    const uint32_t mask =
        requestedChannels & (m_AvailableChannels | GetGraphicsCaps().alwaysBoundChannels | kTexCoordChannelsMask);
    const uint32_t additionalID = additional != nullptr ? additional->m_FormatID : 0;
    auto less = [](const DeclarationEntry& entry, const std::pair<uint32_t, uint32_t>& key) {
        return entry.additionalFormatID != key.first ? entry.additionalFormatID < key.first
                                                     : entry.channelMask < key.second;
    };
    const std::pair<uint32_t, uint32_t> key(additionalID, mask);
    DeclarationEntry* found = std::lower_bound(m_Declarations.begin(), m_Declarations.end(), key, less);
    if (found != m_Declarations.end() && found->additionalFormatID == additionalID && found->channelMask == mask)
    {
        // A declaration of a device that has since been replaced is built again.
        if (found->device == device)
            return found->declaration;
        found->declaration = device->GetVertexDeclaration(BuildDeclarationLayout(mask, additional));
        found->device = device;
        return found->declaration;
    }
    VertexDeclaration* declaration = device->GetVertexDeclaration(BuildDeclarationLayout(mask, additional));
    const DeclarationEntry entry = {mask, additionalID, declaration, device};
    m_Declarations.insert(found, entry);
    return declaration;
}

struct MeshVertexFormatManager::Impl
{
    typedef STLAllocator<std::pair<const VertexChannelsLayout, MeshVertexFormat*>, kMemGeometry> Allocator;
    std::map<VertexChannelsLayout, MeshVertexFormat*, LayoutLess, Allocator> formats;
    uint32_t counter = 0;
};

MeshVertexFormatManager::MeshVertexFormatManager() : m_Impl(ORVEX_NEW(Impl, kMemGeometry)()) {}

MeshVertexFormatManager::~MeshVertexFormatManager()
{
    for (auto& entry : m_Impl->formats)
        ORVEX_DELETE(entry.second, kMemGeometry);
    ORVEX_DELETE(m_Impl, kMemGeometry);
}

MeshVertexFormat* MeshVertexFormatManager::GetOrCreateFormat(const VertexChannelsLayout& layout)
{
    auto found = m_Impl->formats.find(layout);
    if (found != m_Impl->formats.end())
        return found->second;
    MeshVertexFormat* format = ORVEX_NEW(MeshVertexFormat, kMemGeometry)(++m_Impl->counter, layout, false);
    m_Impl->formats.emplace(layout, format);
    return format;
}

MeshVertexFormat* MeshVertexFormatManager::GetFormatForChannelMask(uint32_t channelMask)
{
    VertexChannelsLayout layout;
    BuildChannelLayoutFromMask(channelMask, kDefaultChannelFormats, layout.channels);
    return GetOrCreateFormat(layout);
}

void MeshVertexFormatManager::ClearDeclarations()
{
    for (auto& entry : m_Impl->formats)
        entry.second->ClearDeclarations();
}

size_t MeshVertexFormatManager::GetFormatCount() const
{
    return m_Impl->formats.size();
}

namespace
{
struct MeshVertexFormatManagerHolder
{
    MeshVertexFormatManager* object = nullptr;
    char areaName[32] = "Managers";
    char objectName[32] = "MeshVertexFormatManager";
};

MeshVertexFormatManagerHolder gManagerHolder;

void CreateMeshVertexFormatManager(void*)
{
    if (gManagerHolder.object == nullptr)
        gManagerHolder.object = ORVEX_NEW(MeshVertexFormatManager, kMemGeometry)();
}

void DestroyMeshVertexFormatManager(void*)
{
    ORVEX_DELETE(gManagerHolder.object, kMemGeometry);
    gManagerHolder.object = nullptr;
}

const StaticInitCleanupRegistration gManagerRegistration(CreateMeshVertexFormatManager,
                                                         DestroyMeshVertexFormatManager, 0);
} // namespace

MeshVertexFormatManager& GetMeshVertexFormatManager()
{
    // Reached before the static initialisations only by code that runs without them (tools).
    CreateMeshVertexFormatManager(nullptr);
    return *gManagerHolder.object;
}
