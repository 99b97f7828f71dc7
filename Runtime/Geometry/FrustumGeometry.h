#pragma once
// Frustum corners and slices, their bounding spheres, and the spot light's pyramid. Corners are in
// the order of the clip cube's (x, y, z): 0 (-1,-1,-1), 1 (1,-1,-1), 2 (1,1,-1), 3 (-1,1,-1), then
// the same four at z = 1; corner i + 4 lies behind corner i.
class Matrix4x4f;
struct Vector3f;

// Corners with |w| <= 1e-7 become the origin.
void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f corners[8]);
// The slice between two fractions of the depth; fractions outside [0, 1] extrapolate.
void GetFrustumPortion(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f portion[8]);
void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);
// Four coplanar points give a non-finite sphere.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);
// k: the cotangent of half the spot angle. Apex first, then the far square's four corners.
void CalculateSpotLightPyramidPoints(float range, float k, const Matrix4x4f& lightToWorld, Vector3f points[5]);
