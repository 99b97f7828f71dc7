#pragma once
// Cooking: triangle meshes (16-bit indices) and convex hulls (at most 256 vertices) to a
// stored form of our own, read back by Physics::CreateTriangleMesh / CreateConvexMesh.
//
// Stored form (little-endian): magic "O3TM" (triangles) or "O3CM" (convex), format
// version, payload byte count, then the payload: vertex count, vertices (3 floats each);
// triangles: triangle count, 16-bit indices (3 each), source triangle of each cooked
// triangle (32-bit). Any other length, count, index or non-finite value is refused.
#include <cstdint>
#include "Platform/Physics3D/Physics3DCallbacks.h"
#include "Platform/Physics3D/Physics3DTypes.h"

namespace Physics3D
{
class Foundation;

constexpr uint32_t kCookedFormatVersion = 1;
constexpr uint32_t kMaxConvexVertices = 256;

struct CookingParams
{
    // The first value: the smallest triangle area kept, in length units squared.
    float areaTestEpsilon = 0.06f;
    float skinWidth = 0.025f;
    bool suppressTriangleMeshRemapTable = false;
    bool buildTriangleAdjacencies = false;
    uint32_t meshPreprocessParams = 0;
    float meshWeldTolerance = 0.0f;
    float meshSizePerformanceTradeOff = 0.55f;
    int targetPlatform = 3;

    explicit CookingParams(const TolerancesScale& scale);
};

enum MeshFlag : uint32_t
{
    kMeshFlipNormals = 2,
    kMesh16BitIndices = 4,
};

struct TriangleMeshDesc
{
    const Vec3* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    uint32_t triangleStride = 6;
    uint32_t flags = kMesh16BitIndices;
    float convexEdgeThreshold = 0.001f;
};

enum ConvexFlag : uint32_t
{
    kConvexComputeConvex = 1,
};

struct ConvexMeshDesc
{
    const Vec3* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    uint32_t flags = kConvexComputeConvex;
    uint32_t vertexLimit = kMaxConvexVertices;
};

class Cooking
{
public:
    const CookingParams& GetParams() const { return m_Params; }
    void SetParams(const CookingParams& params) { m_Params = params; }
    // False (with an error report) for a description it cannot cook.
    bool CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream) const;
    bool CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream) const;
    void Release();

private:
    friend Cooking* CreateCooking(uint32_t, Foundation&, const CookingParams&);
    explicit Cooking(const CookingParams& params) : m_Params(params) {}
    CookingParams m_Params;
};

Cooking* CreateCooking(uint32_t version, Foundation& foundation, const CookingParams& params);
} // namespace Physics3D
