#pragma once
// Level of detail per camera: which of a group's levels is drawn and how two neighbouring levels
// blend while the choice changes. A manager keeps the groups (records their owners fill), the
// quality settings' bias and finest level, and one mask byte and fade value per group and camera.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class BaseRenderer;
class Camera;
struct SceneCullingParameters;

enum
{
    kMaximumLODLevels = 8
};

// Filled by the group's owner; the selection reads this layout.
struct LODGroupRecord
{
    float referencePoint[3] = {0.0f, 0.0f, 0.0f}; // world space
    float lod0BandStart = 0.0f;                   // band fade of level 0 (perspective)
    float maxDistanceSqr = 0.0f;                  // past this the group is beyond its last level
    int32_t levelCount = 0;                       // at most kMaximumLODLevels
    float thresholds[kMaximumLODLevels] = {};     // level i is used below thresholds[i]
    float fadeParameters[kMaximumLODLevels] = {}; // encoding: see the fade parameter values below
    int32_t reserved = 0;
    int32_t forcedMask = 0; // non-zero: the group's mask, no selection
};
static_assert(offsetof(LODGroupRecord, levelCount) == 20, "LOD group record layout");
static_assert(offsetof(LODGroupRecord, thresholds) == 24, "LOD group record layout");
static_assert(offsetof(LODGroupRecord, fadeParameters) == 56, "LOD group record layout");
static_assert(offsetof(LODGroupRecord, forcedMask) == 92, "LOD group record layout");

// Bit patterns of a fade parameter that are not a cross-fade width (a positive value).
enum : uint32_t
{
    kLODFadeBand = 0x80000000u,                // -0.0
    kLODFadeAnimated = 0x80000001u,            // time-animated cross-fade to finer levels
    kLODFadeAnimatedBothWays = 0x80000003u,    // also animates the change to a coarser level
};
float LODFadeParameterFromBits(uint32_t bits);

// One camera's selection in one manager.
struct LODCameraState
{
    const Camera* camera = nullptr;
    double lastUpdateTime = 0.0;
    dynamic_array<uint8_t> masks;
    dynamic_array<float> fades;
};

// What a cull reads of one manager's state for its camera.
struct LODDataEntry
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    int32_t groupCount = 0;
};

typedef double (*LODClockFunction)();
// The clock camera states are stamped with; null restores the time since start-up.
void SetLODClock(LODClockFunction clock);

class LODGroupManager
{
public:
    LODGroupManager();
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    int GetManagerIndex() const { return m_ManagerIndex; }

    // The new group's index (never 0: record 0 is reserved). Add groups before cameras cull.
    int AddLODGroup(const LODGroupRecord& record);
    LODGroupRecord& GetLODGroup(int index) { return m_Groups[size_t(index)]; }
    // Including the reserved record 0.
    int GetLODGroupCount() const { return int(m_Groups.size()); }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level);
    float GetCameraStateTimeout() const { return m_CameraStateTimeout; }

    // Fills entry with the camera's state, recomputed unless it was within the last millisecond.
    void UpdateCamera(LODDataEntry& entry, const SceneCullingParameters& parameters, const Camera& camera,
                      float deltaTime);
    void RemoveCamera(const Camera& camera);
    // Drops the states of cameras that have not culled for longer than the timeout.
    void ExpireCameraStates();
    int GetCameraStateCount() const { return int(m_CameraStates.size()); }

    void ComputeLODs(const SceneCullingParameters& parameters, float deltaTime, uint8_t* masks, float* fades) const;

private:
    void ComputeLODsForGroups(const SceneCullingParameters& parameters, float deltaTime, uint8_t* masks,
                              float* fades, int groupCount) const;

    int32_t m_ManagerIndex;
    dynamic_array<LODGroupRecord> m_Groups;
    float m_LODBias;
    int32_t m_MaximumLODLevel;
    float m_CameraStateTimeout;
    dynamic_array<LODCameraState*> m_CameraStates;
};

// The selection of one group. viewSizeSqr is the squared view size the camera sees at distance 1.
void SelectLODPerspective(const LODGroupRecord& group, const float cameraPosition[3], int maximumLevel,
                          uint32_t startBit, float viewSizeSqr, float fadeStep, uint8_t& mask, float& fade);
void SelectLODOrthographic(const LODGroupRecord& group, int maximumLevel, uint32_t startBit, float viewSize,
                           float fadeStep, uint8_t& mask, float& fade);
// Whether the time-animated cross-fade took the group.
bool AnimateLODCrossFade(uint32_t fadeParameterBits, uint32_t bit, float fadeStep, uint8_t& mask, float& fade);

// The fade value of a renderer with LOD mask rendererMask in group groupIndex.
float GetLODFade(int groupIndex, uint32_t rendererMask, const uint8_t* masks, const float* fades);

// The levels (bit i, i below 32) whose renderer list holds the renderer; index out = groupIndex.
struct LODRendererList
{
    BaseRenderer** renderers = nullptr;
    int32_t count = 0;
};
uint32_t GetRendererLODMask(const LODRendererList* levels, int levelCount, int groupIndex,
                            const BaseRenderer& renderer, int& indexOut);
// Removes the first occurrence, the last entry taking its place.
void RemoveRendererFromLODList(dynamic_array<BaseRenderer*>& list, const BaseRenderer& renderer);

// The manager the quality settings tune; made on first use.
LODGroupManager& GetGlobalLODGroupManager();
void CleanupGlobalLODGroupManager();
// list[i] is the manager of index i for this camera (the global one at 0; further ones from the
// culling module unless globalOnly), null where none applies.
void GetLODGroupManagersForCamera(const Camera& camera, dynamic_array<LODGroupManager*>& list, bool globalOnly);
