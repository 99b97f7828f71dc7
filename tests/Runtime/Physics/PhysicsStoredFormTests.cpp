// Stored physics objects and cooked collision meshes written by the tools' writer and read
// back by the engine; also writes the fuzz seeds when asked.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "PhysicsFixture.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/PhysicsDataWriter/PhysicsDataWriter.h"

namespace PhysicsStoredFormTestsFile
{
using namespace physicstest;

namespace
{
class PhysicsStoredFormTest : public RecordingPhysicsTest
{
protected:
    template <class T> T* Produce(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Objects.push_back(object);
        return static_cast<T*>(object);
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        RecordingPhysicsTest::TearDown();
    }
    // Reads the bytes into the object; the count of bytes the read used.
    static size_t Read(Object& object, const std::vector<uint8_t>& bytes)
    {
        StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemBaseObject);
        object.VirtualRedirectTransfer(reader);
        return reader.GetPosition();
    }
    // The first place of the 32-bit little-endian value followed by the given bytes.
    static size_t Find(const std::vector<uint8_t>& bytes, int32_t value, std::vector<uint8_t> after)
    {
        std::vector<uint8_t> pattern = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                        uint8_t(value >> 24)};
        pattern.insert(pattern.end(), after.begin(), after.end());
        for (size_t i = 0; i + pattern.size() <= bytes.size(); ++i)
            if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + long(i)))
                return i;
        return std::string::npos;
    }
    static Physics3D::TriangleMesh* ReadTriangleMesh(const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t> copy = bytes;
        MemoryStream stream(copy.data(), uint32_t(copy.size()));
        return GetPhysicsSDK()->CreateTriangleMesh(stream);
    }
    static Physics3D::ConvexMesh* ReadConvexMesh(const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t> copy = bytes;
        MemoryStream stream(copy.data(), uint32_t(copy.size()));
        return GetPhysicsSDK()->CreateConvexMesh(stream);
    }

    static std::vector<Vector3f> Quad()
    {
        return {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 1), Vector3f(0, 0, 1)};
    }
    static std::vector<Vector3f> Cube()
    {
        std::vector<Vector3f> points;
        for (int i = 0; i < 8; ++i)
            points.push_back(Vector3f(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
        points.push_back(Vector3f(0, 0, 0));
        return points;
    }

    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(PhysicsStoredFormTest, ABoxColliderReadsBackItsSizeCentreAndTriggerFlag)
{
    BoxCollider* box = Produce<BoxCollider>(ClassID(BoxCollider));
    box->SetSize(Vector3f(1, 2, 3));
    box->SetCenter(Vector3f(0.5f, 0, -1));
    box->SetIsTrigger(true);
    const std::vector<uint8_t> bytes = WriteStoredPhysicsObject(*box);
    ASSERT_FALSE(bytes.empty());

    BoxCollider* read = Produce<BoxCollider>(ClassID(BoxCollider));
    EXPECT_EQ(bytes.size(), Read(*read, bytes));
    EXPECT_EQ(Vector3f(1, 2, 3), read->GetSize());
    EXPECT_EQ(Vector3f(0.5f, 0, -1), read->GetCenter());
    EXPECT_TRUE(read->GetIsTrigger());
}

TEST_F(PhysicsStoredFormTest, AVersionOneBoxStoresHalfExtents)
{
    // The stored layout of an older build: class version 1 with "m_Extents" where "m_Size" is.
    BoxCollider* box = Produce<BoxCollider>(ClassID(BoxCollider));
    TypeTree tree;
    TypeTreeBuildTransfer builder(tree, 0);
    box->VirtualRedirectTransfer(builder);
    bool renamed = false;
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
        if (std::string(tree.GetString(tree.Nodes()[i].m_NameStrOffset)) == "m_Size")
        {
            const std::string type = tree.GetString(tree.Nodes()[i].m_TypeStrOffset);
            tree.SetNames(i, type.c_str(), "m_Extents");
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    tree.Nodes()[0].m_Version = 1;
    box->SetSize(Vector3f(0.5f, 1, 2));
    const std::vector<uint8_t> bytes = WriteStoredPhysicsObject(*box);

    BoxCollider* read = Produce<BoxCollider>(ClassID(BoxCollider));
    TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), 0, kMemBaseObject);
    read->VirtualRedirectTransfer(reader);
    EXPECT_EQ(Vector3f(1, 2, 4), read->GetSize());
}

TEST_F(PhysicsStoredFormTest, ASphereAndABodyReadBackWhatTheyWrote)
{
    SphereCollider* sphere = Produce<SphereCollider>(ClassID(SphereCollider));
    sphere->SetRadius(1.5f);
    SphereCollider* sphereRead = Produce<SphereCollider>(ClassID(SphereCollider));
    const std::vector<uint8_t> sphereBytes = WriteStoredPhysicsObject(*sphere);
    EXPECT_EQ(sphereBytes.size(), Read(*sphereRead, sphereBytes));
    EXPECT_EQ(1.5f, sphereRead->GetRadius());

    Rigidbody* body = Produce<Rigidbody>(ClassID(Rigidbody));
    body->SetMass(3.0f);
    body->SetDrag(0.5f);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    body->SetConstraints(112);
    Rigidbody* bodyRead = Produce<Rigidbody>(ClassID(Rigidbody));
    const std::vector<uint8_t> bodyBytes = WriteStoredPhysicsObject(*body);
    EXPECT_EQ(bodyBytes.size(), Read(*bodyRead, bodyBytes));
    EXPECT_EQ(3.0f, bodyRead->GetMass());
    EXPECT_EQ(0.5f, bodyRead->GetDrag());
    EXPECT_FALSE(bodyRead->GetUseGravity());
    EXPECT_TRUE(bodyRead->GetIsKinematic());
    EXPECT_EQ(112, bodyRead->GetConstraints());
}

TEST_F(PhysicsStoredFormTest, StoredSolverIterationsAreClampedIntoOneToAHundred)
{
    physics->SetGravity(Vector3f(0, -3, 0));
    std::vector<uint8_t> bytes = WriteStoredPhysicsObject(*physics);
    ASSERT_FALSE(bytes.empty());
    // The iteration count (6) is followed by the two flags: triggers hit, adaptive force off.
    const size_t at = Find(bytes, 6, {1, 0});
    ASSERT_NE(std::string::npos, at);

    PhysicsManager* read = Produce<PhysicsManager>(ClassID(PhysicsManager));
    for (const auto& [stored, expected] : std::vector<std::pair<int32_t, int>>{{500, 100}, {0, 1}, {-4, 1}, {37, 37}})
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(uint32_t(stored) >> (8 * i));
        EXPECT_EQ(bytes.size(), Read(*read, bytes));
        EXPECT_EQ(expected, read->GetSolverIterationCount()) << stored;
        EXPECT_EQ(Vector3f(0, -3, 0), read->GetGravity());
    }
}

TEST_F(PhysicsStoredFormTest, AStoredMatrixOfFewerLayersIsFilledUpToThirtyTwo)
{
    std::vector<uint8_t> bytes = WriteStoredPhysicsObject(*physics);
    // The matrix is stored last: its count, then one mask a layer.
    ASSERT_GE(bytes.size(), 4u + 32u * 4u);
    const size_t count = bytes.size() - 32 * 4 - 4;
    ASSERT_EQ(32, bytes[count]);
    bytes[count] = 2;
    bytes.resize(count + 4 + 2 * 4);
    bytes[count + 4] = 0xFE;
    PhysicsManager* read = Produce<PhysicsManager>(ClassID(PhysicsManager));
    EXPECT_EQ(bytes.size(), Read(*read, bytes));
    EXPECT_TRUE(read->GetIgnoreLayerCollision(0, 0));
    EXPECT_FALSE(read->GetIgnoreLayerCollision(0, 1));
    EXPECT_EQ(0xFFFFFFFFu, read->GetLayerCollisionMask(31));
}

TEST_F(PhysicsStoredFormTest, ACookedTriangleMeshReadsBackWithItsRemap)
{
    const std::vector<uint8_t> bytes = CookTriangleMeshBytes(Quad(), {0, 1, 2, 0, 2, 3});
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(0, std::memcmp(bytes.data(), "O3TM", 4));
    Physics3D::TriangleMesh* mesh = ReadTriangleMesh(bytes);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(4u, mesh->GetVertexCount());
    EXPECT_EQ(2u, mesh->GetTriangleCount());
    EXPECT_EQ(0u, mesh->GetTrianglesRemap()[0]);
    EXPECT_EQ(1u, mesh->GetTrianglesRemap()[1]);
    mesh->Release();
}

TEST_F(PhysicsStoredFormTest, ACookedHullKeepsItsCornersOnly)
{
    const std::vector<uint8_t> bytes = CookConvexMeshBytes(Cube());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(0, std::memcmp(bytes.data(), "O3CM", 4));
    Physics3D::ConvexMesh* hull = ReadConvexMesh(bytes);
    ASSERT_NE(nullptr, hull);
    EXPECT_EQ(8u, hull->GetVertexCount());
    hull->Release();
}

TEST_F(PhysicsStoredFormTest, CutOrAlteredCookedBytesAreRefused)
{
    const std::vector<uint8_t> bytes = CookTriangleMeshBytes(Quad(), {0, 1, 2, 0, 2, 3});
    ASSERT_FALSE(bytes.empty());
    TakeEngineLog();
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(nullptr, ReadTriangleMesh(cut));
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(nullptr, ReadTriangleMesh(longer));
    // An index past the vertices: the last triangle's last index is near the end, before
    // the two remap entries.
    std::vector<uint8_t> badIndex = bytes;
    badIndex[badIndex.size() - 8 - 2] = 9;
    EXPECT_EQ(nullptr, ReadTriangleMesh(badIndex));
    // A triangle mesh is no hull.
    EXPECT_EQ(nullptr, ReadConvexMesh(bytes));
    EXPECT_FALSE(TakeEngineLog().empty());
    EXPECT_TRUE(CookTriangleMeshBytes(Quad(), {0, 1, 7}).empty());
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_PHYSICS3D_SEEDS names the corpus folder. The
// first byte of a seed picks what the rest is (see the fuzz target).
TEST_F(PhysicsStoredFormTest, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_PHYSICS3D_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    // An unnamed material is stored as 32-bit words only: each turned round is the other order.
    auto WordsTurned = [](std::vector<uint8_t> bytes) {
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
            std::reverse(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
        return bytes;
    };
    auto seed = [](uint8_t kind, std::vector<uint8_t> bytes) {
        bytes.insert(bytes.begin(), kind);
        return bytes;
    };
    BoxCollider* box = Produce<BoxCollider>(ClassID(BoxCollider));
    box->SetSize(Vector3f(2, 1, 0.5f));
    SphereCollider* sphere = Produce<SphereCollider>(ClassID(SphereCollider));
    sphere->SetRadius(0.75f);
    Rigidbody* body = Produce<Rigidbody>(ClassID(Rigidbody));
    body->SetMass(2.0f);
    body->SetInterpolation(1);
    PhysicMaterial* material = Produce<PhysicMaterial>(ClassID(PhysicMaterial));
    material->SetDynamicFriction(0.3f);
    material->SetBounciness(0.8f);
    material->SetBounceCombine(PhysicMaterial::kCombineMaximum);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"triangle-quad", seed(0, CookTriangleMeshBytes(Quad(), {0, 1, 2, 0, 2, 3}))},
        {"convex-cube", seed(1, CookConvexMeshBytes(Cube()))},
        {"manager", seed(2, WriteStoredPhysicsObject(*physics))},
        {"box", seed(3, WriteStoredPhysicsObject(*box))},
        {"sphere", seed(4, WriteStoredPhysicsObject(*sphere))},
        {"body", seed(5, WriteStoredPhysicsObject(*body))},
        {"box-swapped", seed(8 | 3, WriteStoredPhysicsObject(*box))},
        {"material", seed(6, WriteStoredPhysicsObject(*material))},
        {"material-swapped", seed(8 | 6, WordsTurned(WriteStoredPhysicsObject(*material)))}};
    for (const auto& [name, bytes] : seeds)
    {
        ASSERT_GT(bytes.size(), 1u) << name;
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}
} // namespace PhysicsStoredFormTestsFile
