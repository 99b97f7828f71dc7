#pragma once
// Everything one cull of one camera finds, kept for exactly one cull-and-render: the culling
// inputs, the visible indices per renderer list, the visible nodes, the lights of the view and
// the fences of the jobs that still write into it. Its destructor waits for all of them.
#include <cstdint>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobFence.h"
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GI/CulledLight.h"

class Light;
class Shader;
struct ShadowCullingData;

enum
{
    kMaxCullingPlanes = 10,
    kOptimizedPlaneGroups = 3, // 12 planes, four at a time
    kCullingLayerCount = 32,
};

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

// Runs in every culling job after the built-in tests; may shorten list.
typedef void (*CustomCullCallback)(const SceneNode* nodes, const AABB* bounds, IndexList& list, void* userData);

struct SceneCullingParameters
{
    // Filled by the camera.
    uint8_t isOrthographic = 0;
    float lodPosition[3] = {0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f; // degrees
    float orthographicSize = 0.0f;
    int32_t cameraPixelHeight = 0;
    // In the order of ExtractProjectionPlanes; plane 5 is the far plane.
    Plane cullingPlanes[kMaxCullingPlanes];
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    float layerCullDistances[kCullingLayerCount] = {};
    int32_t layerCullMode = kLayerCullNone;
    // cullingPlanes four at a time, rebuilt by SetCullingPlanes.
    PackedPlanes4 optimizedPlanes[kOptimizedPlaneGroups];
    Matrix4x4f worldToClipMatrix = Matrix4x4f::identity;
    float position[3] = {0.0f, 0.0f, 0.0f};
    // What light culling needs beyond the planes, the position and the matrix.
    struct LightCullingView
    {
        float forward[3] = {0.0f, 0.0f, 1.0f};
        float nearClip = 0.3f;
        float farClip = 1000.0f;
        float shadowDistance = 0.0f;
    } lightCulling;

    RendererCullData renderers[kCullListCount];
    // Per LOD group manager, the camera's LOD state (a node's lodManagerIndex indexes it).
    const LODDataEntry* lodData = nullptr;
    int32_t lodDataCount = 0;
    uint8_t lightmapFlag = 0;
    uint8_t cullLights = 0;
    int32_t renderingPath = 1; // 0 vertex-lit, 1 forward, 2 deferred lighting, 3 deferred shading
    IndexList* visibleIndices = nullptr;
    const void* occlusionData = nullptr;
    const void* sceneOcclusionState = nullptr;
    int32_t requestWord0 = 0;
    int32_t requestWord1 = 0;
    CustomCullCallback customCullCallback = nullptr;
    void* customCullUserData = nullptr;
};

// Copies count planes (at most kMaxCullingPlanes) and rebuilds the four-at-a-time groups.
void SetCullingPlanes(SceneCullingParameters& parameters, const Plane* planes, int count);

struct VisibleNode
{
    RendererTransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    uint8_t litByOffscreenLight = 0;
};

// One shadow-casting active light; the shadow stage fills the rest.
struct ShadowedLightEntry
{
    int32_t lightIndex = 0;
    IndexList casterLists[kCullListCount];
    JobFence jobFence;
    void* occlusionQuery = nullptr;
};

// Light culling's working record of one light.
struct LightCullRecord
{
    float sphere[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct PerObjectLight
{
    int32_t lightIndex = 0;
    float importance = 0.0f;
};

struct CameraCullingResults
{
    CameraCullingResults();
    ~CameraCullingResults();
    CameraCullingResults(const CameraCullingResults&) = delete;
    CameraCullingResults& operator=(const CameraCullingResults&) = delete;

    // Waits for every job that may still write into the record.
    void SyncJobs();
    // Sizes the visible lists for the renderer lists already in sceneCullingParameters.
    void InitVisibility(const void* occlusionData);

    JobFence occlusionJobFence;
    // The renderer-list culling jobs, all lists as one fence.
    JobFenceListHolder cullingJobs;
    IndexList visibleIndices[kCullListCount];
    uint8_t useOcclusionCulling;
    void* occlusionVisibility;
    JobFence gatherJobFence;
    dynamic_array<VisibleNode> visibleNodes;
    dynamic_array<BaseRenderer*> willRenderObjectRenderers;
    CulledLightList activeLights;
    dynamic_array<LightCullRecord> lightCullRecords;
    JobFence perObjectLightFence;
    dynamic_array<PerObjectLight> perObjectLights;
    dynamic_array<int32_t> perObjectLightOffsets;
    dynamic_array<ShadowedLightEntry> shadowedLights;
    SceneCullingParameters sceneCullingParameters;
    dynamic_array<LODDataEntry> lodData;
    dynamic_array<SceneNode> moduleRendererNodes;
    dynamic_array<AABB> moduleRendererBounds;
    ShadowCullingData* shadowCullingData; // owned, TempJob
    JobFence shadowCasterFence;
    dynamic_array<int32_t> shadowCasterLists0;
    dynamic_array<int32_t> shadowCasterLists1;
    Shader* replacementShader;
    int32_t replacementTag;
    uint8_t isValid;
};

// TempJob storage, alignment 16; freed explicitly, never by a destructor.
void AllocateIndexList(IndexList& list, int capacity);
void FreeIndexList(IndexList& list);
void FreeIndexLists(IndexList lists[kCullListCount]);
// Capacity of lists[i] = count of renderers[i]; counts 0.
void AllocateVisibleIndexLists(IndexList lists[kCullListCount], const RendererCullData renderers[kCullListCount]);
