#include "Runtime/Physics/CollisionMeshCooking.h"
#include <cstring>
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DCooking.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Player/WeldVertices.h"

namespace
{
std::string Join(const std::string& a, const char* separator, const std::string& b)
{
    return !a.empty() && !b.empty() ? a + separator + b : a + b;
}

void LogMeshError(const CollisionMeshSource& mesh, const std::string& text)
{
    const std::string message = Join(text, " ", DescribeCollisionMesh(mesh));
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, mesh.GetContext());
}
} // namespace

MemoryStream::MemoryStream(void* data, uint32_t length)
    : m_Owned(data == nullptr), m_Capacity(length), m_Data(static_cast<uint8_t*>(data))
{
    if (m_Owned)
        m_Data = length != 0 ? static_cast<uint8_t*>(AllocateWithLabel(length, kMemFile, 16, __FILE__, __LINE__))
                             : nullptr;
    else
        m_Size = length;
}

MemoryStream::~MemoryStream()
{
    if (m_Owned && m_Data != nullptr)
        FreeWithLabel(m_Data, kMemFile);
}

uint32_t MemoryStream::Write(const void* source, uint32_t count)
{
    if (count == 0)
        return 0;
    if (!(uint64_t(m_Size) + count < m_Capacity))
    {
        // Strictly below: writing exactly the room left grows the buffer too.
        const uint64_t added = count <= 4096 ? 4096u : 2ull * count;
        if (!m_Owned || uint64_t(m_Capacity) + added > 0xFFFFFFFFull)
            return 0;
        const uint32_t capacity = uint32_t(m_Capacity + added);
        uint8_t* grown = static_cast<uint8_t*>(AllocateWithLabel(capacity, kMemFile, 16, __FILE__, __LINE__));
        if (m_Size != 0)
            std::memcpy(grown, m_Data, m_Size);
        if (m_Data != nullptr)
            FreeWithLabel(m_Data, kMemFile);
        m_Data = grown;
        m_Capacity = capacity;
    }
    std::memcpy(m_Data + m_Size, source, count);
    m_Size += count;
    return count;
}

uint32_t MemoryStream::Read(void* destination, uint32_t count)
{
    const uint32_t limit = m_Owned ? m_Size : m_Capacity;
    const uint32_t left = m_ReadPosition < limit ? limit - m_ReadPosition : 0;
    const uint32_t n = count < left ? count : left;
    if (n != 0)
        std::memcpy(destination, m_Data + m_ReadPosition, n);
    m_ReadPosition += n;
    return n;
}

const char* TopologyName(int topology)
{
    static const char* const kNames[] = {"kPrimitiveTriangles",  "kPrimitiveTriangleStrip", "kPrimitiveQuads",
                                         "kPrimitiveLines",      "kPrimitiveLineStrip",     "kPrimitivePoints"};
    return topology >= 0 && topology <= 5 ? kNames[topology] : "Unknown type";
}

std::string DescribeCollisionMesh(const CollisionMeshSource& mesh)
{
    const std::string path = mesh.GetHierarchyPath();
    const std::string hierarchy = path.empty() ? std::string() : "Scene hierarchy path \"" + path + "\"";
    const std::string asset = "Mesh asset path \"\"";
    const std::string name = "Mesh name \"" + mesh.GetName() + "\"";
    return Join(Join(hierarchy, ", ", asset), " ", name);
}

bool ExtractCollisionData(const CollisionMeshSource& mesh, dynamic_array<Vector3f>& vertices,
                          dynamic_array<uint16_t>& indices, dynamic_array<int32_t>& remap)
{
    const uint32_t count = mesh.GetVertexCount();
    if (count == 0)
        return false;
    if (!mesh.IsReadable())
    {
        LogMeshError(mesh, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.");
        return false;
    }
    vertices.resize_uninitialized(count);
    mesh.GetVertices(vertices.data());
    indices.clear();
    dynamic_array<uint16_t> submesh(kMemTempAlloc);
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
    {
        std::string text;
        if (!mesh.GetIndices(i, submesh))
        {
            FormatString(text, "Failed getting triangles. Submesh %u has no indices.", unsigned(i));
            LogMeshError(mesh, text);
            return false;
        }
        const int topology = mesh.GetTopology(i);
        if (topology == 0)
        {
            for (uint16_t index : submesh)
                indices.push_back(index);
        }
        else if (topology == 1)
        {
            const int triangles = CountTrianglesInStrip(submesh.data(), int(submesh.size()));
            const size_t at = indices.size();
            indices.resize_uninitialized(at + size_t(triangles) * 3);
            ConvertStripToTriangles(submesh.data(), int(submesh.size()), indices.data() + at);
        }
        else
        {
            FormatString(text,
                         "Failed to extract collision data: Submesh %u uses unsupported primitive type \"%s\". "
                         "Please use either \"%s\" or \"%s\".",
                         unsigned(i), TopologyName(topology), "TriangleStrip", "Triangles");
            if (topology == 2)
                text += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
            LogMeshError(mesh, text);
            return false;
        }
    }
    // Equal positions become one vertex.
    WeldVertices(vertices, indices, remap);
    return true;
}

bool CookCollisionMesh(const CollisionMeshSource& mesh, bool convex, const Matrix4x4f& matrix, int flags,
                       Physics3D::OutputStream& stream)
{
    Physics3D::Cooking* cooking = GetCooking();
    if (cooking == nullptr)
        return false;
    dynamic_array<Vector3f> vertices(kMemTempAlloc);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    dynamic_array<int32_t> remap(kMemTempAlloc);
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    if (flags != 0)
        for (Vector3f& v : vertices)
            v = matrix.MultiplyPoint3(v);
    static_assert(sizeof(Vector3f) == sizeof(Physics3D::Vec3), "vertices pass as they are");
    if (!convex)
    {
        Physics3D::TriangleMeshDesc desc;
        desc.points = reinterpret_cast<const Physics3D::Vec3*>(vertices.data());
        desc.pointCount = uint32_t(vertices.size());
        desc.triangles = indices.data();
        desc.triangleCount = uint32_t(indices.size() / 3);
        desc.flags = Physics3D::kMesh16BitIndices | ((flags & 4) != 0 ? Physics3D::kMeshFlipNormals : 0u);
        desc.convexEdgeThreshold = 0.001f;
        return cooking->CookTriangleMesh(desc, stream);
    }
    Physics3D::ConvexMeshDesc desc;
    desc.points = reinterpret_cast<const Physics3D::Vec3*>(vertices.data());
    desc.pointCount = uint32_t(vertices.size());
    desc.vertexLimit = 256;
    return cooking->CookConvexMesh(desc, stream);
}

KitMesh* CreateKitMeshFromSource(const CollisionMeshSource& mesh, bool convex, const Matrix4x4f& matrix, int flags)
{
    Physics3D::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr)
        return nullptr;
    MemoryStream stream(nullptr, 0);
    if (!CookCollisionMesh(mesh, convex, matrix, flags, stream))
        return nullptr;
    MemoryStream reader(const_cast<uint8_t*>(stream.GetData()), stream.GetSize());
    if (convex)
        return reinterpret_cast<KitMesh*>(physics->CreateConvexMesh(reader));
    return reinterpret_cast<KitMesh*>(physics->CreateTriangleMesh(reader));
}

void CookSourceToBytes(const CollisionMeshSource& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes)
{
    Physics3D::Cooking* cooking = GetCooking();
    // Emptied with its storage freed.
    bytes.clear();
    if (cooking == nullptr)
        return;
    const Physics3D::CookingParams kept = cooking->GetParams();
    Physics3D::CookingParams params = kept;
    params.areaTestEpsilon = value;
    cooking->SetParams(params);
    MemoryStream stream(nullptr, 0);
    if (CookCollisionMesh(mesh, convex, Matrix4x4f::identity, 0, stream))
    {
        bytes.resize_uninitialized(stream.GetSize());
        if (stream.GetSize() != 0)
            std::memcpy(bytes.data(), stream.GetData(), stream.GetSize());
    }
    cooking->SetParams(kept);
}
