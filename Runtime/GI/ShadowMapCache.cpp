#include "Runtime/GI/ShadowMapCache.h"
#include <algorithm>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"

struct ShadowMapCache
{
    // A camera renders a handful of shadowed lights at most: a plain list beats a map.
    dynamic_array<CachedShadowMap> entries{kMemShadow};
    // Maps of records not taken: the caller handed them over, so they go back with the rest.
    dynamic_array<RenderTexture*> spare{kMemShadow};
};

ShadowMapCache* CreateShadowMapCache()
{
    return ORVEX_NEW(ShadowMapCache, kMemShadow)();
}

void FreeShadowMapCache(ShadowMapCache* cache)
{
    if (cache == nullptr)
        return;
    ResetShadowMapCache(*cache);
    ORVEX_DELETE(cache, kMemShadow);
}

void ResetShadowMapCache(ShadowMapCache& cache)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    for (const CachedShadowMap& entry : cache.entries)
        if (entry.texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(entry.texture);
    for (RenderTexture* texture : cache.spare)
        if (pool != nullptr)
            pool->ReleaseTempBuffer(texture);
    cache.entries.clear();
    cache.spare.clear();
}

const CachedShadowMap* ShadowMapCacheFind(const ShadowMapCache& cache, const Light* light)
{
    for (const CachedShadowMap& entry : cache.entries)
        if (entry.light == light)
            return &entry;
    return nullptr;
}

void ShadowMapCacheInsert(ShadowMapCache& cache, const CachedShadowMap& record, const Light* light)
{
    for (const CachedShadowMap& entry : cache.entries)
        if (entry.light == light)
        {
            const bool known = record.texture == entry.texture ||
                               std::find(cache.spare.begin(), cache.spare.end(), record.texture) != cache.spare.end();
            if (record.texture != nullptr && !known)
                cache.spare.push_back(record.texture);
            return;
        }
    if (CachedShadowMap* added = cache.entries.emplace_back(record))
        added->light = light;
}

int GetShadowMapCacheSize(const ShadowMapCache& cache)
{
    return int(cache.entries.size());
}
