#pragma once
// What the shadow stages need of a culled camera, kept so that they never touch the camera
// again, and the scheduling of each shadowed light's caster culling on job-queue workers.
#include <cstdint>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Geometry/Plane.h"

class Camera;
class Light;
class Shader;
struct CameraCullingResults;
struct CulledLight;
struct SceneCullingParameters;
struct ShadowedLightEntry;

struct ShadowCullingData
{
    const Camera* camera = nullptr;
    Matrix4x4f cameraClipToWorld;
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f eyePosition;
    Vector3f viewDirection;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float baseFarDistance = 0.0f;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f cullSphereCenter;
    float cullSphereRadius = 0.0f;
    float cullSphereSqrRadius = 0.0f;
    bool useSphereCulling = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float farPlaneScale = 0.0f;
    const SceneCullingParameters* sceneCullingParameters = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
};

// Fills data from the camera. The caller presets the replacement fields (null and -1) or
// passes the cull's own pair.
void SetupShadowCullingData(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                            int32_t replacementTag, const SceneCullingParameters* parameters,
                            ShadowCullingData& data);

// 0.4 for an orthographic camera, else 0.4 x (1 - fov / 180) kept within [0, 0.4].
float GetShadowSphereFraction(const Camera& camera);
// False, outputs untouched, when the quality level uses the close fit (projection 0).
bool CalculateShadowCullingSphere(const Camera& camera, Vector3f& center, float& radius);
// (centre, 1 when the sphere is used else 0); both distances the camera's shadow distance, the
// fade distance shortened to the sphere's radius when it is used.
bool GetShadowFadeCenterAndType(const Camera& camera, Vector4f& centerAndType, float& shadowDistance,
                                float& fadeDistance);
// (1 - strength, far / d, 1 / (0.2 d), (0.2 d - f) / (0.2 d)); with f <= 0 no fade: (1 - strength, +inf, 0, 1).
void CalculateLightShadowFade(const Camera& camera, float strength, float shadowDistance, float fadeDistance,
                              Vector4f& out);

// Allocates results' record (TempJob; the results free it) and fills it from the camera.
ShadowCullingData* CreateShadowCullingData(const Camera& camera, CameraCullingResults& results);

// What caster culling needs of a light, taken on the main thread so that the jobs read no
// component. Types: 0 spot, 1 directional, 2 point, 3 area.
struct ShadowCasterLight
{
    int32_t type = 1;
    uint32_t cullingMask = ~0u;
    // Directional: the light's forward direction; otherwise its position.
    Vector3f lightVector;
    // Spot: cotangent of half the spot angle, range and the light's world-to-local matrix
    // without scale. Point: the bounding sphere (centre, radius).
    float spotCotangent = 1.0f;
    float range = 10.0f;
    Matrix4x4f worldToLocalNoScale = Matrix4x4f::identity;
    float sphere[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The light's lightmapped flag and a lightmapping mode of 1: its baked casters are skipped
    // when the cull asks for lightmapped tests.
    bool bakedShadows = false;
};

// The light's values as caster culling reads them; culled supplies the point light's sphere.
ShadowCasterLight MakeShadowCasterLight(const Light& light, const CulledLight& culled);

// Fills the entry's five caster lists on workers (entry.jobFence completes when all are done;
// without a job queue the work is done at once). lights[i] goes with entries[i]. A light whose
// renderer lists are all empty gets no jobs.
void ScheduleShadowCasterCullingRange(int first, int end, const ShadowCasterLight* lights,
                                      ShadowedLightEntry* entries, CameraCullingResults& results);
// After the light search: the camera's record and the caster culling of every shadowed light
// of results (directional lights first). Nothing without a shadowed light.
void ScheduleShadowCasterCullingForCamera(const Camera& camera, CameraCullingResults& results);

// The directional lights' variant; without an occlusion module the same plain jobs run.
void ScheduleShadowCasterCulling(int count, const ShadowCasterLight* lights, ShadowedLightEntry* entries,
                                 CameraCullingResults& results);
