#pragma once
// The engine side of the real-time GI kit: loads a scene's precomputed GI data, keeps the
// kit's systems, probe sets and cube maps in line with it by comparing identifier sets, feeds
// the kit the lights, the environment and the albedo, runs one kit update per frame and
// publishes the atlas textures and the probes' lighting.
#include <cstdint>
#include <map>
#include <vector>
#include "Platform/GIKit/UpdateManager.h"
#include "Runtime/Core/Modules/IEnlighten.h"
#include "Runtime/GI/Enlighten/GISceneManagerClient.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"

class AtlasedSystem;
class HLRTManager;
class LightProbes;
struct GIAtlasTextures;

// What has been given to the kit, keyed by the data-store key (probe sets: the probe table's hash).
struct GISystemRecord
{
    Geo::GeoGuid key;
    Geo::GeoGuid guid;
};
struct GIProbeSetRecord
{
    Geo::GeoGuid hash;
    Geo::GeoGuid guid;
};
struct GICubeMapRecord
{
    Geo::GeoGuid key;
    Geo::GeoGuid guid;
    int32_t textureInstanceID;
};

struct GIProbeOutput
{
    float values[12];
};

class EnlightenRuntimeManager : public GISceneManagerClient, public IEnlighten
{
public:
    // Adds itself to the GI scene manager (when there is one).
    EnlightenRuntimeManager();
    ~EnlightenRuntimeManager() override;
    EnlightenRuntimeManager(const EnlightenRuntimeManager&) = delete;
    EnlightenRuntimeManager& operator=(const EnlightenRuntimeManager&) = delete;

    // GISceneManagerClient
    int GetPriority() override { return 3; }
    uint32_t GetUpdateFlags() override;
    void OnEngineHook() override { RenderAllAlbedo(); }
    void OnExitPlayMode() override { RenderAllAlbedo(); }
    void LoadSceneData(const char* scenePath) override;
    bool ReservedQuery6() override { return true; }
    void ReservedEvent7() override {}
    bool ReservedQuery8() override { return false; }
    void LightsChanged(const LightChanges& changes) override;
    void EnvironmentChanged(const Hash128& hash) override;
    int GetLightMask() override;
    void UpdateClient() override;
    void Reset() override;
    int ReservedQuery23() override { return 1; }
    void ReleaseTransientData() override;
    Hash128 GetEnvironmentHash() override;

    // IEnlighten
    void UpdateRendererEmission(BaseRenderer& renderer, const ColorRGBAf& color) override;
    bool RendererColorChanged(BaseRenderer& renderer, const ColorRGBAf& color) override;
    bool RendererAlbedoChanged(int rendererInstanceID) override;

    // Created on demand; null when creation fails.
    HLRTManager* GetUpdateManager();
    bool CreateUpdateManager();
    bool SetWorkerProperties(bool force);
    static int ComputeWorkerCount(int processors);
    bool RenderAllAlbedo();
    bool QueueAlbedoUpload(const Geo::GeoGuid& systemGuid);
    void PublishLightmapTextures();

    // The atlas-texture side of the systems (AtlasedSystem): the row bytes of the system's
    // atlas (0 without one) and its output's place in the atlas's texture, null when the
    // system has no atlas; atlas receives the record the output counts in.
    int32_t GetAtlasRowBytes(const Geo::GeoGuid& systemGuid) const;
    uint8_t* PlaceSystemOutput(const Geo::GeoGuid& systemGuid, int32_t index, GIAtlasTextures*& atlas);
    GIAtlasTextures* FindAtlas(const Hash128& atlasHash) const;

    RadiosityData& GetRadiosityData() { return m_Data; }
    int32_t GetWorkerCount() const { return m_WorkerCount; }
    uint32_t GetAlbedoVersion() const { return m_AlbedoVersion; }
    uint32_t GetOutputTextureVersion() const { return m_OutputTextureVersion; }
    uint64_t GetUpdateCounter() const { return m_UpdateCounter; }
    const Geo::GeoGuid* FindDataKey(const Geo::GeoGuid& kitGuid) const;
    AtlasedSystem* FindKitSystem(const Geo::GeoGuid& systemGuid) const;
    size_t GetKitSystemCount() const { return m_SystemMap.size(); }
    size_t GetKitProbeSetCount() const { return m_ProbeSetMap.size(); }
    size_t GetAtlasCount() const { return m_Atlases.size(); }
    const dynamic_array<GIProbeOutput>& GetProbeOutput() const { return m_ProbeOutput; }

private:
    // Changes made; false in failed when applying them failed.
    int RepairSystemState(GIGuidSet<GIGuidKey>& wanted);
    bool ApplySystemChanges(const std::vector<Geo::GeoGuid>& added, const std::vector<GISystemRecord>& removed);
    int RepairProbeSetState(GIGuidSet<GIGuidKey>& wanted, LightProbes& probes);
    bool ApplyProbeSetChanges(const std::vector<Geo::GeoGuid>& added, const std::vector<GIProbeSetRecord>& removed,
                              LightProbes& probes);
    void UpdateCubeMaps();
    bool ApplyCubeMapChanges(const std::vector<Geo::GeoGuid>& added, const std::vector<GICubeMapRecord>& removed);
    void RemoveSystemFromKit(const Geo::GeoGuid& guid);
    void RemoveAllProbeSetsFromKit();
    void ReleaseAtlases();
    void FreeUnusedAtlases();
    void ClearState();
    void ReleaseUpdateManager();
    void SendAlbedoUploads();
    void ApplyDirtyTextures();

    std::vector<Geo::GeoGuid> m_AlbedoRenderQueue;
    std::vector<Geo::GeoGuid> m_AlbedoUploadQueue;
    uint32_t m_AlbedoVersion = 0;
    uint32_t m_OutputTextureVersion = 0;
    RadiosityData m_Data;
    int32_t m_WorkerCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    Enlighten::WorkerProperties m_WorkerProperties;
    OrvexGPUTextureAllocator m_TextureAllocator;
    std::map<Geo::GeoGuid, Geo::GeoGuid> m_KeyMap;
    std::map<Geo::GeoGuid, AtlasedSystem*> m_SystemMap;
    std::map<Geo::GeoGuid, GIAtlasTextures*> m_Atlases;
    std::map<Geo::GeoGuid, Enlighten::BaseProbeSet*> m_ProbeSetMap;
    dynamic_array<GIProbeOutput> m_ProbeOutput;
    std::map<Geo::GeoGuid, Enlighten::BaseCubeMap*> m_CubeMapMap;
    std::map<Geo::GeoGuid, int32_t> m_CubeMapTextures;
    GIGuidSet<GISystemRecord> m_SystemSet;
    GIGuidSet<GIProbeSetRecord> m_ProbeSetSet;
    GIGuidSet<GICubeMapRecord> m_CubeMapSet;
    int32_t m_EnvironmentResolution = 8;
    float* m_EnvironmentBuffer = nullptr;
    size_t m_EnvironmentBufferSize = 0;
    Geo::GeoGuid m_EnvironmentGuid = {0, 8};
    uint64_t m_UpdateCounter = 0;
    int32_t m_ProcessorCount;
    LightProbes* m_ProbesFedOutput = nullptr;
};

// The GI module: the kit's allocator, the scene manager and the runtime manager; the engine's
// GI interface while it lives.
void InitializeGIModule();
void CleanupGIModule();
bool HasEnlightenRuntimeManager();
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
// The player's start of the module: initialises it, puts the scene manager's update in the
// frame loop's GI hook and registers the cleanup with the engine's static registry (once).
void StartGIModule(void (**frameHook)());
