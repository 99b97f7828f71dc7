#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class MeshChannelsTest : public MeshTest
{
};

TEST_F(MeshChannelsTest, VertexLimitIsTheSixteenBitIndexRange)
{
    std::vector<Vector3f> positions(65536, Vector3f(1, 2, 3));
    Mesh& mesh = NewMesh();
    mesh.SetVertices(positions.data(), 65535);
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);
    Mesh& refused = NewMesh();
    LogCapture log;
    refused.SetVertices(positions.data(), 65536);
    EXPECT_TRUE(log.Contains("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."));
    EXPECT_EQ(refused.GetVertexCount(), 0u);
}

TEST_F(MeshChannelsTest, OutOfRangeIndexIsRefusedWithTheCounts)
{
    Mesh& mesh = MeshWithVertices(10);
    const int32_t indices[3] = {0, 1, 10};
    LogCapture log;
    EXPECT_FALSE(mesh.SetIndicesFromScript(indices, 3, 0, kMeshTopologyTriangles));
    EXPECT_TRUE(log.Contains("Failed setting triangles. Some indices are referencing out of bounds vertices. "
                             "IndexCount: 3, VertexCount: 10"));
    EXPECT_TRUE(mesh.GetIndexBuffer().empty());
}

TEST_F(MeshChannelsTest, QuadsOfFiveIndicesGiveTwoTrianglesAndTrianglesNeedMultiplesOfThree)
{
    Mesh& mesh = MeshWithVertices(8);
    const int32_t indices[5] = {0, 1, 2, 3, 4};
    {
        LogCapture log;
        EXPECT_FALSE(mesh.SetIndicesFromScript(indices, 5, 0, kMeshTopologyTriangles));
        EXPECT_TRUE(log.Contains("Failed setting triangles. The number of supplied triangle indices must be a "
                                 "multiple of 3."));
    }
    ASSERT_TRUE(mesh.SetIndicesFromScript(indices, 5, 0, kMeshTopologyQuads));
    dynamic_array<uint32_t> triangles;
    EXPECT_EQ(mesh.GetTriangles(0, triangles), 0);
    EXPECT_EQ(std::vector<uint32_t>(triangles.begin(), triangles.end()), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.GetPrimitiveCount(), 2);
}

TEST_F(MeshChannelsTest, ANewMeshHasOneSubmeshWithoutTriangles)
{
    Mesh& mesh = NewMesh();
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).topology, -1);
    dynamic_array<uint32_t> triangles;
    LogCapture log;
    mesh.GetAllTriangles(triangles);
    EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh topology is lines or points."));
    EXPECT_TRUE(triangles.empty());
}

TEST_F(MeshChannelsTest, GrowingASubmeshMovesTheNextAndKeepsItsIndices)
{
    Mesh& mesh = MeshWithVertices(10);
    mesh.SetSubMeshCount(2, false);
    const int32_t first[3] = {0, 1, 2};
    const int32_t second[3] = {7, 3, 9};
    ASSERT_TRUE(mesh.SetIndicesFromScript(first, 3, 0, kMeshTopologyTriangles));
    ASSERT_TRUE(mesh.SetIndicesFromScript(second, 3, 1, kMeshTopologyTriangles));
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).firstVertex, 3u);
    EXPECT_EQ(mesh.GetSubMesh(1).vertexCount, 7u);
    const int32_t grown[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(mesh.SetIndicesFromScript(grown, 6, 0, kMeshTopologyTriangles));
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 12u);
    const uint16_t* moved = mesh.GetSubMeshIndexPointer(1);
    EXPECT_EQ(moved[0], 7);
    EXPECT_EQ(moved[2], 9);
    EXPECT_EQ(mesh.GetIndexBuffer().size(), 18u);

    // Shrinking below an index in use is refused until the submeshes are gone.
    const std::vector<Vector3f> five(5, Vector3f(0, 0, 0));
    {
        LogCapture log;
        mesh.SetVertices(five.data(), 5);
        EXPECT_TRUE(log.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                 "referenced by the triangles array."));
        EXPECT_EQ(mesh.GetVertexCount(), 10u);
    }
    mesh.SetSubMeshCount(0, false);
    EXPECT_TRUE(mesh.GetIndexBuffer().empty());
    mesh.SetVertices(five.data(), 5);
    EXPECT_EQ(mesh.GetVertexCount(), 5u);
    mesh.SetSubMeshCount(2, true);
    EXPECT_EQ(mesh.GetSubMesh(1).topology, kMeshTopologyTriangles);
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 0u);
}

TEST_F(MeshChannelsTest, RecalculateNormalsOfOneTriangleFacesZ)
{
    Mesh& mesh = NewMesh();
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh.SetVertices(positions, 4);
    const int32_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles));
    mesh.RecalculateNormals();
    StrideIterator<Vector3f> normals = mesh.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_FALSE(normals.IsNull());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(normals[i].x, 0.0f);
        EXPECT_FLOAT_EQ(normals[i].z, 1.0f);
    }
    EXPECT_FLOAT_EQ(normals[3].z, 0.0f);
}

TEST_F(MeshChannelsTest, GrowingTheVerticesFillsOtherChannelsWithDefaults)
{
    Mesh& mesh = MeshWithVertices(8);
    std::vector<ColorRGBA32> colors(8, ColorRGBA32(1, 2, 3, 4));
    mesh.SetColors32(colors.data(), 8);
    std::vector<Vector2f> uv(8, Vector2f(0.5f, 0.5f));
    mesh.SetUv2D(0, uv.data(), 8);
    std::vector<Vector3f> positions(10, Vector3f(1, 1, 1));
    mesh.SetVertices(positions.data(), 10);
    std::vector<ColorRGBAf> read(10);
    mesh.GetColors(read.data());
    EXPECT_FLOAT_EQ(read[0].r, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(read[9].r, 1.0f);
    EXPECT_FLOAT_EQ(read[9].a, 1.0f);
    std::vector<float> uvRead(20);
    mesh.GetUv(0, uvRead.data(), 2);
    EXPECT_EQ(uvRead[0], 0.5f);
    EXPECT_EQ(uvRead[19], 0.0f);
}

TEST_F(MeshChannelsTest, SameCountOfPositionsKeepsTheBounds)
{
    Mesh& mesh = MeshWithVertices(10);
    EXPECT_FLOAT_EQ(mesh.GetBounds().m_Extent.x, 4.5f);
    mesh.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(100, 100, 100)));
    std::vector<Vector3f> positions(10, Vector3f(1, 1, 1));
    mesh.SetVertices(positions.data(), 10);
    EXPECT_FLOAT_EQ(mesh.GetBounds().m_Extent.x, 100.0f);
    mesh.RecalculateBounds();
    EXPECT_FLOAT_EQ(mesh.GetBounds().m_Extent.x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.GetBounds().m_Center.x, 1.0f);
}

struct WrongCountCase
{
    const char* name;
    int which;
};

class MeshWrongCount : public MeshTest, public ::testing::WithParamInterface<WrongCountCase>
{
};

TEST_P(MeshWrongCount, NamesTheChannelInTheMessage)
{
    Mesh& mesh = MeshWithVertices(10);
    std::vector<float> values(9 * 4, 0.0f);
    LogCapture log;
    switch (GetParam().which)
    {
    case 0: mesh.SetNormals(reinterpret_cast<const Vector3f*>(values.data()), 9); break;
    case 1: mesh.SetTangents(reinterpret_cast<const Vector4f*>(values.data()), 9); break;
    case 2: mesh.SetUv(1, values.data(), 2, 9); break;
    case 3: mesh.SetUv(2, values.data(), 2, 9); break;
    default: mesh.SetColors32(reinterpret_cast<const ColorRGBA32*>(values.data()), 9); break;
    }
    EXPECT_TRUE(log.Contains(std::string("Mesh.") + GetParam().name +
                             " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
                             "array."));
    EXPECT_EQ(mesh.GetAvailableChannels(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshWrongCount,
                         ::testing::Values(WrongCountCase{"normals", 0}, WrongCountCase{"tangents", 1},
                                           WrongCountCase{"uv2", 2}, WrongCountCase{"uv", 3},
                                           WrongCountCase{"colors", 4}));

TEST_F(MeshChannelsTest, FloatColoursReadBackExactlyAndNullRemovesAChannel)
{
    Mesh& mesh = MeshWithVertices(2);
    const ColorRGBAf colors[2] = {{0.1f, 0.2f, 0.3f, 0.4f}, {1.5f, -1, 0, 1}};
    mesh.SetColors(colors, 2);
    ColorRGBAf read[2];
    mesh.GetColors(read);
    EXPECT_EQ(read[0].g, 0.2f);
    EXPECT_EQ(read[1].r, 1.5f);
    const Vector3f normals[2] = {{0, 0, 1}, {0, 1, 0}};
    mesh.SetNormals(normals, 2);
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelNormal));
    mesh.SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh.GetVertexData().HasChannel(kShaderChannelNormal));
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelColor));
}

TEST_F(MeshChannelsTest, CopyTransformedScalesPositionsAndKeepsNormalsUnit)
{
    Mesh& source = MeshWithVertices(3);
    const Vector3f normals[3] = {{1, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    source.SetNormals(normals, 3);
    Mesh& destination = NewMesh();
    Matrix4x4f scale = Matrix4x4f::identity;
    scale.Get(0, 0) = 2.0f;
    const AABB bounds = source.GetBounds();
    Mesh::CopyTransformed(destination, source, scale);
    std::vector<Vector3f> positions(3);
    destination.GetVertices(positions.data());
    EXPECT_FLOAT_EQ(positions[2].x, 4.0f);
    EXPECT_FLOAT_EQ(positions[2].y, 4.0f);
    StrideIterator<Vector3f> out = destination.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_FALSE(out.IsNull());
    EXPECT_NEAR(Magnitude(out[0]), 1.0f, 1e-6);
    EXPECT_NEAR(out[0].x, 1.0f / std::sqrt(5.0f), 1e-6);
    EXPECT_FLOAT_EQ(destination.GetBounds().m_Extent.x, bounds.m_Extent.x);
}

TEST_F(MeshChannelsTest, DetachCopiesOnlyWhileAnotherHolderKeepsTheData)
{
    Mesh& mesh = MeshWithVertices(4);
    SharedMeshData* before = &mesh.GetSharedData();
    mesh.DetachSharedData();
    EXPECT_EQ(&mesh.GetSharedData(), before);
    SharedMeshData* held = mesh.AcquireSharedData();
    mesh.DetachSharedData();
    EXPECT_NE(&mesh.GetSharedData(), held);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(mesh.GetSharedData().m_Skin.get_label(), held->m_Skin.get_label());
    EXPECT_EQ(mesh.GetSharedData().m_IndexBuffer.get_label(), held->m_IndexBuffer.get_label());
    // The holder keeps the old content while the mesh changes.
    std::vector<Vector3f> positions(4, Vector3f(9, 9, 9));
    mesh.SetVertices(positions.data(), 4);
    EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(held->m_VertexData.GetDataPtr())[3], 1.0f);
    held->Release(kMemVertexData);
}

TEST_F(MeshChannelsTest, LoadedMeshesGetAnIndexAndUnreadableOnesDropTheirCopies)
{
    struct Case
    {
        bool readable, keepVertices, keepIndices;
        bool vertexBytesLeft, indexBytesLeft;
    };
    const Case cases[] = {
        {false, false, true, false, true},
        {false, true, false, true, false},
        {true, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        Mesh& mesh = MeshWithVertices(3);
        const int32_t triangle[3] = {0, 1, 2};
        mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
        mesh.SetIsReadable(c.readable);
        mesh.SetKeepVertices(c.keepVertices);
        mesh.SetKeepIndices(c.keepIndices);
        mesh.AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_NE(mesh.GetMeshIndex(), 0u);
        EXPECT_EQ(mesh.GetVertexData().GetDataPtr() != nullptr, c.vertexBytesLeft);
        EXPECT_EQ(mesh.GetVertexCount(), 3u) << "the layout stays";
        EXPECT_EQ(mesh.GetIndexBuffer().size(), c.indexBytesLeft ? 6u : 0u);
        EXPECT_NE(mesh.GetVertexBufferObject(0), nullptr) << "uploaded before the copies go";
    }
}

TEST_F(MeshChannelsTest, ADestroyedMeshGivesItsIndexBack)
{
    Mesh& first = MeshWithVertices(3);
    first.AfterLoad(AfterLoadMode::LoadedFromFile);
    const uint32_t index = first.GetMeshIndex();
    ASSERT_NE(index, 0u);
    DestroyMesh(first);
    Mesh& second = MeshWithVertices(3);
    second.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(second.GetMeshIndex(), index);
}

TEST_F(MeshChannelsTest, LoadingConvertsChannelFormatsTheDeviceCannotRead)
{
    for (bool deviceReadsThem : {false, true})
    {
        GetGraphicsCaps().hasHalfFloatVertexChannels = deviceReadsThem;
        GetGraphicsCaps().hasSNorm8VertexChannels = deviceReadsThem;
        Mesh& mesh = NewMesh();
        VertexChannelFormat16 formats[kShaderChannelCount];
        std::copy(kDefaultChannelFormats, kDefaultChannelFormats + kShaderChannelCount, formats);
        formats[kShaderChannelNormal] = MakeChannelFormat(kChannelFormatFloat16, 4);
        formats[kShaderChannelTexCoord0] = MakeChannelFormat(kChannelFormatSNorm8, 2);
        const uint32_t channels =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
        ASSERT_TRUE(mesh.ResizeVerticesDefault(2, channels, channels, formats));
        for (uint32_t v = 0; v < 2; ++v)
        {
            // Half 1.0 is 0x3C00; signed bytes 127 and -127 are 1 and -1.
            const uint16_t normal[4] = {0x3C00, 0, 0, 0x3C00};
            std::memcpy(mesh.GetVertexData().GetChannelPointer(kShaderChannelNormal, v).pointer, normal, 8);
            const int8_t uv[2] = {127, -127};
            std::memcpy(mesh.GetVertexData().GetChannelPointer(kShaderChannelTexCoord0, v).pointer, uv, 2);
        }
        mesh.AfterLoad(AfterLoadMode::LoadedFromFile);
        const ChannelInfo& normal = mesh.GetVertexData().GetChannel(kShaderChannelNormal);
        const ChannelInfo& uv = mesh.GetVertexData().GetChannel(kShaderChannelTexCoord0);
        if (deviceReadsThem)
        {
            EXPECT_EQ(normal.format, kChannelFormatFloat16);
            EXPECT_EQ(uv.format, kChannelFormatSNorm8);
            continue;
        }
        EXPECT_EQ(normal.format, kChannelFormatFloat);
        EXPECT_EQ(normal.dimension, 3) << "a float normal has three components";
        EXPECT_EQ(uv.format, kChannelFormatFloat);
        EXPECT_EQ(uv.dimension, 2);
        const float* n = reinterpret_cast<const float*>(
            mesh.GetVertexData().GetChannelPointer(kShaderChannelNormal, 1).pointer);
        EXPECT_FLOAT_EQ(n[0], 1.0f);
        const float* t = reinterpret_cast<const float*>(
            mesh.GetVertexData().GetChannelPointer(kShaderChannelTexCoord0, 1).pointer);
        EXPECT_FLOAT_EQ(t[0], 1.0f);
        EXPECT_FLOAT_EQ(t[1], -1.0f);
    }
}

TEST_F(MeshChannelsTest, MeshesFromCodeAndAFiltersOwnCopy)
{
    Mesh* fromCode = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
    EXPECT_EQ(Object::IDToPointer(fromCode->GetInstanceID()), fromCode);
    EXPECT_EQ(fromCode->GetSubMeshCount(), 1);
    EXPECT_EQ(fromCode->GetVertexCount(), 0u);

    Mesh& owner = NewMesh();
    owner.SetName("Filter");
    Mesh& shared = MeshWithVertices(3);
    shared.SetName("Rock");
    Mesh* copy = Mesh::GetInstantiatedMesh(&shared, owner);
    ASSERT_NE(copy, &shared);
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
    EXPECT_EQ(copy->GetOwnerInstanceID(), owner.GetInstanceID());
    ASSERT_EQ(copy->GetVertexCount(), 3u);
    std::vector<Vector3f> positions(3);
    copy->GetVertices(positions.data());
    EXPECT_FLOAT_EQ(positions[2].y, 4.0f);
    // The filter's own copy is handed back as it is.
    EXPECT_EQ(Mesh::GetInstantiatedMesh(copy, owner), copy);
    // Without vertices the mesh itself becomes the filter's, named after it.
    EXPECT_EQ(Mesh::GetInstantiatedMesh(fromCode, owner), fromCode);
    EXPECT_STREQ(fromCode->GetName(), "Filter");
    DestroySingleObject(copy);
    DestroySingleObject(fromCode);
}

class RecordingUser : public MeshOneFrameUser
{
public:
    void OnMeshDeleted() override { ++deleted; }
    void OnMeshBoundsChanged() override { ++boundsChanged; }
    int deleted = 0;
    int boundsChanged = 0;
};

TEST_F(MeshChannelsTest, OneFrameUsersHearOfBoundsAndDeletion)
{
    Mesh& mesh = MeshWithVertices(3);
    RecordingUser user;
    mesh.AddOneFrameUser(user);
    mesh.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    EXPECT_EQ(user.boundsChanged, 1);
    DestroyMesh(mesh);
    EXPECT_EQ(user.deleted, 1);
    EXPECT_FALSE(user.IsLinked());
}
} // namespace

#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
class CountingPhysics : public IPhysics
{
public:
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool convex, const Matrix4x4f&, int) override
    {
        (convex ? convexCooks : triangleCooks)++;
        return reinterpret_cast<KitMesh*>(&handle);
    }
    void ReleaseTriangleMesh(KitMesh*) override { ++releases; }
    void ReleaseConvexMesh(KitMesh*) override { ++releases; }
    int triangleCooks = 0, convexCooks = 0, releases = 0;
    char handle = 0;
};

class MeshCollisionTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        SetPhysicsInterface(&physics);
    }
    void TearDown() override
    {
        MeshTest::TearDown();
        SetPhysicsInterface(nullptr);
    }
    CountingPhysics physics;
};

TEST_F(MeshCollisionTest, UsageFlagsCookAfterLoadAndTheMeshGivesItsCooksBack)
{
    Mesh& mesh = MeshWithVertices(3);
    mesh.SetMeshUsageFlags(4);
    mesh.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(physics.triangleCooks, 1);
    EXPECT_EQ(physics.convexCooks, 0);
    EXPECT_NE(mesh.GetTriangleCollisionMesh(), nullptr);
    EXPECT_EQ(physics.triangleCooks, 1);
    EXPECT_NE(mesh.GetConvexCollisionMesh(), nullptr);
    EXPECT_EQ(physics.convexCooks, 1);
    DestroyMesh(mesh);
    EXPECT_EQ(physics.releases, 2);
}

TEST_F(MeshCollisionTest, NewGeometryMarksTheCookedCollisionMeshesChanged)
{
    Mesh& mesh = MeshWithVertices(3);
    const int32_t indices[3] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetIndicesFromScript(indices, 3, 0, kMeshTopologyTriangles));
    EXPECT_FALSE(mesh.GetCollisionMeshCache().HasChanged()) << "nothing cooked yet";
    ASSERT_NE(mesh.GetTriangleCollisionMesh(), nullptr);
    EXPECT_FALSE(mesh.GetCollisionMeshCache().HasChanged());
    const Vector3f moved[3] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)};
    mesh.SetVertices(moved, 3);
    EXPECT_TRUE(mesh.GetCollisionMeshCache().HasChanged());
    DestroyMesh(mesh);
}
} // namespace
