#include "Tools/PlayerDataBuilder/LightVolumeMeshes.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
constexpr uint32_t kFileReferenceFlags = 0x1;

struct TriangleList
{
    std::vector<Vector3f> positions;
    std::vector<int32_t> indices;
};

TriangleList Icosahedron()
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    TriangleList list;
    const Vector3f corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vector3f& corner : corners)
        list.positions.push_back(Normalize(corner));
    list.indices = {0, 11, 5, 0, 5,  1,  0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11, 4,  11, 10, 2,  10, 7, 6, 7, 1, 8,
                    3, 9,  4, 3, 4,  2,  3, 2, 6, 3, 6,  8,  3, 8,  9,  4, 9, 5, 2, 4,  11, 6,  2,  10, 8,  6, 7, 9, 8, 1};
    return list;
}

// Each triangle becomes four, the new corners pushed out onto the unit sphere.
TriangleList Subdivide(const TriangleList& in)
{
    TriangleList out;
    out.positions = in.positions;
    for (size_t i = 0; i + 2 < in.indices.size(); i += 3)
    {
        const int32_t a = in.indices[i], b = in.indices[i + 1], c = in.indices[i + 2];
        auto middle = [&out](int32_t p, int32_t q) {
            out.positions.push_back(Normalize(out.positions[size_t(p)] + out.positions[size_t(q)]));
            return int32_t(out.positions.size() - 1);
        };
        const int32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        out.indices.insert(out.indices.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    return out;
}

// Scales the corners out until the nearest face plane is at distance 1.
void Enclose(TriangleList& list)
{
    float nearest = 1.0f;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3)
    {
        const Vector3f& a = list.positions[size_t(list.indices[i])];
        const Vector3f& b = list.positions[size_t(list.indices[i + 1])];
        const Vector3f& c = list.positions[size_t(list.indices[i + 2])];
        const Vector3f normal = Normalize(Cross(b - a, c - a));
        nearest = std::min(nearest, std::fabs(Dot(normal, a)));
    }
    for (Vector3f& p : list.positions)
        p = p / nearest;
}

Mesh* MakeMesh(const char* name, const TriangleList& list)
{
    Object* produced = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (produced == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(produced);
    mesh->SetName(name);
    std::vector<Vector3f> normals;
    for (const Vector3f& p : list.positions)
        normals.push_back(Normalize(p));
    mesh->SetVertices(list.positions.data(), uint32_t(list.positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetIndicesFromScript(list.indices.data(), uint32_t(list.indices.size()), 0, kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

Mesh* CreateIcosahedronMesh()
{
    TriangleList list = Icosahedron();
    Enclose(list);
    return MakeMesh("icosahedron", list);
}

Mesh* CreateIcosphereMesh()
{
    TriangleList list = Subdivide(Subdivide(Icosahedron()));
    Enclose(list);
    return MakeMesh("icosphere", list);
}

Mesh* CreatePyramidMesh()
{
    TriangleList list;
    list.positions = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    // Four sides around the apex, then the base: all facing outwards.
    list.indices = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 1, 2, 3, 1, 3, 4};
    return MakeMesh("pyramid", list);
}

bool AddLightVolumeMeshes(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error)
{
    const struct
    {
        int64_t localIdentifier;
        Mesh* (*create)();
        const char* fileName;
    } meshes[] = {{10211, CreateIcosphereMesh, "icosphere.fbx"},
                  {10212, CreateIcosahedronMesh, "icosahedron.fbx"},
                  {10213, CreatePyramidMesh, "pyramid.fbx"}};
    for (const auto& entry : meshes)
    {
        Mesh* mesh = entry.create();
        if (mesh != nullptr)
            made.push_back(mesh);
        if (mesh == nullptr || !writer.AddObject(entry.localIdentifier, *mesh, kFileReferenceFlags))
        {
            error = std::string("could not make the mesh ") + entry.fileName;
            return false;
        }
    }
    return true;
}
