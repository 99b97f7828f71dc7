// A camera's per-frame shadow maps by light: finding, replacing and giving textures back.
#include <gtest/gtest.h>
#include "Runtime/GI/ShadowMapCache.h"

namespace
{
const Light* LightAt(uintptr_t address)
{
    return reinterpret_cast<const Light*>(address);
}

TEST(ShadowMapCache, FindsWhatWasInsertedUnderItsLight)
{
    ShadowMapCache* cache = CreateShadowMapCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(ShadowMapCacheFind(*cache, LightAt(0x10)), nullptr);
    CachedShadowMap record;
    record.worldToShadow.SetScale(Vector3f(2, 2, 2));
    ShadowMapCacheInsert(*cache, record, LightAt(0x10));
    record.worldToShadow.SetIdentity();
    ShadowMapCacheInsert(*cache, record, LightAt(0x20));
    const CachedShadowMap* found = ShadowMapCacheFind(*cache, LightAt(0x10));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->light, LightAt(0x10)) << "stored under the light it was inserted for";
    EXPECT_FLOAT_EQ(found->worldToShadow.Get(0, 0), 2.0f);
    // A second insert for a light keeps the first record.
    ShadowMapCacheInsert(*cache, record, LightAt(0x10));
    EXPECT_EQ(GetShadowMapCacheSize(*cache), 2);
    EXPECT_FLOAT_EQ(ShadowMapCacheFind(*cache, LightAt(0x10))->worldToShadow.Get(0, 0), 2.0f);
    ResetShadowMapCache(*cache);
    EXPECT_EQ(GetShadowMapCacheSize(*cache), 0);
    EXPECT_EQ(ShadowMapCacheFind(*cache, LightAt(0x20)), nullptr);
    FreeShadowMapCache(cache);
    FreeShadowMapCache(nullptr);
}
} // namespace
