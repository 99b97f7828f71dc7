#include "Runtime/GI/LightmapSettings.h"
#include <algorithm>
#include <cstdio>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/EnlightenSceneMappingTransfer.h"
#include "Runtime/GI/LightProbes.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(LightmapSettings, &LightmapSettings::InitializeClass, nullptr,
                                          &LightmapSettings::CleanupClass)

namespace
{
constexpr int kGISceneModeNotLoaded = 2;
constexpr uint16_t kFirstNonLightmapIndex = 0xFFFE;
} // namespace

template <class TransferFunction> void LightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Lightmap, "m_Lightmap");
    transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
}

template <class TransferFunction> void GISettings::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_BounceScale, "m_BounceScale");
    transfer.Transfer(m_IndirectOutputScale, "m_IndirectOutputScale");
    transfer.Transfer(m_AlbedoBoost, "m_AlbedoBoost");
    transfer.Transfer(m_TemporalCoherenceThreshold, "m_TemporalCoherenceThreshold");
    transfer.Transfer(m_EnvironmentLightingMode, "m_EnvironmentLightingMode");
    if (transfer.IsOldVersion(1))
    {
        // The first layout stored a flag for a dynamic environment instead of the mode.
        bool dynamicEnvironment = true;
        transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
        m_EnvironmentLightingMode = transfer.DidReadLastField() && !dynamicEnvironment ? 1u : 0u;
    }
    transfer.Transfer(m_EnableBakedLightmaps, "m_EnableBakedLightmaps");
    transfer.Transfer(m_EnableRealtimeLightmaps, "m_EnableRealtimeLightmaps");
    transfer.Align();
}

LightmapSettings::LightmapSettings(MemoryLabel label)
    : LevelGameManager(label), m_EnlightenSceneMapping(label), m_Lightmaps(label), m_LightmapsMode(1),
      m_RuntimeCPUUsage(25), m_LightmapTextureIDs(label), m_GISceneMode(1), m_LightProbesData(nullptr)
{
}

LightmapSettings::~LightmapSettings() = default;

namespace
{
// An additively loaded scene brings its own settings: its lightmaps join the running scene's
// and its renderers' indices move past them; the loaded settings object then goes.
void MergeAdditiveSceneLightmaps(const std::string&, LoadedObjectQueuesInterface& queuesInterface, int loadMode)
{
    if (loadMode != 1 && loadMode != 5)
        return;
    auto* queues = dynamic_cast<LoadedObjectQueues*>(&queuesInterface);
    // Only objects that really are settings of this class take part (a class registered under
    // the same ID by another module is not one).
    auto* scene = dynamic_cast<LightmapSettings*>(OptionalManagerByIndex(kLightmapSettings));
    if (queues == nullptr)
        return;
    dynamic_array<Object*> objects(kMemTempAlloc);
    LightmapSettings* loaded = nullptr;
    for (int q = 0; q < LoadedObjectQueues::kQueueCount; ++q)
        for (const LoadedObjectQueues::Entry& entry : queues->GetQueue(q))
        {
            if (entry.object == nullptr)
                continue;
            objects.push_back(entry.object);
            if (loaded == nullptr && entry.object != scene)
                loaded = dynamic_cast<LightmapSettings*>(entry.object);
        }
    // Without settings of the running scene to take them, the loaded ones stay as they are.
    if (loaded == nullptr || scene == nullptr)
        return;
    scene->MergeAdditive(*loaded, objects.data(), int(objects.size()));
    DestroyObjectImmediate(loaded);
}
} // namespace

void LightmapSettings::InitializeClass()
{
    // Once, however often start-up runs.
    GetGlobalCallbacks().sceneLoadedAfterAwake.Unregister(&MergeAdditiveSceneLightmaps);
    GetGlobalCallbacks().sceneLoadedAfterAwake.Register(&MergeAdditiveSceneLightmaps);
}

void LightmapSettings::CleanupClass()
{
    GetGlobalCallbacks().sceneLoadedAfterAwake.Unregister(&MergeAdditiveSceneLightmaps);
}

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(m_EnlightenSceneMapping, "m_EnlightenSceneMapping");
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Align();
    transfer.Transfer(m_GISettings, "m_GISettings");
    transfer.Transfer(m_RuntimeCPUUsage, "m_RuntimeCPUUsage");
    if (transfer.IsOldVersionAtMost(3))
        m_LightmapsMode = 1;
    if (transfer.IsOldVersionAtMost(1))
        m_GISceneMode = kGISceneModeNotLoaded;
    FinishTransfer();
}

void LightmapSettings::FinishTransfer()
{
    // Data without real-time GI support is treated as baked only.
    if (m_GISceneMode == kGISceneModeNotLoaded)
    {
        m_GISceneMode = 1;
        m_GISettings.m_EnableBakedLightmaps = true;
        m_GISettings.m_EnableRealtimeLightmaps = false;
    }
}

void LightmapSettings::Reset()
{
    Super::Reset();
    m_LightmapsMode = 1;
    m_RuntimeCPUUsage = 25;
    m_GISettings = GISettings();
}

void LightmapSettings::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    m_EnlightenSceneMapping.BuildRendererIndex();
    RebuildTextureIDs();
}

void LightmapSettings::RebuildTextureIDs()
{
    const TextureID fallback = GetDefaultTextureID(2);
    m_LightmapTextureIDs.clear();
    m_LightmapTextureIDs.reserve(m_Lightmaps.size() * 2);
    for (const LightmapData& data : m_Lightmaps)
    {
        for (const PPtr<Texture2D>* reference : {&data.m_Lightmap, &data.m_IndirectLightmap})
        {
            Texture2D* texture = reference->Get();
            m_LightmapTextureIDs.push_back(texture != nullptr ? texture->GetTextureID() : fallback);
        }
    }
}

void LightmapSettings::SetLightmaps(const LightmapData* lightmaps, int count)
{
    m_Lightmaps.clear();
    AppendLightmaps(lightmaps, count);
}

void LightmapSettings::AppendLightmaps(const LightmapData* lightmaps, int count)
{
    const int existing = int(m_Lightmaps.size());
    int taken = count;
    if (count + existing > kMaxLightmaps)
    {
        taken = std::max(0, kMaxLightmaps - existing);
        char message[256];
        std::snprintf(message, sizeof(message),
                      "Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i "
                      "lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                      count, kMaxLightmaps, taken);
        ErrorStringObject(message, this);
    }
    if (taken <= 0)
        return;
    for (int i = 0; i < taken; ++i)
        m_Lightmaps.push_back(lightmaps[i]);
    RebuildTextureIDs();
}

TextureID LightmapSettings::GetLightmapTextureID(int index) const
{
    return index >= 0 && size_t(index) * 2 < m_LightmapTextureIDs.size() ? m_LightmapTextureIDs[size_t(index) * 2] : 0;
}

void LightmapSettings::SetDynamicLightmapTextures(const TextureID* ids, int count)
{
    m_DynamicLightmapTextureIDs.clear();
    if (ids != nullptr && count > 0)
        m_DynamicLightmapTextureIDs.insert(m_DynamicLightmapTextureIDs.end(), ids, ids + count);
}

TextureID LightmapSettings::GetDynamicLightmapTextureID(int atlas, int slot) const
{
    if (atlas < 0 || slot < 0 || slot > 2)
        return 0;
    const size_t index = size_t(atlas) * 3 + size_t(slot);
    return index < m_DynamicLightmapTextureIDs.size() ? m_DynamicLightmapTextureIDs[index] : 0;
}

TextureID LightmapSettings::GetIndirectLightmapTextureID(int index) const
{
    return index >= 0 && size_t(index) * 2 + 1 < m_LightmapTextureIDs.size() ? m_LightmapTextureIDs[size_t(index) * 2 + 1]
                                                                              : 0;
}

namespace
{
LightProbesResolver gLightProbesResolver = nullptr;
}

void SetLightProbesResolver(LightProbesResolver resolver)
{
    gLightProbesResolver = resolver;
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    if (m_LightProbesData != nullptr)
        return m_LightProbesData;
    const InstanceID reference = m_LightProbes.m_InstanceID;
    return gLightProbesResolver != nullptr && reference != 0 ? gLightProbesResolver(reference) : nullptr;
}

bool LightmapSettings::HasLightProbes() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0;
}

bool LightmapSettings::HasLightProbeCells() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && !probes->cells.empty();
}

void LightmapSettings::GetInterpolatedLightProbe(const Vector3f& position, int& cell, SphericalHarmonicsL2& out) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
    {
        out.Clear();
        cell = -1;
        return;
    }
    float weights[4];
    probes->GetInterpolatedProbe(position, m_GISettings.m_IndirectOutputScale, cell, weights, nullptr, out);
}

void LightmapSettings::GetLightProbeSH(int probe, SphericalHarmonicsL2& out) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
    {
        out.Clear();
        return;
    }
    probes->GetProbeSH(probe, m_GISettings.m_IndirectOutputScale, out);
}

Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    const Texture2D* first = m_Lightmaps.empty() ? nullptr : m_Lightmaps[0].m_Lightmap.Get();
    if (first == nullptr)
        return Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    const bool linear = IsLinearColorSpaceActive() && first->GetStoredColorSpace() == 0;
    return GetTextureDecodeValues(first->GetUsageMode(), linear, 1.0f);
}

Vector4f LightmapSettings::GetDynamicLightmapDecodeValues()
{
    return Vector4f(5.0f, IsLinearColorSpaceActive() ? 1.0f : 0.45454547f, 0.0f, 0.0f);
}

void LightmapSettings::MergeAdditive(const LightmapSettings& loaded, Object* const* loadedObjects, int count)
{
    const int existing = int(m_Lightmaps.size());
    if (loaded.m_Lightmaps.empty())
        return;
    for (int i = 0; i < count; ++i)
    {
        Object* object = loadedObjects[i];
        if (object == nullptr || !object->IsDerivedFrom(ClassID(Renderer)))
            continue;
        Renderer& renderer = *static_cast<Renderer*>(object);
        const int indices[2] = {renderer.GetLightmapIndex(), renderer.GetLightmapIndexDynamic()};
        for (int which = 0; which < 2; ++which)
            if (indices[which] >= 0 && indices[which] < kFirstNonLightmapIndex)
                renderer.SetLightmapIndexInt(which, indices[which] + existing);
    }
    AppendLightmaps(loaded.m_Lightmaps.data(), int(loaded.m_Lightmaps.size()));
}

LightmapSettings& GetLightmapSettings()
{
    return *static_cast<LightmapSettings*>(ManagerByIndex(kLightmapSettings));
}

LightmapSettings* GetLightmapSettingsPtr()
{
    Object* manager = OptionalManagerByIndex(kLightmapSettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(LightmapSettings)))
        return nullptr;
    return static_cast<LightmapSettings*>(manager);
}

LightProbes* GetSceneLightProbes()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}
