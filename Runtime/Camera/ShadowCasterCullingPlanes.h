#pragma once
// The convex region that holds every point whose shadow can fall into a slice of the camera
// frustum, as seen from one light: the frustum planes facing the light and planes through the
// frustum's silhouette edges.
#include <cstdint>
#include "Runtime/Geometry/Plane.h"

class Matrix4x4f;
struct Vector3f;

enum
{
    kMaxShadowCasterCullingPlanes = 10
};

struct ShadowCasterCullingPlanes
{
    Plane planes[kMaxShadowCasterCullingPlanes];
    int32_t count = 0;
};

// frustum: left, right, bottom, top, near, far. lightType 1 is directional (lightVector its
// direction); any other type has a position (lightVector). excluded[i] keeps plane i itself out
// and, for the near and far planes, their edges. Stops at kMaxShadowCasterCullingPlanes.
void CalculateShadowCasterCullingPlanes(bool orthographic, const Plane frustum[6], const Matrix4x4f& clipToWorld,
                                        const Vector3f& eye, float nearFraction, float farFraction, int lightType,
                                        const Vector3f& lightVector, ShadowCasterCullingPlanes& out,
                                        const uint8_t excluded[6]);

// The plane through the edge shared by planes p and q, whose ends plane r fixes; 1 when one was
// written.
int CalculateEdgeCullingPlane(bool orthographic, const Plane frustum[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eye, float nearFraction, float farFraction, int p, int q, int r,
                              int lightType, const Vector3f& lightVector, Plane& out);
