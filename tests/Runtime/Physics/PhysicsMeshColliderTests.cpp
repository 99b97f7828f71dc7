// Mesh colliders over mesh test doubles: shared or private collision data by scale, the
// refused configurations and their reports, cooking of strips, quads and unreadable meshes,
// and the source triangle of a ray hit.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "PhysicsFixture.h"
#include "Platform/Physics3D/Physics3DGeometry.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/RaycastHit.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace PhysicsMeshColliderTestsFile
{
using namespace physicstest;

namespace
{
// The members of a mesh that the collision extraction reads.
class MeshDouble : public CollisionMeshSource
{
public:
    struct SubMesh
    {
        int topology;
        std::vector<uint16_t> indices;
    };
    std::vector<Vector3f> vertices;
    std::vector<SubMesh> subMeshes;
    bool readable = true;
    bool perUser = false;
    std::string name = "Double";

    uint32_t GetVertexCount() const override { return uint32_t(vertices.size()); }
    bool IsReadable() const override { return readable; }
    void GetVertices(Vector3f* output) const override { std::copy(vertices.begin(), vertices.end(), output); }
    int GetSubMeshCount() const override { return int(subMeshes.size()); }
    int GetTopology(int subMesh) const override { return subMeshes[size_t(subMesh)].topology; }
    bool GetIndices(int subMesh, dynamic_array<uint16_t>& indices) const override
    {
        indices.clear();
        for (uint16_t index : subMeshes[size_t(subMesh)].indices)
            indices.push_back(index);
        return true;
    }
    std::string GetName() const override { return name; }
    std::string GetHierarchyPath() const override { return ""; }
    bool WantsPerUserCollisionData() const override { return perUser; }
    const Object* GetContext() const override { return nullptr; }
};

class DoubleProvider : public CollisionMeshProvider
{
public:
    CollisionMeshSource* Resolve(InstanceID mesh) override
    {
        auto found = meshes.find(mesh);
        return found != meshes.end() ? found->second : nullptr;
    }
    std::map<InstanceID, MeshDouble*> meshes;
};

// A 2 x 2 square in the XZ plane at y 0, as two triangles (0: x < z half, 1: the other).
MeshDouble Square()
{
    MeshDouble mesh;
    mesh.vertices = {Vector3f(-1, 0, -1), Vector3f(1, 0, -1), Vector3f(1, 0, 1), Vector3f(-1, 0, 1)};
    mesh.subMeshes.push_back({0, {0, 2, 1, 0, 3, 2}});
    return mesh;
}

// A unit cube's corners as one triangle list (enough for a hull).
MeshDouble Cube()
{
    MeshDouble mesh;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    mesh.subMeshes.push_back({0, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5}});
    return mesh;
}

constexpr InstanceID kSquareID = 900001;
constexpr InstanceID kCubeID = 900003;

template <class Base> class MeshColliderTestBase : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        square = Square();
        cube = Cube();
        provider.meshes[kSquareID] = &square;
        provider.meshes[kCubeID] = &cube;
        SetCollisionMeshProvider(&provider);
    }
    void TearDown() override
    {
        Base::TearDown();
        SetCollisionMeshProvider(nullptr);
    }
    MeshCollider& AddMeshCollider(Orvex::GameObject& gameObject, InstanceID mesh, bool convex = false)
    {
        std::string error;
        auto* collider = static_cast<MeshCollider*>(AddComponentByName(gameObject, "MeshCollider", &error));
        EXPECT_NE(nullptr, collider) << error;
        if (convex)
            collider->SetConvex(true);
        collider->SetSharedMesh(mesh);
        return *collider;
    }
    static bool Contains(const std::vector<std::string>& log, const std::string& text)
    {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
    }
    static long CountContaining(const std::vector<std::string>& log, const std::string& text)
    {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
    }

    MeshDouble square;
    MeshDouble cube;
    DoubleProvider provider;
};

class MeshColliderTest : public MeshColliderTestBase<RecordingPhysicsTest>
{
};
class MeshColliderBulletTest : public MeshColliderTestBase<BulletPhysicsTest>
{
};
} // namespace

TEST_F(MeshColliderTest, APlainScaleSharesTheMeshDataAndScalesTheGeometry)
{
    Orvex::GameObject& floor = MakeGameObject("Floor");
    floor.GetTransformPtr()->SetLocalScale(Vector3f(2, 3, 4));
    MeshCollider& collider = AddMeshCollider(floor, kSquareID);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_TRUE(collider.GetSharedMeshData());
    const Physics3D::Geometry& geometry = collider.GetShape()->GetGeometry();
    EXPECT_EQ(Physics3D::kGeometryTriangleMesh, geometry.type);
    EXPECT_FLOAT_EQ(2.0f, geometry.scale.x);
    EXPECT_FLOAT_EQ(3.0f, geometry.scale.y);
    EXPECT_FLOAT_EQ(4.0f, geometry.scale.z);

    // A second user gets the same shared kit mesh.
    Orvex::GameObject& other = MakeGameObject("Other");
    MeshCollider& second = AddMeshCollider(other, kSquareID);
    ASSERT_NE(nullptr, second.GetShape());
    EXPECT_EQ(geometry.triangleMesh, second.GetShape()->GetGeometry().triangleMesh);
}

TEST_F(MeshColliderTest, ARotatedChildOfANonUniformParentCooksPrivately)
{
    Orvex::GameObject& parent = MakeGameObject("Parent");
    parent.GetTransformPtr()->SetLocalScale(Vector3f(1, 3, 1));
    Orvex::GameObject& child = MakeGameObject("Child");
    child.GetTransformPtr()->SetParent(parent.GetTransformPtr());
    child.GetTransformPtr()->SetLocalRotation(Quaternionf(0, 0, 0.38268343f, 0.92387953f));
    MeshCollider& collider = AddMeshCollider(child, kSquareID);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_FALSE(collider.GetSharedMeshData());
    const Physics3D::Geometry& geometry = collider.GetShape()->GetGeometry();
    EXPECT_FLOAT_EQ(1.0f, geometry.scale.x);
    EXPECT_FLOAT_EQ(1.0f, geometry.scale.y);
    EXPECT_FLOAT_EQ(1.0f, geometry.scale.z);
}

TEST_F(MeshColliderTest, ANegativeAxisCooksPrivatelyAndAUniformScaleDoesNot)
{
    Orvex::GameObject& mirrored = MakeGameObject("Mirrored");
    mirrored.GetTransformPtr()->SetLocalScale(Vector3f(-1, 1, 1));
    EXPECT_FALSE(AddMeshCollider(mirrored, kSquareID).GetSharedMeshData());
    Orvex::GameObject& uniform = MakeGameObject("Uniform");
    uniform.GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_TRUE(AddMeshCollider(uniform, kSquareID).GetSharedMeshData());
    // A mesh asking for collision data of its own never shares.
    square.perUser = true;
    Orvex::GameObject& own = MakeGameObject("Own");
    EXPECT_FALSE(AddMeshCollider(own, kSquareID).GetSharedMeshData());
}

TEST_F(MeshColliderTest, ConcaveTriggersAreRefused)
{
    Orvex::GameObject& concave = MakeGameObject("Concave");
    MeshCollider& collider = AddMeshCollider(concave, kSquareID);
    TakeEngineLog();
    collider.SetIsTrigger(true);
    EXPECT_FALSE(collider.GetIsTrigger());
    EXPECT_TRUE(Contains(TakeEngineLog(), "Triggers on concave MeshColliders are not supported"));

    Orvex::GameObject& convex = MakeGameObject("Convex");
    MeshCollider& hull = AddMeshCollider(convex, kCubeID, true);
    hull.SetIsTrigger(true);
    EXPECT_TRUE(hull.GetIsTrigger());
    TakeEngineLog();
    hull.SetConvex(false);
    EXPECT_TRUE(hull.GetConvex());
    EXPECT_TRUE(Contains(TakeEngineLog(), "Triggers on concave MeshColliders are not supported"));
    EXPECT_EQ(Physics3D::kGeometryConvexMesh, hull.GetShape()->GetGeometryType());
}

TEST_F(MeshColliderTest, AConcaveColliderNeedsAKinematicBodyOrItsErrorComesAtTheNextStep)
{
    Orvex::GameObject& kinematic = MakeGameObject("Kinematic");
    Rigidbody& kinematicBody = AddRigidbody(kinematic);
    kinematicBody.SetIsKinematic(true);
    MeshCollider& good = AddMeshCollider(kinematic, kSquareID);
    ASSERT_NE(nullptr, good.GetShape());
    EXPECT_EQ(Physics3D::kGeometryTriangleMesh, good.GetShape()->GetGeometryType());

    Orvex::GameObject& dynamic = MakeGameObject("Dynamic");
    AddRigidbody(dynamic);
    TakeEngineLog();
    MeshCollider& bad = AddMeshCollider(dynamic, kSquareID);
    EXPECT_EQ(nullptr, bad.GetShape());
    EXPECT_FALSE(Contains(TakeEngineLog(), "Non-convex MeshCollider"));
    RunFrames(1);
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_EQ(1, CountContaining(log, "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported"));
    EXPECT_TRUE(Contains(log, "Mesh name \"Double\""));
    RunFrames(1);
    EXPECT_FALSE(Contains(TakeEngineLog(), "Non-convex MeshCollider"));
}

TEST_F(MeshColliderTest, DeletingTheMeshRemovesTheShape)
{
    Orvex::GameObject& floor = MakeGameObject("Floor");
    MeshCollider& collider = AddMeshCollider(floor, kSquareID);
    ASSERT_NE(nullptr, collider.GetShape());
    NotifyCollisionMeshDeleted(kSquareID);
    EXPECT_EQ(nullptr, collider.GetShape());
}

TEST_F(MeshColliderTest, AStripCooksAsItsTriangleList)
{
    MeshDouble strip = Square();
    strip.subMeshes[0] = {1, {0, 1, 3, 2}};
    dynamic_array<Vector3f> vertices;
    dynamic_array<uint16_t> indices;
    dynamic_array<int32_t> remap;
    ASSERT_TRUE(ExtractCollisionData(strip, vertices, indices, remap));
    const std::vector<uint16_t> list(indices.begin(), indices.end());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 3, 3, 1, 2}), list);
    KitMesh* mesh = CreateKitMeshFromSource(strip, false, Matrix4x4f::identity, 0);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(2u, reinterpret_cast<Physics3D::TriangleMesh*>(mesh)->GetTriangleCount());
    ReleaseKitMesh(mesh, false);
}

TEST_F(MeshColliderTest, QuadsAndUnreadableMeshesDoNotCook)
{
    MeshDouble quads = Square();
    quads.subMeshes[0] = {2, {0, 1, 2, 3}};
    TakeEngineLog();
    EXPECT_EQ(nullptr, CreateKitMeshFromSource(quads, false, Matrix4x4f::identity, 0));
    EXPECT_TRUE(Contains(TakeEngineLog(), "unchecked \"Keep Quads\""));

    MeshDouble hidden = Square();
    hidden.readable = false;
    EXPECT_EQ(nullptr, CreateKitMeshFromSource(hidden, false, Matrix4x4f::identity, 0));
    EXPECT_TRUE(Contains(TakeEngineLog(), "marked as non-accessible"));
}

TEST_F(MeshColliderBulletTest, ARayHitNamesTheSourceTriangle)
{
    Orvex::GameObject& floor = MakeGameObject("Floor");
    AddMeshCollider(floor, kSquareID);
    RunFrames(1);
    RaycastHit hit;
    // Triangle 0 (0, 2, 1) covers the half with x > z; triangle 1 the other.
    ASSERT_TRUE(physics->Raycast(Vector3f(0.5f, 2, -0.5f), Vector3f(0, -1, 0), 10.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(0, hit.m_FaceID);
    EXPECT_NEAR(2.0f, hit.m_Distance, 1e-4f);
    ASSERT_TRUE(physics->Raycast(Vector3f(-0.5f, 2, 0.5f), Vector3f(0, -1, 0), 10.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(1, hit.m_FaceID);
}

namespace
{
class EngineMeshColliderTest : public BulletPhysicsTest
{
protected:
    void SetUp() override
    {
        BulletPhysicsTest::SetUp();
        // The mesh cooks its collision data through the physics module's interface.
        m_HadModule = GetPhysicsInterface() != nullptr;
        StartPhysicsModule();
    }
    void TearDown() override
    {
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
        if (!m_HadModule)
            StopPhysicsModule();
        BulletPhysicsTest::TearDown();
    }
    bool m_HadModule = false;
    // The square of the doubles as an engine mesh.
    Mesh& SquareMesh()
    {
        m_Mesh = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
        m_Mesh->SetName("Square");
        const MeshDouble square = Square();
        m_Mesh->SetVertices(square.vertices.data(), uint32_t(square.vertices.size()));
        m_Mesh->SetIndices(square.subMeshes[0].indices.data(), uint32_t(square.subMeshes[0].indices.size()), 0, 0,
                           kMeshIndices16Bit);
        return *m_Mesh;
    }
    Mesh* m_Mesh = nullptr;
};
} // namespace

TEST_F(EngineMeshColliderTest, AnEngineMeshCollidesThroughItsOwnSharedDataAndItsDeletionRemovesTheShape)
{
    Mesh& mesh = SquareMesh();
    Orvex::GameObject& floor = MakeGameObject("Floor");
    std::string error;
    auto* collider = static_cast<MeshCollider*>(AddComponentByName(floor, "MeshCollider", &error));
    ASSERT_NE(nullptr, collider) << error;
    collider->SetSharedMesh(mesh.GetInstanceID());
    ASSERT_NE(nullptr, collider->GetShape());
    EXPECT_TRUE(collider->GetSharedMeshData());
    EXPECT_EQ(reinterpret_cast<Physics3D::TriangleMesh*>(mesh.GetTriangleCollisionMesh()),
              collider->GetShape()->GetGeometry().triangleMesh);
    RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vector3f(-0.5f, 2, 0.5f), Vector3f(0, -1, 0), 10.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(1, hit.m_FaceID);

    DestroySingleObject(m_Mesh);
    m_Mesh = nullptr;
    EXPECT_EQ(nullptr, collider->GetShape());
}

TEST_F(EngineMeshColliderTest, ResetTakesTheMeshFiltersMeshWhenItHasNone)
{
    Mesh& mesh = SquareMesh();
    Orvex::GameObject& floor = MakeGameObject("Floor");
    std::string error;
    auto* filter = static_cast<MeshFilter*>(AddComponentByName(floor, "MeshFilter", &error));
    ASSERT_NE(nullptr, filter) << error;
    filter->SetSharedMesh(PPtr<Mesh>(&mesh));
    auto* collider = static_cast<MeshCollider*>(AddComponentByName(floor, "MeshCollider", &error));
    ASSERT_NE(nullptr, collider) << error;
    collider->SetConvex(true);
    collider->Reset();
    EXPECT_EQ(mesh.GetInstanceID(), collider->GetSharedMesh());
    EXPECT_FALSE(collider->GetConvex());
    ASSERT_NE(nullptr, collider->GetShape());

    // A collider with a mesh of its own keeps it.
    Mesh* second = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
    Orvex::GameObject& other = MakeGameObject("Other");
    auto* otherFilter = static_cast<MeshFilter*>(AddComponentByName(other, "MeshFilter", &error));
    ASSERT_NE(nullptr, otherFilter) << error;
    otherFilter->SetSharedMesh(PPtr<Mesh>(second));
    auto* own = static_cast<MeshCollider*>(AddComponentByName(other, "MeshCollider", &error));
    ASSERT_NE(nullptr, own) << error;
    own->SetSharedMesh(mesh.GetInstanceID());
    own->Reset();
    EXPECT_EQ(mesh.GetInstanceID(), own->GetSharedMesh());
    DestroySingleObject(second);
}
} // namespace PhysicsMeshColliderTestsFile
