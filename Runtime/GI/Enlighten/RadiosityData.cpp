#include "Runtime/GI/Enlighten/RadiosityData.h"
#include <cstring>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/GI/Enlighten/GIChartMap.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/RadiosityNormalTexture.h"

namespace
{
// Replaces what the slot held with what a load produced.
template <class Object>
void Take(Object*& slot, Object* object, void (*release)(Object*))
{
    if (slot != object)
        release(slot);
    slot = object;
}

void AppendKey(GIGuidSet<GIGuidKey>& set, const Geo::GeoGuid& id)
{
    set.Append(GIGuidKey{id});
    set.MarkChanged();
}
} // namespace

bool SystemRadiosityData::GetAlbedoSize(int32_t& width, int32_t& height) const
{
    return Enlighten::GetTextureAlbedoSize(core, width, height);
}

bool SystemRadiosityData::CreateImages()
{
    int32_t width = 0, height = 0;
    if (!GetAlbedoSize(width, height))
        return false;
    FreeAlbedoData();
    const size_t bytes = size_t(width) * size_t(height) * 4;
    albedoData = static_cast<uint8_t*>(Geo::GeoAlignedMalloc(bytes, 16));
    emissionData = static_cast<uint8_t*>(Geo::GeoAlignedMalloc(bytes, 16));
    if (albedoData)
        std::memset(albedoData, 0, bytes);
    if (emissionData)
        std::memset(emissionData, 0, bytes);
    return albedoData && emissionData;
}

uint8_t* SystemRadiosityData::GetAlbedoData()
{
    if (!albedoData)
        CreateImages();
    return albedoData;
}

uint8_t* SystemRadiosityData::GetEmissionData()
{
    if (!emissionData)
        CreateImages();
    return emissionData;
}

void SystemRadiosityData::FreeAlbedoData()
{
    Geo::GeoAlignedFree(albedoData);
    Geo::GeoAlignedFree(emissionData);
    albedoData = nullptr;
    emissionData = nullptr;
}

void SystemRadiosityData::Release()
{
    Enlighten::ReleaseInputWorkspace(inputWorkspace);
    inputWorkspace = nullptr;
    Enlighten::ReleaseVisibilityData(visibilityData);
    visibilityData = nullptr;
    Enlighten::ReleaseRadSystemCore(core);
    core = nullptr;
    Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData(materialData);
    materialData = nullptr;
    ReleaseRadiosityNormalTexture(normalTexture);
    normalTexture = nullptr;
    DestroyGIChartMap(chartMap);
    chartMap = nullptr;
    FreeAlbedoData();
}

SystemRadiosityData& RadiosityData::SystemRecord(const Geo::GeoGuid& id)
{
    return m_Systems.try_emplace(id).first->second;
}

bool RadiosityData::LoadSystemInputWorkspace(const std::string& baseFolder, const Geo::GeoGuid& id)
{
    Enlighten::InputWorkspace* object = nullptr;
    if (!LoadInputWorkspace(object, baseFolder, id))
        return false;
    Take(SystemRecord(id).inputWorkspace, object, Enlighten::ReleaseInputWorkspace);
    return true;
}

bool RadiosityData::LoadSystemVisibility(const std::string& baseFolder, const Geo::GeoGuid& id)
{
    Enlighten::VisibilityData* object = nullptr;
    if (!LoadVisibilityData(object, baseFolder, id))
        return false;
    Take(SystemRecord(id).visibilityData, object, Enlighten::ReleaseVisibilityData);
    return true;
}

bool RadiosityData::LoadSystemMaterialData(const std::string& baseFolder, const Geo::GeoGuid& id)
{
    Enlighten::TextureAlbedoWorkspaceMaterialData* object = nullptr;
    if (!LoadMaterialData(object, baseFolder, id))
        return false;
    Take(SystemRecord(id).materialData, object, Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData);
    return true;
}

bool RadiosityData::LoadSystemCore(const std::string& baseFolder, const Geo::GeoGuid& id)
{
    Enlighten::RadSystemCore* core = nullptr;
    if (!LoadRadSystemCore(core, baseFolder, id))
        return false;
    SystemRadiosityData& record = SystemRecord(id);
    Take(record.core, core, Enlighten::ReleaseRadSystemCore);
    RadiosityNormalTexture* normals = nullptr;
    GIChartMap* chartMap = nullptr;
    bool loaded = LoadRadiosityNormalTexture(normals, baseFolder, id);
    if (loaded)
        Take(record.normalTexture, normals, ReleaseRadiosityNormalTexture);
    loaded = loaded && LoadChartMap(chartMap, baseFolder, id);
    if (loaded)
        Take(record.chartMap, chartMap, DestroyGIChartMap);
    if (!loaded)
    {
        RemoveSystem(id);
        return false;
    }
    AppendKey(m_LoadedSystems, id);
    return true;
}

bool RadiosityData::LoadProbeSet(const std::string& baseFolder, const Geo::GeoGuid& id)
{
    Enlighten::RadProbeSetCore* core = nullptr;
    if (!LoadRadProbeSetCore(core, baseFolder, id))
        return false;
    Take(m_ProbeSetCores[id], core, Enlighten::ReleaseRadProbeSetCore);
    AppendKey(m_NewProbeSets, id);
    return true;
}

void RadiosityData::CommitProbeSets()
{
    if (m_NewProbeSets.empty())
        return;
    m_ProbeSets.AppendRange(m_NewProbeSets.begin(), m_NewProbeSets.end());
    m_ProbeSets.MarkChanged();
    m_NewProbeSets.Clear();
}

SystemRadiosityData* RadiosityData::FindSystem(const Geo::GeoGuid& id)
{
    auto found = m_Systems.find(id);
    return found != m_Systems.end() ? &found->second : nullptr;
}

Enlighten::RadProbeSetCore* RadiosityData::FindProbeSetCore(const Geo::GeoGuid& id)
{
    auto found = m_ProbeSetCores.find(id);
    return found != m_ProbeSetCores.end() ? found->second : nullptr;
}

Enlighten::RadCubeMapCore* RadiosityData::FindCubeMapCore(const Geo::GeoGuid& id)
{
    auto found = m_CubeMapCores.find(id);
    return found != m_CubeMapCores.end() ? found->second : nullptr;
}

void RadiosityData::AddCubeMapCore(const Geo::GeoGuid& id, Enlighten::RadCubeMapCore* core)
{
    Take(m_CubeMapCores[id], core, Enlighten::ReleaseRadCubeMapCore);
    AppendKey(m_CubeMaps, id);
}

void RadiosityData::RemoveSystem(const Geo::GeoGuid& id)
{
    m_Systems.erase(id);
}

void RadiosityData::RemoveCubeMap(const Geo::GeoGuid& id)
{
    auto found = m_CubeMapCores.find(id);
    if (found == m_CubeMapCores.end())
        return;
    Enlighten::ReleaseRadCubeMapCore(found->second);
    m_CubeMapCores.erase(found);
}

void RadiosityData::ClearSystems()
{
    m_Systems.clear();
    m_LoadedSystems.Clear();
}

void RadiosityData::ClearProbeSets()
{
    for (auto& entry : m_ProbeSetCores)
        Enlighten::ReleaseRadProbeSetCore(entry.second);
    m_ProbeSetCores.clear();
    m_ProbeSets.Clear();
    m_NewProbeSets.Clear();
}

void RadiosityData::ClearCubeMaps()
{
    for (auto& entry : m_CubeMapCores)
        Enlighten::ReleaseRadCubeMapCore(entry.second);
    m_CubeMapCores.clear();
    m_CubeMaps.Clear();
}

void RadiosityData::ClearAll()
{
    ClearSystems();
    ClearProbeSets();
    ClearCubeMaps();
}

void RadiosityData::FreeAllAlbedoData()
{
    for (auto& entry : m_Systems)
        entry.second.FreeAlbedoData();
}
