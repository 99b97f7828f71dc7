#include "Runtime/GI/ShadowMapCache.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"

struct ShadowMapCache
{
    // A camera renders a handful of shadowed lights at most: a plain list beats a map.
    dynamic_array<CachedShadowMap> entries{kMemShadow};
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
    cache.entries.clear();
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
    for (CachedShadowMap& entry : cache.entries)
        if (entry.light == light)
        {
            // The earlier map of the light is not reachable any more: back to the pool.
            if (entry.texture != nullptr && entry.texture != record.texture)
                if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
                    pool->ReleaseTempBuffer(entry.texture);
            entry = record;
            entry.light = light;
            return;
        }
    if (CachedShadowMap* added = cache.entries.emplace_back(record))
        added->light = light;
}

int GetShadowMapCacheSize(const ShadowMapCache& cache)
{
    return int(cache.entries.size());
}
