// The quality levels: the defaults, the clamps after a read, the level chosen from the player
// preference, what applying a level changes, the stored form with its older versions, and
// the passes a level allows.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/GI/SettingsStoredLayouts.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

namespace
{
constexpr const char* kPreference = "OrvexGraphicsQuality";

class QualitySettingsTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        m_AnisoMode = GetAnisotropicFilteringMode();
        m_MipLimit = GetGlobalMipLevelLimit();
        UserDefaults& defaults = GetStandardUserDefaults();
        m_HadPreference = defaults.GetInteger(kPreference, &m_Preference);
        defaults.RemoveKey(kPreference);
        m_PreviousManager = OptionalManagerByIndex(kQualitySettings);
    }
    void TearDown() override
    {
        SetManagerByIndex(kQualitySettings, m_PreviousManager);
        for (Object* object : m_Settings)
            DestroySingleObject(object);
        UserDefaults& defaults = GetStandardUserDefaults();
        if (m_HadPreference)
            defaults.SetInteger(kPreference, m_Preference);
        else
            defaults.RemoveKey(kPreference);
        SetAnisotropicFilteringMode(m_AnisoMode);
        SetGlobalMipLevelLimit(m_MipLimit, false);
        MaterialTest::TearDown();
    }

    // Made by the factory: no levels until Reset or a read.
    QualitySettings& Produce()
    {
        Object* object = Object::Produce(ClassID(QualitySettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Settings.push_back(object);
        return *static_cast<QualitySettings*>(object);
    }
    QualitySettings& MakeDefault()
    {
        QualitySettings& settings = Produce();
        settings.Reset();
        return settings;
    }

    std::vector<Object*> m_Settings;

private:
    int m_AnisoMode = 0;
    int m_MipLimit = 0;
    bool m_HadPreference = false;
    int32_t m_Preference = 0;
    Object* m_PreviousManager = nullptr;
};

const char kSoftVegetationShader[] =
    "Shader \"T/Vegetation\" { SubShader { Pass { Tags { \"REQUIREOPTIONS\"=\"SoftVegetation\" } Color (1,1,1,1) } "
    "Pass { Color (0,0,0,1) } } }";
} // namespace

TEST_F(QualitySettingsTest, ResetGivesTheSixStandardLevelsAndTheLastIsCurrent)
{
    QualitySettings& settings = MakeDefault();
    ASSERT_EQ(6, settings.GetLevelCount());
    EXPECT_EQ(5, settings.GetCurrentIndex());
    struct Expected
    {
        const char* name;
        int pixelLights;
        int shadows;
        int cascades;
        float shadowDistance;
        int blendWeights;
        int textureQuality;
        int aniso;
        int antiAliasing;
        bool softVegetation;
        int vSync;
        float lodBias;
        int raycastBudget;
    };
    const Expected expected[] = {
        {"Fastest", 0, 0, 1, 15.0f, 1, 1, 0, 0, false, 0, 0.3f, 4},
        {"Fast", 0, 0, 1, 20.0f, 2, 0, 0, 0, false, 0, 0.4f, 16},
        {"Simple", 1, 1, 1, 20.0f, 2, 0, 1, 0, false, 0, 0.7f, 64},
        {"Good", 2, 2, 2, 40.0f, 2, 0, 1, 0, true, 1, 1.0f, 256},
        {"Beautiful", 3, 2, 2, 70.0f, 4, 0, 2, 2, true, 1, 1.5f, 1024},
        {"Fantastic", 4, 2, 4, 150.0f, 4, 0, 2, 2, true, 1, 2.0f, 4096},
    };
    for (int i = 0; i < 6; ++i)
    {
        const QualitySetting& level = settings.GetLevels()[size_t(i)];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.name, level.name);
        EXPECT_EQ(e.pixelLights, level.pixelLightCount);
        EXPECT_EQ(e.shadows, level.shadows);
        EXPECT_EQ(e.cascades, level.shadowCascades);
        EXPECT_FLOAT_EQ(e.shadowDistance, level.shadowDistance);
        EXPECT_EQ(e.blendWeights, level.blendWeights);
        EXPECT_EQ(e.textureQuality, level.textureQuality);
        EXPECT_EQ(e.aniso, level.anisotropicTextures);
        EXPECT_EQ(e.antiAliasing, level.antiAliasing);
        EXPECT_EQ(e.softVegetation, level.softVegetation);
        EXPECT_EQ(e.vSync, level.vSyncCount);
        EXPECT_FLOAT_EQ(e.lodBias, level.lodBias);
        EXPECT_EQ(e.raycastBudget, level.particleRaycastBudget);
        // Every level keeps the "Fastest" projection and splits.
        EXPECT_EQ(1, level.shadowProjection);
        EXPECT_FLOAT_EQ(1.0f / 3.0f, level.shadowCascade2Split);
        EXPECT_FLOAT_EQ(7.0f / 15.0f, level.shadowCascade4Split.z);
    }
}

TEST_F(QualitySettingsTest, ConsistencyRoundsAndClampsEveryLevel)
{
    struct Case
    {
        int antiAliasing, expectedAntiAliasing;
        int cascades, expectedCascades;
        int blendWeights, expectedBlendWeights;
        int aniso, expectedAniso;
        float lodBias, expectedLodBias;
        int textureQuality, expectedTextureQuality;
    };
    const Case cases[] = {
        {3, 2, 3, 2, 3, 2, 3, 2, -1.0f, 0.0f, 11, 10},
        {5, 4, 0, 1, 0, 1, -1, 0, NAN, 0.0f, -2, 0},
        {16, 8, 9, 4, 9, 4, 7, 2, 0.5f, 0.5f, 4, 4},
        {1, 0, 2, 2, 4, 4, 1, 1, 0.0f, 0.0f, 0, 0},
        {2, 2, 4, 4, 1, 1, 0, 0, 3.0f, 3.0f, 10, 10},
        {8, 8, 1, 1, 2, 2, 2, 2, 1.0f, 1.0f, 1, 1},
    };
    QualitySettings& settings = MakeDefault();
    std::vector<QualitySetting>& levels = settings.GetLevelsForWriting();
    levels.assign(std::size(cases), QualitySetting());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        levels[i].antiAliasing = cases[i].antiAliasing;
        levels[i].shadowCascades = cases[i].cascades;
        levels[i].blendWeights = cases[i].blendWeights;
        levels[i].anisotropicTextures = cases[i].aniso;
        levels[i].lodBias = cases[i].lodBias;
        levels[i].textureQuality = cases[i].textureQuality;
        levels[i].shadows = int(i) - 2;
        levels[i].vSyncCount = int(i) - 2;
        levels[i].maximumLODLevel = 3 * int(i) - 4;
        levels[i].shadowDistance = -1.0f;
        levels[i].particleRaycastBudget = -7;
    }
    settings.SetCurrentIndexForWriting(40);
    settings.CheckConsistency();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const QualitySetting& level = settings.GetLevels()[i];
        EXPECT_EQ(cases[i].expectedAntiAliasing, level.antiAliasing);
        EXPECT_EQ(cases[i].expectedCascades, level.shadowCascades);
        EXPECT_EQ(cases[i].expectedBlendWeights, level.blendWeights);
        EXPECT_EQ(cases[i].expectedAniso, level.anisotropicTextures);
        EXPECT_FLOAT_EQ(cases[i].expectedLodBias, level.lodBias);
        EXPECT_EQ(cases[i].expectedTextureQuality, level.textureQuality);
        EXPECT_EQ(std::clamp(int(i) - 2, 0, 2), level.shadows);
        EXPECT_EQ(std::clamp(int(i) - 2, 0, 2), level.vSyncCount);
        EXPECT_EQ(std::clamp(3 * int(i) - 4, 0, 7), level.maximumLODLevel);
        EXPECT_EQ(0.0f, level.shadowDistance);
        // Left as stored.
        EXPECT_EQ(-7, level.particleRaycastBudget);
    }
    EXPECT_EQ(int(std::size(cases)) - 1, settings.GetCurrentIndex());
}

TEST_F(QualitySettingsTest, AnEmptyListGetsOneCopyOfGood)
{
    QualitySettings& settings = Produce();
    settings.SetCurrentIndexForWriting(-3);
    settings.CheckConsistency();
    ASSERT_EQ(1, settings.GetLevelCount());
    EXPECT_EQ(0, settings.GetCurrentIndex());
    EXPECT_EQ("Good", settings.GetCurrent().name);
    EXPECT_EQ(2, settings.GetCurrent().pixelLightCount);
    EXPECT_TRUE(settings.GetCurrent().softVegetation);
}

TEST_F(QualitySettingsTest, ThePreferenceChoosesTheLevelAtLoad)
{
    struct Case
    {
        bool stored;
        int32_t preference;
        int levelCount;
        int storedIndex;
        int expected;
    };
    const Case cases[] = {
        {true, 9, 4, 1, 3}, {true, -1, 4, 2, 0}, {true, 2, 4, 0, 2}, {false, 0, 4, 1, 1}, {true, 0, 6, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preference);
        if (c.stored)
            GetStandardUserDefaults().SetInteger(kPreference, c.preference);
        else
            GetStandardUserDefaults().RemoveKey(kPreference);
        QualitySettings& settings = MakeDefault();
        settings.GetLevelsForWriting().resize(size_t(c.levelCount));
        settings.SetCurrentIndexForWriting(c.storedIndex);
        settings.AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_EQ(c.expected, settings.GetCurrentIndex());
    }
}

TEST_F(QualitySettingsTest, ApplyingALevelSetsFilteringAndTheTextureLimit)
{
    QualitySettings& settings = MakeDefault();
    for (int index : {kQualityLevelFastest, kQualityLevelBeautiful, kQualityLevelSimple})
    {
        settings.SetCurrentIndexForWriting(index);
        settings.ApplySettings(-1, false);
        EXPECT_EQ(settings.GetCurrent().anisotropicTextures, GetAnisotropicFilteringMode()) << index;
        EXPECT_EQ(settings.GetCurrent().textureQuality, GetGlobalMipLevelLimit()) << index;
    }
    // The loaders apply the current level through the registered manager; without one nothing changes.
    settings.SetCurrentIndexForWriting(kQualityLevelFastest);
    SetManagerByIndex(kQualitySettings, nullptr);
    ApplyCurrentQualityLevelIfLoaded();
    EXPECT_EQ(GetGlobalMipLevelLimit(), 0) << "still the last applied level";
    SetManagerByIndex(kQualitySettings, &settings);
    ApplyCurrentQualityLevelIfLoaded();
    EXPECT_EQ(GetAnisotropicFilteringMode(), 0);
    EXPECT_EQ(GetGlobalMipLevelLimit(), 1);
}

TEST_F(QualitySettingsTest, TheLevelOfDetailFollowsTheLevelButNeverGoesBelowTheStrippedLevel)
{
    LODGroupManager& lod = GetGlobalLODGroupManager();
    const float bias = lod.GetLODBias();
    const int maximum = lod.GetMaximumLODLevel();
    QualitySettings& settings = MakeDefault();
    settings.SetCurrentIndexForWriting(kQualityLevelBeautiful);
    settings.GetLevelsForWriting()[kQualityLevelBeautiful].maximumLODLevel = 0;
    settings.SetStrippedMaximumLODLevel(2);
    settings.ApplySettings(-1, false);
    EXPECT_FLOAT_EQ(1.5f, lod.GetLODBias());
    EXPECT_EQ(2, lod.GetMaximumLODLevel());
    settings.GetLevelsForWriting()[kQualityLevelBeautiful].maximumLODLevel = 5;
    settings.ApplySettings(-1, false);
    EXPECT_EQ(5, lod.GetMaximumLODLevel());
    lod.SetLODBias(bias);
    lod.SetMaximumLODLevel(maximum);
}

TEST_F(QualitySettingsTest, ExpensiveChangesRecreateTheBackBufferOnlyWhenSamplingOrSyncDiffer)
{
    static int reapplied = 0;
    reapplied = 0;
    SetQualityScreenReapplyFunction([] { ++reapplied; });
    QualitySettings& settings = MakeDefault();
    settings.SetCurrentIndexForWriting(kQualityLevelFantastic);
    settings.ApplySettings(kQualityLevelBeautiful, true); // same sampling and sync
    EXPECT_EQ(0, reapplied);
    settings.ApplySettings(kQualityLevelGood, true); // 0 samples before
    EXPECT_EQ(1, reapplied);
    settings.ApplySettings(kQualityLevelGood, false);
    EXPECT_EQ(1, reapplied);
    settings.SetCurrentIndexForWriting(kQualityLevelFast);
    settings.ApplySettings(kQualityLevelSimple, true); // both 0 and 0
    EXPECT_EQ(1, reapplied);
    settings.ApplySettings(kQualityLevelGood, true); // vertical sync 1 before
    EXPECT_EQ(2, reapplied);
    SetQualityScreenReapplyFunction(nullptr);
}

TEST_F(QualitySettingsTest, ShadowDistanceIsNeverNegative)
{
    QualitySettings& settings = MakeDefault();
    settings.SetShadowDistance(-5.0f);
    EXPECT_EQ(0.0f, settings.GetShadowDistance());
    settings.SetShadowDistance(33.0f);
    EXPECT_EQ(33.0f, settings.GetCurrent().shadowDistance);
    EXPECT_EQ(33.0f, settings.GetLevels()[5].shadowDistance);
}

TEST_F(QualitySettingsTest, ASoftVegetationPassIsRefusedWithoutSoftVegetation)
{
    QualitySettings& settings = MakeDefault();
    Shader* shader = MakeShader(kSoftVegetationShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    ASSERT_NE(nullptr, material);
    settings.SetCurrentIndexForWriting(kQualityLevelFastest);
    EXPECT_FALSE(settings.IsPassAllowed(0, *material));
    EXPECT_TRUE(settings.IsPassAllowed(1, *material));
    settings.SetCurrentIndexForWriting(kQualityLevelGood);
    EXPECT_TRUE(settings.IsPassAllowed(0, *material));
    EXPECT_EQ(1, settings.GetCurrentSoftVegetation());
    // A pass the shader does not have is never allowed.
    EXPECT_FALSE(settings.IsPassAllowed(2, *material));
    EXPECT_FALSE(settings.IsPassAllowed(-1, *material));
}

TEST_F(QualitySettingsTest, TheStoredFormKeepsEveryFieldInItsOrder)
{
    QualitySettings& written = MakeDefault();
    written.GetLevelsForWriting()[2].name = "Mine";
    written.GetLevelsForWriting()[2].vSyncCount = 2;
    written.GetLevelsForWriting()[2].softVegetation = true;
    written.SetCurrentIndexForWriting(2);
    written.SetStrippedMaximumLODLevel(3);
    StoredSettings stored = WriteCurrentLayout(written);

    TypeTreeIterator root = stored.tree.Root();
    EXPECT_STREQ("Base", root.GetName());
    EXPECT_STREQ("QualitySettings", root.GetType());
    EXPECT_EQ(5, root.GetNode().m_Version);
    std::vector<std::string> names;
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    EXPECT_EQ((std::vector<std::string>{"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"}), names);

    // The level record: version 2, the four bools before "vSyncCount".
    TypeTreeIterator element = root.FirstChild().NextSibling().FirstChild().FirstChild().NextSibling();
    EXPECT_STREQ("QualitySetting", element.GetType());
    EXPECT_EQ(2, element.GetNode().m_Version);
    std::vector<std::string> fields;
    std::vector<uint32_t> flags;
    for (TypeTreeIterator child = element.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        fields.push_back(child.GetName());
        flags.push_back(child.GetNode().m_MetaFlag & 0xFFFu);
    }
    const std::vector<std::string> expectedFields = {
        "name", "pixelLightCount", "shadows", "shadowResolution", "shadowProjection", "shadowCascades",
        "shadowDistance", "shadowCascade2Split", "shadowCascade4Split", "blendWeights", "textureQuality",
        "anisotropicTextures", "antiAliasing", "softParticles", "softVegetation", "realtimeReflectionProbes",
        "billboardsFaceCameraPosition", "vSyncCount", "lodBias", "maximumLODLevel", "particleRaycastBudget"};
    EXPECT_EQ(expectedFields, fields);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i] == "softVegetation" ? 2049u : 2048u, flags[i]) << fields[i];

    QualitySettings& read = Produce();
    ASSERT_TRUE(ReadTolerant(read, stored));
    ASSERT_EQ(6, read.GetLevelCount());
    EXPECT_EQ(2, read.GetCurrentIndex());
    EXPECT_EQ(3, read.GetStrippedMaximumLODLevel());
    EXPECT_EQ("Mine", read.GetCurrent().name);
    EXPECT_EQ(2, read.GetCurrent().vSyncCount);
    EXPECT_TRUE(read.GetCurrent().softVegetation);
    EXPECT_EQ(4096, read.GetLevels()[5].particleRaycastBudget);
}

TEST_F(QualitySettingsTest, OlderVersionsTakeTheMobileDefaultAndTheStandardNames)
{
    struct Case
    {
        int version;
        int levelVersion;
        int levelCount;
        bool namesReplaced;
        int expectedProjection;
    };
    // Version 4 renames only a list of exactly six; 3 and older always hold six levels, and 2
    // and older lose the projection.
    const Case cases[] = {{4, 2, 6, true, 1}, {4, 2, 4, false, 1}, {3, 1, 6, true, 1}, {2, 1, 6, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        OlderQualitySettings older;
        older.version = c.version;
        older.levelVersion = c.levelVersion;
        older.mobileDefault = 1;
        older.editorQuality = 3;
        for (int i = 0; i < c.levelCount; ++i)
        {
            OlderQualityLevel level;
            level.name = "Custom" + std::to_string(i);
            level.pixelLightCount = 10 + i;
            level.syncToVBL = i % 2 == 1;
            level.vSyncCount = 2;
            level.antiAliasing = 8;
            older.levels.push_back(level);
        }
        QualitySettings& read = MakeDefault();
        ASSERT_TRUE(ReadTolerant(read, WriteOlderQualitySettings(older)));
        read.CheckConsistency();
        ASSERT_EQ(c.levelCount, read.GetLevelCount());
        EXPECT_EQ(1, read.GetCurrentIndex());
        const char* const standard[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
        for (int i = 0; i < c.levelCount; ++i)
        {
            const QualitySetting& level = read.GetLevels()[size_t(i)];
            EXPECT_EQ(c.namesReplaced ? std::string(standard[i]) : "Custom" + std::to_string(i), level.name);
            EXPECT_EQ(10 + i, level.pixelLightCount);
            EXPECT_EQ(8, level.antiAliasing);
            EXPECT_EQ(c.expectedProjection, level.shadowProjection);
            EXPECT_EQ(c.levelVersion <= 1 ? i % 2 : 2, level.vSyncCount);
        }
    }
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_SETTINGS_SEEDS names the corpus folder. The
// first byte picks the read pass (see the fuzz target); bit 2 picks the class.
TEST_F(QualitySettingsTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_SETTINGS_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    QualitySettings& settings = MakeDefault();
    const StoredSettings stored = WriteCurrentLayout(settings);
    for (uint8_t pass : {0, 2})
    {
        std::ofstream out(std::string(folder) + "/quality-pass" + std::to_string(pass), std::ios::binary);
        out.put(char(pass));
        out.write(reinterpret_cast<const char*>(stored.bytes.data()), std::streamsize(stored.bytes.size()));
    }
}
