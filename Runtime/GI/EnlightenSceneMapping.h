#pragma once
// How a scene's renderers and terrain chunks map onto the real-time GI kit's systems and
// atlases, as the lightmap settings store it, with the lookups the lighting code runs on it.
// The renderer index is built after loading.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Utilities/Hash128.h"

struct EnlightenRendererInformation
{
    InstanceID renderer = 0;
    Vector4f dynamicLightmapSTInSystem = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    int32_t systemId = 0;
    Hash128 instanceHash;
    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;
    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;
    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;
    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// What GetDynamicLightmapScaleOffset reads of a system's texture rectangle.
struct SystemTextureRect
{
    bool valid = false;
    float width = 0.0f, height = 0.0f, offsetX = 0.0f, offsetY = 0.0f;
};

class EnlightenSceneMapping
{
public:
    explicit EnlightenSceneMapping(MemoryLabel label);
    static const char* GetTypeString() { return "EnlightenSceneMapping"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    dynamic_array<EnlightenRendererInformation> m_Renderers;
    dynamic_array<EnlightenSystemInformation> m_Systems;
    dynamic_array<EnlightenSystemAtlasInformation> m_SystemAtlases;
    dynamic_array<EnlightenTerrainChunksInformation> m_TerrainChunks;

    // One (instance ID, record index) pair per renderer, the first record of each winning.
    void BuildRendererIndex();
    const EnlightenRendererInformation* GetRendererInformation(InstanceID renderer) const;
    // The zero hash for an unknown renderer.
    Hash128 GetRendererInputSystemHash(InstanceID renderer) const;
    const EnlightenRendererInformation* GetSystemRenderer(int system) const;
    int GetSystemRendererSize(int system) const;
    void GetInputSystemHashes(dynamic_array<Hash128>& out) const;
    int FindSystemByInputHash(const Hash128& hash) const;
    const EnlightenSystemInformation* GetSystemByInputHash(const Hash128& hash) const;
    bool HasRadiositySystemHash(const Hash128& hash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* GetAtlasByInputHash(const Hash128& hash) const;
    bool GetTerrainChunks(InstanceID terrain, int& firstSystem, int& chunksX, int& chunksY) const;
    bool GetTerrainChunksByInputHash(const Hash128& hash, int& chunksX, int& chunksY) const;
    bool GetTerrainChunkScaleOffset(InstanceID terrain, const Hash128& hash, Vector4f& scaleOffset) const;
    static Vector4f GetDynamicLightmapScaleOffset(const SystemTextureRect* rect, const EnlightenRendererInformation& renderer);

private:
    bool SystemBelongsTo(int system, InstanceID renderer) const;
    struct IndexEntry
    {
        InstanceID renderer;
        int32_t index;
    };
    dynamic_array<IndexEntry> m_RendererIndex;
};
