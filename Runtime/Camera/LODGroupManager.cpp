#include "Runtime/Camera/LODGroupManager.h"
#include <bit>
#include <cmath>
#include <cstring>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/HandleAllocator.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
constexpr double kMinimumRecomputeInterval = 0.001;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

LODClockFunction gClock = nullptr;
HandleAllocator* gManagerHandles = nullptr;
// Live managers by index, so that a camera's list has one slot per index in use.
dynamic_array<LODGroupManager*>* gManagers = nullptr;
LODGroupManager* gGlobalManager = nullptr;
bool gCreatingGlobalManager = false;

double ReadClock()
{
    return gClock != nullptr ? gClock() : GetTimeSinceStartup();
}

void CreateManagerRegistry(void*)
{
    if (gManagerHandles == nullptr)
        gManagerHandles = ORVEX_NEW(HandleAllocator, kMemRenderer)(kMemDynamicArray);
    if (gManagers == nullptr)
        gManagers = ORVEX_NEW(dynamic_array<LODGroupManager*>, kMemRenderer)(kMemRenderer);
}

void DestroyManagerRegistry(void*)
{
    CleanupGlobalLODGroupManager();
    ORVEX_DELETE(gManagers, kMemRenderer);
    gManagers = nullptr;
    ORVEX_DELETE(gManagerHandles, kMemRenderer);
    gManagerHandles = nullptr;
}

const StaticInitCleanupRegistration gManagerRegistryRegistration(CreateManagerRegistry, DestroyManagerRegistry, 0);

uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

bool IsAnimatedFade(uint32_t bits)
{
    return bits == kLODFadeAnimated || bits == kLODFadeAnimatedBothWays;
}

bool IsCrossFadeWidth(float value)
{
    return value > 0.0f;
}

int ClampedLevelCount(const LODGroupRecord& group)
{
    return group.levelCount < 0 ? 0 : group.levelCount > kMaximumLODLevels ? kMaximumLODLevels : group.levelCount;
}

// Beyond the last level: nothing is drawn, faded out over time when the last level animates.
void SelectPastLastLevel(const LODGroupRecord& group, int levelCount, float fadeStep, uint8_t& mask, float& fade)
{
    if (levelCount <= 0)
    {
        mask = 1;
        fade = 0.0f;
        return;
    }
    const uint32_t past = 1u << levelCount;
    const uint32_t last = past >> 1;
    const uint32_t both = past | last;
    // With eight levels the bit past the last is not in a mask byte: the fade-out could never
    // finish, so the group just stops drawing (a mask of 0).
    if (past <= 0xFFu && IsAnimatedFade(FloatBits(group.fadeParameters[levelCount - 1])) && fadeStep > 0.0f)
    {
        if (mask == uint8_t(last))
        {
            mask = uint8_t(both);
            fade = 1.0f;
            return;
        }
        if (mask == uint8_t(both))
        {
            fade -= fadeStep;
            if (fade <= 0.0f)
            {
                mask = uint8_t(past);
                fade = 0.0f;
            }
            return;
        }
    }
    mask = uint8_t(past);
    fade = 0.0f;
}

// Level i was chosen at effective distance (or view size) d; previous is where its band starts.
void SelectChosenLevel(const LODGroupRecord& group, int level, float d, float previous, float fadeStep,
                       uint8_t& mask, float& fade)
{
    const uint32_t bit = 1u << level;
    const float threshold = group.thresholds[level];
    const float parameter = group.fadeParameters[level];
    const uint32_t bits = FloatBits(parameter);
    if (IsCrossFadeWidth(parameter))
    {
        if (threshold - d < parameter)
        {
            mask = uint8_t(bit | bit << 1);
            fade = (threshold - d) / parameter;
        }
        else
        {
            mask = uint8_t(bit);
            fade = 0.0f;
        }
        return;
    }
    if (bits == kLODFadeBand)
    {
        mask = uint8_t(bit);
        const float span = threshold - previous;
        fade = span != 0.0f ? (d - previous) / span : 0.0f;
        return;
    }
    if (IsAnimatedFade(bits) && AnimateLODCrossFade(bits, bit, fadeStep, mask, fade))
        return;
    mask = uint8_t(bit);
    fade = 0.0f;
}

void RegisterManager(LODGroupManager* manager, int index)
{
    CreateManagerRegistry(nullptr);
    if (index < 0)
        return;
    if (gManagers->size() <= size_t(index))
        gManagers->resize(size_t(index) + 1, nullptr);
    (*gManagers)[size_t(index)] = manager;
}

void UnregisterManager(int index)
{
    if (gManagers == nullptr || index < 0 || size_t(index) >= gManagers->size())
        return;
    (*gManagers)[size_t(index)] = nullptr;
    while (!gManagers->empty() && gManagers->back() == nullptr)
        gManagers->pop_back();
}
} // namespace

float LODFadeParameterFromBits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

void SetLODClock(LODClockFunction clock)
{
    gClock = clock;
}

LODGroupManager::LODGroupManager()
    : m_ManagerIndex(-1), m_Groups(kMemRenderer), m_LODBias(1.0f), m_MaximumLODLevel(0), m_CameraStateTimeout(0.5f),
      m_CameraStates(kMemRenderer)
{
    // The global manager takes index 0: it exists before any other.
    if (gGlobalManager == nullptr && !gCreatingGlobalManager)
        GetGlobalLODGroupManager();
    CreateManagerRegistry(nullptr);
    const uint32_t index = gManagerHandles->AllocateIndex();
    m_ManagerIndex = index != 0 ? int32_t(index) - 1 : -1;
    RegisterManager(this, m_ManagerIndex);
    // Record 0 is reserved and never evaluated.
    m_Groups.push_back(LODGroupRecord());
}

LODGroupManager::~LODGroupManager()
{
    for (LODCameraState* state : m_CameraStates)
        ORVEX_DELETE(state, kMemRenderer);
    UnregisterManager(m_ManagerIndex);
    if (gManagerHandles != nullptr && m_ManagerIndex >= 0)
        gManagerHandles->Free(uint32_t(m_ManagerIndex) + 1);
}

int LODGroupManager::AddLODGroup(const LODGroupRecord& record)
{
    m_Groups.push_back(record);
    return GetLODGroupCount() - 1;
}

void LODGroupManager::SetMaximumLODLevel(int level)
{
    m_MaximumLODLevel = level < 0 ? 0 : level >= kMaximumLODLevels ? kMaximumLODLevels - 1 : level;
}

void LODGroupManager::UpdateCamera(LODDataEntry& entry, const SceneCullingParameters& parameters,
                                   const Camera& camera, float deltaTime)
{
    LODCameraState* state = nullptr;
    for (LODCameraState* candidate : m_CameraStates)
    {
        if (candidate->camera == &camera)
        {
            state = candidate;
            break;
        }
    }
    const bool created = state == nullptr;
    if (created)
    {
        state = ORVEX_NEW(LODCameraState, kMemRenderer)();
        state->camera = &camera;
        state->masks.resize(m_Groups.size(), 0);
        state->fades.resize(m_Groups.size(), 0.0f);
        m_CameraStates.push_back(state);
    }
    entry.masks = state->masks.data();
    entry.fades = state->fades.data();
    entry.groupCount = int32_t(state->masks.size());
    const double now = ReadClock();
    // A new state is chosen on its first cull, also within the first millisecond of the run:
    // its empty masks would draw no level of any group.
    if (created || now - state->lastUpdateTime > kMinimumRecomputeInterval)
    {
        state->lastUpdateTime = now;
        // The state keeps the group count it was made with.
        ComputeLODsForGroups(parameters, deltaTime, state->masks.data(), state->fades.data(),
                             int(state->masks.size()));
    }
}

void LODGroupManager::RemoveCamera(const Camera& camera)
{
    for (size_t i = 0; i < m_CameraStates.size(); ++i)
    {
        if (m_CameraStates[i]->camera != &camera)
            continue;
        ORVEX_DELETE(m_CameraStates[i], kMemRenderer);
        m_CameraStates[i] = m_CameraStates.back();
        m_CameraStates.pop_back();
        return;
    }
}

void LODGroupManager::ExpireCameraStates()
{
    const double now = ReadClock();
    for (size_t i = 0; i < m_CameraStates.size();)
    {
        if (now - m_CameraStates[i]->lastUpdateTime > double(m_CameraStateTimeout))
        {
            ORVEX_DELETE(m_CameraStates[i], kMemRenderer);
            m_CameraStates[i] = m_CameraStates.back();
            m_CameraStates.pop_back();
        }
        else
            ++i;
    }
}

void LODGroupManager::ComputeLODs(const SceneCullingParameters& parameters, float deltaTime, uint8_t* masks,
                                  float* fades) const
{
    ComputeLODsForGroups(parameters, deltaTime, masks, fades, GetLODGroupCount());
}

void LODGroupManager::ComputeLODsForGroups(const SceneCullingParameters& parameters, float deltaTime,
                                           uint8_t* masks, float* fades, int groupCount) const
{
    if (groupCount <= 0)
        return;
    if (groupCount > GetLODGroupCount())
        groupCount = GetLODGroupCount();
    float viewSize = parameters.isOrthographic != 0
                         ? 2.0f * parameters.orthographicSize
                         : 2.0f * std::tan(parameters.fieldOfView * kDegreesToRadians * 0.5f);
    viewSize /= m_LODBias;
    const float fadeStep = deltaTime / m_CameraStateTimeout;
    fades[0] = 0.0f;
    const uint32_t startBit = 1u << m_MaximumLODLevel;
    for (size_t i = 1; i < size_t(groupCount); ++i)
    {
        const LODGroupRecord& group = m_Groups[i];
        if (parameters.isOrthographic != 0)
            SelectLODOrthographic(group, m_MaximumLODLevel, startBit, viewSize, fadeStep, masks[i], fades[i]);
        else
            SelectLODPerspective(group, parameters.lodPosition, m_MaximumLODLevel, startBit, viewSize * viewSize,
                                 fadeStep, masks[i], fades[i]);
    }
}

void SelectLODPerspective(const LODGroupRecord& group, const float cameraPosition[3], int maximumLevel,
                          uint32_t /*startBit*/, float viewSizeSqr, float fadeStep, uint8_t& mask, float& fade)
{
    if (group.forcedMask != 0)
    {
        mask = uint8_t(group.forcedMask);
        fade = 0.0f;
        return;
    }
    const float dx = group.referencePoint[0] - cameraPosition[0];
    const float dy = group.referencePoint[1] - cameraPosition[1];
    const float dz = group.referencePoint[2] - cameraPosition[2];
    const float x = (dx * dx + dy * dy + dz * dz) * viewSizeSqr;
    const int levelCount = ClampedLevelCount(group);
    if (x > group.maxDistanceSqr)
    {
        SelectPastLastLevel(group, levelCount, fadeStep, mask, fade);
        return;
    }
    for (int i = maximumLevel < 0 ? 0 : maximumLevel; i < levelCount; ++i)
    {
        const float threshold = group.thresholds[i];
        if (x < threshold * threshold)
        {
            const float previous = i > 0 ? group.thresholds[i - 1] : group.lod0BandStart;
            SelectChosenLevel(group, i, std::sqrt(x), previous, fadeStep, mask, fade);
            return;
        }
    }
    mask = 0;
    fade = 0.0f;
}

void SelectLODOrthographic(const LODGroupRecord& group, int maximumLevel, uint32_t /*startBit*/, float viewSize,
                           float fadeStep, uint8_t& mask, float& fade)
{
    if (group.forcedMask != 0)
    {
        mask = uint8_t(group.forcedMask);
        fade = 0.0f;
        return;
    }
    const int levelCount = ClampedLevelCount(group);
    for (int i = maximumLevel < 0 ? 0 : maximumLevel; i < levelCount; ++i)
    {
        if (group.thresholds[i] > viewSize)
        {
            const float previous = i > 0 ? group.thresholds[i - 1] : 0.0f;
            SelectChosenLevel(group, i, viewSize, previous, fadeStep, mask, fade);
            return;
        }
    }
    SelectPastLastLevel(group, levelCount, fadeStep, mask, fade);
}

bool AnimateLODCrossFade(uint32_t fadeParameterBits, uint32_t bit, float fadeStep, uint8_t& mask, float& fade)
{
    if (fadeStep <= 0.0f)
        return false;
    const uint32_t finer = bit >> 1;
    const uint32_t coarser = bit << 1;
    // Level 0 has no finer neighbour to fade from.
    if (fadeParameterBits == kLODFadeAnimatedBothWays && finer != 0)
    {
        if (mask == uint8_t(finer))
        {
            mask = uint8_t(bit | finer);
            fade = 1.0f;
            return true;
        }
        if (mask == uint8_t(bit | finer))
        {
            fade -= fadeStep;
            if (fade <= 0.0f)
            {
                mask = uint8_t(bit);
                fade = 0.0f;
            }
            return true;
        }
    }
    // Level 7 has no coarser level in a mask byte to fade from.
    if (coarser > 0xFFu)
        return false;
    if (mask == uint8_t(coarser))
    {
        mask = uint8_t(bit | coarser);
        fade = 0.0f;
        return true;
    }
    if (mask == uint8_t(bit | coarser))
    {
        fade += fadeStep;
        if (fade >= 1.0f)
        {
            mask = uint8_t(bit);
            fade = 0.0f;
        }
        return true;
    }
    return false;
}

float GetLODFade(int groupIndex, uint32_t rendererMask, const uint8_t* masks, const float* fades)
{
    if (rendererMask == 0 || masks == nullptr || fades == nullptr || groupIndex < 0)
        return 0.0f;
    const uint32_t mask = masks[groupIndex];
    if (std::popcount(mask) == 1)
    {
        const float f = fades[groupIndex];
        // Band fades reach renderers as negative values.
        return f < 0.0f ? 0.0f : -f;
    }
    if ((mask & rendererMask) == mask)
        return 0.0f;
    // The finer of the two highest levels drawn is the reference.
    const uint32_t top = 1u << (31 - std::countl_zero(mask));
    const uint32_t rest = mask & ~top;
    const uint32_t finer = rest != 0 ? 1u << (31 - std::countl_zero(rest)) : top;
    float f = fades[groupIndex];
    if ((rendererMask & finer) == 0)
        f = 1.0f - f;
    if (f <= 0.5f)
        return f < 0.0001f ? 0.0001f : f > 0.4999f ? 0.4999f : f;
    return f < 0.5001f ? 0.5001f : f > 0.9999f ? 0.9999f : f;
}

uint32_t GetRendererLODMask(const LODRendererList* levels, int levelCount, int groupIndex,
                            const BaseRenderer& renderer, int& indexOut)
{
    uint32_t mask = 0;
    for (int level = 0; level < levelCount && level < 32; ++level)
    {
        for (int32_t i = 0; i < levels[level].count; ++i)
        {
            if (levels[level].renderers[i] == &renderer)
            {
                mask |= 1u << level;
                break;
            }
        }
    }
    indexOut = groupIndex;
    return mask;
}

void RemoveRendererFromLODList(dynamic_array<BaseRenderer*>& list, const BaseRenderer& renderer)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] != &renderer)
            continue;
        list[i] = list.back();
        list.pop_back();
        return;
    }
}

LODGroupManager& GetGlobalLODGroupManager()
{
    if (gGlobalManager == nullptr)
    {
        gCreatingGlobalManager = true;
        gGlobalManager = ORVEX_NEW(LODGroupManager, kMemRenderer)();
        gCreatingGlobalManager = false;
    }
    return *gGlobalManager;
}

void CleanupGlobalLODGroupManager()
{
    ORVEX_DELETE(gGlobalManager, kMemRenderer);
    gGlobalManager = nullptr;
}

void GetLODGroupManagersForCamera(const Camera&, dynamic_array<LODGroupManager*>& list, bool globalOnly)
{
    LODGroupManager& global = GetGlobalLODGroupManager();
    const size_t count = gManagers != nullptr && !gManagers->empty() ? gManagers->size() : 1;
    list.resize_uninitialized(0);
    list.resize(count, nullptr);
    list[0] = &global;
    // Further managers come from the culling module; none is registered on this system.
    (void)globalOnly;
    (void)GetCullingModuleInterface();
}
