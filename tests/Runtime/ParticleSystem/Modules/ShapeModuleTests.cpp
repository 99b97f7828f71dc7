#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"
#include "tests/Runtime/ParticleSystem/ParticleSystemTestSupport.h"

namespace
{
// n particles at the origin moving along +z at speed 3, shaped by the module.
ParticleArrays Shaped(ShapeModule& shape, size_t n, const Matrix4x4f& matrix = Matrix4x4f::identity)
{
    ParticleArrays particles;
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = Vector3f(0, 0, 0);
        particles.velocity[i] = Vector3f(0, 0, 3);
    }
    ParticleMainSettings settings;
    ParticleRunState state;
    shape.Start(settings, state, particles, matrix, 0);
    return particles;
}
} // namespace

TEST(ShapeModule, ClampsStoredValues)
{
    ShapeModule shape;
    shape.angle = 120.0f;
    shape.radius = 0.0f;
    shape.type = 40;
    shape.placementMode = -2;
    shape.boxX = -1.0f;
    shape.length = std::nanf("");
    shape.arc = 720.0f;
    shape.CheckConsistency();
    EXPECT_EQ(90.0f, shape.angle);
    EXPECT_EQ(0.01f, shape.radius);
    EXPECT_EQ(12, shape.type);
    EXPECT_EQ(0, shape.placementMode);
    EXPECT_EQ(0.0f, shape.boxX);
    EXPECT_EQ(0.0f, shape.length);
    EXPECT_EQ(360.0f, shape.arc);
}

TEST(ShapeModule, ShapesKeepTheirPointsAndSpeed)
{
    struct Case
    {
        int type;
        bool (*inside)(const Vector3f& position, const Vector3f& velocity);
    };
    const Case cases[] = {
        {ShapeModule::kSphereVolume, [](const Vector3f& p, const Vector3f&) { return Magnitude(p) <= 2.0f + 1e-5f; }},
        {ShapeModule::kSphereSurface,
         [](const Vector3f& p, const Vector3f&) { return std::fabs(Magnitude(p) - 2.0f) < 1e-4f; }},
        {ShapeModule::kHemisphereVolume, [](const Vector3f& p, const Vector3f&) { return p.z >= 0.0f; }},
        {ShapeModule::kBoxVolume,
         [](const Vector3f& p, const Vector3f& v) {
             return std::fabs(p.x) <= 0.5f && std::fabs(p.y) <= 1.0f && std::fabs(p.z) <= 1.5f && v.x == 0.0f &&
                    v.y == 0.0f;
         }},
        {ShapeModule::kConeBaseArea,
         [](const Vector3f& p, const Vector3f& v) {
             // 25 degrees off the axis at most.
             return p.z == 0.0f && Magnitude(p) <= 2.0f + 1e-5f && v.z >= 3.0f * std::cos(0.4363324f) - 1e-4f;
         }},
        {ShapeModule::kLineSegment,
         [](const Vector3f& p, const Vector3f& v) {
             return p.y == 0.0f && p.z == 0.0f && std::fabs(p.x) <= 2.0f && std::fabs(v.y - 3.0f) < 1e-5f;
         }},
    };
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.radius = 2.0f;
        shape.boxX = 1.0f;
        shape.boxY = 2.0f;
        shape.boxZ = 3.0f;
        const ParticleArrays p = Shaped(shape, 200);
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            EXPECT_TRUE(c.inside(p.position[i], p.velocity[i])) << "type " << c.type << " particle " << i;
            EXPECT_NEAR(3.0f, Magnitude(p.velocity[i]), 1e-4f) << "the shape turns, the speed stays";
        }
    }
}

TEST(ShapeModule, EmitterMatrixTurnsPositionAndDirection)
{
    ShapeModule shape;
    shape.type = ShapeModule::kLineSegment;
    Matrix4x4f turn;
    turn.SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(1, 1, 1)); // +90 about z
    const ParticleArrays p = Shaped(shape, 20, turn);
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        EXPECT_NEAR(0.0f, p.position[i].x, 1e-5f) << "the line now runs along y";
        EXPECT_NEAR(-3.0f, p.velocity[i].x, 1e-4f) << "and its direction +y turned to -x";
    }
}

TEST(ShapeModule, SameSeedSamePoints)
{
    ParticleMainSettings settings;
    settings.randomSeed = 77;
    ShapeModule a, b;
    a.ResetSeed(settings);
    b.ResetSeed(settings);
    const ParticleArrays pa = Shaped(a, 10), pb = Shaped(b, 10);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(pa.position[i].x, pb.position[i].x);
        EXPECT_EQ(pa.velocity[i].y, pb.velocity[i].y);
    }
}

TEST(ShapeModule, EmissionBoundsOfABox)
{
    ShapeModule shape;
    shape.type = ShapeModule::kBoxVolume;
    shape.boxX = 2.0f;
    shape.boxY = 4.0f;
    shape.boxZ = 6.0f;
    Vector3f lo, hi;
    shape.GetEmissionBounds(Vector3f(1, 1, 1), 1.0f, 10.0f, lo, hi);
    EXPECT_FLOAT_EQ(-1.0f, lo.x);
    EXPECT_FLOAT_EQ(-2.0f, lo.y);
    EXPECT_FLOAT_EQ(-3.0f, lo.z);
    EXPECT_FLOAT_EQ(1.0f, hi.x);
    EXPECT_FLOAT_EQ(2.0f, hi.y);
    EXPECT_FLOAT_EQ(13.0f, hi.z) << "the far distance along +z from the box's top";
}

namespace
{
// Mesh emission over small meshes made in code; their messages reach systems through the table.
class ShapeMeshTest : public ParticleSystemFixture
{
protected:
    static void SetUpTestSuite()
    {
        Object::InitializeAllClasses();
        s_CreatedHandlers = GetMessageHandlers() == nullptr;
        if (!s_CreatedHandlers)
            return;
        CreateMessageHandlers();
        ParticleSystem::InitializeClass();
        BuildMessageHandlerTable();
    }
    static void TearDownTestSuite()
    {
        if (s_CreatedHandlers)
            DestroyMessageHandlers();
        s_CreatedHandlers = false;
    }
    void TearDown() override
    {
        ParticleSystemFixture::TearDown();
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
        meshes.clear();
    }
    // Two triangles in the z = 0 plane: (0,0) (2,0) (0,2) of area 2, then (0,0) (1,0) (0,1) of
    // area 0.5, stored smaller first; vertex colours grey and red.
    Mesh& NewMesh(int topology = kMeshTopologyTriangles, bool withColors = true)
    {
        Mesh* mesh = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
        const Vector3f vertices[5] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(2, 0, 0),
                                      Vector3f(0, 2, 0)};
        const Vector3f normals[5] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1),
                                     Vector3f(0, 0, 1)};
        const ColorRGBA32 colors[5] = {ColorRGBA32(127, 127, 127, 255), ColorRGBA32(127, 127, 127, 255),
                                       ColorRGBA32(127, 127, 127, 255), ColorRGBA32(255, 0, 0, 255),
                                       ColorRGBA32(255, 0, 0, 255)};
        mesh->SetVertices(vertices, 5);
        mesh->SetNormals(normals, 5);
        if (withColors)
            mesh->SetColors32(colors, 5);
        mesh->SetSubMeshCount(1, false);
        const int32_t triangles[6] = {0, 1, 2, 0, 3, 4};
        const int32_t lines[4] = {0, 1, 1, 2};
        if (topology == kMeshTopologyLines)
            EXPECT_TRUE(mesh->SetIndicesFromScript(lines, 4, 0, topology));
        else
            EXPECT_TRUE(mesh->SetIndicesFromScript(triangles, 6, 0, topology));
        meshes.push_back(mesh);
        return *mesh;
    }
    // A stopped system emitting from mesh, its particles white and still until they are shaped.
    ParticleSystem& MeshSystem(Mesh& mesh, int placement)
    {
        ParticleSystem& system = MakeSystem();
        ShapeModule& shape = system.GetShapeModule();
        shape.type = ShapeModule::kMeshShape;
        shape.placementMode = placement;
        shape.m_Mesh = PPtr<Mesh>(&mesh);
        system.GetMainSettings().moveWithTransform = true;
        system.AfterLoad(AfterLoadMode::Default);
        return system;
    }
    std::vector<Mesh*> meshes;
    static bool s_CreatedHandlers;
};
bool ShapeMeshTest::s_CreatedHandlers = false;

TEST_F(ShapeMeshTest, TheMeshIsPreparedLargestTriangleFirstWithDefaultsForMissingChannels)
{
    Mesh& mesh = NewMesh(kMeshTopologyTriangles, false);
    ParticleSystem& system = MeshSystem(mesh, ShapeModule::kOnTriangle);
    const ShapeModule& shape = system.GetShapeModule();
    EXPECT_EQ(shape.GetMeshCache(), &mesh);
    ASSERT_EQ(shape.GetMeshVertices().size(), 5u);
    EXPECT_EQ(shape.GetMeshVertices()[3].color, ColorRGBA32(255, 255, 255, 255)) << "no colours: opaque white";
    ASSERT_EQ(shape.GetMeshTriangles().size(), 2u);
    EXPECT_FLOAT_EQ(shape.GetMeshTriangles()[0].area, 2.0f);
    EXPECT_EQ(shape.GetMeshTriangles()[0].indices[1], 3);
    EXPECT_FLOAT_EQ(shape.GetMeshTriangles()[1].area, 0.5f);
    EXPECT_FLOAT_EQ(shape.GetTotalArea(), 2.5f);

    // A mesh of lines gives nothing to emit from.
    Mesh& lines = NewMesh(kMeshTopologyLines);
    ParticleSystem& other = MeshSystem(lines, ShapeModule::kOnTriangle);
    EXPECT_EQ(other.GetShapeModule().GetMeshCache(), nullptr);
}

TEST_F(ShapeMeshTest, PlacementsPutParticlesOnVerticesEdgesAndTrianglesAlongTheNormal)
{
    struct Case
    {
        int placement;
        bool (*where)(const Vector3f& p);
    };
    const Case cases[] = {
        {ShapeModule::kAtVertex,
         [](const Vector3f& p) {
             const Vector3f corners[5] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(2, 0, 0),
                                          Vector3f(0, 2, 0)};
             for (const Vector3f& c : corners)
                 if (SqrMagnitude(p - c) < 1e-10f)
                     return true;
             return false;
         }},
        {ShapeModule::kOnTriangle, [](const Vector3f& p) { return p.x >= -1e-5f && p.y >= -1e-5f && p.x + p.y <= 2.0f + 1e-4f; }},
        // Edges towards the third vertex: on the y axis, or on the slanted side.
        {ShapeModule::kOnEdge,
         [](const Vector3f& p) {
             return std::fabs(p.x) < 1e-5f || std::fabs(p.x + p.y - 2.0f) < 1e-4f || std::fabs(p.x + p.y - 1.0f) < 1e-4f;
         }},
    };
    for (const Case& c : cases)
    {
        Mesh& mesh = NewMesh();
        ParticleSystem& system = MeshSystem(mesh, c.placement);
        system.GetInitialModule().startSpeed.scalar = 2.0f;
        system.Emit(200);
        const ParticleArrays& p = system.GetParticles();
        ASSERT_EQ(p.GetCount(), 200u);
        bool anyOffOrigin = false;
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            EXPECT_TRUE(c.where(p.position[i])) << c.placement << ": " << p.position[i].x << ", " << p.position[i].y;
            EXPECT_NEAR(p.position[i].z, 0.0f, 1e-6f);
            EXPECT_NEAR(p.velocity[i].z, 2.0f, 1e-5f) << "along the vertex normal at the start speed";
            anyOffOrigin = anyOffOrigin || SqrMagnitude(p.position[i]) > 0.01f;
        }
        EXPECT_TRUE(anyOffOrigin) << c.placement;
    }
}

TEST_F(ShapeMeshTest, ThePickedColourTintsTheParticleAndFollowsTheMeshUntilItIsDeleted)
{
    Mesh& mesh = NewMesh();
    ParticleSystem& system = MeshSystem(mesh, ShapeModule::kAtVertex);
    system.Emit(100);
    const ParticleArrays& p = system.GetParticles();
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        // White times (c + 1) >> 8: a grey of 127 gives 127, red keeps 255 and takes green to 0.
        const bool red = p.position[i].x > 1.5f || p.position[i].y > 1.5f;
        EXPECT_EQ(p.color[i], red ? ColorRGBA32(255, 0, 0, 255) : ColorRGBA32(127, 127, 127, 255)) << i;
    }
    // The mesh's bounds are the emission bounds.
    Vector3f lo, hi;
    system.GetShapeModule().GetEmissionBounds(Vector3f(1, 1, 1), 0.0f, 0.0f, lo, hi);
    EXPECT_NEAR(hi.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hi.y, 2.0f, 1e-5f);
    EXPECT_NEAR(lo.x, 0.0f, 1e-5f);

    if (!s_CreatedHandlers)
        GTEST_SKIP() << "another suite owns the message table";
    // Changed: prepared again from the new triangles.
    const int32_t one[3] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetIndicesFromScript(one, 3, 0, kMeshTopologyTriangles));
    EXPECT_EQ(system.GetShapeModule().GetMeshTriangles().size(), 1u);
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetTotalArea(), 0.5f);
    // Deleted: no more mesh emission; particles keep their start values.
    DestroySingleObject(&mesh);
    meshes.clear();
    EXPECT_EQ(system.GetShapeModule().GetMeshCache(), nullptr);
    system.Clear();
    system.Emit(3);
    for (size_t i = 0; i < system.GetParticles().GetCount(); ++i)
        EXPECT_EQ(system.GetParticles().position[i], Vector3f(0, 0, 0));
}
} // namespace
