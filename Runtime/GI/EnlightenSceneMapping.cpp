#include "Runtime/GI/EnlightenSceneMapping.h"
#include <algorithm>

namespace
{
bool SameHash(const Hash128& a, const Hash128& b)
{
    for (int i = 0; i < 4; ++i)
        if (a.hashData.u32[i] != b.hashData.u32[i])
            return false;
    return true;
}
} // namespace

EnlightenSceneMapping::EnlightenSceneMapping(MemoryLabel label)
    : m_Renderers(label), m_Systems(label), m_SystemAtlases(label), m_TerrainChunks(label), m_RendererIndex(label)
{
}

void EnlightenSceneMapping::BuildRendererIndex()
{
    m_RendererIndex.clear();
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererIndex.push_back(IndexEntry{m_Renderers[i].renderer, int32_t(i)});
    std::stable_sort(m_RendererIndex.begin(), m_RendererIndex.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.renderer < b.renderer; });
    auto last = std::unique(m_RendererIndex.begin(), m_RendererIndex.end(),
                            [](const IndexEntry& a, const IndexEntry& b) { return a.renderer == b.renderer; });
    m_RendererIndex.resize_uninitialized(size_t(last - m_RendererIndex.begin()));
}

const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererInformation(InstanceID renderer) const
{
    const IndexEntry* end = m_RendererIndex.data() + m_RendererIndex.size();
    const IndexEntry* found = std::lower_bound(m_RendererIndex.data(), end, renderer,
                                               [](const IndexEntry& e, InstanceID id) { return e.renderer < id; });
    if (found == end || found->renderer != renderer || size_t(found->index) >= m_Renderers.size())
        return nullptr;
    return &m_Renderers[size_t(found->index)];
}

Hash128 EnlightenSceneMapping::GetRendererInputSystemHash(InstanceID renderer) const
{
    const EnlightenRendererInformation* info = GetRendererInformation(renderer);
    if (info == nullptr || info->systemId < 0 || size_t(info->systemId) >= m_Systems.size())
        return Hash128();
    return m_Systems[size_t(info->systemId)].inputSystemHash;
}

const EnlightenRendererInformation* EnlightenSceneMapping::GetSystemRenderer(int system) const
{
    if (system < 0 || size_t(system) >= m_Systems.size())
        return nullptr;
    const uint32_t index = m_Systems[size_t(system)].rendererIndex;
    return index < m_Renderers.size() ? &m_Renderers[index] : nullptr;
}

int EnlightenSceneMapping::GetSystemRendererSize(int system) const
{
    if (system < 0 || size_t(system) >= m_Systems.size())
        return 0;
    return int(m_Systems[size_t(system)].rendererSize);
}

void EnlightenSceneMapping::GetInputSystemHashes(dynamic_array<Hash128>& out) const
{
    out.resize_uninitialized(m_Systems.size());
    for (size_t i = 0; i < m_Systems.size(); ++i)
        out[i] = m_Systems[i].inputSystemHash;
}

int EnlightenSceneMapping::FindSystemByInputHash(const Hash128& hash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
        if (SameHash(m_Systems[i].inputSystemHash, hash))
            return int(i);
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::GetSystemByInputHash(const Hash128& hash) const
{
    const int index = FindSystemByInputHash(hash);
    return index >= 0 ? &m_Systems[size_t(index)] : nullptr;
}

bool EnlightenSceneMapping::HasRadiositySystemHash(const Hash128& hash) const
{
    for (const EnlightenSystemInformation& system : m_Systems)
        if (SameHash(system.radiositySystemHash, hash))
            return true;
    return false;
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    if (system == nullptr || system->atlasIndex < 0 || size_t(system->atlasIndex) >= m_SystemAtlases.size())
        return nullptr;
    return &m_SystemAtlases[size_t(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetAtlasByInputHash(const Hash128& hash) const
{
    return GetSystemAtlas(GetSystemByInputHash(hash));
}

bool EnlightenSceneMapping::SystemBelongsTo(int system, InstanceID renderer) const
{
    const EnlightenRendererInformation* owner = GetSystemRenderer(system);
    return owner != nullptr && owner->renderer == renderer;
}

bool EnlightenSceneMapping::GetTerrainChunks(InstanceID terrain, int& firstSystem, int& chunksX, int& chunksY) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        if (SystemBelongsTo(chunks.firstSystemId, terrain))
        {
            firstSystem = chunks.firstSystemId;
            chunksX = chunks.numChunksInX;
            chunksY = chunks.numChunksInY;
            return true;
        }
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunksByInputHash(const Hash128& hash, int& chunksX, int& chunksY) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const int first = chunks.firstSystemId;
        if (first >= 0 && size_t(first) < m_Systems.size() && SameHash(m_Systems[size_t(first)].inputSystemHash, hash))
        {
            chunksX = chunks.numChunksInX;
            chunksY = chunks.numChunksInY;
            return true;
        }
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkScaleOffset(InstanceID terrain, const Hash128& hash, Vector4f& scaleOffset) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const int x = chunks.numChunksInX, y = chunks.numChunksInY;
        if (x <= 0 || y <= 0 || !SystemBelongsTo(chunks.firstSystemId, terrain))
            continue;
        // Stored counts are outside data: the grid is walked only over systems that exist.
        const int64_t cells = int64_t(x) * int64_t(y);
        for (int64_t j = 0; j < cells; ++j)
        {
            const int64_t system = int64_t(chunks.firstSystemId) + j;
            if (system < 0 || uint64_t(system) >= m_Systems.size())
                break;
            if (SameHash(m_Systems[size_t(system)].inputSystemHash, hash))
            {
                scaleOffset = Vector4f(1.0f / float(x), 1.0f / float(y), float(j % x) / float(x), float(j / x) / float(y));
                return true;
            }
        }
    }
    return false;
}

Vector4f EnlightenSceneMapping::GetDynamicLightmapScaleOffset(const SystemTextureRect* rect,
                                                              const EnlightenRendererInformation& renderer)
{
    const Vector4f& st = renderer.dynamicLightmapSTInSystem;
    if (rect == nullptr || !rect->valid)
        return st;
    return Vector4f(st.x / rect->width, st.y / rect->height, st.z - st.x * rect->offsetX / rect->width,
                    st.w - st.y * rect->offsetY / rect->height);
}
