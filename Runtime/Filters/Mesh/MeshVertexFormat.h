#pragma once
// One shared description per distinct channel layout of meshes, with the device vertex
// declarations built for it, one per requested channel mask and additional-streams format.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

class GfxDevice;
class VertexDeclaration;

class MeshVertexFormat
{
public:
    MeshVertexFormat(uint32_t formatID, const VertexChannelsLayout& layout, bool useRealDevice);
    ~MeshVertexFormat();
    MeshVertexFormat(const MeshVertexFormat&) = delete;
    MeshVertexFormat& operator=(const MeshVertexFormat&) = delete;

    uint32_t GetFormatID() const { return m_FormatID; }
    uint32_t GetAvailableChannels() const { return m_AvailableChannels; }
    const VertexChannelsLayout& GetLayout() const { return m_Layout; }

    // The declaration for the channels a pass reads; built once per key on the device.
    VertexDeclaration* GetVertexDeclaration(uint32_t requestedChannels, const MeshVertexFormat* additional);
    // The eight records a declaration is made of (what GetVertexDeclaration hands the device).
    VertexChannelsLayout BuildDeclarationLayout(uint32_t channelMask, const MeshVertexFormat* additional) const;
    // Forgets the declarations (their device is gone).
    void ClearDeclarations() { m_Declarations.clear(); }

private:
    struct DeclarationEntry
    {
        uint32_t channelMask;
        uint32_t additionalFormatID;
        VertexDeclaration* declaration;
        GfxDevice* device;
    };

    uint32_t m_FormatID;
    uint32_t m_AvailableChannels;
    VertexChannelsLayout m_Layout;
    dynamic_array<DeclarationEntry> m_Declarations;
    bool m_UseRealDevice;
};

// 1 + the highest stream among the format's channels.
int CountStreams(const MeshVertexFormat& format);

class MeshVertexFormatManager
{
public:
    MeshVertexFormatManager();
    ~MeshVertexFormatManager();
    MeshVertexFormatManager(const MeshVertexFormatManager&) = delete;
    MeshVertexFormatManager& operator=(const MeshVertexFormatManager&) = delete;

    MeshVertexFormat* GetOrCreateFormat(const VertexChannelsLayout& layout);
    // The single-stream layout of the mask in the default channel formats.
    MeshVertexFormat* GetFormatForChannelMask(uint32_t channelMask);
    // Every format forgets its declarations; for a device that is being replaced.
    void ClearDeclarations();
    size_t GetFormatCount() const;

private:
    struct Impl;
    Impl* m_Impl;
};

// Exists from the static initialisations to shutdown.
MeshVertexFormatManager& GetMeshVertexFormatManager();
