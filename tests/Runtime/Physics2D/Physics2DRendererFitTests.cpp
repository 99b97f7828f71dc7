// Colliders fitted to their game object's renderer.
#include "Physics2DTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"

using physics2dtest::Physics2DTest;

namespace
{
// A triangle spanning (0, 0) to (2, 1) in the mesh's own space.
Mesh& MakeTriangleMesh()
{
    Object* object = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
    Mesh& mesh = *static_cast<Mesh*>(object);
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 1, 0)};
    mesh.SetVertices(positions, 3);
    mesh.SetSubMeshCount(1, false);
    const uint16_t indices[3] = {0, 1, 2};
    mesh.SetIndices(indices, 3, 0, kMeshTopologyTriangles, kMeshIndices16Bit);
    mesh.RecalculateBounds();
    return mesh;
}
} // namespace

TEST_F(Physics2DTest, CollidersFitTheRendererBoxInTheirObjectsSpace)
{
    Mesh& mesh = MakeTriangleMesh();
    Orvex::GameObject& go = MakeObject("Shape", Vector3f(10.0f, 0.0f, 0.0f));
    Add<MeshFilter>(go).SetSharedMesh(PPtr<Mesh>(&mesh));
    Add<MeshRenderer>(go);
    BoxCollider2D& box = Add<BoxCollider2D>(go);
    box.FitShapeToRenderer();
    EXPECT_NEAR(2.0f, box.GetSize().x, 1e-5f);
    EXPECT_NEAR(1.0f, box.GetSize().y, 1e-5f);
    EXPECT_NEAR(1.0f, box.GetOffset().x, 1e-5f);
    EXPECT_NEAR(0.5f, box.GetOffset().y, 1e-5f);
    CircleCollider2D& circle = Add<CircleCollider2D>(go);
    circle.FitShapeToRenderer();
    EXPECT_NEAR(1.0f, circle.GetOffset().x, 1e-5f);
    EXPECT_NEAR(0.5f, circle.GetOffset().y, 1e-5f);
    DestroySingleObject(&mesh);
}

TEST_F(Physics2DTest, WithoutARendererFittingChangesNothing)
{
    Orvex::GameObject& go = MakeObject("Bare", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(go);
    box.SetSize(Vector2f(3.0f, 4.0f));
    box.FitShapeToRenderer();
    EXPECT_FLOAT_EQ(3.0f, box.GetSize().x);
    EXPECT_FLOAT_EQ(4.0f, box.GetSize().y);
}

TEST_F(Physics2DTest, CollidersAddedFromCodeStartFittedToTheRenderer)
{
    Mesh& mesh = MakeTriangleMesh();
    Orvex::GameObject& drawn = MakeObject("Drawn", Vector3f(10.0f, 0.0f, 0.0f));
    Add<MeshFilter>(drawn).SetSharedMesh(PPtr<Mesh>(&mesh));
    Add<MeshRenderer>(drawn);
    const BoxCollider2D& box = Add<BoxCollider2D>(drawn);
    EXPECT_NEAR(2.0f, box.GetSize().x, 1e-5f);
    EXPECT_NEAR(1.0f, box.GetSize().y, 1e-5f);
    EXPECT_NEAR(1.0f, box.GetOffset().x, 1e-5f);
    EXPECT_NEAR(0.5f, box.GetOffset().y, 1e-5f);
    const CircleCollider2D& circle = Add<CircleCollider2D>(drawn);
    EXPECT_NEAR(1.0f, circle.GetRadius(), 1e-5f);
    EXPECT_NEAR(1.0f, circle.GetOffset().x, 1e-5f);
    EXPECT_NEAR(0.5f, circle.GetOffset().y, 1e-5f);
    // No sprite to trace: the pentagon of the renderer box, its first corner straight above
    // the centre.
    const PolygonCollider2D& polygon = Add<PolygonCollider2D>(drawn);
    const dynamic_array<Vector2f> points = polygon.GetPoints();
    ASSERT_EQ(5u, points.size());
    EXPECT_NEAR(1.0f, points[0].x, 1e-5f);
    EXPECT_NEAR(1.5f, points[0].y, 1e-5f);

    // Without a renderer the reset's shape stays.
    Orvex::GameObject& bare = MakeObject("Bare", Vector3f(0.0f, 0.0f, 0.0f));
    const BoxCollider2D& plain = Add<BoxCollider2D>(bare);
    EXPECT_FLOAT_EQ(1.0f, plain.GetSize().x);
    EXPECT_FLOAT_EQ(1.0f, plain.GetSize().y);
    EXPECT_FLOAT_EQ(0.0f, plain.GetOffset().x);
    EXPECT_FLOAT_EQ(0.0f, plain.GetOffset().y);
    DestroySingleObject(&mesh);
}
