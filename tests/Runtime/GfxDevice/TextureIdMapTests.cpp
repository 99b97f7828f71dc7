#include <gtest/gtest.h>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// The map is process-wide: each test uses IDs of its own and erases them again.
class TextureIdMapTest : public ::testing::Test
{
protected:
    TextureIdMapTest() { TextureIdMap::Initialize(); }
    ~TextureIdMapTest() override
    {
        for (TextureID id : {900001, 900002, 900003})
            TextureIdMap::Erase(id);
    }
    LogCapture log;
    int records[3] = {};
};

TEST_F(TextureIdMapTest, StoresFindsOverwritesAndErases)
{
    const size_t before = TextureIdMap::Size();
    EXPECT_EQ(TextureIdMap::Find(900001), nullptr);
    EXPECT_TRUE(TextureIdMap::Insert(900001, &records[0]));
    EXPECT_TRUE(TextureIdMap::Insert(900002, &records[1]));
    EXPECT_EQ(TextureIdMap::Find(900001), &records[0]);
    // A second record for an ID replaces the first; the map keeps one entry.
    EXPECT_TRUE(TextureIdMap::Insert(900001, &records[2]));
    EXPECT_EQ(TextureIdMap::Find(900001), &records[2]);
    EXPECT_EQ(TextureIdMap::Size(), before + 2);
    TextureIdMap::Erase(900003); // absent: nothing happens
    TextureIdMap::Erase(900001);
    EXPECT_EQ(TextureIdMap::Find(900001), nullptr);
    EXPECT_EQ(TextureIdMap::Find(900002), &records[1]);
    EXPECT_EQ(TextureIdMap::Size(), before + 1);
    // An erased ID can be stored again.
    EXPECT_TRUE(TextureIdMap::Insert(900001, &records[0]));
    EXPECT_EQ(TextureIdMap::Find(900001), &records[0]);
}

TEST_F(TextureIdMapTest, RefusesTheMarkerIds)
{
    const size_t before = TextureIdMap::Size();
    EXPECT_FALSE(TextureIdMap::Insert(-1, &records[0]));
    EXPECT_FALSE(TextureIdMap::Insert(-2, &records[0]));
    EXPECT_EQ(TextureIdMap::Find(-1), nullptr);
    EXPECT_EQ(TextureIdMap::Find(-2), nullptr);
    TextureIdMap::Erase(-2);
    EXPECT_EQ(TextureIdMap::Size(), before);
    EXPECT_TRUE(log.Contains("Texture ID -1 and -2 are reserved and cannot name a texture"));
}

TEST(TextureIdHash, MixesAsTheThirtyTwoBitIntegerHash)
{
    const struct
    {
        uint32_t id;
        uint32_t hash;
    } known[] = {{0u, 0x6b4ed927u}, {1u, 0xb48681b6u}, {42u, 0xc343bb70u}, {0xffffffffu, 0xfe64c182u}};
    for (const auto& k : known)
        EXPECT_EQ(TextureIdHash(k.id), k.hash) << k.id;
}
} // namespace

TEST_F(TextureIdMapTest, TheBaseDeviceAnswersNativePointerQueriesFromTheMap)
{
    GfxDeviceNull device;
    EXPECT_EQ(device.GetNativeTexturePointer(900001), nullptr);
    ASSERT_TRUE(TextureIdMap::Insert(900001, &records[0]));
    EXPECT_EQ(device.GetNativeTexturePointer(900001), &records[0]);
    TextureIdMap::Erase(900001);
    EXPECT_EQ(device.GetNativeTexturePointer(900001), nullptr);
}
