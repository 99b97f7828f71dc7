// The seeds of the stored-light fuzz target, as the passes read them: lights and lightmap
// settings of each pass. With ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/GI/LightTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
constexpr int kSettingsBit = 4;

class LightFuzzSeeds : public LightTest
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Settings)
            DestroySingleObject(object);
        LightTest::TearDown();
    }
    void AddSeed(const std::string& name, int selector, const StoredBytes& stored)
    {
        StoredBytes seed;
        seed.push_back(uint8_t(selector));
        seed.insert(seed.end(), stored.begin(), stored.end());
        seeds.emplace_back(name, seed);
    }
    LightmapSettings& NewSettings()
    {
        auto* settings = static_cast<LightmapSettings*>(
            Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        settings->Reset();
        m_Settings.push_back(settings);
        return *settings;
    }
    std::vector<std::pair<std::string, StoredBytes>> seeds;
    std::vector<Object*> m_Settings;
};

TEST_F(LightFuzzSeeds, StoredLightsAndSettingsOfEachPassReadBack)
{
    Light& spot = NewLight(kLightKindSpot);
    spot.SetSpotAngle(50.0f);
    spot.SetShadows(2);
    spot.SetCullingMask(0x21u);
    Light& point = NewLight(kLightKindPoint);
    point.SetRange(3.5f);
    point.SetRenderMode(kLightRenderModeImportant);
    LightmapSettings& settings = NewSettings();
    std::vector<LightmapData> lightmaps(3);
    settings.SetLightmaps(lightmaps.data(), 3);
    EnlightenSceneMapping& mapping = settings.GetEnlightenSceneMapping();
    mapping.m_Renderers.resize(2);
    mapping.m_Renderers[1].systemId = 3;
    mapping.m_Systems.resize(4);
    mapping.m_Systems[2].inputSystemHash.hashData.u32[0] = 99;
    mapping.m_SystemAtlases.resize(1);
    EnlightenTerrainChunksInformation chunks;
    chunks.numChunksInX = 2;
    chunks.numChunksInY = 2;
    mapping.m_TerrainChunks.push_back(chunks);

    AddSeed("spot", 0, WriteStored(spot));
    AddSeed("point_tolerant", 2, WriteStored(point));
    TypeTree swappedTree, tolerantSwappedTree;
    AddSeed("spot_swapped", 1, WriteStoredOtherByteOrder(spot, swappedTree));
    AddSeed("point_tolerant_swapped", 3, WriteStoredOtherByteOrder(point, tolerantSwappedTree));
    AddSeed("lightmaps", kSettingsBit | 0, WriteStored(settings));
    AddSeed("lightmaps_tolerant", kSettingsBit | 2, WriteStored(settings));
    TypeTree settingsSwapped;
    AddSeed("lightmaps_swapped", kSettingsBit | 1, WriteStoredOtherByteOrder(settings, settingsSwapped));

    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        const int pass = seed.second[0] & 3;
        const bool isSettings = (seed.second[0] & kSettingsBit) != 0;
        const StoredBytes stored(seed.second.begin() + 1, seed.second.end());
        Object& target = isSettings ? static_cast<Object&>(NewSettings()) : static_cast<Object&>(NewLight(kLightKindPoint));
        if (pass == 0)
            EXPECT_TRUE(ReadStored(target, stored));
        else if (pass == 1)
            EXPECT_TRUE(ReadStoredSwapped(target, stored));
        else
        {
            TypeTree own;
            BuildStoredTree(target, own);
            EXPECT_TRUE(ReadStoredTolerant(target, stored, own, pass == 3));
        }
        if (isSettings)
        {
            auto& read = static_cast<LightmapSettings&>(target);
            EXPECT_EQ(read.GetLightmaps().size(), 3u);
            EXPECT_EQ(read.GetEnlightenSceneMapping().m_Systems.size(), 4u);
            EXPECT_EQ(read.GetEnlightenSceneMapping().m_Renderers[1].systemId, 3);
            EXPECT_EQ(read.GetEnlightenSceneMapping().m_Systems[2].inputSystemHash.hashData.u32[0], 99u);
        }
        else
        {
            const Light& expected = seed.first.rfind("spot", 0) == 0 ? spot : point;
            const Light& read = static_cast<Light&>(target);
            EXPECT_EQ(read.GetType(), expected.GetType());
            EXPECT_EQ(read.GetRange(), expected.GetRange());
            EXPECT_EQ(read.GetCullingMask(), expected.GetCullingMask());
        }
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace
