#pragma once
// A camera's per-frame shadow maps by light, so the transparent call and later loops of the
// same frame reuse maps an earlier call rendered.
#include "Runtime/Core/Math/Matrix4x4.h"

class Light;
class RenderTexture;

struct CachedShadowMap
{
    const Light* light = nullptr;
    RenderTexture* texture = nullptr;
    Matrix4x4f worldToShadow = Matrix4x4f::identity;
};

struct ShadowMapCache;

ShadowMapCache* CreateShadowMapCache();
void FreeShadowMapCache(ShadowMapCache* cache);
// Returns every cached texture to the temporary pool and empties the cache.
void ResetShadowMapCache(ShadowMapCache& cache);
// The cached record of the light, or null.
const CachedShadowMap* ShadowMapCacheFind(const ShadowMapCache& cache, const Light* light);
// Stores a copy under the light when it has none; the first record stays. The texture of a
// record not taken is still handed back to the pool by the next reset.
void ShadowMapCacheInsert(ShadowMapCache& cache, const CachedShadowMap& record, const Light* light);
int GetShadowMapCacheSize(const ShadowMapCache& cache);
