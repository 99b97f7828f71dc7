#pragma once
// The shapes' geometries: box, sphere, capsule (along x), convex mesh and triangle mesh.
#include "Platform/Physics3D/Physics3DTypes.h"

namespace Physics3D
{
class ConvexMesh;
class TriangleMesh;

enum GeometryType : int
{
    kGeometrySphere = 0,
    kGeometryPlane = 1,
    kGeometryCapsule = 2,
    kGeometryBox = 3,
    kGeometryConvexMesh = 4,
    kGeometryTriangleMesh = 5,
    kGeometryHeightField = 6,
    kGeometryInvalid = -1,
};

struct Geometry
{
    GeometryType type = kGeometryInvalid;
    Vec3 halfExtents;
    float radius = 0.0f;
    float halfHeight = 0.0f;
    // Mesh geometries: per-axis scale in the scale rotation's frame.
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Quat scaleRotation;
    uint32_t meshFlags = 0;
    ConvexMesh* convexMesh = nullptr;
    TriangleMesh* triangleMesh = nullptr;

    static Geometry Box(const Vec3& halfExtents);
    static Geometry Sphere(float radius);
    static Geometry Capsule(float radius, float halfHeight);
    static Geometry Convex(ConvexMesh* mesh, const Vec3& scale);
    static Geometry Triangles(TriangleMesh* mesh, const Vec3& scale);
    // Finite, positive sizes and a mesh where one is needed.
    bool IsValid() const;
};
} // namespace Physics3D
