#pragma once
// Clipping of polygons by planes, as used for light scissoring and shadow-caster culling.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Matrix4x4f;
struct MinMaxAABB;
struct Plane;
struct Vector3f;

// One polygon against one plane (inside: normal·v + d >= 0). out needs room for 3 * count / 2 + 1
// vertices. New vertices on the plane are also appended to intersections (the caller owns
// intersectionCount; appending stops at 255). False, with outCount 0, when nothing is left or the
// result would exceed 255 vertices.
bool ClipPolygonByPlane(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount, Vector3f* out,
                        uint8_t& intersectionCount, Vector3f* intersections);

// The clip-space bounds of a polygon soup (counts: vertices per polygon) after clipping by
// clipPlane, absorbed into bounds, whose x and y are then limited to [-1, 1]. Up to 64 polygons and
// 128 clipped vertices are taken.
void CalculateClippedPolygonsProjectedBounds(const Vector3f* points, const uint8_t* counts, uint8_t polygonCount,
                                             const Plane& clipPlane, const Matrix4x4f& viewProjection,
                                             MinMaxAABB& bounds);

// The part of the frustum inside the box, each vertex followed by where the ray from it against
// direction leaves the box. out is left untouched when the frustum misses the box.
void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                dynamic_array<Vector3f>& out);
