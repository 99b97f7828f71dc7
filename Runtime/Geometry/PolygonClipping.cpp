#include "Runtime/Geometry/PolygonClipping.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/ProjectPoint.h"

namespace
{
const int kMaxPolygonVertices = 255;

// Room the clipped form of an n-gon may need: every inside vertex plus every crossing.
inline int ClippedRoom(int n)
{
    return n + n / 2 + 1;
}

// Fixed working storage of a polygon soup: polygons stored back to back.
template <int MaxPolygons, int MaxVertices>
struct PolygonBuffer
{
    Vector3f vertices[MaxVertices];
    uint8_t counts[MaxPolygons];
    int polygonCount = 0;
    int vertexCount = 0;

    void Clear()
    {
        polygonCount = 0;
        vertexCount = 0;
    }
    bool HasRoomFor(int vertices) const { return polygonCount < MaxPolygons && vertexCount + vertices <= MaxVertices; }
    Vector3f* Tail() { return vertices + vertexCount; }
    void Commit(uint8_t count)
    {
        counts[polygonCount++] = count;
        vertexCount += count;
    }
};
} // namespace

bool ClipPolygonByPlane(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount, Vector3f* out,
                        uint8_t& intersectionCount, Vector3f* intersections)
{
    outCount = 0;
    if (count < 3)
        return false;
    const uint8_t firstIntersection = intersectionCount;
    int emitted = 0;
    bool overflow = false;
    auto emit = [&](const Vector3f& v) {
        if (emitted >= kMaxPolygonVertices)
        {
            overflow = true;
            return;
        }
        out[emitted++] = v;
    };
    auto crossing = [&](const Vector3f& from, const Vector3f& to) {
        Vector3f hit;
        if (!IntersectSegmentPlane(from, to, plane, hit))
            return;
        emit(hit);
        if (intersectionCount < kMaxPolygonVertices)
            intersections[intersectionCount++] = hit;
    };

    bool inside = plane.GetDistanceToPoint(in[0]) >= 0.0f;
    for (int k = 0; k < count; ++k)
    {
        const Vector3f& next = in[k + 1 < count ? k + 1 : 0];
        const bool nextInside = plane.GetDistanceToPoint(next) >= 0.0f;
        if (inside && nextInside)
            emit(next);
        else if (inside)
            crossing(in[k], next);
        else if (nextInside)
        {
            crossing(in[k], next);
            emit(next);
        }
        inside = nextInside;
    }
    if (overflow)
    {
        intersectionCount = firstIntersection;
        return false;
    }
    outCount = static_cast<uint8_t>(emitted);
    return outCount != 0;
}

void CalculateClippedPolygonsProjectedBounds(const Vector3f* points, const uint8_t* counts, uint8_t polygonCount,
                                             const Plane& clipPlane, const Matrix4x4f& viewProjection,
                                             MinMaxAABB& bounds)
{
    PolygonBuffer<64, 128> clipped;
    Vector3f unusedIntersections[kMaxPolygonVertices];
    const Vector3f* polygon = points;
    for (int p = 0; p < polygonCount; ++p)
    {
        const uint8_t count = counts[p];
        if (!clipped.HasRoomFor(ClippedRoom(count)))
            break;
        uint8_t intersectionCount = 0;
        uint8_t outCount = 0;
        if (ClipPolygonByPlane(count, polygon, clipPlane, outCount, clipped.Tail(), intersectionCount,
                               unusedIntersections))
            clipped.Commit(outCount);
        polygon += count;
    }

    for (int i = 0; i < clipped.vertexCount; ++i)
        bounds.Encapsulate(ProjectPointOrOrigin(viewProjection, clipped.vertices[i]));
    for (int axis = 0; axis < 2; ++axis)
    {
        if (bounds.m_Min[axis] < -1.0f)
            bounds.m_Min[axis] = -1.0f;
        if (bounds.m_Max[axis] > 1.0f)
            bounds.m_Max[axis] = 1.0f;
    }
}

namespace
{
// Where the ray p - t * direction (t in [0, 1e30]) leaves the box; false when it never is inside.
bool ExitPointBackwards(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f& exit)
{
    float tmin = 0.0f;
    float tmax = 1e30f;
    for (int i = 0; i < 3; ++i)
    {
        const float dir = -direction[i];
        if (std::fabs(dir) <= 1e-10f)
        {
            if (p[i] < box.m_Min[i] || p[i] > box.m_Max[i])
                return false;
            continue;
        }
        float t1 = (box.m_Min[i] - p[i]) / dir;
        float t2 = (box.m_Max[i] - p[i]) / dir;
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > tmin)
            tmin = t1;
        if (t2 < tmax)
            tmax = t2;
        if (tmin > tmax)
            return false;
    }
    exit = p - direction * tmax;
    return true;
}
} // namespace

void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                dynamic_array<Vector3f>& out)
{
    const Plane planes[6] = {
        Plane(0, 1, 0, -box.m_Min.y), Plane(0, -1, 0, box.m_Max.y), Plane(1, 0, 0, -box.m_Min.x),
        Plane(-1, 0, 0, box.m_Max.x), Plane(0, 0, 1, -box.m_Min.z), Plane(0, 0, -1, box.m_Max.z),
    };
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                     {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};

    PolygonBuffer<128, 256> buffers[2];
    PolygonBuffer<128, 256>* from = &buffers[0];
    PolygonBuffer<128, 256>* to = &buffers[1];
    for (const int* face : kFaces)
    {
        for (int c = 0; c < 4; ++c)
            from->Tail()[c] = corners[face[c]];
        from->Commit(4);
    }

    Vector3f intersections[kMaxPolygonVertices];
    for (int p = 0; p < 6; ++p)
    {
        to->Clear();
        uint8_t intersectionCount = 0;
        const Vector3f* polygon = from->vertices;
        for (int k = 0; k < from->polygonCount; ++k)
        {
            const uint8_t count = from->counts[k];
            // Keep one polygon and the cap's vertices free for the cap.
            if (!to->HasRoomFor(ClippedRoom(count) + 1) || to->polygonCount + 1 >= 128)
                break;
            uint8_t outCount = 0;
            if (ClipPolygonByPlane(count, polygon, planes[p], outCount, to->Tail(), intersectionCount, intersections))
                to->Commit(outCount);
            polygon += count;
        }
        if (p < 5 && intersectionCount > 0 && to->HasRoomFor(intersectionCount))
        {
            for (int i = 0; i < intersectionCount; ++i)
                to->Tail()[i] = intersections[i];
            to->Commit(intersectionCount);
        }
        if (to->polygonCount == 0)
            return;
        std::swap(from, to);
    }

    out.clear();
    out.reserve(size_t(from->vertexCount) * 2);
    for (int i = 0; i < from->vertexCount; ++i)
    {
        const Vector3f& v = from->vertices[i];
        out.push_back(v);
        Vector3f exit;
        if (ExitPointBackwards(v, direction, box, exit))
            out.push_back(exit);
    }
}
