#pragma once
// The shadow maps rendered for one camera, by light. Every texture in it came from the
// temporary pool and goes back there when the cache is reset after a render.
class Light;
class RenderTexture;

struct ShadowMapCache;

ShadowMapCache* CreateShadowMapCache();
void FreeShadowMapCache(ShadowMapCache* cache);
// Returns each cached texture to the temporary pool and empties the cache.
void ResetShadowMapCache(ShadowMapCache& cache);
int GetShadowMapCacheSize(const ShadowMapCache& cache);

// The cached shadow record of one light.
struct CachedShadowMap
{
    const Light* light = nullptr;
    RenderTexture* texture = nullptr;
};
// Null when the light has none.
const CachedShadowMap* ShadowMapCacheFind(const ShadowMapCache& cache, const Light* light);
// Stores a copy under the light, replacing an earlier one.
void ShadowMapCacheInsert(ShadowMapCache& cache, const CachedShadowMap& record, const Light* light);
