#include "tests/Runtime/GI/Enlighten/GITestScene.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "tests/TestSupport/TestTempFolder.h"

using namespace Enlighten;

const Geo::GeoGuid kGITestAtlas = {0xA7, 0x1A5};

void GITestScene::Begin(const char* folderName)
{
    m_Folder = TestTempFolder(folderName);
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    m_PreviousSettings = OptionalManagerByIndex(kLightmapSettings);
    m_Settings = static_cast<LightmapSettings*>(
        Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
    m_Settings->Reset();
    SetManagerByIndex(kLightmapSettings, m_Settings);
    InitializeGIModule();
}

void GITestScene::End()
{
    CleanupGIModule();
    if (m_Settings == nullptr)
        return;
    SetManagerByIndex(kLightmapSettings, m_PreviousSettings);
    DestroySingleObject(m_Settings);
    m_Settings = nullptr;
}

bool GITestScene::AddSystem(const GISystemFixture& fixture)
{
    EnlightenSceneMapping& mapping = m_Settings->GetEnlightenSceneMapping();
    if (mapping.m_SystemAtlases.empty())
    {
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = 64;
        atlas.atlasHash = ToHash128(kGITestAtlas);
        atlas.firstSystemId = 0;
        mapping.m_SystemAtlases.push_back(atlas);
    }
    EnlightenSystemInformation system;
    system.atlasIndex = 0;
    system.atlasOffsetX = fixture.x;
    system.atlasOffsetY = fixture.y;
    system.inputSystemHash = ToHash128(fixture.kit);
    system.radiositySystemHash = ToHash128(fixture.data);
    mapping.m_Systems.push_back(system);

    const std::string base = GetGIBaseFolder(ScenePath());
    RadSystemCoreHeader core = {};
    core.systemId = fixture.kit;
    core.environmentResolution = fixture.resolution;
    core.outputWidth = core.outputHeight = 8;
    core.albedoWidth = core.albedoHeight = 8;
    InputWorkspaceHeader workspace = {};
    workspace.instanceCount = 1;
    const std::string material = fixture.materialData.empty()
                                     ? MakeMaterialDataFile(TextureAlbedoWorkspaceMaterialDataHeader{}, std::vector<GIBlockBytes>(2))
                                     : fixture.materialData;
    const Geo::GeoGuid& data = fixture.data;
    const struct
    {
        const char* tag;
        std::string bytes;
    } files[] = {
        {"rsc.neo", MakeRadSystemCoreFile(core, std::vector<GIBlockBytes>(3))},
        {"iws.neo", MakeInputWorkspaceFile(workspace, std::vector<GIBlockBytes>(6))},
        {"vis", MakeVisibilityFile("v")},
        {"taw", material},
        {"rnt", MakeNormalTextureFile(8, 8, std::vector<uint8_t>(256, 0x80))},
        {"ecm", MakeChartMapFile(8, 8, std::vector<uint32_t>(64, 1))},
    };
    for (const auto& file : files)
        if (!WriteGIDataFile(base, GetGIFileName(data, file.tag), file.bytes))
        {
            ADD_FAILURE() << "cannot write " << file.tag;
            return false;
        }
    return true;
}
