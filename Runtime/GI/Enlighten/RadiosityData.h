#pragma once
// Every piece of precomputed GI data loaded for the current scene: per system the kit objects
// and engine images read from its files and the albedo and emission images the engine renders
// for the kit, per probe set and cube map its kit core. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/GI/Enlighten/GIGuidSet.h"

struct GIChartMap;
struct RadiosityNormalTexture;
namespace Enlighten
{
struct InputWorkspace;
struct RadCubeMapCore;
struct RadProbeSetCore;
struct RadSystemCore;
struct TextureAlbedoWorkspaceMaterialData;
struct VisibilityData;
} // namespace Enlighten

struct GIGuidKey
{
    Geo::GeoGuid guid;
};

// Owns what it points to.
struct SystemRadiosityData
{
    SystemRadiosityData() = default;
    SystemRadiosityData(const SystemRadiosityData&) = delete;
    SystemRadiosityData& operator=(const SystemRadiosityData&) = delete;
    ~SystemRadiosityData() { Release(); }

    Enlighten::InputWorkspace* inputWorkspace = nullptr;
    Enlighten::VisibilityData* visibilityData = nullptr;
    Enlighten::RadSystemCore* core = nullptr;
    Enlighten::TextureAlbedoWorkspaceMaterialData* materialData = nullptr;
    RadiosityNormalTexture* normalTexture = nullptr;
    GIChartMap* chartMap = nullptr;
    uint8_t* albedoData = nullptr;   // albedo width × height × 4 bytes
    uint8_t* emissionData = nullptr; // the same size

    // The kit's albedo size for the core; false without a core.
    bool GetAlbedoSize(int32_t& width, int32_t& height) const;
    // Creates both images (zeroed) when this one is missing; null when they cannot be made.
    uint8_t* GetAlbedoData();
    uint8_t* GetEmissionData();
    void FreeAlbedoData();
    void Release();

private:
    bool CreateImages();
};

class RadiosityData
{
public:
    RadiosityData() = default;
    RadiosityData(const RadiosityData&) = delete;
    RadiosityData& operator=(const RadiosityData&) = delete;
    ~RadiosityData() { ClearAll(); }

    bool LoadSystemInputWorkspace(const std::string& baseFolder, const Geo::GeoGuid& id);
    bool LoadSystemVisibility(const std::string& baseFolder, const Geo::GeoGuid& id);
    bool LoadSystemMaterialData(const std::string& baseFolder, const Geo::GeoGuid& id);
    // Core, normal texture and chart map; a system whose core loads but whose images fail
    // loses its whole record.
    bool LoadSystemCore(const std::string& baseFolder, const Geo::GeoGuid& id);
    bool LoadProbeSet(const std::string& baseFolder, const Geo::GeoGuid& id);
    void CommitProbeSets();

    SystemRadiosityData* FindSystem(const Geo::GeoGuid& id);
    Enlighten::RadProbeSetCore* FindProbeSetCore(const Geo::GeoGuid& id);
    Enlighten::RadCubeMapCore* FindCubeMapCore(const Geo::GeoGuid& id);
    // Takes ownership of a cube map's core.
    void AddCubeMapCore(const Geo::GeoGuid& id, Enlighten::RadCubeMapCore* core);

    void RemoveSystem(const Geo::GeoGuid& id);
    void RemoveCubeMap(const Geo::GeoGuid& id);
    void ClearSystems();
    void ClearProbeSets();
    void ClearCubeMaps();
    void ClearAll();
    void FreeAllAlbedoData();

    GIGuidSet<GIGuidKey>& LoadedSystems() { return m_LoadedSystems; }
    GIGuidSet<GIGuidKey>& ProbeSets() { return m_ProbeSets; }
    GIGuidSet<GIGuidKey>& NewProbeSets() { return m_NewProbeSets; }
    GIGuidSet<GIGuidKey>& CubeMaps() { return m_CubeMaps; }
    const std::map<Geo::GeoGuid, SystemRadiosityData>& Systems() const { return m_Systems; }

private:
    SystemRadiosityData& SystemRecord(const Geo::GeoGuid& id);

    GIGuidSet<GIGuidKey> m_LoadedSystems;
    std::map<Geo::GeoGuid, SystemRadiosityData> m_Systems;
    GIGuidSet<GIGuidKey> m_ProbeSets;
    GIGuidSet<GIGuidKey> m_NewProbeSets;
    std::map<Geo::GeoGuid, Enlighten::RadProbeSetCore*> m_ProbeSetCores;
    GIGuidSet<GIGuidKey> m_CubeMaps;
    std::map<Geo::GeoGuid, Enlighten::RadCubeMapCore*> m_CubeMapCores;
};
