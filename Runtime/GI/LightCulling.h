#pragma once
// A camera's light search: the usable lights of the light manager split into directional and
// local (spot and point) lights, the directional records with the main light first, the
// frustum test and screen rectangles of local lights on worker jobs (at least 16 lights a
// job), and the local records in their on-screen and off-screen groups.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

class Light;
class LightManager;
struct CulledLightList;
struct Plane;

// What light culling needs of the camera.
struct LightCullingCamera
{
    Vector3f position;
    Vector3f forward;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 0.0f;
    Matrix4x4f worldToClip = Matrix4x4f::identity;
    const Plane* planes = nullptr;
    int planeCount = 0;
};

// The light search's working data for one camera. Local lights keep their list order in
// every array.
struct LightCullingData
{
    explicit LightCullingData(MemoryLabel label);
    dynamic_array<Light*> directional;
    dynamic_array<Light*> local;
    dynamic_array<float> spheres;      // 4 per local light: centre, radius
    dynamic_array<uint8_t> shadowFlags; // per local light
    // Filled by the culling jobs.
    dynamic_array<float> rects;         // 4 per local light: x, y, width, height
    dynamic_array<uint8_t> rectValid;   // per local light
    dynamic_array<int32_t> visible;     // local light indices
    dynamic_array<int32_t> offscreen;   // local light indices
    dynamic_array<float> offscreenFades;
};

// Sorts the manager's usable lights (ShouldRenderLight) into the directional and local lists;
// a usable light of another type is reported as "Unsupported light type" and skipped.
void CullLights(const LightManager& manager, uint32_t cullingMask, LightCullingData& data);
// Directional records, the main light first; sets the main-light and shadowed-directional flags.
void AddDirectionalCulledLights(Light* const* lights, int count, CulledLightList& out);
// The frustum test and screen rectangles of the local lights, on the job queue when there is one.
void CullLocalLights(const LightCullingCamera& camera, LightCullingData& data);
// The light's volume projected: x, y, width, height as viewport fractions; false when empty.
bool CalculateLightScreenRect(const Light& light, const LightCullingCamera& camera, float rect[4]);
// On-screen spot and point records, then off-screen spot and point records.
void AddCulledLocalLights(const LightCullingCamera& camera, LightCullingData& data, CulledLightList& out);
