// The light-volume meshes the data builder makes: closed, wound outwards, and enclosing the
// sphere or cone they stand for.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tools/PlayerDataBuilder/LightVolumeMeshes.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"

namespace
{
class LightVolumeMeshesTest : public MeshTest
{
};

struct Shape
{
    std::vector<Vector3f> positions;
    dynamic_array<uint32_t> triangles;
};

Shape Read(Mesh& mesh)
{
    Shape shape;
    shape.positions.resize(mesh.GetVertexCount());
    mesh.GetVertices(shape.positions.data());
    mesh.GetAllTriangles(shape.triangles);
    return shape;
}

// The distance of each face plane from the inside point, negative when a face looks inwards.
std::vector<float> FaceDistances(const Shape& shape, const Vector3f& inside)
{
    std::vector<float> distances;
    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3)
    {
        const Vector3f& a = shape.positions[shape.triangles[t]];
        const Vector3f n = Normalize(Cross(shape.positions[shape.triangles[t + 1]] - a,
                                           shape.positions[shape.triangles[t + 2]] - a));
        distances.push_back(Dot(n, a - inside));
    }
    return distances;
}
} // namespace

TEST_F(LightVolumeMeshesTest, SpheresEncloseTheUnitSphereWithFacesLookingOutwards)
{
    const struct
    {
        Mesh* (*create)();
        size_t triangles;
    } rows[] = {{CreateIcosahedronMesh, 20}, {CreateIcosphereMesh, 320}};
    for (const auto& row : rows)
    {
        Mesh* mesh = row.create();
        ASSERT_NE(mesh, nullptr);
        const Shape shape = Read(*mesh);
        EXPECT_EQ(shape.triangles.size(), row.triangles * 3);
        float nearest = 1e9f, farthest = 0.0f;
        for (const float d : FaceDistances(shape, Vector3f(0, 0, 0)))
        {
            nearest = std::fmin(nearest, d);
            farthest = std::fmax(farthest, d);
        }
        EXPECT_NEAR(nearest, 1.0f, 1e-4f) << "a lit point inside the range would be cut off below 1";
        EXPECT_LT(farthest, row.triangles == 20 ? 1.01f : 1.05f);
        DestroySingleObject(mesh);
    }
}

TEST_F(LightVolumeMeshesTest, ThePyramidHoldsACone)
{
    Mesh* mesh = CreatePyramidMesh();
    ASSERT_NE(mesh, nullptr);
    const Shape shape = Read(*mesh);
    EXPECT_EQ(shape.triangles.size(), 18u);
    for (const float d : FaceDistances(shape, Vector3f(0, 0, 0.5f)))
        EXPECT_GT(d, 0.0f);
    // The cone of cotangent 1: radius z at depth z, inside every face.
    for (const float z : {0.25f, 0.5f, 1.0f})
        for (int k = 0; k < 8; ++k)
        {
            const float angle = float(k) * 0.785398f;
            const Vector3f p(std::cos(angle) * z * 0.999f, std::sin(angle) * z * 0.999f, z * 0.999f);
            for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3)
            {
                const Vector3f& a = shape.positions[shape.triangles[t]];
                const Vector3f n = Cross(shape.positions[shape.triangles[t + 1]] - a,
                                         shape.positions[shape.triangles[t + 2]] - a);
                EXPECT_LE(Dot(n, p - a), 1e-5f) << "z " << z << " angle " << angle;
            }
        }
    DestroySingleObject(mesh);
}
