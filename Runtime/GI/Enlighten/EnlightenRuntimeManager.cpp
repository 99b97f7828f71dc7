#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include <algorithm>
#include <cstring>
#include <string>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIAlbedoUpdate.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GIHashes.h"
#include "Runtime/GI/Enlighten/GIInputLight.h"
#include "Runtime/GI/Enlighten/GISceneManager.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "Runtime/GI/Enlighten/RadiosityNormalTexture.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightProbes.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
EnlightenRuntimeManager* g_RuntimeManager = nullptr;

const Enlighten::WorkerProperties kInitialWorkerProperties = {1, 1.0f, 0.9f, 0.75f, 1.0f, 0.0625f, 1.0f, {0, 0, 1, 1, 1, 0}};
const TextureFormat kAtlasFormat = kTexFormatRGBA32;

bool RealtimeEnabled()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings == nullptr || settings->GetGISettings().m_EnableRealtimeLightmaps;
}

bool BakedEnabled()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr && settings->GetGISettings().m_EnableBakedLightmaps;
}

EnlightenSceneMapping* SceneMapping()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings ? &settings->GetEnlightenSceneMapping() : nullptr;
}

void LogError(const std::string& message)
{
    ErrorString(message.c_str());
}

std::string HashText(const Geo::GeoGuid& guid)
{
    return Hash128ToString(ToHash128(guid));
}

template <class Record>
bool SetHasKey(GIGuidSet<Record>& set, const Geo::GeoGuid& key)
{
    return set.Find(key) != nullptr;
}

// Rebuilds a record set without the records whose key is key.
template <class Record>
void EraseKey(GIGuidSet<Record>& set, const Geo::GeoGuid& key)
{
    std::vector<Record> kept;
    for (const Record& record : set)
        if (!(reinterpret_cast<const Geo::GeoGuid&>(record) == key))
            kept.push_back(record);
    set.Clear();
    if (!kept.empty())
        set.AppendRange(kept.data(), kept.data() + kept.size());
    set.MarkChanged();
}

void* GIAllocate(size_t size, size_t alignment, void*)
{
    return AllocateWithLabelAndOptions(size, alignment, kMemGI, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                       __LINE__);
}

void GIRelease(void* pointer, void*)
{
    FreeWithLabel(pointer, kMemGI);
}

Geo::GeoAllocator g_PreviousAllocator = {};
} // namespace

EnlightenRuntimeManager::EnlightenRuntimeManager()
    : m_WorkerProperties(kInitialWorkerProperties), m_ProbeOutput(kMemDynamicArray), m_ProcessorCount(GetProcessorCount())
{
    if (GISceneManager* scene = GetGISceneManager())
        scene->AddClient(this);
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    if (GISceneManager* scene = GetGISceneManager())
        scene->RemoveClient(this);
    ReleaseUpdateManager();
    if (m_EnvironmentBuffer)
        ORVEX_FREE(kMemGI, m_EnvironmentBuffer);
    m_EnvironmentBuffer = nullptr;
    if (m_ProbesFedOutput && m_ProbesFedOutput == GetSceneLightProbes())
        m_ProbesFedOutput->SetRealtimeProbeData(nullptr, 0);
    ClearState();
    m_Data.ClearAll();
}

uint32_t EnlightenRuntimeManager::GetUpdateFlags()
{
    if (!RealtimeEnabled())
        // One more frame while the kit still holds objects, so that they are removed.
        return m_SystemSet.empty() && m_ProbeSetSet.empty() ? 0 : kGIUpdateClient;
    return IsPlaying() ? 120 : 124;
}

int EnlightenRuntimeManager::GetLightMask()
{
    if (!BakedEnabled())
        return 7;
    return RealtimeEnabled() ? 4 : 0;
}

Hash128 EnlightenRuntimeManager::GetEnvironmentHash()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const uint32_t mode = settings ? settings->GetGISettings().m_EnvironmentLightingMode : 0;
    if (mode == 0 && RealtimeEnabled())
        return GetAmbientHash();
    if (BakedEnabled())
        return Hash128();
    return GetAmbientHash();
}

int EnlightenRuntimeManager::ComputeWorkerCount(int processors)
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const float cpu = float(settings ? settings->GetRuntimeCPUUsage() : 25);
    const float fraction = std::clamp(cpu / 100.0f, 0.0f, 1.0f);
    return std::clamp(int(float(processors) * fraction), 1, std::max(processors, 1));
}

void EnlightenRuntimeManager::ReleaseUpdateManager()
{
    if (m_UpdateManager == nullptr)
        return;
    m_UpdateManager->FinishWork();
    m_UpdateManager->Stop();
    ReleaseHLRTManager(m_UpdateManager);
    m_UpdateManager = nullptr;
    // The kit's systems are gone with it.
    m_SystemMap.clear();
    m_ProbeSetMap.clear();
    m_CubeMapMap.clear();
}

HLRTManager* EnlightenRuntimeManager::GetUpdateManager()
{
    if (m_UpdateManager == nullptr)
        CreateUpdateManager();
    return m_UpdateManager;
}

bool EnlightenRuntimeManager::CreateUpdateManager()
{
    ReleaseUpdateManager();
    ClearState();
    m_EnvironmentHash = Hash128();
    m_LightState.Clear();
    m_WorkerCount = ComputeWorkerCount(m_ProcessorCount);
    HLRTThreadGroup* group = CreateHLRTThreadGroup(m_WorkerCount);
    Enlighten::UpdateManagerProperties properties = {};
    properties.m_TextureAllocator = &m_TextureAllocator;
    const int32_t values0[9] = {0, 6, 6, 1, 1, 4, 0, 0, 0};
    std::memcpy(properties.m_Values0, values0, sizeof(values0));
    properties.m_ThreadGroup = group;
    const int32_t values1[5] = {0, 0, -1, -1, 0};
    std::memcpy(properties.m_Values1, values1, sizeof(values1));
    properties.m_Flag = false;
    m_UpdateManager = CreateHLRTManager(properties);
    if (m_UpdateManager == nullptr)
    {
        group->Release();
        return false;
    }
    return SetWorkerProperties(true);
}

bool EnlightenRuntimeManager::SetWorkerProperties(bool force)
{
    if (m_UpdateManager == nullptr)
        return false;
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const float bounce = settings ? settings->GetGISettings().m_BounceScale : 1.0f;
    const float indirect = settings ? settings->GetGISettings().m_IndirectOutputScale : 1.0f;
    const float temporal = settings ? settings->GetGISettings().m_TemporalCoherenceThreshold : 1.0f;
    Enlighten::WorkerProperties& p = m_WorkerProperties;
    if (!force && p.m_BounceScale == bounce && p.m_IndirectOutputScale == indirect &&
        p.m_TemporalCoherenceThreshold == temporal && p.m_Bytes[5] == 0)
        return true;
    p.m_BounceScale = bounce;
    p.m_IndirectOutputScale = indirect;
    p.m_TemporalCoherenceThreshold = temporal;
    p.m_Value5 = 0.2f;
    p.m_Bytes[5] = 0;
    p.m_Bytes[0] = 0;
    if (!m_UpdateManager->SetWorkerProperties(p))
        return false;
    m_UpdateManager->UpdateAll(-1);
    return true;
}

void EnlightenRuntimeManager::LoadSceneData(const char* scenePath)
{
    const std::string folder = GetGIBaseFolder(scenePath ? scenePath : "");
    GIGuidSet<GIGuidKey> wantedSystems;
    if (EnlightenSceneMapping* mapping = SceneMapping())
        for (const EnlightenSystemInformation& system : mapping->m_Systems)
            wantedSystems.Append(GIGuidKey{ToGeoGuid(system.radiositySystemHash)});
    wantedSystems.MarkChanged();
    GIGuidSet<GIGuidKey> wantedProbeSets;
    LightProbes* probes = GetSceneLightProbes();
    if (probes)
        for (const LightProbeSetRecord& record : probes->probeSets)
            wantedProbeSets.Append(GIGuidKey{ToGeoGuid(record.hash)});
    wantedProbeSets.MarkChanged();

    const bool same = wantedSystems.SameKeys(m_Data.LoadedSystems()) && wantedProbeSets.SameKeys(m_Data.ProbeSets());
    if (!same && RealtimeEnabled())
    {
        Reset();
        for (const GIGuidKey& key : wantedSystems)
        {
            const bool loaded = m_Data.LoadSystemInputWorkspace(folder, key.guid) &
                                m_Data.LoadSystemVisibility(folder, key.guid) & m_Data.LoadSystemCore(folder, key.guid) &
                                m_Data.LoadSystemMaterialData(folder, key.guid);
            if (!loaded)
            {
                // A half-loaded system is never handed to the kit.
                m_Data.RemoveSystem(key.guid);
                EraseKey(m_Data.LoadedSystems(), key.guid);
                LogError("Failed loading system data for hash: 0x" + HashText(key.guid));
            }
        }
        RepairSystemState(m_Data.LoadedSystems());
        if (probes)
        {
            for (const GIGuidKey& key : wantedProbeSets)
                m_Data.LoadProbeSet(folder, key.guid);
            if (m_UpdateManager)
                RemoveAllProbeSetsFromKit();
            m_ProbeOutput.clear();
            m_ProbeOutput.resize(size_t(probes->GetProbeCount()), GIProbeOutput{});
            m_Data.CommitProbeSets();
            RepairProbeSetState(m_Data.ProbeSets(), *probes);
        }
    }
    if (probes)
    {
        probes->SetRealtimeProbeData(m_ProbeOutput.empty() ? nullptr : m_ProbeOutput[0].values,
                                     int(m_ProbeOutput.size()));
        m_ProbesFedOutput = probes;
    }
    m_EnvironmentHash = Hash128();
    RenderAllAlbedo();
    PublishLightmapTextures();
}

bool EnlightenRuntimeManager::RenderAllAlbedo()
{
    bool all = true;
    std::vector<Geo::GeoGuid> systems;
    for (const auto& entry : m_SystemMap)
        systems.push_back(entry.first);
    for (const Geo::GeoGuid& guid : systems)
        all = QueueAlbedoUpload(guid) && all;
    return all;
}

bool EnlightenRuntimeManager::QueueAlbedoUpload(const Geo::GeoGuid& systemGuid)
{
    // Without baked lightmaps the baked emissive surfaces light the real-time GI too.
    if (!RenderSystemAlbedo(systemGuid, RealtimeEnabled(), !BakedEnabled()))
        return false;
    m_AlbedoUploadQueue.push_back(systemGuid);
    return true;
}

void EnlightenRuntimeManager::PublishLightmapTextures()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    if (settings == nullptr)
        return;
    EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    std::vector<TextureID> ids;
    for (const EnlightenSystemAtlasInformation& atlasInfo : mapping.m_SystemAtlases)
    {
        GIAtlasTextures* atlas = FindAtlas(atlasInfo.atlasHash);
        for (int slot = 0; slot < 3; ++slot)
        {
            Texture2D* texture = atlas ? ResolveGITexture(atlas->textures[slot]) : nullptr;
            ids.push_back(texture ? texture->GetTextureID() : TextureID());
        }
    }
    settings->SetDynamicLightmapTextures(ids.data(), int(ids.size()));
}

GIAtlasTextures* EnlightenRuntimeManager::FindAtlas(const Hash128& atlasHash) const
{
    auto found = m_Atlases.find(ToGeoGuid(atlasHash));
    return found != m_Atlases.end() ? found->second : nullptr;
}

const Geo::GeoGuid* EnlightenRuntimeManager::FindDataKey(const Geo::GeoGuid& kitGuid) const
{
    auto found = m_KeyMap.find(kitGuid);
    return found != m_KeyMap.end() ? &found->second : nullptr;
}

AtlasedSystem* EnlightenRuntimeManager::FindKitSystem(const Geo::GeoGuid& systemGuid) const
{
    auto found = m_SystemMap.find(systemGuid);
    return found != m_SystemMap.end() ? found->second : nullptr;
}

int32_t EnlightenRuntimeManager::GetAtlasRowBytes(const Geo::GeoGuid& systemGuid) const
{
    EnlightenSceneMapping* mapping = SceneMapping();
    const EnlightenSystemInformation* system = mapping ? mapping->GetSystemByInputHash(ToHash128(systemGuid)) : nullptr;
    const EnlightenSystemAtlasInformation* atlas = system ? mapping->GetSystemAtlas(system) : nullptr;
    return atlas ? GetRowBytesFromWidthAndFormat(atlas->atlasSize, kAtlasFormat) : 0;
}

uint8_t* EnlightenRuntimeManager::PlaceSystemOutput(const Geo::GeoGuid& systemGuid, int32_t index,
                                                    GIAtlasTextures*& atlasOut)
{
    atlasOut = nullptr;
    EnlightenSceneMapping* mapping = SceneMapping();
    const EnlightenSystemInformation* system = mapping ? mapping->GetSystemByInputHash(ToHash128(systemGuid)) : nullptr;
    const EnlightenSystemAtlasInformation* atlasInfo = system ? mapping->GetSystemAtlas(system) : nullptr;
    if (atlasInfo == nullptr || atlasInfo->atlasSize <= 0)
        return nullptr;
    const int side = atlasInfo->atlasSize;
    int32_t outputWidth = 0, outputHeight = 0;
    const SystemRadiosityData* data = m_Data.FindSystem(ToGeoGuid(system->radiositySystemHash));
    if (data && Enlighten::GetOutputSize(data->core, outputWidth, outputHeight))
    {
        // The system's output must lie inside the atlas before the kit is given the memory.
        if (system->atlasOffsetX < 0 || system->atlasOffsetY < 0 || system->atlasOffsetX + outputWidth > side ||
            system->atlasOffsetY + outputHeight > side)
        {
            LogError("GI system output does not fit its atlas; the system gets no output.");
            return nullptr;
        }
    }
    const int texture = AtlasTextureOfOutput(index);
    const Geo::GeoGuid atlasKey = ToGeoGuid(atlasInfo->atlasHash);
    GIAtlasTextures*& atlas = m_Atlases[atlasKey];
    if (atlas == nullptr)
    {
        // Counted below, once an output is placed: a record no output points into is freed
        // by the next update.
        atlas = ORVEX_NEW(GIAtlasTextures, kMemGI)();
        std::memset(atlas->textures, 0, sizeof(atlas->textures));
        std::memset(atlas->dirty, 0, sizeof(atlas->dirty));
        atlas->useCount.store(0);
        atlas->secondCount = 0;
    }

    Texture2D* target = ResolveGITexture(atlas->textures[texture]);
    if (target == nullptr)
    {
        target = CreateGITexture(side, side, kAtlasFormat, 2, "Orvex GI SystemTex RGBM");
        atlas->textures[texture] = target ? target->GetInstanceID() : 0;
        atlas->dirty[texture] = 1;
    }
    if (index == 1)
    {
        Texture2D* directionality = ResolveGITexture(atlas->textures[2]);
        if (directionality == nullptr)
        {
            directionality = CreateGITexture(side, side, kAtlasFormat, 0, "Orvex GI SystemTex Directionality");
            atlas->textures[2] = directionality ? directionality->GetInstanceID() : 0;
        }
        const RadiosityNormalTexture* normals = data ? data->normalTexture : nullptr;
        ImageReference view;
        if (directionality && normals && directionality->GetWriteImageReference(view, 0, 0))
        {
            // Only what lies inside the atlas is copied.
            const int x0 = system->atlasOffsetX, y0 = system->atlasOffsetY;
            if (x0 >= 0 && y0 >= 0 && normals->width <= side - x0 && normals->height <= side - y0)
            {
                for (int y = 0; y < normals->height; ++y)
                    std::memcpy(view.GetRowPtr(y0 + y) + size_t(x0) * 4,
                                normals->texels + size_t(y) * size_t(normals->width) * 4, size_t(normals->width) * 4);
                atlas->dirty[2] = 1;
            }
            else
                LogError("GI directionality does not fit its atlas; it is not copied.");
        }
    }
    atlasOut = atlas;
    if (target == nullptr)
        return nullptr;
    target->UnshareTextureData();
    ImageReference pixels;
    if (!target->GetWriteImageReference(pixels, 0, 0))
        return nullptr;
    atlas->useCount.fetch_add(1);
    return pixels.GetImageData() + size_t(system->atlasOffsetX) * 4 +
           size_t(system->atlasOffsetY) * size_t(GetRowBytesFromWidthAndFormat(side, kAtlasFormat));
}

int EnlightenRuntimeManager::RepairSystemState(GIGuidSet<GIGuidKey>& wanted)
{
    // Compare key hashes: both sets hash only their keys.
    const Hash128 current = m_SystemSet.KeyHash();
    const Hash128 next = wanted.KeyHash();
    if (std::memcmp(current.hashData.u8, next.hashData.u8, 16) == 0)
        return 0;
    std::vector<Geo::GeoGuid> added;
    std::vector<GISystemRecord> removed;
    for (const GIGuidKey& key : wanted)
        if (!SetHasKey(m_SystemSet, key.guid))
            added.push_back(key.guid);
    for (const GISystemRecord& record : m_SystemSet)
        if (wanted.Find(record.key) == nullptr)
            removed.push_back(record);
    const int changes = int(added.size() + removed.size());
    if (changes > 0 && !ApplySystemChanges(added, removed))
        LogError("EnlightenRuntimeManager::RepairSystemState - Failed to update GI systems.");
    return changes;
}

void EnlightenRuntimeManager::RemoveSystemFromKit(const Geo::GeoGuid& guid)
{
    if (m_UpdateManager)
    {
        m_UpdateManager->RemoveSystem(guid);
        m_UpdateManager->FlushCommands();
    }
    m_KeyMap.erase(guid);
    m_SystemMap.erase(guid);
}

bool EnlightenRuntimeManager::ApplySystemChanges(const std::vector<Geo::GeoGuid>& added,
                                                 const std::vector<GISystemRecord>& removed)
{
    for (const GISystemRecord& record : removed)
    {
        // Whether or not the mapping still lists it, a system the kit holds is taken out.
        const Geo::GeoGuid* key = FindDataKey(record.guid);
        if (key && *key == record.key)
            RemoveSystemFromKit(record.guid);
        EraseKey(m_SystemSet, record.key);
    }
    bool ok = true;
    HLRTManager* manager = GetUpdateManager();
    EnlightenSceneMapping* mapping = SceneMapping();
    for (const Geo::GeoGuid& key : added)
    {
        SystemRadiosityData* data = m_Data.FindSystem(key);
        if (data == nullptr || data->core == nullptr)
        {
            LogError("Error adding system: No precomputed data present.");
            ok = false;
            continue;
        }
        const Geo::GeoGuid guid = data->core->header.systemId;
        if (mapping == nullptr || !mapping->HasRadiositySystemHash(ToHash128(key)))
        {
            m_SystemSet.Append(GISystemRecord{key, guid});
            m_SystemSet.MarkChanged();
            continue;
        }
        if (data->core->header.environmentResolution != Enlighten::kEnvironmentResolution)
        {
            LogError("Error adding system: Environment resolution is not matching.");
            ok = false;
            continue;
        }
        if (manager == nullptr)
        {
            ok = false;
            continue;
        }
        if (manager->FindSystem(guid))
            RemoveSystemFromKit(guid);
        // The key map first: the system's outputs are placed while it is made.
        m_KeyMap[guid] = key;
        Enlighten::BaseSystem* system = manager->AllocateSystem(data->core, data->inputWorkspace, data->visibilityData, 1);
        if (system == nullptr)
        {
            m_KeyMap.erase(guid);
            LogError("Error adding system: Failed to allocate system.");
            ok = false;
            continue;
        }
        if (!manager->AddSystem(system))
        {
            Enlighten::MultithreadCpuUpdateManager::ReleaseSystem(system);
            m_KeyMap.erase(guid);
            LogError("Error adding system: Failed to add system to manager.");
            ok = false;
            continue;
        }
        manager->EnqueueCommand(Enlighten::SetParameterCommand<Enlighten::BaseSystem, Geo::GeoGuid>(
            guid, &Enlighten::BaseSystem::SetEnvironmentId, m_EnvironmentGuid));
        m_SystemSet.Append(GISystemRecord{key, guid});
        m_SystemSet.MarkChanged();
        m_SystemMap[guid] = static_cast<AtlasedSystem*>(system);
        QueueAlbedoUpload(guid);
    }
    return ok;
}

void EnlightenRuntimeManager::RemoveAllProbeSetsFromKit()
{
    for (const auto& entry : m_ProbeSetMap)
    {
        if (m_UpdateManager)
            m_UpdateManager->RemoveProbeSet(entry.first);
        m_KeyMap.erase(entry.first);
    }
    m_ProbeSetMap.clear();
    m_ProbeSetSet.Clear();
    if (m_UpdateManager)
        m_UpdateManager->FlushCommands();
}

int EnlightenRuntimeManager::RepairProbeSetState(GIGuidSet<GIGuidKey>& wanted, LightProbes& probes)
{
    const Hash128 current = m_ProbeSetSet.KeyHash();
    const Hash128 next = wanted.KeyHash();
    if (std::memcmp(current.hashData.u8, next.hashData.u8, 16) == 0)
        return 0;
    ProbeSetTable table(kMemTempAlloc);
    table.Rebuild(probes.probeSets.data(), int(probes.probeSets.size()));
    for (const GIGuidKey& key : wanted)
        if (table.Find(ToHash128(key.guid)) == nullptr)
            return 0;
    std::vector<Geo::GeoGuid> added;
    std::vector<GIProbeSetRecord> removed;
    for (const GIGuidKey& key : wanted)
        if (!SetHasKey(m_ProbeSetSet, key.guid))
            added.push_back(key.guid);
    for (const GIProbeSetRecord& record : m_ProbeSetSet)
        if (wanted.Find(record.hash) == nullptr)
            removed.push_back(record);
    const int changes = int(added.size() + removed.size());
    if (changes > 0 && !ApplyProbeSetChanges(added, removed, probes))
        LogError("EnlightenRuntimeManager::RepairProbeSetState - Failed to update light probes.");
    return changes;
}

bool EnlightenRuntimeManager::ApplyProbeSetChanges(const std::vector<Geo::GeoGuid>& added,
                                                   const std::vector<GIProbeSetRecord>& removed, LightProbes& probes)
{
    for (const GIProbeSetRecord& record : removed)
    {
        const Geo::GeoGuid* hash = FindDataKey(record.guid);
        if (hash && *hash == record.hash)
        {
            if (m_UpdateManager)
            {
                m_UpdateManager->RemoveProbeSet(record.guid);
                m_UpdateManager->FlushCommands();
            }
            m_KeyMap.erase(record.guid);
            m_ProbeSetMap.erase(record.guid);
        }
        EraseKey(m_ProbeSetSet, record.hash);
    }
    bool ok = true;
    HLRTManager* manager = GetUpdateManager();
    ProbeSetTable table(kMemTempAlloc);
    table.Rebuild(probes.probeSets.data(), int(probes.probeSets.size()));
    for (const Geo::GeoGuid& hash : added)
    {
        Enlighten::RadProbeSetCore* core = m_Data.FindProbeSetCore(hash);
        if (core == nullptr || manager == nullptr)
        {
            LogError("Error adding probeSet: No precomputed data present.");
            ok = false;
            continue;
        }
        const Geo::GeoGuid guid = core->header.probeSetId;
        if (manager->FindProbeSet(guid))
        {
            manager->RemoveProbeSet(guid);
            manager->FlushCommands();
            m_ProbeSetMap.erase(guid);
        }
        const LightProbeSetRecord* record = table.Find(ToHash128(hash));
        // The set's probes must lie inside the probe output.
        const int64_t first = record ? record->firstProbe : -1;
        const int64_t count = core->header.probeCount;
        if (first < 0 || count < 0 || first + count > int64_t(m_ProbeOutput.size()))
        {
            LogError("Error adding probe set: Probes are outside the scene's light probes.");
            ok = false;
            continue;
        }
        float* output = m_ProbeOutput.empty() ? nullptr : m_ProbeOutput[size_t(first)].values;
        Enlighten::BaseProbeSet* probeSet = manager->AllocateProbeSet(core, 4, output);
        if (probeSet == nullptr)
        {
            LogError("Error adding probe set: Failed to allocate probe set.");
            ok = false;
            continue;
        }
        if (core->header.environmentResolution != Enlighten::kEnvironmentResolution)
        {
            Enlighten::MultithreadCpuUpdateManager::ReleaseProbeSet(probeSet);
            LogError("Error adding probe set: Environment resolution is not matching.");
            ok = false;
            continue;
        }
        if (!manager->AddProbeSet(probeSet))
        {
            Enlighten::MultithreadCpuUpdateManager::ReleaseProbeSet(probeSet);
            LogError("Error adding probe set: Failed to add probe set to manager.");
            ok = false;
            continue;
        }
        manager->EnqueueCommand(Enlighten::SetParameterCommand<Enlighten::BaseProbeSet, Geo::GeoGuid>(
            guid, &Enlighten::BaseProbeSet::SetEnvironmentId, m_EnvironmentGuid));
        m_ProbeSetMap[guid] = probeSet;
        m_KeyMap[guid] = hash;
        m_ProbeSetSet.Append(GIProbeSetRecord{hash, guid});
        m_ProbeSetSet.MarkChanged();
    }
    return ok;
}

void EnlightenRuntimeManager::UpdateCubeMaps()
{
    const Hash128 current = m_CubeMapSet.KeyHash();
    const Hash128 next = m_Data.CubeMaps().KeyHash();
    if (std::memcmp(current.hashData.u8, next.hashData.u8, 16) == 0)
        return;
    std::vector<Geo::GeoGuid> added;
    std::vector<GICubeMapRecord> removed;
    for (const GIGuidKey& key : m_Data.CubeMaps())
        if (!SetHasKey(m_CubeMapSet, key.guid))
            added.push_back(key.guid);
    for (const GICubeMapRecord& record : m_CubeMapSet)
        if (m_Data.CubeMaps().Find(record.key) == nullptr)
            removed.push_back(record);
    if (ApplyCubeMapChanges(added, removed))
    {
        if (m_UpdateManager)
            m_UpdateManager->UpdateAll(-1);
    }
    else
        LogError("EnlightenRuntimeManager::UpdateCubeMaps - Failed to update cube maps.");
}

bool EnlightenRuntimeManager::ApplyCubeMapChanges(const std::vector<Geo::GeoGuid>& added,
                                                  const std::vector<GICubeMapRecord>& removed)
{
    HLRTManager* manager = GetUpdateManager();
    for (const GICubeMapRecord& record : removed)
    {
        if (manager && manager->FindCubeMap(record.guid))
        {
            manager->RemoveCubeMap(record.guid);
            manager->FlushCommands();
        }
        m_Data.RemoveCubeMap(record.key);
        m_CubeMapMap.erase(record.guid);
        m_CubeMapTextures.erase(record.key);
        EraseKey(m_CubeMapSet, record.key);
    }
    bool ok = true;
    for (const Geo::GeoGuid& key : added)
    {
        Enlighten::RadCubeMapCore* core = m_Data.FindCubeMapCore(key);
        if (core == nullptr || manager == nullptr)
        {
            LogError("Error adding cubeMap: No precomputed data present.");
            ok = false;
            continue;
        }
        if (manager->FindCubeMap(core->cubeMapId))
        {
            manager->RemoveCubeMap(core->cubeMapId);
            manager->FlushCommands();
            std::string message;
            FormatString(message, "EnlightenRuntimeManager: Cube map already present, removing Guid: %s\n",
                         HashText(core->cubeMapId).c_str());
            WarningString(message.c_str());
        }
        Enlighten::BaseCubeMap* cubeMap = manager->AllocateCubeMap(core);
        if (cubeMap == nullptr)
        {
            LogError("Error adding cube map: Failed to allocate cube map.");
            ok = false;
            continue;
        }
        if (Enlighten::kEnvironmentResolution != 8 || !manager->AddCubeMap(cubeMap))
        {
            Enlighten::MultithreadCpuUpdateManager::ReleaseCubeMap(cubeMap);
            LogError("Error adding cube map: Failed to add cube map to manager.");
            ok = false;
            continue;
        }
        manager->EnqueueCommand(Enlighten::SetParameterCommand<Enlighten::BaseCubeMap, Geo::GeoGuid>(
            core->cubeMapId, &Enlighten::BaseCubeMap::SetEnvironmentId, m_EnvironmentGuid));
        int32_t textureID = 0;
        OrvexGPUCubeMapTextureUpdater* updater =
            cubeMap->GetTexture() ? static_cast<OrvexGPUCubeMapTextureUpdater*>(cubeMap->GetTexture()->GetTextureUpdater())
                                  : nullptr;
        if (updater == nullptr)
            LogError("Failed to allocate texture for cube map: 0x" + HashText(key));
        else
            textureID = updater->GetCubeMap();
        m_CubeMapSet.Append(GICubeMapRecord{key, core->cubeMapId, textureID});
        m_CubeMapSet.MarkChanged();
        m_CubeMapMap[core->cubeMapId] = cubeMap;
        m_CubeMapTextures[key] = textureID;
    }
    return ok;
}

void EnlightenRuntimeManager::LightsChanged(const LightChanges& changes)
{
    HLRTManager* manager = GetUpdateManager();
    bool touched = false;
    for (const LightStateRecord& record : changes.removed)
        if (manager)
        {
            manager->RemoveLight(ToGeoGuid(record.hash));
            touched = true;
        }
    GISceneManagerClient::LightsChanged(changes);
    for (const LightStateRecord& record : changes.added)
    {
        Object* object = Object::IDToPointer(record.instanceID);
        Light* light = object && object->IsDerivedFrom(ClassID(Light)) ? static_cast<Light*>(object) : nullptr;
        Enlighten::InputLight input = {};
        if (light && manager && ConvertLightToInputLight(*light, input))
        {
            manager->SetLight(ToGeoGuid(record.hash), input, true);
            touched = true;
        }
    }
    if (touched && manager)
        manager->UpdateAll(-1);
}

void EnlightenRuntimeManager::EnvironmentChanged(const Hash128& hash)
{
    HLRTManager* manager = GetUpdateManager();
    const bool zero = hash.hashData.u64[0] == 0 && hash.hashData.u64[1] == 0;
    if (manager)
    {
        if (!zero)
        {
            const size_t size = size_t(m_EnvironmentResolution) * size_t(m_EnvironmentResolution) * 96;
            if (m_EnvironmentBufferSize != size)
            {
                if (m_EnvironmentBuffer)
                    ORVEX_FREE(kMemGI, m_EnvironmentBuffer);
                m_EnvironmentBuffer = static_cast<float*>(ORVEX_MALLOC_ALIGNED(kMemGI, size, 16));
                m_EnvironmentBufferSize = size;
            }
            if (CaptureGIEnvironment(m_EnvironmentResolution, m_EnvironmentBuffer))
                manager->SetEnvironment(m_EnvironmentGuid, m_EnvironmentResolution, m_EnvironmentBuffer);
            else
                manager->SetEnvironment(m_EnvironmentGuid, m_EnvironmentResolution, nullptr);
            manager->UpdateEnvironment();
            manager->UpdateAll(-1);
        }
        else
        {
            manager->SetEnvironment(m_EnvironmentGuid, m_EnvironmentResolution, nullptr);
            manager->UpdateEnvironment();
        }
    }
    GISceneManagerClient::EnvironmentChanged(hash);
}

void EnlightenRuntimeManager::SendAlbedoUploads()
{
    if (m_AlbedoUploadQueue.empty())
        return;
    for (const Geo::GeoGuid& guid : m_AlbedoUploadQueue)
    {
        const Geo::GeoGuid* key = FindDataKey(guid);
        SystemRadiosityData* data = key ? m_Data.FindSystem(*key) : nullptr;
        if (data == nullptr)
            continue;
        const Enlighten::SystemAlbedoData albedo = {64, 1, 0, data->GetAlbedoData(), data->GetEmissionData(), kGIEmissionScale};
        m_UpdateManager->EnqueueCommand(Enlighten::SetParameterCommand<Enlighten::BaseSystem, Enlighten::SystemAlbedoData>(
            guid, &Enlighten::BaseSystem::SetAlbedoData, albedo));
    }
    ++m_AlbedoVersion;
    m_AlbedoUploadQueue.clear();
}

void EnlightenRuntimeManager::ApplyDirtyTextures()
{
    bool applied = false;
    for (auto& entry : m_Atlases)
        for (int i = 0; i < 3; ++i)
        {
            if (!entry.second->dirty[i])
                continue;
            entry.second->dirty[i] = 0;
            if (Texture2D* texture = ResolveGITexture(entry.second->textures[i]))
            {
                texture->Apply(false, false);
                applied = true;
            }
        }
    if (applied)
        ++m_OutputTextureVersion;
    for (auto& entry : m_ProbeSetMap)
        entry.second->TakeUpdated();
}

void EnlightenRuntimeManager::UpdateClient()
{
    if (GetUpdateManager() == nullptr)
        return;
    if (ComputeWorkerCount(m_ProcessorCount) != m_WorkerCount && !CreateUpdateManager())
        return;
    GIGuidSet<GIGuidKey> none;
    const int systemChanges = RepairSystemState(RealtimeEnabled() ? m_Data.LoadedSystems() : none);
    if (systemChanges > 0)
    {
        m_UpdateManager->UpdateAll(-1);
        // Outputs placed in new atlas textures reach the renderers only once published.
        PublishLightmapTextures();
    }
    if (LightProbes* probes = GetSceneLightProbes())
        if (RepairProbeSetState(RealtimeEnabled() ? m_Data.ProbeSets() : none, *probes) > 0)
            m_UpdateManager->UpdateAll(-1);
    UpdateCubeMaps();
    std::vector<Geo::GeoGuid> renders;
    renders.swap(m_AlbedoRenderQueue);
    for (const Geo::GeoGuid& guid : renders)
        QueueAlbedoUpload(guid);
    if (!SetWorkerProperties(false))
        ErrorString("EnlightenRuntimeManager: Failed to set worker properties.\n");
    SendAlbedoUploads();
    m_UpdateManager->Update();
    ++m_UpdateCounter;
    ApplyDirtyTextures();
    FreeUnusedAtlases();
}

void EnlightenRuntimeManager::FreeUnusedAtlases()
{
    for (auto it = m_Atlases.begin(); it != m_Atlases.end();)
    {
        GIAtlasTextures* atlas = it->second;
        if (atlas->useCount.load() == 0 && atlas->secondCount == 0)
        {
            for (InstanceID id : atlas->textures)
                if (Texture2D* texture = ResolveGITexture(id))
                    DestroySingleObject(texture);
            ORVEX_DELETE(atlas, kMemGI);
            it = m_Atlases.erase(it);
        }
        else
            ++it;
    }
}

void EnlightenRuntimeManager::ReleaseAtlases()
{
    for (auto& entry : m_Atlases)
    {
        GIAtlasTextures* atlas = entry.second;
        if (atlas->useCount.load() <= 0)
        {
            for (InstanceID id : atlas->textures)
                if (Texture2D* texture = ResolveGITexture(id))
                    DestroySingleObject(texture);
        }
        else
            ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
        ORVEX_DELETE(atlas, kMemGI);
    }
    m_Atlases.clear();
}

void EnlightenRuntimeManager::ClearState()
{
    m_KeyMap.clear();
    m_SystemMap.clear();
    m_ProbeSetMap.clear();
    m_CubeMapMap.clear();
    m_CubeMapTextures.clear();
    m_SystemSet.Clear();
    m_ProbeSetSet.Clear();
    m_CubeMapSet.Clear();
    // Systems are gone by now: their atlases (and textures) go too.
    ReleaseAtlases();
}

void EnlightenRuntimeManager::Reset()
{
    GISceneManagerClient::Reset();
    m_AlbedoRenderQueue.clear();
    m_AlbedoUploadQueue.clear();
    m_AlbedoVersion = 0;
    m_OutputTextureVersion = 0;
    if (m_UpdateManager)
    {
        for (const GISystemRecord& record : m_SystemSet)
            m_UpdateManager->RemoveSystem(record.guid);
        RemoveAllProbeSetsFromKit();
        for (const GICubeMapRecord& record : m_CubeMapSet)
            m_UpdateManager->RemoveCubeMap(record.guid);
        m_UpdateManager->FlushCommands();
        m_UpdateManager->FinishWork();
    }
    m_SystemMap.clear();
    m_Data.ClearAll();
    m_WorkerProperties = kInitialWorkerProperties;
    ReleaseAtlases();
    m_EnvironmentResolution = 8;
    if (m_EnvironmentBuffer)
        ORVEX_FREE(kMemGI, m_EnvironmentBuffer);
    m_EnvironmentBuffer = nullptr;
    m_EnvironmentBufferSize = 0;
    m_EnvironmentGuid = {~0ull, ~0ull};
    m_UpdateCounter = 0;
    ClearState();
}

void EnlightenRuntimeManager::ReleaseTransientData()
{
    m_Data.FreeAllAlbedoData();
}

void EnlightenRuntimeManager::UpdateRendererEmission(BaseRenderer& renderer, const ColorRGBAf& color)
{
    RendererColorChanged(renderer, color);
}

bool EnlightenRuntimeManager::RendererColorChanged(BaseRenderer& renderer, const ColorRGBAf& color)
{
    // Intermediate renderers are no objects and have no scene-mapping entry.
    EnlightenSceneMapping* mapping = SceneMapping();
    if (mapping == nullptr || renderer.GetRendererType() == kRendererIntermediate)
        return false;
    const EnlightenRendererInformation* info =
        mapping->GetRendererInformation(static_cast<Renderer&>(renderer).GetInstanceID());
    if (info == nullptr || info->systemId < 0 || size_t(info->systemId) >= mapping->m_Systems.size())
        return false;
    const EnlightenSystemInformation& system = mapping->m_Systems[size_t(info->systemId)];
    SystemRadiosityData* data = m_Data.FindSystem(ToGeoGuid(system.radiositySystemHash));
    if (!::UpdateRendererEmission(info->instanceHash, data, color))
        return false;
    m_AlbedoUploadQueue.push_back(ToGeoGuid(system.inputSystemHash));
    return true;
}

bool EnlightenRuntimeManager::RendererAlbedoChanged(int rendererInstanceID)
{
    EnlightenSceneMapping* mapping = SceneMapping();
    const Hash128 hash = mapping ? mapping->GetRendererInputSystemHash(rendererInstanceID) : Hash128();
    if (hash.hashData.u64[0] == 0 && hash.hashData.u64[1] == 0)
        return false;
    m_AlbedoRenderQueue.push_back(ToGeoGuid(hash));
    return true;
}

void InitializeGIModule()
{
    if (g_RuntimeManager)
        return;
    const Geo::GeoAllocator allocator = {GIAllocate, GIRelease, nullptr};
    g_PreviousAllocator = Geo::SetGeoAllocator(&allocator);
    CreateGISceneManager();
    g_RuntimeManager = ORVEX_NEW(EnlightenRuntimeManager, kMemGI)();
    SetEnlightenInterface(g_RuntimeManager);
}

void CleanupGIModule()
{
    if (g_RuntimeManager == nullptr)
        return;
    if (GetEnlightenInterface() == g_RuntimeManager)
        SetEnlightenInterface(nullptr);
    ORVEX_DELETE(g_RuntimeManager, kMemGI);
    g_RuntimeManager = nullptr;
    ReleaseGISceneManager();
    Geo::SetGeoAllocator(&g_PreviousAllocator);
}

bool HasEnlightenRuntimeManager()
{
    return g_RuntimeManager != nullptr;
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager()
{
    return g_RuntimeManager;
}

namespace
{
bool g_CleanupRegistered = false;

void CleanupGIModuleEntry(void*)
{
    CleanupGIModule();
    g_CleanupRegistered = false;
}
} // namespace

void StartGIModule(void (**frameHook)())
{
    InitializeGIModule();
    if (frameHook)
        *frameHook = &UpdateGISceneManager;
    if (!g_CleanupRegistered)
    {
        g_CleanupRegistered = true;
        RegisterStaticInitCleanup(nullptr, CleanupGIModuleEntry, 0, nullptr);
    }
}
