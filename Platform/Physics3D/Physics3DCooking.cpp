#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "LinearMath/btConvexHullComputer.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DCooking.h"

namespace Physics3D
{
// Builds meshes from the stored forms; friend of the mesh classes.
struct MeshAccess
{
    static TriangleMesh* NewTriangleMesh() { return new TriangleMesh(); }
    static ConvexMesh* NewConvexMesh() { return new ConvexMesh(); }
    static std::vector<Vec3>& Vertices(TriangleMesh& mesh) { return mesh.m_Vertices; }
    static std::vector<uint16_t>& Indices(TriangleMesh& mesh) { return mesh.m_Indices; }
    static std::vector<uint32_t>& Remap(TriangleMesh& mesh) { return mesh.m_Remap; }
    static std::vector<Vec3>& Vertices(ConvexMesh& mesh) { return mesh.m_Vertices; }
};

namespace
{
const char kTriangleMagic[4] = {'O', '3', 'T', 'M'};
const char kConvexMagic[4] = {'O', '3', 'C', 'M'};
// Larger payloads are refused before anything is allocated.
const uint32_t kMaxPayload = 64u << 20;

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}

bool Write(OutputStream& stream, const char magic[4], const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> header(magic, magic + 4);
    Put32(header, kCookedFormatVersion);
    Put32(header, uint32_t(payload.size()));
    return stream.Write(header.data(), uint32_t(header.size())) == header.size() &&
           stream.Write(payload.data(), uint32_t(payload.size())) == payload.size();
}

bool FiniteVec(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

const Vec3& PointAt(const Vec3* points, uint32_t stride, uint32_t index)
{
    return *reinterpret_cast<const Vec3*>(reinterpret_cast<const uint8_t*>(points) + size_t(stride) * index);
}

struct Reader
{
    const std::vector<uint8_t>& data;
    size_t at = 0;
    bool Get32(uint32_t& v)
    {
        if (data.size() - at < 4)
            return false;
        v = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
        at += 4;
        return true;
    }
    bool GetFloat(float& f)
    {
        uint32_t bits;
        if (!Get32(bits))
            return false;
        std::memcpy(&f, &bits, 4);
        return std::isfinite(f);
    }
    bool Get16(uint16_t& v)
    {
        if (data.size() - at < 2)
            return false;
        v = uint16_t(data[at] | data[at + 1] << 8);
        at += 2;
        return true;
    }
    bool GetVertices(std::vector<Vec3>& out, uint32_t limit)
    {
        uint32_t count;
        if (!Get32(count) || count > limit || (data.size() - at) / 12 < count)
            return false;
        out.resize(count);
        for (Vec3& v : out)
            if (!GetFloat(v.x) || !GetFloat(v.y) || !GetFloat(v.z))
                return false;
        return true;
    }
};

// The payload of a stored form with the given magic; false with a report otherwise.
bool ReadPayload(InputStream& stream, const char magic[4], std::vector<uint8_t>& payload, const char* what)
{
    uint8_t header[12];
    uint32_t version = 0, size = 0;
    bool valid = stream.Read(header, 12) == 12 && std::memcmp(header, magic, 4) == 0;
    if (valid)
    {
        std::memcpy(&version, header + 4, 4);
        std::memcpy(&size, header + 8, 4);
        valid = version == kCookedFormatVersion && size <= kMaxPayload;
    }
    if (valid)
    {
        payload.resize(size);
        valid = stream.Read(payload.data(), size) == size;
        uint8_t extra;
        valid = valid && stream.Read(&extra, 1) == 0;
    }
    if (!valid)
        ReportError(kErrorInvalidParameter, what, __FILE__, __LINE__);
    return valid;
}
} // namespace

CookingParams::CookingParams(const TolerancesScale& scale)
    : areaTestEpsilon(0.06f * scale.length * scale.length), skinWidth(0.025f * scale.length)
{
}

Cooking* CreateCooking(uint32_t version, Foundation& foundation, const CookingParams& params)
{
    if (version != kVersion || GetFoundation() != &foundation)
        return nullptr;
    return new Cooking(params);
}

void Cooking::Release()
{
    delete this;
}

bool Cooking::CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream) const
{
    if (desc.points == nullptr || desc.pointCount == 0 || desc.pointCount > 65536 || desc.triangles == nullptr ||
        desc.triangleCount == 0 || (desc.flags & kMesh16BitIndices) == 0 || desc.pointStride < sizeof(Vec3) ||
        desc.triangleStride < 6)
    {
        ReportError(kErrorInvalidParameter, "Cooking::CookTriangleMesh: the mesh description is invalid", __FILE__,
                    __LINE__);
        return false;
    }
    std::vector<uint8_t> payload;
    Put32(payload, desc.pointCount);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
    {
        const Vec3& p = PointAt(desc.points, desc.pointStride, i);
        if (!FiniteVec(p))
        {
            ReportError(kErrorInvalidParameter, "Cooking::CookTriangleMesh: a vertex is not finite", __FILE__, __LINE__);
            return false;
        }
        PutFloat(payload, p.x);
        PutFloat(payload, p.y);
        PutFloat(payload, p.z);
    }
    std::vector<uint16_t> indices;
    std::vector<uint32_t> remap;
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        const uint16_t* tri = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(desc.triangles) +
                                                                size_t(desc.triangleStride) * t);
        uint16_t a = tri[0], b = tri[1], c = tri[2];
        if (a >= desc.pointCount || b >= desc.pointCount || c >= desc.pointCount)
        {
            ReportError(kErrorInvalidParameter, "Cooking::CookTriangleMesh: a triangle index is out of range", __FILE__,
                        __LINE__);
            return false;
        }
        // Degenerate triangles are dropped; the remap keeps the source numbers.
        if (a == b || b == c || a == c)
            continue;
        if ((desc.flags & kMeshFlipNormals) != 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
        remap.push_back(t);
    }
    if (remap.empty())
    {
        ReportError(kErrorInvalidParameter, "Cooking::CookTriangleMesh: the mesh has no triangle with an area", __FILE__,
                    __LINE__);
        return false;
    }
    Put32(payload, uint32_t(remap.size()));
    for (uint16_t index : indices)
    {
        payload.push_back(uint8_t(index));
        payload.push_back(uint8_t(index >> 8));
    }
    for (uint32_t source : remap)
        Put32(payload, source);
    return Write(stream, kTriangleMagic, payload);
}

bool Cooking::CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream) const
{
    if (desc.points == nullptr || desc.pointCount < 4 || desc.pointStride < sizeof(Vec3) ||
        (desc.flags & kConvexComputeConvex) == 0 || desc.vertexLimit < 4)
    {
        ReportError(kErrorInvalidParameter, "Cooking::CookConvexMesh: the mesh description is invalid", __FILE__,
                    __LINE__);
        return false;
    }
    std::vector<float> coordinates;
    coordinates.reserve(size_t(desc.pointCount) * 3);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
    {
        const Vec3& p = PointAt(desc.points, desc.pointStride, i);
        if (!FiniteVec(p))
        {
            ReportError(kErrorInvalidParameter, "Cooking::CookConvexMesh: a vertex is not finite", __FILE__, __LINE__);
            return false;
        }
        coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
    }
    btConvexHullComputer hull;
    hull.compute(coordinates.data(), int(sizeof(float) * 3), int(desc.pointCount), 0.0f, 0.0f);
    std::vector<Vec3> vertices;
    for (int i = 0; i < hull.vertices.size(); ++i)
        vertices.push_back(Vec3{float(hull.vertices[i].x()), float(hull.vertices[i].y()), float(hull.vertices[i].z())});
    if (vertices.size() < 4)
    {
        ReportError(kErrorInvalidParameter, "Cooking::CookConvexMesh: the points span no volume", __FILE__, __LINE__);
        return false;
    }
    if (vertices.size() > desc.vertexLimit)
    {
        // Keep the vertices farthest from the centre: the hull of those stays close.
        Vec3 centre;
        for (const Vec3& v : vertices)
            centre = Vec3{centre.x + v.x, centre.y + v.y, centre.z + v.z};
        const float n = float(vertices.size());
        centre = Vec3{centre.x / n, centre.y / n, centre.z / n};
        auto distance = [&](const Vec3& v)
        { return (v.x - centre.x) * (v.x - centre.x) + (v.y - centre.y) * (v.y - centre.y) + (v.z - centre.z) * (v.z - centre.z); };
        std::stable_sort(vertices.begin(), vertices.end(),
                         [&](const Vec3& a, const Vec3& b) { return distance(a) > distance(b); });
        vertices.resize(desc.vertexLimit);
    }
    std::vector<uint8_t> payload;
    Put32(payload, uint32_t(vertices.size()));
    for (const Vec3& v : vertices)
    {
        PutFloat(payload, v.x);
        PutFloat(payload, v.y);
        PutFloat(payload, v.z);
    }
    return Write(stream, kConvexMagic, payload);
}

TriangleMesh* Physics::CreateTriangleMesh(InputStream& stream)
{
    static const char* const kRefused = "The cooked triangle mesh data is not in this build's stored form";
    std::vector<uint8_t> payload;
    if (!ReadPayload(stream, kTriangleMagic, payload, kRefused))
        return nullptr;
    TriangleMesh* mesh = MeshAccess::NewTriangleMesh();
    Reader reader{payload};
    std::vector<Vec3>& vertices = MeshAccess::Vertices(*mesh);
    std::vector<uint16_t>& indices = MeshAccess::Indices(*mesh);
    std::vector<uint32_t>& remap = MeshAccess::Remap(*mesh);
    uint32_t triangles = 0;
    bool valid = reader.GetVertices(vertices, 65536) && !vertices.empty() && reader.Get32(triangles) && triangles != 0 &&
                 (payload.size() - reader.at) / 10 >= triangles;
    if (valid)
    {
        indices.resize(size_t(triangles) * 3);
        for (uint16_t& index : indices)
            valid = valid && reader.Get16(index) && index < vertices.size();
        remap.resize(triangles);
        for (uint32_t& source : remap)
            valid = valid && reader.Get32(source);
        valid = valid && reader.at == payload.size();
    }
    if (!valid)
    {
        ReportError(kErrorInvalidParameter, kRefused, __FILE__, __LINE__);
        mesh->Release();
        return nullptr;
    }
    Record("createTriangleMesh", mesh, nullptr, 0, int(triangles));
    return mesh;
}

ConvexMesh* Physics::CreateConvexMesh(InputStream& stream)
{
    static const char* const kRefused = "The cooked convex mesh data is not in this build's stored form";
    std::vector<uint8_t> payload;
    if (!ReadPayload(stream, kConvexMagic, payload, kRefused))
        return nullptr;
    ConvexMesh* mesh = MeshAccess::NewConvexMesh();
    Reader reader{payload};
    std::vector<Vec3>& vertices = MeshAccess::Vertices(*mesh);
    if (!reader.GetVertices(vertices, kMaxConvexVertices) || vertices.size() < 4 || reader.at != payload.size())
    {
        ReportError(kErrorInvalidParameter, kRefused, __FILE__, __LINE__);
        mesh->Release();
        return nullptr;
    }
    Record("createConvexMesh", mesh, nullptr, 0, int(vertices.size()));
    return mesh;
}
} // namespace Physics3D
