#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace RadiosityDataTestsFile
{
using namespace Enlighten;

namespace
{
// The test's own folder, emptied: a repeated run starts without the files of the last.
std::string FreshFolder()
{
    const std::string folder = TestTempFolder("gi");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

const Geo::GeoGuid kSystem = {0x3F, 1};
const Geo::GeoGuid kProbes = {0x44, 2};

class RadiosityDataTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Base = FreshFolder(); }

    void Write(const Geo::GeoGuid& id, const char* tag, const std::string& bytes)
    {
        ASSERT_TRUE(WriteGIDataFile(m_Base, GetGIFileName(id, tag), bytes));
    }
    void WriteSystem(const Geo::GeoGuid& id, bool withChartMap)
    {
        RadSystemCoreHeader core = {};
        core.systemId = id;
        core.environmentResolution = kEnvironmentResolution;
        core.albedoWidth = 4;
        core.albedoHeight = 2;
        InputWorkspaceHeader workspace = {};
        Write(id, "rsc.neo", MakeRadSystemCoreFile(core, std::vector<GIBlockBytes>(3)));
        Write(id, "iws.neo", MakeInputWorkspaceFile(workspace, std::vector<GIBlockBytes>(6)));
        Write(id, "vis", MakeVisibilityFile("seen"));
        Write(id, "rnt", MakeNormalTextureFile(1, 1, {0, 0, 0, 0}));
        if (withChartMap)
            Write(id, "ecm", MakeChartMapFile(1, 1, {0}));
    }

    std::string m_Base;
    RadiosityData m_Data;
    LogCapture m_Log;
};
} // namespace

TEST_F(RadiosityDataTest, SystemWithoutChartMapLosesItsWholeRecord)
{
    WriteSystem(kSystem, false);
    EXPECT_TRUE(m_Data.LoadSystemInputWorkspace(m_Base, kSystem));
    EXPECT_FALSE(m_Data.LoadSystemCore(m_Base, kSystem));
    EXPECT_EQ(m_Data.FindSystem(kSystem), nullptr);
    EXPECT_EQ(m_Data.LoadedSystems().Find(kSystem), nullptr);
}

TEST_F(RadiosityDataTest, SystemWithoutCoreKeepsWhatLoadedBefore)
{
    WriteSystem(kSystem, true);
    std::filesystem::remove(m_Base + "/" + GetGIFileName(kSystem, "rsc.neo"));
    EXPECT_TRUE(m_Data.LoadSystemInputWorkspace(m_Base, kSystem));
    EXPECT_TRUE(m_Data.LoadSystemVisibility(m_Base, kSystem));
    EXPECT_FALSE(m_Data.LoadSystemCore(m_Base, kSystem));
    SystemRadiosityData* record = m_Data.FindSystem(kSystem);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->inputWorkspace, nullptr);
    EXPECT_NE(record->visibilityData, nullptr);
    EXPECT_EQ(record->core, nullptr);
    EXPECT_EQ(m_Data.LoadedSystems().Find(kSystem), nullptr);
    // Without a core there is no albedo size, and nothing is made.
    EXPECT_EQ(record->GetAlbedoData(), nullptr);
    EXPECT_EQ(record->emissionData, nullptr);
}

TEST_F(RadiosityDataTest, CompleteSystemIsLoadedAndItsImagesAreMadeZeroedOnDemand)
{
    WriteSystem(kSystem, true);
    ASSERT_TRUE(m_Data.LoadSystemCore(m_Base, kSystem));
    EXPECT_NE(m_Data.LoadedSystems().Find(kSystem), nullptr);
    SystemRadiosityData* record = m_Data.FindSystem(kSystem);
    ASSERT_NE(record, nullptr);
    uint8_t* albedo = record->GetAlbedoData();
    ASSERT_NE(albedo, nullptr);
    ASSERT_NE(record->emissionData, nullptr) << "both images are made together";
    albedo[31] = 9;
    m_Data.FreeAllAlbedoData();
    EXPECT_EQ(record->albedoData, nullptr);
    uint8_t* emission = record->GetEmissionData();
    ASSERT_NE(emission, nullptr);
    ASSERT_NE(record->albedoData, nullptr);
    for (int i = 0; i < 4 * 2 * 4; ++i)
        EXPECT_EQ(record->albedoData[i] | emission[i], 0) << i;

    m_Data.ClearSystems();
    EXPECT_EQ(m_Data.FindSystem(kSystem), nullptr);
    EXPECT_EQ(m_Data.LoadedSystems().size(), 0u);
}

TEST_F(RadiosityDataTest, ProbeSetsJoinTheCommittedSetOnCommit)
{
    RadProbeSetCoreHeader header = {};
    header.probeCount = 2;
    Write(kProbes, "rpc.neo", MakeRadProbeSetCoreFile(header, std::vector<GIBlockBytes>(5)));
    m_Data.CommitProbeSets();
    EXPECT_EQ(m_Data.ProbeSets().size(), 0u);
    ASSERT_TRUE(m_Data.LoadProbeSet(m_Base, kProbes));
    EXPECT_NE(m_Data.FindProbeSetCore(kProbes), nullptr);
    EXPECT_EQ(m_Data.ProbeSets().Find(kProbes), nullptr);
    m_Data.CommitProbeSets();
    EXPECT_NE(m_Data.ProbeSets().Find(kProbes), nullptr);
    EXPECT_EQ(m_Data.NewProbeSets().size(), 0u);
    const Hash128 before = m_Data.ProbeSets().KeyHash();
    m_Data.CommitProbeSets();
    EXPECT_EQ(m_Data.ProbeSets().KeyHash().hashData.u64[0], before.hashData.u64[0]);
    m_Data.ClearAll();
    EXPECT_EQ(m_Data.FindProbeSetCore(kProbes), nullptr);
    EXPECT_EQ(m_Data.ProbeSets().size(), 0u);
}
} // namespace RadiosityDataTestsFile
