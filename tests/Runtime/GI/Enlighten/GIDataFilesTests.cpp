#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/RadiosityNormalTexture.h"
#include "Runtime/Serialize/FileSystem/AssetBundleFileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace GIDataFilesTestsFile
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

const Geo::GeoGuid kSystem = {0x00000000000000F00Aull, 0x0123456789ABCDEFull};

std::string CoreFile()
{
    RadSystemCoreHeader header = {};
    header.systemId = kSystem;
    header.environmentResolution = kEnvironmentResolution;
    header.albedoWidth = header.albedoHeight = 8;
    return MakeRadSystemCoreFile(header, {{1, 0, "core"}, {2, 0, ""}, {3, 0, ""}});
}

bool Logged(const LogCapture& log, const std::string& text)
{
    for (const std::string& message : log.messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(GIDataFiles, NamesAreTheSubFolderOfTheFirstByteThenThe32HexCharacters)
{
    EXPECT_EQ(GetGIFileName(kSystem, "rsc.neo"), "0a/0af0000000000000efcdab8967452301.rsc.neo");
    EXPECT_STREQ(GetGIPlatformName(-1), "neo");
    EXPECT_EQ(GetGIBaseFolder("/data/Levels/level1.scene"), "/data/Levels/GI/level1");
}

TEST(GIDataFiles, EachKindIsFoundUnderItsTagThePlatformTagOnlyForCoreWorkspaceAndProbeSets)
{
    const std::string base = FreshFolder();
    RadProbeSetCoreHeader probeHeader = {};
    InputWorkspaceHeader workspaceHeader = {};
    TextureAlbedoWorkspaceMaterialDataHeader materialHeader = {};
    const struct
    {
        const char* tag;
        std::string bytes;
    } files[] = {
        {"rsc.neo", CoreFile()},
        {"iws.neo", MakeInputWorkspaceFile(workspaceHeader, std::vector<GIBlockBytes>(6))},
        {"rpc.neo", MakeRadProbeSetCoreFile(probeHeader, std::vector<GIBlockBytes>(5))},
        {"vis", MakeVisibilityFile("v")},
        {"taw", MakeMaterialDataFile(materialHeader, std::vector<GIBlockBytes>(2))},
        {"rnt", MakeNormalTextureFile(1, 1, {1, 2, 3, 4})},
        {"ecm", MakeChartMapFile(1, 1, {7})},
    };
    for (const auto& file : files)
        ASSERT_TRUE(WriteGIDataFile(base, GetGIFileName(kSystem, file.tag), file.bytes));

    LogCapture log;
    RadSystemCore* core = nullptr;
    InputWorkspace* workspace = nullptr;
    RadProbeSetCore* probes = nullptr;
    VisibilityData* visibility = nullptr;
    TextureAlbedoWorkspaceMaterialData* material = nullptr;
    RadiosityNormalTexture* normals = nullptr;
    GIChartMap* chartMap = nullptr;
    EXPECT_TRUE(LoadRadSystemCore(core, base, kSystem));
    EXPECT_TRUE(LoadInputWorkspace(workspace, base, kSystem));
    EXPECT_TRUE(LoadRadProbeSetCore(probes, base, kSystem));
    EXPECT_TRUE(LoadVisibilityData(visibility, base, kSystem));
    EXPECT_TRUE(LoadMaterialData(material, base, kSystem));
    EXPECT_TRUE(LoadRadiosityNormalTexture(normals, base, kSystem));
    EXPECT_TRUE(LoadChartMap(chartMap, base, kSystem));
    EXPECT_TRUE(log.messages.empty());
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->texels[3], 4);
    ASSERT_NE(chartMap, nullptr);
    EXPECT_EQ(chartMap->values[0], 7u);
    ReleaseRadSystemCore(core);
    ReleaseInputWorkspace(workspace);
    ReleaseRadProbeSetCore(probes);
    ReleaseVisibilityData(visibility);
    ReleaseTextureAlbedoWorkspaceMaterialData(material);
    ReleaseRadiosityNormalTexture(normals);
    DestroyGIChartMap(chartMap);
}

TEST(GIDataFiles, MissingAndBadFilesLogTheirRelativeName)
{
    const std::string base = FreshFolder();
    const std::string relative = GetGIFileName(kSystem, "rsc.neo");
    LogCapture log;
    RadSystemCore* core = nullptr;
    EXPECT_FALSE(LoadRadSystemCore(core, base, kSystem));
    EXPECT_EQ(core, nullptr);
    EXPECT_TRUE(Logged(log, "Failed opening GI file: '" + relative + "'.\n"));

    std::string bad = CoreFile();
    bad[0] = 0;
    ASSERT_TRUE(WriteGIDataFile(base, relative, bad));
    EXPECT_FALSE(LoadRadSystemCore(core, base, kSystem));
    EXPECT_EQ(core, nullptr);
    EXPECT_TRUE(Logged(log, "Failed reading from: '" + relative + "'.\n"));
}

TEST(GIDataFiles, ArchiveFoldersAreRetriedUnderTheArchiveLightmapsFolderOthersAreNot)
{
    const std::string base = FreshFolder();
    const std::string relative = GetGIFileName(kSystem, "rsc.neo");
    ASSERT_TRUE(WriteGIDataFile(base + "/A/Lightmaps", relative, CoreFile()));
    GetAssetBundleFileSystem()->AddRedirect(("archive:/GIRetry/Lightmaps/" + relative).c_str(),
                                            (base + "/A/Lightmaps/" + relative).c_str());
    LogCapture log;
    RadSystemCore* core = nullptr;
    EXPECT_TRUE(LoadRadSystemCore(core, "archive:/GIRetry/GI/level", kSystem));
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(log.messages.empty());
    ReleaseRadSystemCore(core);
    core = nullptr;

    EXPECT_FALSE(LoadRadSystemCore(core, base + "/A/GI/level", kSystem));
    EXPECT_TRUE(Logged(log, "Failed opening GI file"));
}

TEST(GIDataFiles, ImageSizesAreBoundedByTheFile)
{
    const std::string base = FreshFolder();
    const struct
    {
        const char* name;
        const char* tag;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"chart map of 0 x 5 is empty", "ecm", MakeChartMapFile(0, 5, {}), true},
        {"chart map short of its values", "ecm", MakeChartMapFile(2, 2, {1, 2, 3}), false},
        {"chart map of huge size", "ecm", MakeChartMapFile(0x40000000, 0x40000000, {1}), false},
        {"chart map cut in its size", "ecm", MakeChartMapFile(1, 1, {}).substr(0, 6), false},
        {"normal texture cut short", "rnt", MakeNormalTextureFile(2, 2, std::vector<uint8_t>(15)), false},
        {"normal texture of huge size", "rnt", MakeNormalTextureFile(0x7FFFFFFF, 0x7FFFFFFF, {1, 2, 3, 4}), false},
        {"normal texture of negative size", "rnt", MakeNormalTextureFile(-1, 4, {}), false},
        {"normal texture of no texels", "rnt", MakeNormalTextureFile(0, 0, {}), true},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteGIDataFile(base, GetGIFileName(kSystem, c.tag), c.bytes));
        if (std::string(c.tag) == "ecm")
        {
            GIChartMap* map = nullptr;
            EXPECT_EQ(LoadChartMap(map, base, kSystem), c.loads) << c.name;
            EXPECT_EQ(map != nullptr, c.loads) << c.name;
            if (map)
            {
                EXPECT_EQ(map->values, nullptr) << c.name;
            }
            DestroyGIChartMap(map);
        }
        else
        {
            RadiosityNormalTexture* texture = nullptr;
            EXPECT_EQ(LoadRadiosityNormalTexture(texture, base, kSystem), c.loads) << c.name;
            EXPECT_EQ(texture != nullptr, c.loads) << c.name;
            ReleaseRadiosityNormalTexture(texture);
        }
    }
}
} // namespace GIDataFilesTestsFile
