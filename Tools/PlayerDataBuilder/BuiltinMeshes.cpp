#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// References are written as file references.
constexpr uint32_t kFileReferenceFlags = 0x1;

Mesh* NewMesh(const char* name)
{
    Object* produced = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (produced == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(produced);
    mesh->SetName(name);
    return mesh;
}

void Fill(Mesh& mesh, const Vector3f* positions, const Vector3f* normals, const Vector2f* uv,
          const Vector4f* tangents, uint32_t vertexCount, const int32_t* indices, uint32_t indexCount)
{
    mesh.SetVertices(positions, vertexCount);
    mesh.SetNormals(normals, vertexCount);
    mesh.SetUv2D(0, uv, vertexCount);
    mesh.SetTangents(tangents, vertexCount);
    mesh.SetIndicesFromScript(indices, indexCount, 0, kMeshTopologyTriangles);
    mesh.RecalculateBounds();
}
} // namespace

Mesh* CreateQuadMesh()
{
    Mesh* mesh = NewMesh("Quad");
    if (mesh == nullptr)
        return nullptr;
    const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector4f tangents[4] = {{1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, -1}};
    // Clockwise seen from -z, where the quad faces.
    const int32_t indices[6] = {0, 3, 2, 0, 2, 1};
    Fill(*mesh, positions, normals, uv, tangents, 4, indices, 6);
    return mesh;
}

Mesh* CreateCubeMesh()
{
    Mesh* mesh = NewMesh("Cube");
    if (mesh == nullptr)
        return nullptr;
    // Each face: its normal, and the two axes along which its corners spread.
    struct Face
    {
        Vector3f normal, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    Vector3f positions[24], normals[24];
    Vector2f uv[24];
    Vector4f tangents[24];
    int32_t indices[36];
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int f = 0; f < 6; ++f)
    {
        const Face& face = faces[f];
        for (int c = 0; c < 4; ++c)
        {
            const int i = f * 4 + c;
            positions[i] = (face.normal + face.u * corners[c][0] + face.v * corners[c][1]) * 0.5f;
            normals[i] = face.normal;
            uv[i] = Vector2f(corners[c][0] * 0.5f + 0.5f, corners[c][1] * 0.5f + 0.5f);
            tangents[i] = Vector4f(face.u.x, face.u.y, face.u.z, -1);
        }
        const int32_t base = f * 4;
        const int32_t quad[6] = {base, base + 3, base + 2, base, base + 2, base + 1};
        for (int k = 0; k < 6; ++k)
            indices[f * 6 + k] = quad[k];
    }
    Fill(*mesh, positions, normals, uv, tangents, 24, indices, 36);
    return mesh;
}

Mesh* CreateRadialRingMesh()
{
    Mesh* mesh = NewMesh("RadialRing");
    if (mesh == nullptr)
        return nullptr;
    // One column of two vertices per segment edge; the seam at the top has two columns so
    // that u can end at 0.5 there.
    constexpr int kColumns = kRadialRingSegments + 1;
    Vector3f positions[kColumns * 2], normals[kColumns * 2];
    Vector2f uv[kColumns * 2];
    Vector4f tangents[kColumns * 2];
    int32_t indices[kRadialRingSegments * 6];
    const float radii[2] = {kRadialRingInnerRadius, 0.5f};
    for (int c = 0; c < kColumns; ++c)
    {
        const float share = float(c) / float(kRadialRingSegments);
        const float angle = share * 2.0f * float(M_PI);
        // Counter-clockwise from the top, so that the fill, which shows where u + offset
        // passes 0.5, grows clockwise from the top as the offset rises.
        const float x = -std::sin(angle), y = std::cos(angle);
        for (int r = 0; r < 2; ++r)
        {
            const int i = c * 2 + r;
            positions[i] = Vector3f(x * radii[r], y * radii[r], 0);
            normals[i] = Vector3f(0, 0, -1);
            uv[i] = Vector2f(share * 0.5f, float(r));
            tangents[i] = Vector4f(-y, x, 0, -1);
        }
    }
    for (int s = 0; s < kRadialRingSegments; ++s)
    {
        const int32_t inner = s * 2, outer = s * 2 + 1, nextInner = s * 2 + 2, nextOuter = s * 2 + 3;
        // Clockwise seen from -z, like the quad.
        const int32_t quad[6] = {inner, nextOuter, outer, inner, nextInner, nextOuter};
        for (int k = 0; k < 6; ++k)
            indices[s * 6 + k] = quad[k];
    }
    Fill(*mesh, positions, normals, uv, tangents, kColumns * 2, indices, kRadialRingSegments * 6);
    return mesh;
}

bool AddBuiltinMeshes(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error)
{
    struct Entry
    {
        int64_t localIdentifier;
        Mesh* (*create)();
        const char* fileName;
    };
    const Entry entries[3] = {{kBuiltinCubeMeshIdentifier, CreateCubeMesh, "Cube.fbx"},
                              {kBuiltinQuadMeshIdentifier, CreateQuadMesh, "Quad.fbx"},
                              {kBuiltinRadialRingMeshIdentifier, CreateRadialRingMesh, "RadialRing"}};
    for (const Entry& entry : entries)
    {
        Mesh* mesh = entry.create();
        if (mesh == nullptr)
        {
            error = "the class Mesh cannot be produced";
            return false;
        }
        made.push_back(mesh);
        if (!writer.AddObject(entry.localIdentifier, *mesh, kFileReferenceFlags))
        {
            error = std::string("could not write the mesh ") + entry.fileName;
            return false;
        }
    }
    return true;
}
