#include "Runtime/GI/ReflectionProbes.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/ReflectionProbe.h"
#include "Runtime/GI/ReflectionProbeCapture.h"
#include "Runtime/GI/ReflectionProbeFiltering.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

namespace
{
ReflectionProbes* gReflectionProbes = nullptr;
int gProbeRenders = 0;
constexpr int kAllFaces = 63;

int CurrentFrame()
{
    const TimeSourceInterface* time = GetTimeSource();
    return time != nullptr ? time->GetFrameCount() : 0;
}

Texture* ResolveTexture(InstanceID id)
{
    return id != 0 ? PPtr<Texture>(id).Get() : nullptr;
}

RenderTexture* ResolveRenderTexture(InstanceID id)
{
    return id != 0 ? PPtr<RenderTexture>(id).Get() : nullptr;
}

// The texture a probe is drawn with, by its mode.
Texture* GetProbeTexture(const ReflectionProbe& probe)
{
    switch (probe.mode)
    {
    case kReflectionProbeBaked:
        return ResolveTexture(probe.bakedTexture);
    case kReflectionProbeCustom:
        return ResolveTexture(probe.customTexture);
    case kReflectionProbeRealtime:
        if (Texture* realtime = ResolveTexture(probe.realtimeTexture); realtime != nullptr && probe.hasRealtimeResult)
            return realtime;
        return GetBlackCubeTexture();
    default:
    {
        std::string message;
        FormatString(message, "Unknown probe mode: %d", probe.mode);
        ErrorString(message.c_str());
    }
        return nullptr;
    }
}

bool SameKey(const Hash128& a, const Hash128& b)
{
    return a.hashData.u64[0] == b.hashData.u64[0] && a.hashData.u64[1] == b.hashData.u64[1];
}


void DestroyObject(InstanceID id)
{
    if (Object* object = id != 0 ? PPtr<Object>(id).Get() : nullptr)
        DestroySingleObject(object);
}

bool Contains(const std::vector<ReflectionProbe*>& probes, const ReflectionProbe* probe)
{
    return std::find(probes.begin(), probes.end(), probe) != probes.end();
}
} // namespace

Vector4f GetProbeTextureDecodeValues(const Texture* texture, float intensity)
{
    if (texture == nullptr)
        return GetTextureDecodeValues(0, false, 1.0f);
    const bool linear = IsLinearColorSpaceActive() && texture->GetStoredColorSpace() != 0;
    return GetTextureDecodeValues(texture->GetUsageMode(), linear, intensity);
}

ReflectionProbes::ReflectionProbes()
    : m_DefaultCubemap(0), m_DefaultIntensity(1.0f), m_UpdateCount(0), m_RealtimeSwitch(-1),
      m_ToldFilterShadersMissing(false), m_ProbeCameraObject(0)
{
}

ReflectionProbes::~ReflectionProbes()
{
    for (ReflectionProbe* probe : m_Probes)
    {
        probe->slot = -1;
        probe->texturePair = -1;
    }
    for (const ProbeTexturePair& pair : m_TexturePairs)
    {
        DestroyObject(pair.first);
        DestroyObject(pair.second);
    }
    // The camera's game object goes with its components.
    if (Object* camera = m_ProbeCameraObject != 0 ? PPtr<Object>(m_ProbeCameraObject).Get() : nullptr)
        DestroyObjectImmediate(camera);
    CleanupReflectionProbeFilterMaterials();
}

void ReflectionProbes::Update()
{
    ++m_UpdateCount;
    ScheduleRealtimeProbes();
    RebuildProbeData();
    ProcessUpdateQueue();
}

void ReflectionProbes::SetDefaultReflection(Cubemap* cubemap, float intensity)
{
    m_DefaultCubemap = cubemap != nullptr ? cubemap->GetInstanceID() : 0;
    m_DefaultIntensity = intensity;
    RebuildProbeData();
}

Cubemap* ReflectionProbes::GetDefaultReflectionCubemap() const
{
    return PPtr<Cubemap>(m_DefaultCubemap).Get();
}

void ReflectionProbes::AddProbe(ReflectionProbe& probe)
{
    if (!Contains(m_Probes, &probe))
        m_Probes.push_back(&probe);
}

void ReflectionProbes::RemoveProbe(ReflectionProbe& probe)
{
    auto forProbe = [&](const ProbeUpdateItem& item) { return item.probe == &probe; };
    m_Immediate.erase(std::remove_if(m_Immediate.begin(), m_Immediate.end(), forProbe), m_Immediate.end());
    m_TimeSliced.erase(std::remove_if(m_TimeSliced.begin(), m_TimeSliced.end(), forProbe), m_TimeSliced.end());
    ReleaseProbePair(probe);
    probe.pending = false;
    probe.slot = -1;
    m_Probes.erase(std::remove(m_Probes.begin(), m_Probes.end(), &probe), m_Probes.end());
}

int ReflectionProbes::RequestRender(ReflectionProbe& probe, int timeSlicingMode, InstanceID target, bool force)
{
    if (probe.pending && !force)
        return probe.requestFrame;
    // A forced request starts over: the earlier one's steps are dropped with its pair.
    auto forProbe = [&](const ProbeUpdateItem& item) { return item.probe == &probe; };
    m_TimeSliced.erase(std::remove_if(m_TimeSliced.begin(), m_TimeSliced.end(), forProbe), m_TimeSliced.end());
    probe.pending = false;
    ReleaseProbePair(probe);
    probe.targetTexture = target;
    if (Contains(m_Probes, &probe))
    {
        if (timeSlicingMode == kProbeTimeSlicingNone)
        {
            if (probe.mode == kReflectionProbeRealtime)
            {
                const bool queued = std::any_of(m_Immediate.begin(), m_Immediate.end(), [&](const ProbeUpdateItem& item) {
                    return item.probe == &probe && item.step == kProbeStepWholeUpdate;
                });
                if (!queued)
                    m_Immediate.push_back({&probe, kAllFaces, kProbeStepWholeUpdate});
                probe.pending = true;
            }
        }
        else
        {
            if (timeSlicingMode == kProbeTimeSlicingIndividualFaces)
                for (int face = 0; face < 6; ++face)
                    m_TimeSliced.push_back({&probe, 1 << face, kProbeStepRenderFaces});
            else
                m_TimeSliced.push_back({&probe, kAllFaces, kProbeStepRenderFaces});
            m_TimeSliced.push_back({&probe, kAllFaces, kProbeStepFilterFirst});
            m_TimeSliced.push_back({&probe, kAllFaces, kProbeStepFilterLastAndFinish});
            probe.pending = true;
        }
    }
    probe.requestFrame = CurrentFrame();
    return probe.requestFrame;
}

void ReflectionProbes::ScheduleRealtimeProbes()
{
    for (ReflectionProbe* probe : m_Probes)
        if (probe->refreshMode == kProbeRefreshEveryFrame && probe->mode == kReflectionProbeRealtime)
            RequestRender(*probe, probe->timeSlicingMode, 0, false);
}

void ReflectionProbes::RebuildProbeData()
{
    std::vector<int> types(m_Probes.size()), slots(m_Probes.size());
    int cubes = 0, planars = 0;
    for (size_t i = 0; i < m_Probes.size(); ++i)
    {
        types[i] = m_Probes[i]->type;
        cubes += types[i] == kReflectionProbeCube ? 1 : 0;
        planars += types[i] == kReflectionProbePlanar ? 1 : 0;
    }
    if (!m_Probes.empty())
        AssignReflectionProbeSlots(types.data(), int(types.size()), slots.data());
    m_CubeEntries.assign(size_t(cubes), ReflectionProbeCubeEntry());
    m_PlanarEntries.assign(size_t(planars), ReflectionProbePlanarEntry());
    for (size_t i = 0; i < m_Probes.size(); ++i)
        UpdateProbeEntry(*m_Probes[i], slots[i]);
}

void ReflectionProbes::UpdateProbeEntry(ReflectionProbe& probe, int slot)
{
    probe.slot = slot;
    if (slot < 0)
        return;
    Texture* texture = GetProbeTexture(probe);
    if (probe.type == kReflectionProbeCube && size_t(slot) < m_CubeEntries.size())
    {
        ReflectionProbeCubeEntry& entry = m_CubeEntries[size_t(slot)];
        entry.boxCenter = probe.position + probe.boxOffset;
        entry.boxExtents = Vector3f(std::fabs(probe.boxSize.x), std::fabs(probe.boxSize.y), std::fabs(probe.boxSize.z)) * 0.5f;
        entry.position = probe.position;
        entry.boxProjection = probe.boxProjection;
        entry.importance = probe.importance;
    }
    else if (probe.type == kReflectionProbePlanar && size_t(slot) < m_PlanarEntries.size())
        m_PlanarEntries[size_t(slot)].position = probe.position;
    ResetProbeEntryTexture(probe, texture);
    // Without a texture the entry is plain at intensity 1; with one, at the probe's.
    if (texture != nullptr)
    {
        const Vector4f decode = GetProbeTextureDecodeValues(texture, probe.intensity);
        if (probe.type == kReflectionProbeCube && size_t(slot) < m_CubeEntries.size())
            m_CubeEntries[size_t(slot)].hdrDecode = decode;
        else if (probe.type == kReflectionProbePlanar && size_t(slot) < m_PlanarEntries.size())
            m_PlanarEntries[size_t(slot)].hdrDecode = decode;
    }
}

void ReflectionProbes::ResetProbeEntryTexture(ReflectionProbe& probe, Texture* texture)
{
    const int slot = probe.slot;
    if (slot < 0)
        return;
    const Vector4f decode = GetProbeTextureDecodeValues(texture, probe.intensity);
    if (probe.type == kReflectionProbeCube && size_t(slot) < m_CubeEntries.size())
    {
        m_CubeEntries[size_t(slot)].texture = texture != nullptr ? texture->GetTextureID() : GetBlackCubeTextureID();
        m_CubeEntries[size_t(slot)].hdrDecode = decode;
    }
    else if (probe.type == kReflectionProbePlanar && size_t(slot) < m_PlanarEntries.size())
    {
        m_PlanarEntries[size_t(slot)].texture = texture != nullptr ? texture->GetTextureID() : GetBlackTextureID();
        m_PlanarEntries[size_t(slot)].hdrDecode = decode;
    }
}

bool ReflectionProbes::ProcessUpdateQueue()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    m_RealtimeSwitch = quality != nullptr && quality->GetCurrent().realtimeReflectionProbes ? 1 : 0;
    if (m_RealtimeSwitch == 0)
        return false;
    bool finished = false;
    // Steps can queue more steps; run what was there at the start.
    std::vector<ProbeUpdateItem> immediate;
    immediate.swap(m_Immediate);
    for (const ProbeUpdateItem& item : immediate)
        finished |= ExecuteUpdateStep(item) && item.step >= kProbeStepFilterLastAndFinish;
    if (!m_TimeSliced.empty())
    {
        const ProbeUpdateItem item = m_TimeSliced.front();
        m_TimeSliced.pop_front();
        finished |= ExecuteUpdateStep(item) && item.step >= kProbeStepFilterLastAndFinish;
    }
    return finished;
}

bool ReflectionProbes::ExecuteUpdateStep(const ProbeUpdateItem& item)
{
    ReflectionProbe& probe = *item.probe;
    switch (item.step)
    {
    case kProbeStepRenderFaces:
        RenderProbeFaces(probe, item.faceMask);
        return true;
    case kProbeStepFilterFirst:
        return FilterProbe(probe, false);
    case kProbeStepFilterLastAndFinish:
        return FilterProbe(probe, true) && FinishProbe(probe);
    case kProbeStepWholeUpdate:
    {
        RenderSettings* settings = GetRenderSettingsPtr();
        const int bounces = std::max(1, settings != nullptr ? settings->GetReflectionBounces() : 1);
        bool done = true;
        for (int bounce = 0; bounce < bounces && done; ++bounce)
        {
            RenderProbeFaces(probe, kAllFaces);
            done = FilterProbe(probe, false) && FilterProbe(probe, true) && FinishProbe(probe);
        }
        return done;
    }
    default:
        return false;
    }
}

void ReflectionProbes::RenderProbeFaces(ReflectionProbe& probe, int faceMask)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    // With one bounce probes must not see each other's results.
    if (settings == nullptr || settings->GetReflectionBounces() <= 1)
        for (ReflectionProbe* other : m_Probes)
            ResetProbeEntryTexture(*other, nullptr);
    if (probe.texturePair < 0)
        probe.texturePair = AcquireTexturePair(probe);
    Camera* camera = GetProbeCamera();
    RenderTexture* first = probe.texturePair >= 0 ? ResolveRenderTexture(GetTexturePair(probe.texturePair).first) : nullptr;
    if (camera != nullptr && first != nullptr)
        RenderProbe(*camera, first, &probe, faceMask, probe.occlusionCulling);
    RebuildProbeData();
}

bool ReflectionProbes::FilterProbe(ReflectionProbe& probe, bool last)
{
    if (probe.texturePair < 0)
        probe.texturePair = AcquireTexturePair(probe);
    RenderTexture* first = probe.texturePair >= 0 ? ResolveRenderTexture(GetTexturePair(probe.texturePair).first) : nullptr;
    RenderTexture* second = probe.texturePair >= 0 ? ResolveRenderTexture(GetTexturePair(probe.texturePair).second) : nullptr;
    // Planar probes are drawn as rendered.
    if (probe.type != kReflectionProbeCube)
        return first != nullptr;
    const int result = last ? ConvolveCubemap(first, second, kAllFaces, 2, -1, true)
                            : ConvolveCubemap(first, second, kAllFaces, 1, 1, false);
    if (result >= 0)
        return true;
    // The probe keeps its previous texture; finishing it would show an unfiltered cube as done.
    if (!m_ToldFilterShadersMissing)
    {
        m_ToldFilterShadersMissing = true;
        ErrorString("Reflection probe filtering needs the shaders \"Hidden/CubeCopy\" and \"Hidden/CubeBlur\"; "
                    "probes keep their previous textures");
    }
    if (last)
    {
        ReleaseProbePair(probe);
        probe.pending = false;
    }
    return false;
}

bool ReflectionProbes::FinishProbe(ReflectionProbe& probe)
{
    RenderTexture* first = probe.texturePair >= 0 ? ResolveRenderTexture(GetTexturePair(probe.texturePair).first) : nullptr;
    RenderTexture* result = ResolveRenderTexture(probe.targetTexture);
    const bool intoTarget = result != nullptr;
    if (!intoTarget)
    {
        result = ResolveRenderTexture(probe.realtimeTexture);
        if (result == nullptr)
        {
            result = CreateProbeTexture(probe, "Reflection Probe Realtime");
            probe.realtimeTexture = result != nullptr ? result->GetInstanceID() : 0;
        }
    }
    const bool copied = first != nullptr && result != nullptr &&
                        (probe.type != kReflectionProbeCube || BlendCubemap(first, first, 1.0f, result) != 0);
    if (!copied && !m_ToldFilterShadersMissing)
    {
        m_ToldFilterShadersMissing = true;
        ErrorString("Reflection probe filtering needs the shader \"Hidden/CubeBlend\"; probes keep their previous textures");
    }
    if (copied)
    {
        if (intoTarget)
        {
            DestroyObject(probe.realtimeTexture);
            probe.realtimeTexture = 0;
            probe.hasRealtimeResult = false;
        }
        else
            probe.hasRealtimeResult = true;
        probe.requestFrame = CurrentFrame();
    }
    // A finished probe is no longer pending, into a target or not, so a later request renders
    // it again instead of being answered with the old frame.
    probe.pending = false;
    UpdateProbeEntry(probe, probe.slot);
    ReleaseProbePair(probe);
    return copied;
}

int ReflectionProbes::AcquireTexturePair(const ReflectionProbe& probe)
{
    const Hash128 key = ComputeProbeTextureKey(probe);
    for (size_t i = 0; i < m_TexturePairs.size(); ++i)
    {
        ProbeTexturePair& pair = m_TexturePairs[i];
        if (pair.free && SameKey(pair.key, key) && ResolveRenderTexture(pair.first) != nullptr &&
            ResolveRenderTexture(pair.second) != nullptr)
        {
            pair.free = false;
            return int(i);
        }
    }
    RenderTexture* first = CreateProbeTexture(probe, "Reflection Probe");
    RenderTexture* second = CreateProbeTexture(probe, "Reflection Probe");
    if (first == nullptr || second == nullptr)
    {
        DestroyObject(first != nullptr ? first->GetInstanceID() : 0);
        DestroyObject(second != nullptr ? second->GetInstanceID() : 0);
        return -1;
    }
    ProbeTexturePair pair;
    pair.key = key;
    pair.free = false;
    pair.first = first->GetInstanceID();
    pair.second = second->GetInstanceID();
    m_TexturePairs.push_back(pair);
    return int(m_TexturePairs.size() - 1);
}

void ReflectionProbes::ReleaseTexturePair(int index)
{
    if (index >= 0 && size_t(index) < m_TexturePairs.size())
        m_TexturePairs[size_t(index)].free = true;
}

void ReflectionProbes::ReleaseProbePair(ReflectionProbe& probe)
{
    ReleaseTexturePair(probe.texturePair);
    probe.texturePair = -1;
}

Camera* ReflectionProbes::GetProbeCamera()
{
    if (Object* object = m_ProbeCameraObject != 0 ? PPtr<Object>(m_ProbeCameraObject).Get() : nullptr)
    {
        Orvex::GameObject& gameObject = static_cast<Orvex::GameObject&>(*object);
        return static_cast<Camera*>(gameObject.GetComponentByClassID(Camera::kClassID));
    }
    Camera* camera = CreateProbeCamera();
    m_ProbeCameraObject = camera != nullptr ? camera->GetGameObject().GetInstanceID() : 0;
    return camera;
}

void CreateReflectionProbes()
{
    if (gReflectionProbes == nullptr)
        gReflectionProbes = ORVEX_NEW(ReflectionProbes, kMemRenderer)();
}

void DestroyReflectionProbes()
{
    ORVEX_DELETE(gReflectionProbes, kMemRenderer);
    gReflectionProbes = nullptr;
}

ReflectionProbes& GetReflectionProbes()
{
    return *gReflectionProbes;
}

ReflectionProbes* GetReflectionProbesPtr()
{
    return gReflectionProbes;
}

void BeginReflectionProbeRender()
{
    ++gProbeRenders;
}

void EndReflectionProbeRender()
{
    if (gProbeRenders > 0)
        --gProbeRenders;
}

bool IsRenderingReflectionProbe()
{
    return gProbeRenders > 0;
}
